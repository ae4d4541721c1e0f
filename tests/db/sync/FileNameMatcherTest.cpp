/*
 * Checks the edit distance between two strings and the pairing of file names built on it, each
 * against a slower way of getting the same answer. EditDistance fills the role of the definition:
 * the prepared pattern, which may stop at a bound, has to agree with it on fixed cases and on
 * random names. The matcher is then held to a plain greedy search that uses the same function. The
 * random tests use fixed seeds, so a failure comes back on the next run.
 */
#include "db/sync/EditDistance.h"
#include "db/sync/FileNameMatcher.h"

#include "SyncTestData.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

namespace {

struct DistanceCase {
    const char* Name;
    QString A;
    QString B;
    int Expected;
};

class EditDistanceTest : public ::testing::TestWithParam<DistanceCase> { };

TEST_P(EditDistanceTest, MatchesTheDefinitionAtEveryBound)
{
    const DistanceCase& c = GetParam();
    EXPECT_EQ(EditDistance(c.A, c.B), c.Expected);
    const TEditDistancePattern pattern(c.A);
    // A distance above the bound is reported as bound + 1, whatever its real size. For "kitten"
    // and "sitting", 3 apart, the bounds 0 to 5 give 1, 2, 3, 3, 3, 3, so the loop covers results
    // below, at and above the limit.
    for (int bound = 0; bound <= c.Expected + 2; ++bound)
        EXPECT_EQ(pattern.Distance(c.B, bound), std::min(c.Expected, bound + 1)) << bound;
}

// 73 units long, so it does not fit into one 64-bit word.
const QString kLong = QString(70, u'a') + QStringLiteral("bcd");

// The cases at 64 and 73 units stand on both sides of the word limit. In the last one "abcd" is
// contained in the long name in order, so the distance is the 73 - 4 = 69 units to delete. The
// lambda makes the name part of the test name, so names must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, EditDistanceTest,
    ::testing::Values(DistanceCase { "BothEmpty", {}, {}, 0 },
        DistanceCase { "EmptyLeft", {}, QStringLiteral("abc"), 3 },
        DistanceCase { "EmptyRight", QStringLiteral("abcd"), {}, 4 },
        DistanceCase { "Equal", QStringLiteral("song.mp3"), QStringLiteral("song.mp3"), 0 },
        DistanceCase { "Kitten", QStringLiteral("kitten"), QStringLiteral("sitting"), 3 },
        DistanceCase { "CaseCounts", QStringLiteral("Song"), QStringLiteral("song"), 1 },
        DistanceCase { "NonAscii", QStringLiteral("caf\u00e9.mp3"), QStringLiteral("cafe.mp3"), 1 },
        DistanceCase { "SixtyFourUnits", QString(64, u'x'), QString(63, u'x') + u'y', 1 },
        DistanceCase { "LongerThanAWord", kLong, QString(70, u'a') + QStringLiteral("xcd"), 1 },
        DistanceCase { "LongAgainstShort", kLong, QStringLiteral("abcd"), 69 }),
    [](const ::testing::TestParamInfo<DistanceCase>& i) { return std::string(i.param.Name); });

