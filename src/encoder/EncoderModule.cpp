/*
 * Ties the streaming encoder into an instance: it registers the action, connection and REST
 * classes, creates the encoder and publishes its mixers as logical audio devices. Initialize adds
 * the routing nodes, then, if the instance has audio, stores the encoder in fEncoder and builds
 * the devices from it. Finalize undoes this in reverse, devices before encoder. Other code reaches
 * the encoder through GetInstanceEncoder, which raises an exception when there is none.
 */
#include "core/InstanceDataIntf.h"
#include "encoder/EncoderModule.h"

#include "encoder/BassStreamingEncoder.h"
#include "encoder/EncoderActions.h"
#include "encoder/EncoderRESTPlugin.h"
#include "encoder/AircheckEncoderConnection.h"
#include "encoder/IcecastEncoderConnection.h"
#include "encoder/InternalServerEncoderConnection.h"
#include "encoder/LocalAudioEncoderConnection.h"
#include "encoder/ShoutcastEncoderConnection.h"

#include "audio/BassPlaybackDevice.h"
#include "audio/BassRecordDevice.h"

#include "app/ModuleAttributes.h"
#include "app/actions/ActionsIntf.h"

#include "audio/intf/AudioDeviceIntf.h"
#include "audio/intf/AudioRoutingIntf.h"
#include "core/ClassAttributes.h"
#include "core/EnumRoutines.h"
#include "core/Exception.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

namespace {

// Given to every device that AddDevices makes, so that Finalize can remove them all by class. The
// routing nodes use the same name in their blocked lists, so the strings must stay equal.
const QString kDeviceClass = QStringLiteral("Encoder");
const QString kNoAudio = QStringLiteral("NOAUDIO");
constexpr std::int32_t kRoutingPriority = 3;
constexpr std::int32_t kPlaybackSortOrder = 10000;

QString InputCaption(TEncoderInput iInput)
{
    return _(EnumValueToCaption(&EnumTypeInfo<TEncoderInput>(), iInput));
}

QString StageKey(TBassStreamingMixer iStage)
{
    return EnumValueToKey(&EnumTypeInfo<TBassStreamingMixer>(), iStage);
}

QString StageCaption(TBassStreamingMixer iStage)
{
    return _(EnumValueToCaption(&EnumTypeInfo<TBassStreamingMixer>(), iStage));
}

} // namespace

const TClassInfo& TEncoderModule::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TEncoderModule, TModule>("TEncoderModule",
        Attributes(ClassIDAttribute("Encoder"), ClassDescriptionAttribute("Streaming encoder"),
            ProvidesClassAttribute(IAction::IID, TEncoderConnectAction::ClassInfo(), 0),
            ProvidesClassAttribute(IAction::IID, TEncoderDisconnectAction::ClassInfo(), 0),
            ProvidesClassAttribute(IAction::IID, TEncoderSwitchInputAction::ClassInfo(), 0),
            ProvidesClassAttribute(IAction::IID, TEncoderLocalOutputEnableAction::ClassInfo(), 0),
            ProvidesClassAttribute(IAction::IID, TEncoderLocalOutputDisableAction::ClassInfo(), 0),
            ProvidesClassAttribute(
                IEncoderConnection::IID, TLocalAudioEncoderConnection::ClassInfo(), 0),
            ProvidesClassAttribute(
                IEncoderConnection::IID, TIcecastEncoderConnection::ClassInfo(), 0),
            ProvidesClassAttribute(
                IEncoderConnection::IID, TShoutcastEncoderConnection::ClassInfo(), 0),
            ProvidesClassAttribute(
                IEncoderConnection::IID, TAircheckEncoderConnection::ClassInfo(), 0),
            ProvidesClassAttribute(
                IEncoderConnection::IID, TInternalServerEncoderConnection::ClassInfo(), 0),
            ProvidesClassAttribute(IRESTPlugin::IID, TEncoderRESTPlugin::ClassInfo(), 0)));
    return sInfo;
}

TEncoderModule::TEncoderModule(const Ref<IInstanceData>& iInstance)
    : TModule(iInstance)
{
}

TEncoderModule::~TEncoderModule() = default;

