#include "gui/playout/mainform/MainFormMenus.h"

#include "gui/framework/MenuText.h"

#include "gui/framework/LiveSystemLogViewerForm.h"
#include "gui/framework/MessageDialogs.h"
#include "gui/framework/PlaylistFileDialogs.h"

#include "scripting/ScriptingModuleIntf.h"

#include "app/actions/ActionsIntf.h"
#include "app/actions/StandardActionList.h"

#include "core/BugReport.h"
#include "core/Exception.h"
#include "core/InstanceDataIntf.h"
#include "core/ModuleListIntf.h"
#include "core/Translate.h"
#include "playlist/PlaylistListIntf.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QThreadPool>

namespace {

Ref<IScriptingModule> FindScriptingModule(const Ref<IInstanceData>& iInstance)
{
    const Ref<IModuleList> modules = iInstance->GetModules();
    return modules ? Supports<IScriptingModule>(modules->Find(IScriptingModule::IID, false))
                   : Ref<IScriptingModule>();
}

} // namespace

TMainFormMenus::TMainFormMenus(QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : QObject(iOwner)
    , fOwner(iOwner)
    , fInstance(iInstance)
{
    fActionsMenu = new QMenu(iOwner);
    fActionsMenu->setObjectName(QStringLiteral("mnuActions"));
    fSystemLog = new QAction(_("System Log"), iOwner);
    fSystemLog->setObjectName(QStringLiteral("acSystemLog"));
    connect(fSystemLog, &QAction::triggered, this, [this] { ShowSystemLog(); });
    fRunScript = new QAction(_("Run Script..."), iOwner);
    fRunScript->setObjectName(QStringLiteral("acRunScript"));
    fRunScript->setVisible(bool(FindScriptingModule(fInstance)));
    connect(fRunScript, &QAction::triggered, this, [this] { ChooseAndRunScript(); });
    fBugReport = new QAction(_("Generate Bug Report"), iOwner);
    fBugReport->setObjectName(QStringLiteral("acBugReport"));
    connect(fBugReport, &QAction::triggered, this, [this] { GenerateBugReport(); });
    BuildActionsMenu();
}

TMainFormMenus::~TMainFormMenus()
{
    delete fLogWindow;
}

void TMainFormMenus::BuildActionsMenu()
{
    try {
        fMenuActions = LoadStandardActionList(fInstance, salMenu);
    } catch (const Exception& e) {
        fInstance->GetSystemLog()->Log(lcError, QString::fromUtf8(e.what()), {}, false);
        return;
    }
    for (std::int32_t i = 0; i < fMenuActions->GetCount(); ++i) {
        const Ref<IAction> action = fMenuActions->GetItem(i);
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
    return !fActionsMenu->isEmpty();
}

void TMainFormMenus::RunMenuAction(int iIndex)
{
    if (!fMenuActions || iIndex < 0 || iIndex >= fMenuActions->GetCount())
        return;
    const Ref<IAction> action = fMenuActions->GetItem(iIndex);
    try {
        if (action->GetOptions().Contains(aoConfirmationDialog)
            && !ConfirmYesNo(_("Run action \"%1\"?").arg(action->GetCaption()), true))
            return;
        action->ExecuteAsync(0, 0);
    } catch (const Exception& e) {
        ShowErrorBox(fOwner, _("Error executing action: %1").arg(QString::fromUtf8(e.what())));
    }
}

void TMainFormMenus::ShowSystemLog()
{
    if (!fLogWindow)
        fLogWindow = new TLiveSystemLogViewerForm(fInstance);
    if (fLogWindow->isMinimized())
        fLogWindow->showNormal();
    fLogWindow->show();
    fLogWindow->raise();
    fLogWindow->activateWindow();
}

void TMainFormMenus::ChooseAndRunScript()
{
    TFileDialogRequest request;
    request.Title = _("Run Script");
    request.Folder = DefaultDialogFolder(fInstance, ddRunScript);
    request.Filter = GetScriptFileFilter();
    const TFileDialogResult answer = RunFileDialog(request);
    if (answer.Accepted && !answer.Files.isEmpty())
        RunScript(answer.Files.front());
}

bool TMainFormMenus::RunScript(const QString& iFilename)
{
    const Ref<IScriptingModule> module = FindScriptingModule(fInstance);
    if (!module)
        return false;
    const Ref<IPlaylist> playlist = fCurrentPlaylist ? fCurrentPlaylist() : Ref<IPlaylist>();
    QPointer<QObject> self(this);
    // A script may run for long: never on the window's thread. Its error comes back here.
    QThreadPool::globalInstance()->start([self, this, module, playlist, iFilename] {
        QString error;
        try {
            module->RunScript(iFilename, QString(), playlist);
        } catch (const Exception& e) {
            error = QString::fromUtf8(e.what());
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        if (error.isEmpty())
            return;
        QMetaObject::invokeMethod(
            self,
            [self, this, error] {
                if (self)
                    ShowErrorBox(fOwner, _("Error running script: %1").arg(error));
            },
            Qt::QueuedConnection);
    });
    return true;
}

void TMainFormMenus::GenerateBugReport()
{
    const QString file
        = SaveBugReport(fInstance, true, QStringLiteral("Generate Bug Report requested"));
    if (file.isEmpty()) {
        ShowErrorBox(fOwner, _("The bug report could not be generated (see the system log)."));
        return;
    }
    ShowInformation(_("A bug report containing details about the current system state has been "
                      "generated and saved as %1. Use this function only if instructed by the "
                      "support team.")
                        .arg(file));
}
