/*
 * Defines the class records of the main windows and gives the ones that can be created a shared
 * factory, whose window does no more than report that its run mode is not available. The factory
 * reads the process-wide message sink under its mutex and hands a copy to the new window, which
 * calls it in Run. A sink therefore has to be set before the window is made; a later change does
 * not reach windows that already exist.
 */
#include "app/startup/UnavailableMainWindow.h"

#include "core/Translate.h"

#include <cstdio>
#include <mutex>

namespace {

std::mutex gSinkLock;
std::function<void(const QString&)> gSink;

void ShowOnStandardError(const QString& iText)
{
    std::fprintf(stderr, "%s\n", iText.toLocal8Bit().constData());
}

// Returns a copy, so the lock is released before the message is shown and a sink may itself call
// SetMessageSink without a deadlock.
std::function<void(const QString&)> CurrentSink()
{
    std::lock_guard guard(gSinkLock);
    return gSink ? gSink : ShowOnStandardError;
}

std::unique_ptr<TBaseMainWindow> MakeUnavailable(
    TMainWindowClass iClass, const TMainWindowArguments& iArguments)
{
    return std::make_unique<TUnavailableMainWindow>(iClass, iArguments, CurrentSink());
}

} // namespace

// The empty factory sets this record apart from those below: it is the parent of the playout and
// designer classes and carries rmPlayout, which neither of them sets.
const TMainWindowClassInfo TBasePlayoutMainWindowClass { "TBasePlayoutMainWindow",
    &TBaseMainWindow::ClassInfo, rmPlayout, std::nullopt, {} };
const TMainWindowClassInfo TPlayoutMainWindowClass { "TPlayoutMainWindow",
    &TBasePlayoutMainWindowClass, std::nullopt, std::nullopt, MakeUnavailable };
const TMainWindowClassInfo TDesignerMainWindowClass { "TDesignerMainWindow",
    &TBasePlayoutMainWindowClass, std::nullopt, std::nullopt, MakeUnavailable };
const TMainWindowClassInfo TConfigMainWindowClass { "TConfigMainWindow",
    &TBaseMainWindow::ClassInfo, std::nullopt, std::nullopt, MakeUnavailable };
const TMainWindowClassInfo TTagMainWindowClass { "TTagMainWindow", &TBaseMainWindow::ClassInfo,
    std::nullopt, std::nullopt, MakeUnavailable };
const TMainWindowClassInfo TDBMainWindowClass { "TDBMainWindow", &TBaseMainWindow::ClassInfo,
    std::nullopt, std::nullopt, MakeUnavailable };
const TMainWindowClassInfo TDBServerMainWindowClass { "TDBServerMainWindow",
    &TBaseMainWindow::ClassInfo, std::nullopt, NoInstanceConfigParts, MakeUnavailable };
const TMainWindowClassInfo TDBImporterMainWindowClass { "TDBImporterMainWindow",
    &TBaseMainWindow::ClassInfo, std::nullopt, NoInstanceConfigParts, MakeUnavailable };
const TMainWindowClassInfo TVTMainWindowClass { "TVTMainWindow", &TBaseMainWindow::ClassInfo,
    std::nullopt, std::nullopt, MakeUnavailable };

TUnavailableMainWindow::TUnavailableMainWindow(TMainWindowClass iClass,
    const TMainWindowArguments& iArguments, std::function<void(const QString&)> iShowMessage)
    : TBaseMainWindow(iClass, iArguments)
    , fShowMessage(std::move(iShowMessage))
{
}

int TUnavailableMainWindow::Run(const QStringList& iParameters)
{
    (void)iParameters;
    // Both values go into one arg call, so a mode text that contains "%2" is shown as it is and
    // not replaced.
    fShowMessage(_("The run mode \"%1\" (%2) is not available yet in this build.")
                     .arg(fMode, QString::fromLatin1(fClass->ClassName)));
    // Differs from ExitStartupFailed (1) and ExitRunModeNotAvailable (2), so the caller can tell
    // this case apart.
    return 3;
}

void TUnavailableMainWindow::SetMessageSink(std::function<void(const QString&)> iShowMessage)
{
    std::lock_guard guard(gSinkLock);
    // An empty function brings back standard error, since CurrentSink tests for it.
    gSink = std::move(iShowMessage);
}
