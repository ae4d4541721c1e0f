/*
 * Gives the rest of the program one object for its database work and hands most calls on to
 * helpers for configuration, items, playlists, folders and files, which hold a reference back to
 * it. Requests made through ProcessRequest and ProcessRequestForStation go to a pool of backends.
 * The database ID, stations, storages and standard attributes are read together, once, when
 * NeedDatabase is first called; sub-playlists and permissions are fetched separately on first use
 * and kept under a mutex of their own. Items built from database objects pass through
 * DeserializePlaylistItem, which marks them with this database and translates their file names.
 */
#include "db/DBAccess.h"

#include "db/DBConfigRequests.h"
#include "db/DBFileRequests.h"
#include "db/DBFolderRequests.h"
#include "db/DBItemRequests.h"
#include "db/intf/DBPlaylistGeneration.h"
#include "db/intf/DBPlaylistRequests.h"
#include "db/intf/DBStorageNames.h"
#include "db/intf/DatabaseIntf.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "core/ConfigStringList.h"
#include "core/Exception.h"
#include "core/ProgressAborted.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/SimpleXMLIntf.h"
#include "core/StandardAttributeList.h"
#include "core/StringsIntf.h"
#include "core/UpdateScope.h"

#include <QFile>

#include <algorithm>

// The static is built on the first call, and the language guarantees that concurrent first calls
// build it once.
const TClassInfo& TDBAccess::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TDBAccess, TUpdateObject>("TDBAccess");
    return sInfo;
}

// The helpers receive *this while it is still being built, so their constructors may keep the
// reference but must not rely on its state. The backend factory captures this as well and must not
// be called after the object is gone.
TDBAccess::TDBAccess(
    const Ref<IInstanceData>& iInstance, TDBAccessConfig iConfig, bool iPersistentBackend)
    : TUpdateObject(iInstance)
    , fConfig(std::move(iConfig))
    , fBackends([this] { return CreateBackend(); }, iPersistentBackend)
    , fStorages(std::make_unique<TDBStorageNames>())
    , fStandardAttributes(CreateStandardAttributeList(iInstance))
    , fPlaylistStandardAttributes(CreateStandardAttributeList(iInstance))
    , fConfigValues(std::make_unique<TDBConfigRequests>(*this))
    , fItems(std::make_unique<TDBItemRequests>(*this, fInstance))
    , fPlaylists(std::make_unique<TDBPlaylistRequests>(*this, fInstance))
    , fFolders(std::make_unique<TDBFolderRequests>(*this, fInstance))
    , fFiles(std::make_unique<TDBFileRequests>(*this, fInstance))
{
    // A location list the caller left null is replaced by an empty one, so later users of fConfig,
    // such as the reading of the storages, find a list in each case.
    if (!fConfig.OverrideLocations)
        fConfig.OverrideLocations = CreateStrings();
    if (!fConfig.BackupLocations)
        fConfig.BackupLocations = CreateStrings();
    if (!fConfig.CacheLocations)
        fConfig.CacheLocations = CreateStrings();
}

// Defined here, where the helper headers are included, because destroying the unique_ptr members
// needs the complete helper types.
TDBAccess::~TDBAccess() = default;

// The interfaces of this class are tried first; any other ID is left to the base class.
HRESULT TDBAccess::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IDBAccess, IItemLookup, IUnknownIDLibrary>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

// Forces the reading at a moment the caller chooses, instead of during the first call that needs
// the data. Once it has succeeded, further calls return at once.
void TDBAccess::ReadDatabase()
{
    NeedDatabase();
}

// Signs in without reading the database, so the reading is still left to the first call that needs
// it.
void TDBAccess::SignInReadingLater()
{
    fBackends.SignIn();
}

// Double-checked locking: after the first reading a call costs one atomic load, and threads that
// arrive during the reading wait for it to finish. The method is const so that const getters can
// trigger the reading, which is why it casts the const away.
void TDBAccess::NeedDatabase() const
{
    // The acquire pairs with the release store below: a thread that sees true here also sees
    // everything DoReadDatabase wrote before it.
    if (fDatabaseRead.load(std::memory_order_acquire))
        return;
    auto& self = const_cast<TDBAccess&>(*this);
    std::lock_guard lock(self.fDatabaseReadMutex);
    // Another thread may have finished the reading while this one waited for the mutex. The mutex
    // already orders the memory, so a relaxed load is enough.
    if (fDatabaseRead.load(std::memory_order_relaxed))
        return;
    self.DoReadDatabase();
    // Set only after the reading has returned. If it throws, the flag stays false and the next
    // call tries again.
    self.fDatabaseRead.store(true, std::memory_order_release);
}

