// The scheduler's own rules without a database: artist keys and groups, title keys,
// multi-value attributes, soft attribute filters and their history, patterns under their
// limits, and where a post-processing script may come from.

#include "scheduler/ArtistKeys.h"
#include "scheduler/PatternMatcher.h"
#include "scheduler/ScriptPath.h"
#include "scheduler/SoftAttributeFilter.h"

#include "core/Exception.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Keys come out in upper case, beyond ASCII too (é becomes É), in the order of the text. The
// separators met here are "&", "feat.", ",", ";", "and" and a lone "x" between names; a slash or
// hyphen inside a name does not split it, and empty pieces such as the one in ";;" give no key.
TEST(ArtistKeys, SplitIntoTheArtistsATextNames)
{
    const struct {
        const char* Text;
        QStringList Keys;
    } cases[] = {
        { "Simon & Garfunkel feat. X", { "SIMON", "GARFUNKEL", "X" } },
        { "Beyoncé feat. Jay-Z", { "BEYONCÉ", "JAY-Z" } },
        { "AC/DC", { "AC/DC" } },
        { "  Earth, Wind and Fire ;", { "EARTH", "WIND", "FIRE" } },
        { "Run x Walk;;Jog", { "RUN", "WALK", "JOG" } },
        { "", {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitArtists(QString::fromUtf8(c.Text)), c.Keys) << c.Text;
}

TEST(ArtistKeys, TitlesLoseTheirVersionNote)
{
    EXPECT_EQ(
        NormalizeTitle(QStringLiteral("Hello [Live]")), NormalizeTitle(QStringLiteral("HELLO")));
    EXPECT_EQ(NormalizeTitle(QStringLiteral("Song [Radio Edit]")), "SONG");
    // Only a note after a blank.
    EXPECT_EQ(NormalizeTitle(QStringLiteral("[Intro]")), "[INTRO]");
    // Both the semicolon and the line break separate values; blanks around a value and empty
    // values go, but unlike artist keys the case stays.
    EXPECT_EQ(SplitAlternativeValues(QStringLiteral(" One ;Two\r\nThree;; ")),
        QStringList({ "One", "Two", "Three" }));
}

// The joining works one way. B sits in group 1 (A, B) and again in group 2 (B, C), so A and B
// expand to both groups, while C, found only in group 2, expands to B and C alone.
TEST(ArtistKeys, AnArtistInTwoGroupsJoinsThemForTheFirstGroup)
{
    TArtistGroups groups;
    QStringList warnings;
    // The lower-case "b" must count as the same artist as "B", or the second group would raise no
    // warning and join nothing.
    groups.Load(QStringLiteral(R"([["A", "B"], ["b", "C"]])"),
        [&](const QString& iText) { warnings << iText; });
    EXPECT_EQ(warnings, QStringList({ "Warning: Artist B appears in multiple artist groups" }));
    // B is listed twice because the groups are appended whole, without removing duplicates.
    EXPECT_EQ(groups.Expand({ "A" }), QStringList({ "A", "B", "B", "C" }));
    EXPECT_EQ(groups.Expand({ "b" }), QStringList({ "A", "B", "B", "C" }));
    EXPECT_EQ(groups.Expand({ "C" }), QStringList({ "B", "C" }));
    // An artist in no group, here Dee, stands for itself as its upper-case key.
    EXPECT_EQ(groups.KeysOf(QStringLiteral("C & Dee")), QStringList({ "B", "C", "DEE" }));
}

// In the modifiers "!" negates, "i" ignores case, "^" compares only the start and "~" takes the
// value as a regular expression. Without "i" case counts, so "ro" does not start "Rock"; a pattern
// can ask for the same with its own (?i).
TEST(SoftAttributeFilter, ModifiersOfAValue)
{
    TPatternMatcher patterns;
    const struct {
        const char* Modifier;
        const char* Value;
        const char* Attribute;
        bool Matches;
    } cases[] = {
        { "!i", "rock", "Rock", false },
        { "!i", "rock", "Pop", true },
        { "", "Rock", "rock", false },
        { "i^", "ro", "Rock and Roll", true },
        { "^", "ro", "Rock", false },
        { "~", "^Chr", "Christmas", true },
        { "!~", "^Chr", "Summer", true },
        { "~", "(?i)^chr", "Christmas", true },
    };
    for (const auto& c : cases) {
        TSoftAttributeFilterInfo info;
        info.Value.Modifier = QString::fromLatin1(c.Modifier);
        info.Value.Value = QString::fromLatin1(c.Value);
        QString error;
        EXPECT_EQ(info.Matches(QString::fromLatin1(c.Attribute), patterns, error), c.Matches)
            << c.Modifier << " " << c.Value << " " << c.Attribute;
        // A value that does not match is a plain false, not an error.
        EXPECT_TRUE(error.isEmpty());
    }
}

TEST(SoftAttributeFilter, AValueIsBlockedAfterItsCountInARow)
{
    TSoftAttributeFilterHistoryInfo history;
    // The third field is the limit of uses in a row: 2 lets Rock pass after one update and blocks
    // it after the second; 0 in the next line means no limit.
    TSoftAttributeFilterValue rock { QStringLiteral("Rock"), QStringLiteral("i"), 2, 1 };
    TSoftAttributeFilterValue pop { QStringLiteral("Pop"), QString(), 0, 1 };
    history.Update(rock);
    EXPECT_FALSE(history.MustSkip(rock));
    history.Update(rock);
    EXPECT_TRUE(history.MustSkip(rock));
    EXPECT_FALSE(history.MustSkip(pop));
    // Without a limit a value is never blocked.
    for (int i = 0; i < 5; ++i)
        history.Update(pop);
    EXPECT_FALSE(history.MustSkip(pop));
    // The run of Pop has ended the earlier run of Rock, so this update counts as 1 of 2 again.
    history.Update(rock);
    EXPECT_FALSE(history.MustSkip(rock));
}

TEST(PatternMatcher, ARunawayPatternStopsAtItsLimitAndMatchesNothing)
{
    TPatternMatcher patterns;
    QString error;
    // The closing "!" rules out a match, and the 40 letters can be divided among the nested
    // repeats in 2^39 ways, so plain backtracking would not finish in useful time.
    const QString subject = QString(40, u'a') + u'!';
    EXPECT_FALSE(patterns.Matches(QStringLiteral("^(a+)+$"), subject, error));
    EXPECT_TRUE(error.contains(QStringLiteral("limit"))) << error.toStdString();
    // Not run again, not even on a subject it would match at once; negated it still
    // matches nothing.
    EXPECT_FALSE(patterns.Matches(QStringLiteral("^(a+)+$"), QStringLiteral("aaa"), error));
    // The same string still held the limit message, so the call must clear it; a pattern given up
    // is reported only the first time.
    EXPECT_TRUE(error.isEmpty());
    TSoftAttributeFilterInfo negated;
    negated.Value.Modifier = QStringLiteral("!~");
    // A pattern not yet used by this matcher, since one already given up would fail without the
    // error expected below.
    negated.Value.Value = QStringLiteral("^(b+)+$");
    // Negating the failed match would give true and let the attribute through, so a pattern that
    // was stopped has to be told apart from one that did not match.
    EXPECT_FALSE(negated.Matches(QString(40, u'b') + u'!', patterns, error));
    EXPECT_FALSE(error.isEmpty());

    EXPECT_FALSE(patterns.Matches(QStringLiteral("(unclosed"), QStringLiteral("x"), error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Invalid pattern"))) << error.toStdString();
    EXPECT_TRUE(patterns.Matches(QStringLiteral("é$"), QStringLiteral("Beyoncé"), error));
    EXPECT_TRUE(error.isEmpty());
}

TEST(ScriptPath, OnlyScriptsInsideTheFolderRun)
{
    testsupport::TempDir dir;
    const QString scripts = dir.File(QStringLiteral("scripts"));
    QDir().mkpath(scripts + QStringLiteral("/sub"));
    for (const QString& name : { scripts + QStringLiteral("/post.qvs"),
             scripts + QStringLiteral("/sub/deep.qvs"), dir.File(QStringLiteral("outside.qvs")) }) {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QFile::link(dir.File(QStringLiteral("outside.qvs")), scripts + QStringLiteral("/link.qvs"));
    // Resolved paths come back canonical, so the expected root must be too, in case the temporary
    // folder is itself reached through a link. The folder has to exist by now, as canonicalPath is
    // empty otherwise.
    const QString root = QDir(scripts).canonicalPath();
    EXPECT_EQ(
        ResolveScriptPath(scripts, QStringLiteral("post.qvs")), root + QStringLiteral("/post.qvs"));
    EXPECT_EQ(ResolveScriptPath(scripts, QStringLiteral("sub\\deep.qvs")),
        root + QStringLiteral("/sub/deep.qvs"));
    // A Windows path from another machine still finds the script of that name in the folder.
    EXPECT_EQ(ResolveScriptPath(scripts, QStringLiteral("C:\\Quorvane\\Scripts\\post.qvs")),
        root + QStringLiteral("/post.qvs"));
    // In turn: a path that climbs out, a link inside whose target lies outside, an absolute path
    // outside, a file that does not exist, and a folder instead of a file.
    for (const QString& refused : { QStringLiteral("../outside.qvs"), QStringLiteral("link.qvs"),
             dir.File(QStringLiteral("outside.qvs")), QStringLiteral("missing.qvs"),
             QStringLiteral("sub") })
        EXPECT_THROW(ResolveScriptPath(scripts, refused), Exception) << refused.toStdString();
    // With no script folder set, even a plain name is refused.
    EXPECT_THROW(ResolveScriptPath(QString(), QStringLiteral("post.qvs")), Exception);
}

} // namespace
