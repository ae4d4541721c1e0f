#pragma once

// The one SQL API of the system: a connection opened from a connection string, prepared
// statements with named parameters, result sets fetched completely into memory, and
// insert statements that answer the generated key in each dialect's own way. It sits on
// QtSql and its SQLite, PostgreSQL, MySQL/MariaDB and ODBC drivers (the rows of SQLite and
// PostgreSQL results it reads from the engines' own results) and knows nothing of the rest
// of the system.
//
// Ownership: every object is held by std::shared_ptr. A statement keeps its connection
// alive; a result set owns its rows and needs neither its statement nor its connection.
// A connection closes when the last reference to it (its statements' included) goes.
//
// Threads: a connection, its statements and its result sets belong to one thread at a
// time; nothing here locks. Code that works on several threads gives each its own
// connection (Clone, or CreateSQLConnection).
//
// Statement text is written once for every dialect; the connection resolves, before the
// text reaches the server (see SQLText.h):
//   ":name"                      a named parameter; a name used several times is one
//                                parameter, numbered in the order names first appear;
//   "{IF PG}text{FI}"            text kept on that driver only;
//   "{IIF (PG, ILIKE, LIKE)}"    the text paired with the connection's driver, else the
//                                last unpaired text, else nothing;
//   AS "value::DATETIME"         a result column read as the type after "::".
// Driver names there are SQLITE, PG, MYSQL and MSSQL, in any case.
//
// Values: integers, doubles, texts, date-times, booleans, byte strings and null cross as
// QVariant. A date-time is a TDateTime number: days since 1899-12-30, local time, the time
// of day as the fraction.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

// Days since 1899-12-30 in local time, the time of day as the fraction.
using TSQLDateTime = double;

// Parameter and column types, numbered from 0 in this order.
enum TFieldType {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftBytes,
    ftVarBytes,
    ftAutoInc,
    ftBlob,
    ftMemo,
    ftGraphic,
    ftFmtMemo,
    ftParadoxOle,
    ftDBaseOle,
    ftTypedBinary,
    ftCursor,
    ftFixedChar,
    ftWideString,
    ftLargeint,
    ftADT,
    ftArray,
    ftReference,
    ftDataSet,
    ftOraBlob,
    ftOraClob,
    ftVariant,
    ftInterface,
    ftIDispatch,
    ftGuid,
    ftTimeStamp,
    ftFMTBcd,
    ftFixedWideChar,
    ftWideMemo,
    ftOraTimeStamp,
    ftOraInterval,
    ftLongWord,
    ftShortint,
    ftByte,
    ftExtended,
    ftConnection,
    ftParams,
    ftStream,
    ftTimeStampOffset,
    ftObject,
    ftSingle
};

enum TSQLIsolationLevel {
    ilUnspecified,
    ilDirtyRead,
    ilReadCommitted,
    ilRepeatableRead,
    ilSnapshot,
    ilSerializable
};

// Every failure of the layer: the driver's or server's message, or one of the layer's own.
// Code is the server's own code of the failure where the driver reports one (the SQL
// state on PostgreSQL, such as "40001"; the error number on MySQL, such as "1213"), else
// empty.
class ESQLError : public std::runtime_error {
public:
    explicit ESQLError(const QString& iMessage, const QString& iCode = QString())
        : std::runtime_error(iMessage.toStdString())
        , fMessage(iMessage)
        , fCode(iCode)
    {
    }
    const QString& Message() const noexcept { return fMessage; }
    const QString& Code() const noexcept { return fCode; }

private:
    QString fMessage;
    QString fCode;
};

class ISQLResultSet {
public:
    virtual ~ISQLResultSet() = default;

    // Cursor: the current row is -1 before the first; First goes to row 0, Next one on.
    virtual bool First() = 0;
    virtual bool Next() = 0;
    virtual void Reset() = 0;
    virtual bool Seek(int iIndex) = 0;
    virtual int GetCurrentRow() = 0;
    virtual int GetCount() = 0;

