#pragma once

// TDBMainStations: the stations of the database program's main window without the
// widgets: the groups of the stations' names (db/intf/StationGroups.h: "All" first), which
// group's tabs are shown, the station shown, and the window caption. With fewer than two
// stations there is neither a Station menu nor a tab set; the group tabs show only when
// the names make more than the one group "All". Choosing a group shows its stations (the
// names less the group prefix) without switching; a station that is not in the shown
// group brings back the group "All". Main thread only.

#include "db/intf/StationGroups.h"

#include <QStringList>

class TDBMainStations {
public:
    // The stations in database order; the current station becomes iCurrent and the group
    // "All" is shown.
    void SetStations(const TDBStationInfoArray& iStations, const QString& iCurrent);

    const TDBStationInfoArray& Stations() const { return fGroups.front().Stations; }
    const TDBStationGroupArray& Groups() const { return fGroups; }
    // The Station menu and the station tabs.
    bool ShowsStations() const { return Stations().size() > 1; }
    bool ShowsGroupTabs() const { return ShowsStations() && fGroups.size() > 1; }
    QStringList GroupNames() const;

    int ShownGroup() const { return fShownGroup; }
    // Shows the group's stations; an index out of range is ignored.
    void ShowGroup(int iGroup);
    // The tabs of the shown group.
    QStringList StationTabs() const;
    // The current station's tab in the shown group; -1 when it is not in it.
    int CurrentTab() const;
    // The station of a tab of the shown group, and of an entry of the Station menu (the
    // stations of "All"); empty when out of range.
    QString StationOfTab(int iTab) const;
    QString StationOfMenuEntry(int iEntry) const;
    // The current station's entry in the Station menu; -1 when it is none of them.
    int CurrentMenuEntry() const;

    const QString& CurrentStation() const { return fCurrent; }
    // Switches; the group "All" is shown when the station is not in the shown group.
    void SetCurrentStation(const QString& iID);
    // The station's name as listed in "All"; empty for an unknown station.
    QString StationName(const QString& iID) const;

    // "QuorvaneDB - <database>" with fewer than two stations, else with " - <station>"
    // behind; "<instance name> - " in front when the instance has a name.
    QString Caption(const QString& iInstanceName, const QString& iDatabaseCaption) const;

private:
    TDBStationGroupArray fGroups { TDBStationGroup {} };
    int fShownGroup = 0;
    QString fCurrent;
};
