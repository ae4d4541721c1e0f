#pragma once

// TFileNameMatcher: pairs two lists of file paths (new files on the left, missing ones on
// the right) by the edit distance of their file names (the part after the last "/" or
// "\", its ASCII letters lower-cased). FindMatches is greedy in the order of the left
// list: each left entry takes the free right entry nearest to it within the largest
// distance accepted, the first in list order on a tie, even when a later left entry would
// be nearer to it. Each run starts from scratch: no distance is kept between runs, so a
// run for a distance answers the same whatever ran before.
//
// Threads: FindMatches runs on the caller's thread (a worker, never the GUI thread) and
// shares the distance computations of one left entry out among a few threads of its own;
// the abort flag and the progress callback are its only contact with other threads (the
// callback is called on one of them).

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
    // when aborted. iThreads 0: as many as suit the machine.
    std::vector<TFileNameMatch> FindMatches(int iMaxDistance,
        const std::atomic<bool>* iAbort = nullptr, const TProgress& iProgress = {},
        unsigned iThreads = 0) const;

private:
    QStringList fLeft;
    QStringList fRight;
    std::vector<QString> fLeftClean;
    std::vector<QString> fRightClean;
};
