#include "db/DBAccess.h"
#include "db/DBPlaylistGeneration.h"

#include "audio/AudioSourceIntf.h"
#include "core/ConfigStringList.h"
#include "core/DateTimeRoutines.h"
#include "core/DummyProgressIndicator.h"
#include "core/FactoryIntf.h"
#include "audio/FileDataIntf.h"
#include "core/FileRoutines.h"
#include "core/PersistentStorageIntf.h"
#include "core/ProgressIndicatorIntf.h"
#include "core/SimpleXMLIntf.h"
#include "core/StandardAttributeList.h"
#include "core/StringsAdapter.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"
#include "audio/FileEncoderIntf.h"
#include "db/DBImportFile.h"
#include "db/DBImportSettings.h"
#include "db/DatabaseIntf.h"
#include "playlist/ItemTextTemplate.h"
#include "playlist/PlaylistIntf.h"
#include "playlist/PlaylistVersionInfo.h"
#include "core/InstanceDataIntf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include <algorithm>

namespace {

const QRegularExpression& StoragePattern()
{
    static const QRegularExpression sPattern(QStringLiteral(R"(^/storages/(\S+?)/files/(.*)$)"));
    return sPattern;
}

QString StorageName(const QString& iStorageID, const QString& iPath)
{
    return QStringLiteral("/storages/%1/files/%2").arg(iStorageID, iPath);
}

// Addresses that are used as they stand, without an added path delimiter.
bool IsURLLocation(const QString& iLocation)
{
    static const QStringList sPrefixes { QStringLiteral("http:"), QStringLiteral("https:"),
        QStringLiteral("ftp:"), QStringLiteral("ram:"), QStringLiteral("dbserver:") };
    for (const QString& prefix : sPrefixes)
        if (iLocation.startsWith(prefix, Qt::CaseInsensitive))
            return true;
    return false;
}

QString WithDelimiter(const QString& iLocation)
{
    if (iLocation.isEmpty() || IsURLLocation(iLocation))
        return iLocation;
    return iLocation.endsWith(u'/') || iLocation.endsWith(u'\\') ? iLocation : iLocation + u'/';
}

// Both separators read as "/".
QString Slashed(const QString& iName)
{
    QString r = iName;
    r.replace(u'\\', u'/');
    return r;
}

QString LocationValue(const Ref<IStrings>& iLocations, const QString& iStorageID)
{
    return iLocations ? iLocations->GetValue(iStorageID) : QString();
}

QString StringOrDefault(const Ref<IPersistentStorage>& iAnswer, const QString& iDefault)
{
    if (iAnswer && iAnswer->GetType() == ptString)
        return iAnswer->AsString()->GetValue();
    return iDefault;
}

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

Ref<IStrings> Parameters(std::initializer_list<QString> iLines)
{
    Ref<IStrings> r = CreateStrings();
    for (const QString& line : iLines)
        r->Add(line);
    return r;
}

QString Bool(bool iValue)
{
    return iValue ? QStringLiteral("true") : QStringLiteral("false");
}

Ref<IPlaylistVersionInfo> NewVersionInfo(const Ref<IInstanceData>& iInstance)
{
    return Ref<IPlaylistVersionInfo>(NewObject<TPlaylistVersionInfo>(iInstance));
}

// Takes "/", "\" and ".." out of one part of a storage path made from item data.
QString SafePathPart(const QString& iText)
{
    QString r = iText;
    r.remove(u'/');
    r.remove(u'\\');
    while (r.contains(QStringLiteral("..")))
        r.remove(QStringLiteral(".."));
    return r;
}

// The items of the server's records added to iPlaylist in one update, so that its times
// are worked out once rather than after every item (a folder of thousands of items took
// minutes to open).
void AddRecords(
    IDBAccess& iAccess, const Ref<IPlaylist>& iPlaylist, const Ref<IPersistentArray>& iRecords)
{
    TUpdateScope update(iPlaylist.get());
    for (int i = 0; i < iRecords->GetCount(); ++i)
        iPlaylist->Add(iAccess.DeserializePlaylistItem(iRecords->GetItem(i)->AsObject()));
    update.End();
}

} // namespace

const TClassInfo& TDBAccess::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TDBAccess, TUpdateObject>("TDBAccess");
    return sInfo;
}

TDBAccess::TDBAccess(
    const Ref<IInstanceData>& iInstance, TDBAccessConfig iConfig, bool iPersistentBackend)
    : TUpdateObject(iInstance)
    , fConfig(std::move(iConfig))
    , fPersistentBackend(iPersistentBackend)
    , fStandardAttributes(CreateStandardAttributeList(iInstance))
    , fPlaylistStandardAttributes(CreateStandardAttributeList(iInstance))
{
    if (!fConfig.OverrideLocations)
        fConfig.OverrideLocations = CreateStrings();
    if (!fConfig.BackupLocations)
        fConfig.BackupLocations = CreateStrings();
    if (!fConfig.CacheLocations)
        fConfig.CacheLocations = CreateStrings();
}

TDBAccess::~TDBAccess() = default;

