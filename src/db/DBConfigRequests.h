#pragma once

// TDBConfigRequests: the configuration values of a database access, the database's own
// ("/config") and each station's ("/stations/<station>/config"), read and written on every
// call (nothing is kept).
//
// Threads: any, as the access it asks through.

#include "core/Interface.h"

#include <QString>

class IConfigValues;
class IDBAccess;

class TDBConfigRequests {
public:
    explicit TDBConfigRequests(IDBAccess& iAccess)
        : fAccess(iAccess)
    {
    }

    Ref<IConfigValues> GetAll();
    QString Get(const QString& iName, const QString& iDefault);
    void Set(const QString& iName, const QString& iValue);
    Ref<IConfigValues> GetAllOfStation(const QString& iStation);
    QString GetOfStation(const QString& iStation, const QString& iName, const QString& iDefault);
    void SetOfStation(const QString& iStation, const QString& iName, const QString& iValue);
    // From the values "AutoCreateErrorItem" (exactly "on") and "AutoCreateErrorItemFolder".
    bool KeepsUnknownExternalIDs(QString& oFolder);

private:
    IDBAccess& fAccess;
};
