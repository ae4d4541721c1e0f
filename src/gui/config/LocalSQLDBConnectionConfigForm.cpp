/*
 * Edits a database connection that lives in a single file: choosing or creating the file,
 * converting an old one, compacting it and naming a backup before an upgrade. The read-only file
 * name edit is the shared state: GetConnectionString builds from it, both warnings read it, and
 * its change signal switches the conversion button. OpenDatabaseFile and CreateDatabaseFile bring
 * in a new file, and each leaves the old name in the edit on failure. OK stays disabled until a
 * file is loaded, opened or set up.
 */
#include "gui/config/LocalSQLDBConnectionConfigForm.h"

#include "gui/config/DBLiteUnicodeConverterForm.h"

#include "gui/framework/ConfirmationBox.h"
#include "gui/framework/MessageDialogs.h"
#include "gui/framework/PlaylistFileDialogs.h"

#include "db/intf/SQLDBConnectionIntf.h"

#include "core/FileRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/Translate.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <sys/vfs.h>

namespace {

// Whether the folder of the file lies on a file system of another computer.
bool OnNetworkFileSystem(const QString& iFilename)
{
    if (IsUNCPath(iFilename))
        return true;
    struct statfs info { };
    // The folder is asked, not the file, because a database about to be created doesn't exist yet.
    // If statfs fails the file counts as local and no warning appears.
    const QByteArray folder = QFile::encodeName(QFileInfo(iFilename).absolutePath());
    if (statfs(folder.constData(), &info) != 0)
        return false;
    // f_type is a signed type on some platforms, where 0xFF534D42 can show up as a negative
    // number; the cast lets it match the unsigned constants.
    switch (static_cast<unsigned long>(info.f_type)) {
    case 0x6969UL: // NFS
    case 0x517BUL: // SMB
    case 0xFF534D42UL: // CIFS
    case 0xFE534D42UL: // SMB2
    case 0x65735546UL: // FUSE (sshfs and the like)
        return true;
    default:
        return false;
    }
}

} // namespace

const TConfigFormClass& TLocalSQLDBConnectionConfigForm::Class()
{
    static const TConfigFormClass sClass
        = ConfigFormClassOf<TLocalSQLDBConnectionConfigForm>("TLocalSQLDBConnectionConfigForm",
            TBaseSQLDBConnectionConfigForm::Class(), { ILocalSQLDBConnection::IID });
    return sClass;
}