// Runs while NeedDatabase holds its mutex and before the flag is set, so nothing called from here
// may lead back into NeedDatabase. That is why the requests go straight to one lent backend.
void TDBAccess::DoReadDatabase()
{
    TDBBackendPool::TLentBackend lent = fBackends.Lend();
    const Ref<IDBBackend>& backend = lent.Backend;
    // A flag is added as a bare name without a value; without a flag the parameters stay unset.
    auto ask = [&](const QString& iPath, const char* iFlag = nullptr) {
        TDBRequest r;
        r.Method = QStringLiteral("GET");
        r.Document = iPath;
        if (iFlag) {
            r.Parameters = CreateStrings();
            r.Parameters->Add(QLatin1String(iFlag));
        }
        return backend->ProcessRequest(r, nullptr);
    };
    Ref<IConfigValues> config = ConfigValuesOfAnswer(ask(QStringLiteral("/config")));
    // The ID has to be known before the storages are read further down, since it is passed to
    // them. The unique ID puts a fixed prefix before it, so a missing "dbid" leaves the prefix
    // alone.
    fDatabaseID = config->ReadString(QStringLiteral("dbid"), QString());
    fDatabaseUniqueID = kUniqueIDPrefix + fDatabaseID;

    Ref<IPersistentStorage> stations = ask(QStringLiteral("/stations"));
    // An answer that is null or not an array leaves the station list empty instead of failing the
    // reading.
    if (stations && stations->GetType() == ptArray) {
        Ref<IPersistentArray> list = stations->AsArray();
        for (int i = 0; i < list->GetCount(); ++i) {
            Ref<IPersistentObject> s = list->GetItem(i)->AsObject();
            fStations.push_back({ s->FindString(QStringLiteral("ID"), QString()),
                s->FindString(QStringLiteral("Name"), QString()) });
        }
    }
    // The item counts are not needed here, and they are what costs on a large library.
    fStorages->Read(ask(QStringLiteral("/storages"), kStoragesUncountedFlag), fConfig, fDatabaseID);
    LoadAttributes(config);
    // Keeps the day within 1 to 7: a stored 0 becomes 1, a stored 9 becomes 7, and a missing value
    // counts as 1.
    fFirstDayOfWeek = std::clamp(config->ReadInteger(QStringLiteral("FirstDayOfWeek"), 1), 1, 7);
    // The sign-in of the creation serves the first requests too.
    fBackends.GiveBack(std::move(lent));
}

// Both lists are stored as XML texts among the configuration values. Errors end inside the helper
// function, so a damaged text spoils neither the other list nor the reading of the database.
void TDBAccess::LoadAttributes(const Ref<IConfigValues>& iConfig)
{
    auto load = [&](const QString& iKey, const Ref<IStandardAttributeList>& oList) {
        const QString xml = iConfig->ReadString(iKey, QString());
        if (xml.isEmpty())
            return;
        try {
            oList->LoadFromXML(CreateXMLDocFromXML(xml)->GetDocumentElement());
        } catch (...) {
            // a list that does not parse stays empty
            oList->Clear();
        }
    };
    load(QStringLiteral("StandardAttributes"), fStandardAttributes);
    load(QStringLiteral("PlaylistAttributes"), fPlaylistStandardAttributes);
}

Ref<IDBBackend> TDBAccess::GetBackend()
{
    return fBackends.Get();
}

// Uses the default station of the configuration; a request for another station goes through
// ProcessRequestForStation.
Ref<IPersistentStorage> TDBAccess::ProcessRequest(const QString& iMethod, const QString& iPath,
    const Ref<IStrings>& iParameters, const Ref<IPersistentStorage>& iUpload,
    IProgressIndicator* iProgress)
{
    return ProcessRequestForStation(
        iMethod, iPath, fConfig.DefaultStation, iParameters, iUpload, iProgress);
}

// The station travels in the request and not in the path, so the same path can give different
// answers for different stations. Parameters, upload and progress may be null, as in the call for
// the sub-playlists.
Ref<IPersistentStorage> TDBAccess::ProcessRequestForStation(const QString& iMethod,
    const QString& iPath, const QString& iStation, const Ref<IStrings>& iParameters,
    const Ref<IPersistentStorage>& iUpload, IProgressIndicator* iProgress)
{
    TDBRequest r;
    r.APIVersion = 1;
    r.Method = iMethod;
    r.Document = iPath;
    r.Station = iStation;
    r.Parameters = iParameters;
    r.UploadDocument = iUpload;
    return fBackends.Process(r, iProgress);
}

