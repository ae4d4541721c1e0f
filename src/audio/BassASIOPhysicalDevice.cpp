/*
 * Splits one multichannel driver into logical playback and record devices and lets them share a
 * single running driver. The constructor reads the configuration, opens the driver for a moment
 * and lets CreateDevices record the enabled channels; Acquire later builds the mixer and the
 * record stream from those same lists. Two counts steer the lifetime: fInitCount keeps the driver
 * open, fUseCount keeps it running, and the first use takes one open count that the last release
 * gives back. The channel handles are zero whenever the driver is not in use.
 */
#include "audio/BassASIOPhysicalDevice.h"

#include "audio/AudioSystemLog.h"
#include "audio/BassLevelInfo.h"
#include "audio/BassMixer.h"
#include "audio/BassMixerIntf.h"
#include "audio/BassPlaybackDevice.h"
#include "audio/BassRecordDevice.h"
#include "audio/BassSlaveMixer.h"
#include "audio/PlaybackDeviceAccessLocker.h"

#include "audio/intf/AudioSourceIntf.h"
#include "core/ConfigurationIntf.h"
#include "core/EnumRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/RuntimeExceptions.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include "platform/audiolib/ChannelDriverLib.h"
#include "platform/audiolib/MixerLib.h"

template <> const TEnumTypeInfo& EnumTypeInfo<TBassASIODeviceOption>()
{
    static const TEnumTypeInfo kInfo {
        "TBassASIODeviceOption",
        "bado",
        { "badoIgnoreDevice", "badoSampleFloat", "badoSeparateThread" },
        { "Ignore this device", "Use floating point data (BASS_SAMPLE_FLOAT)",
            "Use a separate thread for processing." },
        {},
    };
    return kInfo;
}

const TClassInfo& TBassASIOPhysicalDevice::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBassASIOPhysicalDevice, TUpdateObject>(
        "TBassASIOPhysicalDevice", Attributes());
    return sInfo;
}

TBassASIOPhysicalDevice::TBassASIOPhysicalDevice(
    const Ref<IInstanceData>& iInstance, std::int32_t iDeviceIndex)
    : TUpdateObject(iInstance)
    , fDeviceIndex(iDeviceIndex)
{
    const QString category = QStringLiteral("bass");
    const QString section = QStringLiteral("ASIO Device %1").arg(fDeviceIndex);
    Ref<IConfiguration> config = fInstance->GetConfig();
    fSampleRate = config->ReadInteger(
        category, section, QStringLiteral("Samplerate"), fInstance->GetSystemSampleRate());
    fBufferSize = config->ReadInteger(category, section, QStringLiteral("BufferSize"), 0);
    fOptions = TEnumSet<TBassASIODeviceOption>::FromConfig(
        config, category, section, TBassASIODeviceOptions { badoIgnoreDevice, badoSampleFloat });
    fOutputChannelGroups
        = config->ReadString(category, section, QStringLiteral("OutputChannelGroups"), QString());
    fInputChannelGroups
        = config->ReadString(category, section, QStringLiteral("InputChannelGroups"), QString());

    audiolib::TDriverInfo info;
    // An ignored driver is not opened: its information is read just for a name, with "?" when even
    // that fails. The early return leaves the summary and both enabled lists empty and creates no
    // logical device.
    if (fOptions.Contains(badoIgnoreDevice)) {
        fDeviceName
            = audiolib::DriverGetDeviceInfo(fDeviceIndex, info) ? info.Name : QStringLiteral("?");
        fDeviceName += QLatin1Char(' ') + _("(ignored)");
        fIsIgnored = true;
        return;
    }
    // Two nested blocks: the inner one closes the driver again when reading or creating fails, the
    // outer one turns the failure into a log line. The constructor then still completes, so the
    // manager's loop goes on to the next driver.
    try {
        BassCheck(QStringLiteral("BASS_ASIO_GetDeviceInfo()"),
            audiolib::DriverGetDeviceInfo(fDeviceIndex, info));
        fDeviceName = info.Name;
        fDriverName = info.Driver;
        // This opening is not entered in fInitCount, which stays 0; that is why both ways out
        // below call DriverFree themselves instead of FreeDevice.
        BassCheck(QStringLiteral("BASS_ASIO_Init"), audiolib::DriverInit(fDeviceIndex));
        try {
            audiolib::TDriverChannelsInfo channels;
            BassCheck(QStringLiteral("BASS_ASIO_GetInfo"),
                audiolib::DriverGetInfo(fDeviceIndex, channels));
            // Built before CreateDevices, which hands the text to every logical device it makes.
            fSummary = QStringLiteral("%1, SampleRate=%2, Channels=%3, BufferSize=%4, Options=%5")
                           .arg(fDeviceName)
                           .arg(fSampleRate)
                           .arg(channels.Outputs)
                           .arg(fBufferSize)
                           .arg(EnumSetBitsToString(
                               EnumTypeInfo<TBassASIODeviceOption>(), fOptions.Bits()));
            CreateDevices(false, channels.Outputs);
            CreateDevices(true, channels.Inputs);
        } catch (...) {
            audiolib::DriverFree(fDeviceIndex);
            throw;
        }
        audiolib::DriverFree(fDeviceIndex);
    } catch (const std::exception& e) {
        LogAudioMessage(fInstance.get(), lcError,
            _("Error initializing ASIO device %1: %2")
                .arg(fDeviceIndex)
                .arg(AudioExceptionText(e)));
    }
}

