/*
 * Holds a database session around the main window: sign in, make one access, publish it on the
 * connection, install the import questions and the update check, then run the window. The teardown
 * starts only when the window is gone, because the window can use each of these until then. A
 * sign-in that gives no choice skips all of it, while the remote controller, if there is one, is
 * switched on before and off after in either case.
 */
#include "runmodes/DBMainWindow.h"

#include "runmodes/ProgramUpdates.h"
#include "runmodes/RunMode.h"
#include "runmodes/StopSignals.h"

#include "gui/database/DBMainForm.h"
#include "gui/database/common/SelectDatabaseAndLogin.h"
#include "gui/database/dialogs/DBTransferDialogQuestions.h"
#include "gui/framework/ProgramUpdateCheck.h"

#include "app/DBConnectionIntf.h"
#include "db/intf/DBAccessIntf.h"

#include "app/RemoteControllerIntf.h"
#include "app/startup/MainWindowClasses.h"
#include "app/startup/Startup.h"

#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"

#include <QApplication>
#include <QIcon>
#include <QPointer>

const TMainWindowClassInfo TBuiltDBMainWindowClass { "TDBMainWindow", &TDBMainWindowClass,
    std::nullopt, std::nullopt, &MakeRunModeWindow<TDBMainWindow> };

int TDBMainWindow::Run(const QStringList&)
{
    QApplication::setApplicationDisplayName(QStringLiteral("QuorvaneDB"));
    const QString icon = fInstance->GetConfig()->ReadString(
        QStringLiteral("gui"), QStringLiteral("Instance"), QStringLiteral("Icon"), {});
    if (!icon.isEmpty())
        QApplication::setWindowIcon(QIcon(icon));
    // Stays null when the option is off, so neither switch of the controller runs.
    const Ref<IRemoteController> remotes = fInstance->GetOptions().Contains(goRemotesForTagging)
        ? fInstance->GetRemoteController()
        : Ref<IRemoteController>();
    if (remotes)
        remotes->SetActive(true);

    int status = 0;
    TDBLoginChoice choice;
    if (SelectDatabaseAndLogin(fInstance, dckProgram, dboManagementLogin, choice)) {
        const Ref<IDBAccess> access
            = choice.Connection->CreateAccessWithAuthentication(choice.AuthData, true);
        choice.Connection->SetCurrentAccess(access);
        // The library import and export formats ask the user through the window's dialogs.
        SetDBTransferQuestions(Ref<IDBTransferQuestions>(new TDBTransferDialogQuestions));
        // Help's "Check for Updates" and the background check read the program's feed.
        SetProgramUpdateCheck(ProgramUpdateCheckOf(StartupUpdateChecker()));
        {
            auto form = std::make_unique<TDBMainForm>(nullptr, access, fInstance);
            QPointer<TDBMainForm> shown = form.get();
            // Made after the form, so it is gone first at the end of the block and no signal
            // reaches a window under destruction.
            TStopSignals stopSignals([&shown] {
                if (shown)
                    shown->close();
            });
            // Lets the close of this window end exec once no other such window is open.
            form->setAttribute(Qt::WA_QuitOnClose, true);
            form->show();
            status = QApplication::exec();
        }
        SetProgramUpdateCheck({});
        SetDBTransferQuestions({});
        choice.Connection->SetActive(false);
        choice.Connection->SetCurrentAccess({});
    }
    if (remotes)
        remotes->SetActive(false);
    return status;
}