TDBStorageInfoArray TDBAccess::GetStorages()
{
    return Storages().Sorted();
}

// The list is filled by the reading, so that has to come first. The caller gets a clone and can
// change it without touching the kept list.
Ref<IStandardAttributeList> TDBAccess::GetStandardAttributes()
{
    NeedDatabase();
    return Supports<IStandardAttributeList>(fStandardAttributes->Clone());
}

Ref<IStandardAttributeList> TDBAccess::GetPlaylistStandardAttributes()
{
    NeedDatabase();
    return Supports<IStandardAttributeList>(fPlaylistStandardAttributes->Clone());
}

// The mutex is held during the request, so callers that arrive at the same time wait and share one
// answer instead of each sending a request.
TDBSubPlaylistInfoArray TDBAccess::GetSubPlaylists()
{
    std::lock_guard lock(fCacheMutex);
    if (!fCachedSubPlaylists) {
        TDBSubPlaylistInfoArray list;
        Ref<IPersistentStorage> answer = ProcessRequest(
            QStringLiteral("GET"), QStringLiteral("/subplaylists"), {}, {}, nullptr);
        if (answer && answer->GetType() == ptArray) {
            Ref<IPersistentArray> items = answer->AsArray();
            for (int i = 0; i < items->GetCount(); ++i) {
                Ref<IPersistentObject> o = items->GetItem(i)->AsObject();
                list.push_back({ o->FindString(QStringLiteral("Name"), QString()),
                    o->FindNumber(QStringLiteral("TargetDuration"), 0) });
            }
        }
        // Stored even when the list is empty, because an empty list differs from one not yet asked
        // for. If the request throws, this line is not reached and the next call asks again.
        fCachedSubPlaylists = std::move(list);
    }
    return *fCachedSubPlaylists;
}

// Fetched from a backend once and then cloned for each caller, so a change to the returned object
// does not affect the kept permissions.
Ref<IDBPermissions> TDBAccess::GetPermissions()
{
    std::lock_guard lock(fCacheMutex);
    if (!fCachedPermissions)
        fCachedPermissions = GetBackend()->GetPermissions();
    return Supports<IDBPermissions>(fCachedPermissions->Clone());
}

// The result points into the storages held by this object and is not the caller's to delete. It
// may be null, which GetStorageLocation turns into an empty string.
const TDBStorageInfo* TDBAccess::FindStorage(const QString& iStorageID) const
{
    return Storages().Find(iStorageID);
}

QString TDBAccess::GetStorageLocation(const QString& iStorageID)
{
    const TDBStorageInfo* storage = FindStorage(iStorageID);
    return storage ? storage->Location : QString();
}

QString TDBAccess::LocalStoragePath(const QString& iStorageID, const QString& iPath) const
{
    return Storages().LocalPath(iStorageID, iPath);
}

// Forward is the direction for names that come from the database, as DeserializePlaylistItem
// applies it; Backward is its counterpart.
QString TDBAccess::AdjustSingleFilenameForward(const QString& iFilename)
{
    return Storages().Forward(iFilename);
}

QString TDBAccess::AdjustSingleFilenameBackward(const QString& iFilename)
{
    return Storages().Backward(iFilename);
}

void TDBAccess::TranslateFilenamesForward(const Ref<IPlaylistItem>& iItem)
{
    Storages().TranslateForward(iItem);
}

void TDBAccess::TranslateFilenamesBackwards(const Ref<IPlaylistItem>& iItem)
{
    Storages().TranslateBackward(iItem);
}

// Works from its arguments alone, so it needs neither the storages nor a database that has been
// read.
QString TDBAccess::StorageTargetName(const QStringList& iSubfolders, const QString& iFileName)
{
    return TDBStorageNames::TargetName(iSubfolders, iFileName);
}

Ref<IPlaylistItem> TDBAccess::DeserializePlaylistItem(const Ref<IPersistentObject>& iObject)
{
    Ref<IPlaylistItem> item
        = fInstance->GetFactory()->CreatePlaylistItemFromPersistentObject(iObject);
    {
        // One update for the database and the file names: a new item tells no one of each.
        const TUpdateScope update(item.get());
        item->SetDatabase(DatabaseUniqueID());
        // The translation runs over the item's tree, since items nested in a container carry file
        // names too.
        item->Traverse([this](const Ref<IPlaylistItem>& i) { TranslateFilenamesForward(i); }, true);
    }
    return item;
}

