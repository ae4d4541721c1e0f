#pragma once

// TConnectorQueries: how a window asks a database without waiting for it. A query runs on
// the connector thread of its database (IBrowsableDatabase::RunOnConnector) and returns the
// answer, a closure that the main thread then runs, unless the window has gone or was
// told to forget what it asked (Forget). The main thread never waits for a query.
//
// The window creates the object as its child on the main thread; queries are started on
// the main thread. Every answer is posted to the application object, so that what the
// query produced (items, database references) is freed on the main thread even when no
// one takes it: the last reference to a database never goes on its own connector.

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class IBrowsableDatabase;

class TConnectorQueries : public QObject {
    Q_OBJECT
public:
    using TAnswer = std::function<void()>;
    // Runs on the connector; an exception that leaves it becomes iFailed's argument.
    using TQuery = std::function<TAnswer()>;
    using TFailed = std::function<void(const QString& iMessage)>;

    explicit TConnectorQueries(QObject* iParent);
    ~TConnectorQueries() override;

    // Main thread. iDatabase must stay alive while its connector runs (it does: the
    // connector stops before the database goes).
    void Run(IBrowsableDatabase& iDatabase, TQuery iQuery, TFailed iFailed);
    // Answers still to come are dropped.
    void Forget();
    // Queries asked and not yet answered (forgotten ones included).
    int Pending() const { return fPending; }
    // Those asked since the last Forget.
    int Current() const { return fCurrent; }

signals:
    // After each answer (or dropped answer) was handled on the main thread.
    void Answered();

private:
    void Deliver(int iGeneration, const TAnswer& iAnswer);

    int fPending = 0;
    int fCurrent = 0;
    int fGeneration = 0;
};
