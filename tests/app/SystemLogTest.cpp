/*
 * Tests the system log as a whole: the bounded buffer in memory with its sequence numbers, the
 * broadcast of entries, the daily JSON files, the outputs and the settings. Log has stored and
 * announced an entry by the time it returns, so the tests read those at once, while the file and
 * the outputs are served later and have to be waited for. A log made with the flag true writes
 * files and feeds outputs, one made with false does neither. Where stamps or file names matter, a
 * test replaces the clock before it logs.
 */
#include "app/SystemLog.h"

#include "app/IniFileConfiguration.h"

#include "SystemLogFixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <map>
#include <thread>

using namespace systemlogtest;
using testsupport::ReadFileBytes;
using testsupport::TempDir;
using testsupport::WaitFor;

namespace {

class SystemLogTest : public ::testing::Test {
protected:
    // Keeps a plain pointer beside the returned reference, because the tests set the clock on the
    // class itself. fRaw owns nothing: it is valid while the caller holds the result, and the next
    // call overwrites it.
    Ref<ISystemLogService> MakeLog(bool iPersistent)
    {
        fRaw = NewObject<TSystemLog>(fInstance->Instance(), iPersistent, fRoot.Path());
        return Ref<ISystemLogService>(fRaw);
    }
    // For 4 May 2026 this is Log/2026-05-04.log under the test's root. It covers the default
    // folder only, not one set through FileLogFolder.
    QString DailyFile(TDateTime iTime) const
    {
        return fRoot.Path() + QStringLiteral("/Log/") + TSystemLog::DailyFileName(iTime);
    }
    // The lines of a daily file, each checked by jq and returned as parsed objects.
    static std::vector<QJsonObject> ParsedLines(const QString& iPath)
    {
        // With -R jq takes each line as plain text, and fromjson then parses it alone. An object
        // spread over two lines therefore fails, though jq would accept it when reading JSON
        // directly. -c prints each result on one line again, which the loop below relies on.
        QProcess jq;
        jq.start(QStringLiteral("jq"),
            { QStringLiteral("-R"), QStringLiteral("-c"), QStringLiteral("fromjson"), iPath });
        // Also fails when jq cannot be started. The limit is a minute because one test passes
        // 16000 lines.
        EXPECT_TRUE(jq.waitForFinished(60000));
        EXPECT_EQ(jq.exitCode(), 0) << jq.readAllStandardError().constData();
        std::vector<QJsonObject> r;
        // The output ends with a line feed, so split leaves an empty last piece, which is skipped.
        for (const QByteArray& line : jq.readAllStandardOutput().split('\n'))
            if (!line.isEmpty())
                r.push_back(QJsonDocument::fromJson(line).object());
        return r;
    }
    // Counts line ends, so a line whose CR LF is not yet written does not count. This lets the
    // tests poll a file that is still growing.
    static std::size_t LineCount(const QString& iPath)
    {
        return ReadFileBytes(iPath).count("\r\n");
    }

    // The logs are local to the tests and end before these members do. The folder is declared
    // first and so goes last.
    TempDir fRoot;
    Ref<TLogTestInstance> fInstance { new TLogTestInstance };
    TSystemLog* fRaw = nullptr;
};

} // namespace

TEST_F(SystemLogTest, BeforeTheFirstEntryNothingIsKept)
{
    auto log = MakeLog(false);
    // The first entry gets number 0, so -1 cannot be mistaken for the number of an entry.
    EXPECT_EQ(log->GetFirstSeqNo(), -1);
    EXPECT_EQ(log->GetLastSeqNo(), -1);
    EXPECT_TRUE(log->GetEntries(0).isEmpty());
}