Ref<IPlaylistItem> TDBAccess::ReverseLookup(const QString& iFilename)
{
    return fItems->OfFilename(iFilename);
}

Ref<IConfigValues> TDBAccess::GetAllConfigValues()
{
    return fConfigValues->GetAll();
}

QString TDBAccess::GetConfigValue(const QString& iName, const QString& iDefault)
{
    return fConfigValues->Get(iName, iDefault);
}

void TDBAccess::SetConfigValue(const QString& iName, const QString& iValue)
{
    fConfigValues->Set(iName, iValue);
}

Ref<IConfigValues> TDBAccess::GetAllStationConfigValues(const QString& iStation)
{
    return fConfigValues->GetAllOfStation(iStation);
}

QString TDBAccess::GetStationConfigValue(
    const QString& iStation, const QString& iName, const QString& iDefault)
{
    return fConfigValues->GetOfStation(iStation, iName, iDefault);
}

void TDBAccess::SetStationConfigValue(
    const QString& iStation, const QString& iName, const QString& iValue)
{
    fConfigValues->SetOfStation(iStation, iName, iValue);
}

bool TDBAccess::KeepsUnknownExternalIDs(QString& oFolder)
{
    return fConfigValues->KeepsUnknownExternalIDs(oFolder);
}

Ref<IPersistentArray> TDBAccess::GetPlaylistItemDataMulti(
    const QStringList& iIDs, bool iWithIcons, IProgressIndicator* iProgress)
{
    return fItems->DataOf(iIDs, iWithIcons, iProgress);
}

Ref<IPersistentArray> TDBAccess::GetPlaylistItemDataAll(
    bool iWithIcons, IProgressIndicator* iProgress)
{
    return fItems->DataOfAll(iWithIcons, iProgress);
}

// iExternal tells which kind of ID is given: false for the database's own, true for an external
// one. The lookup methods further down differ in this argument.
Ref<IPlaylistItem> TDBAccess::CreatePlaylistItem(const QString& iID, bool iExternal)
{
    return fItems->Create(iID, iExternal);
}

Ref<IPlaylist> TDBAccess::CreatePlaylistItemMulti(
    const QStringList& iIDs, bool iWithIcons, IProgressIndicator* iProgress)
{
    return fItems->CreateOf(iIDs, iWithIcons, iProgress);
}

Ref<IPlaylist> TDBAccess::CreatePlaylistItemAll(bool iWithIcons, IProgressIndicator* iProgress)
{
    return fItems->CreateAll(iWithIcons, iProgress);
}

QString TDBAccess::AddPlaylistItem(const Ref<IPlaylistItem>& iItem, const QString& iFolder)
{
    return fItems->Add(iItem, iFolder);
}

// Marks the caller's own item with this database before adding it, and the mark stays on the item
// even if the adding throws.
QString TDBAccess::AddUnknownExternalID(const Ref<IPlaylistItem>& iItem, const QString& iFolder)
{
    iItem->SetDatabase(DatabaseUniqueID());
    return fItems->Add(iItem, iFolder);
}

void TDBAccess::UpdatePlaylistItem(const Ref<IPlaylistItem>& iItem)
{
    fItems->Update(iItem);
}

void TDBAccess::UpdatePlaylistItems(const Ref<IPlaylist>& iPlaylist, IProgressIndicator* iProgress)
{
    fItems->UpdateAll(iPlaylist, iProgress);
}

QString TDBAccess::DeletePlaylistItem(const QString& iID)
{
    return fItems->Delete(iID);
}

Ref<IPlaylist> TDBAccess::GetPlaylist(TDateTime iSlot, const QString& iStation, int iSubPlaylist,
    Ref<IPlaylistVersionInfo>& oVersionInfo)
{
    return fPlaylists->Get(iSlot, iStation, iSubPlaylist, oVersionInfo);
}

Ref<IPlaylistVersionInfo> TDBAccess::GetPlaylistVersionInfo(
    const QString& iStation, TDateTime iSlot, int iSubPlaylist)
{
    return fPlaylists->GetVersionInfo(iStation, iSlot, iSubPlaylist);
}

