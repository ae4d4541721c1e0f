/*
 * Shows the dialog that copies a database into a local file or an SQL database, and starts the
 * copy. OpenDBAdminDump checks the permission and runs the form; the form takes its starting
 * values from the presenter, and on OK Collect hands the controls' state back to it. The presenter
 * then checks the values and does the copying under a progress display. A problem, a run that
 * reports no success or an exception leaves the dialog open with its entries, so the user can
 * correct them and try again.
 */
#include "gui/database/dialogs/DBAdminDumpForm.h"

#include "gui/database/dialogs/DBAdminDumpPresenter.h"

#include "gui/framework/ConfirmationBox.h"
#include "gui/framework/DialogButtons.h"
#include "gui/framework/MessageDialogs.h"
#include "gui/framework/PlaylistFileDialogs.h"
#include "gui/framework/ProgressFormIndicator.h"

#include "db/intf/SQLServerTypes.h"

#include "core/DateTimeRoutines.h"
#include "core/TextRoutines.h"
#include "core/Translate.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include <exception>

namespace {

// Built on the first call and kept until the program ends, so the address given to the base class
// stays valid for every form.
const TFormClass& DBAdminDumpFormClass()
{
    static const TFormClass sClass = [] {
        TFormClass c;
        c.ID = QStringLiteral("DBAdminDump");
        return c;
    }();
    return sClass;
}

// The date is set in the constructor of the picker, before any signal is connected, so the
// starting value does not count as a change by the user.
QDateEdit* DatePicker(const QString& iName, TDateTime iDate, QWidget* iParent)
{
    auto* picker = new QDateEdit(DateTimeToQDate(iDate), iParent);
    picker->setObjectName(iName);
    picker->setCalendarPopup(true);
    return picker;
}

} // namespace

