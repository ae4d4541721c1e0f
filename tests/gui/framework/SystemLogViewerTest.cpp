// What a system log viewer shows: the category filter, the search over the entry's text
// line, going from match to match, the start-up error summary, and stored log files with
// lines that are no entry.

#include "gui/framework/SystemLogViewerPresenter.h"
#include "support/TestSupport.h"

#include "core/Exception.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Builds an entry for the tests below. The timestamp is the same for every entry, so just the
// sequence number, level and message tell two entries apart.
TSystemLogEntry Entry(std::int64_t iSeqNo, TLogCategory iLevel, const QString& iMessage)
{
    TSystemLogEntry e;
    e.SeqNo = iSeqNo;
    e.Timestamp = 46000.5;
    e.LogLevel = iLevel;
    e.LogMessage = iMessage;
    return e;
}

// Reads the texts back through RowCount and Entry, so the result holds the rows the filter lets
// through, in the order shown, and not all stored entries.
QStringList Messages(const TSystemLogViewerPresenter& iPresenter)
{
    QStringList r;
    for (qsizetype i = 0; i < iPresenter.RowCount(); ++i)
        r << iPresenter.Entry(i).LogMessage;
    return r;
}

TEST(SystemLogViewerPresenterTest, FilterHidesDebugAtFirstAndAppliesToLaterEntries)
{
    TSystemLogViewerPresenter p;
    p.AddEntries({ Entry(0, lcInfo, "a"), Entry(1, lcDebug, "b"), Entry(2, lcWarning, "c") });
    EXPECT_EQ(Messages(p), QStringList({ "a", "c" }));
    // Excluding a category works on rows already shown as well: "c" goes away here, and the
    // warning "d" added next does not appear.
    p.SetFilter(TLogCategories(p.Filter()).Exclude(lcWarning));
    p.AddEntries({ Entry(3, lcWarning, "d"), Entry(4, lcError, "e") });
    EXPECT_EQ(Messages(p), QStringList({ "a", "e" }));
    // 0x7F sets the seven lowest category bits. "b", "c" and "d" return to their old places, so a
    // hidden entry must be kept and not thrown away when the filter refuses it.
    p.SetFilter(TLogCategories::FromBits(0x7F));
    EXPECT_EQ(Messages(p), QStringList({ "a", "b", "c", "d", "e" }));
    EXPECT_EQ(p.LastSeqNo(), 4);
}

TEST(SystemLogViewerPresenterTest, SearchMatchesEveryWordInAnyOrderAndCase)
{
    TSystemLogViewerPresenter p;
    p.AddEntries({ Entry(0, lcInfo, "Player 1 started"), Entry(1, lcError, "Started player 2"),
        Entry(2, lcInfo, "Playlist loaded") });
    struct TCase {
        const char* Text;
        // One flag per row, in the order the entries were added. No entry here is a Debug one, so
        // row and entry indexes agree.
        std::vector<bool> Matches;
    };
    // A blank search matches no row rather than every row. Several words must all occur: "loaded
    // started" fails because no single line has both.
    const TCase cases[] = {
        { "   ", { false, false, false } },
        { "", { false, false, false } },
        { "STARTED player", { true, true, false } },
        { "loaded  PLAYLIST", { false, false, true } },
        { "error", { false, true, false } }, // the category's caption is in the line
        { "loaded started", { false, false, false } },
    };
    for (const TCase& c : cases) {
        p.SetSearchText(QString::fromLatin1(c.Text));
        for (qsizetype i = 0; i < p.RowCount(); ++i)
            EXPECT_EQ(p.Matches(i), c.Matches[std::size_t(i)]) << c.Text << " row " << i;
    }
    // New entries get their match as they come.
    p.SetSearchText("loaded");
    // The search text is set before the entry comes, so row 3 is matched on arrival, without a
    // second SetSearchText.
    p.AddEntries({ Entry(3, lcInfo, "Cartwall loaded") });
    EXPECT_TRUE(p.Matches(3));
}

TEST(SystemLogViewerPresenterTest, FindNextWrapsAndStopsAtTheStart)
{
    TSystemLogViewerPresenter p;
    p.AddEntries({ Entry(0, lcInfo, "x"), Entry(1, lcInfo, "hit"), Entry(2, lcInfo, "y"),
        Entry(3, lcInfo, "hit") });
    p.SetSearchText("hit");
    // -1 stands before the first row, so row 0 is looked at too. From row 3 the search passes the
    // end and comes round to row 1.
    EXPECT_EQ(p.FindNext(-1), 1);
    EXPECT_EQ(p.FindNext(1), 3);
    EXPECT_EQ(p.FindNext(3), 1);
    p.SetSearchText("x");
    EXPECT_EQ(p.FindNext(0), std::nullopt) << "only the row it starts from matches";
    p.SetSearchText("nothing");
    EXPECT_EQ(p.FindNext(-1), std::nullopt);
}

