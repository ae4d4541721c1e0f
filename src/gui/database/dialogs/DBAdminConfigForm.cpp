/*
 * Shows the database configuration in tabs and edits a model that is loaded before the pages are
 * built and filled. Sub-playlists, artist groups and folders reach the model as they are edited,
 * while plain fields wait for CollectControls when OK is pressed, after which the model saves.
 * Storage requests go to the database at once, so Cancel does not take them back. Loading, saving
 * and the station and storage requests run through RunRequestOffGuiThread, and fFilling keeps
 * changes made in code from being taken for user edits.
 */
#include "gui/database/dialogs/DBAdminConfigForm.h"

#include "gui/database/dialogs/AdminStoragesEditForm.h"
#include "gui/database/dialogs/DBAdminArtistGroupEditForm.h"
#include "gui/database/dialogs/DBAdminConfigModel.h"
#include "gui/database/dialogs/DBStorageTreeView.h"

#include "gui/database/common/DBRequestWait.h"
#include "gui/database/common/DBSelectFolderForm.h"
#include "gui/database/common/EditDBSchedulerSettingsForm.h"

#include "gui/framework/ConfigFormAdapter.h"
#include "gui/framework/ConfirmationBox.h"
#include "gui/framework/DialogButtons.h"
#include "gui/framework/EditStandardAttributesForm.h"
#include "gui/framework/MessageDialogs.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/DBImportSettings.h"
#include "db/intf/FolderTreeNode.h"

#include "core/DateTimeRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/StandardAttributeIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

const TFormClass& DBAdminConfigFormClass()
{
    // The constructor hands the address of this object to the base, so it has to be a static that
    // stays in place and not a temporary.
    static const TFormClass sClass = [] {
        TFormClass c;
        c.ID = QStringLiteral("DBAdminConfig");
        return c;
    }();
    return sClass;
}

QPushButton* AdminButton(
    const QString& iName, const QString& iCaption, QWidget* iParent, QBoxLayout* iLayout)
{
    auto* button = new QPushButton(iCaption, iParent);
    button->setObjectName(iName);
    iLayout->addWidget(button);
    return button;
}

// A page with its list above and a row of buttons below; the row's layout.
QHBoxLayout* AdminListPage(QWidget* iPage, QWidget* iList)
{
    // The list gets all the stretch, so it grows with the page while the buttons keep their
    // height. The row comes back empty, and callers end it with a stretch of their own to push the
    // buttons left.
    auto* layout = new QVBoxLayout(iPage);
    layout->addWidget(iList, 1);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    return row;
}

// Both trees use these numbers: the station list has the first two columns, the sub-playlist list
// all four. They have to match the order of the header labels and of the texts given to each new
// item.
constexpr int kAdminIDColumn = 0;
constexpr int kAdminNameColumn = 1;
constexpr int kAdminGroupColumn = 2;
constexpr int kAdminDurationColumn = 3;

} // namespace

