// The mini scheduler on a real database: the hours of chosen days for two stations from
// their weekly assignments, the batch save with its overwrite question, the hours without
// template, and a run without hours.

#include "StationDBTest.h"

#include "scheduler/DBMiniScheduler.h"
#include "scheduler/model/TemplateItemClasses.h"

#include "core/Exception.h"
#include "core/ProgressIndicatorIntf.h"
#include "core/RefCountedImpl.h"
#include "playlist/ErrorPlaylistItem.h"
#include "playlist/intf/PlaylistVersionInfoIntf.h"
#include "support/QtPrinters.h"

namespace {

// Writes down the captions of the steps and the results they show.
class TMiniSchedulerProgress : public TRefCountedImpl<IProgressIndicator> {
public:
    // One flat list for the whole run: phases and nested steps write here in the order in which
    // they happen.
    QStringList Lines;

    Ref<IProgressIndicatorAccess> StartProgressWithCount(
        std::int32_t iCount, TProgressRateMode) override
    {
        Lines << QStringLiteral("count %1").arg(iCount);
        return Ref<IProgressIndicatorAccess>(new TPhase(*this));
    }
    Ref<IProgressIndicatorAccess> StartProgressWithItems(const Ref<IStrings>&) override
    {
        // Counts as a phase of zero items, so a "count 0" line can also come from a phase that was
        // started with a list.
        return StartProgressWithCount(0, rmNone);
    }
    Ref<ISimpleProgressIndicatorAccess> StartSimpleProgress(
        std::int64_t, TProgressRateMode) override
    {
        return nullptr;
    }

private:
    // Keeps a plain reference to the progress object, which therefore has to outlive each phase it
    // handed out.
    class TPhase : public TRefCountedImpl<IProgressIndicatorAccess, IBaseProgressIndicatorAccess> {
    public:
        explicit TPhase(TMiniSchedulerProgress& iLog)
            : fLog(iLog)
        {
        }
        Ref<IProgressIndicator> CreateProgressIndicator(
            const QString& iTitle, bool, TAutoClose) override
        {
            fLog.Lines << QStringLiteral("step ") + iTitle;
            // The child step gets the same object back, not a new one. Nested steps thus end up in
            // the same list without any sign of their depth.
            return Ref<IProgressIndicator>(&fLog);
        }
        TAbortRetryIgnore QueryAbortRetryIgnore(const QString&) override { return ariAbort; }
        void SetResult(const QString& iText) override
        {
            fLog.Lines << QStringLiteral("result ") + iText;
        }
        void SetError(const QString& iText) override
        {
            fLog.Lines << QStringLiteral("error ") + iText;
        }
        void SetCurrentItem(const QString&) override { }

    private:
        TMiniSchedulerProgress& fLog;
    };
};

// Monday 2 March 2026 plus iDay, at iHour.
TDateTime Slot(int iDay, int iHour)
{
    // The days are added on the calendar date, so larger offsets run into the next month: day 35
    // is 6 April.
    const QDate day = QDate(2026, 3, 2).addDays(iDay);
    return EncodeDateTime(day.year(), day.month(), day.day(), iHour);
}

// Two stations share one template that yields "C", assigned to 6:00 and 7:00; 8:00 has no
// template. Generating and saving are separate steps here, so a test can look at the list before
// it reaches the database.
class MiniSchedulerTest : public StationDBTest {
protected:
    void SetUp() override
    {
        StationDBTest::SetUp();
        if (IsSkipped())
            return;
        RegisterTemplateItemClasses(Factory());
        // The new station's number comes from the answer to the request, so that no test has to
        // assume it.
        fSecond = fAccess
                      ->ProcessRequest(QStringLiteral("POST"), QStringLiteral("/stations"), nullptr,
                          JSONToPersistentStorage(QStringLiteral("{\"Name\":\"Second\"}")), nullptr)
                      ->AsObject()
                      ->FindString(QStringLiteral("ID"), QString());
        // From here on the tests use an access that was created after the second station was
        // stored.
        fAccess = fConnection->CreateAccess(false);
        const QString hour = StoreHour("Hour of C", ID("C"));
        Assign(hour, { 6, 7 });
        Assign(hour, { 6, 7 }, fSecond);
    }

