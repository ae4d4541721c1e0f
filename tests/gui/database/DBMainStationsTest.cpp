// The stations of the database program's main window: the group and station tabs of
// grouped names, what a group click shows, a switch to a station of another group, and
// the caption with one station, several, and an instance name.

#include "gui/database/DBMainStations.h"

#include <gtest/gtest.h>

namespace {

// Station IDs "1" to "3" follow the array order, so under "All" a station's tab index is its ID
// minus one. The text before the backslash is the group; z has none.
TDBStationInfoArray GroupedStations()
{
    return { { QStringLiteral("1"), QStringLiteral("A\\x") },
        { QStringLiteral("2"), QStringLiteral("A\\y") },
        { QStringLiteral("3"), QStringLiteral("z") } };
}

} // namespace

TEST(DBMainStations, GroupedNamesGiveGroupTabsAndAGroupClickDoesNotSwitch)
{
    TDBMainStations stations;
    // The second argument is the ID of the current station, not an index. No group is chosen yet,
    // so index 0, "All", is shown and tabs carry the full names.
    stations.SetStations(GroupedStations(), QStringLiteral("1"));
    EXPECT_TRUE(stations.ShowsStations());
    EXPECT_TRUE(stations.ShowsGroupTabs());
    EXPECT_EQ(stations.GroupNames(), (QStringList { "All", "A" }));
    EXPECT_EQ(stations.StationTabs(), (QStringList { "A\\x", "A\\y", "z" }));
    EXPECT_EQ(stations.CurrentTab(), 0);

    // Index 1 is "A", behind "All". Its tabs drop the prefix "A\" and are counted within the
    // group, so tab 1 is y with ID 2 and tab 2 does not exist.
    stations.ShowGroup(1);
    EXPECT_EQ(stations.StationTabs(), (QStringList { "x", "y" }));
    EXPECT_EQ(stations.CurrentStation(), QStringLiteral("1"));
    EXPECT_EQ(stations.CurrentTab(), 0);
    EXPECT_EQ(stations.StationOfTab(1), QStringLiteral("2"));
    EXPECT_EQ(stations.StationOfTab(2), QString()) << "past the group's tabs";

    stations.SetCurrentStation(QStringLiteral("2"));
    EXPECT_EQ(stations.ShownGroup(), 1) << "the station is in the shown group";
    EXPECT_EQ(stations.CurrentTab(), 1);

    // From the Station menu, whose entries are the stations of "All".
    EXPECT_EQ(stations.StationOfMenuEntry(2), QStringLiteral("3"));
    // Menu entries count over the stations of "All", whatever group is shown. Since A has no tab
    // for z, the shown group must go back to 0, where z is tab 2.
    stations.SetCurrentStation(stations.StationOfMenuEntry(2));
    EXPECT_EQ(stations.ShownGroup(), 0) << "z is not in the group A";
    EXPECT_EQ(stations.CurrentTab(), 2);
    EXPECT_EQ(stations.CurrentMenuEntry(), 2);
    // Showing a group changes the tabs but not the current station, which is still 3.
    stations.ShowGroup(1);
    EXPECT_EQ(stations.CurrentTab(), -1) << "no tab of A is the current station's";
    stations.ShowGroup(5);
    EXPECT_EQ(stations.ShownGroup(), 1) << "a group out of range is ignored";
}

TEST(DBMainStations, CaptionNamesTheStationOnlyWhenThereAreSeveral)
{
    struct TCase {
        const char* Name;
        TDBStationInfoArray Stations;
        const char* Current;
        const char* InstanceName;
        const char* Expected;
    };
    // The caption joins instance name, program, window title and the station's full name with " -
    // ". An empty instance name drops out together with its separator.
    const TCase cases[] = {
        { "grouped", GroupedStations(), "2", "", "QuorvaneDB - Music - A\\y" },
        { "with the instance's name", GroupedStations(), "3", "Studio 2",
            "Studio 2 - QuorvaneDB - Music - z" },
        { "one station", { { QStringLiteral("1"), QStringLiteral("Radio") } }, "1", "",
            "QuorvaneDB - Music" },
        { "no station", {}, "", "", "QuorvaneDB - Music" },
    };
    for (const TCase& c : cases) {
        TDBMainStations stations;
        stations.SetStations(c.Stations, QLatin1String(c.Current));
        EXPECT_EQ(stations.Caption(QLatin1String(c.InstanceName), QStringLiteral("Music")),
            QLatin1String(c.Expected))
            << c.Name;
    }
    TDBMainStations ungrouped;
    ungrouped.SetStations({ { QStringLiteral("1"), QStringLiteral("a") },
                              { QStringLiteral("2"), QStringLiteral("b") } },
        QStringLiteral("1"));
    EXPECT_TRUE(ungrouped.ShowsStations());
    EXPECT_FALSE(ungrouped.ShowsGroupTabs()) << "only the group All";
    TDBMainStations single;
    // A group prefix alone brings no tabs: with one station there is nothing to switch to.
    single.SetStations({ { QStringLiteral("1"), QStringLiteral("G\\a") } }, QStringLiteral("1"));
    EXPECT_FALSE(single.ShowsStations());
    EXPECT_FALSE(single.ShowsGroupTabs());
}