TDBAdminConfigForm::TDBAdminConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
    const Ref<IDBAccess>& iDBAccess, const QString& iStation)
    : TBaseDBAccessForm(iOwner, iDBAccess, iInstance, &DBAdminConfigFormClass())
    , fModel(std::make_unique<TDBAdminConfigModel>(iInstance, iDBAccess, iStation))
{
    setObjectName(QStringLiteral("DBAdminConfigForm"));
    setWindowFlags(Qt::Dialog);
    setWindowTitle(_("Database Configuration"));
    // The code below relies on this work being done when the call returns: the page builders read
    // the model's station and attribute lists, and FillControls looks up folder names in fFolders.
    RunRequestOffGuiThread(QStringLiteral("DBAdminConfigLoad"), [this] {
        fModel->Load();
        fFolders = BuildFolderTree(DBAccess()->GetFolders(QString()), true);
    });
    auto* layout = new QVBoxLayout(this);
    pcPages = new QTabWidget(this);
    pcPages->setObjectName(QStringLiteral("pcPages"));
    layout->addWidget(pcPages, 1);
    // The order of the tabs matters, as Accept jumps to the sub-playlists by index 2. A tab
    // inserted before them means changing that number too.
    pcPages->addTab(StoragesPage(), _("Storages"));
    pcPages->addTab(StationsPage(), _("Stations"));
    pcPages->addTab(SubPlaylistsPage(), _("Sub-Playlists"));
    pcPages->addTab(SchedulerPage(), _("Mini Scheduler"));
    pcPages->addTab(AttributesPage(false), _("Standard Attributes"));
    pcPages->addTab(AttributesPage(true), _("Playlist Attributes"));
    pcPages->addTab(SettingsPage(), _("Settings"));
    const TOkCancelButtons buttons = AddOkCancelRow(this, layout);
    btnOk = buttons.Ok;
    btnCancel = buttons.Cancel;
    connect(btnOk, &QPushButton::clicked, this, [this] { Accept(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { EndModal(false); });
    // Comes after all pages are built, because it writes to widgets that the page builders create.
    FillControls();
    pcPages->setCurrentIndex(0);
    resize(760, 560);
}

TDBAdminConfigForm::~TDBAdminConfigForm() = default;

QWidget* TDBAdminConfigForm::StoragesPage()
{
    auto* page = new QWidget(this);
    vstStorages = new TDBStorageTreeView(page, Instance(), DBAccess(), fModel->Station());
    QHBoxLayout* row = AdminListPage(page, vstStorages);
    btnAddStorage = AdminButton(QStringLiteral("btnAddStorage"), _("Add..."), page, row);
    btnRemoveStorage = AdminButton(QStringLiteral("btnRemoveStorage"), _("Remove"), page, row);
    btnEditStorage = AdminButton(QStringLiteral("btnEditStorage"), _("Edit..."), page, row);
    row->addStretch(1);
    connect(btnAddStorage, &QPushButton::clicked, this, [this] { AddStorage(); });
    connect(btnRemoveStorage, &QPushButton::clicked, this, [this] { RemoveStorage(); });
    connect(btnEditStorage, &QPushButton::clicked, this, [this] { EditStorage(); });
    connect(vstStorages, &QAbstractItemView::doubleClicked, this, [this] { EditStorage(); });
    return page;
}

QWidget* TDBAdminConfigForm::StationsPage()
{
    auto* page = new QWidget(this);
    vstStations = new QTreeWidget(page);
    vstStations->setObjectName(QStringLiteral("vstStations"));
    vstStations->setRootIsDecorated(false);
    vstStations->setHeaderLabels({ _("ID"), _("Name") });
    vstStations->header()->resizeSection(0, 60);
    QHBoxLayout* row = AdminListPage(page, vstStations);
    btnAddStation = AdminButton(QStringLiteral("btnAddStation"), _("Add..."), page, row);
    btnRemoveStation = AdminButton(QStringLiteral("btnRemoveStation"), _("Remove"), page, row);
    btnRenameStation = AdminButton(QStringLiteral("btnRenameStation"), _("Rename..."), page, row);
    row->addStretch(1);
    connect(btnAddStation, &QPushButton::clicked, this, [this] { AddStation(); });
    connect(btnRemoveStation, &QPushButton::clicked, this, [this] { RemoveStation(); });
    // Rename only opens the cell's editor. The new name comes back through itemChanged and is
    // handled by StationEdited, the same path as a double click on the cell.
    connect(btnRenameStation, &QPushButton::clicked, this, [this] {
        if (QTreeWidgetItem* item = vstStations->currentItem())
            vstStations->editItem(item, kAdminNameColumn);
    });
    connect(
        vstStations, &QTreeWidget::currentItemChanged, this, [this] { UpdateStationButtons(); });
    connect(vstStations, &QTreeWidget::itemChanged, this,
        [this](QTreeWidgetItem* iItem, int iColumn) { StationEdited(iItem, iColumn); });
    return page;
}

QWidget* TDBAdminConfigForm::SubPlaylistsPage()
{
    auto* page = new QWidget(this);
    vstSubPlaylists = new QTreeWidget(page);
    vstSubPlaylists->setObjectName(QStringLiteral("vstSubPlaylists"));
    vstSubPlaylists->setRootIsDecorated(false);
    vstSubPlaylists->setHeaderLabels({ _("ID"), _("Name"), _("Group"), _("Target Duration") });
    vstSubPlaylists->header()->resizeSection(kAdminIDColumn, 50);
    vstSubPlaylists->header()->resizeSection(kAdminNameColumn, 250);
    vstSubPlaylists->header()->resizeSection(kAdminGroupColumn, 150);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(vstSubPlaylists);
    connect(vstSubPlaylists, &QTreeWidget::itemChanged, this,
        [this](QTreeWidgetItem* iItem, int iColumn) { SubPlaylistEdited(iItem, iColumn); });
    return page;
}

QWidget* TDBAdminConfigForm::SchedulerPage()
{
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("pcScheduler"));
    fSchedulerSettingsForm = new TEditDBSchedulerSettingsForm(tabs, DBAccess(), Instance());
    // Plain widget flags make the form sit inside the tab instead of opening as a window of its
    // own. AttributesPage does the same with its editor.
    fSchedulerSettingsForm->setWindowFlags(Qt::Widget);
    tabs->addTab(fSchedulerSettingsForm, _("Settings"));

    auto* groups = new QWidget(tabs);
    lbArtistGroups = new QListWidget(groups);
    lbArtistGroups->setObjectName(QStringLiteral("lbArtistGroups"));
    lbArtistGroups->setWordWrap(true);
    QHBoxLayout* row = AdminListPage(groups, lbArtistGroups);
    btnAddGroup = AdminButton(QStringLiteral("btnAddGroup"), _("Add Group"), groups, row);
    btnEditGroup = AdminButton(QStringLiteral("btnEditGroup"), _("Edit Group"), groups, row);
    btnDeleteGroup = AdminButton(QStringLiteral("btnDeleteGroup"), _("Delete Group"), groups, row);
    row->addStretch(1);
    connect(btnAddGroup, &QPushButton::clicked, this, [this] { AddArtistGroup(); });
    connect(btnEditGroup, &QPushButton::clicked, this, [this] { EditArtistGroup(); });
    connect(btnDeleteGroup, &QPushButton::clicked, this, [this] { DeleteArtistGroup(); });
    // A double click does not pass through the button, so the button's state is checked here;
    // otherwise a configuration that is not writable could still be edited this way.
    connect(lbArtistGroups, &QListWidget::itemDoubleClicked, this, [this] {
        if (btnEditGroup->isEnabled())
            EditArtistGroup();
    });
    tabs->addTab(groups, _("Artist Groups"));

    clbOptions = new QListWidget(tabs);
    clbOptions->setObjectName(QStringLiteral("clbOptions"));
    tabs->addTab(clbOptions, _("Options"));

    auto* advanced = new QWidget(tabs);
    auto* form = new QFormLayout(advanced);
    edWeekReference = new QDateEdit(advanced);
    edWeekReference->setObjectName(QStringLiteral("edWeekReference"));
    edWeekReference->setCalendarPopup(true);
    edWeekReference->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edAlternativeArtists = new QLineEdit(advanced);
    edAlternativeArtists->setObjectName(QStringLiteral("edAlternativeArtists"));
    edAlternativeTitles = new QLineEdit(advanced);
    edAlternativeTitles->setObjectName(QStringLiteral("edAlternativeTitles"));
    // The days are added from Monday on, so the index runs from 0 to 6 while the model counts from
    // 1 to 7. FillControls and CollectControls convert between the two and depend on this order.
    cbFirstDayOfWeek = new QComboBox(advanced);
    cbFirstDayOfWeek->setObjectName(QStringLiteral("cbFirstDayOfWeek"));
    for (const char* day :
        { "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday" })
        cbFirstDayOfWeek->addItem(_(day));
    form->addRow(_("Reference date for week numbering:"), edWeekReference);
    form->addRow(_("Alternative artists attribute:"), edAlternativeArtists);
    form->addRow(_("Alternative titles attribute:"), edAlternativeTitles);
    form->addRow(_("Week starts on:"), cbFirstDayOfWeek);
    tabs->addTab(advanced, _("Advanced"));
    return tabs;
}

// Builds either of the two attribute pages from the same parts. iPlaylist picks the model's list,
// the object name and the members that receive the widgets; the playlist page returns early, and
// only the standard page goes on to add the choice of the attribute for archived filenames.
QWidget* TDBAdminConfigForm::AttributesPage(bool iPlaylist)
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* note = new QLabel(_("The stored attribute list cannot be read. It is shown read-only "
                              "and is not saved, so that it is not lost."),
        page);
    note->setWordWrap(true);
    layout->addWidget(note);
    TEditStandardAttributesForm* editor
        = TBaseConfigPageForm::New<TEditStandardAttributesForm>(page, false, Instance());
    editor->setWindowFlags(Qt::Widget);
    layout->addWidget(editor, 1);
    const Ref<IStandardAttributeList>& list
        = iPlaylist ? fModel->PlaylistAttributes() : fModel->StandardAttributes();
    // The editor is handed the model's own list object and not a clone. CollectControls has no
    // step that reads the attributes back from the editor.
    editor->SetList(Ref<IBaseList>(list.get()));
    const bool unreadable = iPlaylist ? fModel->PlaylistAttributesUnreadable()
                                      : fModel->StandardAttributesUnreadable();
    // Two conditions lock the editor: a model that is not writable, or a stored list that could
    // not be read. The note is shown only for the second, so a page can be read-only without it.
    editor->SetReadOnly(!fModel->Writable() || unreadable);
    note->setVisible(unreadable);
    if (iPlaylist) {
        editor->AutoSetupAction()->setVisible(false);
        editor->setObjectName(QStringLiteral("fPlaylistAttributesForm"));
        fPlaylistAttributesForm = editor;
        lblPlaylistUnreadable = note;
        return page;
    }
    editor->setObjectName(QStringLiteral("fStandardAttributesForm"));
    fStandardAttributesForm = editor;
    lblStandardUnreadable = note;
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(_("Attribute to store archived filenames in"), page));
    cbArchivedFilenamesAttribute = new QComboBox(page);
    cbArchivedFilenamesAttribute->setObjectName(QStringLiteral("cbArchivedFilenamesAttribute"));
    // Editable, so that a name missing from the attribute list can still be shown or typed.
    cbArchivedFilenamesAttribute->setEditable(true);
    row->addWidget(cbArchivedFilenamesAttribute, 1);
    layout->addLayout(row);
    return page;
}

