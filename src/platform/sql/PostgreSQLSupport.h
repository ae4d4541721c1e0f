#pragma once

// What the layer asks of PostgreSQL's client library itself, below QtSql: the rows of a
// result read from the driver's result directly, queries and data changes sent to the
// server as one pipeline on the driver's connection (with the begin and the commit of
// their transaction), data changes run as statements the server keeps prepared, rows put
// into a table as one array a column, and the connection's own message of a failure.

#include "platform/sql/PostgreSQLResultSet.h"
#include "platform/sql/SQLCellRows.h"

#include <QByteArray>
#include <QMetaType>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

class QSqlDatabase;
class QSqlQuery;
struct pg_conn;
struct pg_result;

// Appends every row of the query, which QtSql has just executed with its whole result
// fetched (not forward only), to ioCells (iColumns cells a row, as QtSql's PostgreSQL
// driver would answer them): texts, integers, numbers and truth values straight from the
// result, every other cell through the driver. False when the query is no PostgreSQL query
// (nothing is read then). The query's position is left undefined.
bool PostgreSQLFetchRows(QSqlQuery& iQuery, int iColumns, std::vector<QVariant>& ioCells);

// libpq's message of the connection's last failure ("no connection to the server" and the
// like); empty for a connection of another driver or without a message.
QString PostgreSQLConnectionError(const QSqlDatabase& iDatabase);
// Whether libpq found a PostgreSQL connection's server gone (a lost connection stays lost);
// no for a connection of another driver.
bool PostgreSQLConnectionLost(const QSqlDatabase& iDatabase);

// Lets the server send up to 4 MiB (as the system allows) of a PostgreSQL connection's
// results ahead of their reading, from now on: it works on while the caller is busy with
// other results. Nothing for a connection of another driver.
void PostgreSQLWidenReceiveBuffer(const QSqlDatabase& iDatabase);

// The rows of iQuery (a query without parameters) on the connection of iSource copied into
// iTable's iColumns (names as a statement's text has them) on the connection of iTarget,
// both QtSql PostgreSQL databases: "COPY (iQuery) TO STDOUT" is read and written to
// "COPY iTable (iColumns) FROM STDIN" row by row as the source's server sends them, in the
// servers' text form, which stores every value as it was (the source gives its dates in
// ISO form and its numbers exactly). The source reads in a transaction of its own where it
// has none open. iRows is told the rows copied so far after each kPostgreSQLCopyStep rows
// and at the end; should it raise, both copies end (the target's as failed, which fails
// its transaction) and the exception goes on. The rows copied; none (nothing sent) where
// either is no PostgreSQL connection, the two are one, or either is not idle (the caller
// has sent a pending begin of the target's transaction). Raises ESQLError with the
// server's message and its SQLSTATE as the code.
inline constexpr std::int64_t kPostgreSQLCopyStep = 10000;
std::optional<std::int64_t> PostgreSQLCopyRows(const QSqlDatabase& iSource, const QString& iQuery,
    const QSqlDatabase& iTarget, const QString& iTable, const QStringList& iColumns,
    const std::function<void(std::int64_t)>& iRows);

// Whether the text is one statement whose form is told safely here: no second statement
// after a ";", no comment, dollar quote or backslash (false for any of them).
bool PostgreSQLIsOneStatement(const QString& iSQL);

// A query of a pipeline: one statement, with a "?" for each parameter place and a value
// for each (none: the text is sent as it stands).
struct TPostgreSQLQuery {
    QString Text;
    std::vector<const QVariant*> Values;
};

// The queries with parameters a connection keeps prepared on the server for its
// pipelines, by text: one that comes again is only bound and run, with the plan the server
// keeps for it. At most kKept of them; the one used longest ago makes room. The server
// forgets them with the session; a reconnected session starts without any.
class TPostgreSQLKeptStatements {
public:
    static constexpr std::size_t kKept = 64;

private:
    friend class TPostgreSQLPipeline;
    struct TEntry {
        QByteArray Text;
        QByteArray Name;
        quint64 Used = 0;
        // Sent, its preparation not yet confirmed.
        bool Pending = true;
    };
    TEntry* Find(const QByteArray& iText);
    void Forget(const QByteArray& iName);

