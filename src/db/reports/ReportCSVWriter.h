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

#include <QByteArray>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <vector>

class IDBAccess;
class IPersistentObject;
class IPlayLogReportStream;
class IStrings;
class QIODevice;
class TReportCells;
struct TDBRequest;

class TReportCSVWriter {
public:
    TReportCSVWriter(QIODevice& iDevice, bool iSpreadsheetSafe);

    // The byte-order mark and the captions.
    void WriteHeader(const QStringList& iCaptions);
    void WriteRow(const QStringList& iCells);
    // A row of iCount cells whose texts iAppend(text, i) appends, for cell i, to the
    // writer's own text, with no text of a cell's own.
    template <class TAppend> void WriteRowInPlace(std::size_t iCount, TAppend&& iAppend)
    {
        for (std::size_t i = 0; i < iCount; ++i) {
            const qsizetype from = BeginCell(i);
            iAppend(fText, i);
            EndCell(from);
        }
        EndRow();
    }
    // Writes what is buffered; raises when the device took less.
    void Flush();

    // The report's rows 0 .. iRowCount - 1 (from iRow) in the columns iColumns, with the
    // cell texts of iCells, into iFilename.
    static void Save(const QString& iFilename, const TReportCells& iCells,
        const std::vector<int>& iColumns, int iRowCount,
        const std::function<Ref<IPersistentObject>(int)>& iRow, bool iSpreadsheetSafe);
    // The On Air Log the request asks for, read from iStream row by row as Save writes the
    // rows of its objects: the same file, without an object made or a row kept; its first
    // iMaxRows rows where iMaxRows is not negative. The rows written.
    static int SaveLog(const QString& iFilename, const TReportCells& iCells,
        const std::vector<int>& iColumns, IPlayLogReportStream& iStream, const TDBRequest& iRequest,
        bool iSpreadsheetSafe, int iMaxRows = -1);
    // SaveLog of the log that GET iURL with iParameters asks of the database for
    // iStation, read through a backend of iAccess; false (nothing written) where the
    // access's backends cannot give the log row by row (a database server's client).
    static bool SaveLogOf(const QString& iFilename, const TReportCells& iCells,
        const std::vector<int>& iColumns, IDBAccess& iAccess, const QString& iStation,
        const QString& iURL, const Ref<IStrings>& iParameters, bool iSpreadsheetSafe, int iMaxRows);

private:
    // The file of the columns' captions and the rows iRows writes (given the writer and a
    // list of as many cells as columns to fill), through a temporary file.
    static void SaveFile(const QString& iFilename, const std::vector<int>& iColumns,
        bool iSpreadsheetSafe, const std::function<void(TReportCSVWriter&, QStringList&)>& iRows);

    void Append(const QStringList& iFields, bool iCells);
    // The separator before cell iIndex of a row; where the cell's text begins.
    qsizetype BeginCell(std::size_t iIndex);
    // The cell's text from iFrom on written as its field.
    void EndCell(qsizetype iFrom);
    void EndRow();

    QIODevice& fDevice;
    bool fSpreadsheetSafe;
    // The lines not written yet, encoded as they go out, and the room of their bytes.
    QString fText;
    QByteArray fBytes;
};
