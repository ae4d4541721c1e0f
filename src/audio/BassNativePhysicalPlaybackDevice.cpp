/*
 * Opens one physical output on demand and shares it through two nested counts. Acquire and Release
 * count the uses of the opened device; AcquirePlaybackDevice and ReleasePlaybackDevice count the
 * uses of its mixer stream, and all of these together hold a single device use. The constructor
 * reads the settings, opens the output briefly to learn its layout and adds logical devices to the
 * instance's list, each handed this object as its mixer provider. Counts, mixer and meter change
 * inside an update scope.
 */
#include "audio/BassNativePhysicalPlaybackDevice.h"

#include "audio/AudioSystemLog.h"
#include "audio/BassLevelInfo.h"
#include "audio/BassMixer.h"
#include "audio/BassPlaybackDevice.h"
#include "audio/BassSlaveMixer.h"
#include "audio/PlaybackDeviceAccessLocker.h"

#include "audio/intf/AudioSourceIntf.h"
#include "core/ConfigurationIntf.h"
#include "core/EnumRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include "platform/audiolib/MixerLib.h"

#include <algorithm>

template <> const TEnumTypeInfo& EnumTypeInfo<TBassNativePlaybackDeviceOption>()
{
    // The two lists run in parallel: each display text belongs to the name at the same place in
    // the list before it.
    static const TEnumTypeInfo kInfo {
        "TBassNativePlaybackDeviceOption",
        "bnpdo",
        { "bnpdoForceMultichannel", "bnpdoEnableMultichannelDevice", "bnpdoIgnoreSpeakers",
            "bnpdoSampleFloat" },
        { "Force multichannel output", "Enable multichannel device", "Ignore speaker assignment",
            "Use floating point data (BASS_SAMPLE_FLOAT)" },
        {},
    };
    return kInfo;
}

const TClassInfo& TBassNativePhysicalPlaybackDevice::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBassNativePhysicalPlaybackDevice, TUpdateObject>(
            "TBassNativePhysicalPlaybackDevice", Attributes());
    return sInfo;
}

TBassNativePhysicalPlaybackDevice::TBassNativePhysicalPlaybackDevice(
    const Ref<IInstanceData>& iInstance, std::int32_t iDeviceIndex)
    : TUpdateObject(iInstance)
    , fDeviceIndex(iDeviceIndex)
{
    const QString category = QStringLiteral("bass");
    const QString section = QStringLiteral("Device %1").arg(fDeviceIndex);
    const std::int32_t systemRate = fInstance->GetSystemSampleRate();
    Ref<IConfiguration> config = fInstance->GetConfig();
    fSampleRate = config->ReadInteger(category, section, QStringLiteral("Samplerate"), systemRate);
    // The default covers only a missing entry; a configured rate of 0 or below is replaced here.
    if (fSampleRate <= 0)
        fSampleRate = systemRate;
    fMixerBufferSize
        = config->ReadInteger(category, section, QStringLiteral("MixerBufferSize"), 100);
    fOptions = TEnumSet<TBassNativePlaybackDeviceOption>::FromConfig(
        config, category, section, TBassNativePlaybackDeviceOptions { bnpdoSampleFloat });

    audiolib::TDeviceInfo info;
    BassCheck(QStringLiteral("BASS_GetDeviceInfo()"), audiolib::GetDeviceInfo(fDeviceIndex, info));
    fDeviceName = info.Name;
    fDriverName = info.Driver;

    // A failure above leaves the constructor as an exception. From here on it is only logged, and
    // the object remains, without logical devices if the probe failed.
    try {
        // Probe comes first, because the logical devices are given the fSummary it builds.
        Probe();
        CreateLogicalDevices();
    } catch (const std::exception& e) {
        LogAudioMessage(fInstance.get(), lcError,
            _("Initializing audio device %1 failed: %2")
                .arg(fDeviceIndex)
                .arg(AudioExceptionText(e)));
    }
}

TBassNativePhysicalPlaybackDevice::~TBassNativePhysicalPlaybackDevice()
{
    // The meter and the mixer object were built on the channel, so they go before it is freed.
    fLevelInfo = nullptr;
    fMixerInterface = nullptr;
    if (fMixerChannel != 0)
        audiolib::FreeChannel(fMixerChannel);
}

HRESULT TBassNativePhysicalPlaybackDevice::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IPlaybackDeviceAccess, IBassMixerProvider>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

