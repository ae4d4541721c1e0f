#pragma once

// Output and input devices of the audio layer.
//
// An output device plays one channel (normally a mixer): its callback pulls the channel
// with the real-time pull (Channel.h) and never waits, allocates or does I/O; where the
// channel has nothing (busy, stalled, ended, none set) the device plays silence. Blocks
// the device could not fill in time (the back-end's underflows, a busy channel) are
// counted in Underruns.
//
// An input device hands its recording to a procedure in blocks of exactly the update
// period (10 ms unless set otherwise), on the back-end's recording thread.
//
// Devices come from back-ends (TDeviceBackend): the sound server and sound cards
// (PulseAudioBackend.h, PortAudioBackend.h), and devices without hardware: the silent
// device that the layer's clock drives (SilentDevice.h) and the manual-clock device that
// tests advance by hand (ManualClockDevice.h). DeviceManager.h numbers them.
//
// A device that fails while running (its sink was removed, the server went away) stops
// pulling, goes to TDeviceState::Failed with an error text and calls its failure
// procedure; the channel keeps its position and can be played on another device.

#include "platform/audiolib/AudioLib.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace audiolib {

class TChannel;

// TDeviceInfo::Flags.
namespace devflag {
    inline constexpr std::uint32_t Enabled = 0x1; // can be opened
    inline constexpr std::uint32_t Default = 0x2; // the system's default output (or input)
    inline constexpr std::uint32_t Init = 0x4; // open in this process
    inline constexpr std::uint32_t Loopback = 0x8; // an input that records an output (a monitor)
    inline constexpr std::uint32_t Input = 0x10; // an input device
} // namespace devflag

struct TDeviceInfo {
    QString Name; // the name the system shows
    QString Driver; // back-end and host interface ("PulseAudio", "PortAudio/ALSA", "Silent")
    QString Id; // the back-end's key of the device (a sink name, a device number)
    std::uint32_t Channels = 0; // channels it plays or records at most
    std::uint32_t Rate = 0; // its own sample rate, 0 when it has none
    std::uint32_t Flags = 0; // devflag
};

struct TDeviceSettings {
    std::uint32_t Rate = 44100;
    std::uint32_t Channels = 2;
    std::uint32_t BufferMs = 100; // playback buffer length (latency)
    std::uint32_t PeriodMs = 10; // update period: what one callback moves; the recording block
    std::uint32_t PeriodFrames() const { return Rate * PeriodMs / 1000; }
    std::uint32_t BufferFrames() const { return Rate * BufferMs / 1000; }
};

enum class TDeviceState { Stopped = 0, Running = 1, Failed = 2 };

// Called once when a running device fails, on a back-end thread: post a message and
// return; don't free the device from here.
using TDeviceFailProc = void(void* iUser);

// What output and input devices share: state, error and the failure procedure.
class TDevice {
public:
    explicit TDevice(const TDeviceSettings& iSettings);
    virtual ~TDevice() = default;
    TDevice(const TDevice&) = delete;
    TDevice& operator=(const TDevice&) = delete;

    const TDeviceSettings& Settings() const { return fSettings; }
    TDeviceState State() const { return fState.load(std::memory_order_acquire); }
    bool IsFailed() const { return State() == TDeviceState::Failed; }
    // Why the device failed or did not start. // any thread
    QString ErrorText() const;
    // // any thread; set before Start
    void SetFailProc(TDeviceFailProc* iProc, void* iUser);

protected:
    // Marks the device failed with the reason and calls the failure procedure once.
    // // a back-end thread (not the real-time callback: it allocates the text)
    void Fail(const QString& iText);
    // The same from a callback that may not allocate or lock: keeps only iCode, which
    // ErrorText turns into FailureText(iCode) when asked. // a back-end thread
    void FailWithCode(int iCode) noexcept;
    // The text of a failure code of FailWithCode. // any thread
    virtual QString FailureText(int iCode) const;
    void SetError(const QString& iText);
    void SetState(TDeviceState iState) { fState.store(iState, std::memory_order_release); }

    TDeviceSettings fSettings;

private:
    std::atomic<TDeviceState> fState { TDeviceState::Stopped };
    mutable std::mutex fErrorMutex;
    QString fError;
    std::atomic<bool> fHasFailCode { false };
    std::atomic<int> fFailCode { 0 };
    TDeviceFailProc* fFailProc = nullptr;
    void* fFailUser = nullptr;
};

class TOutputDevice : public TDevice {
public:
    explicit TOutputDevice(const TDeviceSettings& iSettings);
    ~TOutputDevice() override;

    // Plays iChannel from now on (nullptr: silence). Its rate and channel count must be
    // those of the device (Format otherwise). Returns once the callback no longer uses
    // the channel played before, whose reference is dropped here, never on the audio
    // thread. // any thread; from a procedure inside the device's own pull (a mix-time
    // sync) too, which keeps the old channel until the next switch.
    bool SetSource(std::shared_ptr<TChannel> iChannel, TErrorCode& oError);
    std::shared_ptr<TChannel> Source() const;

