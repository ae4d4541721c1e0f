// The generate-playlists action on a real database: the coming hours of the station from
// the weekly template assignment, hours that are there kept, stepped over or regenerated
// as the options say, the log of the run, and the debug log file's name.

#include "StationDBTest.h"

#include "scheduler/actions/DBGeneratePlaylistsAction.h"
#include "scheduler/model/DBTemplate.h"
#include "scheduler/model/DBTemplateIntf.h"
#include "scheduler/model/TemplateItemClasses.h"

#include "audio/ManualEngineClock.h"
#include "playlist/ErrorPlaylistItem.h"
#include "playlist/intf/PlaylistVersionInfoIntf.h"
#include "support/MemorySystemLog.h"
#include "support/QtPrinters.h"

#include <QDir>

#include <vector>

namespace {

// A Monday.
TDateTime At(int iHour, int iMinute = 0)
{
    // TDateTime counts in days, so the tests add 1 for the next day and 1.0 / 24 for an hour.
    return EncodeDateTime(2026, 3, 2, iHour, iMinute);
}

// The tests assign a one-item template to some hours, store other items where an hour should count
// as taken, run the action at a fixed time and read the hours back by title. "C" marks an hour
// that the action made, while "A", "B", "D" and "Broken" mark hours that the test stored.
class GeneratePlaylistsActionTest : public StationDBTest {
protected:
    void SetUp() override
    {
        StationDBTest::SetUp();
        // A skip inside the base class's SetUp returns from that function alone, so this one has
        // to stop by itself before it touches the instance and the factory.
        if (IsSkipped())
            return;
        fInstance->UseSystemLog(&fLog);
        RegisterTemplateItemClasses(Factory());
        fTemplate = StoreHour("News hour", ID("C"));
    }
    void TearDown() override
    {
        // The real clock is back in place before the base class's clean-up runs.
        fClock.reset();
        StationDBTest::TearDown();
    }

    // A stored hour of one item, or of an error item.
    void Store(TDateTime iSlot, const QString& iItem)
    {
        const Ref<IPlaylist> hour = Factory()->CreatePlaylist();
        // An empty iItem selects the error item. Both branches of the conditional must have one
        // type, hence the explicit Ref<IPlaylistItem>.
        hour->Add(iItem.isEmpty() ? Ref<IPlaylistItem>(
                      TErrorPlaylistItem::CreateWithMessage(Instance(), QStringLiteral("Broken")))
                                  : fAccess->CreatePlaylistItem(iItem, false));
        fAccess->SavePlaylist(QStringLiteral("1"), iSlot, 0, hour);
    }
    // The titles of the stored hour.
    QStringList Stored(TDateTime iSlot)
    {
        Ref<IPlaylistVersionInfo> version;
        // The tests read a count of zero as "nothing stored", so an hour without a playlist has to
        // come back as an empty playlist and not as null. The version is a required output that is
        // not looked at.
        const Ref<IPlaylist> hour = fAccess->GetPlaylist(iSlot, QStringLiteral("1"), 0, version);
        QStringList titles;
        for (std::int32_t i = 0; i < hour->GetCount(); ++i)
            titles << hour->GetItem(i)->GetTitle();
        return titles;
    }
    // Runs the action at iNow; the system log's lines of the run.
    QStringList Run(TDBGeneratePlaylistsAction& iAction, TDateTime iNow)
    {
        // The clock that goes puts the real one back: it goes first.
        fClock.reset();
        fClock = std::make_unique<TManualEngineClock>(48000, iNow);
        // The log keeps the lines of earlier runs in the same test, so the count before the run
        // marks where the new lines start.
        const std::size_t before = fLog.Entries().size();
        iAction.Execute(-1, 0);
        QStringList lines;
        const auto entries = fLog.Entries();
        for (std::size_t i = before; i < entries.size(); ++i)
            lines << entries[i].Message;
        return lines;
    }
    Ref<TDBGeneratePlaylistsAction> NewAction(int iHours)
    {
        Ref<TDBGeneratePlaylistsAction> action(NewObject<TDBGeneratePlaylistsAction>(Instance()));
        // The other options stay at their defaults, and the tests lean on them: the running hour
        // is left out, so a run at 9:30 begins with 10:00, and hours that hold a playlist are
        // kept.
        action->SetHours(iHours);
        return action;
    }
    QString Caption() { return fConnection->GetCaption(); }

