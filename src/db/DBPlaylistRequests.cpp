/*
 * Loads and saves playlists, their version information and their attributes through station
 * requests to the database server. Get and Upload mirror each other: Get fills in the database of
 * the items and translates file names forward, Upload drops references to other databases and
 * translates the names back. Save and SaveSeveral take the new version information from the answer
 * and then announce the change on the network, so a failed request is never announced.
 */
#include "db/intf/DBPlaylistRequests.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/DBTypes.h"

#include "playlist/intf/PlaylistListIntf.h"
#include "playlist/intf/PlaylistVersionInfo.h"

#include "core/ConfigurationIntf.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"

namespace {

// The path goes down to the hour, and minutes are dropped: 5 March 2024 07:30 with sub-playlist 0
// gives "/playlists/2024/03/05/07/0".
QString SlotPath(TDateTime iSlot, int iSubPlaylist)
{
    const TDateTimeParts p = DecodeDateTime(iSlot);
    return QStringLiteral("/playlists/%1/%2/%3/%4/%5")
        .arg(p.Year, 4, 10, QChar(u'0'))
        .arg(p.Month, 2, 10, QChar(u'0'))
        .arg(p.Day, 2, 10, QChar(u'0'))
        .arg(p.Hour, 2, 10, QChar(u'0'))
        .arg(iSubPlaylist);
}

} // namespace

Ref<IPlaylistVersionInfo> TDBPlaylistRequests::NewVersionInfo(const Ref<IInstanceData>& iInstance)
{
    return Ref<IPlaylistVersionInfo>(NewObject<TPlaylistVersionInfo>(iInstance));
}

Ref<IPlaylist> TDBPlaylistRequests::Get(TDateTime iSlot, const QString& iStation, int iSubPlaylist,
    Ref<IPlaylistVersionInfo>& oVersionInfo)
{
    Ref<IPersistentStorage> answer = fAccess.ProcessRequestForStation(
        QStringLiteral("GET"), SlotPath(iSlot, iSubPlaylist), iStation, {}, {}, nullptr);
    Ref<IPlaylist> playlist = fInstance->GetFactory()->CreatePlaylist();
    playlist->Load(answer);
    const QString database = fAccess.GetDatabaseUniqueID();
    // Items that have an ID are tied to this database. Upload compares the same unique ID later to
    // tell them from items of another one.
    playlist->Traverse([&database](const Ref<IPlaylistItem>& i) {
        if (!i->GetDatabaseID().isEmpty())
            i->SetDatabase(database);
    });
    playlist->Traverse(
        [this](const Ref<IPlaylistItem>& i) { fAccess.TranslateFilenamesForward(i); });
    // The caller gets a fresh, unloaded version object when the answer contains no "VersionInfo".
    oVersionInfo = NewVersionInfo(fInstance);
    Ref<IPersistentObject> version;
    if (answer && answer->GetType() == ptObject
        && answer->AsObject()->FindObject(QStringLiteral("VersionInfo"), version))
        oVersionInfo->Load(version);
    // Only sub-playlist 0 starts at a fixed time, the full hour of its slot: 07:00 for a slot of
    // 07:30.
    if (iSubPlaylist == 0)
        playlist->SetBaseTime(TruncateToHour(iSlot));
    return playlist;
}

Ref<IPlaylistVersionInfo> TDBPlaylistRequests::GetVersionInfo(
    const QString& iStation, TDateTime iSlot, int iSubPlaylist)
{
    Ref<IPlaylistVersionInfo> info = NewVersionInfo(fInstance);
    // Asks for the version information alone, without transferring the playlist.
    info->Load(fAccess.ProcessRequestForStation(QStringLiteral("GET"),
        SlotPath(iSlot, iSubPlaylist) + QStringLiteral("/versioninfo"), iStation, {}, {}, nullptr));
    return info;
}

Ref<IPersistentObject> TDBPlaylistRequests::Upload(
    const Ref<IPlaylist>& iPlaylist, const Ref<IPlaylistVersionInfo>& iVersionInfo)
{
    // The steps below change items, so they work on a clone and leave the caller's playlist as it
    // was.
    Ref<IPlaylist> clone = Supports<IPlaylist>(iPlaylist->Clone());
    const QString database = fAccess.GetDatabaseUniqueID();
    clone->Traverse([&database](const Ref<IPlaylistItem>& i) {
        // An ID has meaning only within its own database. An item from another one loses both
        // values, or its ID could point to an unrelated entry here.
        if (i->GetDatabase() != database) {
            i->SetDatabase(QString());
            i->SetDatabaseID(QString());
        }
    });
    clone->Traverse(
        [this](const Ref<IPlaylistItem>& i) { fAccess.TranslateFilenamesBackwards(i); });
    Ref<IPersistentObject> body = clone->Save(0)->AsObject();
    // The version travels inside the playlist object under the key where Get looks for it.
    // iVersionInfo must not be null.
    body->SetValue(QStringLiteral("VersionInfo"), iVersionInfo->Save(0));
    return body;
}

