/*
 * Opens and closes one recording input under a use count and passes the captured samples on to its
 * clients. The constructor reads the settings and registers a logical device that is given this
 * object as its access, so clients arrive through AcquireRecordDevice and ReleaseRecordDevice. The
 * first acquisition creates the push stream, then its split, then starts the recording; the last
 * release undoes all of it in StopAndFree. RecordProc uses nothing of the object but the two
 * atomic handles in fChannelPair and therefore takes no lock.
 */
#include "audio/BassNativePhysicalRecordDevice.h"

#include "audio/AudioLibRoutines.h"
#include "audio/BassLevelInfo.h"
#include "audio/BassRecordDevice.h"

#include "audio/intf/AudioSourceIntf.h"
#include "core/ConfigurationIntf.h"
#include "core/EnumRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/RuntimeExceptions.h"
#include "core/UpdateScope.h"

#include "platform/audiolib/DeviceLib.h"
#include "platform/audiolib/MixerLib.h"

template <> const TEnumTypeInfo& EnumTypeInfo<TBassNativeRecordDeviceOption>()
{
    static const TEnumTypeInfo kInfo {
        "TBassNativeRecordDeviceOption",
        "bnrdo",
        { "bnrdoSampleFloat" },
        { "Use floating point data (BASS_SAMPLE_FLOAT)" },
        {},
    };
    return kInfo;
}

const TClassInfo& TBassNativePhysicalRecordDevice::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBassNativePhysicalRecordDevice, TUpdateObject>(
        "TBassNativePhysicalRecordDevice", Attributes());
    return sInfo;
}

TBassNativePhysicalRecordDevice::TBassNativePhysicalRecordDevice(
    const Ref<IInstanceData>& iInstance, std::int32_t iDevice)
    : TUpdateObject(iInstance)
    , fDevice(iDevice)
{
    const QString category = QStringLiteral("bass");
    const QString section = QStringLiteral("Record Device %1").arg(fDevice);
    const std::int32_t systemRate = fInstance->GetSystemSampleRate();
    Ref<IConfiguration> config = fInstance->GetConfig();
    fSampleRate = config->ReadInteger(category, section, QStringLiteral("Samplerate"), systemRate);
    // A configured rate of 0 or below falls back to the system rate: with "Samplerate" -1 and a
    // system rate of 48000, the device records at 48000.
    if (fSampleRate <= 0)
        fSampleRate = systemRate;
    fChannels = config->ReadInteger(category, section, QStringLiteral("Channels"), 2);
    fOptions = TEnumSet<TBassNativeRecordDeviceOption>::FromConfig(
        config, category, section, TBassNativeRecordDeviceOptions { bnrdoSampleFloat });

    audiolib::TDeviceInfo info;
    // Throws before the logical device is made, so an input the layer does not list leaves no
    // entry in the record list.
    BassCheck(QStringLiteral("BASS_RecordDeviceInfo(%1)").arg(fDevice),
        audiolib::RecordGetDeviceInfo(fDevice, info));
    fDeviceName = info.Name;
    fSummary = QStringLiteral("%1, Options=%2")
                   .arg(fDeviceName,
                       EnumSetBitsToString(
                           EnumTypeInfo<TBassNativeRecordDeviceOption>(), fOptions.Bits()));

    // The recording callback drains the input's own split: the clients' splits are slaves.
    Ref<IInterface> device(static_cast<IBassRecordDevice*>(NewObject<TBassRecordDevice>(fInstance,
        Ref<IRecordDeviceAccess>(static_cast<IRecordDeviceAccess*>(this)), 0, fChannels, 1, true,
        QStringLiteral("BASS"), QStringLiteral("BASS:%1").arg(fDevice),
        QStringLiteral("%1: %2").arg(info.Driver, fDeviceName), fSummary, 2000)));
    if (Ref<IRecordDeviceList> list = fInstance->GetRecordDevices())
        list->Add(device);
}

TBassNativePhysicalRecordDevice::~TBassNativePhysicalRecordDevice()
{
    // The meter was made on the record stream's handle, so it goes before the stream does.
    fLevelInfo = nullptr;
    // With a count of 0 there is nothing to free: the last release or the failed acquisition has
    // already done it.
    if (fUseCount > 0)
        StopAndFree();
}

HRESULT TBassNativePhysicalRecordDevice::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IRecordDeviceAccess>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