void TBassNativePhysicalPlaybackDevice::Probe()
{
    const bool opened = audiolib::Init(fDeviceIndex, static_cast<std::uint32_t>(fSampleRate), 0);
    // An output that another user has open already is asked as it is.
    if (!opened && audiolib::LastError() != audiolib::TErrorCode::Already)
        RaiseBassError(QStringLiteral("BASS_Init"));
    try {
        // A successful Init makes the output current for this thread; one that was open already
        // has to be selected, since GetInfo reads the current device.
        if (!opened)
            BassCheck(QStringLiteral("BASS_SetDevice"), audiolib::SetDevice(fDeviceIndex));
        BassCheck(QStringLiteral("BASS_GetInfo"), audiolib::GetInfo(fDeviceInfo));
    } catch (...) {
        // Only an opening made here is closed again. Freeing an output that was open before would
        // take its other user's channels with it.
        if (opened)
            audiolib::Free();
        throw;
    }
    if (opened)
        audiolib::Free();
    fSummary = QStringLiteral("%1, SampleRate=%2, MixerBufferSize=%3, Options=%4")
                   .arg(fDeviceName)
                   .arg(fSampleRate)
                   .arg(fMixerBufferSize)
                   .arg(EnumSetBitsToString(
                       EnumTypeInfo<TBassNativePlaybackDeviceOption>(), fOptions.Bits()));
}

void TBassNativePhysicalPlaybackDevice::CreateLogicalDevices()
{
    const std::int32_t speakers = GetSpeakers();
    const QString name = QStringLiteral("%1: %2").arg(fDriverName, fDeviceName);
    if (speakers <= 2) {
        AddLogicalDevice(QStringLiteral("BASS:%1").arg(fDeviceIndex), name, speakers, 0);
        return;
    }
    // With six speakers on device 3 this gives BASS:3:1/2, BASS:3:3/4 and BASS:3:5/6 at channel
    // offsets 0, 2 and 4. The division drops an odd last speaker, which then belongs to no pair.
    for (std::int32_t k = 0; k < speakers / 2; ++k)
        AddLogicalDevice(
            QStringLiteral("BASS:%1:%2/%3").arg(fDeviceIndex).arg(2 * k + 1).arg(2 * k + 2),
            QStringLiteral("%1 (%2/%3)").arg(name).arg(2 * k + 1).arg(2 * k + 2), 2, 2 * k);
    // This device covers all speakers from offset 0, and its ID has no channel suffix, like that
    // of a mono or stereo output.
    if (fOptions.Contains(bnpdoEnableMultichannelDevice))
        AddLogicalDevice(QStringLiteral("BASS:%1").arg(fDeviceIndex),
            QStringLiteral("%1 (multichannel)").arg(name), speakers, 0);
}

void TBassNativePhysicalPlaybackDevice::AddLogicalDevice(
    const QString& iID, const QString& iDisplayName, std::int32_t iChannels, std::int32_t iOffset)
{
    Ref<IInterface> device(NewObject<TBassPlaybackDevice>(fInstance,
        Ref<IBassMixerProvider>(static_cast<IBassMixerProvider*>(this)), iOffset, iChannels, 1,
        QStringLiteral("BASS"), iID, iDisplayName, fSummary, 2000));
    if (Ref<IPlaybackDeviceList> list = fInstance->GetPlaybackDevices())
        list->Add(device);
}

void TBassNativePhysicalPlaybackDevice::Acquire(std::uint32_t iExtraFlags)
{
    TUpdateScope update(this);
    // Only the first use opens the output, so the extra flags of later callers have no effect
    // while it stays open.
    if (fUseCount == 0) {
        std::uint32_t flags = iExtraFlags;
        if (fOptions.Contains(bnpdoForceMultichannel))
            flags |= audiolib::devinit::Speakers;
        if (fOptions.Contains(bnpdoIgnoreSpeakers))
            flags |= audiolib::devinit::NoSpeaker;
        if (!audiolib::Init(fDeviceIndex, static_cast<std::uint32_t>(fSampleRate), flags)
            && audiolib::LastError() != audiolib::TErrorCode::Already)
            RaiseBassError(QStringLiteral("BASS_Init(%1,%2)").arg(fDeviceIndex).arg(fSampleRate));
    }
    // Counted only after the opening succeeded: a failed one leaves the count at 0, and the next
    // call tries again.
    ++fUseCount;
}

void TBassNativePhysicalPlaybackDevice::Release()
{
    TUpdateScope update(this);
    // A surplus release is ignored, so the count cannot fall below 0.
    if (fUseCount <= 0)
        return;
    // Free acts on the current device, so this output is selected first; if that fails, nothing is
    // freed.
    if (--fUseCount == 0 && audiolib::SetDevice(fDeviceIndex))
        audiolib::Free();
}

