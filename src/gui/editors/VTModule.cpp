/*
 * Holds the voice-tracking settings, counts open recorders and connects voice tracking to the rest
 * of the program. Initialize installs the editor services, loads the settings, adds the audio
 * routing nodes and publishes the recorder window; Finalize withdraws these connections before the
 * base class shuts down. The recorder count decides when observers hear of a start or stop and
 * which conditional remote commands are passed on.
 */
#include "gui/editors/VTModule.h"

#include "gui/editors/EditorServices.h"
#include "gui/editors/VTRecorderWindow.h"

#include "gui/editors/VTConfigPageForm.h"
#include "gui/editors/VTNotificationScriptPlugin.h"

#include "gui/framework/ConfigPageFormAdapter.h"

#include "scripting/intf/ScriptIntf.h"

#include "audio/BassDSPPluginIntf.h"
#include "audio/BassFileDSPPluginList.h"
#include "audio/intf/FileEncoderIntf.h"

#include "app/ModuleAttributes.h"
#include "app/RemoteControllerIntf.h"

#include "audio/intf/AudioRoutingIntf.h"
#include "core/ClassAttributes.h"
#include "core/ConfigurationIntf.h"
#include "core/FactoryIntf.h"
#include "core/FileRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/MessageDispatcherIntf.h"
#include "core/MessageQueue.h"
#include "core/StringsIntf.h"
#include "core/SystemLogIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

template <> const TEnumTypeInfo& EnumTypeInfo<TVTOption>()
{
    // Names and captions are matched to the enumerators by position: the fourth entry of both
    // lists belongs to vtoCartwall, value 3. A new option must be added at the same place in the
    // enumeration and in both lists.
    static const TEnumTypeInfo kInfo {
        "TVTOption",
        "vto",
        { "vtoShowTitle", "vtoAdjustPlayerVolume", "vtoAutoFadeOutPlayerA", "vtoCartwall",
            "vtoAutoStopCartwall", "vtoSaveConfirmation", "vtoCancelConfirmation" },
        { "Show artist and title of item A and B", "Adjust player volume",
            "Auto fadeout player A at Fade Out", "Use cartwall (requires VTCartwall module)",
            "Automatically stop cart players at the end of recording", "Show save confirmation",
            "Show cancel confirmation" },
        {},
    };
    return kInfo;
}

namespace {

// TVTConfigPageForm::SaveSettings writes to this category and to the section "Output"; a name
// changed on one side only would lose the saved settings.
const QString kCategory = QStringLiteral("VoiceTracking");
const QString kOutput = QStringLiteral("Output");
const QString kDefaultFolder = QStringLiteral("$DATAFOLDER\\VoiceTracks");
const QString kDefaultNode = QStringLiteral("Default");
// The length of "NOVT " and "ISVT ".
constexpr int kPrefixLength = 5;

} // namespace

// Used both without a configuration and as the fallback passed to the configuration read.
// Automatic fade-out of player A and automatic stop of the cartwall are off by default.
const TVTOptions TVTModule::kDefaultOptions { vtoShowTitle, vtoAdjustPlayerVolume, vtoCartwall,
    vtoSaveConfirmation, vtoCancelConfirmation };
const TProgressBarOptions TVTModule::kDefaultProgressBarOptions { pboEnabled, pboRamp, pboSplit };

const TClassInfo& TVTModule::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TVTModule, TModule>("TVTModule",
        Attributes(ClassIDAttribute("VT"), ClassDescriptionAttribute("Voice Tracking"),
            MessageQueueTypeAttribute(mqtDefault),
            ProvidesClassAttribute(
                INotificationScriptPlugin::IID, TVTNotificationScriptPlugin::ClassInfo(), 0)));
    return sInfo;
}

TVTModule::TVTModule(const Ref<IInstanceData>& iInstance)
    : TModule(iInstance)
{
}

TVTModule::~TVTModule() = default;

HRESULT TVTModule::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IVTModule>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TModule::QueryInterface(iIID, oObject);
}

Ref<IStrings> TVTModule::GetCommandList()
{
    // A new list is built on each call, so a caller may change its copy freely.
    Ref<IStrings> list = CreateStrings();
    for (const char* command : { "VT PLAYER A START", "VT PLAYER A FADEOUT", "VT PLAYER A STOP",
             "VT PLAYER A VOLUME", "VT PLAYER B START", "VT PLAYER B FADEOUT", "VT PLAYER B STOP",
             "VT PLAYER B VOLUME", "VT RECORD START", "VT RECORD STOP", "VT RECORD CANCEL",
             "VT OPEN", "VT SAVE", "VT CANCEL", "VT EDIT" })
        list->Add(QString::fromLatin1(command));
    return list;
}

