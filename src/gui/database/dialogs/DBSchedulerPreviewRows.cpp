/*
 * Groups a batch into station, day and slot rows in one pass, opening a new group when the station
 * or date differs from the previous entry's, and picks the icon name for a slot.
 */
#include "gui/database/dialogs/DBSchedulerPreviewRows.h"

#include <cmath>

std::vector<TDBSchedulerPreviewRow> BuildSchedulerPreviewRows(const TDBSlotPlaylists& iBatch,
    const std::function<QString(const QString& iStation)>& iStationName)
{
    bool severalStations = false;
    for (std::size_t i = 1; i < iBatch.size(); ++i)
        if (iBatch[i].Station != iBatch[i - 1].Station)
            severalStations = true;

    std::vector<TDBSchedulerPreviewRow> top;
    // days and day point into growing vectors, so each is set again right after a push that may
    // move its target.
    std::vector<TDBSchedulerPreviewRow>* days = &top;
    const QString* station = nullptr;
    TDBSchedulerPreviewRow* day = nullptr;
    for (std::size_t i = 0; i < iBatch.size(); ++i) {
        const TDBSlotPlaylistsEntry& entry = iBatch[i];
        if (severalStations && (!station || *station != entry.Station)) {
            TDBSchedulerPreviewRow row;
            row.Kind = TDBSchedulerPreviewRow::Station;
            row.Text = iStationName(entry.Station);
            top.push_back(std::move(row));
            days = &top.back().Children;
            station = &entry.Station;
            // The next station needs a day row of its own even if the date stays the same.
            day = nullptr;
        }
        // The whole part is the date: 45000.25 and 45000.75 share day 45000, while 45001.0 opens a
        // new one.
        const TDateTime whole = std::floor(entry.Slot);
        if (!day || day->Time != whole) {
            TDBSchedulerPreviewRow row;
            row.Kind = TDBSchedulerPreviewRow::Day;
            row.Time = whole;
            row.Text = FormatDateTime(QStringLiteral("dddddd"), whole);
            days->push_back(std::move(row));
            day = &days->back();
        }
        TDBSchedulerPreviewRow slot;
        slot.Kind = TDBSchedulerPreviewRow::Slot;
        slot.Time = entry.Slot;
        slot.Text = FormatDateTime(QStringLiteral("t"), entry.Slot);
        slot.Entry = static_cast<int>(i);
        day->Children.push_back(std::move(slot));
    }
    return top;
}

QString SchedulerPreviewIconName(int iErrorCount, int iUnderrunCount)
{
    // Errors win: 1 error with 5 underruns gives "cancel".
    if (iErrorCount >= 1)
        return QStringLiteral("cancel");
    return iUnderrunCount >= 1 ? QStringLiteral("error") : QStringLiteral("ok");
}