HRESULT TDBAccess::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IDBAccess, IItemLookup, IUnknownIDLibrary>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

void TDBAccess::ReadDatabase()
{
    NeedDatabase();
}

void TDBAccess::SignInReadingLater()
{
    GiveBackBackend(LendBackend());
}

void TDBAccess::NeedDatabase() const
{
    if (fDatabaseRead.load(std::memory_order_acquire))
        return;
    auto& self = const_cast<TDBAccess&>(*this);
    std::lock_guard lock(self.fDatabaseReadMutex);
    if (fDatabaseRead.load(std::memory_order_relaxed))
        return;
    self.DoReadDatabase();
    self.fDatabaseRead.store(true, std::memory_order_release);
}

void TDBAccess::DoReadDatabase()
{
    TLentBackend lent = LendBackend();
    const Ref<IDBBackend>& backend = lent.Backend;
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
    fDatabaseID = config->ReadString(QStringLiteral("dbid"), QString());
    fDatabaseUniqueID = kUniqueIDPrefix + fDatabaseID;

    Ref<IPersistentStorage> stations = ask(QStringLiteral("/stations"));
    if (stations && stations->GetType() == ptArray) {
        Ref<IPersistentArray> list = stations->AsArray();
        for (int i = 0; i < list->GetCount(); ++i) {
            Ref<IPersistentObject> s = list->GetItem(i)->AsObject();
            fStations.push_back({ s->FindString(QStringLiteral("ID"), QString()),
                s->FindString(QStringLiteral("Name"), QString()) });
        }
    }
    // The item counts are not needed here, and they are what costs on a large library.
    ReadStorages(ask(QStringLiteral("/storages"), kStoragesUncountedFlag));
    LoadAttributes(config);
    fFirstDayOfWeek = std::clamp(config->ReadInteger(QStringLiteral("FirstDayOfWeek"), 1), 1, 7);
    // The sign-in of the creation serves the first requests too.
    GiveBackBackend(std::move(lent));
}

void TDBAccess::ReadStorages(const Ref<IPersistentStorage>& iAnswer)
{
    if (!iAnswer || iAnswer->GetType() != ptArray)
        return;
    Ref<IPersistentArray> list = iAnswer->AsArray();
    for (int i = 0; i < list->GetCount(); ++i) {
        Ref<IPersistentObject> s = list->GetItem(i)->AsObject();
        TDBStorageInfo info;
        info.ID = s->FindString(QStringLiteral("ID"), QString());
        info.Name = s->FindString(QStringLiteral("Name"), QString());
        info.Description = s->FindString(QStringLiteral("Description"), QString());
        const QString override = LocationValue(fConfig.OverrideLocations, info.ID);
        if (!override.isEmpty())
            info.Location = WithDelimiter(override);
        else if (fConfig.UseDBServerURLs)
            info.Location = QStringLiteral("dbserver:%1:%2:").arg(fDatabaseID, info.ID);
        else {
            const QString location = s->FindString(QStringLiteral("DefaultLocation"), QString());
            info.Location = location.isEmpty() ? QStringLiteral("/") : WithDelimiter(location);
        }
        info.BackupLocation = LocationValue(fConfig.BackupLocations, info.ID);
        info.CacheLocation = LocationValue(fConfig.CacheLocations, info.ID);
        fStorages[info.ID] = info;
    }
}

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
    if (!fPersistentBackend)
        return CreateBackend();
    std::lock_guard lock(fBackendMutex);
    if (!fCachedBackend)
        fCachedBackend = CreateBackend();
    return fCachedBackend;
}

Ref<IPersistentStorage> TDBAccess::ProcessRequest(const QString& iMethod, const QString& iPath,
    const Ref<IStrings>& iParameters, const Ref<IPersistentStorage>& iUpload,
    IProgressIndicator* iProgress)
{
    return ProcessRequestForStation(
        iMethod, iPath, fConfig.DefaultStation, iParameters, iUpload, iProgress);
}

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
    TLentBackend lent = LendBackend();
    Ref<IPersistentStorage> answer;
    try {
        answer = lent.Backend->ProcessRequest(r, iProgress);
    } catch (...) {
        ForgetDeadBackend(lent.Backend);
        // A reading request on a lent backend whose connection has gone meanwhile (the
        // server restarted) is asked once more on a new sign-in, as it would have been
        // without the reuse. A change is not repeated: it may have been made.
        if (!lent.Reused || iMethod != QLatin1String("GET") || BackendAlive(lent.Backend))
            throw;
        lent = { CreateBackend(), fClock(), false };
        answer = lent.Backend->ProcessRequest(r, iProgress);
    }
    GiveBackBackend(std::move(lent));
    return answer;
}