void TVTModule::InitializeClasses()
{
    TModule::InitializeClasses();
    // Without an instance or a factory the registration is skipped.
    if (const Ref<IFactory> factory = fInstance ? fInstance->GetFactory() : nullptr) {
        factory->RegisterClass(IConfigPageAdapter::IID,
            Ref<IFactoryClass>(new TConfigPageFormAdapter(TVTConfigPageForm::Class())),
            TVTConfigPageForm::Class().Form.Priority);
        TEditorServices::RegisterClasses(*factory);
    }
}

void TVTModule::Initialize()
{
    TModule::Initialize();
    fEditors = std::make_unique<TEditorServices>();
    fEditors->Install(fInstance);
    ReadSettings();
    AddRoutingNodes();
    fRecorderWindow = std::make_unique<TVTRecorderWindow>();
    // Only a raw pointer is published; fRecorderWindow stays the owner, so Finalize has to
    // withdraw the pointer before it destroys the window.
    SetVoiceTrackRecorder(fRecorderWindow.get());
    if (Ref<IObservable> remotes = Supports<IObservable>(fInstance->GetRemoteController()))
        if (TMessageQueue* queue = MessageQueue()) {
            // Makes the remote controller's messages arrive in HandleMessage. The flag records
            // that observing began, so that Finalize ends only what was started.
            queue->BeginObserve(remotes);
            fObservingRemotes = true;
        }
}

// Everything is read into local values first and put into the fields in one update scope, so other
// threads do not see a half-loaded set of settings.
void TVTModule::ReadSettings()
{
    const Ref<IConfiguration> config = fInstance->GetConfig();
    Ref<IFileEncoderSettings> encoder = Supports<IFileEncoderSettings>(
        fInstance->GetFactory()->CreateObject(IFileEncoderSettings::IID, 0));
    // Comes before SetConfig, so that this preference is only a starting point and a stored format
    // can override it.
    encoder->PreferLinear();
    Ref<IBassFileDSPPluginList> effects(
        static_cast<IBassFileDSPPluginList*>(NewObject<TBassFileDSPPluginList>(fInstance, true)));
    TVTOptions options = kDefaultOptions;
    QString folder = kDefaultFolder;
    TProgressBarOptions progressBar = kDefaultProgressBarOptions;
    if (config) {
        encoder->SetConfig(config->ReadSectionValues(kCategory, kOutput));
        effects->SetConfig(
            config->ReadMultiSectionValues(kCategory, QStringLiteral("DefaultEffect")));
        options = TEnumSet<TVTOption>::FromConfig(
            config, kCategory, QStringLiteral("Options"), kDefaultOptions);
        folder = config->ReadString(kCategory, kOutput, QStringLiteral("Folder"), kDefaultFolder);
        progressBar = TEnumSet<TProgressBarOption>::FromConfig(
            config, kCategory, QStringLiteral("ProgressBar"), kDefaultProgressBarOptions);
    }
    TUpdateScope update(this);
    fFileEncoderSettings = encoder;
    fDefaultEffects = effects;
    fOptions = options;
    // The field holds the resolved path: the default becomes the folder VoiceTracks inside the
    // data folder. The placeholder returns only when the configuration page saves.
    fOutputFolder = DecodeDataFolderPath(fInstance->GetRootFolder(), folder);
    fProgressBarOptions = progressBar;
    update.End();
}

void TVTModule::AddRoutingNodes()
{
    // The backslash separates the levels of the display name, so the nodes appear together under
    // "Voice Tracking". Only these display names are translated; the IDs such as "VT_PlayerA" stay
    // fixed.
    const QString vt = _("Voice Tracking") + u'\\';
    if (Ref<IPlaybackAudioRouting> routing = fInstance->GetPlaybackRouting()) {
        routing->AddNode(QStringLiteral("VT_PlayerA"), kDefaultNode, QString(), vt + _("Player A"),
            7, ncPlayback, {});
        routing->AddNode(QStringLiteral("VT_PlayerB"), kDefaultNode, QString(), vt + _("Player B"),
            7, ncPlayback, {});
        routing->AddNode(QStringLiteral("VT_Mic"), kDefaultNode, QString(), vt + _("Mic Monitor"),
            9, ncOther, {});
    }
    // The ID "VT_Mic" is used in both routings without a clash, since they are separate objects:
    // the playback node is the monitor output, this one the microphone input.
    if (Ref<IRecordAudioRouting> routing = fInstance->GetRecordRouting())
        routing->AddNode(
            QStringLiteral("VT_Mic"), kDefaultNode, QString(), vt + _("Mic Input"), 9, {});
}

