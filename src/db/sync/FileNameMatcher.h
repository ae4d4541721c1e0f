#pragma once

// TFileNameMatcher: pairs two lists of file paths (new files on the left, missing ones on
// the right) by the edit distance of their file names (the part after the last "/" or
// "\", its ASCII letters lower-cased). FindMatches is greedy in the order of the left
// list: each left entry takes the free right entry nearest to it within the largest
// distance accepted, the first in list order on a tie, even when a later left entry would
// be nearer to it. Each run starts from scratch: no distance is kept between runs, so a
// run for a distance answers the same whatever ran before.
//
// Each name pair is first weighed by the letters the names hold (most pairs are told apart
// that way), then by the bounded distance of TEditDistancePattern.
//
// Threads: FindMatches runs on the caller's thread (a worker, never the GUI thread), which
// also calls the progress callback; the abort flag may be set from any thread. One thread
// of work: sharing a left entry's computations among threads meets them once per entry,
// which costs more than it gains on a loaded machine (bench/bench_db_sync.cpp).

#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

using TFileNameMatch = std::pair<int, int>;

class TFileNameMatcher {
public:
    // Steps done of the total (left count times right count).
    using TProgress = std::function<void(std::int64_t iDone, std::int64_t iTotal)>;

    TFileNameMatcher(QStringList iLeft, QStringList iRight);

    const QStringList& Left() const { return fLeft; }
    const QStringList& Right() const { return fRight; }
    // The compared form of a path.
    static QString CleanName(const QString& iPath);

    // The pairs (left index, right index), in ascending order of the left index; empty
    // when aborted.
    std::vector<TFileNameMatch> FindMatches(int iMaxDistance,
        const std::atomic<bool>* iAbort = nullptr, const TProgress& iProgress = {}) const;

    // How often each unit occurs in a name, folded into 64 bins (lower-case letters and
    // digits each in a bin of their own): two names whose bins differ by k in sum are at
    // least k / 2 edits apart, which spares most distance computations.
    struct THistogram {
        alignas(32) unsigned char Bins[64] = {};
    };

private:
    QStringList fLeft;
    QStringList fRight;
    std::vector<QString> fLeftClean;
    std::vector<QString> fRightClean;
    std::vector<THistogram> fLeftHistograms;
    std::vector<THistogram> fRightHistograms;
};
