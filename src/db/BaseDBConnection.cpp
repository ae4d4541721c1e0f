#include "db/BaseDBConnection.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/DatabaseTreeIntf.h"
#include "app/LibraryTreeFill.h"
#include "db/PlayLogQueue.h"
#include "db/PlaylistCache.h"
#include "db/SyncDatabaseSearchHandler.h"

#include "core/BaseMessage.h"
#include "core/ConfigIntf.h"
#include "core/EnumRoutines.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/FileNameComponent.h"
#include "core/InstanceDataIntf.h"
#include "core/LoggerIntf.h"
#include "core/MessageQueue.h"
#include "core/ListenerCountIntf.h"
#include "core/PersistentAttributes.h"
#include "core/PersistentStorageIntf.h"
#include "core/QuorvaneTypes.h"
#include "core/SimpleThread.h"
#include "core/StandardAttributeIntf.h"
#include "core/SystemLogEntry.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"
#include "playlist/intf/PlaylistListIntf.h"
#include "playlist/intf/PlaylistVersionInfoIntf.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <cmath>
#include <set>

template <> const TEnumTypeInfo& EnumTypeInfo<TDBAuthenticationMethod>()
{
    static const TEnumTypeInfo kInfo { "TDBAuthenticationMethod", "am",
        { "amCredentials", "amToken" }, { "User name and password", "Token" }, {} };
    return kInfo;
}

namespace {

const QString kStorageLocation = QStringLiteral("StorageLocation");
const QString kBackupStorageLocation = QStringLiteral("BackupStorageLocation");
const QString kCacheStorageLocation = QStringLiteral("CacheStorageLocation");

Ref<IStrings> CopyOf(const Ref<IStrings>& iList)
{
    return iList ? iList->Clone() : CreateStrings();
}

Ref<IStrings> ParametersOf(const QStringList& iLines)
{
    Ref<IStrings> p = CreateStrings();
    for (const QString& line : iLines)
        p->Add(line);
    return p;
}

QString Timestamp(TDateTime iValue)
{
    const TDateTimeParts p = DecodeDateTime(iValue);
    return QString::asprintf(
        "%.04d-%.02d-%.02dT%.02d:%.02d:%.02d", p.Year, p.Month, p.Day, p.Hour, p.Minute, p.Second);
}

} // namespace

const TClassInfo& TBaseDBConnection::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBaseDBConnection, TBaseDatabase>(
        "TBaseDBConnection",
        Attributes(MessageQueueTypeAttribute(mqtDefault),
            PersistentFields(
                Field(&TBaseDBConnection::fDatabaseID, PersistentStringAttribute("DatabaseID", "")),
                Field(
                    &TBaseDBConnection::fDefaultStation, PersistentStringAttribute("Station", "1")),
                Field(
                    &TBaseDBConnection::fInboxFolder, PersistentStringAttribute("InboxFolder", "")),
                Field(&TBaseDBConnection::fOptions,
                    PersistentEnumSetAttribute("Options", "Option", "")),
                Field(&TBaseDBConnection::fAuthMethod,
                    PersistentEnumAttribute("AuthMethod", "Credentials")),
                Field(&TBaseDBConnection::fAuthUser, PersistentStringAttribute("AuthUser", "")),
                Field(&TBaseDBConnection::fAuthPassword,
                    PersistentPasswordAttribute("AuthPassword", "")),
                Field(&TBaseDBConnection::fAuthToken, PersistentPasswordAttribute("AuthToken", "")),
                Field(&TBaseDBConnection::fPlaylistCacheHours,
                    PersistentIntegerAttribute("PlaylistCacheHours", 24)),
                Field(&TBaseDBConnection::fPlaylistCacheInterval,
                    PersistentIntegerAttribute("PlaylistCacheInterval", 5)))));
    return sInfo;
}

TBaseDBConnection::TBaseDBConnection(const Ref<IInstanceData>& iInstance)
    : TBaseDatabase(iInstance)
    , fOverrideLocations(CreateStrings())
    , fBackupLocations(CreateStrings())
    , fCacheLocations(CreateStrings())
{
    fCacheThread = std::make_unique<TSimpleThread>(
        false, [this] { CacheThreadBody(); }, QStringLiteral("PlaylistCacheThread"));
    fPlayLogThread = std::make_unique<TSimpleThread>(
        false, [this] { PlayLogThreadBody(); }, QStringLiteral("PlayLogThread"));
}

