/*
 * Edits the advertising blocks of one station, which are kept as JSON in the station value
 * AdvertisingConfig. The constructor fetches the JSON and the user level and hands both to the
 * model; the detail controls then show the model's focused block. User input goes into that block
 * through WriteBack, or through BindItem's handlers for the item fields, while Refresh, FillRows
 * and LoadDetails carry the model back to the screen. fDontUpdate keeps the two directions apart,
 * so that filling a control is not taken for input. Edits live in the model until Apply sends its
 * JSON to the database.
 */
#include "gui/database/dialogs/DBAdvertisingSettingsForm.h"

#include "gui/database/dialogs/DialogFiles.h"

#include "gui/database/common/DBDialogHelpers.h"
#include "gui/database/common/DBRequestWait.h"
#include "gui/database/common/ItemPickEdit.h"

#include "gui/widgets/ColorListBox.h"

#include "gui/framework/ConfigFormAdapter.h"
#include "gui/framework/MessageDialogs.h"

#include "scheduler/model/DBAdvertisingSettingsModel.h"

#include "playlist/storage/PlaylistImportSettings.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/DatabaseIntf.h"

#include "core/EnumRoutines.h"
#include "core/Translate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

namespace {

// Captions and patterns alternate between the bars. Import and export share the filter, so both
// offer the same files.
const QString kJSONFilter = QStringLiteral("JSON files (*.json)|*.json|Any file|*.*");

// Returns a new group box and points oForm at its layout, so the caller can go through several
// groups with one variable. Neither the group nor the controls need a parent at creation: adding
// them to a layout that belongs to a widget gives them one.
QGroupBox* Group(const QString& iTitle, QFormLayout*& oForm)
{
    auto* group = new QGroupBox(iTitle);
    oForm = new QFormLayout(group);
    return group;
}

} // namespace

// BuildControls connects handlers that use fModel, which is still null at that time. Until the
// model exists, no connected control may be changed here.
TDBAdvertisingSettingsForm::TDBAdvertisingSettingsForm(QWidget* iOwner, const QString& iStation,
    const Ref<IDBAccess>& iDBAccess, const Ref<IInstanceData>& iInstance)
    : TBaseDBAccessForm(iOwner, iDBAccess, iInstance)
    , fStation(iStation)
{
    setObjectName(QStringLiteral("DBAdvertisingSettingsForm"));
    setWindowTitle(_("Advertising Settings"));
    BuildControls();
    QString json;
    bool admin = false;
    const Ref<IDBAccess> access = DBAccess();
    // An error is shown and not passed on, so the model is created even after a failed request and
    // the other methods can rely on fModel. The lambda writes to locals by reference, which
    // requires that the call return only when the work is done.
    try {
        RunRequestOffGuiThread(QStringLiteral("AdSettings"), [&] {
            admin = access->GetPermissions()->GetUserLevel() >= ulAdmin;
            json = access->GetStationConfigValue(
                iStation, QStringLiteral("AdvertisingConfig"), QString());
        });
    } catch (const std::exception& e) {
        ShowErrorBox(this, QString::fromUtf8(e.what()));
    }
    fModel = std::make_unique<TDBAdvertisingSettingsModel>(Instance(), json, admin);
    // The buttons get their state once. Apply and Import still ask the model themselves before
    // they act.
    btnOk->setEnabled(fModel->CanStore());
    btnApply->setEnabled(fModel->CanStore());
    btnImport->setEnabled(fModel->CanImport());
    btnExport->setEnabled(fModel->CanExport());
    Refresh();
}

TDBAdvertisingSettingsForm::~TDBAdvertisingSettingsForm() = default;

