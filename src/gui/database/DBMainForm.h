#pragma once

// TDBMainForm: the main window of the database program, made with the signed-in access
// and the instance. A shell: it places the four pages (library, playlist, advertising,
// reports; each a class of its own in the folder of its name), the main menu, the station
// group and station tabs and the status bar, and composes what they share. Which station
// is shown and the caption come from TDBMainStations, which action is enabled from
// TDBMainActionRules (checked every 50 ms while the window is shown), the settings kept
// per user and database from TDBMainPreferences (read when the window is made, written
// when it goes; the placement under "DBMain").
//
// The actions TDBMainActionRules enables are made here (Actions) and placed where their
// work is done: so far "New Folder", "Delete Folder", "New Item", "Delete Item",
// "Synchronize" and the exports on the library's tool bar, and "Users and Groups..." in
// the Administration menu (TDBMainAdministration).
//
// Before a station switch and before the window closes, every page and every save query
// added with AddSaveQuery is asked to save its unsaved work; one that answers Cancel
// keeps the station (the tabs and the menu show it again) or the window open. Closing
// the window as the run's main window ends the run.
//
// The library's browser, list and bars move with the page shown: on the playlist page they
// stand on its left, and a double-click in the insert-into-playlist mode puts copies of
// the selected items into the hour at the playlist's insertion point.
//
// The window follows the program's messages on its queue: the command words "DB EDIT <ID>"
// (the item's properties window, when this window's database has the item) and "VT OPEN"
// (the action "acPlaylistVoiceTrack", only while this is the active window), and the
// skin's changes. Its status bar shows the status text (TDBMainStatusText), which follows
// the pages, the lists' selections and the focus, and the progress of its long requests
// (TDBMainFormProgressIndicator). "Dark Mode" in the Help menu switches the skin's mode.
//
// Inside the playout program the window is made by CreateAsSubWindow on an access of its
// own, a window of its own: it then neither reads nor writes the dark mode preference,
// offers the double-click mode that hands items to playout, and gives what is handed
// there to the handler the playout program sets (SetOnInsertItems). Main thread only.

#include "gui/database/DBMainActionRules.h"
#include "gui/database/DBMainPreferences.h"
#include "gui/database/DBMainStations.h"
#include "gui/database/common/BaseDBAccessForm.h"

#include <functional>
#include <vector>

class IBaseMessage;
class IDBMainPage;
class IPlaylist;
class IProgressIndicatorProvider;
class IDBMainSaveQuery;
class QAction;
class TListTreeNode;
class QActionGroup;
class QMenu;
class QMenuBar;
class QProgressBar;
class QLabel;
class QStatusBar;
class QTabBar;
class QTabWidget;
class QTimer;
class QToolBar;
class TDBAdvertisingPage;
class TDBCampaign;
class TDBLibraryPage;
class TDBMainActions;
class TDBMainAdministration;
class TDBPlaylistPage;
class TDBReportsPage;

class TDBMainForm : public TBaseDBAccessForm {
    Q_OBJECT
public:
    TDBMainForm(
        QWidget* iOwner, const Ref<IDBAccess>& iDBAccess, const Ref<IInstanceData>& iInstance);
    // Writes the preferences and the item list's header layout.
    ~TDBMainForm() override;

    static const TFormClass& Class();

    // The window inside the playout program, on an access of its own (the caller's).
    static TDBMainForm* CreateAsSubWindow(
        QWidget* iOwner, const Ref<IDBAccess>& iDBAccess, const Ref<IInstanceData>& iInstance);
    bool SubWindow() const { return fSubWindow; }
    // The playout program's handler of the items handed to playout.
    using TInsertItems = std::function<void(TDBMainForm* iSender, const Ref<IPlaylist>& iItems)>;
    void SetOnInsertItems(TInsertItems iHandler) { fOnInsertItems = std::move(iHandler); }
    // Hands the selected items (copies) to the handler; nothing without one or a selection.
    void InsertSelectionIntoPlayout();
    // The selected items of the focused list: the item list's, else the playlist view's,
    // else none (an empty playlist).
    Ref<IPlaylist> GetSelectedItems() const;

    // The text of the status bar's second panel.
    QString StatusText() const;
    void SetStatusText(const QString& iText);
    // The status text from what the pages show now (left as it is on the other pages).
    void UpdateStatusText();
    // The progress of the window's long requests, in its status bar.
    const Ref<IProgressIndicatorProvider>& ProgressProvider() const { return fProgress; }

    const QString& DatabaseID() const { return fDatabaseID; }
    TDBUserLevel UserLevel() const { return fUserLevel; }
    const TDBMainStations& Stations() const { return fStations; }
    const QString& CurrentStation() const { return fStations.CurrentStation(); }
    // Switches the window and its pages to the station, without asking to save.
    void SetCurrentStation(const QString& iStation);
    void UpdateCaption();
    // Asked before a station switch and the close, after the pages; not owned, and to be
    // removed before it goes.
    void AddSaveQuery(IDBMainSaveQuery* iQuery);
    void RemoveSaveQuery(IDBMainSaveQuery* iQuery);
    // Every page and save query agrees to go on.
    bool QuerySave();