QWidget* TDBAdminConfigForm::SettingsPage()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    cbAutoCreateErrorItem
        = new QCheckBox(_("Create error item in Library for unknown External IDs"), page);
    cbAutoCreateErrorItem->setObjectName(QStringLiteral("cbAutoCreateErrorItem"));
    form->addRow(_("Playlist Import"), cbAutoCreateErrorItem);
    // Builds a row for one folder and stores its widgets in the members passed by reference, which
    // the connections further down need. The edit is read-only because it shows a folder's name
    // while the model keeps the ID; PickFolder changes both together. With "VoiceTrackFolder" the
    // object names become edVoiceTrackFolder and btnVoiceTrackFolder.
    const auto folderRow = [&](const QString& iName, QLineEdit*& oEdit, QPushButton*& oButton) {
        auto* row = new QHBoxLayout;
        oEdit = new QLineEdit(page);
        oEdit->setObjectName(QStringLiteral("ed") + iName);
        oEdit->setReadOnly(true);
        oButton = new QPushButton(QStringLiteral("..."), page);
        oButton->setObjectName(QStringLiteral("btn") + iName);
        oButton->setMaximumWidth(40);
        row->addWidget(oEdit, 1);
        row->addWidget(oButton);
        return row;
    };
    form->addRow(_("Store in folder:"),
        folderRow(QStringLiteral("ErrorItemFolder"), edErrorItemFolder, btnErrorItemFolder));
    auto* import = new QGroupBox(_("File Import"), page);
    import->setObjectName(QStringLiteral("gbFileImport"));
    auto* importForm = new QFormLayout(import);
    const auto editButton = [&](const QString& iName) {
        auto* button = new QPushButton(_("Edit..."), import);
        button->setObjectName(iName);
        // With auto-default off, pressing Enter in a dialog does not trigger this button by way of
        // Qt's default button handling.
        button->setAutoDefault(false);
        return button;
    };
    btnEditGlobalImportSettings = editButton(QStringLiteral("btnEditGlobalImportSettings"));
    importForm->addRow(
        _("Default import settings for this database:"), btnEditGlobalImportSettings);
    cbImportSettingsOverride
        = new QCheckBox(_("Override import settings for the current station"), import);
    cbImportSettingsOverride->setObjectName(QStringLiteral("cbImportSettingsOverride"));
    btnEditStationImportSettings = editButton(QStringLiteral("btnEditStationImportSettings"));
    importForm->addRow(cbImportSettingsOverride, btnEditStationImportSettings);
    form->addRow(import);
    form->addRow(new QLabel(_("Voice Track Import"), page));
    form->addRow(_("Store in folder:"),
        folderRow(QStringLiteral("VoiceTrackFolder"), edVoiceTrackFolder, btnVoiceTrackFolder));
    // The folder handlers pass the model's field by reference, so a picked folder is in the model
    // at once and needs no line in CollectControls. The import handlers ask the model for its
    // settings object at the time of the click.
    connect(btnErrorItemFolder, &QPushButton::clicked, this,
        [this] { PickFolder(fModel->AutoCreateErrorItemFolder, edErrorItemFolder); });
    connect(btnVoiceTrackFolder, &QPushButton::clicked, this,
        [this] { PickFolder(fModel->VoiceTrackImportFolder, edVoiceTrackFolder); });
    connect(btnEditGlobalImportSettings, &QPushButton::clicked, this,
        [this] { EditImportSettings(fModel->GlobalImportSettings()); });
    connect(btnEditStationImportSettings, &QPushButton::clicked, this,
        [this] { EditImportSettings(fModel->StationImportSettings()); });
    return page;
}

