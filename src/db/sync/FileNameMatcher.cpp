#include "db/sync/FileNameMatcher.h"

#include "db/sync/EditDistance.h"

#include "core/ThreadBody.h"

#include <algorithm>
#include <barrier>
#include <limits>
#include <memory>
#include <thread>

namespace {

// The nearest free right entry of one chunk: distance and index.
struct TFileNameCandidate {
    int Distance = std::numeric_limits<int>::max();
    int Index = -1;
};

// The nearest free entry of [iFrom, iTo) within iMaxDistance, the first on a tie.
TFileNameCandidate NearestFreeFileName(const TEditDistancePattern& iPattern,
    const std::vector<QString>& iRight, const std::vector<char>& iTaken, int iFrom, int iTo,
    int iMaxDistance)
{
    TFileNameCandidate best;
    for (int j = iFrom; j < iTo; ++j) {
        if (iTaken[static_cast<std::size_t>(j)])
            continue;
        // Only a distance below the best so far can replace it.
        const int bound = std::min(iMaxDistance, best.Distance - 1);
        const int d = iPattern.Distance(iRight[static_cast<std::size_t>(j)], bound);
        if (d <= bound) {
            best = { d, j };
            if (d == 0)
                break;
        }
    }
    return best;
}

} // namespace

TFileNameMatcher::TFileNameMatcher(QStringList iLeft, QStringList iRight)
    : fLeft(std::move(iLeft))
    , fRight(std::move(iRight))
{
    fLeftClean.reserve(static_cast<std::size_t>(fLeft.size()));
    for (const QString& name : fLeft)
        fLeftClean.push_back(CleanName(name));
    fRightClean.reserve(static_cast<std::size_t>(fRight.size()));
    for (const QString& name : fRight)
        fRightClean.push_back(CleanName(name));
}

QString TFileNameMatcher::CleanName(const QString& iPath)
{
    const qsizetype slash = std::max(iPath.lastIndexOf(u'/'), iPath.lastIndexOf(u'\\'));
    QString name = iPath.mid(slash + 1);
    for (QChar& c : name)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return name;
}

std::vector<TFileNameMatch> TFileNameMatcher::FindMatches(int iMaxDistance,
    const std::atomic<bool>* iAbort, const TProgress& iProgress, unsigned iThreads) const
{
    std::vector<TFileNameMatch> matches;
    const int left = static_cast<int>(fLeftClean.size());
    const int right = static_cast<int>(fRightClean.size());
    const std::int64_t total = std::int64_t(left) * right;
    if (left == 0 || right == 0 || iMaxDistance < 0) {
        if (iProgress)
            iProgress(total, total);
        return matches;
    }
    std::vector<char> taken(static_cast<std::size_t>(right), 0);
    const auto aborted = [iAbort] { return iAbort && iAbort->load(); };

    unsigned threads = iThreads;
    if (threads == 0)
        threads = std::clamp(std::thread::hardware_concurrency(), 1U, 8U);
    // Small lists are not worth the threads' meeting once per left entry.
    if (right < 256 || total < 200000)
        threads = 1;
    threads = std::min(threads, static_cast<unsigned>(right));

    if (threads == 1) {
        for (int i = 0; i < left; ++i) {
            if (aborted())
                return {};
            const TEditDistancePattern pattern(fLeftClean[static_cast<std::size_t>(i)]);
            const TFileNameCandidate best
                = NearestFreeFileName(pattern, fRightClean, taken, 0, right, iMaxDistance);
            if (best.Index >= 0) {
                matches.emplace_back(i, best.Index);
                taken[static_cast<std::size_t>(best.Index)] = 1;
            }
            if (iProgress)
                iProgress(std::int64_t(i + 1) * right, total);
        }
        return matches;
    }

    // Each thread takes a slice of the right list for the current left entry; when all
    // are done the barrier's completion picks the nearest of the slices (the lower slice
    // on a tie, which keeps the first in list order), marks it taken and moves on.
    std::vector<TFileNameCandidate> slices(threads);
    // Replaced only in the completion, while every thread waits.
    std::unique_ptr<TEditDistancePattern> pattern
        = std::make_unique<TEditDistancePattern>(fLeftClean[0]);
    int current = 0;
    bool stop = false;
    const auto complete = [&]() noexcept {
        TFileNameCandidate best;
        for (const TFileNameCandidate& s : slices)
            if (s.Index >= 0 && s.Distance < best.Distance)
                best = s;
        if (best.Index >= 0) {
            matches.emplace_back(current, best.Index);
            taken[static_cast<std::size_t>(best.Index)] = 1;
        }
        if (iProgress)
            iProgress(std::int64_t(current + 1) * right, total);
        ++current;
        if (current >= left || aborted()) {
            stop = true;
            return;
        }
        pattern
            = std::make_unique<TEditDistancePattern>(fLeftClean[static_cast<std::size_t>(current)]);
    };
    std::barrier meeting(static_cast<std::ptrdiff_t>(threads), complete);
    const auto work = [&](unsigned iSlice) {
        const int from = static_cast<int>(std::int64_t(right) * iSlice / threads);
        const int to = static_cast<int>(std::int64_t(right) * (iSlice + 1) / threads);
        while (!stop) {
            slices[iSlice]
                = NearestFreeFileName(*pattern, fRightClean, taken, from, to, iMaxDistance);
            meeting.arrive_and_wait();
        }
    };
    std::vector<std::thread> workers;
    workers.reserve(threads - 1);
    for (unsigned t = 1; t < threads; ++t)
        workers.push_back(StartThread(QStringLiteral("FileNameMatch"), [&work, t] { work(t); }));
    work(0);
    for (std::thread& w : workers)
        w.join();
    if (aborted() && current < left)
        return {};
    return matches;
}
