#pragma once

// TDBServerSlot: shares one music database over HTTP and HTTPS. While it is active and
// enabled it reads the database's storages, starts its REST server on the settings'
// ports (on loopback unless "BindAddress" names another address) and answers requests
// with the API of db/server/DBServerRequestHandler.h. Every access-log line of the server,
// and the body of every 500, goes to the slot's log (the last 1,000 lines), each also
// posted to the observers as "DBSERVERSLOT_LOG" with the line.
//
// Storages added while the server runs are served after the next activation.
//
// Threads: settings under the object's lock, like every configuration object. The request
// threads never take that lock (the server is stopped while it is held): the transcode
// settings they copy and the log have locks of their own.

#include "db/server/intf/DBServerSlotIntf.h"
#include "db/server/DBServerStorages.h"

#include "core/ConfigObject.h"

#include <QStringList>

#include <array>
#include <memory>
#include <mutex>

class TBaseSQLDBConnection;
class TDBServerRequestHandler;
class TSimpleRESTServer;

class TDBServerSlot : public TConfigObject, public virtual IDBServerSlot {
public:
    static constexpr int kMaxLogLines = 1000;
    static inline const QString kLogMessage = QStringLiteral("DBSERVERSLOT_LOG");

    static const TClassInfo& ClassInfo();

    TDBServerSlot(const Ref<IInstanceData>& iInstance, const Ref<TBaseSQLDBConnection>& iDatabase);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    TDBServerMode GetServerMode() override;
    void SetServerMode(TDBServerMode iValue) override;
    std::int32_t GetPort() override;
    void SetPort(std::int32_t iValue) override;
    std::int32_t GetSSLPort() override;
    void SetSSLPort(std::int32_t iValue) override;
    QString GetSSLCertificateFile() override;
    void SetSSLCertificateFile(const QString& iValue) override;
    QString GetSSLKeyFile() override;
    void SetSSLKeyFile(const QString& iValue) override;
    QString GetSSLRootCertificateFile() override;
    void SetSSLRootCertificateFile(const QString& iValue) override;
    std::int32_t GetMaxCachedConnections() override;
    void SetMaxCachedConnections(std::int32_t iValue) override;
    TDBServerTranscodeSettings GetTranscodeSettings(TAudioQuality iQuality) override;
    void SetTranscodeSettings(
        TAudioQuality iQuality, const TDBServerTranscodeSettings& iValue) override;
    Ref<IDatabase> GetDatabase() override;
    QStringList GetLog() override;

    QString GetBindAddress();
    void SetBindAddress(const QString& iValue);
    // The ports the running server listens on (the system's choice for a port of 0);
    // 0 while it does not.
    std::uint16_t BoundPort();
    std::uint16_t BoundSSLPort();

protected:
    ~TDBServerSlot() override;

    void DoActivate() override;
    void DoDeactivate() override;
    Ref<IConfigValues> DoGetConfig() override;
    void DoSetConfig(const Ref<IConfigValues>& iConfig) override;
    QString GetDescription() override;

private:
    void AddLog(const QString& iLine);
    void ReadStorages();

    Ref<TBaseSQLDBConnection> fDatabase;
    QString fServerMode = QStringLiteral("HTTP");
    std::int32_t fPort = 8840;
    std::int32_t fSSLPort = 9840;
    QString fSSLCertificateFile;
    QString fSSLKeyFile;
    QString fSSLRootCertificateFile;
    std::int32_t fMaxCachedConnections = 5;
    QString fBindAddress = QStringLiteral("127.0.0.1");

    std::mutex fTranscodeLock;
    std::array<TDBServerTranscodeSettings, kAudioQualityCount> fTranscode;

    std::mutex fLogLock;
    QStringList fLog;

    TDBServerStorages fStorages;
    std::unique_ptr<TSimpleRESTServer> fServer;
    std::unique_ptr<TDBServerRequestHandler> fHandler;
};
