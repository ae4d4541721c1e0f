/*
 * Shares one SQL connection among the operations of a song database browser and turns query rows
 * into tree nodes. The descendant's DoConnect has to set fConnection before it returns, because
 * the connected state is what the other methods rely on before they use it. The connector asks
 * CheckConnection in each pass while connected, and DoDisconnect lets the connection go.
 */
#include "db/BaseSQLDatabase.h"

#include "db/intf/DatabaseTreeIntf.h"
#include "db/ExecuteSQLUpdate.h"

#include "core/UpdateScope.h"
#include "playlist/intf/PlaylistItemIntf.h"

namespace {

// iFormat's "%s" filled in turn with the row's columns (0-based positions) as texts.
QString Filled(const QString& iFormat, ISQLResultSet& iRow, const std::vector<int>& iColumns)
{
    QString result;
    std::size_t next = 0;
    for (qsizetype i = 0; i < iFormat.size(); ++i) {
        // The format "%s (%s)" with columns {1, 0} and a row "A", "B" gives "B (A)". A "%" without
        // a following "s" is copied as it is, and a "%s" beyond the last column adds nothing.
        if (iFormat[i] == u'%' && i + 1 < iFormat.size() && iFormat[i + 1] == u's') {
            if (next < iColumns.size())
                result += iRow.GetString(iColumns[next++] + 1);
            ++i;
        } else {
            result += iFormat[i];
        }
    }
    return result;
}

} // namespace

const TClassInfo& TBaseSQLDatabase::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBaseSQLDatabase, TBaseAutoLockingDatabase>("TBaseSQLDatabase");
    return sInfo;
}

TBaseSQLDatabase::TBaseSQLDatabase(const Ref<IInstanceData>& iInstance)
    : TBaseAutoLockingDatabase(iInstance)
{
}

HRESULT TBaseSQLDatabase::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<ISQLDatabase>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseAutoLockingDatabase::QueryInterface(iIID, oObject);
}

SQLConnectionPtr TBaseSQLDatabase::GetConnection()
{
    TUpdateScope update(this);
    CheckConnected();
    // Copied under the lock, so the caller's connection outlives a later DoDisconnect, which drops
    // only this object's hold on it. The caller then uses it outside the lock.
    SQLConnectionPtr connection = fConnection;
    update.End();
    return connection;
}

bool TBaseSQLDatabase::CheckConnection()
{
    // Without the ping the answer is true whatever has happened to the server; with it, a missing
    // connection counts as lost.
    return !fPingServer || (fConnection && fConnection->PingServer());
}

void TBaseSQLDatabase::DoDisconnect()
{
    fConnection = nullptr;
}

int TBaseSQLDatabase::ExecuteSQLStatement(const QString& iStatement, const QVariantMap& iParameters)
{
    CheckConnected();
    return ExecuteSQLUpdate(*fConnection, iStatement, iParameters);
}

void TBaseSQLDatabase::AddQueryNodes(IDatabaseTree& iTree, void* iParent, const QString& iSQL,
    const QVariantList& iParameters, std::uint8_t iNodeType, const QString& iCaptionFormat,
    const std::vector<int>& iCaptionColumns, const QString& iDataFormat,
    const std::vector<int>& iDataColumns, int iDurationColumn, bool iExpectChildren)
{
    // There is no check of the state here: the caller must be connected and hold the update lock.
    const SQLStatementPtr statement = fConnection->PrepareStatement(iSQL);
    // SQL parameters count from 1, so iParameters[0] goes to position 1.
    for (qsizetype i = 0; i < iParameters.size(); ++i)
        statement->SetValue(static_cast<int>(i + 1), iParameters[i]);
    const SQLResultSetPtr rows = statement->ExecuteQueryPrepared();
    const Ref<IDatabase> self(static_cast<IDatabase*>(this));
    while (rows->Next()) {
        TDatabaseNodeData node;
        node.Database = self;
        node.NodeType = iNodeType;
        node.Caption = Filled(iCaptionFormat, *rows, iCaptionColumns);
        // Without data columns the fixed text of iDataFormat is dropped as well, whereas a caption
        // without columns keeps its text.
        node.Data = iDataColumns.empty() ? QString() : Filled(iDataFormat, *rows, iDataColumns);
        // The third column is 3 here but 2 in the caption and data lists, which leaves 0 free to
        // mean no duration.
        node.Duration = iDurationColumn >= 1 ? rows->GetFloat(iDurationColumn) : 0;
        node.ExpectChildren = iExpectChildren;
        // Rows are handed over as they are read, so a query that fails midway has already added
        // its earlier nodes.
        iTree.AddNode(iParent, node);
    }
}
