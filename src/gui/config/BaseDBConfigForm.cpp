/*
 * Edits a database connection: login, cache, station, options and storage redirection. Simple
 * fields travel through fLinks, while DoLoad and DoSave carry the login method, the options and
 * the three location lists. Buttons that need the server go through Request, which runs one call
 * under a progress window and throws on cancel or error; Guarded wraps those actions and turns
 * exceptions into a message box. The storage tree is a view rebuilt from fStorages and the
 * location lists, and a row's number is its index in whichever of them is the source.
 */
#include "gui/config/BaseDBConfigForm.h"

#include "gui/config/ConfigSheetControls.h"
#include "gui/config/DBDBStorageOverrideEditForm.h"

#include "gui/framework/GUIEnumSet.h"
#include "gui/framework/GUITools.h"
#include "gui/framework/MessageDialogs.h"
#include "gui/framework/ProgressFormIndicator.h"
#include "gui/framework/SignInForm.h"

#include "db/intf/DBAuthClientIntf.h"
#include "app/DBConnectionIntf.h"
#include "db/intf/DatabaseIntf.h"

#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QLineEdit* NewEdit(const QString& iName)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(iName);
    return edit;
}

QPushButton* NewButton(const QString& iName, const QString& iCaption)
{
    auto* button = new QPushButton(iCaption);
    button->setObjectName(iName);
    return button;
}

QSpinBox* NewSpin(const QString& iName, int iMin, int iMax)
{
    auto* spin = new QSpinBox;
    spin->setObjectName(iName);
    spin->setRange(iMin, iMax);
    return spin;
}

QLabel* NewNote(const QString& iText)
{
    auto* label = new QLabel(iText);
    label->setWordWrap(true);
    return label;
}

// Sets, replaces or removes the "ID=path" line of one storage. With the line "3=D:\Old", the value
// "E:\New" turns it into "3=E:\New", and an empty value deletes it. An empty value for an unknown
// ID changes nothing, so no line without a path is added.
void SetLocation(const Ref<IStrings>& iList, const QString& iID, const QString& iValue)
{
    const int index = iList->IndexOfName(iID);
    if (iValue.isEmpty()) {
        if (index >= 0)
            iList->Delete(index);
    } else if (index >= 0) {
        iList->SetItem(index, iID + u'=' + iValue);
    } else {
        iList->AddValue(iID, iValue);
    }
}

} // namespace

const TConfigFormClass& TBaseDBConfigForm::Class()
{
    // Abstract: made only as a descendant, and never registered itself.
    static const TConfigFormClass sClass = [] {
        TConfigFormClass c;
        c.Form.ID = QStringLiteral("TBaseDBConfigForm");
        c.Form.Description = c.Form.ID;
        c.Form.Parent = &TBaseDatabaseConfigForm::Class().Form;
        c.Parent = &TBaseDatabaseConfigForm::Class();
        return c;
    }();
    return sClass;
}

