#include "db/reports/ReportCSVWriter.h"

#include "db/reports/ReportCells.h"

#include "core/DelimitedText.h"
#include "core/Exception.h"
#include "core/PersistentStorageIntf.h"

#include <QSaveFile>

namespace {

// Characters gathered before they go to the device.
constexpr qsizetype kBufferChars = 128 * 1024;

bool LooksLikeFormula(const QString& iText)
{
    if (iText.isEmpty())
        return false;
    const QChar c = iText.front();
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
}

} // namespace

TReportCSVWriter::TReportCSVWriter(QIODevice& iDevice, bool iSpreadsheetSafe)
    : fDevice(iDevice)
    , fSpreadsheetSafe(iSpreadsheetSafe)
{
}

void TReportCSVWriter::WriteHeader(const QStringList& iCaptions)
{
    fText += QChar(0xFEFF);
    Append(iCaptions, false);
}

void TReportCSVWriter::WriteRow(const QStringList& iCells)
{
    Append(iCells, true);
}

void TReportCSVWriter::Append(const QStringList& iFields, bool iCells)
{
    static const TDelimitedTextWriter sWriter;
    // A formula as text: in quotes behind an apostrophe.
    static const TDelimitedTextWriter sQuoted([] {
        TDelimitedTextFormat format;
        format.Quoting = TDelimitedQuoting::Always;
        return format;
    }());
    for (qsizetype i = 0; i < iFields.size(); ++i) {
        if (i > 0)
            fText += u',';
        const QString& field = iFields[i];
        if (iCells && fSpreadsheetSafe && LooksLikeFormula(field))
            sQuoted.AppendField(fText, u'\'' + field);
        else
            sWriter.AppendField(fText, field);
    }
    fText += QStringLiteral("\r\n");
    if (fText.size() >= kBufferChars)
        Flush();
}

void TReportCSVWriter::Flush()
{
    if (fText.isEmpty())
        return;
    const QByteArray bytes = fText.toUtf8();
    if (fDevice.write(bytes) != bytes.size())
        throw Exception(QStringLiteral("Cannot write the report. %1").arg(fDevice.errorString()));
    fText.truncate(0);
}

void TReportCSVWriter::Save(const QString& iFilename, const TReportCells& iCells,
    const std::vector<int>& iColumns, int iRowCount,
    const std::function<Ref<IPersistentObject>(int)>& iRow, bool iSpreadsheetSafe)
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
    for (int row = 0; row < iRowCount; ++row) {
        iCells.RowTexts(iRow(row), iColumns, cells);
        writer.WriteRow(cells);
    }
    writer.Flush();
    if (!file.commit())
        throw Exception(
            QStringLiteral("Cannot create file \"%1\". %2").arg(iFilename, file.errorString()));
}
