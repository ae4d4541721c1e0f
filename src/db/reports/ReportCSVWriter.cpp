#include "db/reports/ReportCSVWriter.h"

#include "db/reports/ReportCells.h"

#include "core/DelimitedText.h"
#include "core/Exception.h"
#include "core/PersistentStorageIntf.h"

#include <QSaveFile>

namespace {

// Bytes gathered before they go to the device.
constexpr qsizetype kBufferBytes = 256 * 1024;

bool LooksLikeFormula(const QString& iText)
{
    if (iText.isEmpty())
        return false;
    const QChar c = iText.front();
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
}

QString QuotedAsText(const QString& iText)
{
    QString quoted = iText;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return QStringLiteral("\"'") + quoted + u'"';
}

} // namespace

TReportCSVWriter::TReportCSVWriter(QIODevice& iDevice, bool iSpreadsheetSafe)
    : fDevice(iDevice)
    , fSpreadsheetSafe(iSpreadsheetSafe)
{
}

void TReportCSVWriter::WriteHeader(const QStringList& iCaptions)
{
    fBuffer.append("\xEF\xBB\xBF");
    Append(iCaptions, false);
}

void TReportCSVWriter::WriteRow(const QStringList& iCells)
{
    Append(iCells, true);
}

void TReportCSVWriter::Append(const QStringList& iFields, bool iCells)
{
    static const TDelimitedTextWriter sWriter;
    QString line;
    for (qsizetype i = 0; i < iFields.size(); ++i) {
        if (i > 0)
            line += u',';
        const QString& field = iFields[i];
        line += iCells && fSpreadsheetSafe && LooksLikeFormula(field) ? QuotedAsText(field)
                                                                      : sWriter.Field(field);
    }
    line += QStringLiteral("\r\n");
    fBuffer.append(line.toUtf8());
    if (fBuffer.size() >= kBufferBytes)
        Flush();
}

void TReportCSVWriter::Flush()
{
    if (fBuffer.isEmpty())
        return;
    if (fDevice.write(fBuffer) != fBuffer.size())
        throw Exception(QStringLiteral("Cannot write the report. %1").arg(fDevice.errorString()));
    fBuffer.clear();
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
    for (int row = 0; row < iRowCount; ++row) {
        const Ref<IPersistentObject> object = iRow(row);
        cells.clear();
        for (const int column : iColumns)
            cells << iCells.Text(object, column);
        writer.WriteRow(cells);
    }
    writer.Flush();
    if (!file.commit())
        throw Exception(
            QStringLiteral("Cannot create file \"%1\". %2").arg(iFilename, file.errorString()));
}
