/*
 * Fills the menu it is given and keeps its entries in step with the control-panel lock and the
 * skin. The control panel and the helper windows that need admin mode open only after
 * UnlockControlPanel succeeds, and locking hides those windows again. Helper windows and their
 * actions are stored in the same order, so one index finds both. CreateHelperWindows relies on the
 * constructor, which makes the actions it inserts its entries above.
 */
#include "gui/playout/mainform/MainFormAboutMenu.h"

#include "gui/playout/mainform/MainFormMenus.h"

#include "gui/framework/AboutForm.h"
#include "gui/framework/BaseHelperWindowForm.h"
#include "gui/framework/ControlPanelForm.h"
#include "gui/framework/MenuText.h"
#include "gui/framework/ModalState.h"
#include "gui/framework/SkinManagerIntf.h"
#include "gui/framework/WindowPlacement.h"

#include "core/ConfigurationIntf.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/Translate.h"
#include "gui/framework/CoreGUIModule.h"

#include <QAction>
#include <QMenu>
#include <QWidget>
#include <QWindow>

TMainFormAboutMenu::TMainFormAboutMenu(QWidget* iWindow, const Ref<IInstanceData>& iInstance,
    QMenu* iMenu, TMainFormMenus& iMenus, const QString& iConfigPassword,
    TControlPanelLock::TAskPassword iAskPassword, std::function<void()> iAboutShown)
    : QObject(iWindow)
    , fWindow(iWindow)
    , fInstance(iInstance)
    , fMenu(iMenu)
    , fLock(iConfigPassword)
    , fAskPassword(std::move(iAskPassword))
    , fAboutShown(std::move(iAboutShown))
{
    fMenu->setObjectName(QStringLiteral("mnuAbout"));
    fControlPanelAction = new QAction(_("Control Panel"), iWindow);
    fControlPanelAction->setObjectName(QStringLiteral("acControlPanel"));
    fControlPanelAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+X")));
    connect(fControlPanelAction, &QAction::triggered, this,
        [this] { RunControlPanel(TControlPanelForm::kLastPage); });
    fLockControlPanelAction = new QAction(_("Lock Control Panel"), iWindow);
    fLockControlPanelAction->setObjectName(QStringLiteral("acLockControlPanel"));
    connect(fLockControlPanelAction, &QAction::triggered, this, [this] { LockControlPanel(); });
    fDarkModeAction = new QAction(_("Dark Mode"), iWindow);
    fDarkModeAction->setObjectName(QStringLiteral("acDarkMode"));
    fDarkModeAction->setCheckable(true);
    connect(fDarkModeAction, &QAction::triggered, this, [this] { ToggleDarkMode(); });
    // Added to the window as well as the menu, so the shortcut works there without the menu being
    // opened.
    iWindow->addAction(fControlPanelAction);
    fMenu->addAction(fControlPanelAction);
    fMenu->addAction(fLockControlPanelAction);
    fMenu->addSeparator();
    fMenu->addAction(fDarkModeAction);
    fMenu->addSeparator();
    fMenu->addAction(iMenus.SystemLogAction());
    fMenu->addAction(iMenus.RunScriptAction());
    fMenu->addAction(iMenus.BugReportAction());
    fMenu->addSeparator()->setObjectName(QStringLiteral("N5"));
    fHelpersSeparator = fMenu->addSeparator();
    fHelpersSeparator->setObjectName(QStringLiteral("miHelpers"));
    fMenu->addSeparator()->setObjectName(QStringLiteral("N3"));
    fAboutAction
        = new QAction(_("About %1...").arg(MenuText(QStringLiteral("K&V STROVEL"))), iWindow);
    fAboutAction->setObjectName(QStringLiteral("acAbout"));
    connect(fAboutAction, &QAction::triggered, this, [this] {
        TAboutForm::Run(fWindow);
        if (fAboutShown)
            fAboutShown();
    });
    fMenu->addAction(fAboutAction);
    // The lock and the skin can change while the menu is closed, so both are read again at each
    // opening.
    connect(fMenu, &QMenu::aboutToShow, this, [this] { UpdateActions(); });
    UpdateActions();
}

TMainFormAboutMenu::~TMainFormAboutMenu()
{
    DeleteHelperWindows();
}

void TMainFormAboutMenu::UpdateActions()
{
    fLockControlPanelAction->setVisible(fLock.CanLock());
    fDarkModeAction->setChecked(GetSkinManager(fInstance)->GetMode() == smDark);
}

