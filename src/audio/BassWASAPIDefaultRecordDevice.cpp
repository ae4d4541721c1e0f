/*
 * Offers one record mixer channel whose source can be exchanged while it is in use. The first
 * acquisition builds the mixer and connects the target, and the last release takes both down in
 * reverse. fDeviceStarted records whether the target is currently held, which keeps acquisitions
 * and releases of the physical device paired when there is no target or a connection fails.
 */
#include "audio/BassWASAPIDefaultRecordDevice.h"

#include "audio/AudioLibRoutines.h"
#include "audio/BassMixerIntf.h"
#include "audio/BassWASAPIPhysicalRecordDevice.h"

#include "core/InstanceDataIntf.h"
#include "core/RuntimeExceptions.h"
#include "core/UpdateScope.h"

#include "platform/audiolib/MixerLib.h"

const TClassInfo& TBassWASAPIDefaultRecordDevice::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBassWASAPIDefaultRecordDevice, TUpdateObject>(
        "TBassWASAPIDefaultRecordDevice", Attributes());
    return sInfo;
}

TBassWASAPIDefaultRecordDevice::TBassWASAPIDefaultRecordDevice(const Ref<IInstanceData>& iInstance)
    : TUpdateObject(iInstance)
{
}

TBassWASAPIDefaultRecordDevice::~TBassWASAPIDefaultRecordDevice()
{
    // Covers an object freed while still in use; at a count of zero the last release has already
    // cleaned up.
    if (fUseCount > 0) {
        Disconnect();
        FreeMixer();
    }
}

HRESULT TBassWASAPIDefaultRecordDevice::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IRecordDeviceAccess>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

std::uint32_t TBassWASAPIDefaultRecordDevice::AcquireRecordDevice()
{
    TUpdateScope update(this);
    if (fUseCount == 0) {
        try {
            fNoAudioMixer = FindNoAudioMixer(fInstance);
            CreateClockedRecordMixer(static_cast<std::uint32_t>(fInstance->GetSystemSampleRate()),
                2, fNoAudioMixer, fMixerChannel, fSplitChannel);
            Connect();
        } catch (...) {
            // The count is still zero here, so after this cleanup the next acquisition starts from
            // scratch.
            FreeMixer();
            throw;
        }
    }
    ++fUseCount;
    return fMixerChannel;
}

void TBassWASAPIDefaultRecordDevice::ReleaseRecordDevice()
{
    TUpdateScope update(this);
    if (fUseCount <= 0)
        throw EAssertionFailed(QStringLiteral("Assertion failure"));
    if (--fUseCount > 0)
        return;
    Disconnect();
    FreeMixer();
}

void TBassWASAPIDefaultRecordDevice::Connect()
{
    // Having no target is no error: the mixer then runs without this source until SetTargetDevice
    // brings one.
    if (!fCurrentDevice)
        return;
    const std::uint32_t source = fCurrentDevice->AcquireRecordDevice();
    fRecordChannel = audiolib::SplitStreamCreate(source, audiolib::flags::StreamDecode, nullptr);
    if (fRecordChannel == 0) {
        // Given back here because fDeviceStarted is still false, so Disconnect would skip it.
        fCurrentDevice->ReleaseRecordDevice();
        RaiseBassError(QStringLiteral("BASS_Split_StreamCreate"));
    }
    audiolib::MixerAddChannel(fMixerChannel, fRecordChannel, 0);
    fDeviceStarted = true;
}

void TBassWASAPIDefaultRecordDevice::Disconnect()
{
    if (!fDeviceStarted)
        return;
    // The split draws from the device's channel, so it is freed before that device is released.
    audiolib::FreeChannel(fRecordChannel);
    fRecordChannel = 0;
    fCurrentDevice->ReleaseRecordDevice();
    fDeviceStarted = false;
}

void TBassWASAPIDefaultRecordDevice::FreeMixer()
{
    // The zero checks let this run after a creation that stopped halfway.
    if (fSplitChannel != 0)
        audiolib::FreeChannel(fSplitChannel);
    if (fMixerChannel != 0)
        audiolib::FreeChannel(fMixerChannel);
    fSplitChannel = 0;
    fMixerChannel = 0;
    fNoAudioMixer = nullptr;
}

void TBassWASAPIDefaultRecordDevice::SetTargetDevice(TBassWASAPIPhysicalRecordDevice* iDevice)
{
    TUpdateScope update(this);
    if (iDevice == fCurrentDevice)
        return;
    // Disconnect releases through fCurrentDevice, so it must run before the pointer changes. If
    // Connect then throws, the new target stays set but unconnected, and the mixer remains.
    if (fUseCount > 0)
        Disconnect();
    fCurrentDevice = iDevice;
    if (fUseCount > 0)
        Connect();
}

TBassWASAPIPhysicalRecordDevice* TBassWASAPIDefaultRecordDevice::GetTargetDevice()
{
    TReadScope read(this);
    return fCurrentDevice;
}
