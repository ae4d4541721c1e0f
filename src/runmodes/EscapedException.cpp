/*
 * Turns the exception in flight into a detailed log line and a plain text for the user, and sends
 * each to a replaceable sink. The log comes first, so the text is on record even while a display
 * waits for the user.
 */
#include "runmodes/EscapedException.h"

#include "core/BugReport.h"

#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QtGlobal>

#include <mutex>

namespace {

std::mutex gLock;
TEscapedExceptionSink gLog;
TEscapedExceptionSink gDisplay;

// Copies the sink under the lock and lets the caller run the copy without it, so a sink that
// blocks, or sets a sink itself, holds nobody up.
TEscapedExceptionSink Sink(const TEscapedExceptionSink& iSink)
{
    std::lock_guard guard(gLock);
    return iSink;
}

} // namespace

void SetEscapedExceptionLog(TEscapedExceptionSink iLog)
{
    std::lock_guard guard(gLock);
    gLog = std::move(iLog);
}

void SetEscapedExceptionDisplay(TEscapedExceptionSink iDisplay)
{
    std::lock_guard guard(gLock);
    gDisplay = std::move(iDisplay);
}

void ReportEscapedException(QObject* iReceiver, QEvent* iEvent)
{
    const QString message = CurrentExceptionText();
    const QString receiver = iReceiver ? QString::fromLatin1(iReceiver->metaObject()->className())
                                       : QStringLiteral("no receiver");
    const int eventType = iEvent ? static_cast<int>(iEvent->type()) : 0;
    const QString logText = QStringLiteral("Exception in an event handler (%1, event %2): %3")
                                .arg(receiver)
                                .arg(eventType)
                                .arg(message);
    if (const TEscapedExceptionSink log = Sink(gLog))
        log(logText);
    else
        qCritical("%s", qUtf8Printable(logText));
    if (const TEscapedExceptionSink display = Sink(gDisplay))
        display(message);
}