    TDBLibraryPage* LibraryPage() const { return fLibraryPage; }
    TDBPlaylistPage* PlaylistPage() const { return fPlaylistPage; }
    // Null without the advertising module (the page is then left out); its tab is shown
    // while the station has an ad block scheduled from the campaigns.
    TDBAdvertisingPage* AdvertisingPage() const { return fAdvertisingPage; }
    void UpdateAdvertisingPageVisibility();
    // Null when the reports module is not loaded (the page is then hidden).
    TDBReportsPage* ReportsPage() const { return fReportsPage; }
    TDBMainActions& Actions() const { return *fActions; }
    // The Administration and Help menus.
    TDBMainAdministration& Administration() const { return *fAdministration; }
    // The rules' inputs as the window has them now: the user's level, then what each page
    // adds.
    TDBMainActionRules::TState ActionState() const;
    void UpdateActions();

    QMenuBar* mnuMain = nullptr;
    QMenu* mnuDatabase = nullptr;
    QMenu* mnuView = nullptr;
    QToolBar* tbLibrary = nullptr;
    // "Import Files..." and "File on HTTP/FTP server...", from the New Item button.
    QMenu* mnuLibraryNewItem = nullptr;
    // The storages, from the library's Synchronize button.
    QMenu* mnuSynchronize = nullptr;
    // The library's exports, from its Export button and the Database menu.
    QMenu* mnuLibraryExport = nullptr;
    QMenu* mnuStation = nullptr;
    QTabBar* tsStationGroup = nullptr;
    QTabBar* tsStation = nullptr;
    QTabWidget* pcMain = nullptr;
    QStatusBar* sbStatus = nullptr;
    QProgressBar* pbProgress = nullptr;
    QLabel* lblStatusText = nullptr;
    QAction* acDarkMode = nullptr;
    QAction* acDatabaseClose = nullptr;
    QAction* acShowItemColorsRow = nullptr;
    QAction* acShowItemColorsFirstColumn = nullptr;
    QAction* acShowItemColorsOff = nullptr;
    QAction* acRecursiveFolders = nullptr;
    QAction* acViewLibraryColumns = nullptr;
    QAction* acFixedTimeWaitHard = nullptr;
    QAction* acFixedTimeWaitSoft = nullptr;

protected:
    // The pages' views follow the skin.
    void DoLoadSkin() override;
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;
    void showEvent(QShowEvent* iEvent) override;
    void hideEvent(QHideEvent* iEvent) override;
    void closeEvent(QCloseEvent* iEvent) override;

private:
    TDBMainForm(QWidget* iOwner, const Ref<IDBAccess>& iDBAccess,
        const Ref<IInstanceData>& iInstance, bool iSubWindow);
    void CreatePages();
    void CreateStatusBar();
    // Follows what changes the status text.
    void ConnectStatusText();
    // The command text of an "EXECUTE" message.
    void ExecuteCommand(const QString& iCommand);
    void ToggleDarkMode();
    // A double-click on a playlist row: its properties, its pre-listen or its handing to
    // playout, by the double-click mode; nothing in the insert-into-playlist mode.
    void PlaylistRowDoubleClicked(TListTreeNode* iNode);
    Ref<IPlaylist> CopyOfItems(const Ref<IPlaylist>& iItems) const;
    // New Item, Delete Item, Inbox, the Synchronize and the Export button on the library's
    // tool bar; the exports and "Import..." in the Database menu.
    void PlaceLibraryEditing();
    // The library's browser and list on the page shown: the playlist page holds them on
    // its left, the library page has them back.
    void PlaceLibraryPanel();
    void CreateMenus();
    void CreateStationControls();
    void FillGroupTabs();
    void FillStationTabs();
    void FillStationMenu();
    void ShowCurrentStation();
    void GroupTabClicked(int iTab);
    void StationTabClicked(int iTab);
    void StationMenuEntryChosen(int iEntry);
    void SwitchStation(const QString& iStation);
    void UpdateCheckMarks();
    void DeleteFolder();
    // The play-log report of the campaign's spot over its period, on the reports page.
    void ShowCampaignReport(const TDBCampaign& iCampaign);
    static void SelectTab(QTabBar* iTabs, int iTab);

    bool fSubWindow = false;
    QString fDatabaseID;
    TDBUserLevel fUserLevel = ulReadOnly;
    TInsertItems fOnInsertItems;
    Ref<IProgressIndicatorProvider> fProgress;
    QTimer* fStatusTimer = nullptr;
    TDBMainPreferences fPreferences;
    TDBMainStations fStations;
    bool fDontSwitchStation = false;
    TDBMainActions* fActions = nullptr;
    TDBMainAdministration* fAdministration = nullptr;
    QActionGroup* fStationMenuGroup = nullptr;
    QTimer* fActionTimer = nullptr;
    TDBLibraryPage* fLibraryPage = nullptr;
    TDBPlaylistPage* fPlaylistPage = nullptr;
    TDBAdvertisingPage* fAdvertisingPage = nullptr;
    TDBReportsPage* fReportsPage = nullptr;
    std::vector<IDBMainPage*> fPages;
    std::vector<IDBMainSaveQuery*> fSaveQueries;
};
