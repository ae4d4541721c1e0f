#include "gui/database/DBMainAdministration.h"

#include "gui/database/dialogs/DBAdminConfigForm.h"
#include "gui/database/dialogs/DBAdminDumpForm.h"
#include "gui/database/dialogs/DBAdminManageTemplatesForm.h"
#include "gui/database/dialogs/DBAdvertisingSettingsForm.h"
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
    QAction* iUsersAndGroups, QAction* iManageTemplates, THost iHost, const Ref<IDBAccess>& iAccess,
    const Ref<IInstanceData>& iInstance, TDBUserLevel iLevel)
    : QObject(iWindow)
    , fWindow(iWindow)
    , fHost(std::move(iHost))
    , fAccess(iAccess)
    , fInstance(iInstance)
{
    const Ref<ISQLDBAccess> sql = Supports<ISQLDBAccess>(iAccess);
    const TOffer offer = Offer(bool(sql), sql ? sql->GetSchemaVersion() : 0, iLevel);

    mnuAdministration = iMenuBar->addMenu(_("Administration"));
    mnuAdministration->setObjectName(QStringLiteral("mnuAdministration"));
    acAdminConfig = mnuAdministration->addAction(_("Configuration..."));
    acAdminConfig->setObjectName(QStringLiteral("acAdminConfig"));
    connect(acAdminConfig, &QAction::triggered, this, [this] {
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
    acAdminManageUsers->setVisible(offer.UsersAndGroups);
    mnuAdministration->addAction(acAdminManageUsers);
    connect(acAdminManageUsers, &QAction::triggered, this, [this] { ManageUsers(); });
    acAdminAdvertisingSettings = mnuAdministration->addAction(_("Advertising Settings..."));
    acAdminAdvertisingSettings->setObjectName(QStringLiteral("acAdminAdvertisingSettings"));
    acAdminAdvertisingSettings->setVisible(fHost.Advertising);
    connect(acAdminAdvertisingSettings, &QAction::triggered, this, [this] {
        try {
            TDBAdvertisingSettingsForm settings(fWindow, fHost.Station(), fAccess, fInstance);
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
