#include "gui/database/DBMainAdministration.h"

#include "gui/database/dialogs/DBAdminDumpForm.h"
#include "gui/database/dialogs/SimpleAuthConfigForm.h"
#include "gui/database/dialogs/SimpleSQLConsoleForm.h"

#include "gui/framework/LiveSystemLogViewerForm.h"
#include "gui/framework/MessageDialogs.h"

#include "db/DBAccessIntf.h"
#include "db/DBSimpleAuthManager.h"
#include "db/DatabaseIntf.h"
#include "db/SQLDBAccessIntf.h"

#include "core/InstanceDataIntf.h"
#include "core/Translate.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <memory>

TDBMainAdministration::TOffer TDBMainAdministration::Offer(
    bool iSQLAccess, int iSchemaVersion, TDBUserLevel iLevel)
{
    TOffer offer;
    offer.SQLTools = iSQLAccess;
    offer.UsersAndGroups = iSQLAccess && iSchemaVersion >= 25 && iLevel == ulAdmin;
    return offer;
}

TDBMainAdministration::TDBMainAdministration(QWidget* iWindow, QMenuBar* iMenuBar,
    QAction* iUsersAndGroups, const Ref<IDBAccess>& iAccess, const Ref<IInstanceData>& iInstance,
    TDBUserLevel iLevel)
    : QObject(iWindow)
    , fWindow(iWindow)
    , fAccess(iAccess)
    , fInstance(iInstance)
{
    const Ref<ISQLDBAccess> sql = Supports<ISQLDBAccess>(iAccess);
    const TOffer offer = Offer(bool(sql), sql ? sql->GetSchemaVersion() : 0, iLevel);

    mnuAdministration = iMenuBar->addMenu(_("Administration"));
    mnuAdministration->setObjectName(QStringLiteral("mnuAdministration"));
    acAdminManageUsers = iUsersAndGroups;
    acAdminManageUsers->setObjectName(QStringLiteral("acAdminManageUsers"));
    acAdminManageUsers->setVisible(offer.UsersAndGroups);
    mnuAdministration->addAction(acAdminManageUsers);
    connect(acAdminManageUsers, &QAction::triggered, this, [this] { ManageUsers(); });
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
    // A menu with nothing in it for this user is not shown.
    mnuAdministration->menuAction()->setVisible(offer.UsersAndGroups || offer.SQLTools);

    mnuHelp = iMenuBar->addMenu(_("Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    acSystemLog = mnuHelp->addAction(_("System Log"));
    acSystemLog->setObjectName(QStringLiteral("acSystemLog"));
    connect(acSystemLog, &QAction::triggered, this, [this] { ShowSystemLog(); });
}

TDBMainAdministration::~TDBMainAdministration()
{
    delete fLogWindow;
}

void TDBMainAdministration::ManageUsers()
{
    try {
        // The level is checked where the rights are, whatever the menu showed.
        if (const Ref<IDBPermissions> permissions = fAccess->GetPermissions())
            permissions->RequireUserLevel(QString(), ulAdmin, QString());
        const Ref<ISQLDBAccess> sql = Supports<ISQLDBAccess>(fAccess);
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
    if (fLogWindow->isMinimized())
        fLogWindow->showNormal();
    fLogWindow->show();
    fLogWindow->raise();
    fLogWindow->activateWindow();
}
