/*
 * Hands out decoding procedure streams whose state, procedure and rate come from the derived
 * class. fChannels ties a stream handle to the state its procedure works on, and both creation and
 * release go through that map.
 */
#include "audio/BassSignalStreamData.h"

#include "audio/AudioLibRoutines.h"

#include "core/UpdateScope.h"

const TClassInfo& TBassSignalStreamData::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBassSignalStreamData, TUpdateObject>(
        "TBassSignalStreamData", Attributes());
    return sInfo;
}

TBassSignalStreamData::TBassSignalStreamData(const Ref<IInstanceData>& iInstance)
    : TUpdateObject(iInstance)
{
}

TBassSignalStreamData::~TBassSignalStreamData()
{
    // Frees the streams while the map still owns their states; clearing first would leave running
    // procedures with dangling pointers.
    for (const auto& [handle, state] : fChannels)
        audiolib::FreeChannel(handle);
    fChannels.clear();
}

HRESULT TBassSignalStreamData::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IBassStreamData>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

std::uint32_t TBassSignalStreamData::CreateClientStream()
{
    // The stream gets the raw pointer, while ownership moves into the map later. Moving a
    // unique_ptr leaves the object at its address, so the pointer stays valid.
    std::unique_ptr<TStateBase> state = NewState();
    const audiolib::THandle handle = audiolib::CreateProcStream(
        static_cast<std::uint32_t>(StreamRate()), 1,
        audiolib::flags::StreamDecode | audiolib::flags::SampleFloat, StreamProc(), state.get());
    // A refused stream leaves no state behind.
    BassCheck(QStringLiteral("BASS_StreamCreate"), handle != 0);
    // The lock covers just the map; the state and the stream are built outside it.
    TUpdateScope update(this);
    fChannels.emplace(handle, std::move(state));
    update.End();
    return handle;
}

void TBassSignalStreamData::FreeClientStream(std::uint32_t iHandle)
{
    TUpdateScope update(this);
    auto found = fChannels.find(iHandle);
    // An unknown handle, or one already freed, is ignored.
    if (found == fChannels.end())
        return;
    // The stream goes first: once FreeChannel returns its procedure no longer runs.
    audiolib::FreeChannel(iHandle);
    fChannels.erase(found);
    update.End();
}

std::int32_t TBassSignalStreamData::GetClientStreamCount()
{
    TReadScope read(this);
    return static_cast<std::int32_t>(fChannels.size());
}