TDBAccess::TLentBackend TDBAccess::LendBackend()
{
    if (fPersistentBackend)
        return { GetBackend(), {}, false };
    for (;;) {
        TLentBackend idle;
        {
            std::lock_guard lock(fBackendMutex);
            const TClock::time_point now = fClock();
            while (!fIdleBackends.empty() && !idle.Backend) {
                idle = std::move(fIdleBackends.back());
                fIdleBackends.pop_back();
                if (now - idle.SignedIn >= kBackendReuse)
                    idle = {};
            }
        }
        if (!idle.Backend)
            break;
        // One round trip (none on a file database) tells a connection the server dropped
        // meanwhile; a sign-in costs far more.
        if (BackendAlive(idle.Backend)) {
            idle.Reused = true;
            return idle;
        }
    }
    // Signed in outside the lock: another request need not wait for it.
    const TClock::time_point signedIn = fClock();
    return { CreateBackend(), signedIn, false };
}

void TDBAccess::GiveBackBackend(TLentBackend iBackend)
{
    if (fPersistentBackend || !iBackend.Backend)
        return;
    std::lock_guard lock(fBackendMutex);
    if (fIdleBackends.size() < kIdleBackends && fClock() - iBackend.SignedIn < kBackendReuse)
        fIdleBackends.push_back(std::move(iBackend));
}

bool TDBAccess::BackendAlive(const Ref<IDBBackend>& iBackend)
{
    try {
        return iBackend->IsConnectionAlive();
    } catch (...) {
        // a backend that cannot even tell is not kept
        return false;
    }
}

void TDBAccess::ForgetDeadBackend(const Ref<IDBBackend>& iBackend)
{
    if (!fPersistentBackend || BackendAlive(iBackend))
        return;
    std::lock_guard lock(fBackendMutex);
    if (fCachedBackend.get() == iBackend.get())
        fCachedBackend = nullptr;
}

TDBStorageInfoArray TDBAccess::GetStorages()
{
    TDBStorageInfoArray r;
    for (const auto& [id, info] : Storages())
        r.push_back(info);
    std::sort(r.begin(), r.end(), [](const TDBStorageInfo& a, const TDBStorageInfo& b) {
        return CompareTextNatural(a.ID, b.ID) < 0;
    });
    return r;
}

Ref<IStandardAttributeList> TDBAccess::GetStandardAttributes()
{
    return Supports<IStandardAttributeList>(StandardAttributes()->Clone());
}

Ref<IStandardAttributeList> TDBAccess::GetPlaylistStandardAttributes()
{
    return Supports<IStandardAttributeList>(PlaylistStandardAttributes()->Clone());
}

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
        fCachedSubPlaylists = std::move(list);
    }
    return *fCachedSubPlaylists;
}

Ref<IDBPermissions> TDBAccess::GetPermissions()
{
    std::lock_guard lock(fCacheMutex);
    if (!fCachedPermissions)
        fCachedPermissions = GetBackend()->GetPermissions();
    return Supports<IDBPermissions>(fCachedPermissions->Clone());
}

const TDBStorageInfo* TDBAccess::FindStorage(const QString& iStorageID) const
{
    const std::map<QString, TDBStorageInfo>& storages = Storages();
    auto found = storages.find(iStorageID);
    return found == storages.end() ? nullptr : &found->second;
}

QString TDBAccess::GetStorageLocation(const QString& iStorageID)
{
    const TDBStorageInfo* storage = FindStorage(iStorageID);
    return storage ? storage->Location : QString();
}

QString TDBAccess::AdjustSingleFilenameForward(const QString& iFilename)
{
    const QRegularExpressionMatch m = StoragePattern().match(iFilename);
    if (!m.hasMatch())
        return iFilename;
    const TDBStorageInfo* storage = FindStorage(m.captured(1));
    if (!storage)
        return iFilename;
    // A stored name that climbs out of its storage names no local file.
    if (HasParentSegment(m.captured(2)))
        return QString();
    return storage->Location + m.captured(2);
}

QString TDBAccess::AdjustSingleFilenameBackward(const QString& iFilename)
{
    const QString name = Slashed(iFilename);
    // A name that climbs with ".." may lie anywhere: no storage claims it, and no stored
    // name is made of it.
    if (HasParentSegment(name))
        return iFilename;
    const QString lowerName = name.toLower();
    const TDBStorageInfo* best = nullptr;
    qsizetype bestLength = -1;
    for (const auto& [id, storage] : Storages()) {
        const QString location = Slashed(storage.Location).toLower();
        // A storage without a folder of its own (location "/") would claim every file of
        // the computer, and DeleteFile could then remove any of them.
        if (location.isEmpty() || location == QLatin1String("/") || !lowerName.startsWith(location))
            continue;
        // The location must end at a separator of the name (or be an address prefix that
        // ends in ":"), never in the middle of a folder's name.
        const bool bounded = location.endsWith(u'/') || location.endsWith(u':')
            || name.size() == location.size() || name.at(location.size()) == u'/';
        if (bounded && location.size() > bestLength) {
            best = &storage;
            bestLength = location.size();
        }
    }
    if (!best)
        return iFilename;
    QString rest = name.mid(bestLength);
    while (rest.startsWith(u'/'))
        rest.remove(0, 1);
    return StorageName(best->ID, rest);
}

