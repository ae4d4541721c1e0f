#pragma once

// TDBServerWorkGate: lets at most a fixed number of requests do their work (sign-in,
// database request, reply text) at a time, the others waiting in the order they came.
// Each connection has a thread of its own; without the gate every request in flight
// shares the processors at once, so all of them finish late together and the unlucky
// ones later still. Admitted in order, a request waits for the ones before it and then
// runs at full speed: the same throughput, a far shorter tail.
//
// The slots are several per processor the process may use (ProcessorCount.h), and a few
// more on a small machine: a request spends much of its time waiting on the SQL server,
// and others run meanwhile. With too few slots the processors stand idle while every
// admitted request waits on the server; with too many the tail comes back.
//
// Threads: any; a pass is left on the thread that entered.

#include <condition_variable>
#include <mutex>

class TDBServerWorkGate {
public:
    // Requests that work at once per processor of the process, and at least.
    static constexpr int kSlotsPerProcessor = 4;
    static constexpr int kMinimumSlots = 8;

    // iSlots < 1 counts as 1.
    explicit TDBServerWorkGate(int iSlots);
    // kSlotsPerProcessor per processor of the process, at least kMinimumSlots.
    static int DefaultSlots();

    // Held while a request works; leaves the gate when it ends.
    class TPass {
    public:
        explicit TPass(TDBServerWorkGate& iGate)
            : fGate(iGate)
        {
            fGate.Enter();
        }
        ~TPass() { fGate.Leave(); }
        TPass(const TPass&) = delete;
        TPass& operator=(const TPass&) = delete;

    private:
        TDBServerWorkGate& fGate;
    };

    int Slots() const { return fSlots; }
    // Requests working and waiting now.
    int Working();
    int Waiting();

private:
    // A waiting request, on its thread's stack; the queue links them in arrival order.
    struct TWaiter {
        std::condition_variable Admitted;
        bool Ready = false;
        TWaiter* Next = nullptr;
    };

    void Enter();
    void Leave();

    const int fSlots;
    std::mutex fLock;
    int fWorking = 0;
    int fWaiting = 0;
    TWaiter* fFirst = nullptr;
    TWaiter* fLast = nullptr;
};