// Must run after the version information was reloaded from the answer, so that receivers see the
// saved version and not the one before it.
void TDBPlaylistRequests::Announce(
    TDateTime iSlot, int iSubPlaylist, const Ref<IPlaylistVersionInfo>& iVersionInfo)
{
    Ref<IPersistentObject> message = CreatePersistentObject();
    message->SetString(QStringLiteral("Database"), fAccess.GetDatabaseID());
    message->SetString(QStringLiteral("Slot"), DateTimeToISO8601(iSlot, true));
    message->SetNumber(QStringLiteral("SubPlaylist"), iSubPlaylist);
    message->SetValue(QStringLiteral("VersionInfo"), iVersionInfo->Save(0));
    fInstance->SendNetworkMessage(QStringLiteral("DB_PLAYLIST_CHANGE"), message);
}

void TDBPlaylistRequests::Save(const QString& iStation, TDateTime iSlot, int iSubPlaylist,
    const Ref<IPlaylist>& iPlaylist, const Ref<IPlaylistVersionInfo>& ioVersionInfo, bool iForce)
{
    // Without version information from the caller a temporary object takes its place. Otherwise
    // the caller's own object is updated by the Load below, and its next save then sends the
    // current version.
    Ref<IPlaylistVersionInfo> version = ioVersionInfo ? ioVersionInfo : NewVersionInfo(fInstance);
    const Ref<IPersistentObject> body = Upload(iPlaylist, version);
    Ref<IStrings> parameters = CreateStrings();
    if (iForce)
        parameters->Add(QStringLiteral("force=true"));
    version->Load(fAccess.ProcessRequestForStation(
        QStringLiteral("PUT"), SlotPath(iSlot, iSubPlaylist), iStation, parameters, body, nullptr));
    Announce(iSlot, iSubPlaylist, version);
}

// Saves all playlists in one request. Each entry needs its VersionInfo, as there is no replacement
// for a null one like in Save. An empty iSaves still sends its request and expects an empty array
// back.
void TDBPlaylistRequests::SaveSeveral(
    const QString& iStation, int iSubPlaylist, const std::vector<TDBPlaylistSave>& iSaves)
{
    Ref<IPersistentArray> body = CreatePersistentArray();
    for (const TDBPlaylistSave& save : iSaves) {
        Ref<IPersistentObject> entry = body->AddObject();
        entry->SetString(QStringLiteral("Path"), SlotPath(save.Slot, iSubPlaylist));
        entry->SetBoolean(QStringLiteral("Force"), save.Force);
        entry->SetValue(QStringLiteral("Playlist"), Upload(save.Playlist, save.VersionInfo));
    }
    const Ref<IPersistentStorage> answer = fAccess.ProcessRequestForStation(
        QStringLiteral("PUT"), QStringLiteral("/playlists"), iStation, {}, body, nullptr);
    const Ref<IPersistentArray> versions
        = answer && answer->GetType() == ptArray ? answer->AsArray() : nullptr;
    // The answer must hold one version for each save, in the same order. The count is checked
    // before the loop, so if 3 saves get 2 versions back, no version object is changed and nothing
    // is announced.
    if (!versions || versions->GetCount() != static_cast<int>(iSaves.size()))
        throw EDBBackendException(
            500, QStringLiteral("Invalid answer"), QStringLiteral("Invalid answer"));
    for (std::size_t i = 0; i < iSaves.size(); ++i) {
        iSaves[i].VersionInfo->Load(versions->GetItem(static_cast<int>(i)));
        Announce(iSaves[i].Slot, iSubPlaylist, iSaves[i].VersionInfo);
    }
}

Ref<IStrings> TDBPlaylistRequests::GetAttributes(const QString& iStation, TDateTime iSlot)
{
    // Attributes are kept under sub-playlist 0 of the slot, here and in SaveAttributes.
    Ref<IConfigValues> values
        = ConfigValuesOfAnswer(fAccess.ProcessRequestForStation(QStringLiteral("GET"),
            SlotPath(iSlot, 0) + QStringLiteral("/attributes"), iStation, {}, {}, nullptr));
    Ref<IStrings> r = CreateStrings();
    // The values are copied into a plain list, so the caller does not hold the answer's own
    // object.
    r->Assign(Ref<IStrings>(values.get()));
    return r;
}

void TDBPlaylistRequests::SaveAttributes(
    const QString& iStation, TDateTime iSlot, const Ref<IStrings>& iAttributes)
{
    Ref<IPersistentObject> body = CreatePersistentObject();
    // A null list sends an empty object; the request is made all the same.
    for (int i = 0; iAttributes && i < iAttributes->GetCount(); ++i)
        body->SetString(iAttributes->GetName(i), iAttributes->GetValueFromIndex(i));
    fAccess.ProcessRequestForStation(QStringLiteral("PUT"),
        SlotPath(iSlot, 0) + QStringLiteral("/attributes"), iStation, {}, body, nullptr);
}