void TDBAccess::TranslateFilenamesForward(const Ref<IPlaylistItem>& iItem)
{
    Ref<IFilePlaylistItem> file = Supports<IFilePlaylistItem>(iItem);
    if (!file)
        return;
    const QRegularExpressionMatch m = StoragePattern().match(file->GetFilename());
    if (!m.hasMatch())
        return;
    const TDBStorageInfo* storage = FindStorage(m.captured(1));
    if (!storage)
        return;
    const QString rest = m.captured(2);
    if (HasParentSegment(rest))
        throw Exception(
            _("The stored file name %1 leads out of its storage").arg(file->GetFilename()));
    auto join = [&](const QString& iLocation) {
        return iLocation.isEmpty() ? QString() : WithDelimiter(iLocation) + rest;
    };
    file->SetFilename(join(storage->Location));
    file->SetBackupFilename(join(storage->BackupLocation));
    file->SetCacheFilename(join(storage->CacheLocation));
}

void TDBAccess::TranslateFilenamesBackwards(const Ref<IPlaylistItem>& iItem)
{
    Ref<IFilePlaylistItem> file = Supports<IFilePlaylistItem>(iItem);
    if (!file)
        return;
    file->SetFilename(AdjustSingleFilenameBackward(file->GetFilename()));
    file->SetBackupFilename(QString());
    file->SetCacheFilename(QString());
}

void TDBAccess::TranslateAllForward(const Ref<IPlaylistItem>& iItem)
{
    iItem->Traverse([this](const Ref<IPlaylistItem>& i) { TranslateFilenamesForward(i); }, true);
}

void TDBAccess::TranslateAllBackward(const Ref<IPlaylistItem>& iItem)
{
    iItem->Traverse([this](const Ref<IPlaylistItem>& i) { TranslateFilenamesBackwards(i); }, true);
}

Ref<IPlaylistItem> TDBAccess::DeserializePlaylistItem(const Ref<IPersistentObject>& iObject)
{
    Ref<IPlaylistItem> item
        = fInstance->GetFactory()->CreatePlaylistItemFromPersistentObject(iObject);
    item->SetDatabase(DatabaseUniqueID());
    TranslateAllForward(item);
    return item;
}

Ref<IPlaylistItem> TDBAccess::ReverseLookup(const QString& iFilename)
{
    try {
        const QString name = AdjustSingleFilenameBackward(iFilename);
        if (!name.startsWith(QStringLiteral("/storages/")))
            return {};
        Ref<IPersistentStorage> answer
            = ProcessRequest(QStringLiteral("GET"), QStringLiteral("/items"),
                Parameters({ QStringLiteral("filename=") + name, QStringLiteral("icons=true") }),
                {}, nullptr);
        if (!answer || answer->GetType() != ptObject)
            return {};
        return DeserializePlaylistItem(answer->AsObject());
    } catch (...) {
        return {};
    }
}

Ref<IConfigValues> TDBAccess::GetAllConfigValues()
{
    return ConfigValuesOfAnswer(
        ProcessRequest(QStringLiteral("GET"), QStringLiteral("/config"), {}, {}, nullptr));
}

QString TDBAccess::GetConfigValue(const QString& iName, const QString& iDefault)
{
    return StringOrDefault(
        ProcessRequest(QStringLiteral("GET"), QStringLiteral("/config/") + iName, {}, {}, nullptr),
        iDefault);
}

void TDBAccess::SetConfigValue(const QString& iName, const QString& iValue)
{
    Ref<IPersistentObject> body = CreatePersistentObject();
    body->SetString(iName, iValue);
    ProcessRequest(QStringLiteral("POST"), QStringLiteral("/config"), {}, body, nullptr);
}

Ref<IConfigValues> TDBAccess::GetAllStationConfigValues(const QString& iStation)
{
    return ConfigValuesOfAnswer(ProcessRequestForStation(QStringLiteral("GET"),
        QStringLiteral("/stations/%1/config").arg(iStation), iStation, {}, {}, nullptr));
}

QString TDBAccess::GetStationConfigValue(
    const QString& iStation, const QString& iName, const QString& iDefault)
{
    return StringOrDefault(ProcessRequestForStation(QStringLiteral("GET"),
                               QStringLiteral("/stations/%1/config/%2").arg(iStation, iName),
                               iStation, {}, {}, nullptr),
        iDefault);
}

void TDBAccess::SetStationConfigValue(
    const QString& iStation, const QString& iName, const QString& iValue)
{
    ProcessRequestForStation(QStringLiteral("PUT"),
        QStringLiteral("/stations/%1/config/%2").arg(iStation, iName), iStation, {},
        CreatePersistentString(iValue), nullptr);
}

Ref<IPersistentArray> TDBAccess::GetPlaylistItemDataMulti(
    const QStringList& iIDs, bool iWithIcons, IProgressIndicator* iProgress)
{
    Ref<IPersistentArray> result = CreatePersistentArray();
    if (iIDs.isEmpty())
        return result;
    Ref<IPersistentStorage> answer = ProcessRequest(QStringLiteral("GET"), QStringLiteral("/items"),
        Parameters({ QStringLiteral("ids=") + iIDs.join(u','),
            QStringLiteral("icons=") + Bool(iWithIcons) }),
        {}, iProgress);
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
    for (const QString& id : iIDs) {
        auto found = byID.find(id);
        if (found != byID.end())
            result->Add(found->second);
    }
    return result;
}