TBassASIOPhysicalDevice::~TBassASIOPhysicalDevice()
{
    fPlaybackLevelInfo = nullptr;
    fRecordLevelInfo = nullptr;
    fMixerInterface = nullptr;
    // One DriverFree is enough whatever the count, because InitDevice opens the driver only on the
    // step from 0 to 1.
    if (fInitCount > 0)
        audiolib::DriverFree(fDeviceIndex);
    FreeChannels();
}

HRESULT TBassASIOPhysicalDevice::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IRecordDeviceAccess, IPlaybackDeviceAccess, IBassMixerProvider>(
            this, iIID, oObject)
        == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

// Works in three passes: name the driver's channels, check all groups, then create the devices.
// Since the check of a side is complete before its first device is made, a bad group leaves that
// side with no devices at all. An exception from here ends up in the constructor's log entry.
void TBassASIOPhysicalDevice::CreateDevices(bool iInput, std::uint32_t iCount)
{
    QStringList& names = iInput ? fInputChannelNames : fOutputChannelNames;
    std::vector<int>& enabled = iInput ? fEnabledInputChannels : fEnabledOutputChannels;
    const QString side = iInput ? QStringLiteral("input") : QStringLiteral("output");
    for (std::uint32_t c = 0; c < iCount; ++c) {
        QString name;
        // A driver that gives no name gets one counted from 1: index 0 becomes "Channel 1".
        names << (audiolib::DriverChannelGetName(fDeviceIndex, iInput, int(c), name)
                ? name
                : QStringLiteral("Channel %1").arg(c + 1));
    }
    const QString text = iInput ? fInputChannelGroups : fOutputChannelGroups;
    TChannelGroups groups;
    if (text.isEmpty()) {
        // Consecutive pairs; an odd last channel is left out. Five channels give {0,1} and {2,3},
        // a single one gives no group. Writing the test as c + 1 < iCount also keeps it right for
        // a count of 0, where iCount - 1 would wrap around.
        for (std::uint32_t c = 0; c + 1 < iCount; c += 2)
            groups.push_back({ std::int32_t(c), std::int32_t(c + 1) });
    } else {
        ParseChannelGroups(text, groups);
    }
    // The groups hold channel numbers from 0, and the messages add 1 to match the configuration
    // text. The order in which channels are appended here becomes the channel order of the mixer
    // and of the record stream, so it must stay the order of the groups.
    for (const auto& group : groups)
        for (std::int32_t channel : group) {
            if (std::find(enabled.begin(), enabled.end(), channel) != enabled.end())
                throw Exception(QStringLiteral("Channel %1 is used twice in %2 configuration")
                                    .arg(channel + 1)
                                    .arg(side));
            if (channel < 0 || channel >= std::int32_t(iCount))
                throw Exception(QStringLiteral("Invalid channel %1 in %2 configuration")
                                    .arg(channel + 1)
                                    .arg(side));
            enabled.push_back(channel);
        }
    // The offset counts positions in the enabled list, not driver channels. On driver 0, the
    // groups {4,5} and {0,1} give "ASIO:0:5/6" at offset 0 and "ASIO:0:1/2" at offset 2, so mixer
    // channel 0 sounds on driver channel 4.
    std::int32_t offset = 0;
    for (const auto& group : groups) {
        QStringList numbers;
        QStringList channelNames;
        for (std::int32_t channel : group) {
            numbers << QString::number(channel + 1);
            channelNames << names[channel];
        }
        const QString id = QStringLiteral("ASIO:%1:%2").arg(fDeviceIndex).arg(numbers.join('/'));
        const QString display = QStringLiteral("ASIO: %1 (%2)")
                                    .arg(fDeviceName, channelNames.join(QStringLiteral(", ")));
        const std::int32_t size = static_cast<std::int32_t>(group.size());
        if (iInput) {
            Ref<IInterface> device(static_cast<IBassRecordDevice*>(NewObject<TBassRecordDevice>(
                fInstance, Ref<IRecordDeviceAccess>(static_cast<IRecordDeviceAccess*>(this)),
                offset, size, 1, true, QStringLiteral("ASIO"), id, display, fSummary, 3000)));
            if (Ref<IRecordDeviceList> list = fInstance->GetRecordDevices())
                list->Add(device);
        } else {
            Ref<IInterface> device(NewObject<TBassPlaybackDevice>(fInstance,
                Ref<IBassMixerProvider>(static_cast<IBassMixerProvider*>(this)), offset, size, 1,
                QStringLiteral("ASIO"), id, display, fSummary, 3000));
            if (Ref<IPlaybackDeviceList> list = fInstance->GetPlaybackDevices())
                list->Add(device);
        }
        offset += size;
    }
}

