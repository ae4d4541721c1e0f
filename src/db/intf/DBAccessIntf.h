#pragma once

// IDBAccess: the program's door to one music database. Typed operations (items,
// playlists, folders, configuration values, files) become requests (db/intf/DBTypes.h) that a
// backend answers; the answers become playlist items, playlists and value records. File
// names travel between the database's storage form "/storages/<storage>/files/<path>"
// and the form under which this computer reaches the files.
//
// Items an access creates carry "QuorvaneDB:<database ID>" as their database.
//
// Threads: any; requests are serialised per backend.

#include "core/InstanceServicesIntf.h"
#include "core/InstanceTypes.h"
#include "db/intf/DBTypes.h"
#include "core/DateTimeRoutines.h"

#include <QString>
#include <QStringList>

#include <vector>

class IConfigValues;
class IDBBackend;
class IDBPermissions;
class IFilePlaylistItem;
class IPersistentArray;
class IPersistentObject;
class IPersistentStorage;
class IPlaylist;
class IPlaylistItem;
class IPlaylistVersionInfo;
class IProgressIndicator;
class IStandardAttributeList;
class IStrings;
class QIODevice;

class IDBImportSettings;

// One file of IDBAccess::ImportFiles: what ImportFile takes for it (no item: the file's
// own, read from it) and, once the call is back, the item as stored or the reason it is
// not (one of the two is set).
struct TDBImportFileRequest {
    QString Filename;
    Ref<IPlaylistItem> Item;
    QString ReplaceID;
    // The file's own indicator (may be null), as ImportFile's.
    Ref<IProgressIndicator> Progress;
    Ref<IFilePlaylistItem> Stored;
    QString Error;
};

// The settings an access is made with. The location lists are "storage ID=folder" lines
// and are never null.
struct TDBAccessConfig {
    QString DatabaseCaption;
    // The station of every request whose operation names none.
    QString DefaultStation;
    QString InboxFolder;
    Ref<IStrings> OverrideLocations;
    Ref<IStrings> BackupLocations;
    Ref<IStrings> CacheLocations;
    // Files are reached through the database server ("dbserver:<database>:<storage>:").
    bool UseDBServerURLs = false;
    TDBOptions Options;
};

class IDBAccess : public virtual IItemLookup {
public:
    static constexpr TGUID IID = TGUID::FromString("{2B6F4C1E-7D39-4A58-9E02-5C8A1F3D6B47}");

    // Request plumbing. Errors of the backend pass through unchanged.
    virtual Ref<IDBBackend> CreateBackend() = 0;
    // The kept backend in persistent mode, else a new one.
    virtual Ref<IDBBackend> GetBackend() = 0;
    // For the default station; iParameters and iUpload may be null.
    virtual Ref<IPersistentStorage> ProcessRequest(const QString& iMethod, const QString& iPath,
        const Ref<IStrings>& iParameters, const Ref<IPersistentStorage>& iUpload,
        IProgressIndicator* iProgress)
        = 0;
    virtual Ref<IPersistentStorage> ProcessRequestForStation(const QString& iMethod,
        const QString& iPath, const QString& iStation, const Ref<IStrings>& iParameters,
        const Ref<IPersistentStorage>& iUpload, IProgressIndicator* iProgress)
        = 0;

    // What was read at creation.
    virtual QString GetDatabaseCaption() = 0;
    virtual QString GetDatabaseID() = 0;
    virtual QString GetDatabaseUniqueID() = 0;
    virtual QString GetDefaultStation() = 0;
    virtual QString GetInboxFolder() = 0;
    // In the order the database lists them.
    virtual TDBStationInfoArray GetStations() = 0;
    // Sorted by ID, digits compared as numbers.
    virtual TDBStorageInfoArray GetStorages() = 0;
    // Copies.
    virtual Ref<IStandardAttributeList> GetStandardAttributes() = 0;
    virtual Ref<IStandardAttributeList> GetPlaylistStandardAttributes() = 0;
    // Fetched at the first call, then kept.
    virtual TDBSubPlaylistInfoArray GetSubPlaylists() = 0;
    // Fetched at the first call; every call answers a copy.
    virtual Ref<IDBPermissions> GetPermissions() = 0;
    virtual TDBOptions GetOptions() = 0;
    // 1 (Monday) to 7.
    virtual int GetFirstDayOfWeek() = 0;

