#pragma once

// TBaseConfigurableSQLDatabase: an SQL library browser whose connection is configured:
// "Protocol" (the driver ID), "Host", "Database", "User" and "Password" (kept as the
// configuration keeps passwords). Every value goes into the connection string quoted, so
// that a ";", "=" or quote in it cannot add or change a connection parameter. Its unique
// ID is the class ID, the host and the database; without a custom caption it is
// named by its class and host.

#include "db/BaseSQLDatabase.h"

class TBaseConfigurableSQLDatabase : public TBaseSQLDatabase,
                                     public virtual IConfigurableSQLDatabase {
public:
    static const TClassInfo& ClassInfo();

    explicit TBaseConfigurableSQLDatabase(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    QString GetUniqueID() override;
    // The connection string the configuration gives.
    QString ConnectionString();

protected:
    ~TBaseConfigurableSQLDatabase() override = default;

    QString GetDefaultCaption() override;
    void DoConnect() override;

    QString fProtocol;
    QString fHost;
    QString fDatabase;
    QString fUser;
    QString fPassword;
};
