#pragma once

// TSQLSnapshotSession: a second session of a PostgreSQL connection whose transactions see
// the snapshot of the connection's open transaction (ISQLConnection::ExecuteQueriesBeside):
// the server reads some queries of a transaction in a backend of their own while the
// connection's backend runs the others. Opened on first use and kept for later
// transactions, its statements kept prepared as a connection's pipelines keep them; it
// closes when it goes. One thread at a time, that of its connection.

#include "platform/sql/SQLIntf.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

struct TPostgreSQLQuery;
class TSQLConnection;

class TSQLSnapshotSession {
public:
    // No new try to open a session or take a snapshot within this time after one failed.
    static constexpr std::chrono::seconds kRetry { 30 };

    // The session opens on iConnectionString.
    explicit TSQLSnapshotSession(QString iConnectionString);
    ~TSQLSnapshotSession();
    TSQLSnapshotSession(const TSQLSnapshotSession&) = delete;
    TSQLSnapshotSession& operator=(const TSQLSnapshotSession&) = delete;

    // The queries (one statement each, a "?" for each value) run on the session as one
    // pipeline, in its transaction for the connection's transaction numbered iTransaction:
    // the first queries for a transaction begin it with iBegin (a begin of a snapshot's
    // isolation, READ ONLY) and take the snapshot whose name iSnapshot answers, asked then
    // only. Null (nothing run, the caller runs them itself) where the session cannot open,
    // iSnapshot fails or answers no snapshot's name, the session refuses the snapshot, or
    // the queries cannot go as one pipeline (the session still busy with a batch, a value
    // not sent so). After a failure to open or to take the snapshot no try comes before
    // kRetry has passed. A query's failure raises from the batch and drops the session:
    // the next use opens a new one.
    std::shared_ptr<ISQLQueryBatch> Run(quint64 iTransaction, const QString& iBegin,
        const std::function<QString()>& iSnapshot, const std::vector<TPostgreSQLQuery>& iQueries);
    // Ends the session's transaction, where one is open, with a commit or a rollback. A
    // session that cannot end it (a batch of it still being read, a lost connection) is
    // dropped: the server ends it when the session closes.
    void EndTransaction(bool iCommit);

    // Whether the name is one the server gives a snapshot (hexadecimal digits and dashes),
    // which alone may stand in a statement's text.
    static bool IsSnapshotName(const QString& iName);

private:
    struct TSession;
    void Drop();

    QString fConnectionString;
    // The open session, shared with its batches, which keep it until they end.
    std::shared_ptr<TSession> fSession;
    // Whether the session's transaction is open, and for which transaction.
    bool fInTransaction = false;
    quint64 fTransaction = 0;
    std::chrono::steady_clock::time_point fNextTry {};
};
