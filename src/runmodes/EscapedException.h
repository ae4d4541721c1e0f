#pragma once

// What the program does with an exception that escapes an event handler or a slot: the
// application object's notify catches it, the text goes to the log (with the receiver's
// class and the event type) and is shown to the user (a message box in the windowed run
// modes; the headless ones only log), and the event loop goes on. Main thread.

#include <QString>

#include <functional>

class QEvent;
class QObject;

using TEscapedExceptionSink = std::function<void(const QString& iText)>;

// Where the text goes: the log (standard error through qCritical by default) and the
// display (nothing by default; the windowed application shows a message box). An empty
// sink restores the default.
void SetEscapedExceptionLog(TEscapedExceptionSink iLog);
void SetEscapedExceptionDisplay(TEscapedExceptionSink iDisplay);

// Logs and shows the exception in flight (its message as core/BugReport.h's
// CurrentExceptionText gives it). Call only from a catch block.
void ReportEscapedException(QObject* iReceiver, QEvent* iEvent);
