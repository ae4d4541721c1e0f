/*
 * Decorates a SQL connection so that a test can read how many statements were run on it. Preparing
 * a statement wraps the inner one, and running the wrapper raises the connection's Count before
 * the inner call, so a run that throws is counted too. Setters and transaction calls pass straight
 * through to the wrapped objects. The wrappers refer to the counter inside the connection, so the
 * connection must outlive the statements it handed out.
 */
#pragma once

// A connection that counts the statements run through it, for tests that hold a route or
// loader to a fixed number of statements.

#include "platform/sql/SQLIntf.h"

#include <QStringList>

#include <memory>

// Counts the statements run on a connection.
class TCountingStatement : public virtual ISQLPreparedInsertStatement {
public:
    // iInsert is null for a statement that came from PrepareStatement. ioCount is kept as a
    // reference, not copied.
    TCountingStatement(SQLStatementPtr iInner, SQLInsertStatementPtr iInsert, int& ioCount)
        : fInner(std::move(iInner))
        , fInsert(std::move(iInsert))
        , fCount(ioCount)
    {
    }
    void SetFieldType(int i, TFieldType t) override { fInner->SetFieldType(i, t); }
    void SetValue(int i, const QVariant& v) override { fInner->SetValue(i, v); }
    void SetInt(int i, int v) override { fInner->SetInt(i, v); }
    void SetString(int i, const QString& v) override { fInner->SetString(i, v); }
    void SetMemo(int i, const QString& v) override { fInner->SetMemo(i, v); }
    void SetDate(int i, TSQLDateTime v) override { fInner->SetDate(i, v); }
    void SetTime(int i, TSQLDateTime v) override { fInner->SetTime(i, v); }
    void SetTimestamp(int i, TSQLDateTime v) override { fInner->SetTimestamp(i, v); }
    void SetFloat(int i, double v) override { fInner->SetFloat(i, v); }
    void SetBoolean(int i, bool v) override { fInner->SetBoolean(i, v); }
    void SetBinaryStream(int i, const QByteArray& v) override { fInner->SetBinaryStream(i, v); }
    void SetNull(int i, TFieldType t) override { fInner->SetNull(i, t); }
    void SetParamSize(int i, int s) override { fInner->SetParamSize(i, s); }
    void SetFieldTypeByName(const QString& n, TFieldType t) override
    {
        fInner->SetFieldTypeByName(n, t);
    }
    void SetValueByName(const QString& n, const QVariant& v) override
    {
        fInner->SetValueByName(n, v);
    }
    void SetIntByName(const QString& n, int v) override { fInner->SetIntByName(n, v); }
    void SetStringByName(const QString& n, const QString& v) override
    {
        fInner->SetStringByName(n, v);
    }
    void SetMemoByName(const QString& n, const QString& v) override { fInner->SetMemoByName(n, v); }
    void SetDateByName(const QString& n, TSQLDateTime v) override { fInner->SetDateByName(n, v); }
    void SetTimeByName(const QString& n, TSQLDateTime v) override { fInner->SetTimeByName(n, v); }
    void SetTimestampByName(const QString& n, TSQLDateTime v) override
    {
        fInner->SetTimestampByName(n, v);
    }
    void SetFloatByName(const QString& n, double v) override { fInner->SetFloatByName(n, v); }
    void SetBooleanByName(const QString& n, bool v) override { fInner->SetBooleanByName(n, v); }
    void SetBinaryStreamByName(const QString& n, const QByteArray& v) override
    {
        fInner->SetBinaryStreamByName(n, v);
    }
    void SetNullByName(const QString& n, TFieldType t) override { fInner->SetNullByName(n, t); }
    void SetParamSizeByName(const QString& n, int s) override { fInner->SetParamSizeByName(n, s); }
    SQLResultSetPtr ExecuteQueryPrepared() override
    {
        ++fCount;
        return fInner->ExecuteQueryPrepared();
    }
    int ExecuteUpdatePrepared() override
    {
        ++fCount;
        return fInner->ExecuteUpdatePrepared();
    }
    // Needs fInsert, which PrepareInsertStatement supplies; values bound through fInner reach it
    // because both pointers name the same statement.
    qint64 ExecuteInsert() override
    {
        ++fCount;
        return fInsert->ExecuteInsert();
    }

private:
    SQLStatementPtr fInner;
    SQLInsertStatementPtr fInsert;
    int& fCount;
};

class TCountingConnection : public ISQLConnection {
public:
    explicit TCountingConnection(SQLConnectionPtr iInner)
        : fInner(std::move(iInner))
    {
    }
    // Counts runs, not preparations: a statement prepared once and run three times adds 3. Nothing
    // here sets it back, so a test that measures one step takes the difference of two readings.
    int Count = 0;
    // The text of every statement prepared, in order.
    QStringList Texts;

    SQLStatementPtr PrepareStatement(const QString& iSQL) override
    {
        Texts.append(iSQL);
        return std::make_shared<TCountingStatement>(fInner->PrepareStatement(iSQL), nullptr, Count);
    }
    SQLInsertStatementPtr PrepareInsertStatement(
        const QString& iField, const QString& iSQL) override
    {
        SQLInsertStatementPtr insert = fInner->PrepareInsertStatement(iField, iSQL);
        // The insert statement is passed twice, once for the setters and once for ExecuteInsert.
        // Both shared pointers own the one object, so it lives as long as the wrapper.
        return std::make_shared<TCountingStatement>(insert, insert, Count);
    }
    QString GetDriverID() override { return fInner->GetDriverID(); }
    // Kept apart from Count, so a check of the connection does not disturb a fixed number of
    // statements.
    int Pings = 0;
    bool PingServer() override
    {
        ++Pings;
        return fInner->PingServer();
    }
    bool LostServer() override { return fInner->LostServer(); }
    // The clone is the inner connection's own and carries no counter: what runs on it does not
    // show in Count.
    SQLConnectionPtr Clone() override { return fInner->Clone(); }
    void SetLockWait(bool iValue) override { fInner->SetLockWait(iValue); }
    void SetIsolationLevel(TSQLIsolationLevel iLevel) override
    {
        fInner->SetIsolationLevel(iLevel);
    }
    void BeginTransaction() override { fInner->BeginTransaction(); }
    void DeclareReadOnly() override { fInner->DeclareReadOnly(); }
    void CommitTransaction() override { fInner->CommitTransaction(); }
    void RollbackTransaction() override { fInner->RollbackTransaction(); }

private:
    SQLConnectionPtr fInner;
};
