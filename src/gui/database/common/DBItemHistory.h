#pragma once

// TDBItemHistory: what the "History" page of a library item's properties shows, without
// widgets: the plays of the item as the library lists them ("Time", "Duration" in
// seconds on air, "Studio", "ListenersStart", "ListenersStop"), their cell texts and
// their order by a column, and the plain-text report of the plays within a period
// (every play, or those whose day lies from the first to the last day). The report is
// written to a private temporary file of its own, which the desktop's handler then opens;
// the opener is replaceable. The period presets of the period dialog are PeriodRange.
// Main thread only, apart from the free functions.

#include "core/DateTimeRoutines.h"
#include "core/Interface.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

class IPersistentStorage;

struct TDBHistoryEntry {
    TDateTime Time = 0;
    double Duration = 0;
    QString Studio;
    int ListenersStart = 0;
    int ListenersStop = 0;
};

enum TDBHistoryColumn { hcDateTime, hcDuration, hcStudio, hcListenersStart, hcListenersStop };

// The presets of the period dialog, in its order.
enum TDBHistoryPeriod {
    hpAll,
    hpToday,
    hpThisWeek,
    hpThisMonth,
    hpThisQuarter,
    hpThisYear,
    hpYesterday,
    hpLastWeek,
    hpLastMonth,
    hpLastQuarter,
    hpLastYear,
    hpCustom
};

// The first and last day of the preset on iToday (weeks begin on Monday); "All" and
// "Custom" give iCurrent unchanged.
std::pair<QDate, QDate> PeriodRange(
    TDBHistoryPeriod iPeriod, const QDate& iToday, const std::pair<QDate, QDate>& iCurrent);

class TDBItemHistory {
public:
    // Shows the report file; QDesktopServices unless replaced (none restores it).
    using TOpener = std::function<void(const QString& iFilename)>;
    static void SetOpener(TOpener iOpener);

    // The entries of the answer, in its order (none for an answer that is no array).
    void Load(const Ref<IPersistentStorage>& iAnswer);
    const std::vector<TDBHistoryEntry>& Entries() const { return fEntries; }

    static QString CellText(const TDBHistoryEntry& iEntry, TDBHistoryColumn iColumn);
    // Negative, 0 or positive as iA sorts before, with or after iB by the column
    // ascending: times, durations and listener numbers as numbers, studios case-sensitively.
    static int Compare(
        const TDBHistoryEntry& iA, const TDBHistoryEntry& iB, TDBHistoryColumn iColumn);

    // The report's lines; with iAll every entry counts, else those of the days from
    // iFirst to iLast.
    QStringList ReportLines(const QString& iItemID, const QString& iArtist, const QString& iTitle,
        bool iAll, const QDate& iFirst, const QDate& iLast) const;
    // Writes the lines (CR LF) to a new private temporary file and opens it; its name.
    // A file that cannot be written raises.
    static QString WriteAndOpenReport(const QStringList& iLines);

private:
    std::vector<TDBHistoryEntry> fEntries;
};
