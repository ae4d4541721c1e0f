/*
 * Builds the Administration and Help menus, adds the script entry to the window's Database menu
 * and connects each entry to its tool. The window passes in two ready-made actions and a THost
 * record; its callbacks are asked when an entry is used, so a dialog gets the station shown at
 * that moment. Offer turns the access, the schema version and the user level into the visibility
 * of the SQL entries. Outside a sub-window, the first show event starts a timer for one background
 * update check. The system log window is made on first use and reused until the destructor deletes
 * it.
 */
#include "gui/database/DBMainAdministration.h"

#include "gui/database/dialogs/DBAdminConfigForm.h"
#include "gui/database/dialogs/DBAdminDumpForm.h"
#include "gui/database/dialogs/DBAdminManageTemplatesForm.h"
#include "gui/database/dialogs/DBAdvertisingSettingsForm.h"
#include "gui/database/dialogs/SimpleAuthConfigForm.h"
#include "gui/database/dialogs/SimpleSQLConsoleForm.h"

#include "gui/framework/AboutForm.h"
#include "gui/framework/LiveSystemLogViewerForm.h"
#include "gui/framework/MessageDialogs.h"
#include "gui/framework/ProgramUpdateCheck.h"
#include "gui/framework/ScriptFileRun.h"

#include "scripting/intf/ScriptingModuleIntf.h"

#include "db/intf/DBAccessIntf.h"
#include "db/DBSimpleAuthManager.h"
#include "db/intf/DatabaseIntf.h"
#include "db/intf/SQLDBAccessIntf.h"

#include "core/InstanceDataIntf.h"
#include "core/Translate.h"
#include "playlist/intf/PlaylistIntf.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <cmath>
#include <memory>

// An SQL access with schema 25 and ulAdmin sets both flags. Schema 24, or another level, leaves
// SQLTools on and UsersAndGroups off. Without SQL access both are off.
TDBMainAdministration::TOffer TDBMainAdministration::Offer(
    bool iSQLAccess, int iSchemaVersion, TDBUserLevel iLevel)
{
    TOffer offer;
    offer.SQLTools = iSQLAccess;
    offer.UsersAndGroups = iSQLAccess && iSchemaVersion >= 25 && iLevel == ulAdmin;
    return offer;
}

// TDateTime counts whole days, with the time of day as the fraction. An end of 45000.0 gives
// 44999, and so does 45000.75, because the date of the end is itself left out. A start above 0 is
// passed on with its fraction; a bound of zero or less becomes 0.
TDBMainAdministration::TReportDays TDBMainAdministration::CampaignReportDays(
    TDateTime iNotBefore, TDateTime iNotAfter)
{
    TReportDays days;
    days.First = iNotBefore > 0 ? iNotBefore : 0;
    days.Last = iNotAfter > 0 ? std::floor(iNotAfter) - 1 : 0;
    return days;
}