TEST_F(SystemLogTest, TheNewestTenThousandEntriesRemain)
{
    auto log = MakeLog(false);
    // Makes 10001 entries, one more than the default limit, so exactly the first one is pushed
    // out. Text and sequence number are the same here, which makes the survivors easy to check.
    for (int i = 0; i <= 10000; ++i)
        log->Log(lcInfo, QString::number(i), {}, false);
    EXPECT_EQ(log->GetFirstSeqNo(), 1);
    EXPECT_EQ(log->GetLastSeqNo(), 10000);
    QList<TSystemLogEntry> all = log->GetEntries(0);
    ASSERT_EQ(all.size(), 10000);
    EXPECT_EQ(all.front().SeqNo, 1);
    EXPECT_EQ(all.front().LogMessage, QStringLiteral("1"));
    EXPECT_EQ(all.back().SeqNo, 10000);

    // From a remembered number on; below the oldest kept gives all; past the newest none.
    QList<TSystemLogEntry> tail = log->GetEntries(9998);
    ASSERT_EQ(tail.size(), 3);
    EXPECT_EQ(tail.front().SeqNo, 9998);
    EXPECT_EQ(log->GetEntries(-5).size(), 10000);
    EXPECT_TRUE(log->GetEntries(log->GetLastSeqNo() + 1).isEmpty());
    // The entry that was pushed out had been announced too, hence one more than the buffer holds.
    EXPECT_EQ(fInstance->Announced().size(), 10001u);
}

TEST_F(SystemLogTest, WithALimitOfNoneEveryEntryIsStillAnnouncedAndPersisted)
{
    // Zero and a negative limit mean the same: nothing is kept. Both rounds share the daily file
    // and the subscriber, so the counts below are compared with those taken at the start of the
    // round.
    for (int limit : { 0, -3 }) {
        SCOPED_TRACE(limit);
        auto log = MakeLog(true);
        auto settings = log->GetSettings();
        settings.EntryLimit = limit;
        log->SetSettings(settings);
        TDateTime day = EncodeDateTime(2026, 5, 4, 12);
        // A fixed time also fixes the file name. With the real clock, a run across midnight would
        // look into the wrong file.
        fRaw->SetClock([day] { return day; });
        std::size_t announcedBefore = fInstance->Announced().size();
        std::size_t linesBefore = LineCount(DailyFile(day));
        log->Log(lcWarning, QStringLiteral("a"), {}, false);
        log->Log(lcWarning, QStringLiteral("b"), {}, false);
        EXPECT_TRUE(log->GetEntries(0).isEmpty());
        // With nothing kept, the first number lies one past the last, which describes an empty
        // range. That differs from a new log, where both are -1.
        EXPECT_EQ(log->GetFirstSeqNo(), log->GetLastSeqNo() + 1);
        EXPECT_EQ(fInstance->Announced().size(), announcedBefore + 2);
        // In the second round the file already holds the two lines of the first, so four are
        // expected.
        EXPECT_TRUE(WaitFor([&] { return LineCount(DailyFile(day)) == linesBefore + 2; }));
    }
}

TEST_F(SystemLogTest, TheAnnouncementCarriesACopyOfTheEntry)
{
    auto log = MakeLog(false);
    // Marked local-only, which keeps an entry from the file and the outputs but not from the
    // broadcast.
    log->Log(lcError, QStringLiteral("disk full"), {}, true);
    auto announced = fInstance->Announced();
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0]->GetMessageType(), QStringLiteral("SYSTEMLOG_LOG"));
    // The sender is the object ID of the log, so a receiver can tell which log an entry came from.
    EXPECT_EQ(announced[0]->GetSender(), Supports<IUpdateObject>(log)->GetObjectID());
    EXPECT_EQ(announced[0]->GetDataCount(), 0);
    // The entry travels as a typed wrapper in the extra data. The list of plain data values stays
    // empty.
    auto wrapper = Supports<IDataWrapper<TSystemLogEntry>>(announced[0]->GetExtData());
    ASSERT_TRUE(wrapper);
    EXPECT_EQ(wrapper->GetData().LogMessage, QStringLiteral("disk full"));
    EXPECT_EQ(wrapper->GetData().LogLevel, lcError);
    EXPECT_EQ(wrapper->GetData().SeqNo, 0);
}

