/*
 * Edits one music block entry on two pages, General and Filters. DoLoad copies the entry into
 * fModel and the widgets, the handlers then change the model, and DoSave writes everything back,
 * so the entry itself stays untouched until then. The subfolder box and the item type are the
 * exception: they live in their widgets alone and pass directly between widget and entry. Both
 * grids read the model through callbacks, so code that changes the soft filters has to reset the
 * grid afterwards.
 */
#include "gui/database/dialogs/DBMusicBlockConfigItemConfigForm.h"

#include "gui/database/dialogs/DBEditSoftAttributeFilterForm.h"
#include "gui/database/dialogs/DBMusicBlockEntryModel.h"
#include "gui/database/dialogs/DBTemplateFormParts.h"
#include "gui/database/dialogs/DBTextGridModel.h"
#include "gui/database/dialogs/EditDBMusicBlockConfigData.h"

#include "gui/database/common/DBDialogHelpers.h"
#include "gui/database/common/DBRequestWait.h"
#include "gui/database/common/DBSelectFolderForm.h"
#include "gui/database/common/ItemPickEdit.h"

#include "gui/framework/ComboBoxItemDelegate.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/DBAttributeValues.h"
#include "db/intf/FolderTreeNode.h"

#include "app/StandardAttributeServices.h"

#include "core/EnumRoutines.h"
#include "core/StandardAttributeIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Created without a parent; the layout it is added to gives it one.
QTreeView* EntryGrid(const char* iName)
{
    auto* grid = new QTreeView;
    grid->setObjectName(QString::fromLatin1(iName));
    grid->setRootIsDecorated(false);
    grid->setMinimumHeight(110);
    return grid;
}

TItemPickEdit* EntryItemEdit(const char* iName)
{
    auto* edit = new TItemPickEdit(nullptr);
    edit->setObjectName(QString::fromLatin1(iName));
    return edit;
}

} // namespace

const TConfigFormClass& TDBMusicBlockConfigItemConfigForm::Class()
{
    // A function-local static, because the constructor hands its address to the base class and the
    // description must outlive each form. The base's Class() is called during this first
    // initialisation, so it does not depend on the order in which source files are initialised.
    static const TConfigFormClass sClass = ConfigFormClassOf<TDBMusicBlockConfigItemConfigForm>(
        "TDBMusicBlockConfigItemConfigForm", TBaseConfigForm::Class(),
        { IDBMusicBlockConfigItem::IID }, "Configure Music Block Item");
    return sClass;
}