TBaseDBConnection::~TBaseDBConnection()
{
    StopWorkers();
}

void TBaseDBConnection::StopWorkers()
{
    StopConnector();
    fCacheThread.reset();
    fPlayLogThread.reset();
    Observe(false);
}

void TBaseDBConnection::InitDefaults()
{
    TBaseDatabase::InitDefaults();
    fOptions = TDBOptions { dboDatabaseButtonInPlayoutWindow, dboTemplatesMenu,
        dboStationsAlphaSort, dboDisableLoggingOffAir, dboImportVoiceTracks };
}

Ref<IConfigValues> TBaseDBConnection::DoGetConfig()
{
    Ref<IConfigValues> config = TBaseDatabase::DoGetConfig();
    auto write = [&](const QString& iPrefix, const Ref<IStrings>& iList) {
        for (int i = 0; i < iList->GetCount(); ++i)
            config->WriteString(iPrefix + iList->GetName(i), iList->GetValueFromIndex(i));
    };
    write(kStorageLocation, fOverrideLocations);
    write(kBackupStorageLocation, fBackupLocations);
    write(kCacheStorageLocation, fCacheLocations);
    return config;
}

void TBaseDBConnection::DoSetConfig(const Ref<IConfigValues>& iConfig)
{
    TBaseDatabase::DoSetConfig(iConfig);
    static const QRegularExpression sKey(
        QStringLiteral(R"(^(StorageLocation|BackupStorageLocation|CacheStorageLocation)(\d+)$)"));
    fOverrideLocations->Clear();
    fBackupLocations->Clear();
    fCacheLocations->Clear();
    for (int i = 0; i < iConfig->GetCount(); ++i) {
        const QRegularExpressionMatch m = sKey.match(iConfig->GetName(i));
        if (!m.hasMatch())
            continue;
        const Ref<IStrings>& list = m.captured(1) == kStorageLocation ? fOverrideLocations
            : m.captured(1) == kBackupStorageLocation                 ? fBackupLocations
                                                                      : fCacheLocations;
        list->AddValue(m.captured(2), iConfig->GetValueFromIndex(i));
    }
}

// --- settings ------------------------------------------------------------------------

QString TBaseDBConnection::GetDatabaseID()
{
    return ReadField(fDatabaseID);
}
void TBaseDBConnection::SetDatabaseID(const QString& iValue)
{
    UpdateField(fDatabaseID, iValue, ALL_CHANGES);
}
QString TBaseDBConnection::GetDefaultStation()
{
    return ReadField(fDefaultStation);
}
void TBaseDBConnection::SetDefaultStation(const QString& iValue)
{
    UpdateField(fDefaultStation, iValue, ALL_CHANGES);
}
QString TBaseDBConnection::GetInboxFolder()
{
    return ReadField(fInboxFolder);
}
void TBaseDBConnection::SetInboxFolder(const QString& iValue)
{
    UpdateField(fInboxFolder, iValue, ALL_CHANGES);
}
TDBOptions TBaseDBConnection::GetOptions()
{
    return ReadField(fOptions);
}
void TBaseDBConnection::SetOptions(TDBOptions iValue)
{
    UpdateField(fOptions, iValue, ALL_CHANGES);
}
TDBAuthenticationMethod TBaseDBConnection::GetAuthMethod()
{
    return ReadField(fAuthMethod);
}
void TBaseDBConnection::SetAuthMethod(TDBAuthenticationMethod iValue)
{
    UpdateField(fAuthMethod, iValue, ALL_CHANGES);
}
QString TBaseDBConnection::GetAuthUser()
{
    return ReadField(fAuthUser);
}
void TBaseDBConnection::SetAuthUser(const QString& iValue)
{
    UpdateField(fAuthUser, iValue, ALL_CHANGES);
}
QString TBaseDBConnection::GetAuthPassword()
{
    return ReadField(fAuthPassword);
}
void TBaseDBConnection::SetAuthPassword(const QString& iValue)
{
    UpdateField(fAuthPassword, iValue, ALL_CHANGES);
}
QString TBaseDBConnection::GetAuthToken()
{
    return ReadField(fAuthToken);
}
void TBaseDBConnection::SetAuthToken(const QString& iValue)
{
    UpdateField(fAuthToken, iValue, ALL_CHANGES);
}
std::int32_t TBaseDBConnection::GetPlaylistCacheHours()
{
    return ReadField(fPlaylistCacheHours);
}
void TBaseDBConnection::SetPlaylistCacheHours(std::int32_t iValue)
{
    UpdateField(fPlaylistCacheHours, iValue, ALL_CHANGES);
}
std::int32_t TBaseDBConnection::GetPlaylistCacheInterval()
{
    return ReadField(fPlaylistCacheInterval);
}
void TBaseDBConnection::SetPlaylistCacheInterval(std::int32_t iValue)
{
    UpdateField(fPlaylistCacheInterval, iValue, ALL_CHANGES);
}
Ref<IStrings> TBaseDBConnection::ReadList(const Ref<IStrings>& iList)
{
    TReadScope read(this);
    return CopyOf(iList);
}

