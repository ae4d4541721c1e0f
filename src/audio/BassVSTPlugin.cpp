/*
 * Hosts an outside effect on an audio channel and carries its parameter values from one
 * installation to the next. fParams holds the values while nothing runs; InstallDSP copies them
 * into the new effect, and ReadBack fetches them before saving or removal. An existing fEffect
 * together with a non-zero fDSP means running. Process uses the effect without taking the lock, so
 * the effect has to exist before the DSP is added and until it is removed.
 */
#include "audio/BassVSTPlugin.h"

#include "audio/AudioLibTypes.h"

#include "core/ClassAttributes.h"
#include "core/ConfigIntf.h"
#include "core/ConfigStringList.h"
#include "core/PersistentAttributes.h"
#include "core/UpdateScope.h"

#include "platform/effects/PluginEffect.h"

#include <algorithm>

const TClassInfo& TBassVSTPlugin::ClassInfo()
{
    using T = TBassVSTPlugin;
    // Only the two names are persistent fields; the parameter values vary in number and go through
    // DoGetConfig and DoSetConfig.
    static const TClassInfo sInfo = TClassInfo::Of<T, TBaseBassDSPPlugin>("TBassVSTPlugin",
        Attributes(ClassIDAttribute("VST"), ClassDescriptionAttribute("LV2/LADSPA Plugin"),
            PersistentFields(Field(&T::fFilename, PersistentStringAttribute("Filename", "")),
                Field(&T::fPlugin, PersistentStringAttribute("Plugin", "")))));
    return sInfo;
}

TBassVSTPlugin::TBassVSTPlugin(const Ref<IInstanceData>& iInstance)
    : TFileStreamDSPPlugin(iInstance)
{
}

TBassVSTPlugin::~TBassVSTPlugin()
{
    // Done here because virtual calls made from a base class destructor would no longer reach this
    // class's RemoveDSP.
    TurnOff();
}

HRESULT TBassVSTPlugin::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IBassVSTPlugin>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TFileStreamDSPPlugin::QueryInterface(iIID, oObject);
}

QString TBassVSTPlugin::GetFilename()
{
    TReadScope read(this);
    return fFilename;
}

void TBassVSTPlugin::SetFilename(const QString& iValue)
{
    TUpdateScope update(this);
    if (fFilename != iValue)
        fFilename = iValue;
    update.End();
}

QString TBassVSTPlugin::GetPlugin()
{
    TReadScope read(this);
    return fPlugin;
}

void TBassVSTPlugin::SetPlugin(const QString& iValue)
{
    TUpdateScope update(this);
    if (fPlugin != iValue)
        fPlugin = iValue;
    update.End();
}

std::uint32_t TBassVSTPlugin::GetHandle()
{
    TReadScope read(this);
    return fDSP;
}

std::vector<TPluginParameterInfo> TBassVSTPlugin::GetParameterInfo()
{
    TReadScope read(this);
    std::vector<TPluginParameterInfo> info;
    if (fEffect && fDSP != 0)
        for (const effects::TParameter& p : fEffect->Parameters())
            info.push_back({ QString::fromStdString(p.Name), p.Minimum, p.Maximum });
    return info;
}

float TBassVSTPlugin::GetParam(std::int32_t iIndex)
{
    TReadScope read(this);
    if (fEffect && fDSP != 0)
        return fEffect->Parameter(static_cast<std::size_t>(std::max(0, iIndex)));
    // Not running: the stored value answers, and an index outside the list gives 0.
    return iIndex >= 0 && std::size_t(iIndex) < fParams.size() ? fParams[std::size_t(iIndex)]
                                                               : 0.0f;
}

void TBassVSTPlugin::SetParam(std::int32_t iIndex, float iValue)
{
    // No member changes here: the value goes to the effect alone, and fParams follows at the next
    // ReadBack. Without a running effect the call does nothing.
    TReadScope read(this);
    if (fEffect && fDSP != 0 && iIndex >= 0)
        fEffect->SetParameter(std::size_t(iIndex), iValue);
}

