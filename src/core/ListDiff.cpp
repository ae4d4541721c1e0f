#include "core/ListDiff.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <unordered_map>

namespace {

using TWord = std::uint64_t;
constexpr int kWordBits = 64;

// The two sequences as small integers (equal identities, equal symbols), with the places
// of every symbol in the second sequence, for the match masks of the bit rows.
class TDiffProblem {
public:
    TDiffProblem(
        const IInterface* const* iA, std::size_t iM, const IInterface* const* iB, std::size_t iN)
    {
        std::unordered_map<const IInterface*, std::int32_t> symbols;
        symbols.reserve(iM + iN);
        auto symbolOf = [&symbols](const IInterface* iItem) {
            auto [it, added]
                = symbols.try_emplace(iItem, static_cast<std::int32_t>(symbols.size()));
            return it->second;
        };
        fB.reserve(iN);
        for (std::size_t j = 0; j < iN; ++j)
            fB.push_back(symbolOf(iB[j]));
        fA.reserve(iM);
        for (std::size_t i = 0; i < iM; ++i)
            fA.push_back(symbolOf(iA[i]));
        // Places of each symbol in B, ascending: counting sort by symbol.
        fStart.assign(symbols.size() + 1, 0);
        for (std::int32_t s : fB)
            ++fStart[static_cast<std::size_t>(s) + 1];
        for (std::size_t s = 1; s < fStart.size(); ++s)
            fStart[s] += fStart[s - 1];
        fPlaces.resize(iN);
        std::vector<std::int32_t> next(fStart.begin(), fStart.end() - 1);
        for (std::size_t j = 0; j < iN; ++j)
            fPlaces[static_cast<std::size_t>(next[static_cast<std::size_t>(fB[j])]++)]
                = static_cast<std::int32_t>(j);
    }

    // Appends to oResult the symbols (as indexes into A) of the subsequence for
    // A[a0, a1) and B[b0, b1).
    void Solve(std::int32_t a0, std::int32_t a1, std::int32_t b0, std::int32_t b1,
        std::vector<std::int32_t>& oResult)
    {
        const std::int32_t m = a1 - a0;
        const std::int32_t n = b1 - b0;
        if (m <= 0 || n <= 0)
            return;
        if (m == 1) {
            if (HasPlaceIn(fA[static_cast<std::size_t>(a0)], b0, b1))
                oResult.push_back(a0);
            return;
        }
        if (n == 1) {
            for (std::int32_t i = a0; i < a1; ++i)
                if (fA[static_cast<std::size_t>(i)] == fB[static_cast<std::size_t>(b0)]) {
                    oResult.push_back(i);
                    return;
                }
            return;
        }
        const std::int32_t r = a0 + m / 2;
        // fForward[y]: common length of A[a0, r) and B[b0, b0 + y).
        Scores(a0, r, b0, b1, false, fForward);
        // fBackward[t]: common length of A[r, a1) and B[b1 - t, b1).
        Scores(r, a1, b0, b1, true, fBackward);
        std::int32_t best = -1;
        std::int32_t split = 0;
        for (std::int32_t y = 0; y <= n; ++y) {
            const std::int32_t total = fForward[static_cast<std::size_t>(y)]
                + fBackward[static_cast<std::size_t>(n - y)];
            if (total > best) { // the lowest column wins among equals
                best = total;
                split = y;
            }
        }
        if (best == 0)
            return;
        Solve(a0, r, b0, b0 + split, oResult);
        Solve(r, a1, b0 + split, b1, oResult);
    }

    std::int32_t A(std::int32_t i) const { return fA[static_cast<std::size_t>(i)]; }

private:
    bool HasPlaceIn(std::int32_t iSymbol, std::int32_t b0, std::int32_t b1) const
    {
        auto first = fPlaces.begin() + fStart[static_cast<std::size_t>(iSymbol)];
        auto last = fPlaces.begin() + fStart[static_cast<std::size_t>(iSymbol) + 1];
        auto it = std::lower_bound(first, last, b0);
        return it != last && *it < b1;
    }

