/*
 * Runs the file tagger as a program of its own: Run prepares remotes, databases and the icon, then
 * shows the form and stays in the event loop until it ends. The loop's status becomes the exit
 * code.
 */
#include "runmodes/TagMainWindow.h"

#include "runmodes/RunMode.h"
#include "runmodes/StopSignals.h"

#include "gui/tools/TagFilesForm.h"

#include "app/DatabaseListIntf.h"
#include "app/RemoteControllerIntf.h"
#include "app/startup/MainWindowClasses.h"

#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"

#include <QApplication>
#include <QIcon>
#include <QPointer>

const TMainWindowClassInfo TBuiltTagMainWindowClass { "TTagMainWindow", &TTagMainWindowClass,
    std::nullopt, std::nullopt, &MakeRunModeWindow<TTagMainWindow> };

int TTagMainWindow::Run(const QStringList&)
{
    if (fInstance->GetOptions().Contains(goRemotesForTagging))
        if (Ref<IRemoteController> remotes = fInstance->GetRemoteController())
            remotes->SetActive(true);
    if (Ref<IDatabaseList> databases = fInstance->GetDatabases())
        databases->ConnectAllSync();

    const QString icon = fInstance->GetConfig()->ReadString(
        QStringLiteral("gui"), QStringLiteral("Instance"), QStringLiteral("Icon"), {});
    if (!icon.isEmpty())
        QApplication::setWindowIcon(QIcon(icon));

    int status = 0;
    {
        // This scope destroys the form before Run returns. stopSignals is declared last and so
        // goes first, while shown, which its handler captures by reference, still exists.
        auto form = std::make_unique<TTagFilesForm>(fInstance);
        // QPointer turns null if the form is deleted, so a late signal does nothing.
        QPointer<TTagFilesForm> shown = form.get();
        TStopSignals stopSignals([&shown] {
            if (shown)
                shown->close();
        });
        form->show();
        status = QApplication::exec();
    }
    return status;
}