    // File names. A storage-form name of an unknown storage, and a name outside every
    // storage, come back unchanged.
    virtual QString AdjustSingleFilenameForward(const QString& iFilename) = 0;
    virtual QString AdjustSingleFilenameBackward(const QString& iFilename) = 0;
    // File items only; others are left alone.
    virtual void TranslateFilenamesForward(const Ref<IPlaylistItem>& iItem) = 0;
    virtual void TranslateFilenamesBackwards(const Ref<IPlaylistItem>& iItem) = 0;
    // An item of this database from its record, its files translated forward.
    virtual Ref<IPlaylistItem> DeserializePlaylistItem(const Ref<IPersistentObject>& iObject) = 0;
    // Empty for an ID that names no storage.
    virtual QString GetStorageLocation(const QString& iStorageID) = 0;
    // The database's item for a file of this computer; null when there is none or the
    // database cannot answer.
    virtual Ref<IPlaylistItem> ReverseLookup(const QString& iFilename) = 0;

    // Configuration values; the getters answer iDefault for a value that is no text.
    virtual Ref<IConfigValues> GetAllConfigValues() = 0;
    virtual QString GetConfigValue(const QString& iName, const QString& iDefault) = 0;
    virtual void SetConfigValue(const QString& iName, const QString& iValue) = 0;
    virtual Ref<IConfigValues> GetAllStationConfigValues(const QString& iStation) = 0;
    virtual QString GetStationConfigValue(
        const QString& iStation, const QString& iName, const QString& iDefault)
        = 0;
    virtual void SetStationConfigValue(
        const QString& iStation, const QString& iName, const QString& iValue)
        = 0;

    // Items. The records of the IDs in the order asked (an ID twice is listed twice; IDs
    // the database does not have are left out).
    virtual Ref<IPersistentArray> GetPlaylistItemDataMulti(
        const QStringList& iIDs, bool iWithIcons, IProgressIndicator* iProgress)
        = 0;
    virtual Ref<IPersistentArray> GetPlaylistItemDataAll(
        bool iWithIcons, IProgressIndicator* iProgress)
        = 0;
    // An external lookup that finds nothing raises EDBBackendException 404.
    virtual Ref<IPlaylistItem> CreatePlaylistItem(const QString& iID, bool iExternal) = 0;
    virtual Ref<IPlaylist> CreatePlaylistItemMulti(
        const QStringList& iIDs, bool iWithIcons, IProgressIndicator* iProgress)
        = 0;
    virtual Ref<IPlaylist> CreatePlaylistItemAll(bool iWithIcons, IProgressIndicator* iProgress)
        = 0;
    // The new ID; filed into iFolder unless it is empty or "unsorted".
    virtual QString AddPlaylistItem(const Ref<IPlaylistItem>& iItem, const QString& iFolder) = 0;
    virtual void UpdatePlaylistItem(const Ref<IPlaylistItem>& iItem) = 0;
    virtual void UpdatePlaylistItems(const Ref<IPlaylist>& iPlaylist, IProgressIndicator* iProgress)
        = 0;
    // The deleted item's file, translated forward, for the caller to remove.
    virtual QString DeletePlaylistItem(const QString& iID) = 0;

