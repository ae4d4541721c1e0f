/*
 * Carries samples from the ring to one encoder at a time on a thread of its own. StartFile, Pause
 * and Resume change shared fields under fLock and wake Run, which takes the encoder's pointer,
 * drops the lock and lets WriteWaiting do the slow work. File starts, limits and pauses are kept
 * as sample counts, while the encoder is written to in frames. Stop ends the thread first and then
 * drains the ring on the caller's thread.
 */
#include "encoder/AircheckFileWriter.h"

#include "core/ThreadBody.h"
#include "audio/FileEncoderStream.h"

#include "core/Exception.h"

#include <QFileInfo>
#include "core/ThreadNameRegistry.h"

#include <algorithm>
#include <chrono>

namespace {

// Seconds of audio the ring holds: a split's finishing and the next file's start happen
// meanwhile.
constexpr std::uint32_t kRingSeconds = 30;
// How often the writer looks for samples when there were none.
constexpr auto kIdleWait = std::chrono::milliseconds(10);
// The encoder is handed a tenth of a second at a time at least, so that it wakes once for
// a block rather than for every pass of the mix; samples that wait longer than that go to
// it as they are.
constexpr std::uint32_t kBlocksPerSecond = 10;
constexpr auto kBlockWait = std::chrono::milliseconds(100);

} // namespace

// Rate and channels are raised to at least 1 because later code divides by them. At 48000 Hz
// stereo the ring holds 30 * 48000 * 2 = 2,880,000 floats. The thread is started in the body, once
// the ring and the lock it uses exist.
TAircheckFileWriter::TAircheckFileWriter(
    std::uint32_t iRate, std::uint32_t iChannels, TEndedCallback iEnded)
    : fRate(std::max<std::uint32_t>(iRate, 1))
    , fChannels(std::max<std::uint32_t>(iChannels, 1))
    , fEnded(std::move(iEnded))
    , fRing(std::size_t(kRingSeconds) * fRate * fChannels)
{
    fThread = StartThread(QStringLiteral("Aircheck Writer"), [this] { Run(); });
}

TAircheckFileWriter::~TAircheckFileWriter()
{
    Stop();
}

void TAircheckFileWriter::PushSamples(const float* iSamples, std::uint32_t iCount) noexcept
{
    fRing.Push(iSamples, iCount, fChannels);
}

std::uint64_t TAircheckFileWriter::StartFile(
    std::unique_ptr<TFileEncoderStream> iEncoder, std::uint64_t iLimitFrames, bool iPaused)
{
    std::lock_guard guard(fLock);
    // Refusing a second file is what lets Run use its plain encoder pointer while the lock is
    // released.
    if (fEncoder)
        throw Exception(QStringLiteral("A file is open already"));
    // Held samples belong to the new file; after a failure it begins with what comes now.
    fFileStart.store(fHold ? fRing.Consumed() : fRing.Pushed(), std::memory_order_release);
    fHold = false;
    fEncoder = std::move(iEncoder);
    fLimitSamples = iLimitFrames * fChannels;
    fWrittenSamples = 0;
    fGates.clear();
    fOpen = !iPaused;
    fRecording.store(true, std::memory_order_release);
    fWake.notify_all();
    return ++fFile;
}

void TAircheckFileWriter::Pause(std::uint64_t iSilenceFrames)
{
    std::lock_guard guard(fLock);
    // Stamped with the push count of this moment, so samples still waiting in the ring go into the
    // file or stay out of it by the state they were pushed in.
    fGates.push_back({ fRing.Pushed(), false, iSilenceFrames });
    fWake.notify_all();
}

void TAircheckFileWriter::Resume()
{
    std::lock_guard guard(fLock);
    fGates.push_back({ fRing.Pushed(), true, 0 });
    fWake.notify_all();
}

std::int64_t TAircheckFileWriter::PositionMs()
{
    const std::uint64_t start = fFileStart.load(std::memory_order_acquire);
    const std::uint64_t pushed = fRing.Pushed();
    // The comparison keeps the unsigned difference from wrapping. With start 96000, pushed 288000,
    // stereo at 48000 Hz: 192000 samples are 96000 frames, which is 2000 ms.
    const std::uint64_t frames = pushed > start ? (pushed - start) / fChannels : 0;
    return static_cast<std::int64_t>(frames * 1000 / fRate);
}

void TAircheckFileWriter::WriteWaiting(TFileEncoderStream& ioEncoder)
{
    // After a failure the file begins with the samples pushed since it was handed over.
    const std::uint64_t start = fFileStart.load(std::memory_order_acquire);
    // Samples can have been pushed between the last discard and StartFile; they precede the new
    // file and are skipped.
    if (fRing.Consumed() < start)
        fRing.Consume(static_cast<std::size_t>(start - fRing.Consumed()));
    for (;;) {
        const float* samples = nullptr;
        std::size_t count = fRing.Peek(samples);
        TGate gate {};
        bool hasGate = false;
        {
            std::lock_guard guard(fLock);
            if (!fGates.empty()) {
                gate = fGates.front();
                hasGate = true;
            }
        }
        const std::uint64_t consumed = fRing.Consumed();
        // A gate that has been reached is applied before the empty check below, so a pause at the
        // very end of the waiting samples still gets its silence.
        if (hasGate && gate.At <= consumed) {
            // Silence is written on the change from open to paused, so a second Pause in a row
            // adds none. The lock is not held meanwhile, and the front gate stays the same one
            // because nothing else removes gates while a file is open.
            if (!gate.Open && fOpen)
                WriteSilence(ioEncoder, gate.SilenceFrames);
            fOpen = gate.Open;
            std::lock_guard guard(fLock);
            fGates.erase(fGates.begin());
            continue;
        }
        // Stops the block at the next gate: with 400 consumed, 2000 waiting and a gate at 1000,
        // 600 samples are handled first.
        if (hasGate)
            count = static_cast<std::size_t>(std::min<std::uint64_t>(count, gate.At - consumed));
        if (fOpen && fLimitSamples > 0)
            count = static_cast<std::size_t>(
                std::min<std::uint64_t>(count, fLimitSamples - fWrittenSamples));
        // The encoder takes whole frames, so a partial one stays in the ring for the next pass.
        count -= count % fChannels;
        if (count == 0)
            return;
        if (fOpen) {
            ioEncoder.Write(samples, count / fChannels);
            fWrittenSamples += count;
        }
        // Samples are consumed while paused too, just not written, so the ring does not fill up.
        // Consuming comes after Write because samples was handed out by the ring.
        fRing.Consume(count);
    }
}