TEST_F(SystemLogTest, EightThreadsLoseNothingAndKeepTheirOrder)
{
    constexpr int kThreads = 8;
    constexpr int kPerThread = 2000;
    auto log = MakeLog(true);
    auto settings = log->GetSettings();
    // Room for all 16000 entries. The default of 10000 would push out the oldest 6000 and look
    // like a loss.
    settings.EntryLimit = kThreads * kPerThread;
    log->SetSettings(settings);
    TDateTime day = EncodeDateTime(2026, 5, 4, 12);
    // The function may be called from several threads at once, so it only returns its own captured
    // copy.
    fRaw->SetClock([day] { return day; });
    std::vector<std::thread> threads;
    // The thread number is captured by value because the loop goes on changing t. The rest is
    // captured by reference, which holds because the threads are joined before any of it goes out
    // of scope.
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i)
                log->Log(lcInfo, QStringLiteral("%1:%2").arg(t).arg(i), {}, false);
        });
    for (auto& thread : threads)
        thread.join();

    // Checks messages of the form "thread:index", such as "3:17". How the threads interleave is
    // free, but within one thread the indexes must run 0, 1, 2 and so on. The map starts each
    // thread at 0, so a lost, doubled or swapped entry shows as a mismatch, and the final loop
    // finds entries missing at the end.
    auto checkOrder = [&](const QStringList& iMessages) {
        std::map<int, int> next;
        for (const QString& m : iMessages) {
            int t = m.section(':', 0, 0).toInt();
            int i = m.section(':', 1, 1).toInt();
            EXPECT_EQ(i, next[t]) << "thread " << t;
            next[t] = i + 1;
        }
        for (int t = 0; t < kThreads; ++t)
            EXPECT_EQ(next[t], kPerThread);
    };
    QStringList kept;
    std::int64_t seq = 0;
    for (const TSystemLogEntry& e : log->GetEntries(0)) {
        // The numbers have no gaps and start at 0, whichever thread an entry came from.
        EXPECT_EQ(e.SeqNo, seq++);
        kept.append(e.LogMessage);
    }
    EXPECT_EQ(kept.size(), kThreads * kPerThread);
    checkOrder(kept);
    EXPECT_EQ(fInstance->Announced().size(), std::size_t(kThreads * kPerThread));

    // Memory is complete once the threads are joined, but the file is still being written. 16000
    // lines get a longer wait than usual.
    ASSERT_TRUE(
        WaitFor([&] { return LineCount(DailyFile(day)) == std::size_t(kThreads * kPerThread); },
            std::chrono::seconds(60)));
    QStringList written;
    for (const QJsonObject& o : ParsedLines(DailyFile(day)))
        written.append(o.value("Message").toString());
    EXPECT_EQ(written, kept); // the file holds the entries in sequence order
}

TEST_F(SystemLogTest, EveryLineOfTheDailyFileIsCompactUtf8Json)
{
    auto log = MakeLog(true);
    TDateTime time = EncodeDateTime(2026, 8, 2, 14, 3, 5, 120);
    fRaw->SetClock([time] { return time; });
    Ref<IPersistentObject> data = CreatePersistentObject();
    // A line break and quotes inside the data: unescaped, the first would split the line and the
    // second would end the string early.
    data->SetString(QStringLiteral("Title"), QStringLiteral("Line\nbreak \"quoted\""));
    const QString unicode = QStringLiteral("Nächste Sendung: Привет, 東京 — ♫");
    log->Log(lcInfo, unicode, Ref<IInterface>(data), false);
    log->Log(lcPlaylist, QStringLiteral("tab\there\r\nand a new line"), {}, false);
    // A null message still has to give a line of its own.
    log->Log(lcDebug, QString(), {}, false);
    // Three entries give three line ends, so the CR LF inside the second message did not add one.
    ASSERT_TRUE(WaitFor([&] { return LineCount(DailyFile(time)) == 3; }));

    QByteArray bytes = ReadFileBytes(DailyFile(time));
    EXPECT_TRUE(bytes.contains(unicode.toUtf8()));
    // Unlike the configuration file written in the list tests, the log has no byte order mark,
    // which would sit in front of the first JSON object.
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    auto lines = ParsedLines(DailyFile(time));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].value("Timestamp").toString(), QStringLiteral("2026-08-02T14:03:05.120"));
    EXPECT_EQ(lines[0].value("Level").toString(), QStringLiteral("Info"));
    EXPECT_EQ(lines[0].value("Message").toString(), unicode);
    EXPECT_EQ(lines[0].value("Data").toObject().value("Title").toString(),
        QStringLiteral("Line\nbreak \"quoted\""));
    EXPECT_EQ(lines[1].value("Level").toString(), QStringLiteral("Playlist"));
    // An entry without data has no "Data" key at all, not one with null.
    EXPECT_FALSE(lines[1].contains("Data"));
    // The sequence number is not written to the file. There the order of the lines stands for it.
    EXPECT_FALSE(lines[1].contains("SeqNo"));
    EXPECT_EQ(lines[2].value("Level").toString(), QStringLiteral("Debug"));
}