// The two actions handed in get a name, a menu place and a handler here, while their enabled state
// stays with the action rules. iWindow must not be null in a window of its own, as the event
// filter is put on it; it is also the Qt parent, so this object goes when the window goes.
TDBMainAdministration::TDBMainAdministration(QWidget* iWindow, QMenuBar* iMenuBar,
    QAction* iUsersAndGroups, QAction* iManageTemplates, THost iHost, const Ref<IDBAccess>& iAccess,
    const Ref<IInstanceData>& iInstance, TDBUserLevel iLevel)
    : QObject(iWindow)
    , fWindow(iWindow)
    , fHost(std::move(iHost))
    , fAccess(iAccess)
    , fInstance(iInstance)
{
    const Ref<ISQLDBAccess> sql = Supports<ISQLDBAccess>(iAccess);
    // An access without SQL has no schema version to ask for, so 0 is passed; Offer then leaves
    // both flags off.
    const TOffer offer = Offer(bool(sql), sql ? sql->GetSchemaVersion() : 0, iLevel);

    mnuAdministration = iMenuBar->addMenu(_("Administration"));
    mnuAdministration->setObjectName(QStringLiteral("mnuAdministration"));
    acAdminConfig = mnuAdministration->addAction(_("Configuration..."));
    acAdminConfig->setObjectName(QStringLiteral("acAdminConfig"));
    connect(acAdminConfig, &QAction::triggered, this, [this] {
        // Caught inside the slot because Qt does not support exceptions passing through its event
        // loop. The user gets the text in a box instead.
        try {
            TDBAdminConfigForm config(fWindow, fInstance, fAccess, fHost.Station());
            config.ShowModal();
        } catch (const std::exception& e) {
            ShowErrorBox(fWindow, QString::fromUtf8(e.what()));
        }
    });
    acAdminTemplates = iManageTemplates;
    acAdminTemplates->setObjectName(QStringLiteral("acAdminTemplates"));
    mnuAdministration->addAction(acAdminTemplates);
    connect(acAdminTemplates, &QAction::triggered, this, [this] {
        try {
            TDBAdminManageTemplatesForm templates(fWindow, fHost.Station(), fAccess, fInstance);
            templates.ShowModal();
        } catch (const std::exception& e) {
            ShowErrorBox(fWindow, QString::fromUtf8(e.what()));
        }
    });
    mnuAdministration->addSeparator();
    acAdminManageUsers = iUsersAndGroups;
    acAdminManageUsers->setObjectName(QStringLiteral("acAdminManageUsers"));
    // Visibility is settled once, here. It is separate from the enabled state, which the window
    // keeps updating.
    acAdminManageUsers->setVisible(offer.UsersAndGroups);
    mnuAdministration->addAction(acAdminManageUsers);
    connect(acAdminManageUsers, &QAction::triggered, this, [this] { ManageUsers(); });
    acAdminAdvertisingSettings = mnuAdministration->addAction(_("Advertising Settings..."));
    acAdminAdvertisingSettings->setObjectName(QStringLiteral("acAdminAdvertisingSettings"));
    acAdminAdvertisingSettings->setVisible(fHost.Advertising);
    connect(acAdminAdvertisingSettings, &QAction::triggered, this, [this] {
        try {
            TDBAdvertisingSettingsForm settings(fWindow, fHost.Station(), fAccess, fInstance);
            // Only an accepted dialog reports a change. The callback is tested first, since
            // calling an empty std::function throws.
            if (settings.ShowModal() && fHost.AdvertisingChanged)
                fHost.AdvertisingChanged();
        } catch (const std::exception& e) {
            ShowErrorBox(fWindow, QString::fromUtf8(e.what()));
        }
    });
    mnuAdministration->addSeparator();
    acSQLConsole = mnuAdministration->addAction(_("SQL Console"));
    acSQLConsole->setObjectName(QStringLiteral("acSQLConsole"));
    acSQLConsole->setVisible(offer.SQLTools);
    connect(acSQLConsole, &QAction::triggered, this, [this] {
        TSimpleSQLConsoleForm console(fWindow, fAccess, fInstance);
        console.ShowModal();
    });
    acLibraryCloneDatabase = mnuAdministration->addAction(_("Clone database..."));
    acLibraryCloneDatabase->setObjectName(QStringLiteral("acLibraryCloneDatabase"));
    acLibraryCloneDatabase->setVisible(offer.SQLTools);
    connect(acLibraryCloneDatabase, &QAction::triggered, this, [this] {
        TDBAdminDumpForm clone(fWindow, fAccess, fInstance);
        clone.ShowModal();
    });

    if (fHost.DatabaseMenu) {
        acDatabaseRunScript = new QAction(_("Run Script..."), this);
        acDatabaseRunScript->setObjectName(QStringLiteral("acDatabaseRunScript"));
        acDatabaseRunScript->setVisible(bool(FindScriptingModule(fInstance)));
        // Read before the insertion, so back() is the window's own last entry: Export, Import,
        // Exit becomes Export, Import, Run Script, Exit. For an empty menu the null makes
        // insertAction append.
        const QList<QAction*> entries = fHost.DatabaseMenu->actions();
        fHost.DatabaseMenu->insertAction(
            entries.isEmpty() ? nullptr : entries.back(), acDatabaseRunScript);
        connect(acDatabaseRunScript, &QAction::triggered, this,
            [this] { ChooseAndRunScriptFile(this, fWindow, fInstance, fHost.Playlist); });
    }
    CreateHelpMenu(iMenuBar);
}

