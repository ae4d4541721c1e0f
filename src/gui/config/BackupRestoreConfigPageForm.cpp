/*
 * Offers two buttons that pack the configuration folder into a zip file and unpack such a file
 * over it. Each handler asks for a file first and ends without any change if the answer is empty.
 * The configuration store holds data in memory, so both handlers bring it in line with the disk
 * before the archive code runs: backup flushes it, restore makes it release its files before and
 * after. The archive work itself is done by WriteConfigBackup and RestoreConfigBackup.
 */
#include "gui/config/BackupRestoreConfigPageForm.h"

#include "gui/config/ConfigBackup.h"
#include "gui/config/MigrateConfigForm.h"

#include "gui/framework/ConfirmationBox.h"
#include "gui/framework/MessageDialogs.h"

#include "platform/zip/ZipArchive.h"

#include "core/ConfigurationIntf.h"
#include "core/Exception.h"
#include "core/InstanceDataIntf.h"
#include "core/Translate.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char* const kZipFilter = "Zip files (*.zip);;Any file (*)";

// Adds a titled box with a wrapped explanation and one button, and returns the button so that the
// caller can connect it. Qt's parent chain owns the widgets, so the caller must not delete them.
QPushButton* AddGroup(QWidget* iParent, QVBoxLayout* iLayout, const QString& iTitle,
    const QString& iText, const QString& iButton, const char* iName)
{
    auto* group = new QGroupBox(iTitle, iParent);
    auto* layout = new QVBoxLayout(group);
    auto* text = new QLabel(iText, group);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* button = new QPushButton(iButton, group);
    button->setObjectName(QString::fromLatin1(iName));
    layout->addWidget(button, 0, Qt::AlignLeft);
    iLayout->addWidget(group);
    return button;
}

} // namespace

const TConfigPageClass& TBackupRestoreConfigPageForm::Class()
{
    // Filled in by hand rather than through ConfigPageClassOf; fields not assigned here keep the
    // defaults of TConfigPageClass. The Parent pointers refer to the static record of the base
    // page, which lives as long as this one.
    static const TConfigPageClass sClass = [] {
        TConfigPageClass c;
        c.Form.ID = QStringLiteral("TBackupRestoreConfigPageForm");
        c.Form.Description = QStringLiteral("Backup/Restore");
        c.Form.Parent = &TBaseConfigPageForm::Class().Form;
        c.Parent = &TBaseConfigPageForm::Class();
        c.ConfigPath = QStringLiteral("Advanced\\Backup/Restore");
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       bool iRuntime) -> TBaseConfigPageForm* {
            return TBaseConfigPageForm::New<TBackupRestoreConfigPageForm>(
                iOwner, iRuntime, iInstance);
        };
        return c;
    }();
    return sClass;
}

TBackupRestoreConfigPageForm::TBackupRestoreConfigPageForm(
    QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance)
    : TBaseConfigPageForm(iOwner, iRuntime, iInstance, &Class())
{
    // The dialogs are reached through these members, so a replacement assigned after construction
    // takes effect at the next click. They capture the page itself and must not be called once it
    // is gone.
    ChooseBackupFile = [this](const QString& iProposed) {
        return QFileDialog::getSaveFileName(
            this, _("Backup Configuration"), iProposed, QString::fromLatin1(kZipFilter));
    };
    ChooseRestoreFile = [this](const QString& iFolder) {
        return QFileDialog::getOpenFileName(
            this, _("Restore Configuration"), iFolder, QString::fromLatin1(kZipFilter));
    };
    auto* layout = new QVBoxLayout(pnlMain);
    QPushButton* backup = AddGroup(pnlMain, layout, _("Backup Configuration"),
        _("This will export all configuration files to a ZIP file."), _("Backup Configuration"),
        "btnBackupConfig");
    QPushButton* restore = AddGroup(pnlMain, layout, _("Restore Configuration"),
        _("This will restore a previously backed up configuration from a ZIP file."),
        _("Restore Configuration"), "btnRestoreConfig");
    layout->addStretch();
    connect(backup, &QPushButton::clicked, this, [this] { btnBackupConfigClick(); });
    connect(restore, &QPushButton::clicked, this, [this] { btnRestoreConfigClick(); });
}

void TBackupRestoreConfigPageForm::btnBackupConfigClick()
{
    const QString root = Instance()->GetRootFolder();
    // Proposes a file in the configuration root under a name made from the current time; the user
    // may pick another folder.
    const QString file = ChooseBackupFile(QDir(root).filePath(ConfigBackupFileName(Now())));
    if (file.isEmpty())
        return;
    // The backup holds what the program has changed so far.
    if (const Ref<IConfiguration> config = Instance()->GetConfig())
        config->Flush();
    // An archive error goes on as a plain Exception with the same message, so callers need not
    // know the zip library's type. Other exceptions pass through unchanged.
    try {
        WriteConfigBackup(root, file);
    } catch (const EZipError& e) {
        throw Exception(e.Message());
    }
}

// Runs in a fixed order: choose, confirm, release the store, unpack, release again, report,
// notify. Cancelling the dialog or declining the question ends it before anything has been
// touched.
void TBackupRestoreConfigPageForm::btnRestoreConfigClick()
{
    const QString root = Instance()->GetRootFolder();
    const QString file = ChooseRestoreFile(root);
    if (file.isEmpty())
        return;
    if (!AskConfirmation(this,
            FillPlaceholders(_("Are you sure that you want to import the configuration from %s? "
                               "This will overwrite the current configuration."),
                { file }),
            false))
        return;
    // The store writes what it holds first and lets go of its files, so that nothing it
    // kept in memory overwrites a restored file later; afterwards it reads them anew.
    const Ref<IConfiguration> config = Instance()->GetConfig();
    if (config)
        config->ReleaseAllFiles();
    TConfigRestoreResult result;
    // If unpacking throws, neither the second release nor the success message nor the notification
    // below is reached.
    try {
        result = RestoreConfigBackup(file, root);
    } catch (const EZipError& e) {
        throw Exception(e.Message());
    }
    // Drops whatever the store may have loaded again since the first release, so that later reads
    // see the restored files.
    if (config)
        config->ReleaseAllFiles();
    QString text = _("Configuration files have been imported successfully. Please restart this "
                     "application in order to review the new configuration.");
    // Skipped entries do not make the restore fail; they are listed one per line under the success
    // message.
    if (!result.Skipped.isEmpty())
        text += QStringLiteral("\n\n") + _("These entries were not extracted:") + QLatin1Char('\n')
            + result.Skipped.join(QLatin1Char('\n'));
    ShowInformation(text);
    // Comes last, after the user has closed the message, and is sent even if some entries were
    // skipped.
    NotifyConfigReplaced();
}