HRESULT TEncoderModule::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IEncoderModule, IListenerCount>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TModule::QueryInterface(iIID, oObject);
}

Ref<IBassStreamingEncoder> TEncoderModule::GetEncoder()
{
    return ReadField(fEncoder);
}

Ref<IStreamingEncoder> TEncoderModule::GetStreamingEncoder()
{
    return Ref<IStreamingEncoder>(GetEncoder());
}

std::int32_t TEncoderModule::GetListenerCount()
{
    // The local reference keeps the encoder alive between the test and the call, even if Finalize
    // clears the field on another thread. Without an encoder the count is 0.
    const Ref<IBassStreamingEncoder> encoder = GetEncoder();
    return encoder ? encoder->GetListeners() : 0;
}

Ref<IStrings> TEncoderModule::GetCommandList()
{
    Ref<IStrings> list = CreateStrings();
    for (const char* command :
        { "ENCODER LOCALOUTPUT ON", "ENCODER LOCALOUTPUT OFF", "ENCODER LOCALOUTPUT ON/OFF",
            "ENCODER CONNECT", "ENCODER DISCONNECT", "ENCODER CONNECT/DISCONNECT" })
        list->Add(QString::fromLatin1(command));
    // Relies on the inputs being numbered from 0 without gaps. Each one adds three commands; the
    // mic gives "ENCODER INPUT MIC ON", "ENCODER INPUT MIC OFF" and "ENCODER INPUT MIC ON/OFF".
    for (int i = 0; i < kEncoderInputCount; ++i) {
        const QString input = QStringLiteral("ENCODER INPUT ")
            + EncoderInputKey(static_cast<TEncoderInput>(i)).toUpper();
        for (const char* state : { " ON", " OFF", " ON/OFF" })
            list->Add(input + QLatin1String(state));
    }
    return list;
}

void TEncoderModule::Initialize()
{
    TModule::Initialize();
    // Done before the audio check, so the routing nodes exist even in an instance that runs
    // without audio and never gets an encoder.
    AddRoutingNodes();
    if (!(fInstance->GetConfigParts() & icpAudio))
        return;
    Ref<IBassStreamingEncoder> encoder(
        static_cast<IBassStreamingEncoder*>(NewObject<TBassStreamingEncoder>(fInstance)));
    {
        // The update covers just the assignment: the encoder is built before it, and the devices
        // are added after it ends. AddDevices reads fEncoder, so it has to come last.
        TUpdateScope update(this);
        fEncoder = encoder;
        update.End();
    }
    AddDevices();
}

void TEncoderModule::AddRoutingNodes()
{
    const QStringList blocked { kDeviceClass };
    const QString encoder = _("Encoder");
    if (Ref<IPlaybackAudioRouting> routing = fInstance->GetPlaybackRouting())
        routing->AddNode(QStringLiteral("Encoder"), QString(), kNoAudio,
            encoder + u'\\' + _("Playback device"), kRoutingPriority, ncOther, blocked);
    if (Ref<IRecordAudioRouting> routing = fInstance->GetRecordRouting())
        for (TEncoderInput input : { eiMic, eiLine, eiAux })
            routing->AddNode(QStringLiteral("Encoder_") + EncoderInputKey(input), QString(),
                kNoAudio, encoder + u'\\' + InputCaption(input), kRoutingPriority, blocked);
}