// The three location lists start out empty rather than null, because the storage functions use
// them without a check and DoLoad leaves them alone if the object is no IDBConnection.
TBaseDBConfigForm::TBaseDBConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
    const Ref<IInterface>& iObject, TEditContext iContext, const TConfigFormClass* iClass)
    : TBaseDatabaseConfigForm(iOwner, iInstance, iObject, iContext, iClass ? iClass : &Class())
    , fOverrideLocations(CreateStrings())
    , fBackupLocations(CreateStrings())
    , fCacheLocations(CreateStrings())
{
    // Connection.
    fConnectionPage = AddPage(QStringLiteral("tsConnection"), _("Connection"));
    QFormLayout* login = AddGroup(fConnectionPage, QStringLiteral("gbLogin"), _("Database Login"));
    rbAuthMethodCredentials = new QRadioButton(_("Authenticate with username/password"));
    rbAuthMethodCredentials->setObjectName(QStringLiteral("rbAuthMethodCredentials"));
    login->addRow(rbAuthMethodCredentials);
    edAuthUser = NewEdit(QStringLiteral("edAuthUser"));
    login->addRow(_("User:"), edAuthUser);
    edAuthPassword = NewEdit(QStringLiteral("edAuthPassword"));
    edAuthPassword->setEchoMode(QLineEdit::Password);
    login->addRow(_("Password:"), edAuthPassword);
    rbAuthMethodToken = new QRadioButton(_("Authenticate with token"));
    rbAuthMethodToken->setObjectName(QStringLiteral("rbAuthMethodToken"));
    login->addRow(rbAuthMethodToken);
    edAuthToken = NewEdit(QStringLiteral("edAuthToken"));
    edAuthToken->setEchoMode(QLineEdit::Password);
    btnAuthTokenSignIn = NewButton(QStringLiteral("btnAuthTokenSignIn"), _("Sign In..."));
    login->addRow(_("Token:"), FieldWithButton(edAuthToken, btnAuthTokenSignIn));
    btnTestConnectionAndLogin
        = NewButton(QStringLiteral("btnTestConnectionAndLogin"), _("Test Login"));
    fConnectionPage->addRow(btnTestConnectionAndLogin);
    // Typing into a login field selects the method it belongs to. textEdited fires for user input
    // but not for setText, so filling the fields from code does not override the stored method.
    connect(edAuthUser, &QLineEdit::textEdited, this,
        [this] { rbAuthMethodCredentials->setChecked(true); });
    connect(edAuthPassword, &QLineEdit::textEdited, this,
        [this] { rbAuthMethodCredentials->setChecked(true); });
    connect(
        edAuthToken, &QLineEdit::textEdited, this, [this] { rbAuthMethodToken->setChecked(true); });
    // The sign-in password goes from the dialog straight to SignIn; it is not copied into
    // edAuthPassword.
    connect(btnAuthTokenSignIn, &QPushButton::clicked, this, [this] {
        TSignInForm dialog(this);
        dialog.SetUser(edAuthUser->text());
        if (dialog.exec() == QDialog::Accepted)
            Guarded([&] { SignIn(dialog.GetUser(), dialog.GetPassword()); });
    });
    // The success message depends on Guarded returning true, so neither a failed nor a cancelled
    // test shows it.
    connect(btnTestConnectionAndLogin, &QPushButton::clicked, this, [this] {
        if (Guarded([this] { TestLogin(); }))
            ShowInformation(_("Database login OK."));
    });

    // Settings.
    QFormLayout* settings = AddPage(QStringLiteral("tsSettings"), _("Settings"));
    QFormLayout* cache = AddGroup(settings, QStringLiteral("gbCache"), _("Playlist Cache"));
    udPlaylistCacheHours = NewSpin(QStringLiteral("udPlaylistCacheHours"), 0, 32767);
    cache->addRow(_("Number of future playlists to keep in local cache:"), udPlaylistCacheHours);
    // Starts at 1, unlike the playlist count above, which may be 0.
    udPlaylistCacheInterval = NewSpin(QStringLiteral("udPlaylistCacheInterval"), 1, 32767);
    cache->addRow(_("Playlist cache update interval (minutes):"), udPlaylistCacheInterval);
    QFormLayout* id = AddGroup(settings, QStringLiteral("gbDatabaseID"), _("Database ID"));
    id->addRow(NewNote(_("The database ID is created automatically when you set up the "
                         "database. It should not be changed manually.")));
    edDatabaseID = NewEdit(QStringLiteral("edDatabaseID"));
    auto* fetchID = NewButton(QStringLiteral("btnDatabaseIDFetch"), _("Retrieve"));
    id->addRow(_("Database ID:"), FieldWithButton(edDatabaseID, fetchID));
    connect(
        fetchID, &QPushButton::clicked, this, [this] { Guarded([this] { FetchDatabaseID(); }); });
    QFormLayout* station = AddGroup(settings, QStringLiteral("gbStation"), _("Default Station"));
    edStation = NewEdit(QStringLiteral("edStation"));
    btnSelectStation = NewButton(QStringLiteral("btnSelectStation"), _("Select..."));
    station->addRow(_("Station ID:"), FieldWithButton(edStation, btnSelectStation));
    station->addRow(NewNote(_("If you have configured multiple stations, enter the ID of the "
                              "station that should be the default station. The default station "
                              "will also be used by the playout module when loading playlists "
                              "etc.")));
    connect(btnSelectStation, &QPushButton::clicked, this, [this] { SelectStation(); });
    QFormLayout* inbox = AddGroup(settings, QStringLiteral("gbInbox"), _("Audio File Inbox"));
    edInboxFolder = NewEdit(QStringLiteral("edInboxFolder"));
    btnInboxFolderSelect = NewButton(QStringLiteral("btnInboxFolderSelect"), QStringLiteral("..."));
    inbox->addRow(_("Folder:"), FieldWithButton(edInboxFolder, btnInboxFolderSelect));
    inbox->addRow(NewNote(_("The Database app will check this folder periodically for new "
                            "files. Click the Inbox button in the toolbar to import and delete "
                            "them,")));
    // A folder that no longer exists is not used as the starting point; the dialog then gets an
    // empty path. Cancel returns an empty string and keeps the old entry.
    connect(btnInboxFolderSelect, &QPushButton::clicked, this, [this] {
        const QString start
            = QDir(edInboxFolder->text()).exists() ? edInboxFolder->text() : QString();
        const QString folder
            = QFileDialog::getExistingDirectory(this, _("Audio File Inbox"), start);
        if (!folder.isEmpty())
            edInboxFolder->setText(folder);
    });

    // Options.
    QFormLayout* options = AddPage(QStringLiteral("tsOptions"), _("Options"));
    QFormLayout* optionGroup = AddGroup(options, QStringLiteral("gbOptions"), _("Options"));
    // Created without entries; DoLoad fills it from the connection's option set.
    clbOptions = NewCheckList(this, QStringLiteral("clbOptions"));
    optionGroup->addRow(clbOptions);

    // Storage redirection.
    QFormLayout* storages
        = AddPage(QStringLiteral("tsStorageRedirection"), _("Storage Redirection"));
    storages->addRow(NewNote(_("If you have a local mirror of any storage, this function allows "
                               "you to redirect all file accesses to that local directory.")));
    storages->addRow(NewNote(_("Before you can configure storage redirection, click the button "
                               "below to retrieve the list of available storages.")));
    btnStorageRetrieve
        = NewButton(QStringLiteral("btnStorageRetrieve"), _("Retrieve storage names"));
    storages->addRow(btnStorageRetrieve);
    vstStorages = new QTreeWidget;
    vstStorages->setObjectName(QStringLiteral("vstStorages"));
    vstStorages->setRootIsDecorated(false);
    vstStorages->setHeaderLabels({ _("Storage"), _("Redirect to") });
    vstStorages->header()->setStretchLastSection(true);
    storages->addRow(vstStorages);
    connect(btnStorageRetrieve, &QPushButton::clicked, this,
        [this] { Guarded([this] { RetrieveStorages(); }); });
    // Activation is the platform's own gesture, usually a double click or Enter, so rows can be
    // edited from the keyboard too.
    connect(vstStorages, &QTreeWidget::itemActivated, this,
        [this](QTreeWidgetItem* iRow) { EditStorage(iRow); });

    // Pairs each plain field with a property name. The login method, the options and the location
    // lists do not fit one widget and one property, which is why DoLoad and DoSave handle them by
    // hand.
    fLinks.append({ udPlaylistCacheHours, { QStringLiteral("PlaylistCacheHours"), {}, {} } });
    fLinks.append({ udPlaylistCacheInterval, { QStringLiteral("PlaylistCacheInterval"), {}, {} } });
    fLinks.append({ edDatabaseID, { QStringLiteral("DatabaseID"), {}, {} } });
    fLinks.append({ edStation, { QStringLiteral("Station"), {}, {} } });
    fLinks.append({ edAuthUser, { QStringLiteral("AuthUser"), {}, {} } });
    fLinks.append({ edAuthPassword, { QStringLiteral("AuthPassword"), {}, {} } });
    fLinks.append({ edAuthToken, { QStringLiteral("AuthToken"), {}, {} } });
    fLinks.append({ edInboxFolder, { QStringLiteral("InboxFolder"), {}, {} } });
    resize(660, 540);
}