// A message that carries a server's answer can neither add lines to the log nor fill it.
TEST_F(SystemLogTest, AMessageIsOneLineOfBoundedLength)
{
    auto log = MakeLog(false);
    const QString forged = QStringLiteral("Refused: 403\r\n2026-01-01 00:00:00\tError\tForged");
    // The long tail pushes the message past the limit, so that escaping and shortening are tested
    // together.
    log->Log(lcError, forged + QString(10000, u'x'), {}, false);
    const QList<TSystemLogEntry> entries = log->GetEntries(0);
    ASSERT_EQ(entries.size(), 1);
    const QString message = entries[0].LogMessage;
    // Each control character is stored as two visible ones: a carriage return becomes a backslash
    // followed by r. The second line hidden in the message thus stays part of the first.
    EXPECT_TRUE(message.startsWith(
        QStringLiteral("Refused: 403\\r\\n2026-01-01 00:00:00\\tError\\tForged")))
        << message.left(100).toStdString();
    EXPECT_FALSE(message.contains(u'\n') || message.contains(u'\r') || message.contains(u'\t'));
    // The stored text may run past the limit, but by fewer than 40 characters.
    EXPECT_LT(message.size(), TSystemLog::kMaxMessageChars + 40);
}

TEST_F(SystemLogTest, EntriesOnBothSidesOfMidnightGoToTwoDailyFiles)
{
    auto log = MakeLog(true);
    const TDateTime before = EncodeDateTime(2026, 12, 31, 23, 59, 59, 900);
    const TDateTime after = EncodeDateTime(2027, 1, 1, 0, 0, 0, 100);
    // The two moments are 200 milliseconds apart but belong to different days and years.
    std::vector<TDateTime> times { before, after, after };
    std::size_t next = 0;
    // Hands out one time per call and repeats the last one after that. The first entry thus gets
    // 23:59:59.900 and the other two 00:00:00.100.
    fRaw->SetClock([&] { return times[std::min(next++, times.size() - 1)]; });
    log->Log(lcInfo, QStringLiteral("old year"), {}, false);
    log->Log(lcInfo, QStringLiteral("new year"), {}, false);
    log->Log(lcInfo, QStringLiteral("still new"), {}, false);
    // Waiting for the later file is enough. Entries are written in order, so the old year's line
    // is there by then.
    ASSERT_TRUE(WaitFor([&] { return LineCount(DailyFile(after)) == 2; }));
    EXPECT_EQ(TSystemLog::DailyFileName(before), QStringLiteral("2026-12-31.log"));
    EXPECT_EQ(TSystemLog::DailyFileName(after), QStringLiteral("2027-01-01.log"));
    auto old = ParsedLines(DailyFile(before));
    ASSERT_EQ(old.size(), 1u);
    EXPECT_EQ(old[0].value("Message").toString(), QStringLiteral("old year"));
    EXPECT_EQ(old[0].value("Timestamp").toString(), QStringLiteral("2026-12-31T23:59:59.900"));
    auto fresh = ParsedLines(DailyFile(after));
    ASSERT_EQ(fresh.size(), 2u);
    EXPECT_EQ(fresh[0].value("Timestamp").toString(), QStringLiteral("2027-01-01T00:00:00.100"));
}