    static TDBSchedulerParameters Parameters(std::set<int> iHours, int iDays = 2, int iFirst = 0)
    {
        TDBSchedulerParameters p;
        p.FirstDay = QDate(2026, 3, 2).addDays(iFirst);
        // The last day is part of the range: two days from Monday end on Tuesday. With iDays = 0
        // it lies before the first day, which gives a range without days.
        p.LastDay = p.FirstDay.addDays(iDays - 1);
        p.Hours = std::move(iHours);
        return p;
    }
    TDBSlotPlaylists Generate(const TDBSchedulerParameters& iParameters,
        const QStringList& iStations, IProgressIndicator* iProgress = nullptr)
    {
        TDBMiniScheduler scheduler(Instance(), fAccess, 0, iParameters);
        // A fixed seed makes random choices repeat from run to run.
        scheduler.SetSeed(7);
        TDBSlotPlaylists list;
        // Generate answers false when the run was cancelled, which is not expected of callers of
        // this helper; the test of a cancelled run uses a scheduler of its own.
        EXPECT_TRUE(scheduler.Generate(iStations, iProgress, list));
        return list;
    }
    void Store(const QString& iStation, TDateTime iSlot, const char* iItem)
    {
        const Ref<IPlaylist> hour = Factory()->CreatePlaylist();
        hour->Add(fAccess->CreatePlaylistItem(ID(iItem), false));
        fAccess->SavePlaylist(iStation, iSlot, 0, hour);
    }
    QStringList Stored(const QString& iStation, TDateTime iSlot)
    {
        Ref<IPlaylistVersionInfo> version;
        return Titles(fAccess->GetPlaylist(iSlot, iStation, 0, version));
    }