TLocalSQLDBConnectionConfigForm::TLocalSQLDBConnectionConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext,
    const TConfigFormClass* iClass)
    : TBaseSQLDBConnectionConfigForm(
        iOwner, iInstance, iObject, iContext, iClass ? iClass : &Class())
{
    QFormLayout* file = AddConnectionGroup(QStringLiteral("gbFile"), _("Database File"));
    auto* note = new QLabel(_("In local mode, all data is saved in a single file. You can either "
                              "choose an existing database file or create a new one."));
    note->setWordWrap(true);
    file->addRow(note);
    edFilename = new QLineEdit;
    edFilename->setObjectName(QStringLiteral("edFilename"));
    // The name changes only from code, so typing can't get round the database ID check in
    // OpenDatabaseFile.
    edFilename->setReadOnly(true);
    file->addRow(_("Filename:"), edFilename);
    btnSelectFilename = new QPushButton(_("Open existing database..."));
    btnSelectFilename->setObjectName(QStringLiteral("btnSelectFilename"));
    btnNew = new QPushButton(_("Create new database..."));
    btnNew->setObjectName(QStringLiteral("btnNew"));
    file->addRow(btnSelectFilename);
    file->addRow(btnNew);
    connect(btnSelectFilename, &QPushButton::clicked, this, [this] {
        TFileDialogRequest request;
        request.Title = _("Select Database File");
        request.FileName = edFilename->text();
        request.Filter = _("All supported files") + QStringLiteral("|*.qvdb;*.db|")
            + _("Database Files (*.qvdb)") + QStringLiteral("|*.qvdb|")
            + _("Database Files (v4.3 and below) (*.db)") + QStringLiteral("|*.db|")
            + _("Any file (*.*)") + QStringLiteral("|*.*");
        request.DefaultSuffix = QStringLiteral("db");
        const TFileDialogResult chosen = RunFileDialog(request);
        if (chosen.Accepted && !chosen.Files.isEmpty())
            OpenDatabaseFile(chosen.Files.first());
    });
    connect(btnNew, &QPushButton::clicked, this, [this] {
        TFileDialogRequest request;
        request.Save = true;
        request.Title = _("Create New Database Instance");
        request.FileName
            = QDir(Instance()->GetRootFolder()).filePath(QStringLiteral("database.qvdb"));
        request.Filter = _("Database Files (*.qvdb)") + QStringLiteral("|*.qvdb");
        request.DefaultSuffix = QStringLiteral("qvdb");
        const TFileDialogResult chosen = RunFileDialog(request);
        if (chosen.Accepted && !chosen.Files.isEmpty())
            CreateDatabaseFile(chosen.Files.first());
    });

    // The tab belongs to the base class and is found by its object name, which must stay in step
    // with the one set there.
    if (auto* advanced = pcMain->findChild<QWidget*>(QStringLiteral("tsAdvanced")))
        if (auto* layout = qobject_cast<QFormLayout*>(advanced->layout())) {
            QFormLayout* performance
                = AddGroup(layout, QStringLiteral("gbPerformance"), _("Performance"));
            cbSynchronousMode = new QComboBox;
            cbSynchronousMode->setObjectName(QStringLiteral("cbSynchronousMode"));
            // The entries are the very texts stored in the connection, so they stay untranslated;
            // the first is the empty mode.
            cbSynchronousMode->addItems({ QString(), QStringLiteral("OFF"),
                QStringLiteral("NORMAL"), QStringLiteral("FULL") });
            performance->addRow(_("Synchronous Mode:"), cbSynchronousMode);
        }

    QFormLayout* unicode
        = AddGroup(UpgradePage(), QStringLiteral("gbUnicode"), _("Unicode Conversion"));
    auto* unicodeNote = new QLabel(_("Database files created with version 4.3 or below (*.db) must "
                                     "be converted to Unicode format (*.qvdb) in order to be used "
                                     "with this program version."));
    unicodeNote->setWordWrap(true);
    unicode->addRow(unicodeNote);
    btnConvertToUnicode = new QPushButton(_("Convert to Unicode (*.qvdb)"));
    btnConvertToUnicode->setObjectName(QStringLiteral("btnConvertToUnicode"));
    btnConvertToUnicode->setEnabled(false);
    unicode->addRow(btnConvertToUnicode);
    // textChanged also fires for setText, the way this read-only edit changes. "old.db" enables
    // the button, "new.QVDB" and an empty name disable it.
    connect(edFilename, &QLineEdit::textChanged, this, [this](const QString& iName) {
        btnConvertToUnicode->setEnabled(
            !iName.isEmpty() && QFileInfo(iName).suffix().toLower() != QLatin1String("qvdb"));
    });
    connect(btnConvertToUnicode, &QPushButton::clicked, this, [this] {
        TDBLiteUnicodeConverterForm converter(this, Instance());
        converter.SetInputFilename(edFilename->text());
        // On success the form moves on to the converted file, and OK then saves that name.
        if (converter.exec() == QDialog::Accepted)
            edFilename->setText(converter.GetOutputFilename());
    });

    QFormLayout* vacuum = AddGroup(MaintenancePage(), QStringLiteral("gbVacuum"), _("VACUUM"));
    vacuum->addRow(new QLabel(_("Free up space occupied by deleted records.")));
    btnVacuum = new QPushButton(_("Perform now"));
    btnVacuum->setObjectName(QStringLiteral("btnVacuum"));
    vacuum->addRow(btnVacuum);
    connect(btnVacuum, &QPushButton::clicked, this, [this] { Guarded([this] { Vacuum(); }); });
    // Off until there is a database: DoLoad, OpenDatabaseFile and SetupDone turn it on.
    btnOk->setEnabled(false);
}

// Throws EMessage when no file is chosen, so a caller must be ready for it. The mode is fixed at
// FULL for connections made from this string; the mode selected in the combo box is stored by
// DoSave and plays no part here.
QString TLocalSQLDBConnectionConfigForm::GetConnectionString()
{
    if (edFilename->text().isEmpty())
        throw EMessage(_("Please select a database file first."));
    return DBConnectionTools().LocalConnectionString(
        edFilename->text(), QStringLiteral("FULL"), edExtraConnectionOptions->text());
}

void TLocalSQLDBConnectionConfigForm::DoLoad()
{
    TBaseSQLDBConnectionConfigForm::DoLoad();
    if (const Ref<ILocalSQLDBConnection> local = Supports<ILocalSQLDBConnection>(EditedObject())) {
        edFilename->setText(local->GetFilename());
        cbSynchronousMode->setCurrentText(local->GetSynchronousMode());
    }
    btnOk->setEnabled(!edFilename->text().isEmpty());
    WarnIfOldFileFormat();
}

void TLocalSQLDBConnectionConfigForm::DoSave()
{
    TBaseSQLDBConnectionConfigForm::DoSave();
    if (const Ref<ILocalSQLDBConnection> local = Supports<ILocalSQLDBConnection>(EditedObject())) {
        local->SetFilename(edFilename->text());
        local->SetSynchronousMode(cbSynchronousMode->currentText());
    }
}