    // The session the statements are prepared in.
    pg_conn* fConnection = nullptr;
    std::vector<TEntry> fEntries;
    quint64 fClock = 0;
};

// The transaction control a pipeline carries along with its queries: a transaction begun
// but not yet sent (its text; the pipeline sends it ahead of its queries and clears it),
// and a COMMIT to send after them, whose outcome the pipeline keeps here once it has read
// it. A pipeline that cannot be sent sends neither.
struct TPostgreSQLTransaction {
    QString Begin;
    bool CommitAfter = false;
    enum class TCommit { None, Sent, Committed, Failed };
    TCommit Commit = TCommit::None;
    // The failure of a COMMIT that did not commit.
    QString Error;
    QString ErrorCode;
};

// Queries sent to the server at once on the connection of a QtSql PostgreSQL database, in
// pipeline mode: the server runs them one after another without waiting for the client,
// which reads the results in order meanwhile. Until the last result is read or the
// pipeline is destroyed (which reads and drops what is left) the connection runs nothing
// else.
class TPostgreSQLPipeline {
public:
    // Sends the queries, the first one's rows to come as the server makes them when
    // iStreamFirst; null (nothing sent) when the database is no PostgreSQL connection, its
    // connection is not idle, or a query's values are not sent as TPostgreSQLStatement's
    // ExecuteOnce sends them. Raises the connection's message when sending fails.
    // With iKept the queries with parameters run as statements kept there (the first
    // query's rows then come at once the first time, with its preparation ahead of it).
    // A query with more than kKeptPlacesMax places is never kept: a plan made for any values
    // guesses how many rows a long list of unknown values matches, where the plan made for
    // the values themselves knows. With iTransaction, its pending begin goes first and a
    // COMMIT last, as it asks. With iStreamFirst the connection's socket takes a receive
    // buffer of up to 4 MiB (as the system allows) and keeps it: the server sends the
    // streamed rows ahead of their reading and runs the later queries meanwhile.
    // A streamed query alone in a transaction (begun or pending, without the COMMIT along)
    // is read through a cursor of the server: its parts come as one result each ("FETCH
    // FORWARD n", n the rows asked for, the next part's fetch sent ahead while the caller
    // works on the one before), where a query streamed otherwise comes as one result a
    // row; the cursor is closed at the pipeline's end.
    static constexpr std::size_t kKeptPlacesMax = 16;
    static std::unique_ptr<TPostgreSQLPipeline> Send(const QSqlDatabase& iDatabase,
        const std::vector<TPostgreSQLQuery>& iQueries, bool iStreamFirst = false,
        TPostgreSQLKeptStatements* iKept = nullptr, TPostgreSQLTransaction* iTransaction = nullptr);
    ~TPostgreSQLPipeline();
    TPostgreSQLPipeline(const TPostgreSQLPipeline&) = delete;
    TPostgreSQLPipeline& operator=(const TPostgreSQLPipeline&) = delete;

    // The next rows of the query whose rows are next: the names of its columns, the types
    // QtSql's driver gives them, and libpq's results of its rows, appended to ioResults
    // (with how its columns are read, when it holds none yet), whose cells read as QtSql's
    // driver would answer them, a date-time of a date-time column (by its type or its
    // name's hint) in the stored form as its number. A streamed query answers iMaxRows rows at a
    // time (fewer at its end), the others all their rows at once; true when the query's
    // rows are complete (the next call reads the next query's). A column of a type whose values
    // only QtSql's driver makes (a date-time with its time zone, an object identifier and the
    // like), the server's error of the query (or of an earlier one), and asking past the last query
    // raise ESQLError.
    bool Next(QStringList& oNames, std::vector<QMetaType>& oTypes, TPostgreSQLResults& ioResults,
        int iMaxRows = std::numeric_limits<int>::max());
    // The rows the next query changed (a data change or a definition, 0 for the latter),
    // any rows it answers dropped; raises as Next does.
    int NextChange();

private:
    TPostgreSQLPipeline(pg_conn* iConnection, int iQueries);
    // Reads every result left and leaves pipeline mode; false when the connection broke.
    bool Finish();
    // Keeps the failure of a result (null: of the connection).
    void Fail(pg_result* iResult);
    // Past the current query's results (its rows left unread among them).
    void EndQuery(bool iRowsLeft);
    // Reads the results of the preparations and clean-ups sent ahead of the next query.
    void SkipHiddenSteps();
    // Past those to the next query, whose results are read next.
    void StartQuery();
    // The status of a result of the current query that the caller reads on; raises the
    // query's failure (or an earlier one's), or that of a broken connection (null).
    int CheckQueryResult(pg_result* iResult);