    QString fSecond;
};

TEST_P(MiniSchedulerTest, TwoStationsTwoDaysAndTwoHoursStoreEightPlaylists)
{
    TMiniSchedulerProgress progress;
    // The object lives on the stack but is handed around in counted references. The extra count
    // keeps it from reaching zero and being deleted when the last of them goes.
    progress._AddRef();
    // The hours are given as 7, 6 and come out as 6, 7, because the parameters hold them in a
    // sorted set.
    const TDBSlotPlaylists list
        = Generate(Parameters({ 7, 6 }), { QStringLiteral("1"), fSecond }, &progress);
    // Two stations, two days and two hours make eight entries, ordered by station, then day, then
    // hour. Entry 3 is the first station's second day at 7:00, entry 4 the second station's first.
    ASSERT_EQ(list.size(), 8u);
    EXPECT_EQ(list[0].Station, QStringLiteral("1"));
    EXPECT_EQ(list[0].Slot, Slot(0, 6));
    EXPECT_EQ(list[1].Slot, Slot(0, 7));
    EXPECT_EQ(list[3].Slot, Slot(1, 7));
    EXPECT_EQ(list[4].Station, fSecond);
    // The playlist itself carries its slot as base time, not just the list entry around it.
    EXPECT_EQ(list[7].Playlist->GetBaseTime(), Slot(1, 7));
    EXPECT_TRUE(progress.Lines.contains(QStringLiteral("step ")
        + FormatDateTime(QStringLiteral("dddddd t"), Slot(1, 6)) + QStringLiteral(" - Second")))
        << progress.Lines.join(u'\n').toStdString();
    // One phase over both stations' slots, as a progress window takes it.
    EXPECT_EQ(progress.Lines.count(QStringLiteral("count 8")), 1);

    // None of the slots holds a playlist yet, so no overwrite question can come up and the
    // callback may stay empty.
    const TSlotPlaylistsSaveResult saved
        = SaveSlotPlaylists(Instance(), fAccess, 0, list, false, nullptr, nullptr);
    EXPECT_EQ(saved.Stored, 8);
    for (const QString& station : { QStringLiteral("1"), fSecond })
        for (int day = 0; day < 2; ++day)
            for (int hour : { 6, 7 })
                EXPECT_EQ(Stored(station, Slot(day, hour)), QStringList { "C" });
    EXPECT_TRUE(Stored(QStringLiteral("1"), Slot(0, 8)).isEmpty());
}

TEST_P(MiniSchedulerTest, StoredPlaylistsAreReplacedOnlyAsTheUserAnswers)
{
    using A = TSlotOverwriteAnswer;
    struct TCase {
        const char* Name;
        bool OverwriteAll;
        // The answers in the order of the questions. The second value of each is the "remember"
        // mark, which makes the answer count for the remaining filled slots too.
        std::vector<TSlotOverwriteChoice> Answers;
        int Asked;
        QStringList Day0Hour6; // was A
        QStringList Day1Hour7; // was B
        QStringList Day1Hour6; // was empty
        bool Cancelled;
    };
    const QStringList kept0 { "A" }, kept1 { "B" }, made { "C" }, none;
    // Each run makes four playlists and two of their slots are taken, 6:00 on the first day and
    // 7:00 on the second. Hence two questions at most, and one when the answer is remembered. 6:00
    // on the second day is free and is stored without asking, except after the cancel, which comes
    // at the first question and ends the saving.
    const TCase cases[] = {
        { "skip, remember", false, { { A::Skip, true } }, 1, kept0, kept1, made, false },
        { "skip each", false, { { A::Skip, false }, { A::Skip, false } }, 2, kept0, kept1, made,
            false },
        { "overwrite, remember", false, { { A::Overwrite, true } }, 1, made, made, made, false },
        { "overwrite once, then skip", false, { { A::Overwrite, false }, { A::Skip, false } }, 2,
            made, kept1, made, false },
        { "cancel", false, { { A::Cancel, false } }, 1, kept0, kept1, none, true },
        { "overwrite all", true, {}, 0, made, made, made, false },
    };
    int week = 0;
    for (const TCase& c : cases) {
        // Each case in a week of its own.
        const int d = 7 * week++;
        Store(QStringLiteral("1"), Slot(d, 6), "A");
        Store(QStringLiteral("1"), Slot(d + 1, 7), "B");
        const TDBSlotPlaylists list = Generate(Parameters({ 6, 7 }, 2, d), { QStringLiteral("1") });
        QStringList asked;
        const TSlotPlaylistsSaveResult saved = SaveSlotPlaylists(
            Instance(), fAccess, 0, list, c.OverwriteAll,
            [&](const QString& iText) {
                asked << iText;
                // A question beyond the prepared answers gets a default choice instead of reading
                // past the end of the vector; the count below then reports it.
                return asked.size() <= int(c.Answers.size()) ? c.Answers[asked.size() - 1]
                                                             : TSlotOverwriteChoice {};
            },
            nullptr);
        EXPECT_EQ(asked.size(), c.Asked) << c.Name;
        if (!asked.isEmpty()) {
            // The first question concerns the earlier of the two taken slots, since the list is
            // saved in slot order.
            EXPECT_EQ(asked[0],
                FormatDateTime(QStringLiteral("dddddd t"), Slot(d, 6))
                    + QStringLiteral(" (Default)"))
                << c.Name;
        }
        EXPECT_EQ(Stored(QStringLiteral("1"), Slot(d, 6)), c.Day0Hour6) << c.Name;
        EXPECT_EQ(Stored(QStringLiteral("1"), Slot(d + 1, 7)), c.Day1Hour7) << c.Name;
        EXPECT_EQ(Stored(QStringLiteral("1"), Slot(d + 1, 6)), c.Day1Hour6) << c.Name;
        EXPECT_EQ(saved.Cancelled, c.Cancelled) << c.Name;
    }
}

TEST_P(MiniSchedulerTest, HoursWithoutTemplateAreSkippedAndNoHoursEndTheRun)
{
    // 8:00 has no template, so the playlist stored here must still be there at the end.
    Store(QStringLiteral("1"), Slot(0, 8), "A");
    TMiniSchedulerProgress progress;
    progress._AddRef();
    const TDBSlotPlaylists list
        = Generate(Parameters({ 8, 6 }, 1), { QStringLiteral("1") }, &progress);
    // The hour without a template leaves no entry in the list, not even an empty one. The later
    // save therefore has nothing to put in its place.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Slot, Slot(0, 6));
    // The generator's own steps go between them.
    const QString at6 = "step " + FormatDateTime(QStringLiteral("dddddd t"), Slot(0, 6));
    const QString at8 = "step " + FormatDateTime(QStringLiteral("dddddd t"), Slot(0, 8));
    ASSERT_TRUE(progress.Lines.contains(at6)) << progress.Lines.join(u'\n').toStdString();
    // 8:00 is the last slot of the run, so the lines from its title to the end belong to it alone.
    EXPECT_EQ(progress.Lines.mid(progress.Lines.indexOf(at8)),
        (QStringList { at8, "count 0", "result No template" }));
    SaveSlotPlaylists(Instance(), fAccess, 0, list, false, nullptr, nullptr);
    EXPECT_EQ(Stored(QStringLiteral("1"), Slot(0, 8)), QStringList { "A" });

    // The reference slot is the first day at the lowest hour, whatever the order of choice.
    EXPECT_EQ(MiniSchedulerReferenceSlot(Parameters({ 17, 3, 9 })), Slot(0, 3));

    // Three ways to end up without a slot: no hours chosen, a range without days, and just hours
    // outside 0 to 23. Each gives the same message.
    for (const TDBSchedulerParameters& p :
        { Parameters({}), Parameters({ 6 }, 0), Parameters({ 24, -1 }) }) {
        TDBMiniScheduler scheduler(Instance(), fAccess, 0, p);
        TDBSlotPlaylists none;
        try {
            scheduler.Generate({ QStringLiteral("1") }, nullptr, none);
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("No hours selected."));
        }
        // The exception leaves the output list untouched.
        EXPECT_TRUE(none.empty());
    }
}