// iUser is the fChannelPair given to RecordStart. A block that arrives while either handle is 0 is
// dropped; the return value true keeps the recording running.
bool TBassNativePhysicalRecordDevice::RecordProc(
    std::uint32_t, const void* iBuffer, std::uint32_t iLength, void* iUser)
{
    auto* pair = static_cast<TRecordChannelPair*>(iUser);
    const std::uint32_t record = pair->RecordChannel.load(std::memory_order_acquire);
    const std::uint32_t split = pair->SplitChannel.load(std::memory_order_acquire);
    if (record != 0 && split != 0)
        FeedPushStream(record, split, iBuffer, iLength);
    return true;
}

std::uint32_t TBassNativePhysicalRecordDevice::AcquireRecordDevice()
{
    TUpdateScope update(this);
    if (fUseCount == 0) {
        // Outside the try block: when this fails there is nothing to undo, the count stays 0 and
        // the next caller tries again.
        BassCheck(
            QStringLiteral("BASS_RecordInit(%1)").arg(fDevice), audiolib::RecordInit(fDevice));
        try {
            const audiolib::THandle record = audiolib::CreatePushStream(
                static_cast<std::uint32_t>(fSampleRate), static_cast<std::uint32_t>(fChannels),
                audiolib::flags::StreamDecode | audiolib::flags::SampleFloat);
            BassCheck(QStringLiteral("BASS_StreamCreate"), record != 0);
            // Each handle is stored as soon as it exists, so that StopAndFree finds it when a
            // later step throws.
            fChannelPair.RecordChannel.store(record, std::memory_order_release);
            const audiolib::THandle split = audiolib::SplitStreamCreate(record, 0, nullptr);
            BassCheck(QStringLiteral("BASS_Split_StreamCreate"), split != 0);
            // Both handles must be in place before RecordStart, or the first callbacks would drop
            // their data.
            fChannelPair.SplitChannel.store(split, std::memory_order_release);
            // A callback period of 10 ms in the upper 16 bits.
            fRecordHandle = audiolib::RecordStart(static_cast<std::uint32_t>(fSampleRate),
                static_cast<std::uint32_t>(fChannels), 0xA0000u, &RecordProc, &fChannelPair);
            BassCheck(QStringLiteral("BASS_RecordStart"), fRecordHandle != 0);
        } catch (...) {
            // Works after a failure at any step, because StopAndFree skips handles that are still
            // 0.
            StopAndFree();
            throw;
        }
    }
    // Counted only once the input is open; a failed acquisition needs no release.
    ++fUseCount;
    return fChannelPair.RecordChannel.load(std::memory_order_acquire);
}

void TBassNativePhysicalRecordDevice::ReleaseRecordDevice()
{
    TUpdateScope update(this);
    if (fUseCount < 1)
        throw EAssertionFailed(QStringLiteral("Assertion failure"));
    if (--fUseCount > 0)
        return;
    fLevelInfo = nullptr;
    // Reached with a count of 0 only, after the last client has gone.
    StopAndFree();
}

void TBassNativePhysicalRecordDevice::StopAndFree()
{
    // The recording stops first, so that no callback runs on freed handles.
    if (audiolib::RecordSetDevice(fDevice))
        audiolib::RecordFree();
    fRecordHandle = 0;
    // The exchange leaves 0 behind, so RecordProc sees no stale handle and a second call frees
    // nothing twice. The split is freed before the stream it reads from.
    const std::uint32_t split = fChannelPair.SplitChannel.exchange(0, std::memory_order_acq_rel);
    const std::uint32_t record = fChannelPair.RecordChannel.exchange(0, std::memory_order_acq_rel);
    if (split != 0)
        audiolib::FreeChannel(split);
    if (record != 0)
        audiolib::FreeChannel(record);
}

Ref<ILevelInfo> TBassNativePhysicalRecordDevice::GetLevelInfo()
{
    TUpdateScope update(this);
    const std::uint32_t record = fChannelPair.RecordChannel.load(std::memory_order_acquire);
    // A meter belongs to one opening of the input: ReleaseRecordDevice drops it, and the next
    // opening gets a new one on the new handle.
    if (!fLevelInfo && record != 0)
        fLevelInfo = Ref<ILevelInfo>(NewObject<TBassLevelInfo>(fInstance, record, -999));
    return fLevelInfo;
}

std::int32_t TBassNativePhysicalRecordDevice::GetUseCount()
{
    TReadScope read(this);
    return fUseCount;
}