void TMainFormAboutMenu::ToggleDarkMode()
{
    const Ref<ISkinManager> skin = GetSkinManager(fInstance);
    // Any mode other than smDark switches to dark. From smDark the flag is false, so smLight is
    // set and off is stored.
    const bool dark = skin->GetMode() != smDark;
    skin->SetMode(dark ? smDark : smLight);
    fInstance->GetConfig()->WriteOnOff(
        QStringLiteral("preferences"), QStringLiteral("General"), QStringLiteral("DarkMode"), dark);
    // A click has already flipped the checkable action; this sets its mark from the skin manager's
    // mode.
    UpdateActions();
}

bool TMainFormAboutMenu::UnlockControlPanel()
{
    const bool unlocked = fLock.Unlock(fAskPassword);
    UpdateActions();
    return unlocked;
}

void TMainFormAboutMenu::LockControlPanel()
{
    fLock.Lock();
    // The windows are hidden, not freed, so their entries can show them again after an unlock.
    for (TBaseHelperWindowForm* window : fHelperWindows)
        if (window->RequiresAdminMode())
            window->hide();
    UpdateActions();
}

void TMainFormAboutMenu::RunControlPanel(const TGUID& iPage)
{
    if (!UnlockControlPanel())
        return;
    TControlPanelForm panel(fWindow, iPage, fInstance);
    panel.Modal()->Run();
}

void TMainFormAboutMenu::CreateHelperWindows()
{
    for (const Ref<IFactoryClass>& c : fInstance->GetFactory()->GetClasses(kHelperWindowKind)) {
        const Ref<IHelperFormAdapter> adapter = Supports<IHelperFormAdapter>(c);
        if (!adapter || !adapter->IsAvailable(fInstance))
            continue;
        // A window of its own, not kept above the on-air window; freed with it.
        auto* window
            = dynamic_cast<TBaseHelperWindowForm*>(adapter->CreateForm(nullptr, fInstance));
        if (!window)
            continue;
        // Taken before the push, so it is the window's position in the list. Skipped classes use
        // up no index: if the second of three is unavailable, the third becomes miHelper1.
        const int index = static_cast<int>(fHelperWindows.size());
        fHelperWindows.push_back(window);
        auto* action = new QAction(MenuText(c->GetClassDescription()), fWindow);
        action->setObjectName(QStringLiteral("miHelper%1").arg(index));
        connect(action, &QAction::triggered, this, [this, index] { ShowHelperWindow(index); });
        // insertAction puts the entry directly above its anchor, so each group keeps the factory's
        // order.
        fMenu->insertAction(
            window->RequiresAdminMode() ? fLockControlPanelAction : fHelpersSeparator, action);
        fHelperWindowActions.push_back(action);
    }
}

QAction* TMainFormAboutMenu::HelperWindowAction(int iIndex) const
{
    return iIndex >= 0 && std::size_t(iIndex) < fHelperWindowActions.size()
        ? fHelperWindowActions[std::size_t(iIndex)]
        : nullptr;
}

bool TMainFormAboutMenu::ShowHelperWindow(int iIndex)
{
    // The sign is tested before the cast, which would turn -1 into a huge index. Once the windows
    // are freed the list is empty, so an entry still in the menu does nothing.
    if (iIndex < 0 || std::size_t(iIndex) >= fHelperWindows.size())
        return false;
    TBaseHelperWindowForm* window = fHelperWindows[std::size_t(iIndex)];
    if (window->RequiresAdminMode() && !UnlockControlPanel())
        return false;
    // Its first show: over the on-air window unless it has a placement kept.
    if (!window->windowHandle()) {
        // The native handle is missing only until the window is first shown, so later shows leave
        // the window where the user put it. Without a form class the section is empty and the
        // window is centred.
        const QString section
            = window->FormClass() ? window->FormClass()->EffectivePreferencesSection() : QString();
        if (section.isEmpty() || !HasWindowPlacement(fInstance, section))
            CentreOnWindow(window, fWindow);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

void TMainFormAboutMenu::DeleteHelperWindows()
{
    // The windows were created without a parent, so Qt does not free them with the on-air window.
    for (TBaseHelperWindowForm* window : fHelperWindows)
        delete window;
    // Emptying the list lets the destructor call this again after an earlier call without deleting
    // twice.
    fHelperWindows.clear();
}
