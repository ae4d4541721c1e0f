#pragma once

// The record side of the audio engine's device model:
// - IRecordDeviceAccess: what a logical record device needs of its physical input, the
//   reference-counted start and stop of the recording;
// - IBassRecordDevice: a logical record device on a channel range of a physical input;
//   every client gets a split stream of its own;
// - IFileDataRecorder: a recording of one client stream into growing file data.

#include "audio/SampleFormat.h"

#include "audio/intf/AudioDeviceIntf.h"
#include "core/Interface.h"

#include <cstdint>

class ILevelInfo;
class IWritableFileData;

class IRecordDeviceAccess : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{A6E4C1B8-3F27-4D90-8B5E-1C7A9F2D6E43}");

    // Starts the recording on the first call; the handle of the stream that receives the
    // recorded data. Raises when the recording cannot start; nothing is counted then.
    virtual std::uint32_t AcquireRecordDevice() = 0;
    // Stops the recording after the last client.
    virtual void ReleaseRecordDevice() = 0;
};

// A recording in progress: the raw samples of a record device's client stream in its
// own format (interleaved, no header), appended to file data on a thread of its own. It
// records from its creation until its last reference goes.
class IFileDataRecorder : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{3C9E7A52-84D1-4B6F-A2E8-5F1D0B7C9A34}");

    virtual std::int32_t GetSamplerate() = 0;
    virtual std::int32_t GetChannelCount() = 0;
    virtual TSampleFormat GetSampleFormat() = 0;
    virtual std::int64_t GetBytesWritten() = 0;
    // The bytes written as seconds of audio.
    virtual double GetDuration() = 0;
    // True once writing to the file data failed: the recording has stopped then, and
    // the system log names the error.
    virtual bool IsFailed() = 0;
};

class IBassRecordDevice : public virtual IRecordDevice, public virtual IAudioDevice {
public:
    static constexpr TGUID IID = TGUID::FromString("{E1B7D43A-6F29-4C85-9A0D-2B8C5E7F1D96}");

    // Counted opening and closing; the first opening starts the physical input. Release
    // without an opening raises EAssertionFailed.
    virtual void Acquire() = 0;
    virtual void Release() = 0;
    // The input's rate and format; "Device is not open" while closed.
    virtual std::int32_t GetSamplerate() = 0;
    virtual std::int32_t GetChannelCount() = 0;
    virtual TSampleFormat GetSampleFormat() = 0;
    // The device itself as a meter of its channels; no levels while closed.
    virtual Ref<ILevelInfo> GetLevelInfo() = 0;
    // A new recorder that writes at once into iFileData.
    virtual Ref<IFileDataRecorder> RecordToFileData(const Ref<IWritableFileData>& iFileData) = 0;

    // A new decoding split stream with the device's channels; the device stays open until
    // it is given back with FreeClientStream. A handle the device did not hand out is
    // ignored.
    virtual std::uint32_t CreateClientStream() = 0;
    virtual void FreeClientStream(std::uint32_t iStream) = 0;
};