void TDBAdminConfigForm::FillControls()
{
    const TDBAdminConfigModel& m = *fModel;
    const bool w = m.Writable();
    fSchedulerSettingsForm->SetSettings(m.SchedulerSettings);
    fSchedulerSettingsForm->setEnabled(w);
    clbOptions->clear();
    // CollectControls reads item 0 of this list without a check, so the entry has to be here
    // before OK can be pressed.
    auto* option = new QListWidgetItem(QStringLiteral("Dummy"), clbOptions);
    option->setCheckState(m.DummyOption ? Qt::Checked : Qt::Unchecked);
    FillStations();
    FillSubPlaylists();
    FillArtistGroups();
    // The model keeps the date as text, so the format has to be the same as in CollectControls.
    // Text that does not parse gives an invalid date, which QDateEdit ignores.
    edWeekReference->setDate(QDate::fromString(m.WeekReference, QStringLiteral("yyyy-MM-dd")));
    edAlternativeArtists->setText(m.AlternativeArtistsAttribute);
    edAlternativeTitles->setText(m.AlternativeTitlesAttribute);
    // The model's 1 is Monday at index 0 and its 7 is Sunday at index 6. A stored 0 would give -1,
    // which selects nothing and goes back as 0.
    cbFirstDayOfWeek->setCurrentIndex(m.FirstDayOfWeek - 1);
    cbArchivedFilenamesAttribute->clear();
    const Ref<IStrings> names = m.StandardAttributes()->GetNames();
    for (int i = 0; i < names->GetCount(); ++i)
        cbArchivedFilenamesAttribute->addItem(names->GetItem(i));
    // In an editable combo box this sets the text itself, so a stored name that is no longer in
    // the list is still shown and is saved back unchanged.
    cbArchivedFilenamesAttribute->setCurrentText(m.ArchivedFilenamesAttribute);
    cbAutoCreateErrorItem->setChecked(m.AutoCreateErrorItem);
    cbImportSettingsOverride->setChecked(m.ImportSettingsOverride);
    // The edits show names looked up by ID. Without a folder tree they stay empty, but the IDs in
    // the model are untouched.
    edErrorItemFolder->setText(
        fFolders ? fFolders->NameOfID(m.AutoCreateErrorItemFolder) : QString());
    edVoiceTrackFolder->setText(
        fFolders ? fFolders->NameOfID(m.VoiceTrackImportFolder) : QString());
    // These controls follow the model's writability alone. The remove and rename buttons for
    // stations also depend on the selection and are left to UpdateStationButtons below.
    for (QWidget* control :
        std::initializer_list<QWidget*> { btnAddStorage, btnRemoveStorage, clbOptions,
            btnAddStation, btnAddGroup, btnEditGroup, btnDeleteGroup, cbArchivedFilenamesAttribute,
            cbAutoCreateErrorItem, btnErrorItemFolder, btnEditGlobalImportSettings,
            cbImportSettingsOverride, btnEditStationImportSettings, btnVoiceTrackFolder,
            edWeekReference, edAlternativeArtists, edAlternativeTitles, cbFirstDayOfWeek })
        control->setEnabled(w);
    const QAbstractItemView::EditTriggers triggers = w
        ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
        : QAbstractItemView::NoEditTriggers;
    vstStations->setEditTriggers(triggers);
    vstSubPlaylists->setEditTriggers(triggers);
    UpdateStationButtons();
}