void TDBMainAdministration::CreateHelpMenu(QMenuBar* iMenuBar)
{
    mnuHelp = iMenuBar->addMenu(_("Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    acSystemLog = mnuHelp->addAction(_("System Log"));
    acSystemLog->setObjectName(QStringLiteral("acSystemLog"));
    connect(acSystemLog, &QAction::triggered, this, [this] { ShowSystemLog(); });
    acUpdateCheck = mnuHelp->addAction(_("Check for Updates"));
    acUpdateCheck->setObjectName(QStringLiteral("acUpdateCheck"));
    acUpdateCheck->setVisible(!fHost.SubWindow && HasProgramUpdateCheck());
    // The last argument tells a check the user asked for, true, from the timer's background run,
    // false.
    connect(acUpdateCheck, &QAction::triggered, this,
        [this] { RunProgramUpdateCheck(this, fWindow, true); });
    mnuHelp->addSeparator();
    acAbout = mnuHelp->addAction(_("About..."));
    acAbout->setObjectName(QStringLiteral("acAbout"));
    connect(acAbout, &QAction::triggered, this, [] { TAboutForm::Run(nullptr); });

    // A sub-window gets neither timer nor event filter, so timAutoUpdate stays null there.
    if (fHost.SubWindow)
        return;
    timAutoUpdate = new QTimer(this);
    timAutoUpdate->setObjectName(QStringLiteral("timAutoUpdate"));
    timAutoUpdate->setInterval(kAutoUpdateDelayMs);
    connect(timAutoUpdate, &QTimer::timeout, this, [this] {
        // A QTimer repeats by default; stopping it first makes this a single run, even if the
        // check takes longer than the interval.
        timAutoUpdate->stop();
        RunProgramUpdateCheck(this, fWindow, false);
    });
    fWindow->installEventFilter(this);
}

// Acts on the window's first Show only: the filter removes itself before the timer starts, so
// hiding and showing the window again starts no second check. The base's result is returned, so
// the event still reaches the window.
bool TDBMainAdministration::eventFilter(QObject* iWatched, QEvent* iEvent)
{
    if (iWatched == fWindow && iEvent->type() == QEvent::Show && timAutoUpdate) {
        fWindow->removeEventFilter(this);
        timAutoUpdate->start();
    }
    return QObject::eventFilter(iWatched, iEvent);
}

// The log window is created without passing it an owner, so it is deleted by hand. If the log was
// never opened the pointer is null and delete does nothing.
TDBMainAdministration::~TDBMainAdministration()
{
    delete fLogWindow;
}

// The level is required first, so a refusal ends in the error box before a connection is opened.
// The store gets a connection made for this call and is declared before the form, so it is
// destroyed after the form that was given it.
void TDBMainAdministration::ManageUsers()
{
    try {
        // The level is checked where the rights are, whatever the menu showed.
        if (const Ref<IDBPermissions> permissions = fAccess->GetPermissions())
            permissions->RequireUserLevel(QString(), ulAdmin, QString());
        const Ref<ISQLDBAccess> sql = Supports<ISQLDBAccess>(fAccess);
        // An access without SQL has no connection to offer, so the call ends without a message.
        if (!sql)
            return;
        TDBSimpleAuthManager store(fInstance, sql->CreateSQLConnection());
        TSimpleAuthConfigForm users(fWindow, store);
        users.SetOnEditPermissions(DBPermissionsEditor(fInstance));
        users.exec();
    } catch (const std::exception& e) {
        ShowErrorBox(fWindow, QString::fromUtf8(e.what()));
    }
}

void TDBMainAdministration::ShowSystemLog()
{
    if (!fLogWindow)
        fLogWindow = new TLiveSystemLogViewerForm(fInstance);
    // show() alone would leave a minimized window minimized. The raise and activate calls below
    // bring forward one that is open but covered.
    if (fLogWindow->isMinimized())
        fLogWindow->showNormal();
    fLogWindow->show();
    fLogWindow->raise();
    fLogWindow->activateWindow();
}
