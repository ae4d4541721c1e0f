#include "platform/sql/SQLConnection.h"

#include "platform/sql/ConnectionString.h"
#include "platform/sql/PostgreSQLSupport.h"
#include "platform/sql/SQLInsertStatement.h"
#include "platform/sql/SQLPipelineBatch.h"
#include "platform/sql/SQLPreparedStatement.h"
#include "platform/sql/SQLRowsInsertStatement.h"
#include "platform/sql/SQLSnapshotSession.h"
#include "platform/sql/SQLiteSupport.h"

#include <QSqlError>
#include <QSqlQuery>

#include <atomic>
#include <utility>

namespace {

struct TDriverName {
    const char* ID;
    const char* QtDriver;
};
// The driver ids of the connection strings and the QtSql drivers behind them. MS SQL
// Server is reached through ODBC.
const TDriverName kDrivers[] = { { "SQLite", "QSQLITE" }, { "PG", "QPSQL" }, { "MSSQL", "QODBC" },
    { "MySQL", "QMYSQL" }, { "ODBC", "QODBC" }, { "FB", "QIBASE" } };

// How long a statement waits for a lock when lock wait is on.
constexpr int kLockWaitSeconds = 30;

QString NextConnectionName()
{
    static std::atomic<quint64> sCounter { 0 };
    return QStringLiteral("quorvane-sql-%1").arg(++sCounter);
}

// The keys the layer reads itself; every other key is handed to the driver.
bool IsOwnKey(const QString& iKey)
{
    static const char* const kOwn[] = { "DriverID", "Server", "Port", "Database", "User_name",
        "Password", "CharacterSet", "Synchronous", "OpenMode", "SharedCache", "LockingMode",
        "JournalMode", "CacheSize", "StringFormat", "DateTimeFormat", "ForeignKeys", "OSAuthent",
        "ODBCDriver", "DataSource" };
    for (const char* k : kOwn)
        if (iKey.compare(QLatin1String(k), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString PassThroughOptions(const TConnectionString& iParams)
{
    QStringList options;
    for (const auto& p : iParams.Pairs())
        if (!IsOwnKey(p.first))
            options.append(p.first + QLatin1Char('=') + p.second);
    return options.join(QLatin1Char(';'));
}

// A SQLite pragma value taken from the connection string only when it is one of the
// values the pragma knows, so the string cannot add statements.
QString PragmaValue(
    const TConnectionString& iParams, const char* iKey, std::initializer_list<const char*> iAllowed)
{
    const QString value = iParams.Value(QLatin1String(iKey)).trimmed().toUpper();
    if (value.isEmpty())
        return QString();
    for (const char* a : iAllowed)
        if (value == QLatin1String(a))
            return value;
    throw ESQLError(QStringLiteral("Invalid value for %1: %2").arg(QLatin1String(iKey), value));
}

bool IsOn(const QString& iValue)
{
    const QString v = iValue.trimmed().toLower();
    return v == QLatin1String("true") || v == QLatin1String("on") || v == QLatin1String("yes")
        || v == QLatin1String("1");
}

QString IsolationText(TSQLIsolationLevel iLevel, TSQLDialect iDialect)
{
    switch (iLevel) {
    case ilDirtyRead:
        return QStringLiteral("READ UNCOMMITTED");
    case ilReadCommitted:
        return QStringLiteral("READ COMMITTED");
    case ilRepeatableRead:
        return QStringLiteral("REPEATABLE READ");
    case ilSnapshot:
        // Only MS SQL names it; PostgreSQL's and InnoDB's repeatable read are snapshots.
        return iDialect == TSQLDialect::MSSQL ? QStringLiteral("SNAPSHOT")
                                              : QStringLiteral("REPEATABLE READ");
    case ilSerializable:
        return QStringLiteral("SERIALIZABLE");
    case ilUnspecified:
        break;
    }
    return QString();
}

// Each query run when its result is asked for.
class TSQLSequentialBatch : public ISQLQueryBatch {
public:
    TSQLSequentialBatch(std::vector<SQLStatementPtr> iStatements, bool iStreamFirst)
        : fStatements(std::move(iStatements))
        , fStreamFirst(iStreamFirst)
    {
    }
    SQLResultSetPtr NextResult() override
    {
        if (fNext >= fStatements.size())
            throw ESQLError(QStringLiteral("No query result left in the batch"));
        return fStatements[fNext++]->ExecuteQueryPrepared();
    }
    SQLResultSetPtr NextRows(int iMaxRows, bool& oLast) override
    {
        oLast = true;
        if (!fStreamFirst || fNext != 0 || fStatements.empty())
            return NextResult();
        SQLResultSetPtr rows = fStatements[0]->ExecuteQueryInParts(iMaxRows, oLast);
        if (oLast)
            ++fNext;
        return rows;
    }

private:
    std::vector<SQLStatementPtr> fStatements;
    bool fStreamFirst;
    std::size_t fNext = 0;
};

} // namespace

std::shared_ptr<ISQLQueryBatch> ISQLConnection::ExecuteQueries(
    const std::vector<SQLStatementPtr>& iStatements, bool iStreamFirst)
{
    return std::make_shared<TSQLSequentialBatch>(iStatements, iStreamFirst);
}

SQLStatementPtr ISQLConnection::PrepareRowsInsert(
    const QString& iTable, const QStringList& iColumns, int iRows)
{
    return PrepareStatement(SQLRowsInsertText(iTable, iColumns, iRows));
}

std::vector<int> ISQLConnection::ExecuteUpdates(const std::vector<SQLStatementPtr>& iStatements)
{
    std::vector<int> counts;
    counts.reserve(iStatements.size());
    for (const SQLStatementPtr& statement : iStatements)
        counts.push_back(statement->ExecuteUpdatePrepared());
    return counts;
}

std::optional<std::vector<TPostgreSQLQuery>> TSQLConnection::QueriesOf(
    const std::vector<SQLStatementPtr>& iStatements) const
{
    std::vector<TPostgreSQLQuery> queries;
    queries.reserve(iStatements.size());
    for (const SQLStatementPtr& statement : iStatements) {
        const auto* own = dynamic_cast<const TSQLPreparedStatement*>(statement.get());
        if (own == nullptr || own->Connection().get() != this)
            return std::nullopt;
        queries.push_back({ own->Resolved().Text, own->PlaceValues() });
    }
    return queries;
}

std::unique_ptr<TPostgreSQLPipeline> TSQLConnection::SendPipeline(
    const std::vector<SQLStatementPtr>& iStatements, bool iStreamFirst)
{
    // The commit asked for goes with this batch or with CommitTransaction, never later.
    struct TAskedOnce {
        TPostgreSQLTransaction* Transaction;
        ~TAskedOnce()
        {
            if (Transaction)
                Transaction->CommitAfter = false;
        }
    } once { fTransaction.get() };
    if (fDialect != TSQLDialect::PG || iStatements.empty())
        return nullptr;
    const std::optional<std::vector<TPostgreSQLQuery>> queries = QueriesOf(iStatements);
    if (!queries)
        return nullptr;
    return SendQueries(*queries, iStreamFirst);
}

std::unique_ptr<TPostgreSQLPipeline> TSQLConnection::SendQueries(
    const std::vector<TPostgreSQLQuery>& iQueries, bool iStreamFirst)
{
    if (!fKept)
        fKept = std::make_unique<TPostgreSQLKeptStatements>();
    return TPostgreSQLPipeline::Send(fDatabase, iQueries, iStreamFirst, fKept.get(),
        fInTransaction ? fTransaction.get() : nullptr);
}

bool TSQLConnection::QueryKept(
    const QString& iSQL, const std::vector<const QVariant*>& iValues, TPostgreSQLRows& oRows)
{
    if (fDialect != TSQLDialect::PG || iValues.empty())
        return false;
    if (fRunOnce.insert(iSQL).second) {
        // Texts of one request each would fill it: it starts again instead.
        if (fRunOnce.size() > kResolvedKept) {
            fRunOnce.clear();
            fRunOnce.insert(iSQL);
        }
        return false;
    }
    // A commit asked for goes with a batch, not with a single query.
    if (fInTransaction && fTransaction && fTransaction->CommitAfter)
        return false;
    const std::unique_ptr<TPostgreSQLPipeline> pipeline
        = SendQueries({ TPostgreSQLQuery { iSQL, iValues } }, false);
    if (!pipeline)
        return false;
    while (!pipeline->Next(oRows.Names, oRows.Types, oRows.Results)) { }
    return true;
}

std::shared_ptr<ISQLQueryBatch> TSQLConnection::ExecuteQueries(
    const std::vector<SQLStatementPtr>& iStatements, bool iStreamFirst)
{
    // One query gains nothing from a pipeline, but from its rows streamed or from the
    // transaction's begin or commit going with it.
    const bool carries = fInTransaction && fTransaction
        && (!fTransaction->Begin.isEmpty() || fTransaction->CommitAfter);
    std::unique_ptr<TPostgreSQLPipeline> pipeline;
    if (iStatements.size() >= 2 || iStreamFirst || carries)
        pipeline = SendPipeline(iStatements, iStreamFirst);
    if (!pipeline)
        return ISQLConnection::ExecuteQueries(iStatements, iStreamFirst);
    return std::make_shared<TSQLPipelineBatch>(shared_from_this(), std::move(pipeline));
}

std::vector<int> TSQLConnection::ExecuteUpdates(const std::vector<SQLStatementPtr>& iStatements)
{
    std::unique_ptr<TPostgreSQLPipeline> pipeline = SendPipeline(iStatements, false);
    if (!pipeline)
        return ISQLConnection::ExecuteUpdates(iStatements);
    std::vector<int> counts;
    counts.reserve(iStatements.size());
    for (std::size_t i = 0; i < iStatements.size(); ++i)
        counts.push_back(pipeline->NextChange());
    return counts;
}

std::shared_ptr<ISQLQueryBatch> TSQLConnection::ExecuteQueriesBeside(
    const std::vector<SQLStatementPtr>& iStatements)
{
    // A transaction whose snapshot stays, begun on the server and not yet committed, that
    // writes nothing: another session sees none of a transaction's own changes.
    if (fDialect != TSQLDialect::PG || iStatements.empty() || !fInTransaction || !fTransaction
        || !fTransactionReadOnly || !fTransaction->Begin.isEmpty()
        || fTransaction->Commit != TPostgreSQLTransaction::TCommit::None
        || (fTransactionIsolation != ilSerializable && fTransactionIsolation != ilRepeatableRead
            && fTransactionIsolation != ilSnapshot))
        return nullptr;
    const std::optional<std::vector<TPostgreSQLQuery>> queries = QueriesOf(iStatements);
    if (!queries)
        return nullptr;
    if (!fBeside)
        fBeside = std::make_unique<TSQLSnapshotSession>(fConnectionString);
    // PostgreSQL lets a serializable transaction take the snapshot of a serializable one
    // only, and a repeatable-read one that of either.
    return fBeside->Run(
        fTransactionNumber,
        QStringLiteral("START TRANSACTION ISOLATION LEVEL %1 READ ONLY")
            .arg(IsolationText(fTransactionIsolation, fDialect)),
        [this] { return QueryScalar(QStringLiteral("SELECT pg_export_snapshot()")).toString(); },
        *queries);
}

void TSQLConnection::CommitWithNextBatch()
{
    if (fDialect == TSQLDialect::PG && fInTransaction && fTransaction)
        fTransaction->CommitAfter = true;
}

void TSQLConnection::DeclareReadOnly()
{
    if (fDialect == TSQLDialect::MySQL && fInTransaction && fTransaction
        && !fTransaction->Begin.isEmpty()) {
        // At serializable InnoDB reads every row it reads with a shared lock, so that a
        // request that only reads waits for any writer of a row it lists and holds up
        // writers itself. A transaction that only reads is serializable on one consistent
        // snapshot, which repeatable read gives without a lock. Its begin does not say READ
        // ONLY: MariaDB then refuses the temporary tables in which the reading requests
        // collect their IDs.
        if (fTransactionIsolation == ilSerializable) {
            fTransactionIsolation = ilRepeatableRead;
            fBeginIsolation = QStringLiteral("SET TRANSACTION ISOLATION LEVEL ")
                + IsolationText(ilRepeatableRead, fDialect);
        }
        return;
    }
    if (fDialect == TSQLDialect::PG && fInTransaction && fTransaction
        && !fTransaction->Begin.isEmpty()) {
        // A transaction that only reads sees one snapshot at repeatable read too, and takes
        // no predicate locks there: at serializable what it read stays locked until every
        // serializable transaction beside it has ended, and many readers at once run the
        // server out of room for the locks ("out of shared memory").
        if (fTransactionIsolation == ilSerializable) {
            fTransactionIsolation = ilRepeatableRead;
            fTransaction->Begin = QStringLiteral("START TRANSACTION ISOLATION LEVEL ")
                + IsolationText(ilRepeatableRead, fDialect);
        }
        fTransaction->Begin += QStringLiteral(" READ ONLY");
        fTransactionReadOnly = true;
    }
}

TResolvedSQL TSQLConnection::Resolve(const QString& iSQL)
{
    if (const auto it = fResolved.find(iSQL); it != fResolved.end())
        return it->second;
    // Texts made for one request only (a table name of its own) would fill it: it starts
    // again instead.
    if (fResolved.size() >= kResolvedKept)
        fResolved.clear();
    return fResolved.emplace(iSQL, ResolveSQL(iSQL, fDialect)).first->second;
}

std::optional<int> TSQLConnection::ChangeWithPendingBegin(
    const QString& iSQL, const std::vector<const QVariant*>& iValues)
{
    // A commit asked for goes with a batch, not with a single statement.
    if (fDialect != TSQLDialect::PG || !fInTransaction || !fTransaction
        || fTransaction->Begin.isEmpty() || fTransaction->CommitAfter)
        return std::nullopt;
    // A text without values is sent as it stands, which holds one statement only.
    if (iValues.empty() && !PostgreSQLIsOneStatement(iSQL))
        return std::nullopt;
    if (!fKept)
        fKept = std::make_unique<TPostgreSQLKeptStatements>();
    const std::unique_ptr<TPostgreSQLPipeline> pipeline = TPostgreSQLPipeline::Send(
        fDatabase, { TPostgreSQLQuery { iSQL, iValues } }, false, fKept.get(), fTransaction.get());
    if (!pipeline)
        return std::nullopt;
    return pipeline->NextChange();
}

std::optional<std::int64_t> TSQLConnection::CopyRowsInto(ISQLConnection& iTarget,
    const QString& iQuery, const QString& iTable, const QStringList& iColumns,
    const std::function<void(std::int64_t)>& iRows)
{
    auto* target = dynamic_cast<TSQLConnection*>(&iTarget);
    if (target == nullptr || target == this || fDialect != TSQLDialect::PG
        || target->fDialect != TSQLDialect::PG)
        return std::nullopt;
    // The copy runs in the transactions as they stand on the servers.
    SendPendingBegin();
    target->SendPendingBegin();
    return PostgreSQLCopyRows(fDatabase, iQuery, target->fDatabase, iTable, iColumns, iRows);
}

bool TSQLConnection::CopyDatabaseInto(const QString& iFile)
{
    if (fDialect != TSQLDialect::SQLite)
        return false;
    SQLiteBackupInto(fDatabase, QStringLiteral("main"), iFile);
    return true;
}

void TSQLConnection::SendPendingBegin()
{
    if (!fTransaction || fTransaction->Begin.isEmpty())
        return;
    const QString begin = fTransaction->Begin;
    fTransaction->Begin.clear();
    RunBegin(begin);
}

void TSQLConnection::RunBegin(const QString& iBegin)
{
    // On MySQL the isolation is set for the next transaction by a statement of its own.
    if (!fBeginIsolation.isEmpty())
        Run(std::exchange(fBeginIsolation, QString()));
    Run(iBegin);
}

std::shared_ptr<TSQLConnection> TSQLConnection::Open(const QString& iConnectionString)
{
    std::shared_ptr<TSQLConnection> c(new TSQLConnection);
    c->fConnectionString = iConnectionString;
    c->OpenDriver();
    return c;
}

void TSQLConnection::OpenDriver()
{
    const TConnectionString params = TConnectionString::Parse(fConnectionString);
    const QString id = params.Value(QStringLiteral("DriverID")).trimmed();
    const TDriverName* driver = nullptr;
    for (const TDriverName& d : kDrivers)
        if (id.compare(QLatin1String(d.ID), Qt::CaseInsensitive) == 0)
            driver = &d;
    if (driver == nullptr)
        throw ESQLError(QStringLiteral("Unknown SQL driver: %1").arg(id));
    const QString qtDriver = QLatin1String(driver->QtDriver);
    if (!QSqlDatabase::isDriverAvailable(qtDriver))
        throw ESQLError(QStringLiteral("SQL driver %1 is not installed").arg(id));

    fDriverID = QLatin1String(driver->ID);
    fDialect = SQLDialectOfDriverID(fDriverID);
    fName = NextConnectionName();
    fDatabase = QSqlDatabase::addDatabase(qtDriver, fName);

    const QString port = params.Value(QStringLiteral("Port")).trimmed();
    // Server, port, database and sign-in of a server connection.
    auto setServer = [&](const QString& iDatabase) {
        fDatabase.setHostName(params.Value(QStringLiteral("Server")));
        if (!port.isEmpty())
            fDatabase.setPort(port.toInt());
        fDatabase.setDatabaseName(iDatabase);
        fDatabase.setUserName(params.Value(QStringLiteral("User_name")));
        fDatabase.setPassword(params.Value(QStringLiteral("Password")));
    };
    QString options;
    switch (fDialect) {
    case TSQLDialect::SQLite: {
        fDatabase.setDatabaseName(params.Value(QStringLiteral("Database")));
        // The pragmas of the opening read the schema: they wait for another connection's
        // write as a statement with the lock wait does (the wait is switched off below).
        QStringList o { QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kLockWaitSeconds * 1000) };
        if (params.Value(QStringLiteral("OpenMode"))
                .compare(QLatin1String("ReadOnly"), Qt::CaseInsensitive)
            == 0)
            o.append(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (IsOn(params.Value(QStringLiteral("SharedCache"))))
            o.append(QStringLiteral("QSQLITE_ENABLE_SHARED_CACHE"));
        options = o.join(QLatin1Char(';'));
        break;
    }
    case TSQLDialect::PG:
    case TSQLDialect::MySQL:
        setServer(params.Value(QStringLiteral("Database")));
        options = PassThroughOptions(params);
        // A server that does not answer fails the connect after 10 seconds on both.
        if (fDialect == TSQLDialect::PG && !params.Has(QStringLiteral("connect_timeout")))
            options = QStringLiteral("connect_timeout=10")
                + (options.isEmpty() ? QString() : QLatin1Char(';') + options);
        if (fDialect == TSQLDialect::MySQL
            && !params.Has(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT")))
            options = QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=10")
                + (options.isEmpty() ? QString() : QLatin1Char(';') + options);
        break;
    case TSQLDialect::MSSQL:
        fDatabase.setDatabaseName(MSSQLODBCConnectionString(params));
        break;
    case TSQLDialect::Other: {
        // ODBC names a data source; Firebird is a server connection.
        const QString dsn = params.Value(QStringLiteral("DataSource"));
        setServer(fDriverID == QLatin1String("ODBC") && !dsn.isEmpty()
                ? QStringLiteral("DSN=") + dsn
                : params.Value(QStringLiteral("Database")));
        break;
    }
    }
    fDatabase.setConnectOptions(options);
    if (!fDatabase.open())
        throw DriverError(fDatabase.lastError(), fDatabase);

    if (fDialect == TSQLDialect::SQLite) {
        RegisterSQLiteCollation(fDatabase);
        const bool foreignKeys = params.Value(QStringLiteral("ForeignKeys"))
                                     .compare(QLatin1String("Off"), Qt::CaseInsensitive)
            != 0;
        Exec(QStringLiteral("PRAGMA foreign_keys = %1").arg(foreignKeys ? "ON" : "OFF"));
        // The temporary tables of a request stay in memory.
        Exec(QStringLiteral("PRAGMA temp_store = MEMORY"));
        // The page cache in KiB (a negative size tells SQLite the size in KiB, not pages).
        // Only when asked for: the pragma reads the schema, which fails at once while
        // another connection writes.
        const QString cacheText = params.Value(QStringLiteral("CacheSize")).trimmed();
        bool cacheOK = true;
        const int cacheKiB = cacheText.isEmpty() ? 0 : cacheText.toInt(&cacheOK);
        if (!cacheOK || cacheKiB < 0)
            throw ESQLError(QStringLiteral("Invalid value for CacheSize: %1").arg(cacheText));
        if (cacheKiB > 0)
            Exec(QStringLiteral("PRAGMA cache_size = -%1").arg(cacheKiB));
        const QString sync = PragmaValue(
            params, "Synchronous", { "OFF", "NORMAL", "FULL", "EXTRA", "0", "1", "2" });
        if (!sync.isEmpty())
            Exec(QStringLiteral("PRAGMA synchronous = ") + sync);
        const QString locking = PragmaValue(params, "LockingMode", { "NORMAL", "EXCLUSIVE" });
        if (!locking.isEmpty())
            Exec(QStringLiteral("PRAGMA locking_mode = ") + locking);
        const QString journal = PragmaValue(
            params, "JournalMode", { "DELETE", "TRUNCATE", "PERSIST", "MEMORY", "WAL", "OFF" });
        if (!journal.isEmpty())
            QueryScalar(QStringLiteral("PRAGMA journal_mode = ") + journal);
        // Statements fail at once on a lock until the owner asks for the wait
        // (SetLockWait).
        Exec(QStringLiteral("PRAGMA busy_timeout = 0"));
        fLockWait = 0;
    }
}

TSQLConnection::~TSQLConnection()
{
    if (fName.isEmpty())
        return;
    fDatabase.close();
    fDatabase = QSqlDatabase();
    QSqlDatabase::removeDatabase(fName);
}

void TSQLConnection::Exec(const QString& iSQL)
{
    SendPendingBegin();
    Run(iSQL);
}

void TSQLConnection::Run(const QString& iSQL)
{
    QSqlQuery q(fDatabase);
    if (!q.exec(iSQL))
        throw DriverError(q.lastError(), fDatabase);
}

QVariant TSQLConnection::QueryScalar(const QString& iSQL)
{
    SendPendingBegin();
    QSqlQuery q(fDatabase);
    q.setForwardOnly(true);
    if (!q.exec(iSQL))
        throw DriverError(q.lastError(), fDatabase);
    QVariant v;
    if (q.next())
        v = q.value(0);
    q.finish();
    return v;
}

SQLStatementPtr TSQLConnection::PrepareStatement(const QString& iSQL)
{
    SetLockWait(true);
    return std::make_shared<TSQLPreparedStatement>(shared_from_this(), iSQL);
}

SQLStatementPtr TSQLConnection::PrepareRowsInsert(
    const QString& iTable, const QStringList& iColumns, int iRows)
{
    SetLockWait(true);
    return std::make_shared<TSQLRowsInsertStatement>(shared_from_this(), iTable, iColumns, iRows);
}

SQLInsertStatementPtr TSQLConnection::PrepareInsertStatement(
    const QString& iFieldName, const QString& iSQL)
{
    SetLockWait(true);
    return CreateSQLInsertStatement(shared_from_this(), iFieldName, iSQL);
}

bool TSQLConnection::PingServer()
{
    if (!fDatabase.isOpen())
        return false;
    if (fDialect == TSQLDialect::SQLite)
        return true;
    QSqlQuery q(fDatabase);
    const bool ok = q.exec(QStringLiteral("SELECT 1"));
    q.finish();
    return ok;
}

bool TSQLConnection::LostServer()
{
    if (!fDatabase.isOpen())
        return true;
    return fDialect == TSQLDialect::PG && PostgreSQLConnectionLost(fDatabase);
}

SQLConnectionPtr TSQLConnection::Clone()
{
    return Open(fConnectionString);
}

void TSQLConnection::SetLockWait(bool iValue)
{
    if (fLockWait == int(iValue))
        return;
    // A setting of the session: it need not wait for a transaction's begin.
    switch (fDialect) {
    case TSQLDialect::SQLite:
        Run(QStringLiteral("PRAGMA busy_timeout = %1").arg(iValue ? kLockWaitSeconds * 1000 : 0));
        break;
    case TSQLDialect::PG:
        // 0 would wait for ever; the shortest wait stands for none.
        Run(QStringLiteral("SET lock_timeout = '%1'")
                .arg(iValue ? QStringLiteral("%1s").arg(kLockWaitSeconds) : QStringLiteral("1ms")));
        break;
    case TSQLDialect::MySQL:
        Run(QStringLiteral("SET SESSION innodb_lock_wait_timeout = %1")
                .arg(iValue ? kLockWaitSeconds : 1));
        break;
    case TSQLDialect::MSSQL:
        Run(QStringLiteral("SET LOCK_TIMEOUT %1").arg(iValue ? kLockWaitSeconds * 1000 : 0));
        break;
    case TSQLDialect::Other:
        break;
    }
    fLockWait = int(iValue);
}

void TSQLConnection::BeginTransaction()
{
    const QString level = IsolationText(fIsolation, fDialect);
    switch (fDialect) {
    case TSQLDialect::SQLite:
        // A serializable transaction takes the write lock at once, so two of them cannot
        // both read and then fail to upgrade.
        Exec(fIsolation == ilSerializable ? QStringLiteral("BEGIN IMMEDIATE")
                                          : QStringLiteral("BEGIN"));
        break;
    case TSQLDialect::PG:
        // Sent with the first statement (SendPendingBegin) or batch of the transaction.
        if (!fTransaction)
            fTransaction = std::make_unique<TPostgreSQLTransaction>();
        *fTransaction = TPostgreSQLTransaction();
        fTransaction->Begin = level.isEmpty()
            ? QStringLiteral("START TRANSACTION")
            : QStringLiteral("START TRANSACTION ISOLATION LEVEL ") + level;
        break;
    case TSQLDialect::MySQL:
        // Sent with the first statement (SendPendingBegin), so that a transaction declared
        // read only before it begins at the isolation that reads without locks.
        if (!fTransaction)
            fTransaction = std::make_unique<TPostgreSQLTransaction>();
        *fTransaction = TPostgreSQLTransaction();
        fTransaction->Begin = QStringLiteral("START TRANSACTION");
        fBeginIsolation = level.isEmpty()
            ? QString()
            : QStringLiteral("SET TRANSACTION ISOLATION LEVEL ") + level;
        break;
    case TSQLDialect::MSSQL:
        if (!level.isEmpty())
            Exec(QStringLiteral("SET TRANSACTION ISOLATION LEVEL ") + level);
        Exec(QStringLiteral("BEGIN TRANSACTION"));
        break;
    case TSQLDialect::Other:
        if (!fDatabase.transaction())
            throw DriverError(fDatabase.lastError(), fDatabase);
        break;
    }
    fInTransaction = true;
    fTransactionIsolation = fIsolation;
    fTransactionReadOnly = false;
    ++fTransactionNumber;
}

void TSQLConnection::CommitTransaction()
{
    EndTransaction(true);
}

void TSQLConnection::RollbackTransaction()
{
    EndTransaction(false);
}

void TSQLConnection::EndTransaction(bool iCommit)
{
    fInTransaction = false;
    // The session beside it ends its transaction first: it never stays open holding the
    // snapshot, whatever becomes of this one.
    if (fBeside)
        fBeside->EndTransaction(iCommit);
    if (fTransaction) {
        using TCommit = TPostgreSQLTransaction::TCommit;
        const TPostgreSQLTransaction t = std::exchange(*fTransaction, TPostgreSQLTransaction());
        // Nothing was sent. A rollback has nothing to end; a commit still goes to the
        // server, so that a request that reads nothing learns that its connection is gone.
        if (!t.Begin.isEmpty()) {
            if (iCommit) {
                RunBegin(t.Begin);
                Run(QStringLiteral("COMMIT"));
            }
            fBeginIsolation.clear();
            return;
        }
        switch (t.Commit) {
        case TCommit::None:
            break;
        case TCommit::Committed:
            return;
        case TCommit::Sent:
            // Its batch is still being read: only that ends the transaction.
            throw ESQLError(
                QStringLiteral("The transaction cannot end while its last batch is being read"));
        case TCommit::Failed:
            // A COMMIT the server did not run leaves the transaction open.
            try {
                Run(QStringLiteral("ROLLBACK"));
            } catch (...) {
                // The commit's failure is the one to report.
            }
            if (iCommit)
                throw ESQLError(t.Error, t.ErrorCode);
            return;
        }
    }
    if (fDialect == TSQLDialect::Other) {
        if (!(iCommit ? fDatabase.commit() : fDatabase.rollback()))
            throw DriverError(fDatabase.lastError(), fDatabase);
        return;
    }
    QString sql = iCommit ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK");
    if (fDialect == TSQLDialect::MSSQL)
        sql += QStringLiteral(" TRANSACTION");
    Run(sql);
}

ESQLError DriverError(const QSqlError& iError)
{
    return ESQLError(iError.text(), iError.nativeErrorCode());
}

ESQLError DriverError(const QSqlError& iError, const QSqlDatabase& iDatabase)
{
    QString text = iError.text().trimmed();
    if (text.isEmpty())
        text = PostgreSQLConnectionError(iDatabase);
    if (text.isEmpty())
        text = iDatabase.lastError().text().trimmed();
    if (text.isEmpty())
        text = iDatabase.isOpen()
            ? QStringLiteral("The database driver reported a failure without a reason")
            : QStringLiteral("The connection to the database is closed");
    return ESQLError(text, iError.nativeErrorCode());
}

SQLConnectionPtr CreateSQLConnection(const QString& iConnectionString)
{
    return TSQLConnection::Open(iConnectionString);
}

void ExecuteInTransaction(const SQLConnectionPtr& iConnection, const std::function<void()>& iProc)
{
    iConnection->BeginTransaction();
    try {
        iProc();
    } catch (...) {
        try {
            iConnection->RollbackTransaction();
        } catch (...) {
            // The procedure's failure is the one to report.
        }
        throw;
    }
    iConnection->CommitTransaction();
}

void GetSQLDriverIDs(QStringList& oList)
{
    oList.clear();
    for (const TDriverName& d : kDrivers)
        if (QSqlDatabase::isDriverAvailable(QLatin1String(d.QtDriver)))
            oList.append(QLatin1String(d.ID));
}
