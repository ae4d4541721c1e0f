#pragma once

// TMainFormAboutMenu: the menu of the on-air window's Menu button ("mnuAbout") and what
// its entries guard. "Control Panel" (also Ctrl+Alt+X on the window) opens the control
// panel modally once the control-panel lock lets it; "Lock Control Panel" locks it again
// and hides the helper windows that need admin rights; "Dark Mode" switches the skin and
// remembers the choice; then the System Log, Run Script and bug report entries of
// TMainFormMenus, the helper windows the class factory offers this instance (made with the
// window, hidden until their entry shows them; the admin ones above "Lock Control Panel")
// and "About". The password is asked through the function the window gives. Main thread.

#include "gui/playout/mainform/ControlPanelLock.h"

#include "core/Interface.h"

#include <QObject>

#include <functional>
#include <vector>

class IInstanceData;
class QAction;
class QMenu;
class QWidget;
class TBaseHelperWindowForm;
class TMainFormMenus;
struct TGUID;

class TMainFormAboutMenu : public QObject {
public:
    // iAboutShown: after the About box closed (the caption may name a new licence).
    TMainFormAboutMenu(QWidget* iWindow, const Ref<IInstanceData>& iInstance, QMenu* iMenu,
        TMainFormMenus& iMenus, const QString& iConfigPassword,
        TControlPanelLock::TAskPassword iAskPassword, std::function<void()> iAboutShown);
    ~TMainFormAboutMenu() override;

    // The control-panel lock; Unlock asks for the password when locked.
    const TControlPanelLock& ControlPanelLock() const { return fLock; }
    bool UnlockControlPanel();
    void LockControlPanel();
    // Opens the control panel modally at a page, once unlocked.
    void RunControlPanel(const TGUID& iPage);
    QAction* ControlPanelAction() const { return fControlPanelAction; }
    QAction* LockControlPanelAction() const { return fLockControlPanelAction; }
    // Switches the skin between light and dark and remembers the choice.
    void ToggleDarkMode();

    // Makes the helper windows and their entries.
    void CreateHelperWindows();
    const std::vector<TBaseHelperWindowForm*>& HelperWindows() const { return fHelperWindows; }
    QAction* HelperWindowAction(int iIndex) const;
    // Shows and raises one; one that needs admin rights asks to unlock the control panel.
    bool ShowHelperWindow(int iIndex);
    // Frees the helper windows (at the window's shutdown).
    void DeleteHelperWindows();

private:
    void UpdateActions();

    QWidget* fWindow;
    Ref<IInstanceData> fInstance;
    QMenu* fMenu;
    TControlPanelLock fLock;
    TControlPanelLock::TAskPassword fAskPassword;
    std::function<void()> fAboutShown;
    QAction* fControlPanelAction = nullptr;
    QAction* fLockControlPanelAction = nullptr;
    QAction* fDarkModeAction = nullptr;
    QAction* fAboutAction = nullptr;
    QAction* fHelpersSeparator = nullptr;
    std::vector<TBaseHelperWindowForm*> fHelperWindows;
    std::vector<QAction*> fHelperWindowActions;
};