void TBaseDBConnection::WriteList(const Ref<IStrings>& ioList, const Ref<IStrings>& iValue)
{
    TUpdateScope update(this);
    ioList->Assign(CopyOf(iValue));
    fChanged |= ALL_CHANGES;
    update.End();
}

Ref<IStrings> TBaseDBConnection::GetOverrideLocations()
{
    return ReadList(fOverrideLocations);
}
void TBaseDBConnection::SetOverrideLocations(const Ref<IStrings>& iValue)
{
    WriteList(fOverrideLocations, iValue);
}
Ref<IStrings> TBaseDBConnection::GetBackupLocations()
{
    return ReadList(fBackupLocations);
}
void TBaseDBConnection::SetBackupLocations(const Ref<IStrings>& iValue)
{
    WriteList(fBackupLocations, iValue);
}
Ref<IStrings> TBaseDBConnection::GetCacheLocations()
{
    return ReadList(fCacheLocations);
}
void TBaseDBConnection::SetCacheLocations(const Ref<IStrings>& iValue)
{
    WriteList(fCacheLocations, iValue);
}
void TBaseDBConnection::SetAdvertisingAvailable(bool iValue)
{
    UpdateField(fAdvertisingModuleAvailable, iValue, 0);
}

// --- access objects ------------------------------------------------------------------

QString TBaseDBConnection::GetDefaultCaption()
{
    return _("Database");
}

TDBAuthData TBaseDBConnection::GetDefaultAuthData()
{
    TReadScope read(this);
    TDBAuthData auth;
    auth.Method = fAuthMethod;
    auth.User = fAuthUser;
    auth.Password = fAuthPassword;
    auth.Token = fAuthToken;
    return auth;
}

Ref<IDBAccess> TBaseDBConnection::CreateAccess(bool iPersistentBackend)
{
    return CreateAccessWithAuthentication(GetDefaultAuthData(), iPersistentBackend);
}

Ref<IDBAccess> TBaseDBConnection::CreateOrReuseAccess(bool iPersistentBackend)
{
    {
        TReadScope read(this);
        if (fCurrentAccess)
            return fCurrentAccess;
    }
    return CreateAccess(iPersistentBackend);
}

void TBaseDBConnection::SetCurrentAccess(const Ref<IDBAccess>& iAccess)
{
    TUpdateScope update(this);
    fCurrentAccess = iAccess;
}

TDBAccessConfig TBaseDBConnection::MakeAccessConfig(bool iUseDBUrls)
{
    TReadScope read(this);
    TDBAccessConfig config;
    config.DatabaseCaption = GetCaption();
    config.DefaultStation = fDefaultStation;
    config.InboxFolder = fInboxFolder;
    config.OverrideLocations = CopyOf(fOverrideLocations);
    config.BackupLocations = CopyOf(fBackupLocations);
    config.CacheLocations = CopyOf(fCacheLocations);
    config.UseDBServerURLs = iUseDBUrls;
    config.Options = fOptions;
    return config;
}

Ref<IDBAccess> TBaseDBConnection::CurrentAccess()
{
    TReadScope read(this);
    if (!fCurrentAccess)
        throw ENotConnected(_("Not connected"));
    return fCurrentAccess;
}

