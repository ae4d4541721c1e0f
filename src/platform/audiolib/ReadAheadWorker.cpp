#include "platform/audiolib/ReadAheadWorker.h"

#include "platform/audiolib/DecodeStream.h"

#include <algorithm>
#include <chrono>

namespace audiolib {

TReadAheadWorker& TReadAheadWorker::Instance()
{
    // Never destroyed, like the registry whose channels it serves.
    static TReadAheadWorker* worker = new TReadAheadWorker;
    return *worker;
}

TReadAheadWorker::TReadAheadWorker()
{
    fThread = std::thread([this] { Run(); });
}

void TReadAheadWorker::Add(const std::shared_ptr<TDecodeStream>& iStream)
{
    {
        std::lock_guard lock(fMutex);
        fStreams.push_back(iStream);
        fWoken = true;
    }
    fCondition.notify_all();
}

void TReadAheadWorker::Remove(const TDecodeStream* iStream)
{
    std::lock_guard lock(fMutex);
    fStreams.erase(std::remove_if(fStreams.begin(), fStreams.end(),
                       [iStream](const std::weak_ptr<TDecodeStream>& w) {
                           auto s = w.lock();
                           return !s || s.get() == iStream;
                       }),
        fStreams.end());
}

void TReadAheadWorker::Wake()
{
    std::unique_lock lock(fMutex, std::try_to_lock);
    if (lock.owns_lock())
        fWoken = true;
    fCondition.notify_all();
}

void TReadAheadWorker::Run()
{
    std::vector<std::weak_ptr<TDecodeStream>> streams;
    for (;;) {
        {
            std::unique_lock lock(fMutex);
            fCondition.wait_for(lock, std::chrono::milliseconds(5), [this] { return fWoken; });
            fWoken = false;
            streams = fStreams;
        }
        bool more = true;
        for (int round = 0; more && round < 64; ++round) {
            more = false;
            for (const auto& w : streams)
                if (auto s = w.lock())
                    more = s->WorkerStep() || more;
        }
    }
}

} // namespace audiolib
