/*
 * Writes report rows as comma-separated UTF-8 text, gathered in a text buffer that goes to the
 * device in large blocks. Rows arrive as lists of finished cells or, for a streamed log, are built
 * cell by cell in the buffer itself. SaveFile carries both ways: it opens the file, writes the
 * captions, lets a callback add the rows, then flushes and commits. An exception before the commit
 * leaves an existing file of that name as it was.
 */
#include "db/reports/ReportCSVWriter.h"

#include "db/reports/ReportCells.h"

#include "db/intf/DatabaseIntf.h"
#include "db/intf/PlayLogReportStreamIntf.h"
#include "db/intf/DBAccessIntf.h"

#include "core/DelimitedText.h"
#include "core/Exception.h"
#include "core/PersistentStorageIntf.h"

#include <QSaveFile>
#include <QStringEncoder>

#include <exception>

namespace {

// Characters gathered before they go to the device.
constexpr qsizetype kBufferChars = 128 * 1024;

// Whether a spreadsheet could take the cell for a formula, judged by its first character alone.
// Negative numbers match too: in spreadsheet-safe mode -5 becomes '-5 in double quotes.
bool LooksLikeFormula(QStringView iText)
{
    if (iText.isEmpty())
        return false;
    const QChar c = iText.front();
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
}

const TDelimitedTextWriter kReportFieldWriter;

// A formula as text: in quotes behind an apostrophe.
const TDelimitedTextWriter kReportFormulaWriter([] {
    TDelimitedTextFormat format;
    format.Quoting = TDelimitedQuoting::Always;
    return format;
}());

} // namespace

TReportCSVWriter::TReportCSVWriter(QIODevice& iDevice, bool iSpreadsheetSafe)
    : fDevice(iDevice)
    , fSpreadsheetSafe(iSpreadsheetSafe)
{
}

void TReportCSVWriter::WriteHeader(const QStringList& iCaptions)
{
    // The byte order mark lets a reader recognise UTF-8. It has to be the first character of the
    // output, so the header comes before any row.
    fText += QChar(0xFEFF);
    Append(iCaptions, false);
}

void TReportCSVWriter::WriteRow(const QStringList& iCells)
{
    Append(iCells, true);
}

void TReportCSVWriter::Append(const QStringList& iFields, bool iCells)
{
    for (qsizetype i = 0; i < iFields.size(); ++i) {
        if (i > 0)
            fText += u',';
        const QString& field = iFields[i];
        if (iCells && fSpreadsheetSafe && LooksLikeFormula(field))
            kReportFormulaWriter.AppendField(fText, u'\'' + field);
        else
            kReportFieldWriter.AppendField(fText, field);
    }
    EndRow();
}

// Answers where the cell's text begins, behind the comma. The text is then appended to fText, and
// EndCell gets this position.
qsizetype TReportCSVWriter::BeginCell(std::size_t iIndex)
{
    if (iIndex > 0)
        fText += u',';
    return fText.size();
}

// The cell must be the last thing in fText. A formula is cut out and appended again behind an
// apostrophe; other text stays where it is for the field writer to finish.
void TReportCSVWriter::EndCell(qsizetype iFrom)
{
    if (fSpreadsheetSafe && LooksLikeFormula(QStringView(fText).mid(iFrom))) {
        const QString field = u'\'' + fText.mid(iFrom);
        fText.truncate(iFrom);
        kReportFormulaWriter.AppendField(fText, field);
        return;
    }
    kReportFieldWriter.FieldAppended(fText, iFrom);
}

void TReportCSVWriter::EndRow()
{
    fText += QStringLiteral("\r\n");
    // Checked between rows only, since a flush inside a row would empty the buffer and invalidate
    // the position from BeginCell.
    if (fText.size() >= kBufferChars)
        Flush();
}

void TReportCSVWriter::Flush()
{
    if (fText.isEmpty())
        return;
    // Into the bytes of the flush before, whose room is kept.
    fBytes.resize(fText.size() * 3);
    // Three bytes per UTF-16 unit is the most UTF-8 needs (a surrogate pair takes four for two
    // units), and appendToBuffer relies on that room being there. The pointer it returns marks the
    // end of the bytes used.
    QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    fBytes.truncate(utf8.appendToBuffer(fBytes.data(), fText) - fBytes.constData());
    // A lone surrogate: written as the text's own encoding writes it.
    if (utf8.hasError())
        fBytes = fText.toUtf8();
    const QByteArray& bytes = fBytes;
    if (fDevice.write(bytes) != bytes.size())
        throw Exception(QStringLiteral("Cannot write the report. %1").arg(fDevice.errorString()));
    fText.truncate(0);
}