    // Starts or resumes playing; false with ErrorText when the device cannot play.
    // // any thread but the audio thread
    virtual bool Start() = 0;
    // Stops pulling; the channel stays set. // any thread but the audio thread
    virtual void Stop() = 0;

    // // any thread
    std::uint64_t Underruns() const { return fUnderruns.load(std::memory_order_relaxed); }
    std::uint64_t FramesPlayed() const { return fFramesPlayed.load(std::memory_order_relaxed); }
    // Blocks played as silence because the source's pull threw. // any thread
    std::uint64_t Errors() const { return fErrors.load(std::memory_order_relaxed); }
    // The share of real time the callback spends filling blocks (the time a block took
    // over the time it plays; recent blocks weigh most), negative before the first
    // block. // any thread
    double CPULoad() const { return fCPULoad.load(std::memory_order_relaxed); }

protected:
    // Fills iFrames frames of oBuffer (the device's channel count) from the source,
    // silence where it has none or where its pull failed. // audio thread
    void Render(float* oBuffer, int iFrames) noexcept;
    // // audio thread
    void CountUnderrun() { fUnderruns.fetch_add(1, std::memory_order_relaxed); }

private:
    mutable std::mutex fSourceMutex;
    std::shared_ptr<TChannel> fSource;
    std::shared_ptr<TChannel> fRetired; // switched away from inside its own pull
    std::atomic<TChannel*> fLive { nullptr };
    std::atomic<std::uint64_t> fRenderSeq { 0 }; // odd while Render runs
    std::atomic<std::uint64_t> fUnderruns { 0 };
    std::atomic<std::uint64_t> fFramesPlayed { 0 };
    std::atomic<std::uint64_t> fErrors { 0 };
    std::atomic<double> fCPULoad { -1 };
};

// A recording procedure: iFrames frames of interleaved floats (the device's channel
// count), always one update period. // the recording thread; must not block
using TRecordProc = void(const float* iSamples, std::uint32_t iFrames, void* iUser);

class TInputDevice : public TDevice {
public:
    explicit TInputDevice(const TDeviceSettings& iSettings);

    // Starts recording into the procedure. // any thread but the recording thread
    virtual bool Start(TRecordProc* iProc, void* iUser) = 0;
    virtual void Stop() = 0;

    // Recorded data the back-end lost (its overflows). // any thread
    std::uint64_t Overruns() const { return fOverruns.load(std::memory_order_relaxed); }
    std::uint64_t FramesRecorded() const { return fFramesRecorded.load(std::memory_order_relaxed); }
    // Blocks whose procedure threw. // any thread
    std::uint64_t Errors() const { return fErrors.load(std::memory_order_relaxed); }

protected:
    // Sets the procedure and empties the block. // before the back-end starts
    void Arm(TRecordProc* iProc, void* iUser);
    // Takes what the back-end recorded, in any amount, and hands on whole blocks.
    // // the recording thread
    void Deliver(const float* iSamples, std::uint32_t iFrames) noexcept;
    void CountOverrun() { fOverruns.fetch_add(1, std::memory_order_relaxed); }

private:
    TRecordProc* fProc = nullptr;
    void* fUser = nullptr;
    std::vector<float> fBlock;
    std::uint32_t fBlockFrames = 0;
    std::atomic<std::uint64_t> fOverruns { 0 };
    std::atomic<std::uint64_t> fFramesRecorded { 0 };
    std::atomic<std::uint64_t> fErrors { 0 };
};

// Gives the calling thread real-time scheduling (SCHED_FIFO at a modest priority)
// where the system allows it, and keeps its priority otherwise: for the threads that
// pull devices. False when it stays as it was. // the thread itself, before it plays
bool RaiseAudioThreadPriority();

// A source of devices: lists them and opens them.
class TDeviceBackend {
public:
    virtual ~TDeviceBackend() = default;
    virtual QString Name() const = 0;
    // // any thread but the audio thread
    virtual std::vector<TDeviceInfo> Outputs() = 0;
    virtual std::vector<TDeviceInfo> Inputs() = 0;
    // Opens the device with that Id (stopped). nullptr with oError (NotAvailable: no such
    // device; Format: the settings don't fit; Unknown: see oText).
    virtual std::unique_ptr<TOutputDevice> OpenOutput(
        const QString& iId, const TDeviceSettings& iSettings, TErrorCode& oError, QString& oText)
        = 0;
    virtual std::unique_ptr<TInputDevice> OpenInput(
        const QString& iId, const TDeviceSettings& iSettings, TErrorCode& oError, QString& oText)
        = 0;
};

} // namespace audiolib