TEST_P(MiniSchedulerTest, TheAdjustmentSeesTheAssignmentsAndItsCancelEndsTheRun)
{
    TDBSchedulerParameters p = Parameters({ 6, 7 }, 1);
    p.Options.Include(dbsroAdjustAssignment);
    TDBMiniScheduler scheduler(Instance(), fAccess, 0, p);
    std::vector<QString> seen;
    // The callback runs before the playlists are made and gets the assignments by reference, so
    // its changes take effect. Its result decides whether the run goes on: true for the first
    // station, false for the second.
    scheduler.SetAdjust([&](const QString& iStation, TDBSlotAssignments& ioAssignments) {
        seen.push_back(iStation);
        EXPECT_EQ(ioAssignments.size(), 2u);
        // Entry 1 is 7:00. Without an hour template it is treated like an unassigned hour, so 6:00
        // alone remains in the list.
        ioAssignments[1].Templates[tkHour].clear();
        return iStation == QStringLiteral("1");
    });
    TDBSlotPlaylists list;
    EXPECT_TRUE(scheduler.Generate({ QStringLiteral("1") }, nullptr, list));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Slot, Slot(0, 6));
    list.clear();
    EXPECT_FALSE(scheduler.Generate({ fSecond }, nullptr, list));
    EXPECT_TRUE(list.empty());
    // Each of the two runs had one station, and the callback was called once for it.
    EXPECT_EQ(seen.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Engines, MiniSchedulerTest, testing::Values("SQLite", "PG"));

} // namespace
