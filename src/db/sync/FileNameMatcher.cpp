/*
 * Pairs each left file name with the closest right one still free. The constructor derives a
 * cleaned name and a histogram for each path, held in vectors that run parallel to the original
 * lists, so an index means the same entry in all of them. FindMatches then goes through the left
 * names, builds one edit-distance pattern for each and lets NearestFreeFileName search the right
 * side, where the cheap histogram test comes before the real distance. The list of taken entries
 * is local to a run.
 */
#include "db/sync/FileNameMatcher.h"

#include "db/sync/EditDistance.h"

#include <algorithm>
#include <limits>

namespace {

// The nearest free right entry so far: distance and index.
struct TFileNameCandidate {
    // The largest int leaves iMaxDistance as the bound until a first candidate is found; an Index
    // still at -1 afterwards means there was none.
    int Distance = std::numeric_limits<int>::max();
    int Index = -1;
};

using THistogram = TFileNameMatcher::THistogram;

// Letters 0 to 25, digits 26 to 35, every other unit folded into the rest.
int FileNameHistogramBin(char16_t iUnit)
{
    if (iUnit >= u'a' && iUnit <= u'z')
        return iUnit - u'a';
    if (iUnit >= u'0' && iUnit <= u'9')
        return 26 + (iUnit - u'0');
    // Bins 36 to 63 are shared: "." (46) goes to 36 + 18 = 54. Sharing can only make two names
    // look closer, so it never rules out a pair wrongly.
    return 36 + iUnit % 28;
}

THistogram FileNameHistogram(const QString& iName)
{
    THistogram h;
    for (const QChar c : iName) {
        unsigned char& bin = h.Bins[FileNameHistogramBin(c.unicode())];
        // Counting stops at 255 instead of wrapping to 0, which would make similar names look far
        // apart; a capped count can only lessen the difference.
        if (bin < 255)
            ++bin;
    }
    return h;
}

// The sum of the bins' differences (a loop the compiler turns into vector instructions).
int FileNameHistogramDifference(const THistogram& iA, const THistogram& iB)
{
    // For "ab" and "ac" the bins of "b" and "c" differ by one each, so the sum is 2 for a single
    // substitution.
    int sum = 0;
    for (int i = 0; i < 64; ++i) {
        const int a = iA.Bins[i];
        const int b = iB.Bins[i];
        sum += a > b ? a - b : b - a;
    }
    return sum;
}

// The nearest free entry within iMaxDistance, the first on a tie.
TFileNameCandidate NearestFreeFileName(const TEditDistancePattern& iPattern,
    const THistogram& iHistogram, const std::vector<QString>& iRight,
    const std::vector<THistogram>& iRightHistograms, const std::vector<char>& iTaken,
    int iMaxDistance)
{
    TFileNameCandidate best;
    for (std::size_t j = 0; j < iRight.size(); ++j) {
        const std::size_t uj = j;
        if (iTaken[uj])
            continue;
        // Only a distance below the best so far can replace it. An edit changes the bins by
        // two at most.
        const int bound = std::min(iMaxDistance, best.Distance - 1);
        if (FileNameHistogramDifference(iHistogram, iRightHistograms[uj]) > 2 * bound)
            continue;
        // With a best distance of 2 the bound is 1, so another entry at 2 comes back as bound + 1
        // and the earlier one stays.
        const int d = iPattern.Distance(iRight[uj], bound);
        if (d <= bound) {
            best = { d, static_cast<int>(j) };
            // Nothing can beat 0, and going on would make the next bound -1, which Distance does
            // not accept.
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
    for (const QString& name : fLeftClean)
        fLeftHistograms.push_back(FileNameHistogram(name));
    for (const QString& name : fRightClean)
        fRightHistograms.push_back(FileNameHistogram(name));
}

QString TFileNameMatcher::CleanName(const QString& iPath)
{
    // Without a delimiter both searches give -1 and the whole path is the name; a path ending in
    // one gives an empty name.
    const qsizetype slash = std::max(iPath.lastIndexOf(u'/'), iPath.lastIndexOf(u'\\'));
    QString name = iPath.mid(slash + 1);
    for (QChar& c : name)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return name;
}

std::vector<TFileNameMatch> TFileNameMatcher::FindMatches(
    int iMaxDistance, const std::atomic<bool>* iAbort, const TProgress& iProgress) const
{
    std::vector<TFileNameMatch> matches;
    const int left = static_cast<int>(fLeftClean.size());
    const int right = static_cast<int>(fRightClean.size());
    // Widened before multiplying, as the product of two list sizes can exceed an int.
    const std::int64_t total = std::int64_t(left) * right;
    if (left == 0 || right == 0 || iMaxDistance < 0) {
        if (iProgress)
            iProgress(total, total);
        return matches;
    }
    std::vector<char> taken(static_cast<std::size_t>(right), 0);
    for (int i = 0; i < left; ++i) {
        // Looked at once per left entry, so an abort takes effect after the current search; pairs
        // already found are dropped.
        if (iAbort && *iAbort)
            return {};
        const std::size_t ui = static_cast<std::size_t>(i);
        const TEditDistancePattern pattern(fLeftClean[ui]);
        const TFileNameCandidate best = NearestFreeFileName(
            pattern, fLeftHistograms[ui], fRightClean, fRightHistograms, taken, iMaxDistance);
        if (best.Index >= 0) {
            matches.emplace_back(i, best.Index);
            taken[static_cast<std::size_t>(best.Index)] = 1;
        }
        // A left entry counts as a full row even if its search ended early: with 3 left and 10
        // right names the steps are 10, 20 and 30 of 30.
        if (iProgress)
            iProgress(std::int64_t(i + 1) * right, total);
    }
    return matches;
}