Ref<IPersistentArray> TDBAccess::GetPlaylistItemDataAll(
    bool iWithIcons, IProgressIndicator* iProgress)
{
    Ref<IPersistentStorage> answer = ProcessRequest(QStringLiteral("GET"), QStringLiteral("/items"),
        Parameters({ QStringLiteral("icons=") + Bool(iWithIcons) }), {}, iProgress);
    if (!answer || answer->GetType() != ptArray)
        return CreatePersistentArray();
    return answer->AsArray();
}

Ref<IPlaylistItem> TDBAccess::CreatePlaylistItem(const QString& iID, bool iExternal)
{
    if (!iExternal)
        return DeserializePlaylistItem(
            ProcessRequest(QStringLiteral("GET"), QStringLiteral("/items/") + iID, {}, {}, nullptr)
                ->AsObject());
    if (iID.isEmpty())
        throw Exception(QStringLiteral("External ID must not be empty"));
    Ref<IPersistentStorage> answer = ProcessRequest(QStringLiteral("GET"), QStringLiteral("/items"),
        Parameters({ QStringLiteral("externalid=") + iID, QStringLiteral("limit=1") }), {},
        nullptr);
    if (!answer || answer->GetType() != ptArray || answer->AsArray()->GetCount() == 0)
        throw EDBBackendException(404, QStringLiteral("External ID %1 not found").arg(iID), {});
    return DeserializePlaylistItem(answer->AsArray()->GetItem(0)->AsObject());
}

Ref<IPlaylist> TDBAccess::CreatePlaylistItemMulti(
    const QStringList& iIDs, bool iWithIcons, IProgressIndicator* iProgress)
{
    Ref<IPlaylist> playlist = fInstance->GetFactory()->CreateTemporaryPlaylist();
    AddRecords(*this, playlist, GetPlaylistItemDataMulti(iIDs, iWithIcons, iProgress));
    return playlist;
}

Ref<IPlaylist> TDBAccess::CreatePlaylistItemAll(bool iWithIcons, IProgressIndicator* iProgress)
{
    Ref<IPlaylist> playlist = fInstance->GetFactory()->CreateTemporaryPlaylist();
    AddRecords(*this, playlist, GetPlaylistItemDataAll(iWithIcons, iProgress));
    return playlist;
}

Ref<IPlaylistItem> TDBAccess::CloneItem(const Ref<IPlaylistItem>& iItem)
{
    return Supports<IPlaylistItem>(iItem->Clone());
}

QString TDBAccess::AddPlaylistItem(const Ref<IPlaylistItem>& iItem, const QString& iFolder)
{
    Ref<IPlaylistItem> clone = CloneItem(iItem);
    TranslateAllBackward(clone);
    const QString id = StringOrDefault(ProcessRequest(QStringLiteral("POST"),
                                           QStringLiteral("/items"), {}, clone->Save(0), nullptr),
        QString());
    if (!iFolder.isEmpty() && iFolder != QStringLiteral("unsorted"))
        AddItemToFolder(id, iFolder);
    return id;
}

bool TDBAccess::KeepsUnknownExternalIDs(QString& oFolder)
{
    if (GetConfigValue(QStringLiteral("AutoCreateErrorItem"), QStringLiteral("off"))
        != QStringLiteral("on"))
        return false;
    oFolder = GetConfigValue(QStringLiteral("AutoCreateErrorItemFolder"), QString());
    return true;
}

QString TDBAccess::AddUnknownExternalID(const Ref<IPlaylistItem>& iItem, const QString& iFolder)
{
    iItem->SetDatabase(DatabaseUniqueID());
    return AddPlaylistItem(iItem, iFolder);
}

void TDBAccess::UpdatePlaylistItem(const Ref<IPlaylistItem>& iItem)
{
    Ref<IPlaylistItem> clone = CloneItem(iItem);
    TranslateAllBackward(clone);
    ProcessRequest(QStringLiteral("PUT"), QStringLiteral("/items/") + clone->GetDatabaseID(), {},
        clone->Save(0), nullptr);
}

void TDBAccess::UpdatePlaylistItems(const Ref<IPlaylist>& iPlaylist, IProgressIndicator* iProgress)
{
    Ref<IPlaylist> clone = Supports<IPlaylist>(iPlaylist->Clone());
    clone->Traverse([this](const Ref<IPlaylistItem>& i) { TranslateFilenamesBackwards(i); });
    Ref<IPersistentArray> items;
    clone->Save(0)->AsObject()->FindArray(QStringLiteral("Items"), items);
    ProcessRequest(QStringLiteral("POST"), QStringLiteral("/items"), {},
        items ? Ref<IPersistentStorage>(items) : Ref<IPersistentStorage>(CreatePersistentArray()),
        iProgress);
}

