#pragma once

// TPlayLogReportRow: one row of the On Air Log report as the play-log route reads it from
// the log: the values its JSON object carries ("Time" there as ISO text), before any
// object is made. A long log is read into one of these row after row.

#include <QString>

#include <functional>

// The texts of a played item, the same in every row of the item.
struct TPlayLogItemTexts {
    // The item's ID as text, "0" for an item deleted since it was logged.
    QString Item;
    QString Artist;
    QString Title;
    // The item type's key.
    QString ItemType;
    // The item's duration in seconds as the database's text (empty for none).
    QString ItemDuration;
};

struct TPlayLogReportRow {
    // The play's start in the stored form (days since 1899-12-30).
    double Time = 0;
    // The item's texts, shared by the rows of the item; never null in a row given out.
    const TPlayLogItemTexts* Item = nullptr;
    QString Studio;
    // Seconds played; 0 for a play whose stop was never logged.
    double Duration = 0;
    QString PlaybackID;
    double ListenersStart = 0;
    double ListenersStop = 0;
};

// Takes the rows of a log in their order; each row is valid during the call only.
using TPlayLogRowSink = std::function<void(const TPlayLogReportRow&)>;