TBaseDBConfigForm::~TBaseDBConfigForm() = default;

// Lets a descendant put its own group on the connection page, above the login. Each call inserts
// at row 0, so groups appear in reverse order of the calls: adding A and then B shows B, A, login.
// Returns the layout to fill with rows.
QFormLayout* TBaseDBConfigForm::AddConnectionGroup(const QString& iName, const QString& iCaption)
{
    auto* group = new QGroupBox(iCaption, fConnectionPage->parentWidget());
    group->setObjectName(iName);
    auto* layout = new QFormLayout(group);
    layout->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    fConnectionPage->insertRow(0, group);
    return layout;
}

// Reads the widgets, not the edited object, so the result reflects entries that have not been
// saved yet. User, password and token are all filled in whichever method is chosen; Method tells
// which of them count.
TDBAuthData TBaseDBConfigForm::GetAuthData() const
{
    TDBAuthData auth;
    auth.Method = rbAuthMethodToken->isChecked() ? amToken : amCredentials;
    auth.User = edAuthUser->text();
    auth.Password = edAuthPassword->text();
    auth.Token = edAuthToken->text();
    return auth;
}

// Runs the base class first, then loads what the links do not cover. An object without
// IDBConnection leaves the rest of the form as the constructor made it.
void TBaseDBConfigForm::DoLoad()
{
    TBaseDatabaseConfigForm::DoLoad();
    const Ref<IDBConnection> connection = Supports<IDBConnection>(EditedObject());
    if (!connection)
        return;
    setWindowTitle(connection->GetObjectClassDescription() + u' ' + _("Configuration"));
    (connection->GetAuthMethod() == amToken ? rbAuthMethodToken : rbAuthMethodCredentials)
        ->setChecked(true);
    // The default station can be changed only while the connection is closed; in any other state
    // the field and its button are disabled.
    const bool disconnected = connection->GetState() == dsDisconnected;
    edStation->setEnabled(disconnected);
    btnSelectStation->setEnabled(disconnected);
    TGUIEnumSet<TDBOption>::ToCheckListBox(clbOptions, connection->GetOptions());
    fOverrideLocations = connection->GetOverrideLocations();
    fBackupLocations = connection->GetBackupLocations();
    fCacheLocations = connection->GetCacheLocations();
    // Forgets a storage list fetched earlier, so the tree shows the configured redirections until
    // the user retrieves the names again.
    fStorages = nullptr;
    FillStorageTree();
}

