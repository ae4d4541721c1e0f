/*
 * Turns item operations into requests to the database's "/items" addresses and the answers into
 * records, items, playlists or IDs. Reading goes from the raw records of DataOf or DataOfAll
 * through AddRecords into a temporary playlist. Writing goes through StoredCopy or a cloned
 * playlist, so the caller's objects keep this computer's file names. DataOf matches answers to
 * inputs by ID, while IDsOfFilenames and AddMany match them by position.
 */
#include "db/DBItemRequests.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/DBRequestParts.h"
#include "db/intf/DBTypes.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "core/UpdateScope.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/PersistentStorageIntf.h"

#include <map>

Ref<IPersistentArray> TDBItemRequests::DataOf(
    const QStringList& iIDs, bool iWithIcons, IProgressIndicator* iProgress)
{
    Ref<IPersistentArray> result = CreatePersistentArray();
    // Without IDs no request is made and the list is empty.
    if (iIDs.isEmpty())
        return result;
    Ref<IPersistentStorage> answer
        = fAccess.ProcessRequest(QStringLiteral("GET"), QStringLiteral("/items"),
            DBRequestParameters({ QStringLiteral("ids=") + iIDs.join(u','),
                QStringLiteral("icons=") + DBRequestFlag(iWithIcons) }),
            {}, iProgress);
    // The answer is indexed by "DatabaseID" because its order need not be that of the request.
    // Entries that are not objects are passed over, and an answer that is no array leaves the
    // index empty.
    std::map<QString, Ref<IPersistentStorage>> byID;
    if (answer && answer->GetType() == ptArray) {
        Ref<IPersistentArray> list = answer->AsArray();
        for (int i = 0; i < list->GetCount(); ++i) {
            Ref<IPersistentStorage> value = list->GetItem(i);
            if (value && value->GetType() == ptObject)
                byID[value->AsObject()->FindString(QStringLiteral("DatabaseID"), QString())]
                    = value;
        }
    }
    // Walking the requested IDs restores their order: for 7, 3, 9 and an answer holding 3 and 7,
    // the result is 7, 3. An ID asked for twice appears twice.
    for (const QString& id : iIDs) {
        auto found = byID.find(id);
        if (found != byID.end())
            result->Add(found->second);
    }
    return result;
}

Ref<IPersistentArray> TDBItemRequests::DataOfAll(bool iWithIcons, IProgressIndicator* iProgress)
{
    Ref<IPersistentStorage> answer
        = fAccess.ProcessRequest(QStringLiteral("GET"), QStringLiteral("/items"),
            DBRequestParameters({ QStringLiteral("icons=") + DBRequestFlag(iWithIcons) }), {},
            iProgress);
    // An answer of another type counts as no records, so callers get a list they can loop over
    // without a null check.
    if (!answer || answer->GetType() != ptArray)
        return CreatePersistentArray();
    return answer->AsArray();
}

Ref<IPlaylistItem> TDBItemRequests::Create(const QString& iID, bool iExternal)
{
    if (!iExternal)
        return fAccess.DeserializePlaylistItem(
            fAccess
                .ProcessRequest(
                    QStringLiteral("GET"), QStringLiteral("/items/") + iID, {}, {}, nullptr)
                ->AsObject());
    // Refused before the request, as an empty external ID names no item.
    if (iID.isEmpty())
        throw Exception(QStringLiteral("External ID must not be empty"));
    Ref<IPersistentStorage> answer
        = fAccess.ProcessRequest(QStringLiteral("GET"), QStringLiteral("/items"),
            DBRequestParameters({ QStringLiteral("externalid=") + iID, QStringLiteral("limit=1") }),
            {}, nullptr);
    // The search by external ID answers with a list, so an unknown ID shows up as an empty array
    // and is turned into the 404 here. With limit=1 at most the first match is asked for.
    if (!answer || answer->GetType() != ptArray || answer->AsArray()->GetCount() == 0)
        throw EDBBackendException(404, QStringLiteral("External ID %1 not found").arg(iID), {});
    return fAccess.DeserializePlaylistItem(answer->AsArray()->GetItem(0)->AsObject());
}

Ref<IPlaylist> TDBItemRequests::CreateOf(
    const QStringList& iIDs, bool iWithIcons, IProgressIndicator* iProgress)
{
    Ref<IPlaylist> playlist = fInstance->GetFactory()->CreateTemporaryPlaylist();
    AddRecords(fAccess, playlist, DataOf(iIDs, iWithIcons, iProgress));
    return playlist;
}