// Returns false and puts the previous name back when an existing file can't be deleted or the
// setup fails; true means the edit names the new database.
bool TLocalSQLDBConnectionConfigForm::CreateDatabaseFile(
    const QString& iFilename, const QString& iAdminPassword)
{
    const QString previous = edFilename->text();
    // The name goes in first because GetConnectionString and the network warning read it from the
    // edit, so from here on they refer to the new file.
    edFilename->setText(iFilename);
    // An existing file is removed so that the setup starts from nothing instead of meeting old
    // tables.
    if (QFileInfo::exists(iFilename) && !QFile::remove(iFilename)) {
        edFilename->setText(previous);
        ShowErrorBox(this, _("Cannot delete %1.").arg(iFilename));
        return false;
    }
    WarnIfNetworkShare();
    if (!SetupDatabase(iAdminPassword)) {
        edFilename->setText(previous);
        return false;
    }
    return true;
}

bool TLocalSQLDBConnectionConfigForm::OpenDatabaseFile(const QString& iFilename)
{
    QString id;
    // The file is tried before anything on the form changes. The connection string is built from
    // iFilename, not through GetConnectionString, which would give the file still shown in the
    // edit. A file without a dbid row in its config table throws inside Guarded, found becomes
    // false and the form stays as it was.
    const bool found = Guarded([&] {
        const QString options = edExtraConnectionOptions->text();
        const SQLConnectionPtr c = CreateSQLConnection(
            DBConnectionTools().LocalConnectionString(iFilename, QStringLiteral("FULL"), options));
        c->SetLockWait(true);
        SQLResultSetPtr r
            = c->PrepareStatement(QStringLiteral("SELECT value FROM config WHERE name='dbid'"))
                  ->ExecuteQueryPrepared();
        if (!r->First())
            throw EMessage(_("Database ID not found in config table."));
        id = r->GetString(1);
    });
    if (!found)
        return false;
    edDatabaseID->setText(id);
    edFilename->setText(iFilename);
    btnOk->setEnabled(true);
    // Both warnings read the edit, so they come after its new text is set.
    WarnIfNetworkShare();
    WarnIfOldFileFormat();
    return true;
}

bool TLocalSQLDBConnectionConfigForm::OkEnabled() const
{
    return btnOk->isEnabled();
}

// The button runs this inside Guarded; an exception leaving RunOnConnection skips the completion
// message.
void TLocalSQLDBConnectionConfigForm::Vacuum()
{
    if (!AskConfirmation(this, _("Perform maintenance task? This may take a few minutes."), true))
        return;
    RunOnConnection(_("VACUUM"), [](const SQLConnectionPtr& iConnection) {
        iConnection->PrepareStatement(QStringLiteral("VACUUM"))->ExecuteUpdatePrepared();
    });
    ShowInformation(_("Task completed."));
}

// False cancels the upgrade. Declining the backup returns true with ioBackupFile untouched, so the
// upgrade goes on without one.
bool TLocalSQLDBConnectionConfigForm::BeforeUpgrade(QString& ioBackupFile)
{
    if (!AskConfirmation(
            this, _("Create a backup copy of the database file before upgrade?"), true))
        return true;
    const QString source = edFilename->text();
    // The text of lblUpgradeCurrent becomes an extra suffix: "music.qvdb" with "12" gives
    // "music.qvdb.12". If a file of that name exists it is kept and the upgrade is cancelled.
    const QString backup = source + u'.' + lblUpgradeCurrent->text();
    if (QFileInfo::exists(backup)) {
        ShowErrorBox(
            this, _("Error copying \"%1\" to \"%2\". Upgrade canceled.").arg(source, backup));
        return false;
    }
    // A consistent copy written by the database itself before the first step.
    ioBackupFile = backup;
    return true;
}

void TLocalSQLDBConnectionConfigForm::UpgradeDone(const QString& iBackupFile)
{
    if (!iBackupFile.isEmpty())
        ShowInformation(_("Database file backup saved to \"%1\".").arg(iBackupFile));
}

void TLocalSQLDBConnectionConfigForm::SetupDone()
{
    btnOk->setEnabled(true);
}

void TLocalSQLDBConnectionConfigForm::WarnIfOldFileFormat()
{
    // Narrower than the conversion button's test: "x.dat" enables the button but brings no
    // warning, while "x.DB" does both.
    if (QFileInfo(edFilename->text()).suffix().toLower() == QLatin1String("db"))
        ShowInformation(_("Warning: Please perform a Unicode conversion on the Upgrade tab in "
                          "order to use this database file with this program version."));
}

void TLocalSQLDBConnectionConfigForm::WarnIfNetworkShare()
{
    if (OnNetworkFileSystem(edFilename->text()))
        ShowInformation(_("The database file appears to be located on a network share. This may "
                          "lead to data corruption. It is generally recommended to store the "
                          "database file on the local hard drive."));
}
