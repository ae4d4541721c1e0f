#pragma once

// IDBServerSlot: one music database shared with remote clients over HTTP and HTTPS: its
// server settings, the transcoding of downloads per audio quality, and its log.

#include "core/ConfigObjectIntf.h"
#include "db/intf/DBTypes.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class IFileEncoderSettings;
class IDatabase;

// Which listeners the server opens.
enum TDBServerMode { dsmHTTP, dsmHTTPS, dsmBoth };

struct TDBServerTranscodeSettings {
    bool Enabled = false;
    // Where transcoded files are kept for the next request; empty: not kept.
    QString CacheFolder;
    Ref<IFileEncoderSettings> FileEncoderSettings;
};

class IDBServerSlot : public virtual IConfigObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{9A3E6C21-5D4B-4F87-A0C2-7E19B6D84F35}");

    virtual TDBServerMode GetServerMode() = 0;
    virtual void SetServerMode(TDBServerMode iValue) = 0;
    virtual std::int32_t GetPort() = 0;
    virtual void SetPort(std::int32_t iValue) = 0;
    virtual std::int32_t GetSSLPort() = 0;
    virtual void SetSSLPort(std::int32_t iValue) = 0;
    virtual QString GetSSLCertificateFile() = 0;
    virtual void SetSSLCertificateFile(const QString& iValue) = 0;
    virtual QString GetSSLKeyFile() = 0;
    virtual void SetSSLKeyFile(const QString& iValue) = 0;
    virtual QString GetSSLRootCertificateFile() = 0;
    virtual void SetSSLRootCertificateFile(const QString& iValue) = 0;
    // The SQL connections the server keeps open between requests.
    virtual std::int32_t GetMaxCachedConnections() = 0;
    virtual void SetMaxCachedConnections(std::int32_t iValue) = 0;
    // The encoder settings are a copy; setting them copies them into the slot's own.
    virtual TDBServerTranscodeSettings GetTranscodeSettings(TAudioQuality iQuality) = 0;
    virtual void SetTranscodeSettings(
        TAudioQuality iQuality, const TDBServerTranscodeSettings& iValue)
        = 0;
    virtual Ref<IDatabase> GetDatabase() = 0;
    // A copy of the last lines (at most kMaxLogLines).
    virtual QStringList GetLog() = 0;
};