void TBaseDBConnection::ConnectWith(const TDBAuthData& iAuthData)
{
    Ref<IDBAccess> access = CreateAccessWithAuthentication(iAuthData, false);
    const QString expected = GetDatabaseID();
    const QString found = access->GetDatabaseID();
    if (found != expected) {
        TUpdateScope update(this);
        fCurrentAccess = nullptr;
        throw EMessage(
            _("Database ID does not match. Expected: %1. Found: %2").arg(expected, found));
    }
    Ref<IStandardAttributeList> attributes = access->GetStandardAttributes();
    TUpdateScope update(this);
    fCurrentAccess = access;
    if (attributes)
        fStandardAttributes->Assign(attributes);
    fStandardAttributesFetched = true;
    update.End();
}

void TBaseDBConnection::DoConnect()
{
    ConnectWith(GetDefaultAuthData());
    Observe(true);
}

void TBaseDBConnection::DoDisconnect()
{
    TUpdateScope update(this);
    fCurrentAccess = nullptr;
}

void TBaseDBConnection::ConnectSync(
    TDBAuthenticationMethod iMethod, const QString& iUser, const QString& iPassword)
{
    TDBAuthData auth = GetDefaultAuthData();
    if (!iUser.isEmpty() || !iPassword.isEmpty())
        auth = iMethod == amToken ? TDBAuthData::NewToken(iPassword)
                                  : TDBAuthData::NewCredentials(iUser, iPassword);
    TUpdateScope update(this);
    try {
        ConnectWith(auth);
    } catch (const std::exception& e) {
        SetErrorMessage(QString::fromUtf8(e.what()));
        SetState(dsDisconnected);
        throw;
    }
    Observe(true);
    SetState(dsConnected);
    NotifyObservers(kConnectedMessage);
    update.End();
}

// --- data ----------------------------------------------------------------------------

QString TBaseDBConnection::GetUniqueID()
{
    return QStringLiteral("QuorvaneDB:") + GetDatabaseID();
}

TDatabaseCapabilities TBaseDBConnection::GetCapabilities()
{
    return { dcUpdateItem, dcReverseLookup };
}

Ref<IPlaylistItem> TBaseDBConnection::CreatePlaylistItem(const QString& iID)
{
    return CurrentAccess()->CreatePlaylistItem(iID, false);
}

Ref<IPlaylistItem> TBaseDBConnection::ReverseLookup(const QString& iFilename)
{
    return CurrentAccess()->ReverseLookup(iFilename);
}

Ref<IPlaylistItem> TBaseDBConnection::LookupByID(const QString& iID)
{
    return CurrentAccess()->LookupByID(iID);
}

Ref<IPlaylistItem> TBaseDBConnection::LookupByExternalID(const QString& iID)
{
    return CurrentAccess()->LookupByExternalID(iID);
}

Ref<IPlaylistItem> TBaseDBConnection::LookupByFilename(const QString& iFilename)
{
    return CurrentAccess()->LookupByFilename(iFilename);
}

void TBaseDBConnection::SavePlaylistItem(const Ref<IPlaylistItem>& iItem)
{
    Ref<IDBAccess> access = CreateAccess(false);
    if (iItem->GetDatabase() != GetUniqueID())
        access->AddPlaylistItem(iItem, QString());
    else
        access->UpdatePlaylistItem(iItem);
}

Ref<IStandardAttributeList> TBaseDBConnection::GetStandardAttributes()
{
    bool fetch = false;
    {
        TReadScope read(this);
        fetch = fEnabled && !fStandardAttributesFetched;
    }
    if (fetch) {
        try {
            Ref<IStandardAttributeList> attributes = CreateAccess(false)->GetStandardAttributes();
            TUpdateScope update(this);
            if (attributes)
                fStandardAttributes->Assign(attributes);
            fStandardAttributesFetched = true;
        } catch (const std::exception&) {
            // Asked again next time.
        }
    }
    return fStandardAttributes;
}

TDatabaseSubPlaylists TBaseDBConnection::GetSubPlaylists()
{
    Ref<IDBAccess> access;
    {
        TReadScope read(this);
        access = fCurrentAccess;
    }
    TDatabaseSubPlaylists list;
    if (!access || GetState() != dsConnected) {
        list.push_back({ _("Master Playlist"), 3600 });
        for (int i = 1; i <= 64; ++i)
            list.push_back({ _("Category %1").arg(i), 3600 });
        return list;
    }
    for (const TDBSubPlaylistInfo& info : access->GetSubPlaylists())
        list.push_back({ info.Name, int(std::trunc(info.TargetDuration)) });
    return list;
}

