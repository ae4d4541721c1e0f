/*
 * Turns the importer's entries into display strings, one row per entry in the same order, without
 * touching any widget.
 */
#include "gui/config/dbimporter/DBImporterStatusRows.h"

#include <QLocale>

std::vector<TDBImporterStatusRow> DBImporterStatusRows(const std::vector<TImportInfo>& iEntries)
{
    // The default locale shapes the date alone; the time has a fixed 24-hour pattern, so half past
    // two in the afternoon reads 14:30:00 everywhere.
    const QLocale locale;
    std::vector<TDBImporterStatusRow> rows;
    rows.reserve(iEntries.size());
    for (const TImportInfo& entry : iEntries) {
        TDBImporterStatusRow row;
        row.Time = locale.toString(entry.TimeFound.date(), QLocale::ShortFormat) + u' '
            + entry.TimeFound.time().toString(QStringLiteral("HH:mm:ss"));
        row.Filename = entry.Filename;
        row.Status = ImportStateCaption(entry.State);
        if (entry.State == isDone)
            row.Status += QStringLiteral(", ID: ") + entry.ID;
        else if (entry.State == isError || entry.State == isSkipped)
            row.Status += QStringLiteral(": ") + entry.ErrorMessage;
        rows.push_back(std::move(row));
    }
    return rows;
}
