// The common subsequence that Sync keeps equals the one of the full table of
// common-subsequence lengths, walked back from the end.

#include "core/ListDiff.h"

#include "core/Interface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

class TSymbol : public IInterface {
public:
    HRESULT QueryInterface(const TGUID&, void** oObject) override
    {
        *oObject = nullptr;
        return E_NOINTERFACE;
    }
    std::int32_t _AddRef() override { return 0; }
    std::int32_t _Release() override { return 0; }
};

using TSequence = std::vector<IInterface*>;

// The reference: common runs at both ends, then the (m+1) x (n+1) table between them,
// walked back taking matches, stepping back in A only when L[i][j-1] < L[i-1][j].
TSequence TableLCS(const TSequence& iA, const TSequence& iB)
{
    TSequence result;
    if (iA.empty() || iB.empty())
        return result;
    std::size_t lead = 0;
    while (lead < iA.size() && lead < iB.size() && iA[lead] == iB[lead])
        ++lead;
    std::size_t trail = 0;
    while (trail < iA.size() - lead && trail < iB.size() - lead
        && iA[iA.size() - 1 - trail] == iB[iB.size() - 1 - trail])
        ++trail;
    const std::size_t m = iA.size() - lead - trail;
    const std::size_t n = iB.size() - lead - trail;
    std::vector<std::vector<int>> L(m + 1, std::vector<int>(n + 1, 0));
    for (std::size_t i = 1; i <= m; ++i)
        for (std::size_t j = 1; j <= n; ++j)
            L[i][j] = iA[lead + i - 1] == iB[lead + j - 1] ? L[i - 1][j - 1] + 1
                                                           : std::max(L[i - 1][j], L[i][j - 1]);
    TSequence middle;
    for (std::size_t i = m, j = n; i > 0 && j > 0;) {
        if (iA[lead + i - 1] == iB[lead + j - 1]) {
            middle.push_back(iA[lead + i - 1]);
            --i;
            --j;
        } else if (L[i][j - 1] < L[i - 1][j]) {
            --i;
        } else {
            --j;
        }
    }
    result.assign(iA.begin(), iA.begin() + static_cast<std::ptrdiff_t>(lead));
    result.insert(result.end(), middle.rbegin(), middle.rend());
    result.insert(result.end(), iA.end() - static_cast<std::ptrdiff_t>(trail), iA.end());
    return result;
}

class ListDiff : public ::testing::Test {
protected:
    IInterface* Symbol(int i) { return &fSymbols[static_cast<std::size_t>(i)]; }
    TSequence Random(std::mt19937& ioRandom, int iLength, int iAlphabet)
    {
        TSequence s;
        std::uniform_int_distribution<int> pick(0, iAlphabet - 1);
        for (int i = 0; i < iLength; ++i)
            s.push_back(Symbol(pick(ioRandom)));
        return s;
    }

    std::vector<TSymbol> fSymbols = std::vector<TSymbol>(4000);
};

} // namespace

TEST_F(ListDiff, EqualsTheTableOnSmallRandomCases)
{
    std::mt19937 random(20261216);
    std::uniform_int_distribution<int> length(0, 12);
    std::uniform_int_distribution<int> alphabet(1, 6);
    for (int round = 0; round < 20000; ++round) {
        const int k = alphabet(random);
        TSequence a = Random(random, length(random), k);
        TSequence b = Random(random, length(random), k);
        ASSERT_EQ(ListDiffLCS(a, b), TableLCS(a, b)) << "round " << round;
    }
}

TEST_F(ListDiff, EqualsTheTableOnLongerListsWithFewChanges)
{
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        // Distinct items, as in a playlist, then about 5 % of the places replaced,
        // dropped, added or moved; and words wider than one machine word.
        TSequence a;
        for (int i = 0; i < 700; ++i)
            a.push_back(Symbol(i));
        TSequence b = a;
        std::uniform_int_distribution<int> place(0, 600);
        for (int c = 0; c < 35; ++c) {
            switch (c % 4) {
            case 0:
                b[static_cast<std::size_t>(place(random))] = Symbol(1000 + c);
                break;
            case 1:
                b.erase(b.begin() + place(random));
                break;
            case 2:
                b.insert(b.begin() + place(random), Symbol(2000 + c));
                break;
            default:
                std::swap(b[static_cast<std::size_t>(place(random))],
                    b[static_cast<std::size_t>(place(random))]);
            }
        }
        ASSERT_EQ(ListDiffLCS(a, b), TableLCS(a, b)) << "round " << round;
        // With repeats in both lists.
        TSequence c = Random(random, 300, 20);
        TSequence d = Random(random, 260, 20);
        ASSERT_EQ(ListDiffLCS(c, d), TableLCS(c, d)) << "round " << round;
    }
}

// Small lists written as letters: the subsequence kept, ties going to the walk's choice.
TEST_F(ListDiff, KeepsTheSubsequenceOfTheWalkBack)
{
    const struct {
        const char* A;
        const char* B;
        const char* Kept;
    } cases[] = {
        { "AB", "BA", "B" },
        { "ABCD", "ABCD", "ABCD" },
        { "ABCD", "ACED", "ACD" },
        { "", "AB", "" },
        { "AB", "", "" },
        { "XABY", "XBAY", "XBY" },
        { "ABC", "DEF", "" },
    };
    auto sequence = [this](const char* iLetters) {
        TSequence s;
        for (const char* c = iLetters; *c; ++c)
            s.push_back(Symbol(*c - 'A'));
        return s;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.A) + " / " + c.B);
        EXPECT_EQ(ListDiffLCS(sequence(c.A), sequence(c.B)), sequence(c.Kept));
        EXPECT_EQ(TableLCS(sequence(c.A), sequence(c.B)), sequence(c.Kept));
    }
}
