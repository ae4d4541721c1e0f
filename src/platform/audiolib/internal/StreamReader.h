#pragma once

// TStreamReader: the thread that decodes ahead for one read-ahead stream. Every such
// stream has its own, so a read that blocks (a network stream that stopped sending, a
// slow disk) holds up only its own stream, and file and network streams never share
// one. The thread sleeps until woken (the ring fell below its mark, a seek, a seek
// hint) and then runs the step until it has nothing more to do: no polling.

#include <atomic>
#include <functional>
#include <semaphore>
#include <thread>

namespace audiolib {

class TStreamReader {
public:
    // iStep: one round of reading; true when there is more to do at once.
    explicit TStreamReader(std::function<bool()> iStep);
    ~TStreamReader();
    TStreamReader(const TStreamReader&) = delete;
    TStreamReader& operator=(const TStreamReader&) = delete;

    // Asks for a round. Never blocks, never allocates. // any thread, audio thread too
    void Wake() noexcept;
    // Ends the thread once a round in progress is done. // any thread but its own
    void Stop();

    // Rounds run so far. // any thread
    std::uint64_t Rounds() const { return fRounds.load(std::memory_order_relaxed); }

private:
    void Run();

    std::function<bool()> fStep;
    std::binary_semaphore fSignal { 0 };
    std::atomic<bool> fPending { false };
    std::atomic<bool> fStop { false };
    std::atomic<std::uint64_t> fRounds { 0 };
    std::thread fThread;
};

} // namespace audiolib