QString TBaseDBConnection::PlaylistCacheFile(TDateTime iHour, int iSubPlaylist)
{
    QString folder;
    {
        TReadScope read(this);
        folder = TPlaylistCache::CacheFolder(fInstance->GetRootFolder(),
            FileNameComponent(fDatabaseID), FileNameComponent(fDefaultStation));
    }
    return TPlaylistCache::CacheFile(folder, TruncateToHour(iHour), iSubPlaylist);
}

HRESULT TBaseDBConnection::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IDBConnection>(this, iIID, oObject) == S_OK
        || QueryInterfaceOf<IDatabasePlaylistSource>(this, iIID, oObject) == S_OK
        || QueryInterfaceOf<IDatabasePlaylistStore>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseDatabase::QueryInterface(iIID, oObject);
}

void TBaseDBConnection::SavePlaylist(
    TDateTime iSlot, int iSubPlaylist, const Ref<IPlaylist>& iPlaylist)
{
    CreateAccess(false)->SavePlaylist(GetDefaultStation(), iSlot, iSubPlaylist, iPlaylist);
}

Ref<IPlaylist> TBaseDBConnection::GetPlaylist(TDateTime iSlot, int iSubPlaylist)
{
    try {
        Ref<IPlaylistVersionInfo> version;
        return CurrentAccess()->GetPlaylist(iSlot, GetDefaultStation(), iSubPlaylist, version);
    } catch (const std::exception&) {
        const QString file = PlaylistCacheFile(iSlot, iSubPlaylist);
        if (!QFile::exists(file))
            throw;
        Log(lcWarning, _("Using playlist cache file %1").arg(file));
        Ref<IPlaylist> playlist = fInstance->GetFactory()->CreatePlaylist();
        playlist->LoadFromFileEx(file, {}, {});
        return playlist;
    }
}

Ref<IDatabaseSearchHandler> TBaseDBConnection::SearchItems(
    const TDatabaseSearchOptions& iOptions, const Ref<IPlaylist>& iResult)
{
    Ref<IDBAccess> access = CurrentAccess();
    Ref<IPersistentStorage> answer = access->ProcessRequest(QStringLiteral("GET"),
        QStringLiteral("/items"),
        ParametersOf({ QStringLiteral("search=") + iOptions.Term,
            QStringLiteral("fields=")
                + EnumSetToString(&EnumTypeInfo<TDatabaseSearchField>(), iOptions.Fields.Bits()),
            QStringLiteral("icons=true"), QStringLiteral("limit=%1").arg(iOptions.Limit) }),
        {}, nullptr);
    TUpdateScope update(iResult.get());
    if (answer && answer->GetType() == ptArray) {
        Ref<IPersistentArray> list = answer->AsArray();
        for (int i = 0; i < list->GetCount(); ++i)
            if (Ref<IPersistentStorage> v = list->GetItem(i); v && v->GetType() == ptObject)
                iResult->Add(access->DeserializePlaylistItem(v->AsObject()));
    }
    update.End();
    return Ref<IDatabaseSearchHandler>(NewObject<TSyncDatabaseSearchHandler>(fInstance));
}

// --- browser tree --------------------------------------------------------------------

void TBaseDBConnection::FillDatabaseTree(
    IDatabaseTree& iTree, void* iParent, const TDatabaseNodeData& iParentData)
{
    TLibraryTreeFill::TOptions options;
    options.Database = Ref<IDatabase>(this);
    {
        TReadScope read(this);
        options.Advertising = fAdvertisingModuleAvailable;
    }
    options.Attributes = fInstance->GetStandardAttributes();
    options.MoreAttributes = fStandardAttributes;
    // The root's children need no access: they show while the connection is busy too.
    const Ref<IDBAccess> access
        = iParentData.NodeType == dntDatabase ? Ref<IDBAccess>() : CurrentAccess();
    TLibraryTreeFill(access, options).Fill(iTree, iParent, iParentData);
}

// --- play log ------------------------------------------------------------------------

