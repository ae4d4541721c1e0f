/*
 * Runs the configuration window as a whole program: it checks for a running playout, sets the
 * icon, then shows the form and stays in the event loop. A window close and a stop signal take the
 * same way out, through the form's Closed signal, which quits the loop.
 */
#include "runmodes/ConfigMainWindow.h"

#include "runmodes/PlayoutProcessLock.h"
#include "runmodes/RunMode.h"
#include "runmodes/StopSignals.h"

#include "gui/config/ConfigForm.h"
#include "gui/framework/ConfirmationBox.h"

#include "app/startup/MainWindowClasses.h"

#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"

#include <QApplication>
#include <QIcon>
#include <QPointer>

#include <memory>

const TMainWindowClassInfo TBuiltConfigMainWindowClass { "TConfigMainWindow",
    &TConfigMainWindowClass, std::nullopt, std::nullopt, &MakeRunModeWindow<TConfigMainWindow> };

int TConfigMainWindow::Run(const QStringList&)
{
    // A playout process of this root folder would overwrite what is saved here.
    if (TPlayoutProcessLock(PlayoutWindowClassName(fInstance->GetRootFolder())).OtherIsRunning()
        && !AskConfirmation(nullptr,
            QStringLiteral("The playout process seems to be running. It is strongly recommended "
                           "that you do not use this configuration program while playout is "
                           "running. Continue anyway?"),
            false))
        return 0;
    const QString icon = fInstance->GetConfig()->ReadString(
        QStringLiteral("gui"), QStringLiteral("Instance"), QStringLiteral("Icon"), {});
    // An empty entry leaves the application's icon as it is.
    if (!icon.isEmpty())
        QApplication::setWindowIcon(QIcon(icon));
    // Declared before the form, so the signal handler finds a null pointer, not a dead window,
    // both before the form is made and after it is destroyed.
    QPointer<TConfigForm> shown;
    TStopSignals stopSignals([&shown] {
        if (shown)
            shown->close();
    });
    auto form = std::make_unique<TConfigForm>(nullptr, fInstance);
    shown = form.get();
    // The run ends when the window closes, however it closes.
    QObject::connect(
        form.get(), &TConfigForm::Closed, qApp, &QApplication::quit, Qt::QueuedConnection);
    form->show();
    return QApplication::exec();
}
