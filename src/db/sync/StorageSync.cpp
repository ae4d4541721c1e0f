/*
 * Compares the files in a storage folder with the library items recorded for it, and repairs
 * differences on request. StoredItems reads the items by SQL where the access offers it and by an
 * HTTP-style request otherwise, bringing both to the same relative form. Scan puts them into a
 * hash by lower-cased path and strikes out each one whose file the walk finds; unmatched files are
 * new, and what remains in the hash is missing. Join and Delete then act on single items by their
 * ID.
 */
#include "db/sync/StorageSync.h"

#include "db/sync/StorageScan.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/DBRequestParts.h"
#include "db/intf/SQLDBAccessIntf.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/PersistentStorageIntf.h"
#include "platform/i18n/Translate.h"

#include <QHash>

#include <algorithm>

namespace {

// Gives paths a single delimiter, so that stored names can be compared with those of the walk,
// which use "/".
QString StorageSyncSlashes(QString iPath)
{
    return iPath.replace(u'\\', u'/');
}

} // namespace

TStorageSync::TStorageSync(Ref<IInstanceData> iInstance, Ref<IDBAccess> iAccess, QString iStorageID)
    : fInstance(std::move(iInstance))
    , fAccess(std::move(iAccess))
    , fStorageID(std::move(iStorageID))
{
    // Read through the members, because the parameters have already been moved from. The trailing
    // "/" lets Join append a relative path directly.
    fStorageDir = StorageSyncSlashes(fAccess->GetStorageLocation(fStorageID));
    if (!fStorageDir.isEmpty() && !fStorageDir.endsWith(u'/'))
        fStorageDir += u'/';
}

TStorageSync::~TStorageSync() = default;

std::vector<TSyncMissingFile> TStorageSync::StoredItems()
{
    std::vector<TSyncMissingFile> items;
    if (const Ref<ISQLDBAccess> sql = Supports<ISQLDBAccess>(fAccess)) {
        const SQLConnectionPtr connection = sql->CreateSQLConnection();
        const SQLStatementPtr s = connection->PrepareStatement(QStringLiteral(
            "SELECT idx, filename FROM items WHERE storage=:storage ORDER BY filename"));
        bool number = false;
        const int storage = fStorageID.toInt(&number);
        // The SQL parameter is an integer, so an ID that is not a number gives an empty list
        // without a query.
        if (!number)
            return items;
        s->SetIntByName(QStringLiteral("storage"), storage);
        const SQLResultSetPtr rows = s->ExecuteQueryPrepared();
        for (bool more = rows->First(); more; more = rows->Next())
            items.push_back(
                { StorageSyncSlashes(rows->GetString(2)), QString::number(rows->GetInt(1)) });
        return items;
    }
    const Ref<IPersistentStorage> answer
        = fAccess->ProcessRequest(QStringLiteral("GET"), QStringLiteral("/items"),
            DBRequestParameters({ QStringLiteral("storage=") + fStorageID }), {}, nullptr);
    // An answer of another kind is treated like a storage without items; no exception is raised
    // here.
    if (!answer || answer->GetType() != ptArray)
        return items;
    const QString prefix = QStringLiteral("/storages/%1/files/").arg(fStorageID);
    const Ref<IPersistentArray> array = answer->AsArray();
    for (int i = 0; i < array->GetCount(); ++i) {
        const Ref<IPersistentObject> item = array->GetItem(i)->AsObject();
        if (!item)
            continue;
        QString name = StorageSyncSlashes(item->FindString(QStringLiteral("Filename"), {}));
        // For storage 3, "/storages/3/files/Rock/a.mp3" becomes "Rock/a.mp3". Names without the
        // prefix are kept as they are.
        if (name.startsWith(prefix))
            name.remove(0, prefix.size());
        items.push_back({ name, item->FindString(QStringLiteral("ID"), {}) });
    }
    return items;
}

TStorageSyncResult TStorageSync::Scan(
    const TFolderDone& iFolderDone, const std::atomic<bool>* iAbort)
{
    // Has to come before the walk: TStorageScan would take an empty root for the current folder.
    if (fStorageDir.isEmpty())
        throw Exception(_("The storage %s has no folder").replace(QLatin1String("%s"), fStorageID));
    QHash<QString, TSyncMissingFile> known;
    for (TSyncMissingFile& item : StoredItems()) {
        // Taken before the item is moved into the hash, since Filename may be empty after that.
        const QString key = item.Filename.toLower();
        known.insert(key, std::move(item));
    }
    const Ref<IFactory> factory = fInstance ? fInstance->GetFactory() : nullptr;
    if (!factory)
        throw Exception(QStringLiteral("The storage scan needs the class factory"));
    TStorageScan scan(
        fStorageDir, [&factory](const QString& iName) { return factory->IsAudioFile(iName); });
    scan.SetFolderDone(iFolderDone);
    scan.SetAbortFlag(iAbort);
    TStorageSyncResult result;
    const bool done = scan.Run([&](const QString& iRelativePath) {
        // Removing the entry tests for it and strikes it out in one step, so an item answers for
        // one file: a second file whose path differs only in letter case is reported as new.
        if (!known.remove(iRelativePath.toLower()))
            result.NewFiles.push_back(iRelativePath);
    });
    // After an abort the hash still holds items whose folders were not reached, and these would
    // wrongly appear as missing.
    if (!done)
        return {};
    result.Missing.reserve(static_cast<std::size_t>(known.size()));
    for (auto it = known.begin(); it != known.end(); ++it)
        result.Missing.push_back(std::move(it.value()));
    // The hash gives its entries in no fixed order, so sorting is what makes the result
    // repeatable.
    std::sort(result.Missing.begin(), result.Missing.end(),
        [](const TSyncMissingFile& a, const TSyncMissingFile& b) {
            return a.Filename < b.Filename;
        });
    std::sort(
        result.NewFiles.begin(), result.NewFiles.end(), [](const QString& a, const QString& b) {
            const int c = a.compare(b, Qt::CaseInsensitive);
            // Names equal but for case are ordered by their code units, "A.mp3" before "a.mp3",
            // which keeps the order definite.
            return c != 0 ? c < 0 : a < b;
        });
    return result;
}

// Takes a relative path as found in NewFiles and stores it as a full one under the item's existing
// ID. A result returned by Scan is not updated, so the caller has to drop both entries or scan
// again.
void TStorageSync::Join(const QString& iNewFile, const QString& iMissingID)
{
    const Ref<IPlaylistItem> item = fAccess->CreatePlaylistItem(iMissingID, false);
    const Ref<IFilePlaylistItem> file = item ? item->AsFile() : Ref<IFilePlaylistItem>();
    // Covers both an ID that gives no item and an item that is not a file; nothing has been
    // changed at this point.
    if (!file)
        throw Exception(_("The item %s is no file item").replace(QLatin1String("%s"), iMissingID));
    file->SetFilename(fStorageDir + iNewFile);
    fAccess->UpdatePlaylistItem(item);
}

void TStorageSync::Delete(const QString& iMissingID)
{
    fAccess->DeletePlaylistItem(iMissingID);
}
