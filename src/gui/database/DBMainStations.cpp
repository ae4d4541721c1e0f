/*
 * Answers which tabs, menu entry and caption the window shows, from the station groups, the shown
 * group's index and the current station's ID. Tab methods look in the shown group, menu and name
 * methods in the first one, so a tab index and a menu index are not interchangeable. Both rely on
 * at least one group being there and on the shown index staying in range.
 */
#include "gui/database/DBMainStations.h"

void TDBMainStations::SetStations(const TDBStationInfoArray& iStations, const QString& iCurrent)
{
    fGroups = BuildStationGroups(iStations);
    // An index kept from the old groups could lie past the end of the new ones.
    fShownGroup = 0;
    fCurrent = iCurrent;
}

QStringList TDBMainStations::GroupNames() const
{
    QStringList names;
    for (const TDBStationGroup& group : fGroups)
        names.append(group.Name);
    return names;
}

void TDBMainStations::ShowGroup(int iGroup)
{
    // The other methods index fGroups with this value unchecked.
    if (iGroup >= 0 && iGroup < static_cast<int>(fGroups.size()))
        fShownGroup = iGroup;
}

QStringList TDBMainStations::StationTabs() const
{
    QStringList names;
    for (const TDBStationInfo& station : fGroups[fShownGroup].Stations)
        names.append(station.Name);
    return names;
}

int TDBMainStations::CurrentTab() const
{
    return fGroups[fShownGroup].IndexOfStation(fCurrent);
}

QString TDBMainStations::StationOfTab(int iTab) const
{
    const TDBStationInfoArray& stations = fGroups[fShownGroup].Stations;
    return iTab >= 0 && iTab < static_cast<int>(stations.size()) ? stations[iTab].ID : QString();
}

QString TDBMainStations::StationOfMenuEntry(int iEntry) const
{
    const TDBStationInfoArray& stations = Stations();
    return iEntry >= 0 && iEntry < static_cast<int>(stations.size()) ? stations[iEntry].ID
                                                                     : QString();
}

int TDBMainStations::CurrentMenuEntry() const
{
    return fGroups.front().IndexOfStation(fCurrent);
}

void TDBMainStations::SetCurrentStation(const QString& iID)
{
    // Set first, because CurrentTab looks up fCurrent.
    fCurrent = iID;
    if (CurrentTab() < 0)
        fShownGroup = 0;
}

QString TDBMainStations::StationName(const QString& iID) const
{
    const int at = fGroups.front().IndexOfStation(iID);
    return at < 0 ? QString() : Stations()[at].Name;
}

QString TDBMainStations::Caption(
    const QString& iInstanceName, const QString& iDatabaseCaption) const
{
    // The arguments are filled in together, so a "%1" inside a database or station name stays as
    // it is.
    QString caption = ShowsStations()
        ? QStringLiteral("%1 - %2 - %3")
              .arg(QStringLiteral("QuorvaneDB"), iDatabaseCaption, StationName(fCurrent))
        : QStringLiteral("%1 - %2").arg(QStringLiteral("QuorvaneDB"), iDatabaseCaption);
    if (!iInstanceName.isEmpty())
        caption = iInstanceName + QStringLiteral(" - ") + caption;
    return caption;
}
