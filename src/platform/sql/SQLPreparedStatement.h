#pragma once

// TSQLPreparedStatement: the resolved text, the parameter values by number, and the
// QtSql query, prepared with the server at the first execution and reused after. Each
// occurrence of a named parameter is bound to the same value. One thread at a time.

#include "platform/sql/SQLIntf.h"
#include "platform/sql/SQLText.h"

#include <memory>
#include <optional>
#include <vector>

class QSqlQuery;
class TPostgreSQLStatement;
struct TPostgreSQLRows;
class TSQLCellRows;
class TSQLConnection;
struct TSQLColumn;

class TSQLPreparedStatement : public virtual ISQLPreparedStatement {
public:
    TSQLPreparedStatement(std::shared_ptr<TSQLConnection> iConnection, const QString& iSQL);
    ~TSQLPreparedStatement() override;

    void SetFieldType(int iIndex, TFieldType iType) override;
    void SetValue(int iIndex, const QVariant& iValue) override;
    void SetInt(int iIndex, int iValue) override;
    void SetString(int iIndex, const QString& iValue) override;
    void SetMemo(int iIndex, const QString& iValue) override;
    void SetDate(int iIndex, TSQLDateTime iValue) override;
    void SetTime(int iIndex, TSQLDateTime iValue) override;
    void SetTimestamp(int iIndex, TSQLDateTime iValue) override;
    void SetFloat(int iIndex, double iValue) override;
    void SetBoolean(int iIndex, bool iValue) override;
    void SetBinaryStream(int iIndex, const QByteArray& iValue) override;
    void SetNull(int iIndex, TFieldType iFieldType) override;
    void SetParamSize(int iIndex, int iSize) override;

    void SetFieldTypeByName(const QString& iName, TFieldType iType) override;
    void SetValueByName(const QString& iName, const QVariant& iValue) override;
    void SetIntByName(const QString& iName, int iValue) override;
    void SetStringByName(const QString& iName, const QString& iValue) override;
    void SetMemoByName(const QString& iName, const QString& iValue) override;
    void SetDateByName(const QString& iName, TSQLDateTime iValue) override;
    void SetTimeByName(const QString& iName, TSQLDateTime iValue) override;
    void SetTimestampByName(const QString& iName, TSQLDateTime iValue) override;
    void SetFloatByName(const QString& iName, double iValue) override;
    void SetBooleanByName(const QString& iName, bool iValue) override;
    void SetBinaryStreamByName(const QString& iName, const QByteArray& iValue) override;
    void SetNullByName(const QString& iName, TFieldType iFieldType) override;
    void SetParamSizeByName(const QString& iName, int iSize) override;

    SQLResultSetPtr ExecuteQueryPrepared() override;
    SQLResultSetPtr ExecuteQueryInParts(int iMaxRows, bool& oLast) override;
    int ExecuteUpdatePrepared() override;

    // The text as sent to the server and the parameter names, for tests and messages.
    const TResolvedSQL& Resolved() const { return fSQL; }
    const std::shared_ptr<TSQLConnection>& Connection() const { return fConnection; }
    // The value of each parameter place of the text, in order.
    std::vector<const QVariant*> PlaceValues() const;

    // A result set of the names and driver types of the columns (type hints in the names
    // taken as FetchAll takes them) and the cells the driver would answer, row after row
    // (any of them already of its column's type).
    static SQLResultSetPtr ResultOf(
        const QStringList& iNames, const std::vector<QMetaType>& iTypes, TSQLCellRows iCells);
    // The columns of a result of those names and driver types, as ResultOf reads them.
    static std::vector<TSQLColumn> ResultColumnsOf(
        const QStringList& iNames, const std::vector<QMetaType>& iTypes);
    // Every cell of the rows of the columns turned into its column's type, as ResultOf
    // turns them.
    static void CellsToColumnTypes(TSQLCellRows& ioCells, const std::vector<TSQLColumn>& iColumns);

protected:
    // Binds the values and executes; raises the driver's message on failure.
    QSqlQuery& Execute();
    // Every row of the executed query, the cursor closed afterwards (also on failure).
    SQLResultSetPtr FetchAll();

    std::shared_ptr<TSQLConnection> fConnection;

private:
    // The columns of a query read in parts, while it is.
    struct TPart;
    int ParamIndex(const QString& iName) const;
    void Store(int iIndex, const QVariant& iValue, TFieldType iType);
    // A text for the server; PostgreSQL cannot keep U+0000 in text and its driver would
    // cut the text there, so such a text is refused.
    QVariant Text(const QString& iValue) const;

    TResolvedSQL fSQL;
    std::vector<QVariant> fValues;
    std::vector<TFieldType> fTypes;
    std::vector<int> fSizes;
    std::unique_ptr<QSqlQuery> fQuery;
    bool fPrepared = false;
    std::unique_ptr<TPart> fPart;
    // On PostgreSQL, runs a statement with parameters through libpq (PostgreSQLSupport.h):
    // its first run as it stands, the later ones as a statement the server keeps. The rows
    // it changed or selected (into oRows, for a query); none where it cannot run so.
    std::optional<int> RunThroughLibpq(TPostgreSQLRows* oRows);

    // A statement on PostgreSQL that runs again runs as a statement of the server's (see
    // PostgreSQLSupport.h) once asked for; none where it cannot.
    std::unique_ptr<TPostgreSQLStatement> fPGStatement;
    bool fPGStatementAsked = false;
    int fRuns = 0;
    // A query that only reads (its text begins with SELECT).
    bool fSelect = false;
};
