#pragma once

// TMainForm: the on-air window of the playout run mode. It makes the windows the playout
// screen is made of (one playlist window per playlist, one player panel per player, the
// cartwall window where the class factory has one and the engine a cartwall), the toolbar
// with the New, Open and Save menus and the status bar (log line, ON AIR, clock), and
// leaves their placing to the layout operations of a variant (TAutoMainForm). It runs the
// playout screen's start-up (default playlists, placement, the instance's Startup, the
// Startup action list) and shutdown (the Shutdown action list, the instance's Shutdown,
// placement and preferences saved) and asks before it closes (TMainFormPresenter).
//
// The panels come from TMainFormPanels, so that the run mode gives the real playlist
// windows and player panels. The form sees the engine only through its interfaces and
// hears from the instance through its main-thread message queue. Main thread.

#include "gui/playout/mainform/BrowserInsertion.h"
#include "gui/playout/mainform/ControlPanelLock.h"
#include "gui/playout/mainform/MainFormCommands.h"
#include "gui/playout/mainform/MainFormPresenter.h"
#include "gui/playout/playlistview/PlaylistViewTypes.h"

#include "core/CoreTypes.h"
#include "core/Interface.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class IConfigValues;
class IBaseMessage;
class IInstanceData;
class IPlaybackControl;
class IPlaylist;
class IPlaylistPlayerControl;
class IPlayoutEngine;
class QLabel;
class QMenu;
class QTimer;
class QToolBar;
class QToolButton;
class IBrowserHostWindow;
class TBaseHelperWindowForm;
class TBaseToolWindowForm;
class TMainToolsForm;
class TMainFormEditActions;
class TMainFormMenus;
class TOwnCartwallWindow;
class QSystemTrayIcon;
class TToolWindowList;
class TVCLMessageQueue;
enum TToolWindowPosition : std::uint8_t;
struct TGUID;

// Makers of the windows the main form places; each window is parented by the layout.
struct TMainFormPanels {
    std::function<QWidget*(const Ref<IInstanceData>& iInstance,
        const Ref<IPlaybackControl>& iControl, QWidget* iParent)>
        PlaylistWindow;
    std::function<QWidget*(const Ref<IInstanceData>& iInstance,
        const Ref<IPlaybackControl>& iControl, const Ref<IPlaylistPlayerControl>& iPlayer,
        QWidget* iParent)>
        PlayerPanel;
};

// The panels of this family: the playlist window of each playlist and the player panels.
TMainFormPanels DefaultMainFormPanels();

class TMainForm : public QMainWindow, private IMainFormCloseHost, private IMainFormCommandHost {
public:
    TMainForm(const Ref<IInstanceData>& iInstance, const Ref<IPlayoutEngine>& iEngine,
        TMainFormPanels iPanels);
    ~TMainForm() override;

    const TMainFormPresenter& Presenter() const { return fPresenter; }
    const Ref<IInstanceData>& Instance() const { return fInstance; }
    QWidget* PlaylistWindow(int iIndex) const;
    QWidget* PlayerPanel(int iPlaylist, int iPlayer) const;
    QWidget* CartwallWindow() const { return fCartwall; }
    // The browser host, where the browser family is installed.
    QWidget* BrowserWindow() const { return fBrowser; }
    QWidget* BrowserShowHideControl() const { return fBrowserShowHideControl; }
    // None unless the ProgressBar option Enabled is on.
    QWidget* ProgressPanel() const { return fProgressPanel; }
    QLabel* StatusPanel(int iIndex) const;
    // The handle of the window's message queue (commands reach it there).
    TMessageHandle MessageQueueHandle() const;

    // Restores the window when another start asks (the process lock).
    void RestoreFromOtherStart();
    // The close query, also for tests (the window's close event runs it).
    virtual bool CanClose();
    // Replaces the questions of the close query (tests; null: the window's own dialogs).
    void SetCloseHost(IMainFormCloseHost* iHost) { fCloseHost = iHost; }
    // A stop by signal: saves the recovery copies (TMainFormPresenter::SaveRecoveryCopies)
    // and closes without the close query.
    void StopBySignal();
    // Run once the window has closed (the run mode ends the program there, whatever
    // helper windows are open).
    void SetOnClosed(std::function<void()> iOnClosed) { fOnClosed = std::move(iOnClosed); }

