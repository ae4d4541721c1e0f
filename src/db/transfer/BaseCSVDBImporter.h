#pragma once

// TBaseCSVDBImporter: reads the system's own CSV file (UTF-8, its byte-order mark
// skipped) back: the first record names the columns, every later one describes an item.
// The delimiter is found in the first line (a tab when it holds one, else the most
// frequent of the configured delimiter, "," and ";"); quotes are read with the configured
// quote character, so that a quoted field may hold the delimiter and line breaks; blanks
// around a field outside its quotes are dropped. A value "-" leaves its field as it is.
//
// A record names its stored item by "ID" (an ID that does not load skips the record), else
// "Filename", else "ExternalID" (not found: none), else, unless the import is exact, the
// first item of the same artist and title in any letter case. Its values are applied to a
// copy of the stored item, reported when it then differs; a record of no stored item
// becomes a new item (a file item of its "Filename" when that lies inside the database's
// storages, see TDBImportedFilenames, else a dummy). A record without an external ID keeps
// the stored one. Columns that no field of the item takes become its attributes.
//
// Threads: one import at a time per object.

#include "db/transfer/DBImportedFilenames.h"
#include "db/transfer/LineBasedDBImporter.h"

#include <QHash>

#include <memory>

class IPersistentArray;
class IPersistentObject;

class TBaseCSVDBImporter : public TLineBasedDBImporter {
public:
    static const TClassInfo& ClassInfo();

    using TLineBasedDBImporter::TLineBasedDBImporter;

protected:
    ~TBaseCSVDBImporter() override = default;

    void BeginImport(const Ref<IDBAccess>& iDatabase) override;
    void ImportLine(const Ref<IDBAccess>& iDatabase, const QString& iLine, QString& oStatus,
        const TItemCallback& iCallbackNew, const TItemCallback& iCallbackModified) override;
    TDelimitedTextFormat RecordFormat(QStringView iText) override;
    // Loads the stored items of the records' IDs in batches, where one request per record
    // would make a large file's import wait on as many requests.
    void BeforeRecords(
        const Ref<IDBAccess>& iDatabase, const QList<QStringView>& iRecords) override;
    TLibraryFileEncoding GetEncoding() override { return TLibraryFileEncoding::Utf8WithBOM; }

    // Whether items are found only by ID, file name and external ID.
    virtual bool ExactMatch() { return false; }

private:
    Ref<IPlaylistItem> FindStoredItem(
        const Ref<IDBAccess>& iDatabase, QHash<QString, QString>& ioValues, bool& oSkip);
    Ref<IPlaylistItem> FindByArtistAndTitle(
        const Ref<IDBAccess>& iDatabase, const QString& iArtist, const QString& iTitle);
    void ApplyValues(const Ref<IPlaylistItem>& iItem, QHash<QString, QString>& ioValues);

    TDelimitedTextFormat fFormat;
    QStringList fFields;
    bool fFirstLine = true;
    QHash<QString, Ref<IPersistentArray>> fTitleCache;
    // The records of the stored items of the file's IDs, by ID.
    QHash<QString, Ref<IPersistentObject>> fStoredByID;
    std::unique_ptr<TDBImportedFilenames> fFilenames;
};