Ref<IPlaylist> TDBItemRequests::CreateAll(bool iWithIcons, IProgressIndicator* iProgress)
{
    Ref<IPlaylist> playlist = fInstance->GetFactory()->CreateTemporaryPlaylist();
    AddRecords(fAccess, playlist, DataOfAll(iWithIcons, iProgress));
    return playlist;
}

void TDBItemRequests::AddRecords(
    IDBAccess& iAccess, const Ref<IPlaylist>& iPlaylist, const Ref<IPersistentArray>& iRecords)
{
    TUpdateScope update(iPlaylist.get());
    for (int i = 0; i < iRecords->GetCount(); ++i)
        iPlaylist->Add(iAccess.DeserializePlaylistItem(iRecords->GetItem(i)->AsObject()));
    update.End();
}

namespace {

// A copy of the item with every file name of it and of what it contains in storage form.
Ref<IPlaylistItem> StoredCopy(IDBAccess& iAccess, const Ref<IPlaylistItem>& iItem)
{
    // Translating on a clone keeps the storage names out of the item the caller goes on using.
    Ref<IPlaylistItem> clone = Supports<IPlaylistItem>(iItem->Clone());
    clone->Traverse(
        [&iAccess](const Ref<IPlaylistItem>& i) { iAccess.TranslateFilenamesBackwards(i); }, true);
    return clone;
}

} // namespace

QString TDBItemRequests::Add(const Ref<IPlaylistItem>& iItem, const QString& iFolder)
{
    const Ref<IPlaylistItem> clone = StoredCopy(fAccess, iItem);
    // The item must be stored first, because the folder step needs the ID that the database
    // assigns in its answer.
    const QString id = DBAnswerText(fAccess.ProcessRequest(QStringLiteral("POST"),
                                        QStringLiteral("/items"), {}, clone->Save(0), nullptr),
        QString());
    if (!iFolder.isEmpty() && iFolder != QStringLiteral("unsorted"))
        fAccess.AddItemToFolder(id, iFolder);
    return id;
}

// Example: of three names the second lies outside the storages. Then asked is {0, 2}, two names
// are uploaded, and the answer "a", "b" gives "a", "", "b".
QStringList TDBItemRequests::IDsOfFilenames(const QStringList& iFilenames)
{
    QStringList result;
    Ref<IPersistentArray> upload = CreatePersistentArray();
    QList<int> asked;
    for (const QString& filename : iFilenames) {
        // Each name gets its slot before the check, so the result has the same length and order as
        // iFilenames even for names that are skipped.
        result << QString();
        const QString name = fAccess.AdjustSingleFilenameBackward(filename);
        if (!name.startsWith(QStringLiteral("/storages/")))
            continue;
        upload->AddString(name);
        asked << static_cast<int>(result.size()) - 1;
    }
    if (asked.isEmpty())
        return result;
    const Ref<IPersistentStorage> answer = fAccess.ProcessRequest(QStringLiteral("POST"),
        QStringLiteral("/items/byfilename"), {}, Ref<IPersistentStorage>(upload.get()), nullptr);
    // The answer carries no names, only positions; with a different count the IDs could land on
    // the wrong files, so this throws instead.
    if (!answer || answer->GetType() != ptArray || answer->AsArray()->GetCount() != asked.size())
        throw Exception(QStringLiteral("The database answered no list of the files' items"));
    const Ref<IPersistentArray> ids = answer->AsArray();
    for (int i = 0; i < ids->GetCount(); ++i) {
        const Ref<IPersistentStorage> id = ids->GetItem(i);
        // An entry that is not a string means no item for that file, and its slot stays empty.
        if (id && id->GetType() == ptString)
            result[asked[i]] = id->AsString()->GetValue();
    }
    return result;
}