    // Columns count from 1 and read the current row; a null reads as empty, 0 or false.
    virtual bool IsNull(int iColumn) = 0;
    virtual QVariant GetValue(int iColumn) = 0;
    virtual QString GetString(int iColumn) = 0;
    virtual QString GetMemo(int iColumn) = 0;
    virtual int GetInt(int iColumn) = 0;
    virtual double GetFloat(int iColumn) = 0;
    virtual TSQLDateTime GetDate(int iColumn) = 0;
    virtual TSQLDateTime GetTime(int iColumn) = 0;
    virtual TSQLDateTime GetTimestamp(int iColumn) = 0;
    virtual bool GetBoolean(int iColumn) = 0;
    virtual QByteArray GetBinaryStream(int iColumn) = 0;
    virtual int GetColumnCount() = 0;
    virtual QString GetColumnName(int iColumn) = 0;
    virtual TFieldType GetColumnFieldType(int iColumn) = 0;
};

class ISQLPreparedStatement {
public:
    virtual ~ISQLPreparedStatement() = default;

    // Parameters count from 1; a ...ByName form takes the name without its colon and
    // raises "Invalid param: %s" for a name the statement does not have.
    virtual void SetFieldType(int iIndex, TFieldType iType) = 0;
    virtual void SetValue(int iIndex, const QVariant& iValue) = 0;
    virtual void SetInt(int iIndex, int iValue) = 0;
    virtual void SetString(int iIndex, const QString& iValue) = 0;
    virtual void SetMemo(int iIndex, const QString& iValue) = 0;
    virtual void SetDate(int iIndex, TSQLDateTime iValue) = 0;
    virtual void SetTime(int iIndex, TSQLDateTime iValue) = 0;
    virtual void SetTimestamp(int iIndex, TSQLDateTime iValue) = 0;
    virtual void SetFloat(int iIndex, double iValue) = 0;
    virtual void SetBoolean(int iIndex, bool iValue) = 0;
    virtual void SetBinaryStream(int iIndex, const QByteArray& iValue) = 0;
    virtual void SetNull(int iIndex, TFieldType iFieldType) = 0;
    virtual void SetParamSize(int iIndex, int iSize) = 0;

    virtual void SetFieldTypeByName(const QString& iName, TFieldType iType) = 0;
    virtual void SetValueByName(const QString& iName, const QVariant& iValue) = 0;
    virtual void SetIntByName(const QString& iName, int iValue) = 0;
    virtual void SetStringByName(const QString& iName, const QString& iValue) = 0;
    virtual void SetMemoByName(const QString& iName, const QString& iValue) = 0;
    virtual void SetDateByName(const QString& iName, TSQLDateTime iValue) = 0;
    virtual void SetTimeByName(const QString& iName, TSQLDateTime iValue) = 0;
    virtual void SetTimestampByName(const QString& iName, TSQLDateTime iValue) = 0;
    virtual void SetFloatByName(const QString& iName, double iValue) = 0;
    virtual void SetBooleanByName(const QString& iName, bool iValue) = 0;
    virtual void SetBinaryStreamByName(const QString& iName, const QByteArray& iValue) = 0;
    virtual void SetNullByName(const QString& iName, TFieldType iFieldType) = 0;
    virtual void SetParamSizeByName(const QString& iName, int iSize) = 0;

    // Prepared with the server at the first execution, reused by the later ones.
    virtual std::shared_ptr<ISQLResultSet> ExecuteQueryPrepared() = 0;
    // The query's rows at most iMaxRows at a time, where the engine gives them as they are
    // stepped to (SQLite): the first call executes it, each call answers the next rows as a
    // result set of their own and whether they are its last (oLast). Elsewhere (this
    // default) every row at once. A query not read to its end is closed by the next
    // execution or the statement's end. A streamed first query of a batch is read so.
    virtual std::shared_ptr<ISQLResultSet> ExecuteQueryInParts(int iMaxRows, bool& oLast)
    {
        (void)iMaxRows;
        oLast = true;
        return ExecuteQueryPrepared();
    }
    // The number of rows the statement affected.
    virtual int ExecuteUpdatePrepared() = 0;
};

class ISQLPreparedInsertStatement : public virtual ISQLPreparedStatement {
public:
    // Executes the insert and answers the generated key of the new row.
    virtual qint64 ExecuteInsert() = 0;
};

// The results of queries run as one batch (ISQLConnection::ExecuteQueries), in order.
class ISQLQueryBatch {
public:
    virtual ~ISQLQueryBatch() = default;
    // The next query's rows; raises the query's failure (and, on PostgreSQL, that of an
    // earlier query of the batch, which the server did not run past), and ESQLError when
    // no query is left.
    virtual std::shared_ptr<ISQLResultSet> NextResult() = 0;
    // The next rows of the query whose rows are next, as a result set of their own, and
    // whether they complete its rows (oLast; the next call then starts on the next
    // query's). A streamed first query (ExecuteQueries) answers iMaxRows rows at a time
    // (fewer at its end) as the server makes them (as SQLite steps to them, where its
    // statement's ExecuteQueryInParts gives them so); every other query all its rows at
    // once.
    virtual std::shared_ptr<ISQLResultSet> NextRows(int iMaxRows, bool& oLast) = 0;
};