QString TDBAccess::DeletePlaylistItem(const QString& iID)
{
    Ref<IPersistentStorage> answer = ProcessRequest(
        QStringLiteral("DELETE"), QStringLiteral("/items/") + iID, {}, {}, nullptr);
    QString name;
    if (answer && answer->GetType() == ptObject)
        name = answer->AsObject()->FindString(QStringLiteral("Filename"), QString());
    return AdjustSingleFilenameForward(name);
}

Ref<IPlaylist> TDBAccess::GetPlaylist(TDateTime iSlot, const QString& iStation, int iSubPlaylist,
    Ref<IPlaylistVersionInfo>& oVersionInfo)
{
    Ref<IPersistentStorage> answer = ProcessRequestForStation(
        QStringLiteral("GET"), SlotPath(iSlot, iSubPlaylist), iStation, {}, {}, nullptr);
    Ref<IPlaylist> playlist = fInstance->GetFactory()->CreatePlaylist();
    playlist->Load(answer);
    playlist->Traverse([this](const Ref<IPlaylistItem>& i) {
        if (!i->GetDatabaseID().isEmpty())
            i->SetDatabase(DatabaseUniqueID());
    });
    playlist->Traverse([this](const Ref<IPlaylistItem>& i) { TranslateFilenamesForward(i); });
    oVersionInfo = NewVersionInfo(fInstance);
    Ref<IPersistentObject> version;
    if (answer && answer->GetType() == ptObject
        && answer->AsObject()->FindObject(QStringLiteral("VersionInfo"), version))
        oVersionInfo->Load(version);
    if (iSubPlaylist == 0)
        playlist->SetBaseTime(TruncateToHour(iSlot));
    return playlist;
}

Ref<IPlaylistVersionInfo> TDBAccess::GetPlaylistVersionInfo(
    const QString& iStation, TDateTime iSlot, int iSubPlaylist)
{
    Ref<IPlaylistVersionInfo> info = NewVersionInfo(fInstance);
    info->Load(ProcessRequestForStation(QStringLiteral("GET"),
        SlotPath(iSlot, iSubPlaylist) + QStringLiteral("/versioninfo"), iStation, {}, {}, nullptr));
    return info;
}

void TDBAccess::SavePlaylistEx(const QString& iStation, TDateTime iSlot, int iSubPlaylist,
    const Ref<IPlaylist>& iPlaylist, const Ref<IPlaylistVersionInfo>& ioVersionInfo, bool iForce)
{
    Ref<IPlaylist> clone = Supports<IPlaylist>(iPlaylist->Clone());
    Ref<IPlaylistVersionInfo> version = ioVersionInfo ? ioVersionInfo : NewVersionInfo(fInstance);
    clone->Traverse([this](const Ref<IPlaylistItem>& i) {
        if (i->GetDatabase() != DatabaseUniqueID()) {
            i->SetDatabase(QString());
            i->SetDatabaseID(QString());
        }
    });
    clone->Traverse([this](const Ref<IPlaylistItem>& i) { TranslateFilenamesBackwards(i); });
    Ref<IPersistentObject> body = clone->Save(0)->AsObject();
    body->SetValue(QStringLiteral("VersionInfo"), version->Save(0));
    Ref<IStrings> parameters = CreateStrings();
    if (iForce)
        parameters->Add(QStringLiteral("force=true"));
    version->Load(ProcessRequestForStation(
        QStringLiteral("PUT"), SlotPath(iSlot, iSubPlaylist), iStation, parameters, body, nullptr));

    Ref<IPersistentObject> message = CreatePersistentObject();
    message->SetString(QStringLiteral("Database"), DatabaseID());
    message->SetString(QStringLiteral("Slot"), DateTimeToISO8601(iSlot, true));
    message->SetNumber(QStringLiteral("SubPlaylist"), iSubPlaylist);
    message->SetValue(QStringLiteral("VersionInfo"), version->Save(0));
    fInstance->SendNetworkMessage(QStringLiteral("DB_PLAYLIST_CHANGE"), message);
}

void TDBAccess::SavePlaylist(
    const QString& iStation, TDateTime iSlot, int iSubPlaylist, const Ref<IPlaylist>& iPlaylist)
{
    SavePlaylistEx(iStation, iSlot, iSubPlaylist, iPlaylist, NewVersionInfo(fInstance), true);
}

Ref<IStrings> TDBAccess::GetPlaylistAttributes(const QString& iStation, TDateTime iSlot)
{
    Ref<IConfigValues> values = ConfigValuesOfAnswer(ProcessRequestForStation(QStringLiteral("GET"),
        SlotPath(iSlot, 0) + QStringLiteral("/attributes"), iStation, {}, {}, nullptr));
    Ref<IStrings> r = CreateStrings();
    r->Assign(Ref<IStrings>(values.get()));
    return r;
}

void TDBAccess::SavePlaylistAttributes(
    const QString& iStation, TDateTime iSlot, const Ref<IStrings>& iAttributes)
{
    Ref<IPersistentObject> body = CreatePersistentObject();
    for (int i = 0; iAttributes && i < iAttributes->GetCount(); ++i)
        body->SetString(iAttributes->GetName(i), iAttributes->GetValueFromIndex(i));
    ProcessRequestForStation(QStringLiteral("PUT"),
        SlotPath(iSlot, 0) + QStringLiteral("/attributes"), iStation, {}, body, nullptr);
}