// iContext must be null or point to a TEditDBMusicBlockConfigData, as the cast checks nothing. The
// pointer is kept and read again on loading and on choosing a folder, so the data must outlive the
// form.
TDBMusicBlockConfigItemConfigForm::TDBMusicBlockConfigItemConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
    : TBaseConfigForm(iOwner, iInstance, iObject, iContext, &Class())
    , fEditData(static_cast<const TEditDBMusicBlockConfigData*>(iContext))
    , fModel(std::make_unique<TDBMusicBlockEntryModel>())
{
    setWindowTitle(_("Configure Music Block Item"));
    resize(560, 520);
    if (fEditData)
        fDatabase = fEditData->DBAccess;
    // Only stored here; DoLoad passes the names to the model together with the entry.
    if (const Ref<IStandardAttributeList> all = GetAllStandardAttributes(iInstance))
        fStandardNames = all->GetNames()->ToStringArray();

    auto* layout = new QVBoxLayout(pnlMain);
    layout->setContentsMargins(0, 0, 0, 0);
    pcPages = new QTabWidget;
    pcPages->setObjectName(QStringLiteral("pcPages"));
    layout->addWidget(pcPages);

    auto* general = new QWidget;
    auto* generalLayout = new QVBoxLayout(general);
    rbModeFolder = new QRadioButton(_("Random item from the following folder:"));
    rbModeFolder->setObjectName(QStringLiteral("rbModeFolder"));
    generalLayout->addWidget(rbModeFolder);
    const TDBFolderPickRow folderRow = AddDBFolderPickRow(generalLayout);
    edFolder = folderRow.Folder;
    btnFolderSelect = folderRow.Select;
    cbRecursive = folderRow.Recursive;
    rbModeSpecificItem = new QRadioButton(_("Specific item:"));
    rbModeSpecificItem->setObjectName(QStringLiteral("rbModeSpecificItem"));
    generalLayout->addWidget(rbModeSpecificItem);
    edItem = EntryItemEdit("edItem");
    generalLayout->addWidget(edItem);
    auto* imaging = new QGroupBox(_("Opener and Closer"));
    auto* imagingForm = new QFormLayout(imaging);
    edOpener = EntryItemEdit("edOpener");
    edCloser = EntryItemEdit("edCloser");
    imagingForm->addRow(_("Opener:"), edOpener);
    imagingForm->addRow(_("Closer:"), edCloser);
    generalLayout->addWidget(imaging);
    generalLayout->addStretch(1);
    pcPages->addTab(general, _("General"));

    auto* filters = new QWidget;
    auto* filtersLayout = new QVBoxLayout(filters);
    auto* typeGroup = new QGroupBox(_("Type Filter"));
    auto* typeLayout = new QVBoxLayout(typeGroup);
    cbItemType = new QComboBox;
    cbItemType->setObjectName(QStringLiteral("cbItemType"));
    // "(any)" takes the place of the enum's value 0 and the loop starts at 1, so a combo index
    // equals the enum value: entry 3 is the value 3. DoLoad and DoSave cast between the two and
    // rely on this, so the entries must not be sorted or filtered.
    cbItemType->addItem(_("(any)"));
    const TEnumTypeInfo& types = EnumTypeInfo<TPlaylistItemType>();
    for (int i = 1; i < types.Count(); ++i)
        cbItemType->addItem(_(EnumValueToCaption(&types, i)));
    typeLayout->addWidget(cbItemType);
    filtersLayout->addWidget(typeGroup);

    auto* hardGroup = new QGroupBox(_("Attribute Filters"));
    auto* hardLayout = new QVBoxLayout(hardGroup);
    vstAttributes = EntryGrid("vstAttributes");
    vstAttributes->setEditTriggers(QAbstractItemView::DoubleClicked
        | QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    // The grid callbacks keep this bare pointer, so fModel must not be replaced by another object
    // once the grids exist.
    TDBMusicBlockEntryModel* model = fModel.get();
    // The callbacks give, in order, the row count, the cell text, whether a column can be edited
    // and the storing of an edited text. Only the filter column can be edited, and an edit goes
    // straight into the model.
    fHardGrid = new TDBTextGridModel({ _("Attribute"), _("Filter") },
        { [model] { return static_cast<int>(model->AttributeNames().size()); },
            [model](int iRow, int iColumn) { return model->HardFilterText(iRow, iColumn); },
            [](int iColumn) { return iColumn == TDBMusicBlockEntryModel::colFilter; },
            [model](int iRow, int, const QString& iText) {
                model->SetHardFilter(iRow, iText);
                return true;
            },
            {} },
        vstAttributes);
    vstAttributes->setModel(fHardGrid);
    vstAttributes->header()->resizeSection(TDBMusicBlockEntryModel::colAttribute, 180);
    // Offers the database's values for the attribute named in the same row, requested each time
    // the delegate asks for its list.
    vstAttributes->setItemDelegateForColumn(TDBMusicBlockEntryModel::colFilter,
        new TComboBoxItemDelegate(
            [this](const QModelIndex& iIndex) {
                const QString name
                    = fModel->HardFilterText(iIndex.row(), TDBMusicBlockEntryModel::colAttribute);
                QStringList values;
                // The request fills values by reference and the list is returned right after, so
                // this relies on the call coming back only when the request is done. The database
                // reference is copied into the lambda.
                RunRequestOffGuiThread(QStringLiteral("EntryFilterValues"),
                    [&, access = fDatabase] { values = GetDBAttributeValues(access, name); });
                return values;
            },
            false, vstAttributes));
    hardLayout->addWidget(vstAttributes);
    filtersLayout->addWidget(hardGroup, 1);

    auto* softGroup = new QGroupBox(_("Soft Attribute Filters"));
    auto* softLayout = new QVBoxLayout(softGroup);
    auto* softActions = new QHBoxLayout;
    btnSoftAttributesAdd = new QPushButton(_("Add..."));
    btnSoftAttributesAdd->setObjectName(QStringLiteral("btnSoftAttributesAdd"));
    btnSoftAttributesRemove = new QPushButton(_("Remove"));
    btnSoftAttributesRemove->setObjectName(QStringLiteral("btnSoftAttributesRemove"));
    btnSoftAttributesConfigure = new QPushButton(_("Configure"));
    btnSoftAttributesConfigure->setObjectName(QStringLiteral("btnSoftAttributesConfigure"));
    for (QPushButton* button :
        { btnSoftAttributesAdd, btnSoftAttributesRemove, btnSoftAttributesConfigure })
        softActions->addWidget(button);
    softActions->addStretch(1);
    softLayout->addLayout(softActions);
    vstSoftAttributeFilters = EntryGrid("vstSoftAttributeFilters");
    // Several rows can be selected for Remove, while Configure needs exactly one; UpdateActions
    // enables the buttons accordingly.
    vstSoftAttributeFilters->setSelectionMode(QAbstractItemView::ExtendedSelection);
    vstSoftAttributeFilters->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fSoftGrid = new TDBTextGridModel({ _("Attribute"), _("Priority"), _("Penalty"), _("Filter") },
        { [model] { return static_cast<int>(model->SoftFilters().size()); },
            [model](int iRow, int iColumn) {
                // A row past the end, as a view may still ask for after a removal, gives an empty
                // text instead of an access outside the vector.
                return iRow < static_cast<int>(model->SoftFilters().size())
                    ? TDBMusicBlockEntryModel::SoftFilterText(
                        model->SoftFilters()[static_cast<std::size_t>(iRow)], iColumn)
                    : QString();
            },
            {}, {}, { TDBMusicBlockEntryModel::colPriority, TDBMusicBlockEntryModel::colPenalty } },
        vstSoftAttributeFilters);
    vstSoftAttributeFilters->setModel(fSoftGrid);
    softLayout->addWidget(vstSoftAttributeFilters);
    filtersLayout->addWidget(softGroup, 1);
    pcPages->addTab(filters, _("Filters"));

    // Switching between the two radio buttons makes both emit toggled, one going off and one going
    // on. Only the one going on sets the mode, so the result does not depend on which signal comes
    // first.
    connect(rbModeFolder, &QRadioButton::toggled, this, [this](bool iOn) {
        if (iOn)
            fModel->SetMode(imFolder);
    });
    connect(rbModeSpecificItem, &QRadioButton::toggled, this, [this](bool iOn) {
        if (iOn)
            fModel->SetMode(imSpecificItem);
    });
    connect(btnFolderSelect, &QPushButton::clicked, this, [this] { SelectFolder(); });
    // Picks and clears work on references to the model's own ID strings. Only the specific item
    // passes true and so goes through ChooseItem; opener and closer leave the mode alone.
    connect(edItem, &TItemPickEdit::PickRequested, this,
        [this] { PickItem(edItem, fModel->ItemRef(), true); });
    connect(edOpener, &TItemPickEdit::PickRequested, this,
        [this] { PickItem(edOpener, fModel->OpenerRef(), false); });
    connect(edCloser, &TItemPickEdit::PickRequested, this,
        [this] { PickItem(edCloser, fModel->CloserRef(), false); });
    connect(edItem, &TItemPickEdit::ClearRequested, this,
        [this] { ClearItemEdit(fDatabase, edItem, fModel->ItemRef()); });
    connect(edOpener, &TItemPickEdit::ClearRequested, this,
        [this] { ClearItemEdit(fDatabase, edOpener, fModel->OpenerRef()); });
    connect(edCloser, &TItemPickEdit::ClearRequested, this,
        [this] { ClearItemEdit(fDatabase, edCloser, fModel->CloserRef()); });
    connect(btnSoftAttributesAdd, &QPushButton::clicked, this, [this] { AddSoftFilter(); });
    connect(btnSoftAttributesRemove, &QPushButton::clicked, this, [this] { RemoveSoftFilters(); });
    connect(
        btnSoftAttributesConfigure, &QPushButton::clicked, this, [this] { ConfigureSoftFilter(); });
    connect(vstSoftAttributeFilters, &QTreeView::doubleClicked, this,
        [this] { ConfigureSoftFilter(); });
    // Has to follow setModel above, which gives the view a new selection model; a connection made
    // earlier would hang on the old one.
    connect(vstSoftAttributeFilters->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        [this] { UpdateActions(); });
}

// Defined here, where the model's full type is known, as the unique_ptr needs it to delete the
// model.
TDBMusicBlockConfigItemConfigForm::~TDBMusicBlockConfigItemConfigForm() = default;

// Fills the model first and then the widgets from it; the grids are reset last, as their callbacks
// would otherwise still show the state before the load. An object that is no music block entry
// leaves the page as the constructor built it.
void TDBMusicBlockConfigItemConfigForm::DoLoad()
{
    TBaseConfigForm::DoLoad();
    const Ref<IDBMusicBlockConfigItem> entry = Supports<IDBMusicBlockConfigItem>(EditedObject());
    if (!entry)
        return;
    cbRecursive->setChecked(entry->GetRecursive());
    cbItemType->setCurrentIndex(static_cast<int>(entry->GetItemType()));
    fModel->Load(entry, fStandardNames);
    // The field shows the folder's name, or its ID when the edit data brings no folder tree.
    const QString& folder = fModel->Folder();
    edFolder->setText(
        fEditData && fEditData->Folders ? fEditData->Folders->NameOfID(folder) : folder);
    ShowMode();
    ShowItemInEdit(fDatabase, edItem, fModel->Item());
    ShowItemInEdit(fDatabase, edOpener, fModel->OpenerRef());
    ShowItemInEdit(fDatabase, edCloser, fModel->CloserRef());
    fHardGrid->Reset();
    fSoftGrid->Reset();
    UpdateActions();
}

void TDBMusicBlockConfigItemConfigForm::DoSave()
{
    TBaseConfigForm::DoSave();
    const Ref<IDBMusicBlockConfigItem> entry = Supports<IDBMusicBlockConfigItem>(EditedObject());
    if (!entry)
        return;
    entry->SetRecursive(cbRecursive->isChecked());
    // Qt reports -1 for a combo box without a selection; that is stored as 0, the "(any)" entry.
    entry->SetItemType(static_cast<TPlaylistItemType>(std::max(0, cbItemType->currentIndex())));
    // The radio buttons have the last word on the mode, so it is set before the model writes
    // itself to the entry.
    fModel->SetMode(rbModeFolder->isChecked() ? imFolder : imSpecificItem);
    fModel->Save(entry);
}

// Brings the radio buttons in line with the model. The toggled handlers answer by setting the mode
// the model already has, so the second line still compares against the same mode.
void TDBMusicBlockConfigItemConfigForm::ShowMode()
{
    rbModeFolder->setChecked(fModel->Mode() == imFolder);
    rbModeSpecificItem->setChecked(fModel->Mode() == imSpecificItem);
}

void TDBMusicBlockConfigItemConfigForm::UpdateActions()
{
    const int selected
        = static_cast<int>(vstSoftAttributeFilters->selectionModel()->selectedRows().size());
    btnSoftAttributesRemove->setEnabled(selected >= 1);
    btnSoftAttributesConfigure->setEnabled(selected == 1);
}

void TDBMusicBlockConfigItemConfigForm::SelectFolder()
{
    // Without a folder tree there is nothing to choose from, and the button does nothing.
    if (!fEditData || !fEditData->Folders)
        return;
    TDBSelectFolderForm form(this, fModel->Folder(), *fEditData->Folders, fDatabase, Instance());
    if (!form.ShowModal())
        return;
    // The name is read back from the model's folder, and ShowMode then shows whichever mode the
    // model holds after the choice.
    fModel->ChooseFolder(form.SelectedFolder());
    edFolder->setText(fEditData->Folders->NameOfID(fModel->Folder()));
    ShowMode();
}

void TDBMusicBlockConfigItemConfigForm::PickItem(
    TItemPickEdit* iEdit, QString& ioID, bool iSwitchMode)
{
    // The dialog works on a copy, so a cancelled pick leaves the model's ID as it was.
    QString id = ioID;
    if (!SelectItemForEdit(Instance(), fDatabase, iEdit, id))
        return;
    // The specific item is handed to the model instead of being written through ioID, so that the
    // model can set its mode along with it; the ShowMode below makes that visible.
    if (iSwitchMode)
        fModel->ChooseItem(id);
    else
        ioID = id;
    ShowMode();
}

// Shared by adding and configuring. ioFilter changes only when the dialog is confirmed, so callers
// can drop their copy on false.
bool TDBMusicBlockConfigItemConfigForm::EditSoftFilter(TSoftAttributeFilter& ioFilter)
{
    TDBEditSoftAttributeFilterForm form(this, fDatabase, Instance());
    form.SetFilter(ioFilter);
    if (!form.ShowModal())
        return false;
    ioFilter = form.GetFilter();
    return true;
}

void TDBMusicBlockConfigItemConfigForm::AddSoftFilter()
{
    TSoftAttributeFilter filter;
    if (!EditSoftFilter(filter))
        return;
    fModel->AddSoftFilter(filter);
    // The grid learns of the new row only through Reset. UpdateActions is called by hand, because
    // Qt sends no selectionChanged when a model reset clears the selection.
    fSoftGrid->Reset();
    UpdateActions();
}

void TDBMusicBlockConfigItemConfigForm::ConfigureSoftFilter()
{
    const QModelIndexList rows = vstSoftAttributeFilters->selectionModel()->selectedRows();
    const QModelIndex focused = vstSoftAttributeFilters->currentIndex();
    // A double click arrives here even while the Configure button is disabled, so the single
    // selection is checked again.
    if (rows.size() != 1 || !focused.isValid())
        return;
    const int row = focused.row();
    if (row < 0 || row >= static_cast<int>(fModel->SoftFilters().size()))
        return;
    // Edited as a copy and put back under the same row index on confirmation; a cancel leaves the
    // list alone.
    TSoftAttributeFilter filter = fModel->SoftFilters()[static_cast<std::size_t>(row)];
    if (!EditSoftFilter(filter))
        return;
    fModel->ReplaceSoftFilter(row, filter);
    fSoftGrid->Reset();
    UpdateActions();
}

void TDBMusicBlockConfigItemConfigForm::RemoveSoftFilters()
{
    // All row numbers are collected first and removed in one call. Removing them one at a time
    // would shift the rest: after row 1 is gone, the former row 3 is row 2.
    std::vector<int> rows;
    for (const QModelIndex& index : vstSoftAttributeFilters->selectionModel()->selectedRows())
        rows.push_back(index.row());
    fModel->RemoveSoftFilters(rows);
    fSoftGrid->Reset();
    UpdateActions();
}