// With iForce false the version info matters; it is the one that GetPlaylist or
// GetPlaylistVersionInfo supplied for the same station, slot and sub-playlist.
void TDBAccess::SavePlaylistEx(const QString& iStation, TDateTime iSlot, int iSubPlaylist,
    const Ref<IPlaylist>& iPlaylist, const Ref<IPlaylistVersionInfo>& ioVersionInfo, bool iForce)
{
    fPlaylists->Save(iStation, iSlot, iSubPlaylist, iPlaylist, ioVersionInfo, iForce);
}

// For callers without a version info from an earlier read: it makes a new one and forces the save.
// The new info is not handed back, so a later SavePlaylistEx needs one read afresh.
void TDBAccess::SavePlaylist(
    const QString& iStation, TDateTime iSlot, int iSubPlaylist, const Ref<IPlaylist>& iPlaylist)
{
    SavePlaylistEx(iStation, iSlot, iSubPlaylist, iPlaylist,
        TDBPlaylistRequests::NewVersionInfo(fInstance), true);
}

Ref<IStrings> TDBAccess::GetPlaylistAttributes(const QString& iStation, TDateTime iSlot)
{
    return fPlaylists->GetAttributes(iStation, iSlot);
}

void TDBAccess::SavePlaylistAttributes(
    const QString& iStation, TDateTime iSlot, const Ref<IStrings>& iAttributes)
{
    fPlaylists->SaveAttributes(iStation, iSlot, iAttributes);
}

Ref<IPersistentArray> TDBAccess::GetFolders(const QString& iParent)
{
    return fFolders->GetFolders(iParent);
}

QString TDBAccess::CreateFolder(const QString& iName, const QString& iParent)
{
    return fFolders->Create(iName, iParent);
}

Ref<IPlaylist> TDBAccess::GetFolderContent(const QString& iFolderID)
{
    return fFolders->GetContent(iFolderID);
}

void TDBAccess::AddItemToFolder(const QString& iItemID, const QString& iFolderID)
{
    fFolders->AddItem(iItemID, iFolderID);
}

void TDBAccess::MoveItemToFolder(const QString& iItemID, const QString& iFolderID)
{
    fFolders->MoveItem(iItemID, iFolderID);
}

void TDBAccess::DeleteAllItemsFromFolder(const QString& iFolderID)
{
    fFolders->DeleteAllItems(iFolderID);
}

Ref<IFilePlaylistItem> TDBAccess::ImportFile(const QString& iFilename,
    const Ref<IPlaylistItem>& iItem, const QString& iStation, const QString& iFolder,
    const QString& iReplaceID, const Ref<IDBImportSettings>& iSettings,
    IProgressIndicator* iProgress)
{
    return fFiles->Import(iFilename, iItem, iStation, iFolder, iReplaceID, iSettings, iProgress);
}

void TDBAccess::ImportFiles(std::vector<TDBImportFileRequest>& ioFiles, const QString& iStation,
    const QString& iFolder, const Ref<IDBImportSettings>& iSettings)
{
    fFiles->ImportMany(ioFiles, iStation, iFolder, iSettings);
}

// A pair holds the ID first and the error text second, in the order in which AddMany returns them.
// The strings are moved out, as its result is not used again.
std::vector<std::pair<QString, QString>> TDBAccess::AddPlaylistItems(
    const std::vector<std::pair<Ref<IPlaylistItem>, QString>>& iItemsAndFolders)
{
    std::vector<std::pair<QString, QString>> result;
    for (TDBItemRequests::TAdded& added : fItems->AddMany(iItemsAndFolders))
        result.emplace_back(std::move(added.ID), std::move(added.Error));
    return result;
}

QStringList TDBAccess::ItemIDsOfFilenames(const QStringList& iFilenames)
{
    return fItems->IDsOfFilenames(iFilenames);
}

// Runs one step for one file and turns a failure into the Error text of that file, returning
// false. An abort is passed on instead, because it is meant to end the whole batch. Its handler
// stands first so that the more general ones below cannot take it for an ordinary error.
bool TDBAccess::UploadStep(TDBFileUpload& ioUpload, const std::function<void()>& iStep)
{
    try {
        iStep();
        return true;
    } catch (const EProgressAborted&) {
        throw;
    } catch (const Exception& e) {
        ioUpload.Error = e.Message();
    } catch (const std::exception& e) {
        ioUpload.Error = QString::fromUtf8(e.what());
    }
    return false;
}

