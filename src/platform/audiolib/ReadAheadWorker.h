#pragma once

// TReadAheadWorker: the thread that decodes ahead for every read-ahead stream.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace audiolib {

class TDecodeStream;

class TReadAheadWorker {
public:
    static TReadAheadWorker& Instance();

    // any thread but the audio thread
    void Add(const std::shared_ptr<TDecodeStream>& iStream);
    void Remove(const TDecodeStream* iStream);
    // Asks for a round soon (after a seek, or when a ring ran low). Never blocks.
    void Wake();

private:
    TReadAheadWorker();
    void Run();

    std::mutex fMutex;
    std::condition_variable fCondition;
    std::vector<std::weak_ptr<TDecodeStream>> fStreams;
    bool fWoken = false;
    std::thread fThread;
};

} // namespace audiolib
