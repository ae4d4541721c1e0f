/*
 * Writes library items as lines of text, with descendants supplying the header, lines and footer.
 * DoExportItems first builds all the entries, since shuffling and the header need the complete
 * list, then writes them and releases each item after its line. Text gathers in one buffer that is
 * encoded and written in chunks. The target file is replaced only by the commit at the end, so an
 * exception before it leaves the old file in place.
 */
#include "db/transfer/LineBasedDBLibraryExporter.h"

#include "db/intf/DBAccessIntf.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "core/DummyProgressIndicator.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/TextEncoding.h"
#include "core/Translate.h"

#include <QRandomGenerator>
#include <QSaveFile>

#include <QStringEncoder>

#include <algorithm>
#include <random>

namespace {

constexpr QStringView kExportLineEnd = u"\r\n";
// The characters of lines gathered before they are encoded and written.
constexpr qsizetype kExportChunkChars = 256 * 1024;

} // namespace

const TClassInfo& TLineBasedDBLibraryExporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TLineBasedDBLibraryExporter, TBaseFileDBLibraryExporter>(
            "TLineBasedDBLibraryExporter");
    return sInfo;
}

QString TLineBasedDBLibraryExporter::ItemID(
    const Ref<IDBAccess>& iDatabase, const Ref<IPlaylistItem>& iItem)
{
    // Without a database the database ID is used.
    return iDatabase && iDatabase->GetOptions().Contains(dboUseExternalIDs)
        ? iItem->GetExternalID()
        : iItem->GetDatabaseID();
}

void TLineBasedDBLibraryExporter::DoGenerateEntriesHeader(const Ref<IDBAccess>& iDatabase,
    const std::vector<TExportEntry>& iEntries, QStringList& ioLines)
{
    QList<Ref<IPlaylistItem>> items;
    items.reserve(static_cast<qsizetype>(iEntries.size()));
    // Entries whose line comes from the record have no item and are missing from this list, so a
    // format that uses WritesRecord and needs them in its header must override this method.
    for (const TExportEntry& entry : iEntries)
        if (entry.Item)
            items << entry.Item;
    DoGenerateHeader(iDatabase, items, ioLines);
}

void TLineBasedDBLibraryExporter::DoExportItems(const Ref<IDBAccess>& iDatabase,
    const Ref<IPersistentArray>& iItems, const Ref<IProgressIndicator>& iProgress,
    const QString& iFilename)
{
    Ref<IProgressIndicator> progress = iProgress;
    EnsureProgressIndicator(progress);
    // A null array counts as empty: header, footer and the lines of EndExport are still written.
    const int count = iItems ? iItems->GetCount() : 0;
    // The format's own state first: it tells which records it writes without their items.
    BeginExport(iDatabase);
    std::vector<TExportEntry> entries(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        TExportEntry& entry = entries[static_cast<std::size_t>(i)];
        entry.Record = iItems->GetItem(i)->AsObject();
        if (WritesRecord(iDatabase, entry.Record))
            continue;
        entry.Item = iDatabase
            ? iDatabase->DeserializePlaylistItem(entry.Record)
            : fInstance->GetFactory()->CreatePlaylistItemFromPersistentObject(entry.Record);
    }
    // Shuffled before the header is made, so that the header sees the entries in the order of
    // their lines. A set seed repeats the same order for the same input; otherwise a new seed is
    // drawn for each export.
    if (GetShuffle()) {
        std::mt19937_64 random(
            fShuffleSeed ? *fShuffleSeed : QRandomGenerator::global()->generate64());
        std::shuffle(entries.begin(), entries.end(), random);
    }

    QSaveFile file(iFilename);
    if (!file.open(QIODevice::WriteOnly))
        throw Exception(_("Cannot write %1: %2").arg(iFilename, file.errorString()));
    const bool ansi = GetEncoding() == TLibraryFileEncoding::Ansi;
    // One encoder serves all chunks because it writes the byte-order mark only at its first
    // output; a new one per chunk would put marks inside the file.
    QStringEncoder utf8(QStringConverter::Utf8, QStringConverter::Flag::WriteBom);
    // The lines not written yet; its room is kept from chunk to chunk.
    QString text;
    auto write = [&] {
        const QByteArray bytes = ansi ? StringToAnsi(text) : QByteArray(utf8.encode(text));
        // A short write counts as an error too; the exception skips the commit.
        if (file.write(bytes) != bytes.size())
            throw Exception(_("Cannot write %1: %2").arg(iFilename, file.errorString()));
        text.truncate(0);
    };
    auto addLines = [&](const QStringList& iLines) {
        for (const QString& line : iLines) {
            text += line;
            text += kExportLineEnd;
        }
    };

    QStringList lines;
    DoGenerateEntriesHeader(iDatabase, entries, lines);
    addLines(lines);
    {
        const Ref<ISimpleProgressIndicatorAccess> steps
            = progress->StartSimpleProgress(count, rmNumber);
        const Ref<IBaseProgressIndicatorAccess> texts
            = Supports<IBaseProgressIndicatorAccess>(steps);
        for (TExportEntry& entry : entries) {
            if (texts)
                texts->SetCurrentItem(entry.Item
                        ? entry.Item->GetTitle()
                        : entry.Record->FindString(QStringLiteral("Title"), QString()));
            if (entry.Item)
                AppendLine(text, iDatabase, entry.Item);
            else
                AppendRecordLine(text, iDatabase, entry.Record);
            text += kExportLineEnd;
            // Written, the item is let go.
            entry = {};
            // Tested after a whole line, so a chunk holds at least 262144 characters and always
            // ends at a line end.
            if (text.size() >= kExportChunkChars)
                write();
            steps->StepIt();
        }
    }
    lines.clear();
    const QString footer = DoGenerateFooter();
    if (!footer.isEmpty())
        lines << footer;
    // The footer is already in lines here, so what EndExport appends follows it.
    EndExport(lines);
    addLines(lines);
    // Writes the rest that did not fill a chunk.
    write();
    if (!file.commit())
        throw Exception(_("Cannot write %1: %2").arg(iFilename, file.errorString()));
}