TEST(SystemLogViewerPresenterTest, DropBeforeForgetsOnlyTheOldestRows)
{
    TSystemLogViewerPresenter p;
    p.AddEntries({ Entry(10, lcInfo, "a"), Entry(11, lcDebug, "b"), Entry(12, lcInfo, "c"),
        Entry(13, lcInfo, "d") });
    // Entries 10 and 11 both go, but the return value counts rows taken from the view: "a" was
    // shown and "b" was not, hence 1.
    EXPECT_EQ(p.DropBefore(12), 1) << "the hidden Debug row is no row shown";
    EXPECT_EQ(Messages(p), QStringList({ "c", "d" }));
    p.AddEntries({ Entry(14, lcInfo, "e") });
    // With all categories let through, "b" would show up again if DropBefore had merely left it
    // hidden.
    p.SetFilter(TLogCategories::FromBits(0x7F));
    EXPECT_EQ(Messages(p), QStringList({ "c", "d", "e" }));
    // Two rows give one line break between them and none at the end. The rows are asked for as 2,
    // 0, yet the text starts with row 0, so copying follows the order of the view.
    EXPECT_EQ(p.CopyText({ 2, 0 }).count('\n'), 1);
    EXPECT_TRUE(p.CopyText({ 2, 0 }).startsWith(SystemLogEntryToText(p.Entry(0))));
}

TEST(SystemLogViewerPresenterTest, StartupErrorsListSixThenFiveAndTheRest)
{
    const auto errors = [](int iCount) {
        // The leading warning must be neither counted nor listed; with no errors after it the
        // result is empty.
        QList<TSystemLogEntry> r { Entry(0, lcWarning, "w") };
        for (int i = 0; i < iCount; ++i)
            r << Entry(i + 1, lcError, QStringLiteral("e%1").arg(i + 1));
        return TSystemLogViewerPresenter::StartupErrors(r);
    };
    EXPECT_FALSE(errors(0));
    const auto six = errors(6);
    ASSERT_TRUE(six);
    EXPECT_EQ(six->Count, 6);
    EXPECT_EQ(six->Lines, QStringList({ "e1", "e2", "e3", "e4", "e5", "e6" }));
    const auto seven = errors(7);
    ASSERT_TRUE(seven);
    EXPECT_EQ(seven->Count, 7);
    // Six errors still fit as six lines. With seven, the sixth line gives way to the remainder, 7
    // - 5 = 2, while Count keeps the full 7.
    EXPECT_EQ(seven->Lines, QStringList({ "e1", "e2", "e3", "e4", "e5", "+2 more" }));
}

TEST(SystemLogViewerPresenterTest, ArchiveSkipsLinesThatAreNoEntry)
{
    testsupport::TempDir dir;
    const QString file = dir.File("2026-12-19.log");
    // The file is written by jq, as another tool would write it, with CR LF line ends.
    QProcess jq;
    jq.setStandardOutputFile(file);
    // -n runs jq without input, -c puts each object on one line and -r writes the strings without
    // quotes. The added "\r" and jq's own line feed make the CR LF.
    jq.start(QStringLiteral("jq"),
        { QStringLiteral("-cn"),
            QStringLiteral(R"([{Timestamp:"2026-12-19T08:00:00.000",Level:"Info",Message:"first"},
              {Timestamp:"2026-12-19T08:00:01.000",Level:"Error",Message:"second",Data:{n:1}},
              {Timestamp:"2026-12-19T08:00:02.000",Level:"Warning",Message:"third"}]
              | .[] | tojson + "\r")"),
            QStringLiteral("-r") });
    ASSERT_TRUE(jq.waitForFinished(30000));
    ASSERT_EQ(jq.exitCode(), 0);
    QByteArray text = testsupport::ReadFileBytes(file);
    // A line broken in the middle, as a crash while writing leaves it, and one of text.
    const qsizetype second = text.indexOf("{\"Timestamp\":\"2026-12-19T08:00:01");
    ASSERT_GE(second, 0);
    // The inserted lines fail in three ways: JSON cut off inside a string, plain text, and valid
    // JSON that is an array instead of an object. They stand between good lines, so reading must
    // go on after them: six lines, three entries.
    text.insert(second, "{\"Timestamp\":\"2026-12-19T07:59\r\nnot json\r\n[1,2]\r\n");
    testsupport::WriteFileBytes(file, text);

    const QList<TSystemLogEntry> entries = TSystemLogViewerPresenter::ReadArchive(file);
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].LogMessage, "first");
    EXPECT_EQ(entries[1].LogMessage, "second");
    EXPECT_EQ(entries[1].LogLevel, lcError);
    ASSERT_TRUE(entries[1].Data);
    EXPECT_EQ(entries[1].Data->AsJSon(false), R"({"n":1})");
    EXPECT_EQ(entries[2].LogLevel, lcWarning);
    // Bad lines are passed over quietly, but a file that cannot be found is an error and not an
    // empty list.
    EXPECT_THROW(TSystemLogViewerPresenter::ReadArchive(dir.File("missing.log")), Exception);
}

} // namespace