void TVTModule::Finalize()
{
    // Done before TModule::Finalize, while the message queue the observation was begun with is
    // still in use.
    if (fObservingRemotes && fInstance)
        if (Ref<IObservable> remotes = Supports<IObservable>(fInstance->GetRemoteController()))
            if (TMessageQueue* queue = MessageQueue())
                queue->EndObserve(remotes);
    fObservingRemotes = false;
    // Cleared only if the published recorder is still this module's window, so that one set by
    // somebody else stays in place.
    if (VoiceTrackRecorder() == fRecorderWindow.get())
        SetVoiceTrackRecorder(nullptr);
    fRecorderWindow.reset();
    fEditors.reset();
    TModule::Finalize();
}

TVTOptions TVTModule::GetOptions()
{
    return ReadField(fOptions);
}

void TVTModule::SetOptions(TVTOptions iValue)
{
    UpdateFieldDefault(fOptions, iValue);
}

QString TVTModule::GetOutputFolder()
{
    return ReadField(fOutputFolder);
}

void TVTModule::SetOutputFolder(const QString& iValue)
{
    UpdateFieldDefault(fOutputFolder, iValue);
}

Ref<IFileEncoderSettings> TVTModule::GetFileEncoderSettings()
{
    return ReadField(fFileEncoderSettings);
}

TProgressBarOptions TVTModule::GetProgressBarOptions()
{
    return ReadField(fProgressBarOptions);
}

void TVTModule::SetProgressBarOptions(TProgressBarOptions iValue)
{
    UpdateFieldDefault(fProgressBarOptions, iValue);
}

Ref<IBassFileDSPPluginList> TVTModule::GetDefaultEffects()
{
    return ReadField(fDefaultEffects);
}

void TVTModule::VTStarted()
{
    TUpdateScope update(this);
    // The old count decides: going from 0 to 1 announces the start, going from 1 to 2 does not.
    const bool first = fVTCount++ == 0;
    // The scope ends before the observers are called, so they are not notified from inside this
    // update. VTStopped keeps the same order.
    update.End();
    if (first)
        NotifyObservers(QStringLiteral("VT_START"));
}

void TVTModule::VTStopped()
{
    TUpdateScope update(this);
    // A close without an open would leave the count below zero, and the next recorder
    // would then start voice tracking unannounced: it stays at zero, with a warning.
    const bool unmatched = fVTCount == 0;
    // Taken before the decrement: a count of 2 drops to 1 silently, and a count of 1 drops to 0
    // and sends "VT_STOP".
    const bool last = fVTCount == 1;
    if (!unmatched)
        --fVTCount;
    update.End();
    if (last)
        NotifyObservers(QStringLiteral("VT_STOP"));
    if (unmatched)
        if (Ref<ISystemLog> log = fInstance ? fInstance->GetSystemLog() : nullptr)
            log->Log(
                lcWarning, QStringLiteral("Voice tracking stopped without a start"), {}, false);
}

bool TVTModule::IsStarted()
{
    return ReadField(fVTCount) > 0;
}

void TVTModule::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TModule::HandleMessage(iMessage);
    // The base class has already seen the message. Here only "EXECUTE" with at least one data
    // entry matters, and the count is checked before entry 0 is read.
    if (iMessage->GetMessageType() != QLatin1String("EXECUTE") || iMessage->GetDataCount() < 1)
        return;
    const QString command = iMessage->GetData(0).toString();
    // The prefix makes a command conditional. With no recorder open, "NOVT VT OPEN" is passed on
    // as "VT OPEN" and any "ISVT " command is ignored; while a recorder is open it is the other
    // way round.
    const QLatin1String prefix = fVTCount == 0 ? QLatin1String("NOVT ") : QLatin1String("ISVT ");
    if (!command.startsWith(prefix, Qt::CaseSensitive))
        return;
    // Both prefixes are five characters long, space included, so one constant strips either; a new
    // prefix of another length would need its own.
    if (Ref<IRemoteController> remotes = fInstance ? fInstance->GetRemoteController() : nullptr)
        remotes->ExecuteCommand(command.mid(kPrefixLength));
}