// Mirrors DoLoad: whatever is read there by hand must be written here. The location lists are
// handed over whole, including entries for storages that the tree does not show.
void TBaseDBConfigForm::DoSave()
{
    TBaseDatabaseConfigForm::DoSave();
    const Ref<IDBConnection> connection = Supports<IDBConnection>(EditedObject());
    if (!connection)
        return;
    connection->SetAuthMethod(rbAuthMethodToken->isChecked() ? amToken : amCredentials);
    connection->SetOptions(TGUIEnumSet<TDBOption>::FromCheckListBox(clbOptions));
    connection->SetOverrideLocations(fOverrideLocations);
    connection->SetBackupLocations(fBackupLocations);
    connection->SetCacheLocations(fCacheLocations);
}

// Asks about a missing database ID, and only if the base class has not already refused. No saves
// without an ID, Yes fetches it first, and Cancel or closing the box stops the save.
void TBaseDBConfigForm::CanSave(bool& oAllowed)
{
    TBaseDatabaseConfigForm::CanSave(oAllowed);
    if (!oAllowed || !edDatabaseID->text().isEmpty())
        return;
    switch (ConfirmYesNoCancel(
        _("Database ID has not yet been retrieved. Do you want to retrieve it now?"))) {
    case QMessageBox::No:
        return;
    case QMessageBox::Yes:
        // A failed or cancelled fetch gives false and keeps the form open, so the user can correct
        // the connection or answer No next time.
        oAllowed = Guarded([this] { FetchDatabaseID(); });
        return;
    default:
        oAllowed = false;
        return;
    }
}

// Sends one request through a newly created backend and returns the answer, which can be null. A
// cancelled progress run becomes EProgressAborted, so callers need no separate check for it; they
// are expected to run inside Guarded or to handle exceptions themselves.
Ref<IPersistentStorage> TBaseDBConfigForm::Request(const QString& iMethod, const QString& iDocument,
    const QString& iStation, const Ref<IPersistentStorage>& iUpload)
{
    const Ref<IDBBackend> backend = CreateBackend();
    TDBRequest request;
    request.Method = iMethod;
    request.Document = iDocument;
    request.Station = iStation;
    request.UploadDocument = iUpload;
    Ref<IPersistentStorage> result;
    TProgressFormIndicator progress(Instance(), windowTitle(), false, acAlways, this);
    // The lambda writes to result and reads request by reference, so both must stay in scope until
    // Run returns.
    if (!progress.Run([&](const Ref<IProgressIndicator>& iProgress) {
            result = backend->ProcessRequest(request, iProgress.get());
        }))
        throw EProgressAborted();
    return result;
}

