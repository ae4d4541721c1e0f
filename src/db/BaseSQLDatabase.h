#pragma once

// TBaseSQLDatabase: the base of the browsers of song tables in SQL databases. It holds one
// connection while connected, shared by the operations in turn under the update lock, and
// builds browse-tree nodes from queries whose values are bound, never pasted into the text.
// With PingServer set the connector pings the server; else a lost server shows when an
// operation fails.

#include "db/BaseAutoLockingDatabase.h"
#include "app/ForeignDatabaseIntf.h"

#include <QString>
#include <QVariantList>

#include <vector>

class TBaseSQLDatabase : public TBaseAutoLockingDatabase, public virtual ISQLDatabase {
public:
    static const TClassInfo& ClassInfo();

    explicit TBaseSQLDatabase(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    SQLConnectionPtr GetConnection() override;

protected:
    ~TBaseSQLDatabase() override = default;

    bool CheckConnection() override;
    void DoDisconnect() override;
    int ExecuteSQLStatement(const QString& iStatement, const QVariantMap& iParameters) override;

    // One node of type iNodeType under iParent per row of iSQL (its parameters bound to
    // iParameters in order): the caption iCaptionFormat filled with the columns
    // iCaptionColumns (0-based), the data iDataFormat with iDataColumns (empty without
    // any), the duration the 1-based column iDurationColumn (none when 0).
    void AddQueryNodes(IDatabaseTree& iTree, void* iParent, const QString& iSQL,
        const QVariantList& iParameters, std::uint8_t iNodeType, const QString& iCaptionFormat,
        const std::vector<int>& iCaptionColumns, const QString& iDataFormat,
        const std::vector<int>& iDataColumns, int iDurationColumn, bool iExpectChildren);

    bool fPingServer = false;
    SQLConnectionPtr fConnection;
};
