#pragma once

// TNetworkSQLDBConnection: a music database on a PostgreSQL, MS SQL Server or MySQL
// (MariaDB) server. Its password is stored encoded. Every value goes into the connection
// string quoted (db/ConnectionString.h), so a ";" or a double quote in a password or a
// database name stays part of that value; an empty or blank port leaves the driver's own.

#include "db/BaseSQLDBConnection.h"
#include "db/intf/SQLDBConnectionIntf.h"

#include "core/EnumRoutines.h"

template <> const TEnumTypeInfo& EnumTypeInfo<TDBSQLServerType>();

class TNetworkSQLDBConnection : public TBaseSQLDBConnection,
                                public virtual INetworkSQLDBConnection {
public:
    static const TClassInfo& ClassInfo();

    explicit TNetworkSQLDBConnection(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    void SetServerType(TDBSQLServerType iValue);
    QString GetHost();
    void SetHost(const QString& iValue);
    QString GetPort();
    void SetPort(const QString& iValue);
    QString GetDatabase();
    void SetDatabase(const QString& iValue);
    QString GetUser();
    void SetUser(const QString& iValue);
    QString GetPassword();
    void SetPassword(const QString& iValue);

    // Empty for stSQLite, which is never a server. MS SQL without a user signs in as the
    // user the program runs as.
    static QString GetConnectionString(TDBSQLServerType iServerType, const QString& iHost,
        const QString& iPort, const QString& iDatabase, const QString& iUser,
        const QString& iPassword, const QString& iExtraOptions);
    static SQLConnectionPtr CreateConnection(TDBSQLServerType iServerType, const QString& iHost,
        const QString& iPort, const QString& iDatabase, const QString& iUser,
        const QString& iPassword, const QString& iExtraOptions);

    TDBSQLServerType GetServerType() override;
    QString GetConnectionString() override;

protected:
    ~TNetworkSQLDBConnection() override;

private:
    TDBSQLServerType fServerType = stPG;
    QString fHost;
    QString fPort;
    QString fDatabase;
    QString fUser;
    QString fPassword;
};
