/*
 * Keeps the settings of one database server and runs that server while the slot is active.
 * DoSetConfig and the setters fill the fields; DoActivate reads the storages, copies the fields
 * into a new HTTP server and joins it to a request handler, and DoDeactivate takes both down
 * again. The running server calls back into the slot for log lines and transcode settings from its
 * own threads, so the log and the transcode settings have a lock each.
 */
#include "db/server/DBServerSlot.h"

#include "core/SystemRoutines.h"

#include "db/server/DBServerRequestHandler.h"

#include "db/BaseSQLDBConnection.h"
#include "db/intf/DBAccessIntf.h"

#include "net/SimpleRESTServer.h"

#include "audio/intf/FileEncoderIntf.h"

#include "core/ClassAttributes.h"
#include "core/ConfigIntf.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include <QVariant>

namespace {

// Ignores case and reads any unknown text as HTTP: "https" gives dsmHTTPS, "ftp" gives dsmHTTP.
// KeyOfMode writes the spelling that this function reads back.
TDBServerMode ModeOfKey(const QString& iKey)
{
    if (iKey.compare(QLatin1String("HTTPS"), Qt::CaseInsensitive) == 0)
        return dsmHTTPS;
    if (iKey.compare(QLatin1String("Both"), Qt::CaseInsensitive) == 0)
        return dsmBoth;
    return dsmHTTP;
}

QString KeyOfMode(TDBServerMode iMode)
{
    switch (iMode) {
    case dsmHTTPS:
        return QStringLiteral("HTTPS");
    case dsmBoth:
        return QStringLiteral("Both");
    default:
        return QStringLiteral("HTTP");
    }
}

Ref<IFileEncoderSettings> NewEncoderSettings(const Ref<IInstanceData>& iInstance)
{
    // Empty without an instance or a factory, so users of the result have to check it before
    // calling it.
    Ref<IFactory> factory = iInstance ? iInstance->GetFactory() : Ref<IFactory>();
    return factory
        ? Supports<IFileEncoderSettings>(factory->TryCreateObject(IFileEncoderSettings::IID, 0))
        : Ref<IFileEncoderSettings>();
}

} // namespace

const TClassInfo& TDBServerSlot::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TDBServerSlot, TConfigObject>("TDBServerSlot",
        Attributes(ClassIDAttribute("DBServerSlot"), PersistentXMLNodeNameAttribute("DBServerSlot"),
            ClassDescriptionAttribute("DBServer slot")));
    return sInfo;
}

TDBServerSlot::TDBServerSlot(
    const Ref<IInstanceData>& iInstance, const Ref<TBaseSQLDBConnection>& iDatabase)
    : TConfigObject(iInstance)
    , fDatabase(iDatabase)
{
    fEnabled = false;
    // Each quality gets its encoder settings object once, here. Later changes are written into
    // that object and do not replace it, so a quality that starts without one stays without one.
    for (TDBServerTranscodeSettings& settings : fTranscode)
        settings.FileEncoderSettings = NewEncoderSettings(iInstance);
}

TDBServerSlot::~TDBServerSlot()
{
    // Must happen here and not in the base class: once this destructor has finished, DoDeactivate
    // can no longer be reached as an override, while the server's callbacks would still point to
    // this slot.
    SetActive(false);
}

