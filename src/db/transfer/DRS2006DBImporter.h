#pragma once

// TDRS2006v3DBImporter ("DRS2006v3", "DRS2006 v3 HRDat"): the delimited audio catalogue
// (UTF-8) another station program exports, one record per audio file named relative to
// the database's first storage. A file already in the library changes its item (only the
// fields switched on in the configuration's section "DRS2006Import", never the duration);
// any other becomes a new file item with every field, read from the record alone. Times
// are texts in the locale's time format (two parts: hours and minutes); a text that is no
// time gives 0. A name that, once resolved ("\\" read as "/", "." and ".." applied),
// leaves the storage is refused with a note.
//
// Threads: one import at a time per object.

#include "db/transfer/LineBasedDBImporter.h"

#include <QString>

class TDRS2006v3DBImporter : public TLineBasedDBImporter {
public:
    static const TClassInfo& ClassInfo();

    using TLineBasedDBImporter::TLineBasedDBImporter;

    // Seconds of a time text in the locale's format with the separator iSeparator; 0 for
    // a text that is no time.
    static double LocaleTimeText(const QString& iText, QChar iSeparator);

protected:
    ~TDRS2006v3DBImporter() override = default;

    void BeginImport(const Ref<IDBAccess>& iDatabase) override;
    void ImportLine(const Ref<IDBAccess>& iDatabase, const QString& iLine, QString& oStatus,
        const TItemCallback& iCallbackNew, const TItemCallback& iCallbackModified) override;
    TLibraryFileEncoding GetEncoding() override { return TLibraryFileEncoding::Utf8WithBOM; }

private:
    QString fStorageLocation;
    QString fDelimiter;
    QChar fTimeSeparator = u':';
    bool fImportArtist = true;
    bool fImportTitle = true;
    bool fImportAlbum = true;
    bool fImportYear = true;
    bool fImportComment = true;
    bool fImportEndType = true;
    bool fImportRamp = true;
    bool fImportFadeOut = true;
    bool fImportCategory = true;
};
