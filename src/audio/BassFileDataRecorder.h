#pragma once

// TBassFileDataRecorder: records one client stream of a logical record device into
// growing file data, from its creation until its last reference goes. The data are the
// raw samples of the client stream (interleaved, in its format), without a header.
//
// It starts with the last 20 ms of the input before its creation. Its pull thread
// ("BassFileDataRecorder PullThread") reads at most 20 ms at a time and rests 10 ms after
// every block, so it drains the split faster than real time while data are pending;
// while none are, it looks again every few milliseconds. A write error of the file data
// stops the recording: the recorder marks itself failed, writes the error to the system
// log and gives its client stream back, so nothing more is written and the input may
// close.
//
// Threads: made and released on any thread but its own pull thread. The byte counter is
// written by the pull thread inside the recorder's lock and read by others inside its
// read lock; the appends run outside the lock.

#include "audio/BassRecordDeviceIntf.h"

#include "core/SimpleThread.h"
#include "core/UpdateObject.h"

#include "platform/audiolib/AudioLib.h"

#include <cstdint>
#include <memory>

class TBassFileDataRecorder : public TUpdateObject, public IFileDataRecorder {
public:
    static const TClassInfo& ClassInfo();

    // EBassAudio "BASS_ChannelGetInfo: ..." when the client stream cannot be described;
    // the errors of the device's CreateClientStream pass on. Nothing stays open then.
    TBassFileDataRecorder(const Ref<IInstanceData>& iInstance,
        const Ref<IBassRecordDevice>& iDevice, const Ref<IWritableFileData>& iFileData);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IFileDataRecorder
    std::int32_t GetSamplerate() override;
    std::int32_t GetChannelCount() override;
    TSampleFormat GetSampleFormat() override;
    std::int64_t GetBytesWritten() override;
    double GetDuration() override;
    bool IsFailed() override;

    std::int32_t GetBytesPerSecond() const { return fBytesPerSecond; }

protected:
    ~TBassFileDataRecorder() override;

private:
    void PullLoop();
    // On the pull thread: the recording stops after a write error.
    void Fail(const QString& iMessage);

    Ref<IBassRecordDevice> fDevice;
    Ref<IWritableFileData> fFileData;
    // The client stream; the pull thread's own while it runs (0 once it gave it back).
    audiolib::THandle fStream = 0;
    audiolib::TChannelInfo fChannelInfo;
    std::int32_t fSampleSize = 4;
    std::int32_t fBytesPerSecond = 0;
    std::int64_t fBytesWritten = 0;
    bool fFailed = false;
    std::unique_ptr<TSimpleThread> fPullThread;
};