Ref<IPersistentArray> TDBAccess::GetFolders(const QString& iParent)
{
    Ref<IStrings> parameters = CreateStrings();
    if (!iParent.isEmpty())
        parameters->Add(QStringLiteral("parent=") + iParent);
    Ref<IPersistentStorage> answer = ProcessRequest(
        QStringLiteral("GET"), QStringLiteral("/folders"), parameters, {}, nullptr);
    if (!answer || answer->GetType() != ptArray)
        return CreatePersistentArray();
    return answer->AsArray();
}

QString TDBAccess::CreateFolder(const QString& iName, const QString& iParent)
{
    Ref<IPersistentObject> body = CreatePersistentObject();
    body->SetString(QStringLiteral("Name"), iName);
    body->SetString(QStringLiteral("Parent"), iParent);
    Ref<IPersistentStorage> answer
        = ProcessRequest(QStringLiteral("POST"), QStringLiteral("/folders"), {}, body, nullptr);
    if (!answer || answer->GetType() != ptObject)
        return {};
    return answer->AsObject()->FindString(QStringLiteral("ID"), QString());
}

Ref<IPlaylist> TDBAccess::GetFolderContent(const QString& iFolderID)
{
    Ref<IPersistentStorage> answer = ProcessRequest(QStringLiteral("GET"), QStringLiteral("/items"),
        Parameters({ QStringLiteral("folder=") + iFolderID, QStringLiteral("icons=true") }), {},
        nullptr);
    Ref<IPlaylist> playlist = fInstance->GetFactory()->CreatePlaylist();
    if (answer && answer->GetType() == ptArray)
        AddRecords(*this, playlist, answer->AsArray());
    return playlist;
}

void TDBAccess::PostFolderItems(
    const QString& iFolderID, const QString& iFlag, const QString& iItemID)
{
    Ref<IPersistentArray> ids = CreatePersistentArray();
    ids->AddString(iItemID);
    PostFolderRequest(iFolderID, iFlag, ids);
}

void TDBAccess::PostFolderRequest(
    const QString& iFolderID, const QString& iFlag, const Ref<IPersistentStorage>& iBody)
{
    ProcessRequest(QStringLiteral("POST"), QStringLiteral("/folders/%1/items").arg(iFolderID),
        Parameters({ iFlag }), iBody, nullptr);
}

void TDBAccess::AddItemToFolder(const QString& iItemID, const QString& iFolderID)
{
    PostFolderItems(iFolderID, QStringLiteral("add"), iItemID);
}

void TDBAccess::MoveItemToFolder(const QString& iItemID, const QString& iFolderID)
{
    PostFolderItems(iFolderID, QStringLiteral("move"), iItemID);
}

void TDBAccess::DeleteAllItemsFromFolder(const QString& iFolderID)
{
    PostFolderRequest(iFolderID, QStringLiteral("deleteall"), {});
}

QString TDBAccess::StorageTargetName(const QStringList& iSubfolders, const QString& iFileName)
{
    QStringList parts;
    for (const QString& part : iSubfolders) {
        const QString safe = SafePathPart(part).trimmed();
        if (!safe.isEmpty())
            parts.append(safe);
    }
    const QString name = SafePathPart(QFileInfo(Slashed(iFileName)).fileName());
    if (name.isEmpty())
        throw EInvalidRequest(QStringLiteral("Invalid file name: %1").arg(iFileName));
    parts.append(name);
    return parts.join(u'/');
}

QString TDBAccess::LocalStoragePath(const QString& iStorageID, const QString& iPath) const
{
    const TDBStorageInfo* storage = FindStorage(iStorageID);
    if (!storage)
        throw EStorageNotFound(_("Unknown storage: %1").arg(iStorageID));
    const TFileLocationType type = GetFileLocationType(storage->Location);
    if (IsURLLocation(storage->Location) || (type != fltLocal && type != fltNetwork))
        throw EInvalidRequest(
            QStringLiteral("Storage %1 cannot be reached from here").arg(iStorageID));
    const QString root = QDir::cleanPath(QDir(storage->Location).absolutePath());
    const QString path = QDir::cleanPath(root + u'/' + Slashed(iPath));
    // The file must lie inside the storage: its folder, followed by a separator.
    const QString rootPrefix = root.endsWith(u'/') ? root : root + u'/';
    // Links inside the storage are followed: the real file must lie in the real folder too.
    if (!path.startsWith(rootPrefix) || path.size() == rootPrefix.size()
        || !IsInsideFolder(root, path))
        throw EInvalidRequest(_("Destination filename %1 is outside storage location %2")
                                  .arg(path, storage->Location));
    return path;
}

