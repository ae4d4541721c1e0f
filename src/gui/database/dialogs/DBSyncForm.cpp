/*
 * Compares a storage's files with its database items and lets the user settle the differences.
 * After the first show, Scan fills one list with new files and one with missing items; the buttons
 * then import, delete or join rows through fSync, and rows dealt with leave the lists.
 * UpdateButtons derives the button and check box states from the selection and has to run after
 * rows change. A new row's text is the file name handed on, while a missing row carries its ID and
 * bare file name as item data. Folder, item type and folder structure option are kept in the
 * preferences.
 */
#include "gui/database/dialogs/DBSyncForm.h"

#include "gui/database/dialogs/FuzzyCompareFilenamesForm.h"

#include "gui/database/common/DBRequestWait.h"
#include "gui/database/common/DBSelectFolderForm.h"

#include "gui/framework/ConfirmationBox.h"
#include "gui/framework/EnumImageList.h"
#include "gui/framework/MessageDialogs.h"
#include "gui/framework/ProgressFormIndicator.h"

#include "db/sync/StorageSync.h"
#include "db/sync/StorageSyncImport.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/FolderTreeNode.h"

#include "core/ConfigurationIntf.h"
#include "core/DateTimeRoutines.h"
#include "core/EnumRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/Translate.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QRegularExpression>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kSyncPreferences = QStringLiteral("preferences");
const QString kSyncItemTypeKey = QStringLiteral("ItemType");
const QString kSyncFolderKey = QStringLiteral("DefaultFolder");
const QString kSyncPreserveKey = QStringLiteral("PreserveFolderStructure");
// The item data of a row: the missing item's ID, a new file's last import error.
constexpr int kSyncIDRole = Qt::UserRole;
// Rows of missing files also hold their bare file name, under Qt::UserRole + 2.
constexpr int kSyncErrorRole = Qt::UserRole + 1;

const TFormClass& DBSyncFormClass()
{
    static const TFormClass sClass = [] {
        TFormClass c;
        c.ID = QStringLiteral("DBSync");
        return c;
    }();
    return sClass;
}

// Fills the placeholders from left to right, whether they are %d or %s, because each pass replaces
// the first one still left. "%d files imported (%d errors) in %s." with 3, 1 and 00:00:12 becomes
// "3 files imported (1 errors) in 00:00:12." Surplus values are dropped. Numbers must be passed as
// text.
QString SyncText(const char* iText, std::initializer_list<QString> iValues)
{
    QString text = _(iText);
    for (const QString& v : iValues) {
        const qsizetype at = text.indexOf(QRegularExpression(QStringLiteral("%[ds]")));
        if (at < 0)
            break;
        text.replace(at, 2, v);
    }
    return text;
}

// Walks the list itself so that the result runs from top to bottom, an order
// QListWidget::selectedItems does not promise. ImportSelected and DeleteSelected work through the
// rows in this order and match their results to them by position.
QList<QListWidgetItem*> SyncSelectedRows(QListWidget* iList)
{
    QList<QListWidgetItem*> rows;
    for (int i = 0; i < iList->count(); ++i)
        if (iList->item(i)->isSelected())
            rows << iList->item(i);
    return rows;
}

QListWidget* SyncList(const QString& iName, QWidget* iParent)
{
    auto* list = new QListWidget(iParent);
    list->setObjectName(iName);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

} // namespace

// Three new files and one missing item allow import, delete and auto-repair, but not a join, which
// needs exactly one row on each side.
TDBSyncActions TDBSyncActions::For(int iSelectedNew, int iSelectedMissing)
{
    TDBSyncActions a;
    a.Import = iSelectedNew > 0;
    a.Delete = iSelectedMissing > 0;
    a.Join = iSelectedNew == 1 && iSelectedMissing == 1;
    a.AutoRepair = iSelectedNew > 0 && iSelectedMissing > 0;
    return a;
}