// Returns true if the action ran to its end, false if it threw. The handler for EProgressAborted
// stands first so that a cancel stays silent instead of reaching the error box. An exception not
// derived from std::exception passes through to the caller.
bool TBaseDBConfigForm::Guarded(const std::function<void()>& iAction)
{
    try {
        iAction();
        return true;
    } catch (const EProgressAborted&) {
        return false;
    } catch (const std::exception& e) {
        ShowErrorBox(this, QString::fromUtf8(e.what()));
        return false;
    }
}

// Trades user name and password for a token and switches the form to token login. On cancel it
// returns before touching the fields, so the former token and method remain.
void TBaseDBConfigForm::SignIn(const QString& iUser, const QString& iPassword)
{
    const Ref<IDBAuthClient> client = CreateAuthClient();
    QString refresh;
    QString token;
    TProgressFormIndicator progress(Instance(), _("Sign In"), false, acAlways, this);
    if (!progress.Run([&](const Ref<IProgressIndicator>&) {
            client->RequestToken(iUser, iPassword, refresh, token);
        }))
        return;
    edAuthToken->setText(token);
    // Needed here because setText does not emit textEdited, so the connection made in the
    // constructor does not select the token method.
    rbAuthMethodToken->setChecked(true);
}

// Ignores the answer: the login counts as good if the request does not throw. The station is a
// fixed "1", so an empty or wrong default station does not affect the test.
void TBaseDBConfigForm::TestLogin()
{
    Request(QStringLiteral("GET"), QStringLiteral("/ping"), QStringLiteral("1"));
}

void TBaseDBConfigForm::FetchDatabaseID()
{
    const Ref<IPersistentStorage> id
        = Request(QStringLiteral("GET"), QStringLiteral("/config/dbid"), edStation->text());
    // An answer that is missing or not a string clears the field rather than leaving an ID that
    // was not confirmed.
    edDatabaseID->setText(id && id->GetType() == ptString ? id->AsString()->GetValue() : QString());
}

// Returns the stations as "ID=Name", for example "2=Main", which serves both as the text in the
// selection list and as the source of the ID. An answer that is no array counts as no stations.
// Throws what Request throws.
QStringList TBaseDBConfigForm::StationLines()
{
    QStringList lines;
    const Ref<IPersistentStorage> list
        = Request(QStringLiteral("GET"), QStringLiteral("/stations"), edStation->text());
    if (!list || list->GetType() != ptArray)
        return lines;
    const Ref<IPersistentArray> stations = list->AsArray();
    for (int i = 0; i < stations->GetCount(); ++i) {
        const Ref<IPersistentStorage> element = stations->GetItem(i);
        // Elements that are not objects are left out, so a position in the result need not match
        // the position in the server's array.
        if (element->GetType() != ptObject)
            continue;
        const Ref<IPersistentObject> station = element->AsObject();
        lines << station->FindString(QStringLiteral("ID"), QString()) + u'='
                + station->FindString(QStringLiteral("Name"), QString());
    }
    return lines;
}

// Lets the user pick a station and puts its ID into the field. If the server has none, it offers
// to create one, posts it and reads the list again, because the ID is taken from the server's
// answer. Errors and cancels anywhere in the sequence end in the one Guarded call.
void TBaseDBConfigForm::SelectStation()
{
    Guarded([this] {
        QStringList lines = StationLines();
        if (lines.isEmpty()) {
            if (!ConfirmYesNo(
                    _("There are currently no stations defined. Do you want to create one?"), true))
                return;
            Ref<IPersistentObject> station = CreatePersistentObject();
            station->SetString(QStringLiteral("Name"), _("Default"));
            Request(
                QStringLiteral("POST"), QStringLiteral("/stations"), edStation->text(), station);
            lines = StationLines();
            if (lines.isEmpty())
                return;
        }
        // Preselects the station now in the field, or the first one if no ID matches. Comparing
        // the part before the first '=' keeps names that contain the sign harmless: "1=A=B" yields
        // "1".
        int current = 0;
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].section(u'=', 0, 0) == edStation->text())
                current = i;
        bool ok = false;
        const QString chosen = QInputDialog::getItem(
            this, _("Select Station"), _("Station:"), lines, current, false, &ok);
        if (ok)
            edStation->setText(chosen.section(u'=', 0, 0));
    });
}