std::uint32_t TBassNativePhysicalPlaybackDevice::AcquirePlaybackDevice()
{
    // Acquire and Release enter scopes of their own inside this one, so the scope has to allow
    // nesting on one thread.
    TUpdateScope update(this);
    if (fMixerUseCount == 0) {
        Acquire(0);
        try {
            BassCheck(QStringLiteral("BASS_SetDevice"), audiolib::SetDevice(fDeviceIndex));
            // The buffer length applies to streams created afterwards, so it is set before the
            // mixer is made.
            UseBufferSize(static_cast<std::uint32_t>(fMixerBufferSize));
            // The probed layout fixes the channel count, whatever the opening's options.
            const audiolib::THandle mixer = audiolib::CreateMixerStream(
                static_cast<std::uint32_t>(fSampleRate), fDeviceInfo.Speakers,
                NativeDeviceOptionsToFlags(fOptions) | audiolib::mixer::NonStop);
            BassCheck(QStringLiteral("BASS_Mixer_StreamCreate"), mixer != 0);
            // Stored before playback starts, so that the handler below can free the stream if
            // ChannelPlay fails.
            fMixerChannel = mixer;
            // An output that cannot start (its sink went away) must not look open.
            BassCheck(QStringLiteral("BASS_ChannelPlay"), audiolib::ChannelPlay(mixer, false));
            fMixerInterface = Ref<IBassMixer>(NewObject<TBassMixer>(fInstance, mixer, 1));
        } catch (...) {
            // Undoes the opening in reverse order and gives back the device use. fMixerUseCount is
            // still 0, so the next call starts afresh.
            fMixerInterface = nullptr;
            if (fMixerChannel != 0)
                audiolib::FreeChannel(fMixerChannel);
            fMixerChannel = 0;
            Release();
            throw;
        }
    }
    ++fMixerUseCount;
    return fMixerChannel;
}

void TBassNativePhysicalPlaybackDevice::ReleasePlaybackDevice()
{
    TUpdateScope update(this);
    if (fMixerUseCount <= 0)
        return;
    if (--fMixerUseCount > 0)
        return;
    // The meter goes before its channel.
    fLevelInfo = nullptr;
    fMixerInterface = nullptr;
    audiolib::FreeChannel(fMixerChannel);
    fMixerChannel = 0;
    // Gives back the one device use taken for the mixer, after its channel is gone, since freeing
    // the device would free that channel too.
    Release();
}

Ref<IBassMixer> TBassNativePhysicalPlaybackDevice::GetMixer()
{
    TUpdateScope update(this);
    // fMixerInterface is null until AcquirePlaybackDevice has run, so the locker on this device is
    // made before the member is read. The slave mixer receives the locker along with the mixer.
    Ref<IInterface> locker(new TPlaybackDeviceAccessLocker(
        Ref<IPlaybackDeviceAccess>(static_cast<IPlaybackDeviceAccess*>(this))));
    return Ref<IBassMixer>(NewObject<TBassSlaveMixer>(fInstance, fMixerInterface, locker));
}

Ref<ILevelInfo> TBassNativePhysicalPlaybackDevice::GetLevelInfo()
{
    TUpdateScope update(this);
    // Made on the first request while the mixer is open and then shared until the last mixer use
    // ends. With the mixer closed the result is null.
    if (!fLevelInfo && fMixerChannel != 0)
        fLevelInfo = Ref<ILevelInfo>(NewObject<TBassLevelInfo>(fInstance, fMixerChannel, -999));
    return fLevelInfo;
}

void TBassNativePhysicalPlaybackDevice::UseBufferSize(std::uint32_t iSize)
{
    TUpdateScope update(this);
    const std::uint32_t period = audiolib::GetConfig(audiolib::config::UpdatePeriod);
    // The buffer must be longer than the update period. With a period of 100, a size of 300 is
    // simply set, while a size of 100 first lowers the period to 50; a size of 1 gives a period of
    // 1, not 0. Both settings belong to the library as a whole, so a lowered period holds for
    // other outputs too, and nothing here raises it again.
    if (iSize > period) {
        audiolib::SetConfig(audiolib::config::Buffer, iSize);
        return;
    }
    LogAudioMessage(fInstance.get(), lcWarning,
        QStringLiteral(
            "BASS update period (%1) is too large for buffer size (%2) for device (%3) - "
            "decreasing")
            .arg(period)
            .arg(iSize)
            .arg(fDeviceIndex));
    // The period first: the layer keeps it below the buffer length at every step.
    audiolib::SetConfig(audiolib::config::UpdatePeriod, std::max<std::uint32_t>(iSize / 2, 1));
    audiolib::SetConfig(audiolib::config::Buffer, iSize);
}

std::int32_t TBassNativePhysicalPlaybackDevice::GetUseCount()
{
    TReadScope read(this);
    return fUseCount;
}

std::int32_t TBassNativePhysicalPlaybackDevice::GetMixerUseCount()
{
    TReadScope read(this);
    // Three holders of the mixer count as 3 here but as a single use in GetUseCount.
    return fMixerUseCount;
}