TEST_F(SystemLogTest, AClockThatGoesBackKeepsItsTimeAndItsDay)
{
    // The repeated hour at the end of summer time, then a step back across midnight.
    auto log = MakeLog(true);
    // 02:59 is followed by 02:01 on the same day, then by 00:00:01 of the next day and 23:59:58 of
    // the first day again.
    const TDateTime late = EncodeDateTime(2026, 10, 25, 2, 59, 0);
    const TDateTime again = EncodeDateTime(2026, 10, 25, 2, 1, 0);
    const TDateTime midnight = EncodeDateTime(2026, 10, 26, 0, 0, 1);
    const TDateTime before = EncodeDateTime(2026, 10, 25, 23, 59, 58);
    std::vector<TDateTime> times { late, again, midnight, before };
    std::size_t next = 0;
    // Entry i is compared with times[i] below, so Log has to read the clock exactly once for each
    // entry. A second reading would shift every later stamp.
    fRaw->SetClock([&] { return times[std::min(next++, times.size() - 1)]; });
    for (const char* text : { "first", "repeated hour", "after midnight", "stepped back" })
        log->Log(lcInfo, QString::fromLatin1(text), {}, false);
    // Three of the four entries bear the date of the 25th. The last is added to that day's file
    // after the 26th has already been written, so going back must extend the older file and not
    // start it anew.
    ASSERT_TRUE(WaitFor([&] { return LineCount(DailyFile(late)) == 3; }));
    auto day = ParsedLines(DailyFile(late));
    ASSERT_EQ(day.size(), 3u);
    // The lines stand in the order of logging, so 02:59 comes above 02:01.
    const char* expected[][2]
        = { { "first", "2026-10-25T02:59:00.000" }, { "repeated hour", "2026-10-25T02:01:00.000" },
              { "stepped back", "2026-10-25T23:59:58.000" } };
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(day[i].value("Message").toString(), expected[i][0]);
        EXPECT_EQ(day[i].value("Timestamp").toString(), expected[i][1]);
    }
    // Read without waiting: this entry was logged before "stepped back", whose line has already
    // been seen.
    EXPECT_EQ(LineCount(DailyFile(midnight)), 1);
    // In memory the numbers keep the order the stamps no longer show.
    QList<TSystemLogEntry> all = log->GetEntries(0);
    ASSERT_EQ(all.size(), 4);
    for (qsizetype i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].Timestamp, times[static_cast<std::size_t>(i)]);
        if (i > 0) {
            EXPECT_EQ(all[i].SeqNo, all[i - 1].SeqNo + 1);
        }
    }
}

TEST_F(SystemLogTest, WhatReachesTheFileAndTheOutputs)
{
    // Local-only entries reach neither; a category left out of the file still reaches the
    // outputs. A marker logged last shows that the worker has handled all before it.
    auto log = MakeLog(true);
    Ref<ISystemLogInterface> output(NewObject<TRecordingOutput>(fInstance->Instance()));
    auto* recorder = dynamic_cast<TRecordingOutput*>(output.get());
    log->GetLogInterfaces()->Add(output);
    auto settings = log->GetSettings();
    // Leaves debug out, so the "debug" entry tests the category filter of the file alone.
    settings.FileLogCategories = TLogCategories { lcInfo, lcError };
    log->SetSettings(settings);
    TDateTime day = EncodeDateTime(2026, 5, 4, 12);
    fRaw->SetClock([day] { return day; });

    // Errors are among the file's categories, so only the local-only mark can keep this one out.
    log->Log(lcError, QStringLiteral("local"), {}, true);
    log->Log(lcDebug, QStringLiteral("debug"), {}, false);
    log->Log(lcInfo, QStringLiteral("marker"), {}, false);
    ASSERT_TRUE(WaitFor([&] { return recorder->Messages().contains(QStringLiteral("marker")); }));
    EXPECT_EQ(recorder->Messages(), (QStringList { "debug", "marker" }));
    ASSERT_TRUE(WaitFor([&] { return LineCount(DailyFile(day)) == 1; }));
    auto lines = ParsedLines(DailyFile(day));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].value("Message").toString(), QStringLiteral("marker"));
    EXPECT_EQ(log->GetEntries(0).size(), 3); // all three are kept in memory

    // With the file switched off the outputs still receive entries.
    settings.FileLogEnabled = false;
    // The info category is still allowed in these settings, so the switch alone keeps the next
    // entry out of the file.
    log->SetSettings(settings);
    log->Log(lcInfo, QStringLiteral("no file"), {}, false);
    ASSERT_TRUE(WaitFor([&] { return recorder->Messages().size() == 3; }));
    EXPECT_EQ(LineCount(DailyFile(day)), 1u);
}

