#pragma once

// TDBClientDatabase ("DBClient"): a music database that this program reaches through a
// database server rather than opening it: the server's host, port, path prefix and TLS,
// and the download quality asked for each audio purpose ("AudioQuality<purpose>" =
// "Default", "High", "Medium" or "Low"). Its access objects are TDBClientAccess; files of
// the server's storages are "dbserver:" names, which it resolves to the server's storage
// file addresses with the quality of the purpose.
//
// Addresses it resolves carry no credentials; AuthorizeRequest adds them to a request for
// one of them as a header.
//
// Threads: as TBaseDBConnection.

#include "db/BaseDBConnection.h"
#include "db/DBClientAccess.h"
#include "db/intf/DBClientIntf.h"

class IDBAuthClient;

class TDBClientDatabase : public TBaseDBConnection,
                          public virtual IDBClientDatabase,
                          public virtual IDBClientDatabaseSettings {
public:
    static const TClassInfo& ClassInfo();

    explicit TDBClientDatabase(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    QString GetHost();
    void SetHost(const QString& iValue);
    std::int32_t GetPort();
    void SetPort(std::int32_t iValue);
    QString GetPath();
    void SetPath(const QString& iValue);
    bool GetUseSSL();
    void SetUseSSL(bool iValue);
    TAudioQualityMapping GetAudioQualityMapping() override;
    void SetAudioQualityMapping(const TAudioQualityMapping& iValue) override;

    // "http[s]://host:port[path]".
    QString ServerBase();

    Ref<IDBAccess> CreateAccessWithAuthentication(
        const TDBAuthData& iAuthData, bool iPersistentBackend) override;
    // An authentication client of this server.
    Ref<IDBAuthClient> CreateAuthClient();

    // IDBClientDatabase. Resolving needs no connection: the database ID is the configured
    // one, or the connected database's.
    bool ResolveDBUrl(
        const QString& iURL, TAudioPurpose iPurpose, QString& oURL, bool iAbsolute) override;
    bool GetFileDate(const QString& iURL, TDateTime& oDate) override;
    bool AuthorizeRequest(const QString& iURL, THTTPClientRequest& ioRequest) override;

protected:
    ~TDBClientDatabase() override;

    void DoSetConfig(const Ref<IConfigValues>& iConfig) override;
    Ref<IConfigValues> DoGetConfig() override;

private:
    QString ResolvingDatabaseID();

    QString fHost;
    std::int32_t fPort = 8840;
    QString fPath;
    bool fUseSSL = false;
    TAudioQualityMapping fQualities {};
};