// Creates the controls and connects them, but shows no block data; that is left to Refresh, once
// there is a model.
void TDBAdvertisingSettingsForm::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* countRow = new QHBoxLayout;
    auto* countLabel = new QLabel(_("Number of available blocks:"), this);
    udBlockCount = new QSpinBox(this);
    udBlockCount->setObjectName(QStringLiteral("udBlockCount"));
    udBlockCount->setRange(0, TDBAdvertisingSettingsModel::kMaxBlockCount);
    countLabel->setBuddy(udBlockCount);
    countRow->addWidget(countLabel);
    countRow->addWidget(udBlockCount);
    countRow->addStretch(1);
    layout->addLayout(countRow);

    auto* body = new QHBoxLayout;
    vstBlocks = new QListWidget(this);
    vstBlocks->setObjectName(QStringLiteral("vstBlocks"));
    vstBlocks->setMinimumWidth(190);
    vstBlocks->setAccessibleName(_("Blocks"));
    body->addWidget(vstBlocks);
    pcDetails = new QTabWidget(this);
    body->addWidget(pcDetails, 1);
    layout->addLayout(body, 1);

    // General page.
    auto* general = new QWidget;
    auto* generalLayout = new QVBoxLayout(general);
    QFormLayout* form = nullptr;
    generalLayout->addWidget(Group(_("General"), form));
    edBlockName = new QLineEdit;
    edBlockName->setObjectName(QStringLiteral("edBlockName"));
    form->addRow(_("Name:"), edBlockName);
    cbBlockSource = new QComboBox;
    cbBlockSource->setObjectName(QStringLiteral("cbBlockSource"));
    // Rows are added in the order of the source numbers, because WriteBack stores the row index as
    // the block's source.
    for (int i = 0; i < TDBAdvertisingSettingsModel::kSourceCount; ++i)
        cbBlockSource->addItem(TDBAdvertisingSettingsModel::SourceCaption(i));
    btnConfigureSource = new QPushButton(_("Configure..."));
    btnConfigureSource->setObjectName(QStringLiteral("btnConfigureSource"));
    auto* sourceRow = new QHBoxLayout;
    sourceRow->addWidget(cbBlockSource, 1);
    sourceRow->addWidget(btnConfigureSource);
    form->addRow(_("Source:"), sourceRow);
    udBlockRegionCount = new QSpinBox;
    udBlockRegionCount->setObjectName(QStringLiteral("udBlockRegionCount"));
    udBlockRegionCount->setRange(0, TDBAdvertisingSettingsModel::kMaxRegionCount);
    form->addRow(_("Region count:"), udBlockRegionCount);
    generalLayout->addWidget(Group(_("Imaging"), form));
    edBlockOpener = new TItemPickEdit(nullptr);
    edBlockOpener->setObjectName(QStringLiteral("edBlockOpener"));
    form->addRow(_("Opener:"), edBlockOpener);
    edBlockCloser = new TItemPickEdit(nullptr);
    edBlockCloser->setObjectName(QStringLiteral("edBlockCloser"));
    form->addRow(_("Closer:"), edBlockCloser);
    edBlockInliner = new TItemPickEdit(nullptr);
    edBlockInliner->setObjectName(QStringLiteral("edBlockInliner"));
    form->addRow(_("Inliner:"), edBlockInliner);
    generalLayout->addWidget(Group(_("Advanced"), form));
    edBlockAliasNumber = new QLineEdit;
    edBlockAliasNumber->setObjectName(QStringLiteral("edBlockAliasNumber"));
    // Accepts an empty field or up to nine digits. The largest entry, 999999999, still fits a
    // 32-bit integer, whose limit is 2147483647. A validator restricts typing only, not text set
    // by the program.
    edBlockAliasNumber->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), this));
    form->addRow(_("Block number alias:"), edBlockAliasNumber);
    dtpProjectedTime = new QTimeEdit;
    dtpProjectedTime->setObjectName(QStringLiteral("dtpProjectedTime"));
    dtpProjectedTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    form->addRow(_("Projected time:"), dtpProjectedTime);
    generalLayout->addStretch(1);
    pcDetails->addTab(general, _("General"));

    // Container page.
    auto* container = new QWidget;
    auto* containerLayout = new QVBoxLayout(container);
    containerLayout->addWidget(Group(_("Container Settings"), form));
    cbBlockAlwaysContainer = new QCheckBox(_("Always create a container"));
    cbBlockAlwaysContainer->setObjectName(QStringLiteral("cbBlockAlwaysContainer"));
    form->addRow(cbBlockAlwaysContainer);
    edBlockContainerArtist = new QLineEdit;
    edBlockContainerArtist->setObjectName(QStringLiteral("edBlockContainerArtist"));
    form->addRow(_("Artist:"), edBlockContainerArtist);
    edBlockContainerTitle = new QLineEdit;
    edBlockContainerTitle->setObjectName(QStringLiteral("edBlockContainerTitle"));
    form->addRow(_("Title:"), edBlockContainerTitle);
    cbBlockContainerItemType = new QComboBox;
    cbBlockContainerItemType->setObjectName(QStringLiteral("cbBlockContainerItemType"));
    QStringList captions;
    // Captions follow the enum's order, so the row index equals the enum value. LoadDetails and
    // WriteBack convert between the two without a table.
    for (int i = 0; i < TEnum<TPlaylistItemType>::Count(); ++i)
        captions << TEnum<TPlaylistItemType>::ToCaption(static_cast<TPlaylistItemType>(i));
    cbBlockContainerItemType->addItems(captions);
    form->addRow(_("Type:"), cbBlockContainerItemType);
    cbBlockContainerColor = new TColorListBox;
    cbBlockContainerColor->setObjectName(QStringLiteral("cbBlockContainerColor"));
    form->addRow(_("Color:"), cbBlockContainerColor);
    containerLayout->addWidget(Group(_("Region Container Settings"), form));
    cbBlockContainerAutoFillMethod = new QComboBox;
    cbBlockContainerAutoFillMethod->setObjectName(QStringLiteral("cbBlockContainerAutoFillMethod"));
    // The list is reused, and without clearing it the item types would appear among the fill
    // methods.
    captions.clear();
    for (int i = 0; i < TEnum<TAutoFillMethod>::Count(); ++i)
        captions << TEnum<TAutoFillMethod>::ToCaption(static_cast<TAutoFillMethod>(i));
    cbBlockContainerAutoFillMethod->addItems(captions);
    form->addRow(_("Auto fill:"), cbBlockContainerAutoFillMethod);
    edBlockContainerFiller = new TItemPickEdit(nullptr);
    edBlockContainerFiller->setObjectName(QStringLiteral("edBlockContainerFiller"));
    form->addRow(_("Filler item:"), edBlockContainerFiller);
    containerLayout->addStretch(1);
    pcDetails->addTab(container, _("Container"));

    auto* buttons = new QHBoxLayout;
    btnImport = new QPushButton(_("Import..."), this);
    btnImport->setObjectName(QStringLiteral("btnImport"));
    btnExport = new QPushButton(_("Export..."), this);
    btnExport->setObjectName(QStringLiteral("btnExport"));
    btnOk = new QPushButton(_("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnApply = new QPushButton(_("Apply"), this);
    btnApply->setObjectName(QStringLiteral("btnApply"));
    btnCancel = new QPushButton(_("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnImport);
    buttons->addWidget(btnExport);
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnApply);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    // Connections come after the lists are filled. The first entry added to an empty combo box
    // becomes current and emits currentIndexChanged, which would otherwise reach WriteBack while
    // there is no model. Here, lowering the count may remove the focused block, so both the rows
    // and the details are loaded again.
    connect(udBlockCount, &QSpinBox::valueChanged, this, [this](int iValue) {
        if (fDontUpdate)
            return;
        fModel->SetBlockCount(iValue);
        FillRows();
        LoadDetails();
    });
    connect(vstBlocks, &QListWidget::currentRowChanged, this, [this](int iRow) {
        if (fDontUpdate)
            return;
        // Rows count from 0 and blocks from 1. Row -1, Qt's value for no current row, is passed on
        // as block 0.
        fModel->FocusBlock(iRow + 1);
        LoadDetails();
    });
    // These controls share one handler that writes all their fields, so a new control needs a
    // connection here and a line in both WriteBack and LoadDetails.
    connect(edBlockName, &QLineEdit::textChanged, this, [this] { WriteBack(); });
    connect(cbBlockSource, &QComboBox::currentIndexChanged, this, [this] { WriteBack(); });
    connect(udBlockRegionCount, &QSpinBox::valueChanged, this, [this] { WriteBack(); });
    connect(edBlockAliasNumber, &QLineEdit::textChanged, this, [this] { WriteBack(); });
    connect(dtpProjectedTime, &QTimeEdit::timeChanged, this, [this] { WriteBack(); });
    connect(cbBlockAlwaysContainer, &QCheckBox::toggled, this, [this] { WriteBack(); });
    connect(edBlockContainerArtist, &QLineEdit::textChanged, this, [this] { WriteBack(); });
    connect(edBlockContainerTitle, &QLineEdit::textChanged, this, [this] { WriteBack(); });
    connect(
        cbBlockContainerItemType, &QComboBox::currentIndexChanged, this, [this] { WriteBack(); });
    connect(cbBlockContainerAutoFillMethod, &QComboBox::currentIndexChanged, this,
        [this] { WriteBack(); });
    connect(cbBlockContainerColor, &TColorListBox::ColorChanged, this, [this] { WriteBack(); });
    BindItem(edBlockOpener, &TAdBlockInfo::Opener);
    BindItem(edBlockCloser, &TAdBlockInfo::Closer);
    BindItem(edBlockInliner, &TAdBlockInfo::Inliner);
    BindItem(edBlockContainerFiller, &TAdBlockInfo::ContainerFiller);
    connect(btnConfigureSource, &QPushButton::clicked, this, [this] {
        const int source = cbBlockSource->currentIndex();
        // Row 0 and the empty selection -1 have no settings object. The upper bound keeps the
        // index passed to ImportSource within the import sources.
        if (source < 1 || source > kAdImportSourceCount)
            return;
        try {
            const Ref<IInterface> object = fModel->Config().ImportSource(source);
            const Ref<IConfigFormAdapter> adapter = GetConfigFormAdapter(Instance(), object);
            // When no adapter is found for the settings object, the click has no effect.
            if (adapter)
                adapter->ConfigureObject(Instance(), object, nullptr);
        } catch (const std::exception& e) {
            ShowErrorBox(this, QString::fromUtf8(e.what()));
        }
    });
    // Closes only when the settings were stored; after a failure the dialog stays open with the
    // edits still in the model.
    connect(btnOk, &QPushButton::clicked, this, [this] {
        if (Apply())
            EndModal(true);
    });
    connect(btnApply, &QPushButton::clicked, this, [this] { Apply(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { EndModal(false); });
    connect(btnImport, &QPushButton::clicked, this, [this] { Import(); });
    connect(btnExport, &QPushButton::clicked, this, [this] { Export(); });
    resize(720, 520);
}

// Connects one item field to the member of TAdBlockInfo that iField points to, so the opener,
// closer, inliner and filler share this code. These four members are changed only here and not by
// WriteBack.
void TDBAdvertisingSettingsForm::BindItem(TItemPickEdit* iEdit, QString TAdBlockInfo::*iField)
{
    connect(iEdit, &TItemPickEdit::PickRequested, this, [this, iEdit, iField] {
        // The block is looked up at each click and not when the handler is bound, since the focus
        // moves between blocks and a change of the block count may remove one.
        TAdBlockInfo* block = fModel->Focused();
        if (!block || !fModel->DetailsEnabled())
            return;
        // The member itself is passed on to be changed. The row is redrawn only when the call
        // reports true.
        if (SelectItemForEdit(Instance(), DBAccess(), iEdit, block->*iField))
            UpdateRow(fModel->FocusedBlock());
    });
    connect(iEdit, &TItemPickEdit::ClearRequested, this, [this, iEdit, iField] {
        TAdBlockInfo* block = fModel->Focused();
        if (!block || !fModel->DetailsEnabled())
            return;
        ClearItemEdit(DBAccess(), iEdit, block->*iField);
        UpdateRow(fModel->FocusedBlock());
    });
}

// Shows the whole model anew, at the start and after an import.
void TDBAdvertisingSettingsForm::Refresh()
{
    // Without the flag, setValue would send the model's own count back to it as a user change. The
    // flag is not counted: FillRows and LoadDetails clear it when they end, so it cannot be held
    // across calls to them.
    fDontUpdate = true;
    udBlockCount->setValue(fModel->BlockCount());
    fDontUpdate = false;
    FillRows();
    LoadDetails();
}

// Fits the number of rows to the block count and reuses the rows that exist. With 5 rows and 3
// blocks, the last two rows are removed; with 2 rows, one is added. Details are not loaded here,
// so callers run LoadDetails afterwards.
void TDBAdvertisingSettingsForm::FillRows()
{
    // Removing or adding rows can change the current row, and the handler would then move the
    // model's focus to whatever row the list chose.
    fDontUpdate = true;
    const int count = fModel->BlockCount();
    // takeItem hands the item over to the caller, so it has to be deleted here.
    while (vstBlocks->count() > count)
        delete vstBlocks->takeItem(vstBlocks->count() - 1);
    while (vstBlocks->count() < count)
        vstBlocks->addItem(new QListWidgetItem);
    for (int b = 1; b <= count; ++b)
        UpdateRow(b);
    // Restores the selection from the model. When the focused block is 0, this sets row -1, which
    // means no current row.
    vstBlocks->setCurrentRow(fModel->FocusedBlock() - 1);
    fDontUpdate = false;
}

void TDBAdvertisingSettingsForm::UpdateRow(int iBlock)
{
    // item returns null for a row outside the list, so a block number without a row, such as 0, is
    // ignored.
    if (QListWidgetItem* row = vstBlocks->item(iBlock - 1)) {
        row->setText(fModel->RowCaption(iBlock) + u'\n' + fModel->RowSource(iBlock));
        const QSize text = vstBlocks->fontMetrics().size(0, row->text());
        row->setSizeHint(QSize(text.width(), text.height() + 5));
    }
}

// Loads the focused block into the detail controls, or empties them when there is none, and then
// sets what is enabled.
void TDBAdvertisingSettingsForm::LoadDetails()
{
    // Each setter below may emit a change signal. Without the flag the first one would run
    // WriteBack, which would copy the previous block's values, still in the other controls, into
    // the newly focused block.
    fDontUpdate = true;
    const int number = fModel->FocusedBlock();
    const TAdBlockInfo* block = fModel->Focused();
    try {
        if (block) {
            edBlockName->setText(block->Name);
            edBlockName->setPlaceholderText(TDBAdvertisingSettingsModel::NameHint(number));
            cbBlockSource->setCurrentIndex(TDBAdvertisingSettingsModel::SourceIndex(block->Source));
            udBlockRegionCount->setValue(block->RegionCount);
            ShowItemInEdit(DBAccess(), edBlockOpener, block->Opener);
            ShowItemInEdit(DBAccess(), edBlockCloser, block->Closer);
            ShowItemInEdit(DBAccess(), edBlockInliner, block->Inliner);
            ShowItemInEdit(DBAccess(), edBlockContainerFiller, block->ContainerFiller);
            cbBlockAlwaysContainer->setChecked(block->AlwaysContainer);
            edBlockContainerArtist->setText(block->ContainerArtist);
            edBlockContainerArtist->setPlaceholderText(_("Advertising"));
            edBlockContainerTitle->setText(block->ContainerTitle);
            edBlockContainerTitle->setPlaceholderText(fModel->ContainerTitleHint(number));
            cbBlockContainerColor->SetSelected(block->ContainerColor);
            cbBlockContainerAutoFillMethod->setCurrentIndex(block->ContainerAutoFillMethod);
            cbBlockContainerItemType->setCurrentIndex(block->ContainerItemType);
            edBlockAliasNumber->setText(QString::number(block->ImportBlockNumber));
            // The block's own number appears as a hint once the field is empty.
            edBlockAliasNumber->setPlaceholderText(QString::number(number));
            // ProjectedTime counts in days, and only its fraction is shown: 0.75 and 2.75 both
            // give 64800000 ms, which is 18:00:00. Rounding matters because a product slightly too
            // small would otherwise be cut and show one second less. A fraction that rounds up to
            // a full day wraps to midnight.
            dtpProjectedTime->setTime(QTime(0, 0).addMSecs(static_cast<int>(std::lround(
                (block->ProjectedTime - std::floor(block->ProjectedTime)) * 86400000.0))));
        } else {
            // Hints are cleared along with the texts, or those of the last block would show
            // through the empty fields.
            for (QLineEdit* edit : std::initializer_list<QLineEdit*> { edBlockName,
                     edBlockContainerArtist, edBlockContainerTitle, edBlockAliasNumber,
                     edBlockOpener, edBlockCloser, edBlockInliner, edBlockContainerFiller }) {
                edit->clear();
                edit->setPlaceholderText(QString());
            }
            for (TItemPickEdit* edit :
                { edBlockOpener, edBlockCloser, edBlockInliner, edBlockContainerFiller })
                edit->ClearAction()->setVisible(false);
            // Index -1 leaves the boxes blank, whereas 0 would look like a real choice.
            for (QComboBox* list :
                { cbBlockSource, cbBlockContainerItemType, cbBlockContainerAutoFillMethod })
                list->setCurrentIndex(-1);
            cbBlockContainerColor->SetSelected(clNone);
            udBlockRegionCount->setValue(0);
            cbBlockAlwaysContainer->setChecked(false);
            dtpProjectedTime->setTime(QTime(0, 0));
        }
    } catch (const std::exception& e) {
        fDontUpdate = false;
        ShowErrorBox(this, QString::fromUtf8(e.what()));
    }
    fDontUpdate = false;
    UpdateEnabling();
}

// Sets the detail controls as the model allows. The button for the source settings also needs a
// source above 0, so this has to run again whenever the source box changes, which WriteBack takes
// care of.
void TDBAdvertisingSettingsForm::UpdateEnabling()
{
    const bool enabled = fModel->DetailsEnabled();
    for (QWidget* control : std::initializer_list<QWidget*> { edBlockName, cbBlockSource,
             udBlockRegionCount, edBlockOpener, edBlockCloser, edBlockInliner, edBlockAliasNumber,
             dtpProjectedTime, cbBlockAlwaysContainer, edBlockContainerArtist,
             edBlockContainerTitle, cbBlockContainerItemType, cbBlockContainerColor,
             cbBlockContainerAutoFillMethod, edBlockContainerFiller })
        control->setEnabled(enabled);
    btnConfigureSource->setEnabled(enabled && cbBlockSource->currentIndex() > 0);
}

// Copies all plain detail fields into the focused block, whichever control has changed. While
// controls are being filled, or when no block is focused, nothing is written and only the enabled
// states are updated.
void TDBAdvertisingSettingsForm::WriteBack()
{
    TAdBlockInfo* block = fModel->Focused();
    if (fDontUpdate || !block) {
        UpdateEnabling();
        return;
    }
    block->Name = edBlockName->text();
    block->Source = cbBlockSource->currentIndex();
    block->RegionCount = udBlockRegionCount->value();
    block->AlwaysContainer = cbBlockAlwaysContainer->isChecked();
    block->ContainerArtist = edBlockContainerArtist->text();
    block->ContainerTitle = edBlockContainerTitle->text();
    // A combo box without a current row reports -1. Raising it to 0 keeps a negative number from
    // being cast to the enum; the fill method below is treated the same way.
    block->ContainerItemType
        = static_cast<TPlaylistItemType>(std::max(0, cbBlockContainerItemType->currentIndex()));
    block->ContainerColor = cbBlockContainerColor->GetSelected();
    block->ContainerAutoFillMethod
        = static_cast<TAutoFillMethod>(std::max(0, cbBlockContainerAutoFillMethod->currentIndex()));
    // Passed to the model as text, unlike the other fields, which are set on the block directly.
    fModel->SetAliasText(edBlockAliasNumber->text());
    // Reverses the conversion in LoadDetails: 18:00:00 is 64800000 ms, and divided by 86400000
    // that gives 0.75. The result is always at least 0 and below 1.
    block->ProjectedTime = dtpProjectedTime->time().msecsSinceStartOfDay() / 86400000.0;
    // Asked for after the fields are written, so that the hint and the row text come from the
    // block's new values.
    edBlockContainerTitle->setPlaceholderText(fModel->ContainerTitleHint(fModel->FocusedBlock()));
    UpdateRow(fModel->FocusedBlock());
    UpdateEnabling();
}

// Stores the model's settings for the station. Returns false when storing is not allowed, or after
// the error box when the request failed; the model keeps the edits in both cases, so the user can
// try again.
bool TDBAdvertisingSettingsForm::Apply()
{
    if (!fModel->CanStore())
        return false;
    // The JSON is made before the request starts, and the access object and station are copied to
    // locals, so the work off the GUI thread touches neither the model nor the form.
    const QString json = fModel->StoredJSON();
    const Ref<IDBAccess> access = DBAccess();
    const QString station = fStation;
    try {
        RunRequestOffGuiThread(QStringLiteral("AdSettings"), [&] {
            access->SetStationConfigValue(station, QStringLiteral("AdvertisingConfig"), json);
        });
    } catch (const std::exception& e) {
        ShowErrorBox(this, QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

// Loads a file into the model only; the database keeps its settings until Apply runs.
void TDBAdvertisingSettingsForm::Import()
{
    if (!fModel->CanImport())
        return;
    const QString file = ChooseDialogFile(
        false, _("Import Advertising Settings"), kJSONFilter, QStringLiteral("json"));
    // An empty name means that no file was chosen, and everything stays as it is.
    if (file.isEmpty())
        return;
    // Reading the file and taking over its content are both covered, so either failure ends in the
    // same error box.
    try {
        fModel->ImportJSON(ReadDialogFile(file));
    } catch (const std::exception& e) {
        ShowErrorBox(this, QString::fromUtf8(e.what()));
    }
    // Runs after a failed import too, so the controls match whatever the model holds at that
    // point.
    Refresh();
}

// Writes the model's present state, including edits that have not been applied yet. Without a
// chosen file nothing is written.
void TDBAdvertisingSettingsForm::Export()
{
    const QString file = ChooseDialogFile(
        true, _("Export Advertising Settings"), kJSONFilter, QStringLiteral("json"));
    if (!file.isEmpty())
        WriteDialogFile(this, file, fModel->ExportJSON());
}