TEST_F(SystemLogTest, OutsidePlayoutNothingIsWrittenAndNoOutputReceives)
{
    auto log = MakeLog(false);
    Ref<ISystemLogInterface> output(NewObject<TRecordingOutput>(fInstance->Instance()));
    log->GetLogInterfaces()->Add(output);
    // The log leaves its list inactive here, so an output added to it does not start either.
    EXPECT_FALSE(log->GetLogInterfaces()->GetActive());
    EXPECT_FALSE(output->GetActive());
    log->Log(lcError, QStringLiteral("kept in memory only"), {}, false);
    EXPECT_EQ(log->GetEntries(0).size(), 1);
    // Not even the folder is created, so such a log leaves no trace on disk.
    EXPECT_FALSE(QDir(fRoot.Path() + QStringLiteral("/Log")).exists());
}

TEST_F(SystemLogTest, FileFoldersAndSettings)
{
    auto log = MakeLog(true);
    EXPECT_EQ(log->GetDefaultFileLogFolder(), fRoot.Path() + QStringLiteral("/Log"));
    // No folder is set at first, and the default then takes effect.
    EXPECT_EQ(log->GetEffectiveFileLogFolder(), log->GetDefaultFileLogFolder());
    TSystemLogSettings defaults = log->GetSettings();
    EXPECT_EQ(defaults.EntryLimit, 10000);
    EXPECT_TRUE(defaults.FileLogEnabled);
    EXPECT_EQ(defaults.FileLogCategories, TEnumSet<TLogCategory>::AllValues());

    TSystemLogSettings custom = defaults;
    // Written with backslashes, as a user of Windows would type it. The setting is handed back
    // unchanged, while the file is expected under the same path with forward slashes.
    custom.FileLogFolder = fRoot.Path() + QStringLiteral("\\nested\\logs");
    log->SetSettings(custom);
    EXPECT_EQ(log->GetEffectiveFileLogFolder(), custom.FileLogFolder);
    TDateTime day = EncodeDateTime(2026, 5, 4, 12);
    fRaw->SetClock([day] { return day; });
    // Neither nested nor nested/logs exists yet, so the log has to create both levels before it
    // can write.
    log->Log(lcInfo, QStringLiteral("elsewhere"), {}, false);
    QString path = fRoot.Path() + QStringLiteral("/nested/logs/2026-05-04.log");
    EXPECT_TRUE(WaitFor([&] { return LineCount(path) == 1; }));
}

TEST_F(SystemLogTest, LogFmtFormatsItsArguments)
{
    auto log = MakeLog(false);
    struct Case {
        QString Format;
        QVariantList Args;
        QString Expected;
    };
    // A width pads on the left, so "%5d" with 42 gives three blanks and the number. A minus pads
    // on the right, %x gives 255 as ff, and %% stands for one percent sign. When an argument is
    // missing, the format text itself is logged, so a faulty call still leaves an entry.
    const Case cases[] = {
        { "Player %d-%d started", { 1, 2 }, "Player 1-2 started" },
        { "%s: %s", { "Playlist", QStringLiteral("Größe") }, "Playlist: Größe" },
        { "%.2f minutes, 100%%", { 3.14159 }, "3.14 minutes, 100%" },
        { "[%5d] [%-4s] [%x]", { 42, "ab", 255 }, "[   42] [ab  ] [ff]" },
        { "missing %d", {}, "missing %d" },
    };
    for (const Case& c : cases)
        log->LogFmt(lcInfo, c.Format, c.Args, {}, true);
    auto entries = log->GetEntries(0);
    // One entry for each case, in the same order, which lets the loop below pair them by index.
    ASSERT_EQ(entries.size(), qsizetype(std::size(cases)));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(entries[qsizetype(i)].LogMessage, cases[i].Expected)
            << cases[i].Format.toStdString();
}