    // What was sent, in order: a query (with the name of its kept statement, if any), the
    // preparation of a kept statement, or the end of one.
    // Records the outcome of the COMMIT sent last from its result (null: none came).
    void NoteCommit(pg_result* iResult, pg_conn* iConnection);

    // The columns of the current query from its result (the first time), and their names
    // and types; raises for a column of a type read only by QtSql's driver.
    void TakeColumns(pg_result* iResult, int iStatus, QStringList& oNames,
        std::vector<QMetaType>& oTypes, TPostgreSQLResults& ioResults);
    // The next part of the query read through the cursor (Next's for it).
    bool NextFetched(QStringList& oNames, std::vector<QMetaType>& oTypes,
        TPostgreSQLResults& ioResults, int iMaxRows);
    // Sends a fetch of iRows rows of the cursor and has the server send what it has.
    void SendFetch(int iRows);

    enum class TStepKind { Query, Prepare, Deallocate, Begin, Commit, Declare };
    struct TStep {
        TStepKind Kind;
        QByteArray Name;
    };
    std::vector<TStep> fSteps;
    std::size_t fNextStep = 0;
    TPostgreSQLKeptStatements* fKept = nullptr;
    TPostgreSQLTransaction* fTransaction = nullptr;
    // Whether the first query's rows come as the server makes them.
    bool fStreamFirst = false;
    // The cursor the streamed query is read through (empty: none), and the rows of each of
    // its fetches sent and not yet read.
    QByteArray fCursor;
    std::vector<int> fFetches;

    // Null once finished.
    pg_conn* fConnection;
    // The queries whose results are still to be read, the current one among them.
    int fLeft;
    bool fSynced = false;
    // Within a query's rows, and how its columns are read.
    bool fInQuery = false;
    std::vector<TPostgreSQLColumn> fColumns;
    // Set once a query failed: the server skips the later ones.
    QString fError;
    QString fErrorCode;
};

// The rows of a query run here: the names of its columns, the types QtSql's driver gives
// them, and libpq's result of its rows as TPostgreSQLPipeline::Next answers them.
struct TPostgreSQLRows {
    QStringList Names;
    std::vector<QMetaType> Types;
    TPostgreSQLResults Results;
};

// A statement with parameters, prepared on the server once and run with its values
// through libpq's extended protocol on the connection of a QtSql PostgreSQL database.
// QtSql's driver sends "EXECUTE name (literal, ...)" instead, a text the server parses anew
// each time, which for a multi-row insert costs more than the insert.
class TPostgreSQLStatement {
public:
    // iSQL has a "?" for each parameter place, iPlaces of them. Null (the caller goes
    // through QtSql) when the database is no PostgreSQL connection or the text has a form
    // whose places are not told safely here (comments, dollar quotes, a count of "?" that
    // differs). Nothing is sent before the first Execute.
    static std::unique_ptr<TPostgreSQLStatement> For(
        const QSqlDatabase& iDatabase, const QString& iSQL, std::size_t iPlaces);
    // Lets the server forget the statement while the connection can still run it.
    ~TPostgreSQLStatement();
    TPostgreSQLStatement(const TPostgreSQLStatement&) = delete;
    TPostgreSQLStatement& operator=(const TPostgreSQLStatement&) = delete;

