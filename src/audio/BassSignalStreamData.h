#pragma once

// TBassSignalStreamData: the base of the test signals (sine, pink noise). Every client
// stream is a mono procedure stream of the audio library layer with a state of its own;
// the object owns the states, one per handed-out stream, and frees a state only after
// its stream is gone.
//
// Threads: CreateClientStream and FreeClientStream on any thread (the state list under
// the update lock); the procedures run inside the pull of the client streams, each on
// its own state, without allocating or locking.

#include "audio/BassStreamDataIntf.h"

#include "core/UpdateObject.h"

#include "platform/audiolib/AudioLib.h"

#include <cstdint>
#include <map>
#include <memory>

class TBassSignalStreamData : public TUpdateObject, public IBassStreamData {
public:
    static const TClassInfo& ClassInfo();

    // What a client stream's procedure works on.
    struct TStateBase {
        virtual ~TStateBase() = default;
    };

    explicit TBassSignalStreamData(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // A new stream of NewState at StreamRate; EBassAudio "BASS_StreamCreate: ..." when the
    // layer refuses it.
    std::uint32_t CreateClientStream() override;
    void FreeClientStream(std::uint32_t iHandle) override;
    bool HasDynamicTitle() override { return false; }
    QString GetDynamicTitle() override { return {}; }

    std::int32_t GetClientStreamCount();

protected:
    ~TBassSignalStreamData() override;

    virtual std::unique_ptr<TStateBase> NewState() = 0;
    virtual audiolib::TStreamProc* StreamProc() = 0;
    virtual std::int32_t StreamRate() = 0;

private:
    std::map<audiolib::THandle, std::unique_ptr<TStateBase>> fChannels;
};