void TReportCSVWriter::SaveFile(const QString& iFilename, const std::vector<int>& iColumns,
    bool iSpreadsheetSafe, const std::function<void(TReportCSVWriter&, QStringList&)>& iRows)
{
    QSaveFile file(iFilename);
    if (!file.open(QIODevice::WriteOnly))
        throw Exception(
            QStringLiteral("Cannot create file \"%1\". %2").arg(iFilename, file.errorString()));
    TReportCSVWriter writer(file, iSpreadsheetSafe);
    QStringList cells;
    for (const int column : iColumns)
        cells << TReportCells::Caption(column);
    writer.WriteHeader(cells);
    // The cells of each row in the list of the captions', kept from row to row.
    iRows(writer, cells);
    // Writes the last rows, which did not fill a block; the commit knows nothing of text still in
    // the buffer.
    writer.Flush();
    if (!file.commit())
        throw Exception(
            QStringLiteral("Cannot create file \"%1\". %2").arg(iFilename, file.errorString()));
}

void TReportCSVWriter::Save(const QString& iFilename, const TReportCells& iCells,
    const std::vector<int>& iColumns, int iRowCount,
    const std::function<Ref<IPersistentObject>(int)>& iRow, bool iSpreadsheetSafe)
{
    SaveFile(iFilename, iColumns, iSpreadsheetSafe,
        [&](TReportCSVWriter& ioWriter, QStringList& ioCells) {
            for (int row = 0; row < iRowCount; ++row) {
                iCells.RowTexts(iRow(row), iColumns, ioCells);
                ioWriter.WriteRow(ioCells);
            }
        });
}

namespace {

// Ends the reading of a log once the rows wanted are written.
struct TReportRowsWritten : std::exception { };

} // namespace

// Answers the number of rows written. An iMaxRows of 0 gives a file with captions only; a negative
// one sets no limit, as the count does not meet it.
int TReportCSVWriter::SaveLog(const QString& iFilename, const TReportCells& iCells,
    const std::vector<int>& iColumns, IPlayLogReportStream& iStream, const TDBRequest& iRequest,
    bool iSpreadsheetSafe, int iMaxRows)
{
    int rows = 0;
    SaveFile(iFilename, iColumns, iSpreadsheetSafe, [&](TReportCSVWriter& ioWriter, QStringList&) {
        // Caught inside the callback, so that SaveFile goes on to flush and commit the shortened
        // log. Any other exception passes through and the file is not committed.
        try {
            if (iMaxRows == 0)
                return;
            iStream.StreamPlayLog(iRequest, [&](const TPlayLogReportRow& iRow) {
                // The row is valid during this call only, so its cells go into the buffer at once.
                ioWriter.WriteRowInPlace(iColumns.size(), [&](QString& ioText, std::size_t i) {
                    iCells.AppendCell(ioText, iRow, iColumns[i]);
                });
                // Counted after writing: with iMaxRows 2 the second row is still in the file when
                // the exception stops the stream.
                if (++rows == iMaxRows)
                    throw TReportRowsWritten();
            });
        } catch (const TReportRowsWritten&) {
        }
    });
    return rows;
}

// Answers false before any file is created when the backend cannot stream its log, which leaves
// the caller free to get the report another way.
bool TReportCSVWriter::SaveLogOf(const QString& iFilename, const TReportCells& iCells,
    const std::vector<int>& iColumns, IDBAccess& iAccess, const QString& iStation,
    const QString& iURL, const Ref<IStrings>& iParameters, bool iSpreadsheetSafe, int iMaxRows)
{
    const Ref<IPlayLogReportStream> stream = Supports<IPlayLogReportStream>(iAccess.GetBackend());
    if (!stream)
        return false;
    TDBRequest request;
    request.Method = QStringLiteral("GET");
    request.Document = iURL;
    request.Station = iStation;
    request.Parameters = iParameters;
    SaveLog(iFilename, iCells, iColumns, *stream, request, iSpreadsheetSafe, iMaxRows);
    return true;
}