void TDBAdminConfigForm::FillStations()
{
    // The tree emits itemChanged for changes made in code as well, such as setting an item's
    // flags. While fFilling is set the handlers return at once, so filling never writes to the
    // model.
    fFilling = true;
    vstStations->clear();
    for (const TDBAdminStation& s : fModel->Stations()) {
        auto* item = new QTreeWidgetItem(vstStations, { s.ID, s.Name });
        if (fModel->Writable())
            item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    fFilling = false;
}

void TDBAdminConfigForm::FillSubPlaylists()
{
    fFilling = true;
    vstSubPlaylists->clear();
    // The number of rows is fixed, and the row is the sub-playlist's number. SubPlaylistEdited
    // uses the row as index into the model, so the tree must not be sorted or filtered.
    for (int i = 0; i < TDBAdminConfigModel::kSubPlaylistCount; ++i) {
        const TDBAdminSubPlaylist& s = fModel->SubPlaylists()[static_cast<std::size_t>(i)];
        auto* item = new QTreeWidgetItem(vstSubPlaylists,
            { QString::number(i), s.Name, s.Group,
                s.Name.isEmpty() ? QString() : SecondsToHMS(s.TargetDuration) });
        // Sub-playlist 0 is shown but cannot be edited; SubPlaylistEdited turns row 0 away as
        // well.
        if (i > 0 && fModel->Writable())
            item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    fFilling = false;
}

void TDBAdminConfigForm::FillArtistGroups()
{
    // The row in the list is the index in ArtistGroups, which EditArtistGroup and
    // DeleteArtistGroup rely on. The joined text is for display only and is never split again, so
    // a comma within a name does no harm.
    lbArtistGroups->clear();
    for (const QStringList& group : fModel->ArtistGroups)
        lbArtistGroups->addItem(group.join(QStringLiteral(", ")));
}

void TDBAdminConfigForm::UpdateStationButtons()
{
    const bool w = fModel->Writable();
    btnAddStation->setEnabled(w);
    // At least two stations are required, so the last one cannot be removed even when it is
    // selected. RemoveStation checks this button's state and so depends on the same rule.
    btnRemoveStation->setEnabled(w && vstStations->currentItem() && fModel->Stations().size() >= 2);
    btnRenameStation->setEnabled(w && vstStations->currentItem());
}

void TDBAdminConfigForm::SubPlaylistEdited(QTreeWidgetItem* iItem, int iColumn)
{
    // Besides changes made while filling, edits in the ID column are ignored, since the ID is the
    // row's number and not stored data.
    if (fFilling || !iItem || iColumn == kAdminIDColumn)
        return;
    const int row = vstSubPlaylists->indexOfTopLevelItem(iItem);
    // Turns away the fixed row 0 and also -1, which indexOfTopLevelItem returns for an item that
    // is not at the top level.
    if (row < 1)
        return;
    // The entry is copied, changed in the edited column only and handed back whole, so the other
    // fields keep their values. A typed duration loses its fraction: a parsed value of 90.7
    // becomes 90 seconds.
    TDBAdminSubPlaylist s = fModel->SubPlaylists()[static_cast<std::size_t>(row)];
    const QString text = iItem->text(iColumn);
    if (iColumn == kAdminNameColumn)
        s.Name = text;
    else if (iColumn == kAdminGroupColumn)
        s.Group = text;
    else if (iColumn == kAdminDurationColumn)
        s.TargetDuration = static_cast<int>(std::trunc(ParseTimeValue(text)));
    fModel->SetSubPlaylist(row, s);
    // The duration cell is written again so that it shows the value in its usual form, whatever
    // was typed, or nothing while the name is empty. Without the flag this setText would call the
    // handler again.
    fFilling = true;
    iItem->setText(
        kAdminDurationColumn, s.Name.isEmpty() ? QString() : SecondsToHMS(s.TargetDuration));
    fFilling = false;
}

void TDBAdminConfigForm::StationEdited(QTreeWidgetItem* iItem, int iColumn)
{
    // Only a change of the name leads to a request; anything in the ID column is ignored.
    if (fFilling || !iItem || iColumn != kAdminNameColumn)
        return;
    const int row = vstStations->indexOfTopLevelItem(iItem);
    const QString name = iItem->text(kAdminNameColumn);
    // The lambda captures row and name by reference, which is valid only because the call does not
    // return before the lambda has run.
    RunRequestOffGuiThread(
        QStringLiteral("DBAdminStation"), [&] { fModel->RenameStation(row, name); });
}

void TDBAdminConfigForm::AddStation()
{
    if (!fModel->Writable())
        return;
    // The station is created under a placeholder name first. Its row, taken to be the last one
    // after the refill, is then opened for typing, and the final name follows as a separate rename
    // through StationEdited. Leaving the editor without typing keeps the placeholder.
    RunRequestOffGuiThread(
        QStringLiteral("DBAdminStation"), [this] { fModel->AddStation(_("New station")); });
    FillStations();
    QTreeWidgetItem* last = vstStations->topLevelItem(vstStations->topLevelItemCount() - 1);
    vstStations->setCurrentItem(last);
    vstStations->editItem(last, kAdminNameColumn);
    UpdateStationButtons();
}

void TDBAdminConfigForm::RemoveStation()
{
    QTreeWidgetItem* item = vstStations->currentItem();
    // The button's state stands for the whole rule: writable, a station selected and at least two
    // present.
    if (!item || !btnRemoveStation->isEnabled())
        return;
    const int row = vstStations->indexOfTopLevelItem(item);
    // An empty text means that the model allows the removal. It is asked before the two
    // confirmations, so the user does not confirm something that is then refused.
    if (const QString refusal = fModel->RemoveRefusal(row); !refusal.isEmpty()) {
        ShowInformation(refusal);
        return;
    }
    // Copied now because FillStations deletes the item, while the closing message still needs the
    // name.
    const QString name = item->text(kAdminNameColumn);
    // The text is translated before the name goes in, as the lookup needs the constant text with
    // its "%s".
    const auto withName
        = [&name](const char* iText) { return _(iText).replace(QLatin1String("%s"), name); };
    // Both questions need a yes. Declining the first one ends the method without asking the
    // second.
    if (!AskConfirmation(this,
            withName("Do you really want to remove the station \"%s\"? This cannot be undone."),
            false)
        || !AskConfirmation(this,
            withName("All data related to the station \"%s\" will be removed, including "
                     "playlists, playlist history and hour template assignments. Do you really "
                     "want to continue?"),
            false))
        return;
    RunRequestOffGuiThread(QStringLiteral("DBAdminStation"), [&] { fModel->RemoveStation(row); });
    FillStations();
    UpdateStationButtons();
    ShowInformation(withName("The station \"%s\" was removed successfully. You should restart the "
                             "software immediately for the changes to take effect."));
}

void TDBAdminConfigForm::AddStorage()
{
    if (!fModel->Writable())
        return;
    // The dialog fills a fresh object, and nothing is sent until it is closed with OK.
    const Ref<IPersistentObject> storage = CreatePersistentObject();
    TAdminStoragesEditForm edit(this, Instance(), DBAccess(), storage);
    if (!edit.ShowModal())
        return;
    RunRequestOffGuiThread(QStringLiteral("DBAdminStorage"), [&] {
        DBAccess()->ProcessRequestForStation(QStringLiteral("POST"), QStringLiteral("/storages"),
            fModel->Station(), {}, Ref<IPersistentStorage>(storage.get()), nullptr);
    });
    // The request went past the model, so the tree has to fetch the storages again and the model
    // has to be told of the change. Editing and removing end the same way.
    vstStorages->Reload();
    fModel->SetStoragesChanged();
}

void TDBAdminConfigForm::EditStorage()
{
    const QList<int> rows = vstStorages->SelectedRows();
    // The current row wins, then the first selected one, and -1 means that there is nothing to
    // edit. Without a current row, a selection listed as 2 and 4 opens row 2.
    const int row = vstStorages->currentIndex().isValid() ? vstStorages->currentIndex().row()
                                                          : (rows.isEmpty() ? -1 : rows.front());
    if (row < 0)
        return;
    const QString id = vstStorages->GetDatabaseID(row);
    // The dialog works on a clone, so Cancel leaves the object shown in the tree as it was.
    const Ref<IPersistentObject> storage = vstStorages->GetObject(row)->Clone()->AsObject();
    TAdminStoragesEditForm edit(this, Instance(), DBAccess(), storage);
    if (!edit.ShowModal())
        return;
    // The object replaces the stored one under the ID read before the dialog opened: ID 5 is sent
    // to "/storages/5".
    RunRequestOffGuiThread(QStringLiteral("DBAdminStorage"), [&] {
        DBAccess()->ProcessRequestForStation(QStringLiteral("PUT"),
            QStringLiteral("/storages/%1").arg(id), fModel->Station(), {},
            Ref<IPersistentStorage>(storage.get()), nullptr);
    });
    vstStorages->Reload();
    fModel->SetStoragesChanged();
}

void TDBAdminConfigForm::RemoveStorage()
{
    // Only the current row counts here; unlike EditStorage, there is no fallback to the selection.
    const int row = vstStorages->currentIndex().isValid() ? vstStorages->currentIndex().row() : -1;
    if (row < 0 || !fModel->Writable())
        return;
    const QString id = vstStorages->GetDatabaseID(row);
    RunRequestOffGuiThread(QStringLiteral("DBAdminStorage"), [&] {
        DBAccess()->ProcessRequestForStation(QStringLiteral("DELETE"),
            QStringLiteral("/storages/%1").arg(id), fModel->Station(), {}, {}, nullptr);
    });
    vstStorages->Reload();
    fModel->SetStoragesChanged();
}

void TDBAdminConfigForm::AddArtistGroup()
{
    // The dialog writes into this local list on OK. The group then lives in the model alone until
    // Accept saves it.
    QStringList artists;
    TDBAdminArtistGroupEditForm edit(this, DBAccess(), Instance(), artists);
    if (!edit.ShowModal())
        return;
    fModel->ArtistGroups.push_back(artists);
    FillArtistGroups();
}

void TDBAdminConfigForm::EditArtistGroup()
{
    const int row = lbArtistGroups->currentRow();
    if (row < 0 || row >= static_cast<int>(fModel->ArtistGroups.size()))
        return;
    // A copy is edited and put back after OK. The row keeps its place, so only its text is renewed
    // and the selection stays.
    QStringList artists = fModel->ArtistGroups[static_cast<std::size_t>(row)];
    TDBAdminArtistGroupEditForm edit(this, DBAccess(), Instance(), artists);
    if (!edit.ShowModal())
        return;
    fModel->ArtistGroups[static_cast<std::size_t>(row)] = artists;
    lbArtistGroups->item(row)->setText(artists.join(QStringLiteral(", ")));
}

void TDBAdminConfigForm::DeleteArtistGroup()
{
    const int row = lbArtistGroups->currentRow();
    // The range check comes first, so no question is asked when nothing is selected and the row is
    // -1.
    if (row < 0 || row >= static_cast<int>(fModel->ArtistGroups.size())
        || !AskConfirmation(this, _("Delete selected artist group?"), false))
        return;
    // Later groups move up by one, so the list is filled again to keep rows and indexes equal.
    fModel->ArtistGroups.erase(fModel->ArtistGroups.begin() + row);
    FillArtistGroups();
}

void TDBAdminConfigForm::PickFolder(QString& ioFolder, QLineEdit* iEdit)
{
    // Without a folder tree there is nothing to choose from, so the button does nothing.
    if (!fFolders)
        return;
    TDBSelectFolderForm select(this, ioFolder, *fFolders, DBAccess(), Instance());
    // OK without a folder counts as Cancel, so a folder once set cannot be cleared by an empty
    // choice.
    if (!select.ShowModal() || select.SelectedFolder().isEmpty())
        return;
    ioFolder = select.SelectedFolder();
    iEdit->setText(fFolders->NameOfID(ioFolder));
}

void TDBAdminConfigForm::EditImportSettings(const Ref<IDBImportSettings>& iSettings)
{
    if (!fModel->Writable())
        return;
    // The adapter gets the model's settings object itself and the database access as edit context.
    // If no adapter is found for the object, nothing happens.
    const Ref<IInterface> settings(iSettings.get());
    if (const Ref<IConfigFormAdapter> adapter = GetConfigFormAdapter(Instance(), settings))
        adapter->ConfigureObject(Instance(), settings, static_cast<TEditContext>(DBAccess().get()));
}

void TDBAdminConfigForm::CollectControls()
{
    // Counterpart of FillControls for the fields that have no handler of their own; a new plain
    // field needs a line in both. Stations, sub-playlists, artist groups and folders are missing
    // here because their handlers have already changed the model.
    TDBAdminConfigModel& m = *fModel;
    m.SchedulerSettings = fSchedulerSettingsForm->GetSettings();
    m.DummyOption = clbOptions->item(0)->checkState() == Qt::Checked;
    m.ArchivedFilenamesAttribute = cbArchivedFilenamesAttribute->currentText();
    m.WeekReference = edWeekReference->date().toString(QStringLiteral("yyyy-MM-dd"));
    // Turns the index back into the model's count from 1: Sunday at index 6 becomes 7.
    m.FirstDayOfWeek = cbFirstDayOfWeek->currentIndex() + 1;
    m.AlternativeArtistsAttribute = edAlternativeArtists->text();
    m.AlternativeTitlesAttribute = edAlternativeTitles->text();
    m.AutoCreateErrorItem = cbAutoCreateErrorItem->isChecked();
    m.ImportSettingsOverride = cbImportSettingsOverride->isChecked();
}

void TDBAdminConfigForm::Accept()
{
    // An edit still open in a list ends here.
    vstStations->setFocus();
    vstSubPlaylists->setFocus();
    // Has to follow the focus moves above, since a name being typed reaches the model only when
    // its editor closes. The check for missing names runs only if sub-playlists were changed, so
    // it does not hold up a save of other settings. A gap of 4 names sub-playlist 4 in the
    // message, and a negative value means that none is missing.
    if (fModel->SubPlaylistsChanged()) {
        if (const int gap = fModel->SubPlaylistGap(); gap >= 0) {
            ShowInformation(_("You must specify a name for sub-playlist %d")
                                .replace(QLatin1String("%d"), QString::number(gap)));
            pcPages->setCurrentIndex(2);
            vstSubPlaylists->setFocus();
            return;
        }
    }
    // Done here and not inside the lambda below, because Qt widgets may only be used on the GUI
    // thread.
    CollectControls();
    bool restart = false;
    QString refusal;
    // Save reports in two ways: a text when it refuses, and the restart flag, which starts as
    // false. Both are locals captured by reference and are read right after the call.
    RunRequestOffGuiThread(
        QStringLiteral("DBAdminConfigSave"), [&] { refusal = fModel->Save(restart); });
    // A refusal leaves the dialog open with all entries in place, so the user can correct them and
    // press OK again.
    if (!refusal.isEmpty()) {
        ShowInformation(refusal);
        return;
    }
    if (restart)
        ShowInformation(_("You must restart all running %s instances for the changes to take "
                          "effect.")
                            .replace(QLatin1String("%s"), QStringLiteral("Quorvane")));
    EndModal(true);
}
