/*
 * Offers a button that imports the configuration of another installation. A click releases the
 * files held by the configuration store, runs the import through RunImport, releases the files
 * again and, if something was imported, informs the user and signals the replacement. The import
 * itself sits behind a replaceable function, so this sequence can run without the dialog.
 */
#include "gui/config/UpgradeConfigPageForm.h"

#include "gui/config/MigrateConfigForm.h"

#include "gui/framework/MessageDialogs.h"

#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/Translate.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

const TConfigPageClass& TUpgradeConfigPageForm::Class()
{
    // Filled in by a lambda that runs once, at the first call. The description is static because
    // its address is handed out, here also as the parent links to the base page's class.
    static const TConfigPageClass sClass = [] {
        TConfigPageClass c;
        c.Form.ID = QStringLiteral("TUpgradeConfigPageForm");
        c.Form.Description = QStringLiteral("Upgrade");
        c.Form.Parent = &TBaseConfigPageForm::Class().Form;
        c.Parent = &TBaseConfigPageForm::Class();
        c.ConfigPath = QStringLiteral("Advanced\\Upgrade");
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       bool iRuntime) -> TBaseConfigPageForm* {
            return TBaseConfigPageForm::New<TUpgradeConfigPageForm>(iOwner, iRuntime, iInstance);
        };
        return c;
    }();
    return sClass;
}

TUpgradeConfigPageForm::TUpgradeConfigPageForm(
    QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance)
    : TBaseConfigPageForm(iOwner, iRuntime, iInstance, &Class())
    , RunImport(
          [](const QString& iRootFolder) { return ShowMigrateConfigDialog(iRootFolder, true); })
{
    auto* layout = new QVBoxLayout(pnlMain);
    auto* info = new QLabel(_("If you have an older version of the software installed, you can "
                              "import the existing configuration into this new version."),
        pnlMain);
    info->setObjectName(QStringLiteral("lblUpgradeInfo"));
    info->setWordWrap(true);
    layout->addWidget(info);
    auto* start = new QPushButton(_("Import configuration"), pnlMain);
    start->setObjectName(QStringLiteral("btnUpgradeStart"));
    layout->addWidget(start, 0, Qt::AlignLeft);
    layout->addStretch();
    // The lambda reads nothing but the page, and passing the page as context makes Qt drop the
    // connection when the page is destroyed.
    connect(start, &QPushButton::clicked, this, [this] { btnUpgradeStartClick(); });
}

void TUpgradeConfigPageForm::btnUpgradeStartClick()
{
    // As for a restore: nothing the store holds may overwrite an imported file later.
    const Ref<IConfiguration> config = Instance()->GetConfig();
    if (config)
        config->ReleaseAllFiles();
    const bool imported = RunImport(Instance()->GetRootFolder());
    // Done whether or not the import succeeded, and before any return, so files the store took up
    // again while RunImport was running are let go too.
    if (config)
        config->ReleaseAllFiles();
    // A false result ends the click without a message and without the notification, since no
    // configuration was replaced.
    if (!imported)
        return;
    ShowInformation(_("Configuration files have been imported successfully. Please restart this "
                      "application in order to review the new configuration."));
    // Comes last, after the store has let go of its files and the user has been told to restart.
    NotifyConfigReplaced();
}
