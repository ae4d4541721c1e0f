/*
 * Builds the Actions menu from the configured action list and the three fixed entries, then
 * carries out what a click on each asks for. The constructor makes the widgets and connects them.
 * BuildActionsMenu stores the loaded list, and RunMenuAction looks the clicked action up again in
 * that same list by index, so list and menu have to stay in step.
 */
#include "gui/playout/mainform/MainFormMenus.h"

#include "gui/framework/MenuText.h"

#include "gui/framework/LiveSystemLogViewerForm.h"
#include "gui/framework/MessageDialogs.h"
#include "gui/framework/PlaylistFileDialogs.h"
#include "gui/framework/ScriptFileRun.h"

#include "scripting/intf/ScriptingModuleIntf.h"

#include "app/actions/ActionsIntf.h"
#include "app/actions/StandardActionList.h"

#include "core/BugReport.h"
#include "core/Exception.h"
#include "core/InstanceDataIntf.h"
#include "core/ModuleListIntf.h"
#include "core/Translate.h"
#include "playlist/intf/PlaylistListIntf.h"

#include <QAction>
#include <QMenu>

TMainFormMenus::TMainFormMenus(QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : QObject(iOwner)
    , fOwner(iOwner)
    , fInstance(iInstance)
{
    // The menu and the actions are children of iOwner, which frees them; the connections name this
    // object as context and end with it.
    fActionsMenu = new QMenu(iOwner);
    fActionsMenu->setObjectName(QStringLiteral("mnuActions"));
    fSystemLog = new QAction(_("System Log"), iOwner);
    fSystemLog->setObjectName(QStringLiteral("acSystemLog"));
    connect(fSystemLog, &QAction::triggered, this, [this] { ShowSystemLog(); });
    fRunScript = new QAction(_("Run Script..."), iOwner);
    fRunScript->setObjectName(QStringLiteral("acRunScript"));
    // Decided once here: a scripting module that appears later does not make the entry visible.
    fRunScript->setVisible(bool(FindScriptingModule(fInstance)));
    connect(fRunScript, &QAction::triggered, this, [this] { ChooseAndRunScript(); });
    fBugReport = new QAction(_("Generate Bug Report"), iOwner);
    fBugReport->setObjectName(QStringLiteral("acBugReport"));
    connect(fBugReport, &QAction::triggered, this, [this] { GenerateBugReport(); });
    BuildActionsMenu();
}

TMainFormMenus::~TMainFormMenus()
{
    // Still null when the log was never shown, and deleting null does nothing.
    delete fLogWindow;
}

void TMainFormMenus::BuildActionsMenu()
{
    try {
        fMenuActions = LoadStandardActionList(fInstance, salMenu);
    } catch (const Exception& e) {
        // A list that fails to load costs only the menu entries: the error is logged, fMenuActions
        // stays null and construction goes on.
        fInstance->GetSystemLog()->Log(lcError, QString::fromUtf8(e.what()), {}, false);
        return;
    }
    for (std::int32_t i = 0; i < fMenuActions->GetCount(); ++i) {
        const Ref<IAction> action = fMenuActions->GetItem(i);
        // A separator uses up an index too: action, dummy, action gives entries with the indexes 0
        // and 2, which are list positions and not menu positions.
        if (Supports<IDummyAction>(action)) {
            fActionsMenu->addSeparator();
            continue;
        }
        const QString title = action->GetTitle();
        QAction* item
            = fActionsMenu->addAction(MenuText(title.isEmpty() ? action->GetCaption() : title));
        item->setProperty("Tag", i);
        connect(item, &QAction::triggered, this, [this, i] { RunMenuAction(i); });
    }
}

bool TMainFormMenus::HasActions() const
{
    // QMenu does not count separators here, so a list of dummy actions alone gives false.
    return !fActionsMenu->isEmpty();
}

void TMainFormMenus::RunMenuAction(int iIndex)
{
    // Public callers may pass any index, and the list is null after a failed load; both end here
    // without a message.
    if (!fMenuActions || iIndex < 0 || iIndex >= fMenuActions->GetCount())
        return;
    const Ref<IAction> action = fMenuActions->GetItem(iIndex);
    try {
        // The question is put only for actions with this option; answering No leaves before
        // anything starts.
        if (action->GetOptions().Contains(aoConfirmationDialog)
            && !ConfirmYesNo(_("Run action \"%1\"?").arg(action->GetCaption()), true))
            return;
        // The handler below sees only what this call itself throws, not what goes wrong later on
        // another thread.
        action->ExecuteAsync(0, 0);
    } catch (const Exception& e) {
        ShowErrorBox(fOwner, _("Error executing action: %1").arg(QString::fromUtf8(e.what())));
    }
}

void TMainFormMenus::ShowSystemLog()
{
    if (!fLogWindow)
        fLogWindow = new TLiveSystemLogViewerForm(fInstance);
    // Calling show() alone would leave a minimized window minimized.
    if (fLogWindow->isMinimized())
        fLogWindow->showNormal();
    fLogWindow->show();
    fLogWindow->raise();
    fLogWindow->activateWindow();
}

void TMainFormMenus::ChooseAndRunScript()
{
    // Hands over a function that fetches the playlist, whereas RunScript fetches it before its
    // call. With no source set, both give a null playlist.
    ChooseAndRunScriptFile(this, fOwner, fInstance,
        [this] { return fCurrentPlaylist ? fCurrentPlaylist() : Ref<IPlaylist>(); });
}

bool TMainFormMenus::RunScript(const QString& iFilename)
{
    return RunScriptFile(this, fOwner, fInstance, iFilename,
        fCurrentPlaylist ? fCurrentPlaylist() : Ref<IPlaylist>());
}

void TMainFormMenus::GenerateBugReport()
{
    const QString file
        = SaveBugReport(fInstance, true, QStringLiteral("Generate Bug Report requested"));
    // An empty file name is how a failed report is recognized.
    if (file.isEmpty()) {
        ShowErrorBox(fOwner, _("The bug report could not be generated (see the system log)."));
        return;
    }
    ShowInformation(_("A bug report containing details about the current system state has been "
                      "generated and saved as %1. Use this function only if instructed by the "
                      "support team.")
                        .arg(file));
}
