#pragma once

// TSilenceAlarmPoster: hands the silence detectors' state changes from the audio thread to
// the message queues. The detection (on the audio thread) only counts a change in its
// state record and wakes the poster, which neither allocates nor waits; the poster's
// thread builds and posts the messages ("SILENCE_ALARM", "SILENCE_OK") in the order the
// changes happened, one per change.
//
// Threads: Wake on any thread, the audio thread included; the others on normal threads.

#include <mutex>
#include <thread>
#include <vector>

#include <semaphore.h>

struct TSilenceDetectorState;

class TSilenceAlarmPoster {
public:
    TSilenceAlarmPoster();
    ~TSilenceAlarmPoster();
    TSilenceAlarmPoster(const TSilenceAlarmPoster&) = delete;
    TSilenceAlarmPoster& operator=(const TSilenceAlarmPoster&) = delete;

    // The state's changes are posted from now on, until Unregister.
    void Register(TSilenceDetectorState& ioState);
    // Posts what the state changed and was not posted yet, then forgets the state. Call it
    // after the detection stopped writing the state.
    void Unregister(TSilenceDetectorState& ioState);
    // A state changed. // any thread (audio thread: no allocation, no wait)
    void Wake() noexcept;
    // Posts, on the calling thread, what the states changed and was not posted yet, in
    // order with the poster's own thread.
    void Flush();

private:
    void Run();
    // Under fLock.
    static void Deliver(TSilenceDetectorState& ioState);

    std::mutex fLock;
    std::vector<TSilenceDetectorState*> fStates;
    sem_t fWake;
    bool fStop = false;
    std::thread fThread;
};
