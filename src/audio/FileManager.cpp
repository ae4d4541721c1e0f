/*
 * Turns a file name or address into a readable data object, building the costly part once and
 * sharing it. A request is sorted by location type, given a key, and passed to the process-wide
 * cache, which runs CreateSharedData when the key has no entry. The caller gets a wrapper of its
 * own around the shared data, and that wrapper returns its reference through ReleaseFileData.
 * Database addresses are resolved to another name first and then take the same path.
 */
#include "audio/FileManager.h"

#include "audio/CachedFileData.h"
#include "audio/CachedHTTPFileData.h"
#include "audio/FileManagerCache.h"
#include "audio/FileManagerFileData.h"
#include "app/IdFTPEx.h"
#include "audio/MonitoredFileManagerFileData.h"
#include "audio/StreamFileData.h"
#include "audio/TempFileStream.h"

#include "app/InstanceService.h"
#include "app/InstanceServices.h"
#include "audio/AudioLibTypes.h"
#include "core/ConfigIntf.h"
#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"
#include "db/intf/DBClientRoutines.h"
#include "core/FileRoutines.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"
#include "platform/crash/CrashReporter.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sys/vfs.h>

namespace {

const QString kSection = QStringLiteral("FileManagement");

// Opens the file for reading, takes its size and closes it; the last-write time is 0 when
// it cannot be had. oError gets the file system's reason when the file cannot be opened.
bool FileState(const QString& iFilename, std::int64_t& oSize, TDateTime& oDate, QString& oError)
{
    oSize = 0;
    oDate = 0;
    QFile file(iFilename);
    if (!file.open(QIODevice::ReadOnly)) {
        oError = file.errorString();
        return false;
    }
    oSize = file.size();
    file.close();
    const QDateTime modified = QFileInfo(iFilename).lastModified();
    oDate = modified.isValid() ? DateTimeFromQDateTime(modified) : TDateTime(0);
    return true;
}

} // namespace

const TClassInfo& TFileManager::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TFileManager, TUpdateObject>("TFileManager");
    return sInfo;
}

TFileManager::TFileManager(const Ref<IInstanceData>& iInstance)
    : TUpdateObject(iInstance)
{
    Ref<IConfiguration> config = iInstance ? iInstance->GetConfig() : nullptr;
    // Without an instance or a configuration the defaults of the class stay in force.
    if (!config)
        return;
    fEnabled = config->ReadOnOff(kQuorvaneCategory, kSection, QStringLiteral("Enabled"), true);
    fMemoryFileLimit
        = config->ReadInteger(kQuorvaneCategory, kSection, QStringLiteral("MemoryFileLimit"), 0);
    fOptions = TFileManagementOptions::FromBits(
        EnumSetFromConfigValues(&EnumTypeInfo<TFileManagementOption>(),
            config->ReadSectionValues(kQuorvaneCategory, kSection), fOptions.Bits()));
}

TFileManager::~TFileManager() = default;

HRESULT TFileManager::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IFileManager>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

TFileManagerCache& TFileManager::Cache()
{
    return TFileManagerCache::Shared();
}

// A local /m/a.wav of 1000 bytes gives "/m/a.wav_1000_" plus its write time, so a change of size
// or time leads to a new entry while holders of the old one keep theirs. For other locations the
// last part stays empty.
QString TFileManager::CacheKey(const QString& iFilename, std::int64_t iSize, TDateTime iDate)
{
    const QString date
        = GetFileLocationType(iFilename) == fltLocal ? DateTimeToISO8601(iDate) : QString();
    return QStringLiteral("%1_%2_%3").arg(iFilename).arg(iSize).arg(date);
}

bool TFileManager::ReadFileState(const QString& iFilename, std::int64_t& oSize, TDateTime& oDate)
{
    QString error;
    return FileState(iFilename, oSize, oDate, error);
}

bool TFileManager::IsNetworkPath(const QString& iPath)
{
    if (IsUNCPath(iPath))
        return true;
    // The counterpart of a mapped network drive: a mount of a network file system.
    struct statfs info { };
    // A path that cannot be queried, such as one that does not exist, counts as not on the
    // network.
    if (statfs(QFile::encodeName(iPath).constData(), &info) != 0)
        return false;
    switch (static_cast<unsigned long>(info.f_type)) {
    case 0x6969UL: // NFS
    case 0x517BUL: // SMB
    case 0xFF534D42UL: // CIFS
    case 0xFE534D42UL: // SMB2
    case 0x00C36400UL: // Ceph
    case 0x5346414FUL: // AFS
        return true;
    default:
        return false;
    }
}