    // Runs the statement with one value a place: a null one as NULL, a byte array as
    // binary data, texts, numbers and truth values as their text. The rows it changed or
    // (with oRows, for a query) selected, its rows in oRows; none (nothing sent) for a
    // value of another kind, a connection that is not idle, or a query with a column of a
    // type only QtSql's driver reads. Raises ESQLError with the server's message and its
    // SQLSTATE as the code.
    std::optional<int> Execute(
        const std::vector<const QVariant*>& iValues, TPostgreSQLRows* oRows = nullptr);

    // Runs iSQL (as For takes it) once, in one round trip, without a name kept on the
    // server, as Execute runs a statement. None (nothing sent) where For answers null or
    // Execute would send nothing, and for binary data or a number with a fraction, whose
    // reading depends on its place's type, which only the server can tell. With oRows none
    // also for a query with a column of a type only QtSql's driver reads, after the query
    // ran: only a query without side effects is run so, for the caller to run again.
    static std::optional<int> ExecuteOnce(const QSqlDatabase& iDatabase, const QString& iSQL,
        std::size_t iPlaces, const std::vector<const QVariant*>& iValues,
        TPostgreSQLRows* oRows = nullptr);

private:
    TPostgreSQLStatement(const QSqlDatabase& iDatabase, QByteArray iText);
    pg_conn* Connection() const;

    const QSqlDatabase& fDatabase;
    QByteArray fText;
    QByteArray fName;
    // The connection the statement is prepared on (none yet), and the type the server
    // takes each place as (its pg_type identifier).
    pg_conn* fPrepared = nullptr;
    std::vector<unsigned> fPlaceTypes;
    // Whether each place is an integer array, whose value goes in its binary form.
    std::vector<bool> fIntArrays;
    // Whether its result's columns are read here (when it is a query).
    bool fRowsReadable = false;
};

// Rows put into a table's columns by one prepared statement on the connection of a QtSql
// PostgreSQL database: "INSERT INTO t (a, b) SELECT * FROM unnest($1, $2)", each column's
// values as one array of the column's type. A multi-row INSERT of parameters makes the
// server parse and set up an expression for every value on every run; here it reads one
// array a column, each element through the column type's own input, the text a parameter
// of the INSERT would have gone through, so the rows are the ones that INSERT would store.
class TPostgreSQLRowsInsert {
public:
    // iTable and iColumns as they stand in the statement's text. Null when the database is
    // no PostgreSQL connection. Nothing is sent before the first Execute.
    static std::unique_ptr<TPostgreSQLRowsInsert> For(
        const QSqlDatabase& iDatabase, const QString& iTable, const QStringList& iColumns);
    // Lets the server forget the statement while the connection can still run it.
    ~TPostgreSQLRowsInsert();
    TPostgreSQLRowsInsert(const TPostgreSQLRowsInsert&) = delete;
    TPostgreSQLRowsInsert& operator=(const TPostgreSQLRowsInsert&) = delete;

    // Inserts the rows of iValues, one value a column, row after row: a null one as NULL, a
    // byte array as binary data, texts, numbers and truth values as their text. The rows
    // inserted; none (nothing sent but the columns' types, asked once) where the INSERT
    // would take a value otherwise (a number with a fraction for an integer column, a byte
    // array for any column but binary data), for a value of another kind, a column type
    // without an array type, or a connection that is not idle. Raises ESQLError with the
    // server's message and its SQLSTATE as the code.
    std::optional<int> Execute(const std::vector<const QVariant*>& iValues);

private:
    TPostgreSQLRowsInsert(const QSqlDatabase& iDatabase, QString iTable, QStringList iColumns);
    // Asks the columns' types and prepares the statement on the connection; false where
    // a type has no array type.
    bool Prepare(pg_conn* iConnection);

    const QSqlDatabase& fDatabase;
    QString fTable;
    QStringList fColumns;
    QByteArray fName;
    // The connection the statement is prepared on (none yet), whether it could be, and each
    // column's type (its pg_type identifier).
    pg_conn* fPrepared = nullptr;
    bool fUsable = false;
    std::vector<unsigned> fTypes;
};
