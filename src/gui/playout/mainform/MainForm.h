#pragma once

// TMainForm: the on-air window of the playout run mode, a shell that places its panels. It
// makes the windows the playout screen is made of (one playlist window per playlist, one
// player panel per player, the cartwall window where the class factory has one and the
// engine a cartwall, the browser host, the screen objects, the progress strip) and leaves
// their placing to the layout operations of a variant (TAutoMainForm). Its parts each do
// one thing: the toolbar (TMainFormToolbar), the status bar (TMainFormStatusBar), the Menu
// button's menu with the control-panel lock and the helper windows (TMainFormAboutMenu),
// the mix editor (TMainFormMixEditor), the Database button and the database windows
// (TMainFormDatabases), the browser host (TMainFormBrowser), the screen
// objects and the tools window (TMainFormScreenObjects), the playlist content commands
// (TPlaylistContentCommands), the questions of the close query (TMainFormCloseDialogs)
// and the command words (TMainFormCommandActions). The form runs the playout screen's
// start-up (default playlists, placement, the instance's Startup, the Startup action
// list) and shutdown (the Shutdown action list, the instance's Shutdown, placement and
// preferences saved) and asks before it closes (TMainFormPresenter).
//
// The panels come from TMainFormPanels, so that the run mode gives the real playlist
// windows and player panels. The form sees the engine only through its interfaces and
// hears from the instance through its main-thread message queue. Main thread.

#include "gui/playout/mainform/MainFormPresenter.h"
#include "gui/playout/playlistview/PlaylistViewTypes.h"

#include "gui/framework/BrowserTypes.h"

#include "core/CoreTypes.h"
#include "core/Interface.h"

#include <QMainWindow>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class IBaseMessage;
class IInstanceData;
class IPlaybackControl;
class IPlaylist;
class IPlaylistPlayerControl;
class IPlayoutEngine;
class IBrowserHostWindow;
class TMainFormAboutMenu;
class TMainFormBrowser;
class TMainFormCloseDialogs;
class TMainFormCommandActions;
class TMainFormDatabases;
class TMainFormEditActions;
class TMainFormMenus;
class TMainFormMixEditor;
class TMainFormScreenObjects;
class TMainFormStatusBar;
class TMainFormToolbar;
class TPlaylistContentCommands;
class TOwnCartwallWindow;
class QSystemTrayIcon;
enum TToolWindowPosition : std::uint8_t;
class TVCLMessageQueue;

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

class TMainForm : public QMainWindow {
public:
    TMainForm(const Ref<IInstanceData>& iInstance, const Ref<IPlayoutEngine>& iEngine,
        TMainFormPanels iPanels);
    ~TMainForm() override;

    const TMainFormPresenter& Presenter() const { return fPresenter; }
    const Ref<IInstanceData>& Instance() const { return fInstance; }
    QWidget* PlaylistWindow(int iIndex) const;
    QWidget* PlayerPanel(int iPlaylist, int iPlayer) const;
    QWidget* CartwallWindow() const { return fCartwall; }
    // None unless the ProgressBar option Enabled is on.
    QWidget* ProgressPanel() const { return fProgressPanel; }
    // The handle of the window's message queue (commands reach it there).
    TMessageHandle MessageQueueHandle() const;

    // The parts of the window.
    TMainFormToolbar& Toolbar() const { return *fToolbar; }
    TMainFormStatusBar& StatusBar() const { return *fStatusBar; }
    // The Menu button's menu: the control panel and its lock, dark mode, the helper windows.
    TMainFormAboutMenu& AboutMenu() const { return *fAboutMenu; }
    TMainFormMixEditor& MixEditor() const { return *fMixEditor; }
    // The browser host, where the browser family is installed.
    TMainFormBrowser& Browser() const { return *fBrowser; }
    TMainFormScreenObjects& ScreenObjects() const { return *fScreenObjects; }
    // The Insert menu, Edit and Delete on the last focused playlist view.
    TMainFormEditActions& EditActions() const { return *fEditActions; }
    // The Actions menu, System Log and Run Script.
    TMainFormMenus& Menus() const { return *fMenus; }
    // The Database button and the database windows.
    TMainFormDatabases& Databases() const { return *fDatabases; }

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
    // "Cartwall": shows a cartwall of its own window, toggles a docked one.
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
    int PlaylistCount() const { return fPresenter.PlaylistCount(); }
    int PlayerCount(int iPlaylist) const;

    void showEvent(QShowEvent* iEvent) override;
    void closeEvent(QCloseEvent* iEvent) override;
    // The Cartwall button stays checked while a cartwall of its own window is shown.
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override;
    bool event(QEvent* iEvent) override;
    // Minimizing hides the window to the notification area when the tray is active.
    void changeEvent(QEvent* iEvent) override;

private:
    // The host of the close query's questions: the tests' one, else the window's dialogs.
    IMainFormCloseHost& CloseHost() const;
    void CreateParts(const Ref<IPlayoutEngine>& iEngine);
    void CreateTrayIcon();
    void CreatePlaylistWindows();
    void CreateCartwall();
    // Inserts what a browser or a database window hands over into the browser-target
    // playlist and scrolls it into view (the modifiers held now choose the automatic place).
    void InsertFromBrowser(const Ref<IPlaylist>& iItems, TInsertPosition iPosition);
    bool TrayActive() const;
    void FirstShow();
    void PlaceOnMonitor();
    void HandleMessage(const Ref<IBaseMessage>& iMessage);
    void UpdateCaption();

    Ref<IInstanceData> fInstance;
    TMainFormPresenter fPresenter;
    TMainFormPanels fPanels;
    IMainFormCloseHost* fCloseHost = nullptr;
    bool fStoppingBySignal = false;
    std::function<void()> fOnClosed;
    std::unique_ptr<TVCLMessageQueue> fMessageQueue;
    // The parts; those that are objects are children of the window.
    TMainFormEditActions* fEditActions = nullptr;
    TMainFormMenus* fMenus = nullptr;
    TMainFormToolbar* fToolbar = nullptr;
    TMainFormStatusBar* fStatusBar = nullptr;
    TMainFormAboutMenu* fAboutMenu = nullptr;
    TMainFormMixEditor* fMixEditor = nullptr;
    TMainFormScreenObjects* fScreenObjects = nullptr;
    TMainFormDatabases* fDatabases = nullptr;
    std::unique_ptr<TMainFormBrowser> fBrowser;
    std::unique_ptr<TPlaylistContentCommands> fContentCommands;
    std::unique_ptr<TMainFormCloseDialogs> fDialogs;
    std::unique_ptr<TMainFormCommandActions> fCommandActions;
    std::vector<QWidget*> fPlaybackForms;
    std::vector<std::vector<QWidget*>> fPlayers;
    QWidget* fCartwall = nullptr;
    // Where the cartwall has a window of its own.
    std::unique_ptr<TOwnCartwallWindow> fOwnCartwall;
    QWidget* fProgressPanel = nullptr;
    QSystemTrayIcon* fTrayIcon = nullptr;
    bool fFirstShow = true;
    bool fShutDown = false;
};