void TBassASIOPhysicalDevice::InitDevice()
{
    TUpdateScope update(this);
    if (fInitCount == 0)
        BassCheck(QStringLiteral("BASS_ASIO_Init"), audiolib::DriverInit(fDeviceIndex));
    // Counted only after the opening succeeded: a failed call leaves the count at 0 and must not
    // be paired with FreeDevice.
    ++fInitCount;
}

// Gives back one InitDevice; a call without one raises. Above zero nothing but the count changes.
// At zero the objects built on the channels go first, then the driver is closed, and only then are
// the channels it was started with freed.
void TBassASIOPhysicalDevice::FreeDevice()
{
    TUpdateScope update(this);
    if (fInitCount <= 0)
        throw EAssertionFailed(QStringLiteral("Assertion failure"));
    if (--fInitCount > 0)
        return;
    fPlaybackLevelInfo = nullptr;
    fRecordLevelInfo = nullptr;
    fMixerInterface = nullptr;
    audiolib::DriverFree(fDeviceIndex);
    FreeChannels();
    fNoAudioMixer = nullptr;
}

// Frees the split stream before the record stream it was made from. Zeroing the handles lets
// Release, FreeDevice and the destructor all call this, one after the other, without freeing a
// handle twice.
void TBassASIOPhysicalDevice::FreeChannels()
{
    // Each handle is freed once and forgotten.
    if (fSplitChannel != 0)
        audiolib::FreeChannel(fSplitChannel);
    if (fRecordChannel != 0)
        audiolib::FreeChannel(fRecordChannel);
    if (fMixerChannel != 0)
        audiolib::FreeChannel(fMixerChannel);
    fSplitChannel = 0;
    fRecordChannel = 0;
    fMixerChannel = 0;
}