    TMemorySystemLog fLog;
    std::unique_ptr<TManualEngineClock> fClock;
    QString fTemplate;
};

TEST_P(GeneratePlaylistsActionTest, LeadingScheduledHoursAreSteppedOverAndOnlyTheRestGenerated)
{
    Assign(fTemplate, { 10, 11, 12, 13, 14 });
    Store(At(10), ID("A"));
    Store(At(11), ID("B"));
    // A filled hour after the empty one is not counted: the loop skips it.
    Store(At(13), ID("D"));
    // Four hours from 9:30 are 10:00 to 13:00. The filled 10:00 and 11:00 are counted in one line,
    // 12:00 is generated, and 13:00 gets a skip line of its own.
    const Ref<TDBGeneratePlaylistsAction> action = NewAction(4);
    const QStringList log = Run(*action, At(9, 30));
    const QString caption = Caption();
    // The whole list is compared, so an additional line or a changed order fails as well.
    EXPECT_EQ(log,
        (QStringList { caption + ": Initializing Mini Scheduler",
            caption + ": 2 hours are already scheduled, advancing...",
            caption
                + QStringLiteral(": Generating playlist for %1 with hour template \"News hour\", "
                                 "music template \"\", transition template \"\"")
                      .arg(FormatDateTime(QStringLiteral("ddddd t"), At(12))),
            caption
                + QStringLiteral(": Playlist for %1 already exists, skipping")
                      .arg(FormatDateTime(QStringLiteral("ddddd t"), At(13))) }));
    EXPECT_EQ(Stored(At(10)), QStringList { "A" });
    EXPECT_EQ(Stored(At(11)), QStringList { "B" });
    EXPECT_EQ(Stored(At(12)), QStringList { "C" });
    EXPECT_EQ(Stored(At(13)), QStringList { "D" });
    // 14:00 has a template too, but stepping over two filled hours does not lengthen the run: it
    // still ends after the fourth hour.
    EXPECT_TRUE(Stored(At(14)).isEmpty());
}

TEST_P(GeneratePlaylistsActionTest, OverwriteOptions)
{
    Assign(fTemplate, { 10, 11 });
    struct TCase {
        const char* Name;
        bool Overwrite;
        bool OverwriteErrors;
        QStringList Hour10; // was A
        QStringList Hour11; // was an error item
    };
    // In the last row Overwrite alone also replaces the error item at 11:00, without
    // OverwriteErrors being set.
    const TCase cases[] = {
        { "keep", false, false, { "A" }, { "Broken" } },
        { "errors", false, true, { "A" }, { "C" } },
        { "all", true, false, { "C" }, { "C" } },
    };
    for (const TCase& c : cases) {
        // Both hours are stored anew in each round, because the round before may have replaced
        // them with "C".
        Store(At(10), ID("A"));
        Store(At(11), QString());
        const Ref<TDBGeneratePlaylistsAction> action = NewAction(2);
        // With the current hour included, a run at 10:20 covers 10:00 and 11:00; without it the
        // two hours would be 11:00 and 12:00.
        action->SetIncludeCurrent(true);
        action->SetOverwrite(c.Overwrite);
        action->SetOverwriteErrors(c.OverwriteErrors);
        Run(*action, At(10, 20));
        EXPECT_EQ(Stored(At(10)), c.Hour10) << c.Name;
        EXPECT_EQ(Stored(At(11)), c.Hour11) << c.Name;
    }
}

TEST_P(GeneratePlaylistsActionTest, RunsOverMidnightAndSkipsHoursWithoutTemplate)
{
    // The hour 1 falls on the Tuesday, so the assignment has to hold on the following weekday too.
    // Midnight is left out on purpose.
    Assign(fTemplate, { 23, 1 });
    // Three hours from 22:10 are 23:00, 0:00 and 1:00. An hour without a template uses up one of
    // the three, and the run goes on behind it.
    const Ref<TDBGeneratePlaylistsAction> action = NewAction(3);
    const QStringList log = Run(*action, At(22, 10));
    const TDateTime midnight = At(0) + 1;
    EXPECT_TRUE(log.contains(Caption()
        + QStringLiteral(": No hour template set for %1, skipping")
              .arg(FormatDateTime(QStringLiteral("ddddd t"), midnight))))
        << log.join(u'\n').toStdString();
    EXPECT_EQ(Stored(At(23)), QStringList { "C" });
    EXPECT_TRUE(Stored(midnight).isEmpty());
    EXPECT_EQ(Stored(midnight + 1.0 / 24), QStringList { "C" });

    // No hours: nothing at all, not even the first line.
    EXPECT_TRUE(Run(*NewAction(0), At(22, 10)).isEmpty());
}

TEST_P(GeneratePlaylistsActionTest, StepsOverTheHourTheClockSkipsAndMakesTheRepeatedHourOnce)
{
    // In 2026 the clocks go from 02:00 to 03:00 on 29 March and from 03:00 back to 02:00 on
    // 25 October.
    const testsupport::LocalTimeZone zone("Europe/Berlin");
    Assign(fTemplate, { 0, 1, 2, 3, 4, 5, 6 });
    for (const int month : { 3, 10 }) {
        const int day = month == 3 ? 29 : 25;
        const auto slot = [&](int iHour) { return EncodeDateTime(2026, month, day, iHour); };
        // 0.5 / 24 is half an hour, so the run starts at 00:30 and its first slot is 01:00.
        const QStringList log = Run(*NewAction(4), slot(0) + 0.5 / 24);
        // Just the lines about generated hours are compared; what the log says about the missing
        // or repeated hour is left open.
        QStringList generated;
        for (const QString& line : log)
            if (line.contains(QLatin1String(": Generating playlist for ")))
                generated << line;
        QStringList expected;
        // Four hours are made in both months: in March 2 is missing and the run reaches 5, in
        // October 2 appears once and the run ends with 4.
        for (const int h : month == 3 ? std::vector { 1, 3, 4, 5 } : std::vector { 1, 2, 3, 4 })
            expected << Caption()
                    + QStringLiteral(": Generating playlist for %1 with hour template \"News "
                                     "hour\", music template \"\", transition template \"\"")
                          .arg(FormatDateTime(QStringLiteral("ddddd t"), slot(h)));
        EXPECT_EQ(generated, expected) << log.join(u'\n').toStdString();
        for (int h = 1; h <= 5; ++h)
            EXPECT_EQ(Stored(slot(h)),
                (month == 3 && h == 2) || (month == 10 && h == 5) ? QStringList()
                                                                  : QStringList { "C" })
                << month << " " << h;
        // A second run finds the hours there and goes on after them.
        const QStringList again = Run(*NewAction(5), slot(0) + 0.5 / 24);
        EXPECT_TRUE(again.contains(
            Caption() + QStringLiteral(": 4 hours are already scheduled, advancing...")))
            << again.join(u'\n').toStdString();
        EXPECT_EQ(Stored(slot(month == 3 ? 6 : 5)), QStringList { "C" });
    }
}

TEST_P(GeneratePlaylistsActionTest, BeyondTheLastSubPlaylistAndTheLogFileNameIsOnePathPart)
{
    Assign(fTemplate, { 10 });
    // A sub-playlist beyond the last generates for the last one (here the only one).
    const Ref<TDBGeneratePlaylistsAction> action = NewAction(1);
    action->SetSubPlaylist(7);
    action->SetDebugLog(true);
    Run(*action, At(9, 30));
    EXPECT_EQ(Stored(At(10)), QStringList { "C" });
    // The name ends in the time of the run, so the file is searched by pattern, and below just the
    // part with the database and the station is compared.
    const QStringList logs
        = QDir(fInstance->GetRootFolder()).entryList({ QStringLiteral("MiniSchedulerLog-*.txt") });
    ASSERT_EQ(logs.size(), 1);
    EXPECT_TRUE(logs[0].startsWith(
        QStringLiteral("MiniSchedulerLog-%1-1-").arg(fConnection->GetDatabaseID())))
        << logs[0].toStdString();

    // Each dot and slash in the database ID and the station becomes one underscore: "../../etc/x"
    // turns into six underscores, "etc", one more and "x". The result stays a single file name
    // inside the given folder, followed by the date and 10:05 as 100500.
    EXPECT_EQ(TDBGeneratePlaylistsAction::LogFileName(QStringLiteral("/logs"),
                  QStringLiteral("../../etc/x"), QStringLiteral("a/b"), At(10, 5)),
        QStringLiteral("/logs/MiniSchedulerLog-______etc_x-a_b-20260302-100500.txt"));
}

INSTANTIATE_TEST_SUITE_P(Engines, GeneratePlaylistsActionTest, testing::Values("SQLite", "PG"));

} // namespace
