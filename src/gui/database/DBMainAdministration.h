#pragma once

// TDBMainAdministration: the main window's Administration menu and the tools it opens on
// the window's access: "Configuration..." and "Manage Templates..." for the station shown,
// "Advertising Settings..." (with the advertising module), "Users and Groups..." (User Management
// on a store made for it on a connection of its own), "SQL Console" and "Clone database...", which
// work on the tables directly and so exist only with an access this process opens over SQL, and the
// live "System Log" under Help. Users and Groups is there for administrators of a database whose
// schema has the user tables; the action rules enable it, and the permissions check the level again
// when it runs. "Run Script..." (with the scripting module) goes into the window's Database menu
// and runs the chosen script with the open playlist; Help holds "Check for Updates" (the
// program's update check, not in a sub-window, which also runs once in the background 2 s
// after the window is first shown) and "About...". Main thread only.

#include "db/intf/DBTypes.h"

#include "core/DateTimeRoutines.h"

#include "core/Interface.h"

#include <QObject>

#include <functional>

class IDBAccess;
class IInstanceData;
class IPlaylist;
class QAction;
class QMenu;
class QMenuBar;
class QTimer;
class QWidget;
class TLiveSystemLogViewerForm;

class TDBMainAdministration : public QObject {
    Q_OBJECT
public:
    // Which of the menu's SQL tools the window offers.
    struct TOffer {
        bool UsersAndGroups = false;
        bool SQLTools = false;
    };
    static TOffer Offer(bool iSQLAccess, int iSchemaVersion, TDBUserLevel iLevel);

    // The days a campaign's play-log report covers: from its first day to the day before
    // the date of its end; 0 for an open start or end.
    struct TReportDays {
        TDateTime First = 0;
        TDateTime Last = 0;
    };
    static TReportDays CampaignReportDays(TDateTime iNotBefore, TDateTime iNotAfter);

    // The background update check waits this long after the first show.
    static constexpr int kAutoUpdateDelayMs = 2000;

    // Adds the menus to iMenuBar; iUsersAndGroups is the window's action, enabled by its
    // rules, which gets its work and visibility here.
    // What the menu needs of its window.
    struct THost {
        // The station shown.
        std::function<QString()> Station;
        // With the advertising module: the page's data and visibility after the settings'
        // OK.
        std::function<void()> AdvertisingChanged;
        bool Advertising = false;
        // The window's Database menu: "Run Script..." goes before its last entry (Exit).
        QMenu* DatabaseMenu = nullptr;
        // The open playlist, the script's playlist; may give none.
        std::function<Ref<IPlaylist>()> Playlist;
        // Shown inside another program's window: no update check.
        bool SubWindow = false;
    };
    // iManageTemplates likewise.
    TDBMainAdministration(QWidget* iWindow, QMenuBar* iMenuBar, QAction* iUsersAndGroups,
        QAction* iManageTemplates, THost iHost, const Ref<IDBAccess>& iAccess,
        const Ref<IInstanceData>& iInstance, TDBUserLevel iLevel);
    ~TDBMainAdministration() override;

    QMenu* mnuAdministration = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* acAdminConfig = nullptr;
    QAction* acAdminTemplates = nullptr;
    QAction* acAdminAdvertisingSettings = nullptr;
    QAction* acAdminManageUsers = nullptr;
    QAction* acSQLConsole = nullptr;
    QAction* acLibraryCloneDatabase = nullptr;
    QAction* acSystemLog = nullptr;
    QAction* acDatabaseRunScript = nullptr;
    QAction* acUpdateCheck = nullptr;
    QAction* acAbout = nullptr;
    QTimer* timAutoUpdate = nullptr;

protected:
    // The window's first show starts timAutoUpdate.
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override;

private:
    void ManageUsers();
    void ShowSystemLog();
    void CreateHelpMenu(QMenuBar* iMenuBar);

    QWidget* fWindow;
    THost fHost;
    Ref<IDBAccess> fAccess;
    Ref<IInstanceData> fInstance;
    TLiveSystemLogViewerForm* fLogWindow = nullptr;
};