void TBassASIOPhysicalDevice::Acquire()
{
    TUpdateScope update(this);
    if (fUseCount == 0) {
        // Takes an open count of its own. If the manager already holds the driver open, the count
        // goes from 1 to 2 and the driver is not initialised again.
        InitDevice();
        fNoAudioMixer = FindNoAudioMixer(fInstance);
        try {
            // The option affects the playback mixer alone; without it the mixer gets no sample
            // format flag.
            const std::uint32_t format
                = fOptions.Contains(badoSampleFloat) ? audiolib::flags::SampleFloat : 0;
            audiolib::TDriverLayout layout;
            if (!fEnabledOutputChannels.empty()) {
                // A decoding mixer plays nothing itself but delivers data when asked, here by the
                // driver. NonStop keeps it delivering while no source is attached. It has one
                // channel per enabled output: two stereo groups make four.
                fMixerChannel = audiolib::CreateMixerStream(static_cast<std::uint32_t>(fSampleRate),
                    static_cast<std::uint32_t>(fEnabledOutputChannels.size()),
                    audiolib::flags::StreamDecode | audiolib::mixer::NonStop | format);
                BassCheck(QStringLiteral("BASS_Mixer_StreamCreate"), fMixerChannel != 0);
                fMixerInterface
                    = Ref<IBassMixer>(NewObject<TBassMixer>(fInstance, fMixerChannel, 1));
                // Entry i of the list names the driver channel that mixer channel i belongs to,
                // which is the link between the logical devices' offsets and the hardware.
                layout.Outputs = fEnabledOutputChannels;
                layout.OutputChannel = fMixerChannel;
            }
            if (!fEnabledInputChannels.empty()) {
                // Recorded data always arrives as floats.
                fRecordChannel = audiolib::CreatePushStream(static_cast<std::uint32_t>(fSampleRate),
                    static_cast<std::uint32_t>(fEnabledInputChannels.size()),
                    audiolib::flags::StreamDecode | audiolib::flags::SampleFloat);
                BassCheck(QStringLiteral("BASS_StreamCreate"), fRecordChannel != 0);
                fSplitChannel = audiolib::SplitStreamCreate(
                    fRecordChannel, audiolib::flags::StreamDecode, nullptr);
                BassCheck(QStringLiteral("BASS_Split_StreamCreate"), fSplitChannel != 0);
                // The no-audio clock keeps the split buffer moving.
                if (fNoAudioMixer)
                    BassCheck(QStringLiteral("BASS_Mixer_StreamAddChannel"),
                        audiolib::MixerAddChannel(fNoAudioMixer->GetChannel(), fSplitChannel, 0));
                layout.Inputs = fEnabledInputChannels;
                layout.InputChannel = fRecordChannel;
            }
            // Started last, when the layout names finished channels; a side without enabled
            // channels is simply absent from it.
            BassCheck(
                QStringLiteral("BASS_ASIO_Start"), audiolib::DriverStart(fDeviceIndex, layout));
        } catch (...) {
            // Undoes the steps above while fUseCount is still 0, so a later Acquire begins afresh.
            // FreeChannels is called explicitly because FreeDevice returns early when the manager
            // holds another open count, and the half-built channels would then remain.
            fMixerInterface = nullptr;
            FreeChannels();
            FreeDevice();
            throw;
        }
    }
    ++fUseCount;
}

