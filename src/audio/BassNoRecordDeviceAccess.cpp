/*
 * Supplies a stereo float stream whose procedure, Silence, fills each request with zeros, and
 * which lives from the constructor to the destructor.
 */
#include "audio/BassNoRecordDeviceAccess.h"

#include "audio/AudioLibRoutines.h"

#include <cstring>

namespace {

std::uint32_t Silence(audiolib::THandle, void* oBuffer, std::uint32_t iLength, void*)
{
    // Zero bytes are the float 0.0. Returning the full length without an end flag keeps the stream
    // from ever ending.
    std::memset(oBuffer, 0, iLength);
    return iLength;
}

} // namespace

const TClassInfo& TBassNoRecordDeviceAccess::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBassNoRecordDeviceAccess, TUpdateObject>(
        "TBassNoRecordDeviceAccess", Attributes());
    return sInfo;
}

TBassNoRecordDeviceAccess::TBassNoRecordDeviceAccess(
    const Ref<IInstanceData>& iInstance, std::int32_t iSampleRate)
    : TUpdateObject(iInstance)
{
    fChannel = audiolib::CreateProcStream(static_cast<std::uint32_t>(iSampleRate), 2,
        audiolib::flags::StreamDecode | audiolib::flags::SampleFloat, &Silence, nullptr);
    // A failure leaves fChannel at 0, so there is nothing to free when this throws.
    BassCheck(QStringLiteral("BASS_StreamCreate"), fChannel != 0);
}

TBassNoRecordDeviceAccess::~TBassNoRecordDeviceAccess()
{
    if (fChannel != 0)
        audiolib::FreeChannel(fChannel);
}

HRESULT TBassNoRecordDeviceAccess::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IRecordDeviceAccess>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}
