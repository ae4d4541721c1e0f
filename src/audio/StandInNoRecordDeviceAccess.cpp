/*
 * Shares one decoding stream of zeros among its clients by counting them. Each AcquireRecordDevice
 * needs a matching ReleaseRecordDevice, and the handle is valid only between the two.
 */
#include "audio/StandInNoRecordDeviceAccess.h"

#include "audio/AudioLibRoutines.h"

#include "core/UpdateScope.h"

#include <cstring>

namespace {

std::uint32_t Silence(audiolib::THandle, void* oBuffer, std::uint32_t iLength, void*)
{
    // Zero bytes are 0.0 as float samples. Returning the full length without an end flag keeps the
    // stream endless.
    std::memset(oBuffer, 0, iLength);
    return iLength;
}

} // namespace

const TClassInfo& TStandInNoRecordDeviceAccess::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TStandInNoRecordDeviceAccess, TUpdateObject>(
        "TStandInNoRecordDeviceAccess", Attributes());
    return sInfo;
}

TStandInNoRecordDeviceAccess::TStandInNoRecordDeviceAccess(
    const Ref<IInstanceData>& iInstance, std::int32_t iSampleRate)
    : TUpdateObject(iInstance)
    , fSampleRate(iSampleRate)
{
}

TStandInNoRecordDeviceAccess::~TStandInNoRecordDeviceAccess()
{
    // Frees the stream if clients still held it at the end; 0 means there is none.
    if (fChannel != 0)
        audiolib::FreeChannel(fChannel);
}

HRESULT TStandInNoRecordDeviceAccess::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IRecordDeviceAccess>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

std::uint32_t TStandInNoRecordDeviceAccess::AcquireRecordDevice()
{
    TUpdateScope update(this);
    if (fUseCount == 0) {
        fChannel = audiolib::CreateProcStream(static_cast<std::uint32_t>(fSampleRate), 2,
            audiolib::flags::StreamDecode | audiolib::flags::SampleFloat, &Silence, nullptr);
        // A failure raises before the count goes up, so the next call tries to create the stream
        // again.
        BassCheck(QStringLiteral("BASS_StreamCreate"), fChannel != 0);
    }
    ++fUseCount;
    return fChannel;
}

void TStandInNoRecordDeviceAccess::ReleaseRecordDevice()
{
    TUpdateScope update(this);
    // With two clients the first release takes the count from 2 to 1 and keeps the stream; the
    // second frees it. A surplus release returns before the decrement, so the count never goes
    // negative.
    if (fUseCount <= 0 || --fUseCount > 0)
        return;
    audiolib::FreeChannel(fChannel);
    fChannel = 0;
}