    // Hour playlists by station, slot (the hour) and sub-playlist.
    virtual Ref<IPlaylist> GetPlaylist(TDateTime iSlot, const QString& iStation, int iSubPlaylist,
        Ref<IPlaylistVersionInfo>& oVersionInfo)
        = 0;
    virtual Ref<IPlaylistVersionInfo> GetPlaylistVersionInfo(
        const QString& iStation, TDateTime iSlot, int iSubPlaylist)
        = 0;
    // Stores a copy without the references to other databases' items; ioVersionInfo (may
    // be null) gets the stored version. Announced as "DB_PLAYLIST_CHANGE".
    virtual void SavePlaylistEx(const QString& iStation, TDateTime iSlot, int iSubPlaylist,
        const Ref<IPlaylist>& iPlaylist, const Ref<IPlaylistVersionInfo>& ioVersionInfo,
        bool iForce)
        = 0;
    virtual void SavePlaylist(
        const QString& iStation, TDateTime iSlot, int iSubPlaylist, const Ref<IPlaylist>& iPlaylist)
        = 0;
    virtual Ref<IStrings> GetPlaylistAttributes(const QString& iStation, TDateTime iSlot) = 0;
    virtual void SavePlaylistAttributes(
        const QString& iStation, TDateTime iSlot, const Ref<IStrings>& iAttributes)
        = 0;

    // Folders.
    virtual Ref<IPersistentArray> GetFolders(const QString& iParent) = 0;
    virtual QString CreateFolder(const QString& iName, const QString& iParent) = 0;
    virtual Ref<IPlaylist> GetFolderContent(const QString& iFolderID) = 0;
    virtual void AddItemToFolder(const QString& iItemID, const QString& iFolderID) = 0;
    virtual void MoveItemToFolder(const QString& iItemID, const QString& iFolderID) = 0;
    virtual void DeleteAllItemsFromFolder(const QString& iFolderID) = 0;

    // One hour of the station from the hour template and, when not empty, the music and
    // transition templates, by the music scheduler (see DBPlaylistGeneration.h).
    virtual Ref<IPlaylist> GeneratePlaylist(const QString& iStation, const QString& iTemplateID,
        const QString& iMusicTemplateID, const QString& iTransitionTemplateID,
        TTimeValue iTargetDuration)
        = 0;

    // Files. iLength 0 uploads the whole stream. Answers the item as stored.
    virtual Ref<IFilePlaylistItem> ImportFile(const QString& iFilename,
        const Ref<IPlaylistItem>& iItem, const QString& iStation, const QString& iFolder,
        const QString& iReplaceID, const Ref<IDBImportSettings>& iSettings,
        IProgressIndicator* iProgress)
        = 0;
    // ImportFile for each file, in one go: where the database allows it the files are
    // flushed to the disk together and their items stored in one transaction, yet a file
    // that fails gets its error and the others land. Raises only what ends the whole
    // import (EProgressAborted: the files not stored by then are not).
    virtual void ImportFiles(std::vector<TDBImportFileRequest>& ioFiles, const QString& iStation,
        const QString& iFolder, const Ref<IDBImportSettings>& iSettings)
        = 0;
    virtual Ref<IFilePlaylistItem> UploadFile(const QString& iFilename,
        const Ref<IFilePlaylistItem>& iItem, const QString& iStorage,
        const QString& iTargetFilename, const QString& iFolder, const QString& iReplaceID,
        TDBOverwritePolicy iPolicy, IProgressIndicator* iProgress)
        = 0;
    virtual Ref<IFilePlaylistItem> UploadFileFromStream(QIODevice& iStream, std::int64_t iLength,
        const Ref<IFilePlaylistItem>& iItem, const QString& iStorage,
        const QString& iTargetFilename, const QString& iFolder, const QString& iReplaceID,
        TDBOverwritePolicy iPolicy, IProgressIndicator* iProgress)
        = 0;
    // Only files of a storage may be deleted.
    virtual void DeleteFile(const QString& iFilename) = 0;
    virtual bool GetFileDate(const QString& iFilename, TDateTime& oDate) = 0;

    // The item's file name, found by the reverse lookup.
    virtual Ref<IPlaylistItem> LookupByFilename(const QString& iFilename) = 0;
};

// "<ID>: <title>" for messages; the title is "?" when the item cannot be read, the text
// empty for an empty ID.
QString DescribeItemID(const Ref<IDBAccess>& iAccess, const QString& iItemID);

// The string members of an answer object as name=value pairs; empty for any other answer.
Ref<IConfigValues> ConfigValuesOfAnswer(const Ref<IPersistentStorage>& iAnswer);