// Uploads one file after another. If the second of three cannot be opened, its Error is set and
// the third is still tried; if the user aborts during the second, the third is not started and the
// exception reaches the caller. The return value of UploadStep is not needed, since Stored and
// Error tell the outcome.
void TDBAccess::UploadFiles(std::vector<TDBFileUpload>& ioUploads)
{
    for (TDBFileUpload& upload : ioUploads)
        UploadStep(upload, [&] {
            upload.Stored
                = UploadFile(upload.Filename, upload.Item, upload.Storage, upload.TargetFilename,
                    upload.Folder, upload.ReplaceID, upload.Policy, upload.Progress.get());
        });
}

Ref<IFilePlaylistItem> TDBAccess::UploadFile(const QString& iFilename,
    const Ref<IFilePlaylistItem>& iItem, const QString& iStorage, const QString& iTargetFilename,
    const QString& iFolder, const QString& iReplaceID, TDBOverwritePolicy iPolicy,
    IProgressIndicator* iProgress)
{
    // The file is closed when this variable goes out of scope, so the stream must not be used
    // after UploadFileFromStream returns. A file that cannot be opened throws before that call,
    // with the path and the system's reason.
    QFile source(iFilename);
    if (!source.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Cannot open %1: %2").arg(iFilename, source.errorString()));
    return UploadFileFromStream(
        source, 0, iItem, iStorage, iTargetFilename, iFolder, iReplaceID, iPolicy, iProgress);
}

void TDBAccess::DeleteFile(const QString& iFilename)
{
    TDBFileRequests::Delete(iFilename, Storages());
}

bool TDBAccess::GetFileDate(const QString& iFilename, TDateTime& oDate)
{
    return TDBFileRequests::GetDate(iFilename, oDate);
}

Ref<IPlaylist> TDBAccess::GeneratePlaylist(const QString& iStation, const QString& iTemplateID,
    const QString& iMusicTemplateID, const QString& iTransitionTemplateID,
    TTimeValue iTargetDuration)
{
    // The generator gets a counted reference to this object, so the object must itself be held by
    // a Ref and not live on the stack.
    return DBGeneratePlaylist(fInstance, Ref<IDBAccess>(this), iStation, iTemplateID,
        iMusicTemplateID, iTransitionTemplateID, iTargetDuration);
}

// The configuration decides how a plain ID is read: with dboUseExternalIDs set, "42" is looked up
// as an external ID, otherwise as an internal one. The two methods below leave no such choice.
Ref<IPlaylistItem> TDBAccess::LookupByID(const QString& iID)
{
    return CreatePlaylistItem(iID, fConfig.Options.Contains(dboUseExternalIDs));
}

Ref<IPlaylistItem> TDBAccess::LookupByInternalID(const QString& iID)
{
    return CreatePlaylistItem(iID, false);
}

Ref<IPlaylistItem> TDBAccess::LookupByExternalID(const QString& iID)
{
    return CreatePlaylistItem(iID, true);
}

Ref<IPlaylistItem> TDBAccess::LookupByFilename(const QString& iFilename)
{
    return ReverseLookup(iFilename);
}

// Takes over the string members and skips the others: from a "dbid" of "A" and a "Count" given as
// the number 3, the result holds "dbid" alone, and reading "Count" yields the caller's default. A
// null answer or one that is not an object gives an empty set instead of null, so DoReadDatabase
// can read from it without a check.
Ref<IConfigValues> ConfigValuesOfAnswer(const Ref<IPersistentStorage>& iAnswer)
{
    Ref<TConfigStringList> config = TConfigStringList::Create();
    if (iAnswer && iAnswer->GetType() == ptObject) {
        Ref<IPersistentObject> object = iAnswer->AsObject();
        QStringList names;
        object->GetNames(names);
        for (const QString& name : names) {
            Ref<IPersistentStorage> value = object->GetValue(name);
            if (value && value->GetType() == ptString)
                config->WriteString(name, value->AsString()->GetValue());
        }
    }
    // The new reference takes its own count on the object, which therefore outlives the local one.
    return Ref<IConfigValues>(config.get());
}

// Makes a label such as "17: Evening News" from an internal ID. If the item cannot be loaded, the
// error is swallowed and the label reads "17: ?", so describing an item cannot itself make the
// caller fail. An empty ID gives an empty text without a request.
QString DescribeItemID(const Ref<IDBAccess>& iAccess, const QString& iItemID)
{
    if (iItemID.isEmpty())
        return {};
    QString title = QStringLiteral("?");
    try {
        title = iAccess->CreatePlaylistItem(iItemID, false)->GetTitle();
    } catch (...) {
    }
    return QStringLiteral("%1: %2").arg(iItemID, title);
}