// The order at the end matters: the combo box must be filled before ReadPreferences selects a type
// in it, and ShowFolder needs both the folder tree and the folder ID read from the preferences.
TDBSyncForm::TDBSyncForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
    const Ref<IDBAccess>& iDBAccess, const QString& iStorageID)
    : TBaseDBAccessForm(iOwner, iDBAccess, iInstance, &DBSyncFormClass())
    , fStorageID(iStorageID)
    , fSync(std::make_unique<TStorageSync>(iInstance, iDBAccess, iStorageID))
{
    setObjectName(QStringLiteral("DBSyncForm"));
    setWindowFlags(Qt::Window);
    // Closing destroys the form, so it has to be created with new, and a pointer to it is invalid
    // after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(_("Synchronize Storage"));
    auto* layout = new QVBoxLayout(this);
    auto* lists = new QHBoxLayout;
    layout->addLayout(lists, 1);

    auto* newGroup = new QGroupBox(_("New Files"), this);
    auto* newLayout = new QVBoxLayout(newGroup);
    lbNewFiles = SyncList(QStringLiteral("lbNewFiles"), newGroup);
    newLayout->addWidget(lbNewFiles, 1);
    auto* newRow = new QHBoxLayout;
    cbSelectAllNew = new QCheckBox(_("Select all"), newGroup);
    cbSelectAllNew->setObjectName(QStringLiteral("cbSelectAllNew"));
    btnImport = new QPushButton(_("Import Selected Files"), newGroup);
    btnImport->setObjectName(QStringLiteral("btnImport"));
    newRow->addWidget(cbSelectAllNew);
    newRow->addStretch(1);
    newRow->addWidget(btnImport);
    newLayout->addLayout(newRow);
    auto* options = new QGroupBox(_("Import Options"), newGroup);
    auto* optionsLayout = new QGridLayout(options);
    cbDisableAutoCue = new QCheckBox(_("Disable Auto Cue"), options);
    cbDisableAutoCue->setObjectName(QStringLiteral("cbDisableAutoCue"));
    optionsLayout->addWidget(cbDisableAutoCue, 0, 0, 1, 3);
    optionsLayout->addWidget(new QLabel(_("Add to folder:"), options), 1, 0);
    edFolder = new QLineEdit(options);
    edFolder->setObjectName(QStringLiteral("edFolder"));
    edFolder->setReadOnly(true);
    optionsLayout->addWidget(edFolder, 1, 1);
    btnFolder = new QPushButton(QStringLiteral("..."), options);
    btnFolder->setObjectName(QStringLiteral("btnFolder"));
    btnFolder->setMaximumWidth(40);
    optionsLayout->addWidget(btnFolder, 1, 2);
    cbPreserveFolderStructure = new QCheckBox(_("Preserve folder structure"), options);
    cbPreserveFolderStructure->setObjectName(QStringLiteral("cbPreserveFolderStructure"));
    optionsLayout->addWidget(cbPreserveFolderStructure, 2, 0, 1, 3);
    optionsLayout->addWidget(new QLabel(_("Set type to:"), options), 3, 0);
    cbItemType = new QComboBox(options);
    cbItemType->setObjectName(QStringLiteral("cbItemType"));
    optionsLayout->addWidget(cbItemType, 3, 1, 1, 2);
    newLayout->addWidget(options);
    lists->addWidget(newGroup, 1);

    auto* missingGroup = new QGroupBox(_("Missing Files"), this);
    auto* missingLayout = new QVBoxLayout(missingGroup);
    lbMissingFiles = SyncList(QStringLiteral("lbMissingFiles"), missingGroup);
    missingLayout->addWidget(lbMissingFiles, 1);
    auto* missingRow = new QHBoxLayout;
    cbSelectAllMissing = new QCheckBox(_("Select all"), missingGroup);
    cbSelectAllMissing->setObjectName(QStringLiteral("cbSelectAllMissing"));
    btnDelete = new QPushButton(_("Delete Selected Items"), missingGroup);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    missingRow->addWidget(cbSelectAllMissing);
    missingRow->addStretch(1);
    missingRow->addWidget(btnDelete);
    missingLayout->addLayout(missingRow);
    auto* fix = new QGroupBox(_("Fix Renamed File"), missingGroup);
    auto* fixLayout = new QVBoxLayout(fix);
    auto* fixText = new QLabel(_("In the lists above, select the old and new file names of a "
                                 "moved/renamed file, then click the button below:"),
        fix);
    fixText->setWordWrap(true);
    fixLayout->addWidget(fixText);
    auto* fixRow = new QHBoxLayout;
    btnJoin = new QPushButton(_("Join Selected Entries"), fix);
    btnJoin->setObjectName(QStringLiteral("btnJoin"));
    btnAutoRepair = new QPushButton(_("Auto-Repair"), fix);
    btnAutoRepair->setObjectName(QStringLiteral("btnAutoRepair"));
    fixRow->addWidget(btnJoin);
    fixRow->addWidget(btnAutoRepair);
    fixRow->addStretch(1);
    fixLayout->addLayout(fixRow);
    missingLayout->addWidget(fix);
    lists->addWidget(missingGroup, 1);

    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    lblStatus = new QLabel(status);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus2 = new QLabel(status);
    lblStatus2->setObjectName(QStringLiteral("lblStatus2"));
    lblStatus2->setMinimumWidth(300);
    pbProgress = new QProgressBar(status);
    pbProgress->setFixedWidth(120);
    pbProgress->hide();
    status->addWidget(lblStatus, 1);
    status->addWidget(lblStatus2);
    status->addPermanentWidget(pbProgress);
    layout->addWidget(status);

    // The entries are added in enum order without gaps, so a combo box index is the
    // TPlaylistItemType value. ReadPreferences, WritePreferences and ImportSelected cast between
    // the two; sorting or filtering the entries would break them.
    const TEnumTypeInfo& types = EnumTypeInfo<TPlaylistItemType>();
    QStringList keys;
    for (int i = 0; i < types.Count(); ++i)
        keys << EnumValueToKey(&types, i);
    const QList<QIcon> icons = CreateEnumImageList(keys, QStringLiteral("itemtype"));
    for (int i = 0; i < types.Count(); ++i)
        cbItemType->addItem(icons.value(i), EnumValueToCaption(&types, i));

    connect(lbNewFiles, &QListWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    connect(lbMissingFiles, &QListWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    connect(lbNewFiles, &QListWidget::itemDoubleClicked, this,
        [this](QListWidgetItem* iItem) { ShowNewFileError(iItem); });
    connect(cbSelectAllNew, &QCheckBox::clicked, this,
        [this] { SelectAll(lbNewFiles, cbSelectAllNew); });
    connect(cbSelectAllMissing, &QCheckBox::clicked, this,
        [this] { SelectAll(lbMissingFiles, cbSelectAllMissing); });
    connect(btnImport, &QPushButton::clicked, this, [this] { ImportSelected(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { DeleteSelected(); });
    connect(btnJoin, &QPushButton::clicked, this, [this] { JoinSelected(); });
    connect(btnAutoRepair, &QPushButton::clicked, this, [this] { AutoRepair(); });
    connect(btnFolder, &QPushButton::clicked, this, [this] { SelectFolder(); });

    // ShowFolder uses the tree a few lines below, so the request has to be complete when this call
    // returns.
    RunRequestOffGuiThread(QStringLiteral("DBSyncFolders"),
        [this] { fFolders = BuildFolderTree(DBAccess()->GetFolders(QString()), true); });
    ReadPreferences();
    ShowFolder();
    UpdateButtons();
    resize(1000, 640);
}

// The child widgets are still alive in this body, as QWidget's destructor deletes them later, so
// the settings can still be read from them.
TDBSyncForm::~TDBSyncForm()
{
    WritePreferences();
}

QString TDBSyncForm::PreferencesSectionName() const
{
    // Both IDs go in with one arg call, so a "%2" inside the database ID would not be taken for a
    // placeholder. Database "Main" and storage "7" give "DBSync Main 7".
    return QStringLiteral("DBSync %1 %2").arg(DBAccess()->GetDatabaseID(), fStorageID);
}

void TDBSyncForm::ReadPreferences()
{
    // Set before the early return, so that an import has a target folder even without a
    // configuration.
    fFolder = TDBFolderTreeNode::kUnsortedID;
    const Ref<IConfiguration> config = Instance() ? Instance()->GetConfig() : nullptr;
    if (!config)
        return;
    const QString section = PreferencesSectionName();
    TPlaylistItemType type = pitUnknown;
    const QString key = config->ReadString(kSyncPreferences, section, kSyncItemTypeKey, {});
    // An empty or unknown key leaves the combo box on its present entry.
    if (!key.isEmpty() && TEnum<TPlaylistItemType>::TryFromKey(key, type))
        cbItemType->setCurrentIndex(static_cast<int>(type));
    fFolder = config->ReadString(
        kSyncPreferences, section, kSyncFolderKey, TDBFolderTreeNode::kUnsortedID);
    cbPreserveFolderStructure->setChecked(
        config->ReadString(kSyncPreferences, section, kSyncPreserveKey, {}) == QLatin1String("on"));
}

void TDBSyncForm::WritePreferences()
{
    const Ref<IConfiguration> config = Instance() ? Instance()->GetConfig() : nullptr;
    if (!config)
        return;
    const QString section = PreferencesSectionName();
    // Index 0, or -1 for no selection, is stored as an empty key, which ReadPreferences skips. The
    // type is stored by its key and not by its number, so stored settings do not depend on the
    // order of the enum.
    const int type = cbItemType->currentIndex();
    config->WriteString(kSyncPreferences, section, kSyncItemTypeKey,
        type <= 0 ? QString() : TEnum<TPlaylistItemType>::ToKey(TPlaylistItemType(type)));
    config->WriteString(kSyncPreferences, section, kSyncFolderKey, fFolder);
    config->WriteString(kSyncPreferences, section, kSyncPreserveKey,
        cbPreserveFolderStructure->isChecked() ? QStringLiteral("on") : QStringLiteral("off"));
}

void TDBSyncForm::showEvent(QShowEvent* iEvent)
{
    TBaseDBAccessForm::showEvent(iEvent);
    // The scan starts once per form; hiding and showing it again does not repeat it. The zero
    // timer lets this event finish first, so the scan and its progress window start from the event
    // loop. With this as context, the timer does nothing if the form is gone by then.
    if (!fScanned) {
        fScanned = true;
        QTimer::singleShot(0, this, [this] { Scan(); });
    }
}

void TDBSyncForm::closeEvent(QCloseEvent* iEvent)
{
    // The callback is cleared after its call, so a second close event does not run it again.
    if (fOnRelease)
        fOnRelease();
    fOnRelease = nullptr;
    TBaseDBAccessForm::closeEvent(iEvent);
}

// Replaces both lists with a fresh comparison. Errors do not leave this method: they end up as
// text in the status bar, with both lists empty. The lists are filled after the progress run has
// returned, not from within its callback.
void TDBSyncForm::Scan()
{
    lbNewFiles->clear();
    lbMissingFiles->clear();
    try {
        TStorageSyncResult result;
        TProgressFormIndicator progress(Instance(), _("Scanning..."), false, acAlways, this);
        const bool done = progress.Run([&](const Ref<IProgressIndicator>& iProgress) {
            const Ref<IProgressIndicatorAccess> access
                = iProgress->StartProgressWithCount(0, rmNone);
            const Ref<IBaseProgressIndicatorAccess> report
                = Supports<IBaseProgressIndicatorAccess>(access);
            // The callback receives the folder in progress and a file count, shown for example as
            // "Music: 120 files". The report interface is optional, hence the check before its
            // use.
            result = fSync->Scan(
                [&report](const QString& iFolder, int iFiles) {
                    if (report)
                        report->SetCurrentItem(iFolder + QStringLiteral(": ")
                            + SyncText("%d files", { QString::number(iFiles) }));
                },
                nullptr);
        });
        // Run returns false for an aborted scan. The partial result is then dropped, since files
        // not yet visited could otherwise pass for missing.
        if (!done) {
            lblStatus->setText(_("Operation aborted"));
        } else {
            // The plain file name must stay the row's whole text, because JoinSelected, AutoRepair
            // and ImportSelected pass that text on as the file.
            for (const QString& file : result.NewFiles)
                lbNewFiles->addItem(file);
            for (const TSyncMissingFile& missing : result.Missing) {
                // The visible text joins name and ID, such as "a.mp3 (17)". Both are also stored
                // apart, so that no code has to take the text to pieces.
                auto* row = new QListWidgetItem(
                    QStringLiteral("%1 (%2)").arg(missing.Filename, missing.ID), lbMissingFiles);
                row->setData(kSyncIDRole, missing.ID);
                row->setData(Qt::UserRole + 2, missing.Filename);
            }
            // All rows start selected, so a click on import or delete right after a scan concerns
            // the whole list.
            lbNewFiles->selectAll();
            lbMissingFiles->selectAll();
            lblStatus->setText(SyncText("Scan complete, %d files are new, %d are missing.",
                { QString::number(lbNewFiles->count()),
                    QString::number(lbMissingFiles->count()) }));
            lblStatus2->clear();
        }
    } catch (const Exception& e) {
        // The error may have come while the lists were being filled, so rows already added are
        // removed.
        lbNewFiles->clear();
        lbMissingFiles->clear();
        lblStatus->setText(e.Message());
    } catch (const std::exception& e) {
        lbNewFiles->clear();
        lbMissingFiles->clear();
        lblStatus->setText(QString::fromUtf8(e.what()));
    }
    UpdateButtons();
}

void TDBSyncForm::UpdateButtons()
{
    // Despite its name, the flag is true while this method changes the controls, and SelectAll
    // returns at once during that time. It must be false again at the end, or the two "Select all"
    // boxes would stop working.
    fEnableControls = true;
    const int selectedNew = static_cast<int>(SyncSelectedRows(lbNewFiles).size());
    const int selectedMissing = static_cast<int>(SyncSelectedRows(lbMissingFiles).size());
    const TDBSyncActions actions = TDBSyncActions::For(selectedNew, selectedMissing);
    btnImport->setEnabled(actions.Import);
    btnDelete->setEnabled(actions.Delete);
    btnJoin->setEnabled(actions.Join);
    btnAutoRepair->setEnabled(actions.AutoRepair);
    const auto boxState = [](int iSelected, int iCount) {
        // Tested first so that an empty list shows an unchecked box; 0 of 0 would otherwise count
        // as all selected. With 5 rows, 2 selected give the partial state and 5 the checked one.
        if (iSelected == 0)
            return Qt::Unchecked;
        return iSelected == iCount ? Qt::Checked : Qt::PartiallyChecked;
    };
    cbSelectAllNew->setCheckState(boxState(selectedNew, lbNewFiles->count()));
    cbSelectAllMissing->setCheckState(boxState(selectedMissing, lbMissingFiles->count()));
    fEnableControls = false;
}

// Runs after the user's click has already changed the box, so the box state says what is wanted.
// The closing UpdateButtons then sets the box to match the real selection, for example back to
// unchecked when the list is empty.
void TDBSyncForm::SelectAll(QListWidget* iList, QCheckBox* iBox)
{
    if (fEnableControls)
        return;
    // The partial state also selects everything. Once UpdateButtons has set that state, Qt
    // includes it in the click cycle, so a click on an unchecked box can arrive here as partial.
    if (iBox->checkState() == Qt::Unchecked)
        iList->clearSelection();
    else
        iList->selectAll();
    UpdateButtons();
}

// Falls back to the bare folder ID when there is no folder tree.
void TDBSyncForm::ShowFolder()
{
    edFolder->setText(fFolders ? fFolders->NameOfID(fFolder) : fFolder);
}

void TDBSyncForm::SelectFolder()
{
    if (!fFolders)
        return;
    TDBSelectFolderForm select(this, fFolder, *fFolders, DBAccess(), Instance());
    // Cancelling or choosing no folder keeps the present one.
    if (!select.ShowModal() || select.SelectedFolder().isEmpty())
        return;
    fFolder = select.SelectedFolder();
    ShowFolder();
}

void TDBSyncForm::ShowNewFileError(QListWidgetItem* iItem)
{
    // Rows that have not failed an import hold no error, and a double-click on them does nothing.
    const QString error = iItem ? iItem->data(kSyncErrorRole).toString() : QString();
    if (!error.isEmpty())
        ShowInformation(iItem->text() + QStringLiteral(": ") + error);
}

// Ties one missing item to the new file that replaces it. The counts are checked again here,
// independently of the button's state.
void TDBSyncForm::JoinSelected()
{
    const QList<QListWidgetItem*> newRows = SyncSelectedRows(lbNewFiles);
    const QList<QListWidgetItem*> missingRows = SyncSelectedRows(lbMissingFiles);
    if (newRows.size() != 1 || missingRows.size() != 1)
        return;
    const QString file = newRows[0]->text();
    const QString id = missingRows[0]->data(kSyncIDRole).toString();
    // The rows are deleted only after the join has returned. If it throws, both stay in the lists
    // and can be tried again.
    RunRequestOffGuiThread(QStringLiteral("DBSyncJoin"), [&] { fSync->Join(file, id); });
    delete newRows[0];
    delete missingRows[0];
    UpdateButtons();
}

// Offers all rows of both lists for matching, not just the selected ones; the selection only
// decides whether the button is enabled. The name lists are built in row order, so an index in a
// match is also a row number.
void TDBSyncForm::AutoRepair()
{
    QStringList left;
    QStringList right;
    for (int i = 0; i < lbNewFiles->count(); ++i)
        left << lbNewFiles->item(i)->text();
    for (int i = 0; i < lbMissingFiles->count(); ++i)
        right << lbMissingFiles->item(i)->data(Qt::UserRole + 2).toString();
    std::vector<TFileNameMatch> pairs;
    {
        // The block ends the dialog's life before the progress window opens, and the matches are
        // copied out first.
        TFuzzyCompareFilenamesForm compare(this, DBAccess(), Instance(), left, right);
        if (!compare.ShowModal())
            return;
        pairs = compare.Matches();
    }
    // Items and IDs are looked up for all pairs before any row goes, because each deletion shifts
    // the rows below it. A pair (2, 0) means the third new file and the first missing item, and
    // this holds only while the lists are unchanged.
    std::vector<QListWidgetItem*> newRows;
    std::vector<QListWidgetItem*> missingRows;
    std::vector<QString> ids;
    for (const auto& [l, r] : pairs) {
        newRows.push_back(lbNewFiles->item(l));
        missingRows.push_back(lbMissingFiles->item(r));
        ids.push_back(missingRows.back()->data(kSyncIDRole).toString());
    }
    // Counts the joins that succeeded. Pairs are handled in order, so the first joined entries of
    // newRows and missingRows are exactly the rows to remove.
    std::size_t joined = 0;
    const auto removeJoined = [&] {
        for (std::size_t i = 0; i < joined; ++i) {
            delete newRows[i];
            delete missingRows[i];
        }
        UpdateButtons();
    };
    try {
        TProgressFormIndicator progress(Instance(), _("Updating..."), false, acAlways, this);
        progress.Run([&](const Ref<IProgressIndicator>& iProgress) {
            const Ref<ISimpleProgressIndicatorAccess> access
                = iProgress->StartSimpleProgress(static_cast<std::int64_t>(pairs.size()), rmNumber);
            for (std::size_t i = 0; i < pairs.size(); ++i) {
                fSync->Join(left[pairs[i].first], ids[i]);
                // Counted before the progress step, so that a join already made is not lost if the
                // step throws.
                ++joined;
                access->StepIt();
            }
        });
    } catch (...) {
        // Joins made before the failure are kept, so their rows leave the lists before the error
        // goes on to the caller. If the third of five joins fails, two rows disappear from each
        // list.
        removeJoined();
        throw;
    }
    removeJoined();
}

void TDBSyncForm::DeleteSelected()
{
    const QList<QListWidgetItem*> rows = SyncSelectedRows(lbMissingFiles);
    if (rows.isEmpty()
        || !AskConfirmation(this, _("Delete selected items? This cannot be undone."), false))
        return;
    // Copies the IDs out first, so the progress run works on plain strings and does not touch the
    // list items.
    std::vector<QString> ids;
    for (QListWidgetItem* row : rows)
        ids.push_back(row->data(kSyncIDRole).toString());
    // Works like the counter in AutoRepair: the first deleted rows are those whose items are gone
    // from the database, and only they are removed from the list, after success and failure alike.
    std::size_t deleted = 0;
    const auto removeDeleted = [&] {
        for (std::size_t i = 0; i < deleted; ++i)
            delete rows[static_cast<qsizetype>(i)];
        UpdateButtons();
    };
    try {
        TProgressFormIndicator progress(Instance(), _("Deleting..."), false, acAlways, this);
        progress.Run([&](const Ref<IProgressIndicator>& iProgress) {
            const Ref<ISimpleProgressIndicatorAccess> access
                = iProgress->StartSimpleProgress(static_cast<std::int64_t>(ids.size()), rmNumber);
            for (const QString& id : ids) {
                fSync->Delete(id);
                ++deleted;
                access->StepIt();
            }
        });
    } catch (...) {
        removeDeleted();
        throw;
    }
    removeDeleted();
}

// Imports the selected new files one by one. A file that fails does not stop the others: its error
// is noted and its row stays in the list, marked, while imported rows are removed. Results are
// kept by position in errors and handled, which run parallel to rows and files.
void TDBSyncForm::ImportSelected()
{
    const QList<QListWidgetItem*> rows = SyncSelectedRows(lbNewFiles);
    if (rows.isEmpty())
        return;
    TStorageSyncImportOptions options;
    options.Folder = fFolder;
    options.PreserveFolderStructure = cbPreserveFolderStructure->isChecked();
    options.DisableAutoCue = cbDisableAutoCue->isChecked();
    // Without a current entry the index is -1, which max turns into the first item type.
    options.ItemType = TPlaylistItemType(std::max(0, cbItemType->currentIndex()));
    TStorageSyncImport import(Instance(), DBAccess(), *fSync, options);
    // A reason against the import that is known up front is shown before any progress window
    // opens. Prepare can give another one later, which is carried out of the run in the outer
    // refusal variable.
    if (const QString refusal = import.Refusal(); !refusal.isEmpty()) {
        ShowInformation(refusal);
        return;
    }
    QStringList files;
    for (QListWidgetItem* row : rows)
        files << row->text();
    // What happened to each row: empty for imported, else the error.
    std::vector<QString> errors(static_cast<std::size_t>(files.size()));
    // Tells a file that was never reached from one that was imported, since both have an empty
    // error text.
    std::vector<bool> handled(static_cast<std::size_t>(files.size()), false);
    int imported = 0;
    int failed = 0;
    QString refusal;
    QElapsedTimer timer;
    timer.start();
    bool done = false;
    try {
        TProgressFormIndicator progress(Instance(), _("Synchronizing..."), true, acNoErrors, this);
        done = progress.Run([&](const Ref<IProgressIndicator>& iProgress) {
            refusal = import.Prepare();
            if (!refusal.isEmpty())
                return;
            const Ref<IProgressIndicatorAccess> access = iProgress->StartProgressWithCount(
                static_cast<std::int32_t>(files.size()), rmNumber);
            for (qsizetype i = 0; i < files.size(); ++i) {
                const Ref<IProgressIndicator> line
                    = access->CreateProgressIndicator(files[i], false, acAlways);
                const Ref<IBaseProgressIndicatorAccess> report
                    = Supports<IBaseProgressIndicatorAccess>(
                        line->StartProgressWithCount(1, rmNone));
                try {
                    import.Import(files[i]);
                    ++imported;
                } catch (const EProgressAborted&) {
                    // An abort must end the whole run. Passed on here, it cannot be counted as
                    // this file's error by the handlers below, and the file's handled flag stays
                    // false.
                    throw;
                } catch (const Exception& e) {
                    errors[static_cast<std::size_t>(i)] = e.Message();
                    ++failed;
                    if (report)
                        report->SetError(e.Message());
                } catch (const std::exception& e) {
                    errors[static_cast<std::size_t>(i)] = QString::fromUtf8(e.what());
                    ++failed;
                    if (report)
                        report->SetError(errors[static_cast<std::size_t>(i)]);
                }
                // Reached after success and after a noted error, but not after an abort.
                handled[static_cast<std::size_t>(i)] = true;
            }
        });
    } catch (...) {
        done = false;
        // Files already imported leave the list even though the run failed, so that a second
        // attempt does not offer them again.
        for (qsizetype i = files.size() - 1; i >= 0; --i)
            if (handled[static_cast<std::size_t>(i)]
                && errors[static_cast<std::size_t>(i)].isEmpty())
                delete rows[i];
        UpdateButtons();
        throw;
    }
    // With files a, b and c, where b failed and c was not reached, a is removed, b gets its error
    // and icon, and c stays as it was. Deleting an item does not disturb the other pointers in
    // rows.
    for (qsizetype i = files.size() - 1; i >= 0; --i) {
        if (!handled[static_cast<std::size_t>(i)])
            continue;
        const QString& error = errors[static_cast<std::size_t>(i)];
        if (error.isEmpty()) {
            delete rows[i];
            continue;
        }
        // Kept for ShowNewFileError, which shows it on a double-click.
        rows[i]->setData(kSyncErrorRole, error);
        rows[i]->setIcon(style()->standardIcon(QStyle::SP_MessageBoxCritical));
    }
    UpdateButtons();
    lbNewFiles->viewport()->update();
    // After a refusal by Prepare nothing was imported, so the summary with its counts is skipped.
    if (!refusal.isEmpty()) {
        ShowInformation(refusal);
        return;
    }
    // The summary appears only for a completed run, while the note on errors below also follows an
    // incomplete one. Elapsed milliseconds are divided by those of a day, because FormatDateTime
    // takes days: 90000 ms are about 0.00104 days, shown as "00:01:30".
    if (done)
        ShowInformation(SyncText("%d files imported (%d errors) in %s.",
            { QString::number(imported), QString::number(failed),
                FormatDateTime(QStringLiteral("hh:nn:ss"), timer.elapsed() / 86400000.0) }));
    if (failed > 0)
        ShowInformation(SyncText("%d errors were found during import. Double-click a file which "
                                 "caused errors to see the error message.",
            { QString::number(failed) }));
}