Ref<IFilePlaylistItem> TDBAccess::ImportFile(const QString& iFilename,
    const Ref<IPlaylistItem>& iItem, const QString& iStation, const QString& iFolder,
    const QString& iReplaceID, const Ref<IDBImportSettings>& iSettings,
    IProgressIndicator* iProgress)
{
    Ref<IProgressIndicator> progress(iProgress);
    EnsureProgressIndicator(progress);
    // Transcoding, then the upload.
    Ref<IProgressIndicatorAccess> access = progress->StartProgressWithCount(2, rmNone);
    Ref<IDBImportSettings> settings = iSettings;
    if (!settings) {
        settings = Ref<IDBImportSettings>(NewObject<TDBImportSettings>(fInstance));
        if (!iFolder.isEmpty())
            settings->LoadForFolder(Ref<IDBAccess>(this), iStation, iFolder);
    }
    Ref<IPlaylistItem> item = iItem;
    if (!item) {
        TFileImportTasks tasks = DefaultFileImportTasks;
        tasks.Exclude(fitUnpackPlaylists);
        tasks.Exclude(fitAutoSaveQMD);
        item = fInstance->GetFactory()->CreatePlaylistItemFromFile(iFilename, tasks, {});
    }
    Ref<IFilePlaylistItem> file = Supports<IFilePlaylistItem>(item);
    if (!file)
        throw EInvalidRequest(QStringLiteral("Only file items can be imported"));
    if (settings->GetItemType() != pitUnknown)
        item->SetItemType(settings->GetItemType());
    // The encoded file lives in a folder of its own, removed again however the import ends.
    TImportTranscode transcode;
    file = transcode.Run(fInstance, settings, file, [&access] {
        return access->CreateProgressIndicator(_("Transcode audio"), false, acAlways);
    });
    const QString target = ImportTargetName(fInstance, settings, file);
    Ref<IProgressIndicator> upload
        = access->CreateProgressIndicator(_("Upload file"), false, acAlways);
    Ref<IFilePlaylistItem> stored = UploadFile(file->GetFilename(), file, settings->GetStorage(),
        target, iFolder, iReplaceID, settings->GetOverwritePolicy(), upload.get());
    if (Ref<IBaseProgressIndicatorAccess> report = Supports<IBaseProgressIndicatorAccess>(access))
        report->SetResult(_("Imported, ID: %1").arg(stored->GetDatabaseID()));
    return stored;
}

Ref<IFilePlaylistItem> TDBAccess::UploadFile(const QString& iFilename,
    const Ref<IFilePlaylistItem>& iItem, const QString& iStorage, const QString& iTargetFilename,
    const QString& iFolder, const QString& iReplaceID, TDBOverwritePolicy iPolicy,
    IProgressIndicator* iProgress)
{
    QFile source(iFilename);
    if (!source.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Cannot open %1: %2").arg(iFilename, source.errorString()));
    return UploadFileFromStream(
        source, 0, iItem, iStorage, iTargetFilename, iFolder, iReplaceID, iPolicy, iProgress);
}

void TDBAccess::DeleteFile(const QString& iFilename)
{
    const TFileLocationType type = GetFileLocationType(iFilename);
    if (IsURLLocation(iFilename) || (type != fltLocal && type != fltNetwork))
        throw Exception(QStringLiteral("Cannot access %1 from here").arg(iFilename));
    const QString outside = _("The file %1 cannot be deleted because it is not located in one "
                              "of the registered storages.")
                                .arg(iFilename);
    if (HasParentSegment(iFilename))
        throw Exception(outside);
    // Deleting is decided on the real path and the real folder of each storage, letter by
    // letter: the case-blind match of the name translation would let a folder that differs
    // from a storage's only in case, or a link inside a storage, pass.
    const QString full = RealFilePath(iFilename);
    const std::map<QString, TDBStorageInfo>& storages = Storages();
    const bool inStorage = std::any_of(storages.begin(), storages.end(), [&](const auto& iEntry) {
        const QString location = iEntry.second.Location;
        if (location.isEmpty() || IsURLLocation(location)
            || RealFilePath(Slashed(location)) == QLatin1String("/"))
            return false;
        return IsInsideFolder(Slashed(location), full);
    });
    if (!inStorage)
        throw Exception(outside);
    QFile file(full);
    if (!file.remove())
        throw Exception(_("Error deleting %1: %2").arg(iFilename, file.errorString()));
}

bool TDBAccess::GetFileDate(const QString& iFilename, TDateTime& oDate)
{
    const TFileLocationType type = GetFileLocationType(iFilename);
    if (IsURLLocation(iFilename) || (type != fltLocal && type != fltNetwork))
        throw Exception(QStringLiteral("Cannot access %1 from here").arg(iFilename));
    const QFileInfo info(iFilename);
    if (!info.exists())
        return false;
    oDate = DateTimeFromQDateTime(info.lastModified());
    return true;
}

Ref<IPlaylist> TDBAccess::GeneratePlaylist(const QString& iStation, const QString& iTemplateID,
    const QString& iMusicTemplateID, const QString& iTransitionTemplateID,
    TTimeValue iTargetDuration)
{
    return DBGeneratePlaylist(fInstance, Ref<IDBAccess>(this), iStation, iTemplateID,
        iMusicTemplateID, iTransitionTemplateID, iTargetDuration);
}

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
    return Ref<IConfigValues>(config.get());
}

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
