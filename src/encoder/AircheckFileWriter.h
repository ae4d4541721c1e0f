#pragma once

// TAircheckFileWriter: feeds a recording's file encoders from the audio library's mixing
// thread, one file after another without a sample lost between them.
//
// The mixing thread pushes the samples into a ring (seconds long, allocated up front);
// the writer's own thread hands them to the current file's encoder. A file with a limit
// takes exactly that many frames and is then finished by the writer, which holds the
// samples that follow in the ring until the owner hands it the next file. A file whose
// encoder fails is closed (what it holds stays on disk) and the samples are let go until
// the next file. Either end is reported through the callback, on the writer's thread;
// the callback must not wait for the owner (it posts a message), since the owner may be
// stopping the writer meanwhile.
//
// A file may be paused: the samples pushed before the pause still go into it, then as many
// frames of silence as asked for, and none after it until it is resumed.
//
// Positions are counted in the samples themselves, so a cue sheet entry falls where the
// item is heard in the file, however late the encoder runs.
//
// Threads: PushSamples on the mixing thread; the rest on any one normal thread at a time.

#include "encoder/EncoderSampleRing.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class TFileEncoderStream;

class TAircheckFileWriter {
public:
    // The file iFile ended by itself: at its limit when iFailure is empty, else because
    // its encoder failed. Called on the writer's thread.
    using TEndedCallback = std::function<void(std::uint64_t iFile, const QString& iFailure)>;

    TAircheckFileWriter(std::uint32_t iRate, std::uint32_t iChannels, TEndedCallback iEnded);
    // Stops as Stop does.
    ~TAircheckFileWriter();
    TAircheckFileWriter(const TAircheckFileWriter&) = delete;
    TAircheckFileWriter& operator=(const TAircheckFileWriter&) = delete;

    // Mixing thread: iCount interleaved samples.
    void PushSamples(const float* iSamples, std::uint32_t iCount) noexcept;

    // Hands over the encoder of the next file, which takes iLimitFrames frames (0: no
    // limit), paused from the start when iPaused; only while no file is open. Returns the
    // file's number (from 1).
    std::uint64_t StartFile(std::unique_ptr<TFileEncoderStream> iEncoder,
        std::uint64_t iLimitFrames, bool iPaused = false);
    // What is pushed from now on stays out of the file, after iSilenceFrames of silence;
    // Resume takes it in again.
    void Pause(std::uint64_t iSilenceFrames);
    void Resume();
    // Frames pushed in all. // any thread
    std::uint64_t PushedFrames() const { return fRing.Pushed() / fChannels; }
    // Whether a file is open.
    bool Recording() const { return fRecording.load(std::memory_order_acquire); }
    // Milliseconds into the current file of the sample pushed last.
    std::int64_t PositionMs();
    // Writes what waits into the open file and finishes it; the thread ends. Returns why
    // the file could not be finished, empty when it was.
    QString Stop();

    // iName with " (1)", " (2)" ... before its extension until neither it nor its cue
    // sheet exists, so that no recording overwrites another.
    static QString FreeFilename(const QString& iName);

    std::uint32_t Rate() const { return fRate; }
    std::uint32_t Channels() const { return fChannels; }
    // Samples waiting for the writer.
    std::size_t Backlog() const { return fRing.Available(); }
    // Samples the ring had no room for.
    std::uint64_t Dropped() const { return fRing.Dropped(); }

private:
    void Run();
    // Writes up to the limit of what waits; false when the file failed (then closed).
    // Writes what waits, up to the file's limit; raises as the encoder does.
    void WriteWaiting(TFileEncoderStream& ioEncoder);
    void WriteSilence(TFileEncoderStream& ioEncoder, std::uint64_t iFrames);

    const std::uint32_t fRate;
    const std::uint32_t fChannels;
    TEndedCallback fEnded;
    TEncoderSampleRing fRing;

    std::mutex fLock;
    std::condition_variable fWake;
    struct TGate {
        std::uint64_t At; // the ring's sample count
        bool Open;
        std::uint64_t SilenceFrames;
    };
    std::unique_ptr<TFileEncoderStream> fEncoder; // under fLock; written by the thread
    std::vector<TGate> fGates; // under fLock, in order
    bool fOpen = true; // the writer's: whether samples go into the file now
    std::uint64_t fFile = 0;
    std::uint64_t fLimitSamples = 0; // 0: none
    std::uint64_t fWrittenSamples = 0; // into the current file
    // The ring's sample count where the current file begins.
    std::atomic<std::uint64_t> fFileStart { 0 };
    // After a file reached its limit: keep the samples for the next one.
    bool fHold = false;
    std::atomic<bool> fRecording { false };
    bool fStop = false;
    std::thread fThread;
};