TEST_F(SystemLogTest, SettingsAreReadFromTheConfiguration)
{
    struct Case {
        QByteArray Ini;
        std::int32_t Limit;
        bool FileLogEnabled;
        QString Folder;
        TLogCategories Categories;
    };
    const TLogCategories all = TEnumSet<TLogCategory>::AllValues();
    // Three ways of giving no category differ. Without the key all pass, with an empty value the
    // usual ones without debug, and with "-" none.
    const Case cases[] = {
        { "", 10000, true, "", all },
        { "[SystemLog]\r\nFileLogCategories=\r\n", 10000, true, "",
            TLogCategories { lcInfo, lcError, lcWarning, lcStatus, lcPlaylist } },
        { "[SystemLog]\r\nLimit=50\r\nFileLogEnabled=off\r\nFileLogFolder=D:\\Logs\r\n"
          "FileLogCategories=Error,Debug\r\n",
            50, false, "D:\\Logs", TLogCategories { lcError, lcDebug } },
        { "[SystemLog]\r\nFileLogCategories=-\r\nFileLogEnabled=true\r\n", 10000, true, "",
            TLogCategories {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Ini.constData());
        TempDir config;
        // The first case writes no file at all, so it shows the defaults of a configuration that
        // does not exist.
        if (!c.Ini.isEmpty())
            testsupport::WriteFileBytes(config.File(QStringLiteral("systemlog.ini")), c.Ini);
        TSystemLogSettings s = TSystemLog::ReadSettings(
            Ref<IConfiguration>(TIniFileConfiguration::Create(config.Path())));
        EXPECT_EQ(s.EntryLimit, c.Limit);
        EXPECT_EQ(s.FileLogEnabled, c.FileLogEnabled);
        EXPECT_EQ(s.FileLogFolder, c.Folder);
        EXPECT_EQ(s.FileLogCategories.Bits(), c.Categories.Bits());
    }

    // The system log takes them from its instance's configuration when it is made.
    TempDir config;
    testsupport::WriteFileBytes(
        config.File(QStringLiteral("systemlog.ini")), "[SystemLog]\r\nLimit=2\r\n");
    // Has to come before MakeLog, because the log reads its settings while it is made.
    fInstance->fConfig = Ref<IConfiguration>(TIniFileConfiguration::Create(config.Path()));
    auto log = MakeLog(false);
    // Five entries with a limit of 2 leave numbers 3 and 4.
    for (int i = 0; i < 5; ++i)
        log->Log(lcInfo, QString::number(i), {}, false);
    EXPECT_EQ(log->GetEntries(0).size(), 2);
    EXPECT_EQ(log->GetFirstSeqNo(), 3);
}

TEST_F(SystemLogTest, ChangingTheLimitKeepsTheNewestEntries)
{
    auto log = MakeLog(false);
    auto settings = log->GetSettings();
    settings.EntryLimit = 5;
    log->SetSettings(settings);
    for (int i = 0; i < 12; ++i) // wraps the buffer more than once
        log->Log(lcInfo, QString::number(i), {}, false);
    // Asks the log anew at each call, so the same check serves before and after a change of the
    // limit.
    auto messages = [&] {
        QStringList r;
        for (const TSystemLogEntry& e : log->GetEntries(0))
            r.append(e.LogMessage);
        return r;
    };
    // Twelve entries went into five places. The newest, 7 to 11, must come out oldest first,
    // wherever they lie in the wrapped buffer.
    EXPECT_EQ(messages(), (QStringList { "7", "8", "9", "10", "11" }));
    settings.EntryLimit = 3;
    // Shrinking drops from the old end, and the remaining entries keep their numbers: the first is
    // now 9, not 0.
    log->SetSettings(settings);
    EXPECT_EQ(messages(), (QStringList { "9", "10", "11" }));
    EXPECT_EQ(log->GetFirstSeqNo(), 9);
    settings.EntryLimit = 100;
    // A higher limit does not bring back what was dropped. The three kept entries stay, and the
    // next one is added behind them as number 12.
    log->SetSettings(settings);
    log->Log(lcInfo, QStringLiteral("12"), {}, false);
    EXPECT_EQ(messages(), (QStringList { "9", "10", "11", "12" }));
    // Numbers 11 and 12: a number remembered before the changes still finds its entry.
    EXPECT_EQ(log->GetEntries(11).size(), 2);
    EXPECT_EQ(log->GetLastSeqNo(), 12);
}