// Publishes the encoder's inputs as playback devices and two of its master stages as record
// devices. Needs fEncoder to be set. The channel and region counts are read once here, so the
// devices keep the layout of this moment.
void TEncoderModule::AddDevices()
{
    const std::int32_t channels = fEncoder->GetChannelCount();
    const std::int32_t regions = fEncoder->GetEffectiveRegionCount();
    const QString encoder = _("Encoder");
    const QString separator = QStringLiteral(" - ");
    Ref<IStrings> regionNames = fInstance->GetEffectiveRegionNames(true);

    // Mic, line and aux are left out because they have no input mixer of their own to play into.
    if (Ref<IPlaybackDeviceList> list = fInstance->GetPlaybackDevices())
        for (TEncoderInput input :
            { eiPlayer, eiSecondary, eiPlayer3, eiPlayer4, eiHighPriority }) {
            const Ref<IBassMixerProvider> provider = fEncoder->GetInputMixerProvider(input);
            // The player input gets the plain ID "Encoder"; the others append their input key.
            const QString id = input == eiPlayer
                ? QStringLiteral("Encoder")
                : QStringLiteral("Encoder_") + EncoderInputKey(input);
            const QString name
                = input == eiPlayer ? encoder : encoder + separator + InputCaption(input);
            const QString mainName = regions > 1 ? name + separator + _("all regions") : name;
            // The main device starts at channel 0 and spans all regions: with 2 channels and 3
            // regions it is 6 channels wide.
            list->Add(Ref<IInterface>(static_cast<IBassPlaybackDevice*>(
                NewObject<TBassPlaybackDevice>(fInstance, provider, 0, channels * regions, regions,
                    kDeviceClass, id, mainName, QString(), kPlaybackSortOrder))));
            // One more device for each region after region 0, on that region's channels alone.
            // With 2 channels and 3 regions, region 1 starts at channel 2 and region 2 at channel
            // 4, with IDs such as "Encoder_Region2" and sort orders 10001 and 10002.
            for (std::int32_t region = 1; region < regions; ++region) {
                // The name list starts at region 1, hence the index region - 1. If it is shorter
                // than the region count, the device is still added, with an empty region name.
                const QString regionName = region - 1 < regionNames->GetCount()
                    ? regionNames->GetItem(region - 1)
                    : QString();
                list->Add(Ref<IInterface>(static_cast<IBassPlaybackDevice*>(
                    NewObject<TBassPlaybackDevice>(fInstance, provider, channels * region, channels,
                        1, kDeviceClass, QStringLiteral("%1_Region%2").arg(id).arg(region),
                        name + separator + regionName, QString(), kPlaybackSortOrder + region))));
            }
        }

    // Lets the master be recorded before or after its DSP, each device covering the channels of
    // all regions.
    if (Ref<IRecordDeviceList> list = fInstance->GetRecordDevices())
        for (const auto& [stage, sortOrder] :
            { std::pair { smMasterPreDSP, 11002 }, std::pair { smMaster, 11003 } })
            list->Add(Ref<IInterface>(static_cast<IBassRecordDevice*>(NewObject<TBassRecordDevice>(
                fInstance, fEncoder->GetRecordDeviceAccess(stage), 0, channels * regions, 1, true,
                kDeviceClass, QStringLiteral("Encoder_") + StageKey(stage),
                encoder + separator + StageCaption(stage), QString(), sortOrder))));
}

void TEncoderModule::Finalize()
{
    // The devices go first: they hold mixer providers that the encoder owns and that do not keep
    // it alive, so releasing the encoder earlier could leave devices pointing at freed objects.
    if (fInstance) {
        if (Ref<IPlaybackDeviceList> list = fInstance->GetPlaybackDevices())
            list->DeleteByDeviceClass(kDeviceClass);
        if (Ref<IRecordDeviceList> list = fInstance->GetRecordDevices())
            list->DeleteByDeviceClass(kDeviceClass);
    }
    {
        TUpdateScope update(this);
        fEncoder = nullptr;
        update.End();
    }
    TModule::Finalize();
}

Ref<IBassStreamingEncoder> GetInstanceEncoder(const Ref<IInstanceData>& iInstance)
{
    Ref<IModuleList> modules = iInstance ? iInstance->GetModules() : Ref<IModuleList>();
    Ref<IEncoderModule> module = Supports<IEncoderModule>(
        modules ? modules->Find(IEncoderModule::IID, false) : Ref<IModule>());
    // A missing instance, a missing module list and a missing encoder module all end in this
    // error, since each step above passes nil on.
    if (!module)
        throw Exception(_("BassStreaming module not found."));
    Ref<IBassStreamingEncoder> encoder
        = Supports<IBassStreamingEncoder>(module->GetStreamingEncoder());
    // The module exists but has no encoder, as when Initialize returned early for lack of audio or
    // Finalize has already run.
    if (!encoder)
        throw Exception(_("The streaming encoder is not running: this instance has no audio."));
    return encoder;
}