// Result i belongs to input i, and each result ends with an ID, an Error, or both. A refused item
// therefore shows up in its own entry, while an exception from the request itself reaches the
// caller and yields no results.
std::vector<TDBItemRequests::TAdded> TDBItemRequests::AddMany(
    const std::vector<std::pair<Ref<IPlaylistItem>, QString>>& iItemsAndFolders)
{
    std::vector<TAdded> result(iItemsAndFolders.size());
    if (iItemsAndFolders.empty())
        return result;
    Ref<IPersistentArray> upload = CreatePersistentArray();
    for (const auto& [item, folder] : iItemsAndFolders) {
        Ref<IPersistentObject> entry = upload->AddObject();
        entry->SetValue(QStringLiteral("Item"), StoredCopy(fAccess, item)->Save(0));
        if (!folder.isEmpty())
            entry->SetString(QStringLiteral("Folder"), folder);
    }
    const Ref<IPersistentStorage> answer = fAccess.ProcessRequest(QStringLiteral("POST"),
        QStringLiteral("/items/batch"), {}, Ref<IPersistentStorage>(upload.get()), nullptr);
    // An answer that is no array becomes a null list, which gives every item the error text below.
    const Ref<IPersistentArray> list
        = answer && answer->GetType() == ptArray ? answer->AsArray() : Ref<IPersistentArray>();
    for (std::size_t i = 0; i < result.size(); ++i) {
        const int index = static_cast<int>(i);
        // A short answer is accepted: with three items and two answers, the third gets an error
        // and the first two keep their results.
        Ref<IPersistentStorage> value
            = list && index < list->GetCount() ? list->GetItem(index) : Ref<IPersistentStorage>();
        if (!value || value->GetType() != ptObject) {
            result[i].Error = QStringLiteral("The database answered no result for this item");
            continue;
        }
        const Ref<IPersistentObject> object = value->AsObject();
        result[i].ID = object->FindString(QStringLiteral("ID"), QString());
        result[i].Error = object->FindString(QStringLiteral("Error"), QString());
        // An object with neither ID nor Error says nothing about the item, so it is reported as an
        // error rather than passed off as stored.
        if (result[i].ID.isEmpty() && result[i].Error.isEmpty())
            result[i].Error = QStringLiteral("The database answered no result for this item");
    }
    return result;
}

void TDBItemRequests::Update(const Ref<IPlaylistItem>& iItem)
{
    const Ref<IPlaylistItem> clone = StoredCopy(fAccess, iItem);
    fAccess.ProcessRequest(QStringLiteral("PUT"),
        QStringLiteral("/items/") + clone->GetDatabaseID(), {}, clone->Save(0), nullptr);
}

// Clones and translates the whole playlist, then sends only the "Items" array of its saved form,
// or an empty array when there is none. Add posts a single item to the same address, so the type
// of the body tells the two apart.
void TDBItemRequests::UpdateAll(const Ref<IPlaylist>& iPlaylist, IProgressIndicator* iProgress)
{
    Ref<IPlaylist> clone = Supports<IPlaylist>(iPlaylist->Clone());
    clone->Traverse(
        [this](const Ref<IPlaylistItem>& i) { fAccess.TranslateFilenamesBackwards(i); });
    Ref<IPersistentArray> items;
    clone->Save(0)->AsObject()->FindArray(QStringLiteral("Items"), items);
    fAccess.ProcessRequest(QStringLiteral("POST"), QStringLiteral("/items"), {},
        items ? Ref<IPersistentStorage>(items) : Ref<IPersistentStorage>(CreatePersistentArray()),
        iProgress);
}

QString TDBItemRequests::Delete(const QString& iID)
{
    Ref<IPersistentStorage> answer = fAccess.ProcessRequest(
        QStringLiteral("DELETE"), QStringLiteral("/items/") + iID, {}, {}, nullptr);
    QString name;
    // The name is read from the record in the answer, since the item can no longer be asked for;
    // an answer without one gives an empty name to translate.
    if (answer && answer->GetType() == ptObject)
        name = answer->AsObject()->FindString(QStringLiteral("Filename"), QString());
    return fAccess.AdjustSingleFilenameForward(name);
}

// Every failure, even one while translating the name or building the item, ends as null. The
// caller cannot tell a file without an item from a database that did not answer.
Ref<IPlaylistItem> TDBItemRequests::OfFilename(const QString& iFilename)
{
    try {
        const QString name = fAccess.AdjustSingleFilenameBackward(iFilename);
        if (!name.startsWith(QStringLiteral("/storages/")))
            return {};
        Ref<IPersistentStorage> answer
            = fAccess.ProcessRequest(QStringLiteral("GET"), QStringLiteral("/items"),
                DBRequestParameters(
                    { QStringLiteral("filename=") + name, QStringLiteral("icons=true") }),
                {}, nullptr);
        // A search by file name is expected to answer with one object, unlike the array that the
        // other searches on this address give.
        if (!answer || answer->GetType() != ptObject)
            return {};
        return fAccess.DeserializePlaylistItem(answer->AsObject());
    } catch (...) {
        return {};
    }
}