// Both ways of the pattern (one word, and the band of longer names) against the table on
// names of a small alphabet, where near names are common.
TEST(EditDistanceRandomTest, AgreesWithTheTable)
{
    std::mt19937 random(7);
    const auto name = [&random](int iMax) {
        QString s;
        const int length = std::uniform_int_distribution<int>(0, iMax)(random);
        for (int i = 0; i < length; ++i)
            s += QChar(u'a' + std::uniform_int_distribution<int>(0, 3)(random));
        return s;
    };
    for (int round = 0; round < 400; ++round) {
        // Odd rounds stay within 20 units and so within one word; even rounds go up to 90 and can
        // pass it.
        const int max = round % 2 ? 20 : 90;
        const QString a = name(max);
        QString b = a;
        // At most twelve units are overwritten with a letter outside the alphabet a to d. The same
        // place may be hit twice, so the distance is at most that number, and an empty name is
        // left alone.
        for (int e = std::uniform_int_distribution<int>(0, 12)(random); e > 0 && !b.isEmpty(); --e)
            b[std::uniform_int_distribution<int>(0, int(b.size()) - 1)(random)] = u'z';
        // Every third round compares unrelated names, which are mostly far apart.
        if (round % 3 == 0)
            b = name(max);
        const int expected = EditDistance(a, b);
        const TEditDistancePattern pattern(a);
        // No name is longer than 90, so the bound of 200 always yields the exact distance, while 0
        // only tells equal from different.
        for (int bound : { 0, 3, 10, 200 })
            ASSERT_EQ(pattern.Distance(b, bound), std::min(expected, bound + 1))
                << a.toStdString() << " " << b.toStdString() << " bound " << bound;
    }
}

using Pairs = std::vector<TFileNameMatch>;

// Each expected pair is an index into Left followed by an index into Right, in the order of Left.
struct MatchCase {
    const char* Name;
    QStringList Left;
    QStringList Right;
    int Distance;
    Pairs Expected;
};

class FileNameMatcherTest : public ::testing::TestWithParam<MatchCase> { };

TEST_P(FileNameMatcherTest, PairsGreedilyInTheLeftOrder)
{
    const MatchCase& c = GetParam();
    EXPECT_EQ(TFileNameMatcher(c.Left, c.Right).FindMatches(c.Distance), c.Expected);
}

// Left names choose in turn, and a choice is final. With "song12" before "song1" and a limit of 2,
// the first takes the only right entry at distance 1, and the exact match that follows finds
// nothing left. A tie goes to the lower right index, and only A to Z are lower-cased, so the two
// umlauts stay different.
INSTANTIATE_TEST_SUITE_P(Cases, FileNameMatcherTest,
    ::testing::Values(
        MatchCase { "AtZeroOnlyEqualNamesIgnoringCase", { "Music\\Song.MP3", "Music/Other.mp3" },
            { "Old\\song.mp3", "Old/other2.mp3" }, 0, { { 0, 0 } } },
        MatchCase { "TheEarlierNewFileGetsIt", { "a/songA.mp3", "b/songB.mp3" },
            { "old/songC.mp3" }, 1, { { 0, 0 } } },
        MatchCase { "EarlierTakesItEvenWhenLaterIsNearer", { "song12.mp3", "song1.mp3" },
            { "song1.mp3" }, 2, { { 0, 0 } } },
        MatchCase {
            "TheNearerOfTwo", { "track01.mp3" }, { "trak0.mp3", "track1.mp3" }, 3, { { 0, 1 } } },
        MatchCase { "TheFirstOnATie", { "track01.mp3" }, { "track02.mp3", "track03.mp3" }, 3,
            { { 0, 0 } } },
        MatchCase { "TakenEntriesAreNotOfferedAgain", { "x.mp3", "x.mp3", "x.mp3" },
            { "x.mp3", "y.mp3" }, 1, { { 0, 0 }, { 1, 1 } } },
        MatchCase { "OnlyTheFileNameCounts", { "one/two/same.wav" }, { "three\\same.wav" }, 0,
            { { 0, 0 } } },
        MatchCase { "ASCIIOnlyIsLowerCased", { "\u00c4.mp3" }, { "\u00e4.mp3" }, 0, {} },
        MatchCase { "EmptyLists", {}, {}, 10, {} },
        MatchCase { "EmptyRight", { "a.mp3" }, {}, 10, {} }),
    [](const ::testing::TestParamInfo<MatchCase>& i) { return std::string(i.param.Name); });

QStringList LibraryNames(std::mt19937& ioRandom, int iCount, bool iRenamed)
{
    return synctest::LibraryFileNames(ioRandom, iCount, iRenamed);
}