Ref<IFileData> TFileManager::CreateFileDataForFile(
    const QString& iFilename, TAudioPurpose iPurpose, bool iMonitor)
{
    const std::int32_t memoryFileLimit = ReadField(fMemoryFileLimit);
    const TFileLocationType kind = GetFileLocationType(iFilename);
    switch (kind) {
    case fltRAM:
        throw Exception(QStringLiteral("Cannot access RAM data from here."));
    case fltEmpty:
        throw Exception(_("No filename given"));
    case fltDatabase: {
        // The address itself gets no entry; the file it resolves to does. An address that
        // resolves to another such address is refused rather than followed without end.
        QString resolved;
        if (!ResolveDBUrl(fInstance, iFilename, iPurpose, resolved)
            || GetFileLocationType(resolved) == fltDatabase)
            throw Exception(_("Cannot resolve URL: %1").arg(iFilename));
        // The resolved name goes through the type check again, so an empty or RAM result raises
        // the same errors as if the caller had passed it.
        return CreateFileDataForFile(resolved, iPurpose, iMonitor);
    }
    case fltLocal:
    case fltNetwork:
        break;
    }
    // Both stay 0 for a network address X, whose key is then "X_0_": it depends on the address
    // alone.
    std::int64_t size = 0;
    TDateTime date = 0;
    if (kind == fltLocal) {
        QString error;
        // Opening the file before the cache lookup refuses an unreadable file even when the table
        // still holds a copy of it.
        if (!FileState(iFilename, size, date, error))
            throw EBassAudio(QStringLiteral("Cannot open file \"%1\". %2").arg(iFilename, error));
    }
    const bool monitor = iMonitor && kind == fltLocal;
    const QString key = CacheKey(iFilename, size, date);
    // Acquire counts one reference for this caller, whether it built the data or found it. The
    // lambda can capture by reference because Acquire runs it, if at all, before returning.
    Ref<IFileData> shared = Cache().Acquire(key, size, date,
        [&] { return CreateSharedData(iFilename, size, monitor, memoryFileLimit); });
    try {
        if (monitor)
            return Ref<IFileData>(NewObject<TMonitoredFileManagerFileData>(fInstance, this, key,
                iFilename, size, date, shared, ReadField(fMonitorIntervalMs)));
        return Ref<IFileData>(
            NewObject<TFileManagerFileData>(fInstance, this, key, iFilename, size, date, shared));
    } catch (...) {
        // When making the wrapper fails, nobody is left to return the reference taken above;
        // without this the count would never reach zero and the copy would stay in the table.
        Cache().Release(key);
        throw;
    }
}

// Runs as the builder inside Acquire, outside the table's lock, so a slow download holds up only
// callers of the same key. An exception from here also reaches those waiting for that key.
Ref<IFileData> TFileManager::CreateSharedData(
    const QString& iFilename, std::int64_t iSize, bool iMonitor, std::int32_t iMemoryFileLimit)
{
    if (GetFileLocationType(iFilename) == fltNetwork) {
        const QString protocol = QUrl(iFilename).scheme().toLower();
        if (protocol == u"http" || protocol == u"https")
            return Ref<IFileData>(NewObject<TCachedHTTPFileData>(fInstance, iFilename, 0));
        if (protocol == u"ftp")
            return DownloadFTP(iFilename);
        throw Exception(_("Invalid protocol: %1").arg(protocol));
    }
    const TFileManagementOptions options = GetOptions();
    // A monitored file stays unlocked so that other programs can still change it, which is what
    // the monitor looks for.
    const bool lock = options.Contains(fmoLockFiles) && !iMonitor;
    bool cache = false;
    bool memory = false;
    // The limit is in KiB and inclusive, and the product is taken in 64 bits to avoid overflow.
    // With a limit of 512, a file of 524288 bytes goes to memory, while one of 524289 falls to the
    // rules below. A limit of 0 turns this branch off.
    if (iMemoryFileLimit >= 1 && iSize <= std::int64_t(iMemoryFileLimit) * 1024) {
        cache = true;
        memory = true;
    } else
        cache = iMonitor || options.Contains(fmoCacheAllFiles)
            || (options.Contains(fmoCacheNetworkFiles) && IsNetworkPath(iFilename));
    return Ref<IFileData>(NewObject<TCachedFileData>(fInstance, iFilename, cache, memory, lock));
}

Ref<IFileData> TFileManager::DownloadFTP(const QString& iURL)
{
    const QUrl url(iURL);
    // QUrl gives -1 when the address names no port.
    const QString port = url.port() < 0 ? QStringLiteral("21") : QString::number(url.port());
    // The path of an FTP address is relative to the folder the login starts in.
    QString remote = url.path(QUrl::FullyDecoded);
    // Just one slash goes: "/music/a.mp3" becomes "music/a.mp3", while "//music/a.mp3" keeps one
    // and so still names an absolute path.
    if (remote.startsWith(u'/'))
        remote.remove(0, 1);
    const QString local = fInstance->GetTempFilename(QStringLiteral(".tmp"));
    TTempFileStream* stream = nullptr;
    try {
        // The download has to end before the stream opens the file. If either step fails, the
        // handler below removes whatever was written, as no data object exists yet to do so.
        TIdFTPEx::DownloadFileFTP(fInstance, url.host(), port, remote, local,
            url.userName(QUrl::FullyDecoded), url.password(QUrl::FullyDecoded));
        stream = new TTempFileStream(local, QIODevice::ReadOnly);
    } catch (...) {
        QFile::remove(local);
        throw;
    }
    // The temporary file goes with the data.
    return Ref<IFileData>(NewObject<TStreamFileData>(fInstance, stream, true));
}

void TFileManager::ReleaseFileData(const QString& iCacheID)
{
    Cache().Release(iCacheID);
}

void InstallFileManagerService(TInstanceServices& ioServices)
{
    class TFileManagerService : public TInstanceService<IFileManager> {
    public:
        TFileManagerService()
            : TInstanceService("IFileManager", [](const Ref<IInstanceData>& iInstance) {
                return Ref<IFileManager>(NewObject<TFileManager>(iInstance));
            })
        {
        }
        void SetUp(const Ref<IInstanceData>&) override
        {
            // The lambda reads the table when a report is made, so the section shows the entries
            // of that moment.
            TCrashReporter::RegisterSection(QStringLiteral("filemanager"),
                QStringLiteral("File Manager"), [] { return TFileManager::Cache().Report(); });
        }
        void Free(const Ref<IInstanceData>&) override
        {
            TCrashReporter::UnregisterSection(QStringLiteral("filemanager"));
        }
    };
    ioServices.Install(Ref<IInstanceService>(new TFileManagerService));
}