void TBaseDBConnection::Observe(bool iOn)
{
    if (iOn == fObserving || !fInstance)
        return;
    TMessageQueue* queue = MessageQueue();
    Ref<IObservable> logger = Supports<IObservable>(fInstance->GetLogger());
    if (!queue || !logger)
        return;
    if (iOn)
        queue->BeginObserve(logger);
    else
        queue->EndObserve(logger);
    fObserving = iOn;
}

void TBaseDBConnection::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TBaseDatabase::HandleMessage(iMessage);
    if (IsDeleting())
        return;
    const QString type = iMessage->GetMessageType();
    const bool start = type == QLatin1String("ITEM_START");
    if (!start && type != QLatin1String("ITEM_STOP"))
        return;
    auto data = [&](int iIndex) {
        return iIndex < iMessage->GetDataCount() ? iMessage->GetData(iIndex) : QVariant();
    };
    // A start carries the moment it went on air: the entry may be posted much later.
    std::optional<TDateTime> startTime;
    if (start && data(4).isValid())
        startTime = data(4).toDouble();
    LogPlay(start, Supports<IPlaylistItem>(data(0).value<Ref<IInterface>>()), data(2).toBool(),
        data(3).toString(), start ? 0.0 : data(4).toDouble(), startTime);
}

TDateTime TBaseDBConnection::ClockNow()
{
    std::lock_guard lock(fClockLock);
    return fClock ? fClock() : fInstance->FakeNow();
}

void TBaseDBConnection::SetClock(TClock iClock)
{
    std::lock_guard lock(fClockLock);
    fClock = std::move(iClock);
}

int TBaseDBConnection::Listeners()
{
    return InstanceListenerCount(fInstance);
}

TPlayLogQueue& TBaseDBConnection::PlayLogQueue()
{
    const QString id = FileNameComponent(GetDatabaseID());
    std::lock_guard lock(fQueueLock);
    if (!fPlayLogQueue || fPlayLogQueueID != id) {
        fPlayLogQueue = std::make_unique<TPlayLogQueue>(
            QDir(fInstance->GetRootFolder())
                .filePath(QStringLiteral("PlayLogQueue/%1.json").arg(id)));
        fPlayLogQueueID = id;
    }
    return *fPlayLogQueue;
}

void TBaseDBConnection::LogPlay(bool iStart, const Ref<IPlaylistItem>& iItem, bool iOnAir,
    const QString& iPlaybackID, double iDuration, std::optional<TDateTime> iStartTime)
{
    // A switched-off connection logs nothing; one that lost its database keeps the entry.
    if (!iItem || GetState() == dsDisconnected)
        return;
    const TDBOptions options = GetOptions();
    if (options.Contains(dboDisableInternalLogging))
        return;
    if (iItem->GetDatabase() != GetUniqueID() || iItem->GetOptions().Contains(pioNoLogging))
        return;
    if (iStart && !iOnAir && options.Contains(dboDisableLoggingOffAir))
        return;
    const QString station = GetDefaultStation();
    QJsonObject body { { QStringLiteral("Item"), iItem->GetDatabaseID() },
        { QStringLiteral("PlaybackID"), iPlaybackID },
        { QStringLiteral("Listeners"), Listeners() } };
    if (iStart) {
        body.insert(QStringLiteral("Time"), Timestamp(iStartTime ? *iStartTime : ClockNow()));
        body.insert(QStringLiteral("Studio"), fInstance->GetInstanceName());
        body.insert(QStringLiteral("Station"), station);
    } else {
        body.insert(QStringLiteral("Duration"), iDuration);
    }
    try {
        PlayLogQueue().Enqueue(
            { iStart ? QStringLiteral("/playlistlog/start") : QStringLiteral("/playlistlog/stop"),
                station, QJsonDocument(body).toJson(QJsonDocument::Compact) });
    } catch (const std::exception& e) {
        Log(lcError,
            _("Error writing log entry into database %1: %2")
                .arg(GetCaption(), QString::fromUtf8(e.what())));
    }
    WakePlayLog();
}