void TAircheckFileWriter::WriteSilence(TFileEncoderStream& ioEncoder, std::uint64_t iFrames)
{
    const std::vector<float> zeros(std::size_t(4096) * fChannels, 0.0f);
    // Goes out in blocks of up to 4096 frames: 10000 frames become 4096, 4096 and 1808. They count
    // as written samples of the file.
    while (iFrames > 0) {
        const std::uint64_t frames = std::min<std::uint64_t>(iFrames, 4096);
        ioEncoder.Write(zeros.data(), static_cast<std::size_t>(frames));
        fWrittenSamples += frames * fChannels;
        iFrames -= frames;
    }
}

void TAircheckFileWriter::Run()
{
    TThreadNameRegistry::NameCurrentThread(QStringLiteral("AircheckWriter"));
    const std::size_t block = std::size_t(fRate / kBlocksPerSecond) * fChannels;
    auto lastWrite = std::chrono::steady_clock::now();
    std::unique_lock lock(fLock);
    while (!fStop) {
        TFileEncoderStream* encoder = fEncoder.get();
        if (!encoder) {
            if (!fHold)
                fRing.Discard();
            fWake.wait_for(lock, kIdleWait);
            continue;
        }
        const auto now = std::chrono::steady_clock::now();
        // At 48000 Hz stereo a block is 9600 samples. Fewer than that wait until 100 ms have
        // passed since the last write.
        if (fRing.Available() < block && now - lastWrite < kBlockWait) {
            fWake.wait_for(lock, kIdleWait);
            continue;
        }
        lastWrite = now;
        // Copied under the lock, since the owner may have started the next file by the time the
        // callback runs.
        const std::uint64_t file = fFile;
        QString failure;
        bool ended = false;
        lock.unlock();
        try {
            WriteWaiting(*encoder);
            if (fLimitSamples > 0 && fWrittenSamples >= fLimitSamples) {
                ended = true;
                encoder->Finish();
            }
        } catch (const Exception& e) {
            ended = true;
            failure = e.Message();
        }
        lock.lock();
        if (ended) {
            // An exception from Write or Finish empties the ring and clears fHold; a file that
            // reached its limit sets fHold, so what follows is kept for the next one.
            if (!failure.isEmpty())
                fRing.Discard();
            fEncoder.reset();
            fHold = failure.isEmpty();
            fRecording.store(false, std::memory_order_release);
            // The callback runs without fLock, which is not recursive: a StartFile call made from
            // it would otherwise deadlock.
            lock.unlock();
            if (fEnded)
                fEnded(file, failure);
            lock.lock();
            continue;
        }
        if (fRing.Available() < fChannels)
            fWake.wait_for(lock, kIdleWait);
    }
    lock.unlock();
    TThreadNameRegistry::NameCurrentThread({});
}

QString TAircheckFileWriter::Stop()
{
    {
        std::lock_guard guard(fLock);
        fStop = true;
        fWake.notify_all();
    }
    // After the join no other thread reads the ring, so WriteWaiting may run here. A second Stop,
    // such as the destructor's, finds no thread and no encoder and returns empty.
    if (fThread.joinable())
        fThread.join();
    std::unique_ptr<TFileEncoderStream> encoder;
    {
        std::lock_guard guard(fLock);
        encoder = std::move(fEncoder);
        fRecording.store(false, std::memory_order_release);
    }
    if (!encoder)
        return {};
    try {
        WriteWaiting(*encoder);
        encoder->Finish();
    } catch (const Exception& e) {
        return e.Message();
    }
    return {};
}

QString TAircheckFileWriter::FreeFilename(const QString& iName)
{
    auto taken = [](const QString& iCandidate) {
        return QFileInfo::exists(iCandidate)
            || QFileInfo::exists(iCandidate + QStringLiteral(".cue"));
    };
    if (!taken(iName))
        return iName;
    const QFileInfo info(iName);
    const QString suffix = info.suffix();
    // Only the last suffix is split off: "show.one.mp3" becomes "show.one (1).mp3", and a name
    // without one gets the number at its end.
    const QString stem = suffix.isEmpty() ? iName : iName.left(iName.size() - suffix.size() - 1);
    for (int n = 1;; ++n) {
        QString candidate = stem + QStringLiteral(" (%1)").arg(n);
        if (!suffix.isEmpty())
            candidate += u'.' + suffix;
        if (!taken(candidate))
            return candidate;
    }
}