class ISQLConnection {
public:
    virtual ~ISQLConnection() = default;

    virtual std::shared_ptr<ISQLPreparedStatement> PrepareStatement(const QString& iSQL) = 0;
    // iSQL is an INSERT statement; iFieldName the table's generated key column.
    virtual std::shared_ptr<ISQLPreparedInsertStatement> PrepareInsertStatement(
        const QString& iFieldName, const QString& iSQL)
        = 0;
    // iRows rows into iTable's iColumns (names as a statement's text has them) in one go:
    // the parameters are the rows' values, row after row (row r's column c, both from 0, is
    // parameter r * iColumns.size() + c + 1), and ExecuteUpdatePrepared answers the rows
    // inserted. It is the multi-row INSERT of the rows (this default); on PostgreSQL the
    // rows go in as one array a column, which stores what the INSERT would at a fraction of
    // the server's work. Raises ESQLError for no row or no column.
    virtual std::shared_ptr<ISQLPreparedStatement> PrepareRowsInsert(
        const QString& iTable, const QStringList& iColumns, int iRows);
    // "SQLite", "PG", "MySQL", "MSSQL", "ODBC" or "FB"; compare without regard to case.
    virtual QString GetDriverID() = 0;
    virtual bool PingServer() = 0;
    // Whether the connection is known to be lost without asking the server: a statement
    // on it found the server gone. No by default.
    virtual bool LostServer() { return false; }
    // A new, independent connection on the same connection string.
    virtual std::shared_ptr<ISQLConnection> Clone() = 0;
    // Whether statements wait for a lock another connection holds (30 s at most) or
    // fail at once. Every prepared statement switches it on.
    virtual void SetLockWait(bool iValue) = 0;
    // The isolation of the transactions begun after it; serializable at first.
    virtual void SetIsolationLevel(TSQLIsolationLevel iLevel) = 0;
    // Outside a transaction every statement commits by itself; transactions do not nest.
    // On PostgreSQL the begin goes to the server with the transaction's first statement or
    // batch, and a transaction that sent none costs nothing.
    virtual void BeginTransaction() = 0;
    virtual void CommitTransaction() = 0;
    virtual void RollbackTransaction() = 0;
    // The statements' queries, each as its ExecuteQueryPrepared would run it, one after
    // another in the order given; their results come from the batch in that order. On
    // PostgreSQL, queries of one statement go to the server together (where a parameter's
    // value is binary data or a number with a fraction, each runs apart) and the server
    // runs the later ones while the caller reads the earlier results: a column whose values
    // only the driver makes (a date-time with its time zone, an object identifier) fails
    // its query, and the connection runs nothing else until the batch has answered its
    // last result or is gone. Elsewhere each query runs when its result is asked for (this
    // default).
    // With iStreamFirst the first query's rows come as the server makes them, in parts
    // (NextRows), on PostgreSQL and SQLite.
    virtual std::shared_ptr<ISQLQueryBatch> ExecuteQueries(
        const std::vector<std::shared_ptr<ISQLPreparedStatement>>& iStatements,
        bool iStreamFirst = false);
    // The statements' data changes (or definitions), each as its ExecuteUpdatePrepared
    // would run it, in the order given: the rows each changed. On PostgreSQL they go to the
    // server together as ExecuteQueries sends queries; the first that fails raises, and
    // the server runs none after it. Elsewhere one after another (this default).
    virtual std::vector<int> ExecuteUpdates(
        const std::vector<std::shared_ptr<ISQLPreparedStatement>>& iStatements);
    // Within a transaction declared read only (DeclareReadOnly) of serializable or
    // repeatable-read isolation that has reached the server and is not committed, on
    // PostgreSQL (another session would not see a transaction's own changes): the statements'
    // queries as ExecuteQueries runs them, but on a second session of the connection, in a READ
    // ONLY transaction of the same isolation that sees this transaction's snapshot: they read what
    // they would read here (not what others committed since), while the server runs this
    // connection's statements beside them, and this connection stays free for those meanwhile. The
    // session opens on the first use and stays with the connection for later transactions
    // (a batch keeps it to its end), each of whose first such batch begins its
    // transaction there; the end of this transaction (CommitTransaction, RollbackTransaction)
    // ends that one too. Null (nothing run: the caller runs them here) elsewhere, for a
    // statement of another connection, and where the session cannot open (the server's
    // connection limit, say), refuses the snapshot or is still busy with a batch; after a
    // failure to open or take the snapshot no try comes for a while. A query's failure
    // raises from its result as in ExecuteQueries, and the session goes with it (the next
    // use opens a new one). Every session is one more backend of the server: worth it for
    // long reads only. Elsewhere null (this default).
    virtual std::shared_ptr<ISQLQueryBatch> ExecuteQueriesBeside(
        const std::vector<std::shared_ptr<ISQLPreparedStatement>>& iStatements)
    {
        (void)iStatements;
        return nullptr;
    }
    // Within a transaction: the next batch (ExecuteQueries or ExecuteUpdates) is its last
    // work, and on PostgreSQL its COMMIT goes to the server with it; CommitTransaction then
    // raises that COMMIT's failure, if any. Once that batch has gone out, nothing the caller
    // does undoes the transaction. Elsewhere, or where the batch runs apart, the commit
    // comes with CommitTransaction as always.
    virtual void CommitWithNextBatch() { }
    // The rows of iQuery (a query of this connection without parameters) put into iTable's
    // iColumns (names as a statement's text has them) on iTarget by the engines' bulk copy,
    // streamed from one server to the other without a statement a row: PostgreSQL to
    // PostgreSQL, each value stored as it was. iRows is told the rows copied so far now and
    // then and at the end; should it raise, the copy ends and the target's transaction has
    // failed. The rows copied; none (nothing run) where the two cannot copy so (this
    // default). Raises ESQLError with the server's message.
    virtual std::optional<std::int64_t> CopyRowsInto(ISQLConnection& iTarget, const QString& iQuery,
        const QString& iTable, const QStringList& iColumns,
        const std::function<void(std::int64_t)>& iRows)
    {
        (void)iTarget;
        (void)iQuery;
        (void)iTable;
        (void)iColumns;
        (void)iRows;
        return std::nullopt;
    }
    // The whole database of this connection written page by page into the new file iFile
    // (one of that name is replaced) in one read of it, for a copy whose every byte is the
    // database's as that read saw it: SQLite; the caller writes the file to the disk. False
    // (nothing done) for another engine (this default). Raises ESQLError with the engine's
    // message.
    virtual bool CopyDatabaseInto(const QString& iFile)
    {
        (void)iFile;
        return false;
    }
    // Within a transaction that has sent nothing to the server yet: it changes nothing, not
    // even a temporary table, and on PostgreSQL its begin says so (READ ONLY). Elsewhere, or
    // once the transaction has reached the server, nothing (this default).
    virtual void DeclareReadOnly() { }
};