    // Inserts what a browser or a database window hands over into the browser-target
    // playlist and scrolls it into view (the modifiers held now choose the automatic place).
    void InsertFromBrowser(const Ref<IPlaylist>& iItems, TInsertPosition iPosition);
    // The control that "BROWSER SHOW", "BROWSER HIDE" and the Browser button show and hide.
    void SetBrowserShowHideControl(QWidget* iControl) { fBrowserShowHideControl = iControl; }
    // The control-panel lock; Unlock asks for the password when locked.
    const TControlPanelLock& ControlPanelLock() const { return fControlPanelLock; }
    bool UnlockControlPanel();
    void LockControlPanel();
    // Opens the control panel modally at a page, once unlocked.
    void RunControlPanel(const TGUID& iPage);
    // The menu's "Control Panel" and "Lock Control Panel" actions.
    QAction* ControlPanelAction() const { return fControlPanelAction; }
    QAction* LockControlPanelAction() const { return fLockControlPanelAction; }
    // Switches the skin between light and dark and remembers the choice.
    void ToggleDarkMode();
    // The mix editor window, made once and kept (not modal): shown in normal state, marked
    // to customize what it edits, given iItems (a playlist window's selection or pair)
    // when there are any, and zoomed to the first transition when asked.
    void OpenMixEditor(const Ref<IPlaylist>& iItems, bool iZoomToFirstMixPoint);
    // The "Mix Editor" button: opens the editor on the focused view's selection, hides it
    // while it is shown, or shows it again (with the selection, when there is one).
    void ToggleMixEditor();
    QAction* MixEditorAction() const { return fMixEditorAction; }
    // The window once made, or null.
    QWidget* MixEditorWindow() const;
    // The helper windows the class factory offers this instance, made with the window and
    // hidden until their menu entry (in class order) shows them.
    const std::vector<TBaseHelperWindowForm*>& HelperWindows() const { return fHelperWindows; }
    QAction* HelperWindowAction(int iIndex) const;
    // Shows and raises one; one that needs admin rights asks to unlock the control panel.
    bool ShowHelperWindow(int iIndex);
    // The tools window, which holds the screen objects of the tools-window places; the
    // Tools button ("acTools") shows it and is hidden when none is there.
    TMainToolsForm* ToolsWindow() const { return fToolsForm; }
    QAction* ToolsAction() const { return fToolsAction; }
    void ShowToolsWindow();
    // Tells every enabled screen object that the selection of a playlist window changed.
    void PlaylistItemsSelected(const Ref<IPlaylist>& iParent, const Ref<IPlaylist>& iSelection);
    // The Insert menu, Edit and Delete on the last focused playlist view.
    TMainFormEditActions& EditActions() const { return *fEditActions; }
    // The Actions menu, System Log and Run Script.
    TMainFormMenus& Menus() const { return *fMenus; }
    // "Events": the event scheduler, modal; the engine writes its event list afterwards.
    QAction* EventsAction() const { return fEventsAction; }
    // "Cartwall": shows a cartwall of its own window, toggles a docked one.
    QAction* CartwallAction() const { return fCartwallAction; }
    void ToggleCartwall();
    // The notification-area icon; active only with the MinimizeToTray option.
    QSystemTrayIcon* TrayIcon() const { return fTrayIcon; }

protected:
    // Layout operations, called while CreateWindows makes the windows.
    virtual void PlacePlaybackForm(int iIndex, QWidget* iWindow) = 0;
    virtual void PlacePlayerForm(int iPlaylist, int iPlayer, QWidget* iPanel) = 0;
    virtual void PlaceCartwallForm(QWidget* iCartwall) = 0;
    // The progress strip, made when the ProgressBar option Enabled is on; by default the
    // form is only its parent.
    virtual void PlaceProgressPanel(QWidget* iPanel);
    // Docks the browser host (unless it is a window of its own) and sets the control that
    // the browser commands show and hide; here: a window of its own or a plain child.
    virtual void PlaceBrowserForm(QWidget* iHost, const IBrowserHostWindow& iBrowser);
    // Places an enabled screen object shown above or below the browser (twcBrowserTop,
    // twcBrowserBottom), after the browser host; iPreferredHeight is what its content
    // wants. Here: a plain child of the form.
    virtual void PlaceScreenObject(
        QWidget* iWindow, TToolWindowPosition iPosition, int iPreferredHeight);
    // Before the preferences are written at destruction.
    virtual bool CartwallVisible() const;
    virtual int BrowserWidth() const { return -1; }
    // The docked cartwall's height the presenter gave it; -1: none to keep.
    virtual int CartwallHeight() const { return -1; }

    // Makes every window and calls the layout operations; a variant calls it at the end
    // of its constructor, once its containers exist.
    void CreateWindows();
    // The shutdown work (before the variant's containers go): a variant's destructor
    // calls it first.
    void Shutdown();

    // A command text that none of the window's own words took ("EXECUTE").
    virtual void ExecuteOwnCommand(const QString&) { }
    // Around the first show's work (default playlists, placement, start-up).
    virtual void BeforeFirstShow() { }
    virtual void AfterFirstShow() { }
    QToolBar* MainToolbar() const { return fToolbar; }
    IBrowserHostWindow* BrowserHost() const { return fBrowserHost; }
    // The enabled screen objects with their indexes in the screen-object list.
    std::vector<std::pair<int, TBaseToolWindowForm*>> EnabledScreenObjects() const;
    int PlaylistCount() const { return fPresenter.PlaylistCount(); }
    int PlayerCount(int iPlaylist) const;