bool TBaseDBConnection::FlushPlayLog()
{
    TPlayLogQueue& queue = PlayLogQueue();
    if (GetState() != dsConnected || queue.IsEmpty())
        return queue.IsEmpty();
    // The play log keeps an access with a kept backend of its own, so that a play costs
    // one request and no sign-in; it is made anew after a failure.
    Ref<IDBAccess> access;
    {
        std::lock_guard lock(fQueueLock);
        access = fPlayLogAccess;
    }
    bool failed = false;
    // Read before the flush: a flush called while the object's update lock is held waits
    // for one of another thread to end, so no lock of the object may be asked for inside
    // one.
    const QString caption = GetCaption();
    try {
        if (!access)
            access = CreateAccess(true);
        queue.Flush(
            [&](const TPlayLogEntry& iEntry) {
                access->ProcessRequestForStation(QStringLiteral("POST"), iEntry.Path,
                    iEntry.Station, {}, JSONToPersistentStorage(QString::fromUtf8(iEntry.Body)),
                    nullptr);
            },
            [&](const TPlayLogEntry&, const QString& iError) {
                failed = true;
                Log(lcError,
                    _("Error writing log entry into database %1: %2").arg(caption, iError));
            });
    } catch (const std::exception& e) {
        failed = true;
        Log(lcError,
            _("Error writing log entry into database %1: %2")
                .arg(caption, QString::fromUtf8(e.what())));
    }
    {
        std::lock_guard lock(fQueueLock);
        fPlayLogAccess = failed ? Ref<IDBAccess>() : access;
    }
    return queue.IsEmpty();
}

int TBaseDBConnection::PendingPlayLogEntries()
{
    return int(PlayLogQueue().Entries().size());
}

void TBaseDBConnection::DoIdle()
{
    WakePlayLog();
}

void TBaseDBConnection::WakePlayLog()
{
    if (fPlayLogThread)
        fPlayLogThread->SignalEvent();
}

// The entries are posted here, holding no lock of the connection: a post that waits on
// the database (a server that does not answer, a file another program has locked) holds
// up neither the message handler that queued them nor the players that read the
// connection meanwhile.
void TBaseDBConnection::PlayLogThreadBody()
{
    TSimpleThread* self = TSimpleThread::Current();
    while (!self->Terminated()) {
        if (GetState() == dsConnected)
            FlushPlayLog();
        self->WaitForEvent(kPlayLogWaitMs);
    }
}

// --- playlist cache ------------------------------------------------------------------

void TBaseDBConnection::WakePlaylistCache()
{
    if (fCacheThread)
        fCacheThread->SignalEvent();
}

bool TBaseDBConnection::CachePassDue()
{
    if (fInstance->GetRunMode() != rmPlayout || GetState() != dsConnected)
        return false;
    TReadScope read(this);
    if (fPlaylistCacheHours <= 0)
        return false;
    return !fCachePassDone
        || ClockNow() - fLastCachePassEnd > fPlaylistCacheInterval / (24.0 * 60.0);
}

void TBaseDBConnection::CacheThreadBody()
{
    TSimpleThread* self = TSimpleThread::Current();
    while (!self->Terminated()) {
        try {
            if (CachePassDue())
                RunCachePass();
        } catch (const std::exception& e) {
            Log(lcError,
                _("Error caching playlists for %1: %2")
                    .arg(GetCaption(), QString::fromUtf8(e.what())));
        }
        self->WaitForEvent(kCacheWaitMs);
    }
}

void TBaseDBConnection::RunCachePass()
{
    TSimpleThread* self = TSimpleThread::Current();
    Log(lcDebug, _("Caching playlists for %1").arg(GetCaption()));
    const TDateTime now = ClockNow();
    TPlaylistCache::TPass pass;
    {
        TReadScope read(this);
        pass.Folder = TPlaylistCache::CacheFolder(fInstance->GetRootFolder(),
            FileNameComponent(fDatabaseID), FileNameComponent(fDefaultStation));
        pass.Station = fDefaultStation;
        pass.Hours = fPlaylistCacheHours;
    }
    Ref<IDBAccess> access = CreateAccess(false);
    pass.SubPlaylists = std::max<int>(1, int(access->GetSubPlaylists().size()));
    TPlaylistCache::RunPass(
        access, pass, now, [self] { return self && self->Terminated(); },
        [this](int iCategory, const QString& iText) { Log(iCategory, iText); });
    fLastCachePassEnd = ClockNow();
    fCachePassDone = true;
    ++fCachePasses;
}
