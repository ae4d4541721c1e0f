#include "db/transfer/LineBasedDBLibraryExporter.h"

#include "db/DBAccessIntf.h"

#include "playlist/PlaylistItemIntf.h"

#include "core/DummyProgressIndicator.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/TextEncoding.h"
#include "core/Translate.h"

#include <QRandomGenerator>
#include <QSaveFile>

#include <algorithm>
#include <random>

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

    QStringList lines;
    BeginExport(iDatabase);
    DoGenerateHeader(iDatabase, items, lines);
    {
        const Ref<ISimpleProgressIndicatorAccess> steps
            = progress->StartSimpleProgress(count, rmNumber);
        const Ref<IBaseProgressIndicatorAccess> texts
            = Supports<IBaseProgressIndicatorAccess>(steps);
        for (const Ref<IPlaylistItem>& item : std::as_const(items)) {
            if (texts)
                texts->SetCurrentItem(item->GetTitle());
            lines << DoGenerateLine(iDatabase, item);
            steps->StepIt();
        }
    }
    const QString footer = DoGenerateFooter();
    if (!footer.isEmpty())
        lines << footer;
    EndExport(lines);

    QString text;
    for (const QString& line : std::as_const(lines)) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    const QByteArray bytes = GetEncoding() == TLibraryFileEncoding::Ansi
        ? StringToAnsi(text)
        : EncodeTextWithBOM(text, QStringConverter::Utf8);
    QSaveFile file(iFilename);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Exception(_("Cannot write %1: %2").arg(iFilename, file.errorString()));
}
