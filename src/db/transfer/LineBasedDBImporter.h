#pragma once

// TLineBasedDBImporter: the base of the library importers that read a text file record
// by record. An import: BeginImport, the whole file read with the format's encoding (its
// byte-order mark skipped), split into records, then ImportLine of each record in order
// (the first included), its status text (the item's title, or a note on the record) shown
// as the progress's current step. A record is a line, unless the format's records quote:
// then a line break inside a quoted field belongs to the record (a comment of two lines
// stays one record).
//
// Threads: one import at a time per object.

#include "db/transfer/BaseDBImporter.h"
#include "db/transfer/LineBasedDBLibraryExporter.h"

#include "core/DelimitedText.h"

class TLineBasedDBImporter : public TBaseDBImporter {
public:
    static const TClassInfo& ClassInfo();

    using TBaseDBImporter::TBaseDBImporter;

protected:
    ~TLineBasedDBImporter() override = default;

    void ImportWithCallback(const Ref<IDBAccess>& iDatabase, const QString& iFilename,
        const TItemCallback& iCallbackModified, const TItemCallback& iCallbackNew,
        const Ref<IProgressIndicator>& iProgress) override;

    virtual void BeginImport(const Ref<IDBAccess>& iDatabase) { }
    // Every record of the file, before the first ImportLine: where a format looks up its
    // stored items in one go.
    virtual void BeforeRecords(const Ref<IDBAccess>& iDatabase, const QList<QStringView>& iRecords)
    {
    }
    virtual void ImportLine(const Ref<IDBAccess>& iDatabase, const QString& iLine, QString& oStatus,
        const TItemCallback& iCallbackNew, const TItemCallback& iCallbackModified)
        = 0;
    // The format of the records of iText (the whole file): its quote character says
    // whether a quoted field may hold line breaks. Plain lines here (no quote).
    virtual TDelimitedTextFormat RecordFormat(QStringView iText);
    // Ansi: the legacy code page unless the file is valid UTF-8 or marked otherwise.
    virtual TLibraryFileEncoding GetEncoding() { return TLibraryFileEncoding::Ansi; }
};