// The presenter is made before the body runs, because the controls below read their starting
// values from it. The widgets get the form or a group box as parent and are deleted with it.
TDBAdminDumpForm::TDBAdminDumpForm(
    QWidget* iOwner, const Ref<IDBAccess>& iDBAccess, const Ref<IInstanceData>& iInstance)
    : TBaseDBAccessForm(iOwner, iDBAccess, iInstance, &DBAdminDumpFormClass())
    , fPresenter(
          std::make_unique<TDBAdminDumpPresenter>(iDBAccess, DateFromQDate(QDate::currentDate())))
{
    setObjectName(QStringLiteral("DBAdminDumpForm"));
    setWindowFlags(Qt::Dialog);
    setWindowTitle(_("Clone Database"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(_("This dialog allows you to copy over the contents of this "
                               "database to a new database, which can either be a local "
                               "database file, or an empty SQL database."),
        this);
    // Without wrapping, the text would stay on one line and force the dialog to that width.
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto* target = new QGroupBox(_("Target"), this);
    auto* targetLayout = new QGridLayout(target);
    rbSQLite = new QRadioButton(_("Local database file (SQLite):"), target);
    rbSQLite->setObjectName(QStringLiteral("rbSQLite"));
    // The local file is the starting choice. Both radio buttons have the same parent, so Qt
    // unchecks one when the other is checked, and Collect needs to read just this one.
    rbSQLite->setChecked(true);
    targetLayout->addWidget(rbSQLite, 0, 0, 1, 2);
    auto* fileRow = new QHBoxLayout;
    edFilename = new QLineEdit(target);
    edFilename->setObjectName(QStringLiteral("edFilename"));
    fileRow->addWidget(edFilename, 1);
    btnSelectFilename = new QPushButton(QStringLiteral("..."), target);
    btnSelectFilename->setObjectName(QStringLiteral("btnSelectFilename"));
    // Keeps Enter from pressing this button; OK is made the default button further down.
    btnSelectFilename->setAutoDefault(false);
    fileRow->addWidget(btnSelectFilename);
    targetLayout->addLayout(fileRow, 1, 0, 1, 2);
    rbNetworked = new QRadioButton(_("SQL database"), target);
    rbNetworked->setObjectName(QStringLiteral("rbNetworked"));
    targetLayout->addWidget(rbNetworked, 2, 0, 1, 2);
    auto* server = new QFormLayout;
    // Makes the plain text fields of the server part, each with an object name to find it by.
    const auto edit = [target](const QString& iName) {
        auto* e = new QLineEdit(target);
        e->setObjectName(iName);
        return e;
    };
    edHost = edit(QStringLiteral("edHost"));
    server->addRow(_("Hostname:"), edHost);
    edDatabase = edit(QStringLiteral("edDatabase"));
    server->addRow(_("Database:"), edDatabase);
    edUser = edit(QStringLiteral("edUser"));
    server->addRow(_("User:"), edUser);
    edPassword = edit(QStringLiteral("edPassword"));
    edPassword->setEchoMode(QLineEdit::Password);
    // No right-click menu on the password field; typing and the keyboard shortcuts are not
    // affected.
    edPassword->setContextMenuPolicy(Qt::NoContextMenu);
    server->addRow(_("Password:"), edPassword);
    cbDatabaseType = new QComboBox(target);
    cbDatabaseType->setObjectName(QStringLiteral("cbDatabaseType"));
    // In the order of the server types, which the index stands for.
    cbDatabaseType->addItems(SQLServerTypeCaptions());
    server->addRow(_("Type:"), cbDatabaseType);
    edExtraOptions = edit(QStringLiteral("edExtraOptions"));
    server->addRow(_("Options:"), edExtraOptions);
    targetLayout->addLayout(server, 3, 0, 1, 2);
    layout->addWidget(target);

    auto* options = new QGroupBox(_("Options"), this);
    auto* optionsLayout = new QGridLayout(options);
    cbIncludePlaylists = new QCheckBox(_("Include playlists"), options);
    cbIncludePlaylists->setObjectName(QStringLiteral("cbIncludePlaylists"));
    // The starting states come from the presenter, so a changed default there shows here without
    // an edit.
    cbIncludePlaylists->setChecked(fPresenter->IncludePlaylists);
    optionsLayout->addWidget(cbIncludePlaylists, 0, 0);
    cbLimitPlaylists = new QCheckBox(_("But not older than"), options);
    cbLimitPlaylists->setObjectName(QStringLiteral("cbLimitPlaylists"));
    optionsLayout->addWidget(cbLimitPlaylists, 0, 1);
    dtpPlaylistsLimit
        = DatePicker(QStringLiteral("dtpPlaylistsLimit"), fPresenter->PlaylistsLimit, options);
    optionsLayout->addWidget(dtpPlaylistsLimit, 0, 2);
    cbIncludeHistory = new QCheckBox(_("Include playback history"), options);
    cbIncludeHistory->setObjectName(QStringLiteral("cbIncludeHistory"));
    cbIncludeHistory->setChecked(fPresenter->IncludeHistory);
    optionsLayout->addWidget(cbIncludeHistory, 1, 0);
    cbLimitHistory = new QCheckBox(_("But not older than"), options);
    cbLimitHistory->setObjectName(QStringLiteral("cbLimitHistory"));
    optionsLayout->addWidget(cbLimitHistory, 1, 1);
    dtpHistoryLimit
        = DatePicker(QStringLiteral("dtpHistoryLimit"), fPresenter->HistoryLimit, options);
    optionsLayout->addWidget(dtpHistoryLimit, 1, 2);
    cbIncludeIcons = new QCheckBox(_("Include icons"), options);
    cbIncludeIcons->setObjectName(QStringLiteral("cbIncludeIcons"));
    cbIncludeIcons->setChecked(fPresenter->IncludeIcons);
    optionsLayout->addWidget(cbIncludeIcons, 2, 0);
    cbChangeDatabaseID = new QCheckBox(_("Change Database ID to"), options);
    cbChangeDatabaseID->setObjectName(QStringLiteral("cbChangeDatabaseID"));
    optionsLayout->addWidget(cbChangeDatabaseID, 3, 0);
    edDatabaseID = new QLineEdit(fPresenter->DatabaseID, options);
    edDatabaseID->setObjectName(QStringLiteral("edDatabaseID"));
    // The whole ID, with room for the button.
    edDatabaseID->setMinimumWidth(edDatabaseID->fontMetrics().horizontalAdvance(
        fPresenter->DatabaseID + QStringLiteral("MMMM")));
    // Shows the ID from its beginning should the field be narrower than the text, as the cursor
    // would otherwise sit at the end.
    edDatabaseID->setCursorPosition(0);
    QAction* fresh = edDatabaseID->addAction(
        style()->standardIcon(QStyle::SP_BrowserReload), QLineEdit::TrailingPosition);
    fresh->setToolTip(_("New ID"));
    optionsLayout->addWidget(edDatabaseID, 3, 1, 1, 2);
    optionsLayout->setColumnStretch(2, 1);
    layout->addWidget(options);
    layout->addStretch(1);

    const TOkCancelButtons buttons = AddOkCancelRow(this, layout);
    btnOk = buttons.Ok;
    btnCancel = buttons.Cancel;
    btnOk->setDefault(true);

    // textEdited reports typing but not setText, so typing a name selects the file target, while
    // code that fills the field has to select it itself.
    connect(edFilename, &QLineEdit::textEdited, this, [this] { rbSQLite->setChecked(true); });
    connect(btnSelectFilename, &QPushButton::clicked, this, [this] { btnSelectFilenameClick(); });
    // dateChanged also fires for changes made by code. It is connected after the pickers got their
    // starting dates, so the limits are not ticked by opening the dialog.
    connect(dtpPlaylistsLimit, &QDateEdit::dateChanged, this,
        [this] { cbLimitPlaylists->setChecked(true); });
    connect(dtpHistoryLimit, &QDateEdit::dateChanged, this,
        [this] { cbLimitHistory->setChecked(true); });
    connect(edDatabaseID, &QLineEdit::textEdited, this,
        [this] { cbChangeDatabaseID->setChecked(true); });
    // Setting the text from code does not emit textEdited, so the box is ticked here as well.
    // Without that the new ID would be shown while Collect reports no change of ID.
    connect(fresh, &QAction::triggered, this, [this] {
        edDatabaseID->setText(CreateGUIDString());
        cbChangeDatabaseID->setChecked(true);
    });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { EndModal(false); });
}

TDBAdminDumpForm::~TDBAdminDumpForm() = default;

// Lets the user choose the target file, starting from the name already entered. Cancelling changes
// neither the name nor the selected target.
void TDBAdminDumpForm::btnSelectFilenameClick()
{
    TFileDialogRequest request;
    request.Save = true;
    request.Title = _("Dump Database to Local Database File");
    request.Filter = _("Database Files (*.qvdb)") + QStringLiteral("|*.qvdb");
    request.DefaultSuffix = QStringLiteral("qvdb");
    request.FileName = edFilename->text();
    const TFileDialogResult chosen = RunFileDialog(request);
    if (!chosen.Accepted || chosen.Files.isEmpty())
        return;
    edFilename->setText(chosen.Files.first());
    // The name was set from code, which does not trigger the connection for typed text.
    rbSQLite->setChecked(true);
}

// Copies every control into the presenter without checking anything, including the fields of the
// target that is not selected; Local tells which ones count. It has to run before Problem and Run,
// which work on the presenter's values and not on the controls.
void TDBAdminDumpForm::Collect()
{
    TDBAdminDumpPresenter& p = *fPresenter;
    p.Local = rbSQLite->isChecked();
    p.FileName = edFilename->text();
    // The index is cast straight to the enum: the second caption, index 1, gives the server type
    // with the value 1. Captions and enum must therefore keep the same order.
    p.ServerType = static_cast<TDBSQLServerType>(cbDatabaseType->currentIndex());
    p.Host = edHost->text();
    p.Database = edDatabase->text();
    p.User = edUser->text();
    p.Password = edPassword->text();
    p.ExtraOptions = edExtraOptions->text();
    p.IncludePlaylists = cbIncludePlaylists->isChecked();
    // The date below is copied even when its limit is off, so the flag and the date have to be
    // read together.
    p.LimitPlaylists = cbLimitPlaylists->isChecked();
    p.PlaylistsLimit = DateFromQDate(dtpPlaylistsLimit->date());
    p.IncludeHistory = cbIncludeHistory->isChecked();
    p.LimitHistory = cbLimitHistory->isChecked();
    p.HistoryLimit = DateFromQDate(dtpHistoryLimit->date());
    p.IncludeIcons = cbIncludeIcons->isChecked();
    p.ChangeDatabaseID = cbChangeDatabaseID->isChecked();
    p.DatabaseID = edDatabaseID->text();
}

// Goes from confirmation to collecting, checking and copying, and closes the dialog only after the
// last step. Each earlier exit returns to the open dialog.
void TDBAdminDumpForm::btnOkClick()
{
    if (!AskConfirmation(this,
            _("This will override all data in the target database. Do you really want to "
              "continue?"),
            false))
        return;
    // Collected anew on each attempt, so corrections made after an error message are taken over.
    Collect();
    const QString problem = fPresenter->Problem();
    // An empty text means that the values can be used; otherwise it is the message for the user,
    // and no copying has begun.
    if (!problem.isEmpty()) {
        ShowErrorBox(this, problem);
        return;
    }
    try {
        TProgressFormIndicator progress(Instance(), _("Clone Database"), false, acAlways, this);
        // The copying is handed to the progress form as a function, along with the indicator to
        // report to. A false result means that the run did not complete, and the dialog stays open
        // without a further message.
        if (!progress.Run(
                [this](const Ref<IProgressIndicator>& iProgress) { fPresenter->Run(iProgress); }))
            return;
    } catch (const std::exception& e) {
        // Failures during the copying end here as a message box instead of leaving the click
        // handler. The text is read as UTF-8, so that characters outside ASCII survive.
        ShowErrorBox(this, QString::fromUtf8(e.what()));
        return;
    }
    // The one path that closes with success; ShowModal then returns true to OpenDBAdminDump.
    EndModal(true);
}

// Returns true when the copy was completed, and false both when the user lacks the permission and
// when the dialog was cancelled. The permission is checked before the form exists, so a user
// without it sees just the message.
bool OpenDBAdminDump(
    QWidget* iOwner, const Ref<IDBAccess>& iDBAccess, const Ref<IInstanceData>& iInstance)
{
    if (!TDBAdminDumpPresenter::Permitted(iDBAccess)) {
        ShowErrorBox(iOwner, _("Only the administrator may copy the database."));
        return false;
    }
    // Lives on the stack: ShowModal returns after the dialog has closed, and the form with its
    // presenter, entered password included, is destroyed on return.
    TDBAdminDumpForm form(iOwner, iDBAccess, iInstance);
    return form.ShowModal();
}
