#pragma once

// Stations grouped by name: a station named "group\rest" belongs to the group before the
// last backslash. The first group, "All", lists every station under its full name; then
// one group per group name, sorted without regard to case, lists its stations under the
// rest of their names. Also the stations as name=value lines and the schema version of a
// database.

#include "db/intf/DBTypes.h"
#include "platform/sql/SQLIntf.h"

class IStrings;
template <class T> class Ref;

struct TDBStationGroup {
    QString Name;
    TDBStationInfoArray Stations;

    // The position of the first station with that ID, -1 when absent.
    int IndexOfStation(const QString& iID) const;
};
using TDBStationGroupArray = std::vector<TDBStationGroup>;

TDBStationGroupArray BuildStationGroups(const TDBStationInfoArray& iStations);
// One line "ID=Name" per station, in order.
Ref<IStrings> StationInfoArrayToStrings(const TDBStationInfoArray& iStations);

// The "schemaversion" value of the config table: EMessage "Unable to retrieve schema
// version" without one, 0 when it is no number.
int GetSchemaVersion(const SQLConnectionPtr& iConnection);
