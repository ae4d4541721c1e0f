#include "db/transfer/LineBasedDBLibraryExporter.h"

#include "db/DBAccessIntf.h"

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
    return iDatabase && iDatabase->GetOptions().Contains(dboUseExternalIDs)
        ? iItem->GetExternalID()
        : iItem->GetDatabaseID();
}

void TLineBasedDBLibraryExporter::DoExportItems(const Ref<IDBAccess>& iDatabase,
    const Ref<IPersistentArray>& iItems, const Ref<IProgressIndicator>& iProgress,
    const QString& iFilename)
{
    Ref<IProgressIndicator> progress = iProgress;
    EnsureProgressIndicator(progress);
    const int count = iItems ? iItems->GetCount() : 0;
    QList<Ref<IPlaylistItem>> items;
    items.reserve(count);
    for (int i = 0; i < count; ++i) {
        const Ref<IPersistentObject> record = iItems->GetItem(i)->AsObject();
        items << (iDatabase
                ? iDatabase->DeserializePlaylistItem(record)
                : fInstance->GetFactory()->CreatePlaylistItemFromPersistentObject(record));
    }
    if (GetShuffle()) {
        std::mt19937_64 random(
            fShuffleSeed ? *fShuffleSeed : QRandomGenerator::global()->generate64());
        std::shuffle(items.begin(), items.end(), random);
    }

    QSaveFile file(iFilename);
    if (!file.open(QIODevice::WriteOnly))
        throw Exception(_("Cannot write %1: %2").arg(iFilename, file.errorString()));
    const bool ansi = GetEncoding() == TLibraryFileEncoding::Ansi;
    QStringEncoder utf8(QStringConverter::Utf8, QStringConverter::Flag::WriteBom);
    // The lines not written yet; its room is kept from chunk to chunk.
    QString text;
    auto write = [&] {
        const QByteArray bytes = ansi ? StringToAnsi(text) : QByteArray(utf8.encode(text));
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
    BeginExport(iDatabase);
    DoGenerateHeader(iDatabase, items, lines);
    addLines(lines);
    {
        const Ref<ISimpleProgressIndicatorAccess> steps
            = progress->StartSimpleProgress(count, rmNumber);
        const Ref<IBaseProgressIndicatorAccess> texts
            = Supports<IBaseProgressIndicatorAccess>(steps);
        for (Ref<IPlaylistItem>& item : items) {
            if (texts)
                texts->SetCurrentItem(item->GetTitle());
            AppendLine(text, iDatabase, item);
            text += kExportLineEnd;
            // Written, the item is let go.
            item = nullptr;
            if (text.size() >= kExportChunkChars)
                write();
            steps->StepIt();
        }
    }
    lines.clear();
    const QString footer = DoGenerateFooter();
    if (!footer.isEmpty())
        lines << footer;
    EndExport(lines);
    addLines(lines);
    write();
    if (!file.commit())
        throw Exception(_("Cannot write %1: %2").arg(iFilename, file.errorString()));
}