    void showEvent(QShowEvent* iEvent) override;
    void closeEvent(QCloseEvent* iEvent) override;
    // A double click on the log line shows the system log, on the ON AIR panel it toggles
    // the mode; beyond it, on the clock, it opens "Adjust Internal Time".
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override;
    bool event(QEvent* iEvent) override;
    // Minimizing hides the window to the notification area when the tray is active.
    void changeEvent(QEvent* iEvent) override;

private:
    // IMainFormCloseHost: the window's own dialogs.
    bool ConfirmYesNo(const QString& iText) override;
    TSaveAnswer ConfirmSave(const QString& iText) override;
    bool SaveConfirmation(int iPlaylist) override;
    void SaveContent(int iPlaylist) override;
    bool ConfirmSaveCartwall() override;
    std::optional<QString> AskPassword(bool iAgain) override;
    // IMainFormCommandHost: what the window's own command words do.
    void SetBrowserVisibility(TBrowserVisibility iVisibility) override;
    void ShowEventScheduler() override;
    bool IsActiveMainWindow() override;
    void OpenVoiceTracking() override;
    void ShowMessage(const QString& iText) override;

    void BuildToolbar();
    // The skin's section "Toolbar": ShowNew, ShowOpen, ... ShowAbout and Visible, and the
    // look of the buttons.
    void ApplyToolbarSkin();
    // The buttons' pictures at the icon size of the options, and List, Captions, AutoSize.
    void ApplyToolbarLook(const Ref<IConfigValues>& iSkin);
    void BuildContentMenus();
    void BuildAboutMenu();
    void CreateHelperWindows();
    void CreateBrowserHost();
    void CreateScreenObjects();
    void UpdateActions();
    void UpdateMixEditorAction();
    bool TrayActive() const;
    void FirstShow();
    void PlaceOnMonitor();
    void HandleMessage(const Ref<IBaseMessage>& iMessage);
    void UpdateCaption();
    void UpdateOnAirStatus();
    void UpdateClock();
    void ExecutePlaylistContentCommand(int iPlaylist, TPlaylistContentCommand iCommand);
    void OpenPlaylist(int iPlaylist);
    void SavePlaylistAs(int iPlaylist);

    Ref<IInstanceData> fInstance;
    TMainFormPresenter fPresenter;
    TMainFormPanels fPanels;
    IMainFormCloseHost* fCloseHost = nullptr;
    bool fStoppingBySignal = false;
    std::function<void()> fOnClosed;
    TMainFormCommands fCommands;
    TControlPanelLock fControlPanelLock;
    QWidget* fBrowserShowHideControl = nullptr;
    QAction* fControlPanelAction = nullptr;
    QAction* fLockControlPanelAction = nullptr;
    QAction* fDarkModeAction = nullptr;
    QAction* fAboutAction = nullptr;
    QAction* fHelpersSeparator = nullptr;
    std::vector<TBaseHelperWindowForm*> fHelperWindows;
    std::vector<QAction*> fHelperWindowActions;
    std::unique_ptr<TVCLMessageQueue> fMessageQueue;
    std::vector<QWidget*> fPlaybackForms;
    std::vector<std::vector<QWidget*>> fPlayers;
    QWidget* fCartwall = nullptr;
    // Where the cartwall has a window of its own.
    std::unique_ptr<TOwnCartwallWindow> fOwnCartwall;
    QWidget* fBrowser = nullptr;
    IBrowserHostWindow* fBrowserHost = nullptr;
    QToolButton* fBrowserButton = nullptr;
    QAction* fBrowserButtonAction = nullptr;
    QWidget* fProgressPanel = nullptr;
    // The screen objects of the configuration; each item owns its window.
    Ref<TToolWindowList> fToolWindows;
    TMainToolsForm* fToolsForm = nullptr;
    TMainFormEditActions* fEditActions = nullptr;
    QAction* fEventsAction = nullptr;
    QAction* fMixEditorAction = nullptr;
    QPointer<QWidget> fMixEditor;
    QAction* fEventsButtonAction = nullptr;
    TMainFormMenus* fMenus = nullptr;
    QAction* fActionsButtonAction = nullptr;
    QAction* fCartwallAction = nullptr;
    QAction* fCartwallButtonAction = nullptr;
    QAction* fToolsAction = nullptr;
    QAction* fToolsButtonAction = nullptr;
    QAction* fToolsSeparators[2] = { nullptr, nullptr };
    QSystemTrayIcon* fTrayIcon = nullptr;
    QToolBar* fToolbar = nullptr;
    QToolButton* fNewButton = nullptr;
    QToolButton* fOpenButton = nullptr;
    QToolButton* fSaveButton = nullptr;
    QMenu* fNewMenu = nullptr;
    QMenu* fOpenMenu = nullptr;
    QMenu* fSaveMenu = nullptr;
    QMenu* fAboutMenu = nullptr;
    QLabel* fStatus[3] = { nullptr, nullptr, nullptr };
    QTimer* fClock = nullptr;
    bool fFirstShow = true;
    bool fShutDown = false;
};