    // The last row of the length table of A[a0, a1) against B[b0, b1) (or of both
    // reversed), as oScores[0 .. n]. Bit-parallel: a row is kept as the bits of its
    // column-to-column steps, 0 where the length grows (Hyyro's formulation).
    void Scores(std::int32_t a0, std::int32_t a1, std::int32_t b0, std::int32_t b1, bool iReversed,
        std::vector<std::int32_t>& oScores)
    {
        const std::int32_t n = b1 - b0;
        const std::size_t words = static_cast<std::size_t>(n + kWordBits - 1) / kWordBits;
        fRow.assign(words, ~TWord(0));
        fMask.assign(words, 0);
        for (std::int32_t k = 0; k < a1 - a0; ++k) {
            const std::int32_t i = iReversed ? a1 - 1 - k : a0 + k;
            const std::int32_t s = fA[static_cast<std::size_t>(i)];
            auto first = fPlaces.begin() + fStart[static_cast<std::size_t>(s)];
            auto last = fPlaces.begin() + fStart[static_cast<std::size_t>(s) + 1];
            auto from = std::lower_bound(first, last, b0);
            auto to = std::lower_bound(from, last, b1);
            if (from == to)
                continue; // no match: the row stays as it is
            for (auto it = from; it != to; ++it) {
                const std::int32_t bit = iReversed ? b1 - 1 - *it : *it - b0;
                fMask[static_cast<std::size_t>(bit / kWordBits)] |= TWord(1) << (bit % kWordBits);
            }
            // Words below the lowest match do not change; above the highest one only the
            // carry moves on, through words of ones (which it leaves as they are) to the
            // first word with a zero.
            const std::int32_t firstBit = iReversed ? b1 - 1 - *(to - 1) : *from - b0;
            const std::int32_t lastBit = iReversed ? b1 - 1 - *from : *(to - 1) - b0;
            std::size_t w = static_cast<std::size_t>(firstBit / kWordBits);
            const std::size_t lastWord = static_cast<std::size_t>(lastBit / kWordBits);
            // V := (V + (V & M)) | (V & ~M), with the carry running across the words.
            TWord carry = 0;
            for (; w <= lastWord; ++w) {
                const TWord v = fRow[w];
                const TWord u = v & fMask[w];
                const TWord sum1 = v + u;
                const TWord c1 = sum1 < v ? 1 : 0;
                const TWord sum = sum1 + carry;
                const TWord c2 = sum < sum1 ? 1 : 0;
                carry = c1 | c2;
                fRow[w] = sum | (v & ~fMask[w]);
                fMask[w] = 0;
            }
            for (; carry && w < words; ++w) {
                const TWord v = fRow[w];
                if (v != ~TWord(0)) {
                    fRow[w] = (v + 1) | v;
                    carry = 0;
                }
            }
        }
        oScores.resize(static_cast<std::size_t>(n) + 1);
        oScores[0] = 0;
        std::int32_t zeros = 0;
        for (std::int32_t y = 0; y < n; ++y) {
            if (!(fRow[static_cast<std::size_t>(y / kWordBits)] >> (y % kWordBits) & 1))
                ++zeros;
            oScores[static_cast<std::size_t>(y) + 1] = zeros;
        }
    }

    std::vector<std::int32_t> fA;
    std::vector<std::int32_t> fB;
    std::vector<std::int32_t> fStart;
    std::vector<std::int32_t> fPlaces;
    std::vector<TWord> fRow;
    std::vector<TWord> fMask;
    std::vector<std::int32_t> fForward;
    std::vector<std::int32_t> fBackward;
};

} // namespace

std::vector<IInterface*> ListDiffLCS(
    const std::vector<IInterface*>& iA, const std::vector<IInterface*>& iB)
{
    std::vector<IInterface*> result;
    if (iA.empty() || iB.empty())
        return result;
    std::size_t lead = 0;
    const std::size_t limit = std::min(iA.size(), iB.size());
    while (lead < limit && iA[lead] == iB[lead])
        ++lead;
    std::size_t trail = 0;
    while (trail < limit - lead && iA[iA.size() - 1 - trail] == iB[iB.size() - 1 - trail])
        ++trail;
    result.assign(iA.begin(), iA.begin() + static_cast<std::ptrdiff_t>(lead));
    const std::size_t m = iA.size() - lead - trail;
    const std::size_t n = iB.size() - lead - trail;
    if (m > 0 && n > 0) {
        TDiffProblem problem(iA.data() + lead, m, iB.data() + lead, n);
        std::vector<std::int32_t> kept;
        problem.Solve(0, static_cast<std::int32_t>(m), 0, static_cast<std::int32_t>(n), kept);
        for (std::int32_t i : kept)
            result.push_back(iA[lead + static_cast<std::size_t>(i)]);
    }
    result.insert(result.end(), iA.end() - static_cast<std::ptrdiff_t>(trail), iA.end());
    return result;
}
