#pragma once

// TLineBasedDBLibraryExporter: the base of the library exporters that write one line per
// item. An export: BeginExport, the header lines (none unless a descendant adds them),
// then DoGenerateLine of each item, in the order given or, when the format shuffles, in an
// order drawn from the shuffle seed (a format that writes a record's line from the record
// itself, WritesRecord, makes no item of it: AppendRecordLine writes it); a non-empty
// footer; the lines EndExport adds. The lines are saved with the format's encoding (the
// legacy code page, or UTF-8 with a byte-order mark), each followed by CR LF, as they are
// made: they go out in chunks to a temporary file that is renamed into place at the end.
// An error of any step ends the export and leaves the file as it was.
//
// Threads: one export at a time per object.

#include "db/transfer/BaseFileDBLibraryExporter.h"

#include <QList>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

class IPersistentObject;
class IPlaylistItem;

enum class TLibraryFileEncoding { Ansi, Utf8WithBOM };

class TLineBasedDBLibraryExporter : public TBaseFileDBLibraryExporter {
public:
    static const TClassInfo& ClassInfo();

    using TBaseFileDBLibraryExporter::TBaseFileDBLibraryExporter;

    // The seed of the shuffled order (without one, each export draws its own).
    void SetShuffleSeed(std::uint64_t iSeed) { fShuffleSeed = iSeed; }

    // The ID the scheduler knows the item by: its external ID when the database uses
    // them, else its database ID.
    static QString ItemID(const Ref<IDBAccess>& iDatabase, const Ref<IPlaylistItem>& iItem);

protected:
    ~TLineBasedDBLibraryExporter() override = default;

    // An item of the export: its record, and its item unless the format writes the record's
    // line from the record (WritesRecord).
    struct TExportEntry {
        Ref<IPersistentObject> Record;
        Ref<IPlaylistItem> Item;
    };

    void DoExportItems(const Ref<IDBAccess>& iDatabase, const Ref<IPersistentArray>& iItems,
        const Ref<IProgressIndicator>& iProgress, const QString& iFilename) override;

    virtual void BeginExport(const Ref<IDBAccess>& iDatabase) { }
    // iItems: the items of the export, in the order they are written.
    virtual void DoGenerateHeader(const Ref<IDBAccess>& iDatabase,
        const QList<Ref<IPlaylistItem>>& iItems, QStringList& ioLines)
    {
    }
    // The header of the entries, in the order they are written: this default hands their
    // items to DoGenerateHeader (every entry has one unless WritesRecord says otherwise).
    virtual void DoGenerateEntriesHeader(const Ref<IDBAccess>& iDatabase,
        const std::vector<TExportEntry>& iEntries, QStringList& ioLines);
    // Whether the line of the record is written from the record itself, without its item
    // (AppendRecordLine); this default: never. Called after BeginExport.
    virtual bool WritesRecord(
        const Ref<IDBAccess>& iDatabase, const Ref<IPersistentObject>& iRecord)
    {
        return false;
    }
    // Appends the line of a record WritesRecord took (without its line end) to ioText.
    virtual void AppendRecordLine(
        QString& ioText, const Ref<IDBAccess>& iDatabase, const Ref<IPersistentObject>& iRecord)
    {
    }
    // ioLines: the lines written after the items' and the footer.
    virtual void EndExport(QStringList& ioLines) { }
    virtual QString DoGenerateFooter() { return {}; }
    virtual QString DoGenerateLine(const Ref<IDBAccess>& iDatabase, const Ref<IPlaylistItem>& iItem)
        = 0;
    // Appends the item's line (without its line end) to ioText: DoGenerateLine's unless a
    // format writes it in place.
    virtual void AppendLine(
        QString& ioText, const Ref<IDBAccess>& iDatabase, const Ref<IPlaylistItem>& iItem)
    {
        ioText += DoGenerateLine(iDatabase, iItem);
    }
    // Whether the items are written in a shuffled order.
    virtual bool GetShuffle() { return false; }
    virtual TLibraryFileEncoding GetEncoding() { return TLibraryFileEncoding::Ansi; }

private:
    std::optional<std::uint64_t> fShuffleSeed;
};
