/*
 * Reads a whole text file, decodes it, splits it into records and passes them one by one to the
 * descendant's ImportLine. BeginImport runs before the file is opened, so a descendant can load
 * its settings there, and BeforeRecords sees all the records before the first is imported.
 * RecordFormat decides whether quoted fields can span lines.
 */
#include "db/transfer/LineBasedDBImporter.h"

#include "core/DummyProgressIndicator.h"
#include "core/Exception.h"
#include "core/TextEncoding.h"
#include "core/Translate.h"

#include <QFile>

namespace {

// The records of iText, each without its line end.
QList<QStringView> LibraryFileRecords(QStringView iText, const TDelimitedTextFormat& iFormat)
{
    // The views point into iText and copy nothing, so the caller's text must stay alive and
    // unchanged while they are used.
    QList<QStringView> records;
    TDelimitedTextReader reader(iText, iFormat);
    QStringView record;
    while (reader.NextRecordText(record))
        records << record;
    return records;
}

} // namespace

const TClassInfo& TLineBasedDBImporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TLineBasedDBImporter, TBaseDBImporter>("TLineBasedDBImporter");
    return sInfo;
}

TDelimitedTextFormat TLineBasedDBImporter::RecordFormat(QStringView)
{
    TDelimitedTextFormat format;
    // A null quote character turns quoting off, so quotation marks are ordinary text and every
    // line break ends a record.
    format.Quote = QChar();
    return format;
}

void TLineBasedDBImporter::ImportWithCallback(const Ref<IDBAccess>& iDatabase,
    const QString& iFilename, const TItemCallback& iCallbackModified,
    const TItemCallback& iCallbackNew, const Ref<IProgressIndicator>& iProgress)
{
    BeginImport(iDatabase);
    Ref<IProgressIndicator> progress = iProgress;
    EnsureProgressIndicator(progress);
    QFile file(iFilename);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(_("Cannot read %1: %2").arg(iFilename, file.errorString()));
    const QByteArray bytes = file.readAll();
    QString text;
    if (GetEncoding() == TLibraryFileEncoding::Utf8WithBOM) {
        const QByteArrayView view(bytes);
        // The mark is optional: a file without it is decoded from its first byte.
        text = QString::fromUtf8(view.startsWith("\xEF\xBB\xBF") ? view.sliced(3) : view);
    } else {
        std::optional<QStringConverter::Encoding> encoding;
        text = DecodeTextWithBOM(bytes, encoding);
    }
    const QList<QStringView> records = LibraryFileRecords(text, RecordFormat(text));
    BeforeRecords(iDatabase, records);
    const Ref<ISimpleProgressIndicatorAccess> steps
        = progress->StartSimpleProgress(records.size(), rmNumber);
    const Ref<IBaseProgressIndicatorAccess> texts = Supports<IBaseProgressIndicatorAccess>(steps);
    for (const QStringView record : records) {
        QString status;
        // ImportLine takes the callback for new items first, this method the one for modified
        // items. Both have the same type, so the compiler would not notice a swap.
        ImportLine(iDatabase, record.toString(), status, iCallbackNew, iCallbackModified);
        if (texts)
            texts->SetCurrentItem(status);
        steps->StepIt();
    }
}
