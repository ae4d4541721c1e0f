/*
 * Computes the Levenshtein distance between names, either exactly or only as far as a bound. A
 * TEditDistancePattern prepares one name once and is then measured against many texts: Distance
 * settles the cases that lengths alone decide, then hands over to BitParallel, which reads the
 * prepared position masks, or to Banded, which reads the pattern itself. Both answer iBound + 1
 * for anything above the bound. EditDistance shares no state with the class and fills the whole
 * table.
 */
#include "db/sync/EditDistance.h"

#include <algorithm>
#include <limits>

TEditDistancePattern::TEditDistancePattern(QString iPattern)
    : fPattern(std::move(iPattern))
{
    // A mask has 64 bits, one per pattern position, so a longer pattern leaves the masks empty.
    // Distance must therefore keep such patterns away from BitParallel.
    if (fPattern.size() > 64)
        return;
    for (qsizetype i = 0; i < fPattern.size(); ++i) {
        const char16_t unit = fPattern[i].unicode();
        // Bit i stands for position i, and repeated units gather their bits: in "abca" the mask of
        // "a" is 1 | 8 = 9.
        const std::uint64_t bit = std::uint64_t(1) << i;
        if (unit < 128) {
            fAscii[unit] |= bit;
            continue;
        }
        auto it = std::find_if(fOthers.begin(), fOthers.end(),
            [unit](const std::pair<char16_t, std::uint64_t>& e) { return e.first == unit; });
        if (it == fOthers.end())
            fOthers.emplace_back(unit, bit);
        else
            it->second |= bit;
    }
}

// Returns 0 for a unit the pattern does not hold, which BitParallel takes as a column without a
// match.
std::uint64_t TEditDistancePattern::Positions(char16_t iUnit) const
{
    if (iUnit < 128)
        return fAscii[iUnit];
    for (const auto& [unit, bits] : fOthers)
        if (unit == iUnit)
            return bits;
    return 0;
}

int TEditDistancePattern::Distance(const QString& iText, int iBound) const
{
    const int m = static_cast<int>(fPattern.size());
    const int n = static_cast<int>(iText.size());
    // The distance is at least the difference of the lengths (and is it, for an empty name).
    const int difference = m > n ? m - n : n - m;
    if (difference > iBound)
        return iBound + 1;
    // Beyond this point both lengths are at least 1, which BitParallel needs for its shift by m -
    // 1.
    if (m == 0 || n == 0)
        return difference;
    return m <= 64 ? BitParallel(iText, iBound) : Banded(iText, iBound);
}

// The columns of the table as vertical deltas in two words (+1 in Pv, -1 in Mv), after
// Myers and Hyyrö; the score follows the last row.
int TEditDistancePattern::BitParallel(const QString& iText, int iBound) const
{
    const int m = static_cast<int>(fPattern.size());
    const int n = static_cast<int>(iText.size());
    // The bit of the last row, whose deltas move the score from its start at m (the distance to an
    // empty text). For pattern "ab" and text "b", last is 2 and the score starts at 2; eq is 2,
    // the addition wraps round, mh has bit 1 set, and the score falls to 1.
    const std::uint64_t last = std::uint64_t(1) << (m - 1);
    std::uint64_t pv = ~std::uint64_t(0);
    std::uint64_t mv = 0;
    int score = m;
    const char16_t* text = reinterpret_cast<const char16_t*>(iText.constData());
    for (int j = 0; j < n; ++j) {
        const std::uint64_t eq = Positions(text[j]);
        const std::uint64_t xv = eq | mv;
        const std::uint64_t xh = (((eq & pv) + pv) ^ pv) | eq;
        std::uint64_t ph = mv | ~(xh | pv);
        std::uint64_t mh = pv & xh;
        if (ph & last)
            ++score;
        else if (mh & last)
            --score;
        // The remaining columns can lower the last row by one each at most.
        if (score - (n - 1 - j) > iBound)
            return iBound + 1;
        // The 1 shifted in is the top row of the table, which grows by one with each column
        // because the whole text counts, not a part of it.
        ph = (ph << 1) | 1;
        mh <<= 1;
        pv = mh | ~(xv | ph);
        mv = ph & xv;
    }
    return score <= iBound ? score : iBound + 1;
}

// The cells within iBound of the diagonal; a row whose every cell is above the bound ends
// the search.
int TEditDistancePattern::Banded(const QString& iText, int iBound) const
{
    const int m = static_cast<int>(fPattern.size());
    const int n = static_cast<int>(iText.size());
    const int over = iBound + 1;
    std::vector<int> previous(static_cast<std::size_t>(n) + 1, over);
    std::vector<int> current(static_cast<std::size_t>(n) + 1, over);
    for (int j = 0; j <= std::min(n, iBound); ++j)
        previous[static_cast<std::size_t>(j)] = j;
    for (int i = 1; i <= m; ++i) {
        // A cell is at least |i - j|, so those farther than iBound from the diagonal cannot
        // matter: with a bound of 2, row 5 computes columns 3 to 7 only.
        const int from = std::max(1, i - iBound);
        const int to = std::min(n, i + iBound);
        // After the swap this row still holds values from two rows back; cells outside the band
        // must read as above the bound.
        std::fill(current.begin(), current.end(), over);
        if (i <= iBound)
            current[0] = i;
        int rowBest = current[0];
        const char16_t a = fPattern[i - 1].unicode();
        for (int j = from; j <= to; ++j) {
            const std::size_t uj = static_cast<std::size_t>(j);
            const int substitution = previous[uj - 1] + (a == iText[j - 1].unicode() ? 0 : 1);
            const int value = std::min({ current[uj - 1] + 1, previous[uj] + 1, substitution });
            current[uj] = std::min(value, over);
            rowBest = std::min(rowBest, current[uj]);
        }
        // Later rows are built from this one by adding 0 or more, so none can come back under the
        // bound.
        if (rowBest > iBound)
            return over;
        std::swap(previous, current);
    }
    return std::min(previous[static_cast<std::size_t>(n)], over);
}

int EditDistance(const QString& iA, const QString& iB)
{
    if (iA.isEmpty())
        return static_cast<int>(iB.size());
    if (iB.isEmpty())
        return static_cast<int>(iA.size());
    const std::size_t columns = static_cast<std::size_t>(iB.size()) + 1;
    // Row by row, cell (i, j) is the distance between the first i units of iA and the first j of
    // iB; the last cell is the answer. Memory grows with the product of the lengths.
    std::vector<int> table((static_cast<std::size_t>(iA.size()) + 1) * columns);
    for (std::size_t i = 0; i <= static_cast<std::size_t>(iA.size()); ++i)
        table[i * columns] = static_cast<int>(i);
    for (std::size_t j = 0; j < columns; ++j)
        table[j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= static_cast<std::size_t>(iA.size()); ++i)
        for (std::size_t j = 1; j < columns; ++j) {
            const int c
                = iA[static_cast<qsizetype>(i) - 1] == iB[static_cast<qsizetype>(j) - 1] ? 0 : 1;
            table[i * columns + j] = std::min({ table[i * columns + j - 1] + 1,
                table[(i - 1) * columns + j] + 1, table[(i - 1) * columns + j - 1] + c });
        }
    return table.back();
}
