/*
 * Hands a query to a database's connector thread and brings the closure it returns back to the
 * main thread through a queued call. Run stamps each query with the current generation; Forget
 * moves on to the next one, and Deliver runs an answer only if its stamp still matches. The
 * counters change on the main thread alone, so they need no lock.
 */
#include "gui/browsers/ConnectorQueries.h"

#include "app/BrowsableDatabaseIntf.h"

#include <QCoreApplication>

#include <exception>

TConnectorQueries::TConnectorQueries(QObject* iParent)
    : QObject(iParent)
{
}

TConnectorQueries::~TConnectorQueries() = default;

void TConnectorQueries::Run(IBrowsableDatabase& iDatabase, TQuery iQuery, TFailed iFailed)
{
    ++fPending;
    ++fCurrent;
    const int generation = fGeneration;
    QPointer<TConnectorQueries> self(this);
    // The pointer is only read on the main thread, inside the posted answer.
    iDatabase.RunOnConnector(
        [self, generation, query = std::move(iQuery), failed = std::move(iFailed)]() mutable {
            TAnswer answer;
            try {
                answer = query();
            } catch (const std::exception& e) {
                // The message is copied because the exception is gone by the time the main thread
                // runs this.
                answer = [failed, message = QString::fromUtf8(e.what())] {
                    if (failed)
                        failed(message);
                };
            }
            QCoreApplication* application = QCoreApplication::instance();
            if (!application)
                return;
            QMetaObject::invokeMethod(
                application,
                [self, generation, answer = std::move(answer)] {
                    if (self)
                        self->Deliver(generation, answer);
                },
                Qt::QueuedConnection);
        });
}

void TConnectorQueries::Forget()
{
    ++fGeneration;
    fCurrent = 0;
}

void TConnectorQueries::Deliver(int iGeneration, const TAnswer& iAnswer)
{
    --fPending;
    // With two queries out, Forget sets fCurrent to 0; their answers then take fPending from 2 to
    // 0 and must leave fCurrent alone.
    if (iGeneration == fGeneration) {
        --fCurrent;
        if (iAnswer)
            iAnswer();
    }
    emit Answered();
}