QString TBassVSTPlugin::GetLastError()
{
    TReadScope read(this);
    return fLastError;
}

void TBassVSTPlugin::ReadBack()
{
    if (!fEffect || fDSP == 0)
        return;
    const std::size_t count = fEffect->Parameters().size();
    // The list takes the effect's own count, so surplus stored values are dropped: five stored for
    // an effect with three parameters become three.
    fParams.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        fParams[i] = fEffect->Parameter(i);
}

Ref<IConfigValues> TBassVSTPlugin::DoGetConfig()
{
    Ref<IConfigValues> config = TFileStreamDSPPlugin::DoGetConfig();
    ReadBack();
    for (std::size_t i = 0; i < fParams.size(); ++i)
        config->WriteFloat(QStringLiteral("Param%1").arg(i), fParams[i]);
    return config;
}

void TBassVSTPlugin::DoSetConfig(const Ref<IConfigValues>& iConfig)
{
    TFileStreamDSPPlugin::DoSetConfig(iConfig);
    std::vector<float> params;
    // The first missing or empty entry ends the list. With Param0 "0.5", Param1 "abc" and Param3
    // "1", the result is 0.5 and 0; Param3 is not reached.
    for (int i = 0;; ++i) {
        const QString text = iConfig->ReadString(QStringLiteral("Param%1").arg(i), QString());
        if (text.isEmpty())
            break;
        double value = 0.0;
        // Text that is not a number counts as 0.
        if (!TConfigStringList::TryTextToFloat(text, value))
            value = 0.0;
        params.push_back(static_cast<float>(value));
    }
    fParams = std::move(params);
}

QString TBassVSTPlugin::GetDescription()
{
    if (fEffect && fDSP != 0)
        return QString::fromStdString(fEffect->Name());
    return fFilename;
}

void TBassVSTPlugin::InstallDSP()
{
    TFileStreamDSPPlugin::InstallDSP();
    try {
        fEffect = effects::LoadPluginEffect(fFilename.toStdString(), fPlugin.toStdString());
        fEffect->Start(fAttachedChannelInfo.Rate, fAttachedChannelInfo.Channels);
    } catch (const effects::EPluginEffect& e) {
        // A failure in Start leaves a loaded effect behind; dropping it keeps fEffect empty
        // whenever installation fails.
        fEffect.reset();
        fLastError = QString::fromStdString(e.what());
        throw EBassAudio(
            QStringLiteral("%1: %2").arg(QStringLiteral("LoadPluginEffect"), fLastError));
    }
    fLastError.clear();
    // Five stored values and three parameters set indexes 0 to 2 only.
    const std::size_t count = std::min(fEffect->Parameters().size(), fParams.size());
    for (std::size_t i = 0; i < count; ++i)
        fEffect->SetParameter(i, fParams[i]);
    // Set before the DSP is added, since Process may be called from then on and returns at once
    // while the count is 0.
    fChannels = fAttachedChannelInfo.Channels;
    fDSP = audiolib::AddDSP(fAttachedChannel, &Process, this, fAttachedPriority);
}

void TBassVSTPlugin::RemoveDSP()
{
    // Must come first: ReadBack needs both the effect and a non-zero fDSP, and both are cleared
    // below.
    ReadBack();
    if (fDSP != 0)
        audiolib::RemoveDSP(fAttachedChannel, fDSP);
    fDSP = 0;
    fChannels = 0;
    fEffect.reset();
    TFileStreamDSPPlugin::RemoveDSP();
}

void TBassVSTPlugin::Process(
    audiolib::THandle, audiolib::THandle, float* ioSamples, std::uint32_t iSampleCount, void* iUser)
{
    auto* self = static_cast<TBassVSTPlugin*>(iUser);
    const std::uint32_t channels = self->fChannels;
    if (channels == 0)
        return;
    // The sample count covers all channels together, while the effect takes frames: 1024 samples
    // in stereo are 512 frames.
    self->fEffect->Process(ioSamples, iSampleCount / channels);
}
