#pragma once

// TReportCSVWriter: the CSV file of a report, written as it goes, so that a year's log
// takes no more memory than a row: UTF-8 with a byte-order mark, CR LF after every line,
// fields quoted as RFC 4180 has it (a field with a comma, a quote or a line break in
// quotes, inner quotes doubled). The first line holds the captions of the columns.
//
// Spreadsheet-safe output, when asked for: a cell that begins with "=", "+", "-", "@", a
// tab or a CR, which a spreadsheet would take for a formula, is written as text: in quotes
// behind an apostrophe.
//
// Save writes through a temporary file that replaces the target only when every row is
// written; a failure raises and leaves the target as it was. Any thread, one object at a
// time.

#include "core/Interface.h"

#include <QStringList>

#include <functional>
#include <vector>

class IPersistentObject;
class QIODevice;
class TReportCells;

class TReportCSVWriter {
public:
    TReportCSVWriter(QIODevice& iDevice, bool iSpreadsheetSafe);

    // The byte-order mark and the captions.
    void WriteHeader(const QStringList& iCaptions);
    void WriteRow(const QStringList& iCells);
    // Writes what is buffered; raises when the device took less.
    void Flush();

    // The report's rows 0 .. iRowCount - 1 (from iRow) in the columns iColumns, with the
    // cell texts of iCells, into iFilename.
    static void Save(const QString& iFilename, const TReportCells& iCells,
        const std::vector<int>& iColumns, int iRowCount,
        const std::function<Ref<IPersistentObject>(int)>& iRow, bool iSpreadsheetSafe);

private:
    void Append(const QStringList& iFields, bool iCells);

    QIODevice& fDevice;
    bool fSpreadsheetSafe;
    // The lines not written yet, encoded as they go out.
    QString fText;
};
