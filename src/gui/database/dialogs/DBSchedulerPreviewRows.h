#pragma once

// The rows of the scheduler preview's slot tree, without widgets: the entries of a batch
// of hour playlists grouped in their own order, by station (only when the batch holds
// more than one: a station that comes back after another gets a row of its own again),
// then by day, then one row per slot; and the icon a slot's playlist earns.

#include "db/intf/DBSlotPlaylists.h"

#include <QString>

#include <functional>
#include <vector>

struct TDBSchedulerPreviewRow {
    enum TKind { Station, Day, Slot };
    TKind Kind = Slot;
    // The station's name, the day's long date, the slot's short time.
    QString Text;
    // The day or slot.
    TDateTime Time = 0;
    // The batch's entry of a slot row; -1 for the others.
    int Entry = -1;
    std::vector<TDBSchedulerPreviewRow> Children;
};

// iStationName gives a station's name by ID.
std::vector<TDBSchedulerPreviewRow> BuildSchedulerPreviewRows(const TDBSlotPlaylists& iBatch,
    const std::function<QString(const QString& iStation)>& iStationName);

// "cancel" with errors, else "error" with underruns, else "ok".
QString SchedulerPreviewIconName(int iErrorCount, int iUnderrunCount);
