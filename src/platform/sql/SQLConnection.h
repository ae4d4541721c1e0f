#pragma once

// TSQLConnection: one open QtSql connection, made from a connection string (kept for
// Clone), with its dialect, its lock-wait state and its isolation level. Statements keep
// it alive; it closes and leaves QtSql's connection registry when the last reference goes.
// One thread at a time (SQLIntf.h).

#include "platform/sql/SQLIntf.h"
#include "platform/sql/SQLText.h"

#include <QSqlDatabase>

#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class QSqlError;
class TPostgreSQLKeptStatements;
class TPostgreSQLPipeline;
struct TPostgreSQLQuery;
struct TPostgreSQLRows;
struct TPostgreSQLTransaction;
class TSQLSnapshotSession;

// The failure a driver reported, with its message and the server's code.
ESQLError DriverError(const QSqlError& iError);
// The same for a failure on the connection: where the driver's error has no text (a lost
// connection of PostgreSQL's), the connection's own message stands in, so that no failure
// goes without one.
ESQLError DriverError(const QSqlError& iError, const QSqlDatabase& iDatabase);

class TSQLConnection : public ISQLConnection, public std::enable_shared_from_this<TSQLConnection> {
public:
    static std::shared_ptr<TSQLConnection> Open(const QString& iConnectionString);
    ~TSQLConnection() override;

    SQLStatementPtr PrepareStatement(const QString& iSQL) override;
    SQLInsertStatementPtr PrepareInsertStatement(
        const QString& iFieldName, const QString& iSQL) override;
    SQLStatementPtr PrepareRowsInsert(
        const QString& iTable, const QStringList& iColumns, int iRows) override;
    QString GetDriverID() override { return fDriverID; }
    bool PingServer() override;
    bool LostServer() override;
    SQLConnectionPtr Clone() override;
    void SetLockWait(bool iValue) override;
    void SetIsolationLevel(TSQLIsolationLevel iLevel) override { fIsolation = iLevel; }
    void BeginTransaction() override;
    void CommitTransaction() override;
    void RollbackTransaction() override;
    std::shared_ptr<ISQLQueryBatch> ExecuteQueries(
        const std::vector<SQLStatementPtr>& iStatements, bool iStreamFirst = false) override;
    std::vector<int> ExecuteUpdates(const std::vector<SQLStatementPtr>& iStatements) override;
    std::shared_ptr<ISQLQueryBatch> ExecuteQueriesBeside(
        const std::vector<SQLStatementPtr>& iStatements) override;
    void CommitWithNextBatch() override;
    void DeclareReadOnly() override;
    std::optional<std::int64_t> CopyRowsInto(ISQLConnection& iTarget, const QString& iQuery,
        const QString& iTable, const QStringList& iColumns,
        const std::function<void(std::int64_t)>& iRows) override;
    bool CopyDatabaseInto(const QString& iFile) override;

    // For the statements of this connection.
    QSqlDatabase& Database() { return fDatabase; }
    TSQLDialect Dialect() const { return fDialect; }
    // Runs a statement without parameters; raises the driver's message on failure.
    void Exec(const QString& iSQL);
    // ResolveSQL for the connection's dialect; a text seen lately is resolved once.
    TResolvedSQL Resolve(const QString& iSQL);
    // Sends the begin of the transaction, on PostgreSQL and MySQL, if it has not gone out
    // yet: each statement does before it runs.
    void SendPendingBegin();
    // Runs a data change (iSQL with a "?" for each of the values) with the pending begin
    // of the transaction sent along, on PostgreSQL: the rows it changed. None (nothing
    // sent, the begin still pending) where no begin is pending or they cannot go so.
    std::optional<int> ChangeWithPendingBegin(
        const QString& iSQL, const std::vector<const QVariant*>& iValues);
    // The first column of the first row of a query without parameters; null for none.
    QVariant QueryScalar(const QString& iSQL);
    // Runs a query with parameters (iSQL with a "?" for each of the values) that a
    // statement object runs once, on PostgreSQL, into oRows: a text the connection has run
    // before goes as a statement it keeps prepared, so that the server neither parses nor
    // plans it again (a request's sign-in, made anew for each request). False (nothing
    // sent) the first time a text comes, or where it cannot go so.
    bool QueryKept(
        const QString& iSQL, const std::vector<const QVariant*>& iValues, TPostgreSQLRows& oRows);

private:
    TSQLConnection() = default;
    void OpenDriver();
    void EndTransaction(bool iCommit);
    // Exec without sending a pending begin first.
    void Run(const QString& iSQL);
    // Runs the transaction's begin, with the isolation statement that goes before it.
    void RunBegin(const QString& iBegin);
    // The queries of the statements as a pipeline sends them; none where one is not a
    // statement of this connection.
    std::optional<std::vector<TPostgreSQLQuery>> QueriesOf(
        const std::vector<SQLStatementPtr>& iStatements) const;
    // The statements as one PostgreSQL pipeline, with the transaction's pending begin and
    // the commit asked for; null where they cannot go so.
    std::unique_ptr<TPostgreSQLPipeline> SendPipeline(
        const std::vector<SQLStatementPtr>& iStatements, bool iStreamFirst);
    std::unique_ptr<TPostgreSQLPipeline> SendQueries(
        const std::vector<TPostgreSQLQuery>& iQueries, bool iStreamFirst);

    QString fConnectionString;
    QString fName;
    QSqlDatabase fDatabase;
    QString fDriverID;
    TSQLDialect fDialect = TSQLDialect::Other;
    TSQLIsolationLevel fIsolation = ilSerializable;
    // -1 until first set, else 0 or 1.
    int fLockWait = -1;
    // The statements its pipelines keep prepared on PostgreSQL.
    std::unique_ptr<TPostgreSQLKeptStatements> fKept;
    // On PostgreSQL and MySQL, the open transaction's begin while it is not sent, and on
    // PostgreSQL its commit.
    std::unique_ptr<TPostgreSQLTransaction> fTransaction;
    // On MySQL, the statement that sets the isolation of the pending begin.
    QString fBeginIsolation;
    bool fInTransaction = false;
    // The isolation of the open transaction, and its number among the connection's.
    TSQLIsolationLevel fTransactionIsolation = ilUnspecified;
    quint64 fTransactionNumber = 0;
    // Whether the open transaction's begin says READ ONLY (DeclareReadOnly): it has written
    // nothing that a snapshot of it would not show.
    bool fTransactionReadOnly = false;
    // On PostgreSQL, the session that runs queries beside the open transaction, once asked.
    std::unique_ptr<TSQLSnapshotSession> fBeside;
    // The texts resolved lately (a route prepares the same ones on each request).
    std::unordered_map<QString, TResolvedSQL> fResolved;
    static constexpr std::size_t kResolvedKept = 256;
    // The texts QueryKept saw once and did not keep: a text made for one request only
    // (a table name of its own) is never prepared for nothing.
    std::unordered_set<QString> fRunOnce;
};