// The counterpart of Acquire, for playback and recording alike. If the manager also holds the
// driver, the last release takes fInitCount from 2 to 1: the driver is stopped and its channels
// are gone, but it stays open.
void TBassASIOPhysicalDevice::Release()
{
    TUpdateScope update(this);
    if (fUseCount <= 0)
        throw EAssertionFailed(QStringLiteral("Assertion failure"));
    if (--fUseCount > 0)
        return;
    // The driver stops before its channels go, also while the manager holds it open.
    audiolib::DriverStop(fDeviceIndex);
    fPlaybackLevelInfo = nullptr;
    fRecordLevelInfo = nullptr;
    fMixerInterface = nullptr;
    FreeChannels();
    FreeDevice();
}

// Without enabled outputs Acquire could still succeed for the inputs and this would return handle
// 0, hence the check. The lock spans both the acquiring and the reading of the handle, so no other
// thread can release the device in between.
std::uint32_t TBassASIOPhysicalDevice::AcquirePlaybackDevice()
{
    TUpdateScope update(this);
    if (fEnabledOutputChannels.empty())
        throw EAssertionFailed(QStringLiteral("Assertion failure"));
    Acquire();
    return fMixerChannel;
}

void TBassASIOPhysicalDevice::ReleasePlaybackDevice()
{
    Release();
}

// The same rule for the inputs. The handle returned is the shared push stream, not the split
// stream fed to the no-audio mixer.
std::uint32_t TBassASIOPhysicalDevice::AcquireRecordDevice()
{
    TUpdateScope update(this);
    if (fEnabledInputChannels.empty())
        throw EAssertionFailed(QStringLiteral("Assertion failure"));
    Acquire();
    return fRecordChannel;
}

void TBassASIOPhysicalDevice::ReleaseRecordDevice()
{
    Release();
}

Ref<IBassMixer> TBassASIOPhysicalDevice::GetMixer()
{
    TUpdateScope update(this);
    // The locker is made before fMixerInterface is read, because that field is filled in Acquire
    // and cleared by the last Release. Both go to the slave mixer together.
    Ref<IInterface> locker(new TPlaybackDeviceAccessLocker(
        Ref<IPlaybackDeviceAccess>(static_cast<IPlaybackDeviceAccess*>(this))));
    return Ref<IBassMixer>(NewObject<TBassSlaveMixer>(fInstance, fMixerInterface, locker));
}

// Made on the first request and then shared until the driver is stopped or closed. It takes the
// update lock, not the read lock, because it may store the new object. Being open is not enough:
// after InitDevice alone there is no mixer channel and the result is null.
Ref<ILevelInfo> TBassASIOPhysicalDevice::GetPlaybackLevelInfo()
{
    TUpdateScope update(this);
    if (!fPlaybackLevelInfo && fMixerChannel != 0)
        fPlaybackLevelInfo
            = Ref<ILevelInfo>(NewObject<TBassLevelInfo>(fInstance, fMixerChannel, -999));
    return fPlaybackLevelInfo;
}

// Works like the playback side, but measures the record stream and so stays null for a driver
// without enabled inputs.
Ref<ILevelInfo> TBassASIOPhysicalDevice::GetRecordLevelInfo()
{
    TUpdateScope update(this);
    if (!fRecordLevelInfo && fRecordChannel != 0)
        fRecordLevelInfo
            = Ref<ILevelInfo>(NewObject<TBassLevelInfo>(fInstance, fRecordChannel, -999));
    return fRecordLevelInfo;
}

std::int32_t TBassASIOPhysicalDevice::GetInitCount()
{
    TReadScope read(this);
    return fInitCount;
}

std::int32_t TBassASIOPhysicalDevice::GetUseCount()
{
    TReadScope read(this);
    return fUseCount;
}

// Zero while the driver is not in use, and also in use when no outputs are enabled.
std::uint32_t TBassASIOPhysicalDevice::GetMixerChannel()
{
    TReadScope read(this);
    return fMixerChannel;
}

std::uint32_t TBassASIOPhysicalDevice::GetRecordChannel()
{
    TReadScope read(this);
    return fRecordChannel;
}

std::uint32_t TBassASIOPhysicalDevice::GetSplitChannel()
{
    TReadScope read(this);
    return fSplitChannel;
}