using SQLConnectionPtr = std::shared_ptr<ISQLConnection>;
using SQLStatementPtr = std::shared_ptr<ISQLPreparedStatement>;
using SQLInsertStatementPtr = std::shared_ptr<ISQLPreparedInsertStatement>;
using SQLResultSetPtr = std::shared_ptr<ISQLResultSet>;

// The only way the system opens a connection: "Key=Value" pairs separated by ";",
// values optionally in double quotes, "DriverID" naming the driver (SQLite, PG, MySQL,
// MSSQL, ODBC, FB). Raises the driver's message when the connection cannot be opened.
//
// A SQLite connection keeps up to "CacheSize" KiB of database pages in memory: the memory
// is taken only as pages are read, per open connection, and given back when it closes.
// Without the key, or with 0, SQLite's own 2 MiB hold; a value that is no whole number of
// KiB is refused. Library connections ask for kDefaultSQLiteCacheKiB (32 MiB): a library of
// 100,000 items fits, so a list of its items reads no page twice from the file.
inline constexpr int kDefaultSQLiteCacheKiB = 32 * 1024;
SQLConnectionPtr CreateSQLConnection(const QString& iConnectionString);

// Begins a transaction, runs the procedure and commits; when the procedure raises, rolls
// back and raises the same exception again.
void ExecuteInTransaction(const SQLConnectionPtr& iConnection, const std::function<void()>& iProc);

// Clears the list and fills it with the ids of the drivers this installation can open.
void GetSQLDriverIDs(QStringList& oList);
