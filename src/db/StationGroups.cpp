/*
 * Arranges stations into groups by the backslashes in their names, and reads the schema version
 * from the config table. The groups are copies of the station list given, so later changes to that
 * list do not reach them.
 */
#include "db/intf/StationGroups.h"

#include "core/QuorvaneTypes.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <algorithm>

// Compares IDs exactly and answers -1 when none matches.
int TDBStationGroup::IndexOfStation(const QString& iID) const
{
    for (std::size_t i = 0; i < Stations.size(); ++i)
        if (Stations[i].ID == iID)
            return static_cast<int>(i);
    return -1;
}

TDBStationGroupArray BuildStationGroups(const TDBStationInfoArray& iStations)
{
    TDBStationGroupArray groups;
    // The first group holds the whole list under unshortened names and is there even when the list
    // is empty.
    groups.push_back(TDBStationGroup { _("All"), iStations });
    QStringList names;
    for (const TDBStationInfo& s : iStations) {
        // The last backslash divides group from station: "North\Coast\Radio 1" belongs to
        // "North\Coast". A name without one appears only in the first group.
        const qsizetype at = s.Name.lastIndexOf(QLatin1Char('\\'));
        if (at < 0)
            continue;
        const QString group = s.Name.left(at);
        bool known = false;
        for (const QString& n : names)
            known = known || n.compare(group, Qt::CaseInsensitive) == 0;
        if (!known)
            names.append(group);
    }
    std::stable_sort(names.begin(), names.end(),
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (const QString& group : names) {
        TDBStationGroup g { group, {} };
        // The closing backslash keeps "Nor" from taking the stations of "North". If "North" is a
        // group too, it also lists the station above, as "Coast\Radio 1".
        const QString prefix = group + QLatin1Char('\\');
        for (const TDBStationInfo& s : iStations)
            if (s.Name.startsWith(prefix))
                g.Stations.push_back(TDBStationInfo { s.ID, s.Name.mid(prefix.size()) });
        groups.push_back(std::move(g));
    }
    return groups;
}

int GetSchemaVersion(const SQLConnectionPtr& iConnection)
{
    // The name as a value and the query as a batch: a server checks the version on every
    // request, and PostgreSQL keeps the query prepared with its plan for the connection.
    SQLStatementPtr s = iConnection->PrepareStatement(
        QStringLiteral("SELECT value FROM config WHERE name=:name"));
    s->SetStringByName(QStringLiteral("name"), QStringLiteral("schemaversion"));
    SQLResultSetPtr r = iConnection->ExecuteQueries({ s })->NextResult();
    if (!r->First())
        throw EMessage(_("Unable to retrieve schema version"));
    bool ok = false;
    const int v = r->GetString(1).trimmed().toInt(&ok);
    // A value that is no number counts as version 0, while a missing row raises.
    return ok ? v : 0;
}

Ref<IStrings> StationInfoArrayToStrings(const TDBStationInfoArray& iStations)
{
    Ref<IStrings> result = CreateStrings();
    // ID "3" with the name "Radio 1" gives the line "3=Radio 1".
    for (const TDBStationInfo& station : iStations)
        result->Add(station.ID + u'=' + station.Name);
    return result;
}