// Replaces the storage list with the server's. On failure it drops the list, redraws the tree from
// the configured redirections and throws on, leaving the message to Guarded. The tree is thus
// rebuilt on both paths and never shows rows of a list that is gone.
void TBaseDBConfigForm::RetrieveStorages()
{
    fStorages = nullptr;
    try {
        const Ref<IPersistentStorage> list
            = Request(QStringLiteral("GET"), QStringLiteral("/storages"), edStation->text());
        if (list && list->GetType() == ptArray)
            fStorages = list->AsArray();
    } catch (...) {
        fStorages = nullptr;
        FillStorageTree();
        throw;
    }
    FillStorageTree();
}

// Translates a tree row into a storage ID, from the fetched list if there is one and otherwise
// from the names in the override list. It must use the same source as FillStorageTree, or rows and
// IDs drift apart. Empty for a fetched element that is not an object.
QString TBaseDBConfigForm::StorageID(int iRow) const
{
    if (fStorages) {
        const Ref<IPersistentStorage> element = fStorages->GetItem(iRow);
        return element->GetType() == ptObject
            ? element->AsObject()->FindString(QStringLiteral("ID"), QString())
            : QString();
    }
    return fOverrideLocations->GetName(iRow);
}

// Rebuilds all rows, one per element of the source, skipping none, since the row number serves as
// the index later. A storage with ID "3" and name "Music" shows as "Music"; before retrieval, or
// without a name, it shows as "3".
void TBaseDBConfigForm::FillStorageTree()
{
    vstStorages->clear();
    const int count = fStorages ? fStorages->GetCount() : fOverrideLocations->GetCount();
    for (int i = 0; i < count; ++i) {
        QString name = StorageID(i);
        if (fStorages && fStorages->GetItem(i)->GetType() == ptObject)
            name = fStorages->GetItem(i)->AsObject()->FindString(QStringLiteral("Name"), name);
        // The tree owns the item through the parent argument and deletes it at the next clear.
        new QTreeWidgetItem(vstStorages, { name, fOverrideLocations->GetValue(StorageID(i)) });
    }
}

// Gives the visible rows as text, name and redirection separated by a tab.
QStringList TBaseDBConfigForm::StorageRows() const
{
    QStringList rows;
    for (int i = 0; i < vstStorages->topLevelItemCount(); ++i)
        rows << vstStorages->topLevelItem(i)->text(0) + u'\t'
                + vstStorages->topLevelItem(i)->text(1);
    return rows;
}

void TBaseDBConfigForm::SetStorageLocations(
    int iRow, const QString& iOverride, const QString& iBackup, const QString& iCache)
{
    // Taken before the lists change: without a fetched list the ID comes from the override list
    // itself, and deleting a line there shifts the rows after it.
    const QString id = StorageID(iRow);
    if (id.isEmpty())
        return;
    SetLocation(fOverrideLocations, id, iOverride);
    SetLocation(fBackupLocations, id, iBackup);
    SetLocation(fCacheLocations, id, iCache);
    // Shows the new redirection and destroys the old items, so pointers to rows are invalid from
    // here on. Without a fetched list, a storage whose redirection was emptied loses its row.
    FillStorageTree();
}

void TBaseDBConfigForm::EditStorage(QTreeWidgetItem* iRow)
{
    // Gives -1 for an item that is not a top-level row of this tree.
    const int row = vstStorages->indexOfTopLevelItem(iRow);
    if (row < 0)
        return;
    const QString id = StorageID(row);
    Ref<IPersistentObject> storage;
    if (fStorages && fStorages->GetItem(row)->GetType() == ptObject) {
        storage = fStorages->GetItem(row)->AsObject();
    } else {
        // Before the names are retrieved there is no storage object to show, so the dialog gets a
        // stand-alone one that carries just the ID.
        storage = CreatePersistentObject();
        storage->SetString(QStringLiteral("ID"), id);
    }
    TDBDBStorageOverrideEditForm dialog(this, storage);
    dialog.SetOverrideLocation(fOverrideLocations->GetValue(id));
    dialog.SetBackupLocation(fBackupLocations->GetValue(id));
    dialog.SetCacheLocation(fCacheLocations->GetValue(id));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Passes the row number instead of the item, which does not survive the rebuild of the tree.
    // If the dialog is cancelled, the lists stay as they were.
    SetStorageLocations(
        row, dialog.GetOverrideLocation(), dialog.GetBackupLocation(), dialog.GetCacheLocation());
}
