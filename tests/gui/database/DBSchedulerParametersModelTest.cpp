// The mini scheduler parameters' rules without widgets, on the preferences of a GUI
// program's instance: the preset days, the hours' stored and shown text, the stations
// kept only when they are more than the current one, the options' defaults, and the two
// days that never cross.

#include "DBLibraryGuiTest.h"
#include "../GuiApplication.h"

#include "gui/database/dialogs/DBSchedulerParametersModel.h"

#include "core/ConfigurationIntf.h"
#include "support/QtPrinters.h"

namespace {

// Writes raw preference texts, loads a model from them, and compares its fields and what it stores
// back. Each call of Model() gives a fresh model on the same configuration, so values pass from
// one model to the next only through Store and Load. The day on which a model is loaded is passed
// in, which keeps the dates fixed.
class DBSchedulerParametersModelTest : public DBLibraryGuiTest {
protected:
    // Two stations are known and "1" is the current one. The first day of the week counts as in
    // QDate, from 1 for Monday to 7 for Sunday.
    TDBSchedulerParametersModel Model(int iFirstDayOfWeek = 1)
    {
        return TDBSchedulerParametersModel(fGui.Self(), QStringLiteral("db"), 1,
            QStringLiteral("1"),
            { { QStringLiteral("1"), QStringLiteral("Default") },
                { QStringLiteral("2"), QStringLiteral("Second") } },
            iFirstDayOfWeek);
    }
    void Prefer(const char* iKey, const QString& iValue)
    {
        // The section has to be the one the model from Model() reads; under another name Load
        // would find nothing and fall back to its defaults.
        fGui.Self()->GetConfig()->WriteString(QStringLiteral("preferences"),
            QStringLiteral("DBScheduler db SubPlaylist 1"), QLatin1String(iKey), iValue);
    }
    QString Preferred(const char* iKey)
    {
        return fGui.Self()->GetConfig()->ReadString(QStringLiteral("preferences"),
            QStringLiteral("DBScheduler db SubPlaylist 1"), QLatin1String(iKey),
            QStringLiteral("<none>"));
    }

