#pragma once

// The database output ("Database", "SQL Database"): one SQL statement per event on the
// database "URL" names (a connection string of platform/sql/SQLIntf.h), opened for the
// event and closed after it. The statement is the user's "Statement" ("StopStatement" of
// older settings makes an output that logs stops only), and its placeholders never become
// SQL text: each one is replaced by the parameter ":p1", ":p2" ... in the order they
// appear, and its value, worked out for the event, is bound to it as a string. A
// placeholder here is "%", any plus signs, one non-blank character and an optional
// argument in braces (no "^" for upper case: the caret is the placeholder's character).
//
// A database that cannot be reached (the connection does not open, or it is gone when the
// statement fails) does not lose the entry: the statement and its values wait in a journal
// of the output (encoder/DatabaseLogQueue.h, at most kQueueCapacity entries, in
// "LogQueue" under the configuration folder) and are written first, in order, when an
// event finds the database again. A statement the reachable database refuses raises and
// is not kept. With the global option goDebugMode the connection string is written to the
// system log with its password masked.
//
// Threads: DoLog on the logging thread, inside the output's lock (encoder/BaseLogInterface.h).

#include "encoder/BaseLogInterface.h"
#include "encoder/DatabaseLogQueue.h"

#include "platform/sql/SQLIntf.h"

#include <QStringList>

#include <functional>
#include <memory>

class TDatabaseLogInterface : public TBaseLogInterface, public virtual IDatabaseLogInterface {
public:
    static constexpr std::int32_t kQueueCapacity = 10000;

    static const TClassInfo& ClassInfo();

    using TBaseLogInterface::TBaseLogInterface;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IDatabaseLogInterface
    QString GetURL() override;
    void SetURL(const QString& iValue) override;
    QString GetStatement() override;
    void SetStatement(const QString& iValue) override;

    // The value of a placeholder: its plus signs, its character and its argument.
    using TValue = std::function<QString(int iPlus, QChar iLetter, const QString& iArgument)>;
    // iStatement with its placeholders replaced by ":p1", ":p2" ..., and their values.
    static void BuildStatement(
        const QString& iStatement, const TValue& iValue, QString& oSQL, QStringList& oValues);
    // The connection string with the value of "Password" replaced by asterisks.
    static QString MaskPassword(const QString& iURL);
    // The journal of entries waiting for the database, named after the connection string
    // (its password left out) and the statement; empty without a configuration folder.
    QString QueueFilename();
    // The entries waiting in the journal.
    std::int32_t QueuedCount();

protected:
    ~TDatabaseLogInterface() override = default;

    void DoLog(const TInternalLoggingEvent& iEvent) override;
    void DoSetConfig(const Ref<IConfigValues>& iConfig) override;
    QString GetDescription() override;

private:
    using TEntry = TDatabaseLogQueue::TEntry;

    // Runs the entry; false when the database went away meanwhile (the entry did not run).
    bool Execute(
        const SQLConnectionPtr& iConnection, const TEntry& iEntry, TDatabaseLogQueue* iQueue);
    void Keep(TDatabaseLogQueue& ioQueue, const TEntry& iEntry, const QString& iReason);
    TDatabaseLogQueue* Queue();
    void LogToSystemLog(TLogCategory iCategory, const QString& iText);

    QString fURL;
    QString fStatement;
    std::unique_ptr<TDatabaseLogQueue> fQueue;
};