// The greedy pairing as the definition reads, on the full table of distances.
Pairs ReferencePairs(const QStringList& iLeft, const QStringList& iRight, int iMaxDistance)
{
    Pairs pairs;
    std::vector<bool> taken(static_cast<std::size_t>(iRight.size()));
    for (int i = 0; i < iLeft.size(); ++i) {
        int best = std::numeric_limits<int>::max();
        int bestIndex = -1;
        for (int j = 0; j < iRight.size(); ++j) {
            if (taken[static_cast<std::size_t>(j)])
                continue;
            const int d = EditDistance(
                TFileNameMatcher::CleanName(iLeft[i]), TFileNameMatcher::CleanName(iRight[j]));
            // The strict comparison keeps the first of several equally near entries, as the tie
            // case above expects.
            if (d <= iMaxDistance && d < best) {
                best = d;
                bestIndex = j;
            }
        }
        if (bestIndex >= 0) {
            pairs.emplace_back(i, bestIndex);
            taken[static_cast<std::size_t>(bestIndex)] = true;
        }
    }
    return pairs;
}

// Every run answers what the definition does from scratch, whatever ran before: moving the
// slider back may drop pairs.
TEST(FileNameMatcherRunsTest, EachRunEqualsTheDefinitionFromScratch)
{
    std::mt19937 random(11);
    const QStringList right = LibraryNames(random, 140, false);
    // The missing files renamed by up to six edits each, in another order, and others.
    QStringList left = LibraryNames(random, 40, true);
    std::uniform_int_distribution<int> edits(0, 6);
    // The loop works on a copy of each name, so the right list stays as it was. Edits start at
    // index 4 because the first four units are cut off below and replaced by "new/"; each name
    // therefore needs at least five units.
    for (QString name : right) {
        for (int e = edits(random); e > 0; --e)
            name[std::uniform_int_distribution<int>(4, int(name.size()) - 1)(random)] = u'#';
        left << QStringLiteral("new/") + name.mid(4);
    }
    // The pairing depends on the order of the left list, so it must not follow that of the right
    // one.
    std::shuffle(left.begin(), left.end(), random);
    const TFileNameMatcher matcher(left, right);
    std::vector<Pairs> expected;
    // The index into this list is the distance itself.
    for (int d = 0; d <= 10; ++d)
        expected.push_back(ReferencePairs(left, right, d));
    // Makes sure that the limit matters for this data. If 1 and 3 gave the same pairs, a matcher
    // that kept results from an earlier run could pass unnoticed.
    EXPECT_LT(expected[1].size(), expected[3].size());
    // The limits go up and down, and 3 comes twice, the second time after both wider and narrower
    // runs.
    for (int d : { 3, 1, 10, 0, 5, 3, 7 }) {
        SCOPED_TRACE(d);
        EXPECT_EQ(matcher.FindMatches(d), expected[static_cast<std::size_t>(d)]);
    }
}

TEST(FileNameMatcherRunsTest, AnAbortedRunAnswersNothing)
{
    std::mt19937 random(3);
    const TFileNameMatcher matcher(
        LibraryNames(random, 800, true), LibraryNames(random, 800, false));
    std::atomic<bool> abort { false };
    std::int64_t last = 0;
    // Progress counts compared pairs, 800 * 800 in total. The callback sets the flag once 100 left
    // names are done, and the last report has to be that one. Pairs already found by then are
    // dropped, not returned as a partial answer.
    const Pairs pairs
        = matcher.FindMatches(10, &abort, [&](std::int64_t iDone, std::int64_t iTotal) {
              EXPECT_EQ(iTotal, 800 * 800);
              last = iDone;
              if (iDone >= 100 * 800)
                  abort = true;
          });
    EXPECT_TRUE(pairs.empty());
    EXPECT_EQ(last, 100 * 800);
}

} // namespace