HRESULT TDBServerSlot::QueryInterface(const TGUID& iIID, void** oObject)
{
    // Tries the slot's own interface first and leaves the others to the base class.
    if (QueryInterfaceOf<IDBServerSlot>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TConfigObject::QueryInterface(iIID, oObject);
}

QString TDBServerSlot::GetDescription()
{
    return QStringLiteral("DBServer slot");
}

TDBServerMode TDBServerSlot::GetServerMode()
{
    return ModeOfKey(ReadField(fServerMode));
}

void TDBServerSlot::SetServerMode(TDBServerMode iValue)
{
    // The mode is kept as text, the same form the configuration uses, and turned back into a mode
    // when read.
    UpdateFieldDefault(fServerMode, KeyOfMode(iValue));
}

std::int32_t TDBServerSlot::GetPort()
{
    // The configured port; BoundPort tells which one the running server uses.
    return ReadField(fPort);
}

void TDBServerSlot::SetPort(std::int32_t iValue)
{
    UpdateFieldDefault(fPort, iValue);
}

std::int32_t TDBServerSlot::GetSSLPort()
{
    return ReadField(fSSLPort);
}

void TDBServerSlot::SetSSLPort(std::int32_t iValue)
{
    UpdateFieldDefault(fSSLPort, iValue);
}

QString TDBServerSlot::GetSSLCertificateFile()
{
    return ReadField(fSSLCertificateFile);
}

void TDBServerSlot::SetSSLCertificateFile(const QString& iValue)
{
    UpdateFieldDefault(fSSLCertificateFile, iValue);
}

QString TDBServerSlot::GetSSLKeyFile()
{
    return ReadField(fSSLKeyFile);
}

void TDBServerSlot::SetSSLKeyFile(const QString& iValue)
{
    UpdateFieldDefault(fSSLKeyFile, iValue);
}

QString TDBServerSlot::GetSSLRootCertificateFile()
{
    return ReadField(fSSLRootCertificateFile);
}

void TDBServerSlot::SetSSLRootCertificateFile(const QString& iValue)
{
    UpdateFieldDefault(fSSLRootCertificateFile, iValue);
}

std::int32_t TDBServerSlot::GetMaxCachedConnections()
{
    return ReadField(fMaxCachedConnections);
}

void TDBServerSlot::SetMaxCachedConnections(std::int32_t iValue)
{
    // DoActivate passes this value to the request handler, where it limits the idle SQL
    // connections.
    UpdateFieldDefault(fMaxCachedConnections, iValue);
}

QString TDBServerSlot::GetBindAddress()
{
    return ReadField(fBindAddress);
}

void TDBServerSlot::SetBindAddress(const QString& iValue)
{
    UpdateFieldDefault(fBindAddress, iValue);
}

TDBServerTranscodeSettings TDBServerSlot::GetTranscodeSettings(TAudioQuality iQuality)
{
    // Returns a copy with a clone of the encoder settings, made under the lock. A connection
    // thread can thus transcode with its copy while SetTranscodeSettings changes the original.
    std::lock_guard guard(fTranscodeLock);
    TDBServerTranscodeSettings copy = fTranscode[iQuality];
    if (copy.FileEncoderSettings)
        copy.FileEncoderSettings
            = Supports<IFileEncoderSettings>(copy.FileEncoderSettings->Clone());
    return copy;
}

void TDBServerSlot::SetTranscodeSettings(
    TAudioQuality iQuality, const TDBServerTranscodeSettings& iValue)
{
    TUpdateScope update(this);
    {
        // The inner block gives the lock back before the update scope closes, so whatever follows
        // from the update does not run with the transcode settings locked.
        std::lock_guard guard(fTranscodeLock);
        TDBServerTranscodeSettings& own = fTranscode[iQuality];
        own.Enabled = iValue.Enabled;
        own.CacheFolder = iValue.CacheFolder;
        // Writes into the slot's own object and does not keep the caller's. If either side has no
        // encoder settings, that part stays as it was, though Enabled and CacheFolder are still
        // taken over.
        if (own.FileEncoderSettings && iValue.FileEncoderSettings)
            own.FileEncoderSettings->Assign(iValue.FileEncoderSettings);
    }
    fChanged |= fDefaultChangedDetails;
}

Ref<IDatabase> TDBServerSlot::GetDatabase()
{
    return Supports<IDatabase>(fDatabase);
}

QStringList TDBServerSlot::GetLog()
{
    // Hands out a copy, so the caller can go through the lines while other threads add more.
    std::lock_guard guard(fLogLock);
    return fLog;
}

void TDBServerSlot::AddLog(const QString& iLine)
{
    {
        std::lock_guard guard(fLogLock);
        // Makes room before appending, so the log never exceeds kMaxLogLines. With a limit of 3,
        // adding d to a, b, c leaves b, c, d.
        while (fLog.size() >= kMaxLogLines)
            fLog.removeFirst();
        fLog.append(iLine);
    }
    // Sent after the lock is released, so an observer can call GetLog in response. The call may
    // come from a connection thread, since the server logs its requests through here.
    NotifyObserversWithData(kLogMessage, { iLine });
}

std::uint16_t TDBServerSlot::BoundPort()
{
    TReadScope read(this);
    // 0 while no server is running, which includes a start that failed.
    return fServer ? fServer->BoundPort() : 0;
}

std::uint16_t TDBServerSlot::BoundSSLPort()
{
    TReadScope read(this);
    return fServer ? fServer->BoundSSLPort() : 0;
}

Ref<IConfigValues> TDBServerSlot::DoGetConfig()
{
    Ref<IConfigValues> config = TConfigObject::DoGetConfig();
    config->WriteString(QStringLiteral("ServerMode"), fServerMode);
    config->WriteInteger(QStringLiteral("Port"), fPort);
    config->WriteInteger(QStringLiteral("SSLPort"), fSSLPort);
    config->WriteString(QStringLiteral("SSLCertificateFile"), fSSLCertificateFile);
    config->WriteString(QStringLiteral("SSLKeyFile"), fSSLKeyFile);
    config->WriteString(QStringLiteral("SSLRootCertificateFile"), fSSLRootCertificateFile);
    config->WriteInteger(QStringLiteral("MaxCachedConnections"), fMaxCachedConnections);
    config->WriteString(QStringLiteral("BindAddress"), fBindAddress);
    std::lock_guard guard(fTranscodeLock);
    for (int q = 0; q < kAudioQualityCount; ++q) {
        // Every key of a quality begins with "Transcode" and the quality's key: for a key Q these
        // are "TranscodeQEnabled" and "TranscodeQCacheFolder". The encoder's own values are added
        // flat under the same prefix, where DoSetConfig picks them up with ReadValues.
        const QString prefix = QStringLiteral("Transcode") + AudioQualityKey(TAudioQuality(q));
        const TDBServerTranscodeSettings& settings = fTranscode[q];
        config->WriteOnOff(prefix + QStringLiteral("Enabled"), settings.Enabled);
        config->WriteString(prefix + QStringLiteral("CacheFolder"), settings.CacheFolder);
        if (!settings.FileEncoderSettings)
            continue;
        const Ref<IConfigValues> format = settings.FileEncoderSettings->GetConfig();
        for (int i = 0; i < format->GetCount(); ++i)
            config->WriteString(prefix + format->GetName(i), format->GetValueFromIndex(i));
    }
    return config;
}

void TDBServerSlot::DoSetConfig(const Ref<IConfigValues>& iConfig)
{
    TConfigObject::DoSetConfig(iConfig);
    // Going through the mode and back normalises the text: "both" is stored as "Both", and an
    // unknown word as "HTTP".
    fServerMode = KeyOfMode(ModeOfKey(iConfig->ReadString(QStringLiteral("ServerMode"), "HTTP")));
    fPort = iConfig->ReadInteger(QStringLiteral("Port"), 8840);
    fSSLPort = iConfig->ReadInteger(QStringLiteral("SSLPort"), 9840);
    fSSLCertificateFile = iConfig->ReadString(QStringLiteral("SSLCertificateFile"), {});
    fSSLKeyFile = iConfig->ReadString(QStringLiteral("SSLKeyFile"), {});
    fSSLRootCertificateFile = iConfig->ReadString(QStringLiteral("SSLRootCertificateFile"), {});
    fMaxCachedConnections = iConfig->ReadInteger(QStringLiteral("MaxCachedConnections"), 5);
    // A configuration without this entry binds to the loopback address, so the server is reachable
    // from other machines only after an address has been set.
    fBindAddress = iConfig->ReadString(QStringLiteral("BindAddress"), QStringLiteral("127.0.0.1"));
    std::lock_guard guard(fTranscodeLock);
    for (int q = 0; q < kAudioQualityCount; ++q) {
        const QString prefix = QStringLiteral("Transcode") + AudioQualityKey(TAudioQuality(q));
        TDBServerTranscodeSettings& settings = fTranscode[q];
        // Missing entries reset the quality to disabled and to an empty cache folder; values from
        // an earlier configuration do not survive.
        settings.Enabled = iConfig->ReadOnOff(prefix + QStringLiteral("Enabled"), false);
        settings.CacheFolder = iConfig->ReadString(prefix + QStringLiteral("CacheFolder"), {});
        if (settings.FileEncoderSettings)
            settings.FileEncoderSettings->SetConfig(iConfig->ReadValues(prefix));
    }
}

void TDBServerSlot::ReadStorages()
{
    const Ref<IDBAccess> access = fDatabase->CreateAccess(false);
    const Ref<IPersistentStorage> answer = access->ProcessRequest(
        QStringLiteral("GET"), QStringLiteral("/storages"), {}, {}, nullptr);
    std::map<QString, TDBServerStorages::TStorage> storages;
    const Ref<IStrings> overrides = fDatabase->GetOverrideLocations();
    // Any other answer, or none, leaves the map empty, and the slot then runs without storages.
    if (answer && answer->GetType() == ptArray) {
        const Ref<IPersistentArray> list = answer->AsArray();
        for (int i = 0; i < list->GetCount(); ++i) {
            const Ref<IPersistentObject> s = list->GetItem(i)->AsObject();
            if (!s)
                continue;
            const QString id = s->FindString(QStringLiteral("ID"), QString());
            // A location from the overrides wins over the storage's DefaultLocation, which is used
            // only if the override is empty or absent. If an ID occurs twice, the later entry
            // replaces the earlier one.
            QString location = overrides->GetValue(id);
            if (location.isEmpty())
                location = s->FindString(QStringLiteral("DefaultLocation"), QString());
            storages[id] = { s->FindString(QStringLiteral("Name"), QString()),
                TDBServerStorages::FolderOfLocation(location) };
        }
    }
    // Handed over in one step after the whole list is read, so an exception on the way leaves the
    // previous storages in place.
    fStorages.Assign(std::move(storages));
}

void TDBServerSlot::DoActivate()
{
    const TDBServerMode mode = ModeOfKey(fServerMode);
    try {
        // Read before the server exists, so the first request already finds the storages.
        ReadStorages();
        auto server = std::make_unique<TSimpleRESTServer>();
        server->ServerMode = mode == dsmHTTPS ? smHTTPS : mode == dsmBoth ? smBoth : smHTTP;
        server->Port = static_cast<std::uint32_t>(fPort);
        server->SSLPort = static_cast<std::uint32_t>(fSSLPort);
        server->SSLCertificateFile = fSSLCertificateFile;
        server->SSLKeyFile = fSSLKeyFile;
        server->SSLRootCertificateFile = fSSLRootCertificateFile;
        server->BindAddress = fBindAddress;
        server->ServerSoftware = QStringLiteral("%1/%2").arg(
            fInstance->GetProductName(), GetProgramVersionString(true, false));
        // Audio files travel in request bodies.
        server->Limits.MaxBodyBytes = std::int64_t(1) << 30;
        // Above this an upload is written to a temporary file as it arrives.
        server->Limits.MemoryBodyBytes = 4 << 20;
        // The folder for bodies above the 4 << 20 = 4194304 bytes set just before: an upload of 3
        // MiB stays in memory, one of 10 MiB is written here. The upper limit of 1 << 30 is
        // 1073741824 bytes.
        server->Limits.SpoolFolder = fInstance->GetTempDir();
        server->OnLogRequest = [this](TSimpleRESTServer&, const QString& iLine) { AddLog(iLine); };
        server->OnLogError = [this](TSimpleRESTServer&, const QString& iLine) { AddLog(iLine); };
        auto handler = std::make_unique<TDBServerRequestHandler>(
            fInstance, fDatabase, fStorages,
            [this](TAudioQuality iQuality) { return GetTranscodeSettings(iQuality); },
            [this](const QString& iLine) { AddLog(iLine); }, fMaxCachedConnections);
        // The events must be in place before the server accepts connections.
        handler->Attach(*server);
        server->SetActive(true);
        // The members are set only after the server has started, so a failed start leaves them
        // empty and DoDeactivate has nothing to do. Moving the pointers does not move the objects,
        // so the addresses captured by the callbacks stay valid.
        fHandler = std::move(handler);
        fServer = std::move(server);
        // In dsmBoth neither condition excludes its line, so both ports are logged.
        if (mode != dsmHTTPS)
            AddLog(_("HTTP Server started on port %1").arg(fServer->BoundPort()));
        if (mode != dsmHTTP)
            AddLog(_("HTTPS Server started on port %1").arg(fServer->BoundSSLPort()));
    } catch (const std::exception& e) {
        // The program's own exceptions carry their text as a QString; others offer only what(),
        // read as UTF-8. The error ends here as a log line and is not passed on to the caller.
        const QString message = dynamic_cast<const Exception*>(&e)
            ? static_cast<const Exception&>(e).Message()
            : QString::fromUtf8(e.what());
        AddLog(_("Error starting server: %1").arg(message));
    }
}

void TDBServerSlot::DoDeactivate()
{
    // Nothing was started, or the start failed, so there is nothing to stop and nothing to log.
    if (!fServer)
        return;
    const TDBServerMode mode = ModeOfKey(fServerMode);
    // The ports are read now because the server object is gone by the time the log lines are
    // written.
    const int port = fServer->BoundPort();
    const int sslPort = fServer->BoundSSLPort();
    // The order matters: the server is stopped and destroyed first because its events point to the
    // handler, then the handler goes because it refers to fStorages, and the storages are cleared
    // last.
    fServer->SetActive(false);
    fServer.reset();
    fHandler.reset();
    fStorages.Clear();
    if (mode != dsmHTTPS)
        AddLog(_("Server on port %1 stopped").arg(port));
    if (mode != dsmHTTP)
        AddLog(_("Server on port %1 stopped").arg(sslPort));
}