    // The instance of a GUI program, with its preferences.
    TGuiModuleInstance fGui;
};

TEST_F(DBSchedulerParametersModelTest, PresetsGiveTheirDays)
{
    const QDate monday(2026, 3, 2);
    struct TCase {
        TDBSchedulerPeriodPreset Preset;
        QDate Today;
        int FirstDayOfWeek;
        QDate First;
        QDate Last;
    };
    // Both ends belong to the period, so a week ends six days after it starts. With weeks starting
    // on Sunday (7), next week seen from Monday 2 March begins six days later, on the 8th, and
    // ends on the 14th.
    const TCase cases[] = {
        { sppToday, monday, 1, monday, monday },
        { sppTomorrow, monday, 1, monday.addDays(1), monday.addDays(1) },
        { sppTodayOneWeek, monday, 1, monday, monday.addDays(6) },
        { sppTomorrowOneWeek, monday, 1, monday.addDays(1), monday.addDays(7) },
        // Opened on the first day of the week: the same weekday a week later, never today.
        { sppNextWeek, monday, 1, monday.addDays(7), monday.addDays(13) },
        { sppNextWeek, monday.addDays(2), 1, monday.addDays(7), monday.addDays(13) },
        { sppNextWeek, monday.addDays(6), 7, monday.addDays(13), monday.addDays(19) },
        { sppNextWeek, monday, 7, monday.addDays(6), monday.addDays(12) },
    };
    for (const TCase& c : cases) {
        QDate first, last;
        EXPECT_TRUE(TDBSchedulerParametersModel::PresetDays(
            c.Preset, c.Today, c.FirstDayOfWeek, first, last));
        EXPECT_EQ(first, c.First) << c.Preset << " " << c.Today.toString().toStdString();
        EXPECT_EQ(last, c.Last) << c.Preset << " " << c.Today.toString().toStdString();
    }
    // The custom period has no days of its own: the call returns false and leaves the first day
    // passed in as it was.
    QDate first = monday, last = monday;
    EXPECT_FALSE(TDBSchedulerParametersModel::PresetDays(sppCustom, monday, 1, first, last));
    EXPECT_EQ(first, monday);
}

TEST_F(DBSchedulerParametersModelTest, HoursAreReadWithinTheDayAndShownAsRuns)
{
    std::set<int> all;
    for (int h = 0; h < 24; ++h)
        all.insert(h);
    struct TCase {
        const char* Stored;
        std::set<int> Hours;
        const char* Shown;
    };
    // Hours outside 0 to 23 are dropped, also from the end of a range: "20-30" gives 20 to 23. The
    // shown text is sorted and joins neighbours, so "12, 6, 7" becomes "6-7, 12"; two hours in a
    // row already make a range.
    const TCase cases[] = {
        // 30 lies outside the day.
        { "5, 30", { 5 }, "5" },
        { "0-23", all, "All hours (0-23)" },
        { "6-9, 12", { 6, 7, 8, 9, 12 }, "6-9, 12" },
        { "12, 6, 7", { 6, 7, 12 }, "6-7, 12" },
        { "20-30", { 20, 21, 22, 23 }, "20-23" },
        { "", {}, "" },
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(TDBSchedulerParametersModel::ParseHours(QLatin1String(c.Stored)), c.Hours)
            << c.Stored;
        // Starts from the expected hours and not from the parsed ones, so an error in reading does
        // not hide or cause one in showing.
        EXPECT_EQ(TDBSchedulerParametersModel::HoursText(c.Hours), QLatin1String(c.Shown))
            << c.Stored;
    }

    Prefer("Hours", QStringLiteral("5, 30"));
    TDBSchedulerParametersModel model = Model();
    model.Load(QDate(2026, 3, 2));
    EXPECT_EQ(model.Hours, (std::set<int> { 5 }));
    // Store writes the hours as loaded, so the 30 disappears from the preference as well.
    model.Store();
    EXPECT_EQ(Preferred("Hours"), QStringLiteral("5"));
}

TEST_F(DBSchedulerParametersModelTest, StationsAreKeptOnlyWhenOtherThanTheCurrentOne)
{
    struct TCase {
        const char* Stored;
        QStringList Read;
        const char* Text;
        const char* Written;
    };
    // An empty list stands for the current station. A single other station, "2", is written out,
    // since empty text would turn it into "1" on the next load.
    const TCase cases[] = {
        { "", { "1" }, "Default (current)", "" },
        // Only the current station: written back empty, to follow the window next time.
        { "1", { "1" }, "Default (current)", "" },
        { "1,2", { "1", "2" }, "Default, Second", "1,2" },
        { "2", { "2" }, "Second", "2" },
    };
    for (const TCase& c : cases) {
        Prefer("Stations", QLatin1String(c.Stored));
        TDBSchedulerParametersModel model = Model();
        model.Load(QDate(2026, 3, 2));
        EXPECT_EQ(model.StationsToSchedule, c.Read) << c.Stored;
        EXPECT_EQ(model.StationsText(), QLatin1String(c.Text)) << c.Stored;
        model.Store();
        // For the stored "1" this also shows that the old value is overwritten with empty text and
        // not merely left alone.
        EXPECT_EQ(Preferred("Stations"), QLatin1String(c.Written)) << c.Stored;
    }
}

TEST_F(DBSchedulerParametersModelTest, OptionsPresetAndDaysFollowThePreferences)
{
    const QDate monday(2026, 3, 2);
    TDBSchedulerParametersModel model = Model();
    // Has to come before any Store in this test, as it checks the defaults of an empty
    // configuration.
    model.Load(monday);
    // Nothing stored: tomorrow, every hour, preview and overwrite prompt.
    EXPECT_EQ(model.Preset(), sppTomorrow);
    EXPECT_EQ(model.FirstDay(), monday.addDays(1));
    EXPECT_EQ(model.Hours.size(), 24u);
    EXPECT_EQ(model.Options, TDBSchedulerRuntimeOptions({ dbsroPreview, dbsroOverwritePrompt }));

    model.SetPreset(sppTodayOneWeek, monday);
    model.Options = TDBSchedulerRuntimeOptions({ dbsroAdjustAssignment, dbsroDebugLog });
    model.Store();
    EXPECT_EQ(Preferred("PeriodPreset"), QStringLiteral("TodayOneWeek"));
    TDBSchedulerParametersModel again = Model();
    // What is kept is the preset's name, and its days are worked out anew from the day of loading:
    // a day later the week runs from Tuesday to the next Monday, plus 1 to plus 7.
    again.Load(monday.addDays(1));
    EXPECT_EQ(again.FirstDay(), monday.addDays(1));
    EXPECT_EQ(again.LastDay(), monday.addDays(7));
    EXPECT_EQ(again.Options, TDBSchedulerRuntimeOptions({ dbsroAdjustAssignment, dbsroDebugLog }));

    // The days never cross, and a changed day makes the period custom.
    again.SetFirstDay(monday.addDays(10));
    // The last day was at plus 7 and is pushed to plus 10 by the new first day; below, a last day
    // at plus 3 pulls the first day back in the same way.
    EXPECT_EQ(again.LastDay(), monday.addDays(10));
    EXPECT_EQ(again.Preset(), sppCustom);
    again.SetLastDay(monday.addDays(3));
    EXPECT_EQ(again.FirstDay(), monday.addDays(3));

    // A name that matches no preset replaces the stored one; loading falls back to tomorrow, as if
    // nothing were stored.
    Prefer("PeriodPreset", QStringLiteral("Fortnight"));
    TDBSchedulerParametersModel unknown = Model();
    unknown.Load(monday);
    EXPECT_EQ(unknown.Preset(), sppTomorrow);
}

} // namespace
