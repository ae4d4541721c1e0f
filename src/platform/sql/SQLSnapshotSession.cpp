#include "platform/sql/SQLSnapshotSession.h"

#include "platform/sql/PostgreSQLSupport.h"
#include "platform/sql/SQLConnection.h"
#include "platform/sql/SQLPipelineBatch.h"

#include <utility>

// The session's connection and what its pipelines keep on it: a batch of the session keeps
// them until its pipeline has ended, also after the session was dropped.
struct TSQLSnapshotSession::TSession {
    std::shared_ptr<TSQLConnection> Connection;
    TPostgreSQLKeptStatements Kept;
    TPostgreSQLTransaction Transaction;
    // A query of it failed: its transaction is lost, and the session with it.
    bool Broken = false;
};

TSQLSnapshotSession::TSQLSnapshotSession(QString iConnectionString)
    : fConnectionString(std::move(iConnectionString))
{
}

TSQLSnapshotSession::~TSQLSnapshotSession() = default;

bool TSQLSnapshotSession::IsSnapshotName(const QString& iName)
{
    if (iName.isEmpty())
        return false;
    for (const QChar c : iName)
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || c == u'-'))
            return false;
    return true;
}

void TSQLSnapshotSession::Drop()
{
    fSession.reset();
    fInTransaction = false;
}

std::shared_ptr<ISQLQueryBatch> TSQLSnapshotSession::Run(quint64 iTransaction,
    const QString& iBegin, const std::function<QString()>& iSnapshot,
    const std::vector<TPostgreSQLQuery>& iQueries)
{
    using TClock = std::chrono::steady_clock;
    if (fSession && fSession->Broken)
        Drop();
    // A transaction of the session left open by an earlier one of the connection ends.
    if (fInTransaction && fTransaction != iTransaction)
        EndTransaction(false);
    if (!fSession) {
        if (TClock::now() < fNextTry)
            return nullptr;
        auto session = std::make_shared<TSession>();
        try {
            session->Connection = TSQLConnection::Open(fConnectionString);
            // Its queries wait for a lock as the connection's do.
            session->Connection->SetLockWait(true);
            // Its rows wait for their turn while the connection's are read.
            PostgreSQLWidenReceiveBuffer(session->Connection->Database());
        } catch (const ESQLError&) {
            // The server's connection limit, say: the connection works alone for a while.
            fNextTry = TClock::now() + kRetry;
            return nullptr;
        }
        fSession = std::move(session);
    }
    const std::shared_ptr<TSession> session = fSession;
    const bool begins = !fInTransaction;
    std::vector<TPostgreSQLQuery> queries;
    queries.reserve(iQueries.size() + 1);
    if (begins) {
        QString snapshot;
        try {
            snapshot = iSnapshot();
        } catch (const ESQLError&) {
            return nullptr;
        }
        if (!IsSnapshotName(snapshot))
            return nullptr;
        session->Transaction = TPostgreSQLTransaction();
        session->Transaction.Begin = iBegin;
        queries.push_back({ QStringLiteral("SET TRANSACTION SNAPSHOT '%1'").arg(snapshot), {} });
    }
    queries.insert(queries.end(), iQueries.begin(), iQueries.end());
    std::unique_ptr<TPostgreSQLPipeline> pipeline;
    try {
        pipeline = TPostgreSQLPipeline::Send(session->Connection->Database(), queries, false,
            &session->Kept, begins ? &session->Transaction : nullptr);
    } catch (const ESQLError&) {
        // The session's connection broke: a new one next time.
        Drop();
        return nullptr;
    }
    if (!pipeline)
        return nullptr;
    if (begins) {
        // The snapshot taken, or refused (the connection's transaction ended meanwhile,
        // the isolations do not go together): the session's transaction is then lost.
        try {
            pipeline->NextChange();
        } catch (const ESQLError&) {
            pipeline.reset();
            Drop();
            fNextTry = TClock::now() + kRetry;
            return nullptr;
        }
        fInTransaction = true;
        fTransaction = iTransaction;
    }
    return std::make_shared<TSQLPipelineBatch>(
        session, std::move(pipeline), [raw = session.get()] { raw->Broken = true; });
}

void TSQLSnapshotSession::EndTransaction(bool iCommit)
{
    if (fSession && fSession->Broken)
        Drop();
    if (!fSession || !fInTransaction)
        return;
    fInTransaction = false;
    try {
        fSession->Connection->Exec(iCommit ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
    } catch (const ESQLError&) {
        Drop();
    }
}
