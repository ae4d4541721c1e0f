/*
 * Shows the templates of one kind at a time beside a grid of 24 hours by seven days, where they
 * are assigned. The lists, the assignments and the current kind, subplaylist and condition live in
 * fModel; handlers change the model first and then redraw through KindChanged or ShowGrid.
 * Creating, editing, copying and deleting a template goes to the database at once through Request.
 * Grid changes stay in the model until Accept saves them, so Cancel drops those but does not take
 * back template changes.
 */
#include "gui/database/dialogs/DBAdminManageTemplatesForm.h"

#include "gui/database/dialogs/DBManageTemplatesModel.h"
#include "gui/database/dialogs/DBTemplateEditors.h"
#include "gui/database/dialogs/DialogFiles.h"

#include "gui/database/common/DBRequestWait.h"

#include "gui/framework/ColorConfig.h"
#include "gui/framework/ConfirmationBox.h"
#include "gui/framework/DialogButtons.h"
#include "gui/framework/MessageDialogs.h"
#include "gui/framework/QtColor.h"
#include "gui/framework/SVGCache.h"
#include "gui/framework/SelectSingleItemForm.h"
#include "gui/framework/SkinManagerIntf.h"

#include "db/intf/DBAccessIntf.h"

#include "core/ConfigurationIntf.h"
#include "core/EnumRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/SerializableIntf.h"
#include "core/SimpleXMLIntf.h"
#include "core/Translate.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace {

const QString kTemplatePreferences = QStringLiteral("preferences");
const QString kTemplateSection = QStringLiteral("DBTemplates");
const QString kTemplateKindKey = QStringLiteral("TemplateKind");
const QString kTemplatesWidthKey = QStringLiteral("TemplatesWidth");
constexpr int kDesignedTemplatesWidth = 180;
// Monday comes first at index 0, while the model counts days from 1, so day 7 is read at index 6,
// "Sunday". The names stay English here and are translated where the header is built.
const char* const kWeekdayNames[]
    = { "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday" };

// Built on the first call and kept until the program ends, because the constructor hands its
// address to the base class.
const TFormClass& DBAdminManageTemplatesFormClass()
{
    static const TFormClass sClass = [] {
        TFormClass c;
        c.ID = QStringLiteral("DBAdminManageTemplates");
        c.PreferencesSection = kTemplateSection;
        return c;
    }();
    return sClass;
}

QToolButton* TemplateToolButton(const char* iName, const QString& iCaption, QWidget* iParent)
{
    auto* button = new QToolButton(iParent);
    button->setObjectName(QLatin1String(iName));
    button->setText(iCaption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

} // namespace

// The order matters: the controls must exist before anything is filled in, and the tabs and
// headings need the loaded model. fModel is created in the initializer list, so the handlers
// connected in BuildControls have a model to work on.
TDBAdminManageTemplatesForm::TDBAdminManageTemplatesForm(QWidget* iOwner, const QString& iStation,
    const Ref<IDBAccess>& iDBAccess, const Ref<IInstanceData>& iInstance)
    : TBaseDBAccessForm(iOwner, iDBAccess, iInstance, &DBAdminManageTemplatesFormClass())
    , fModel(std::make_unique<TDBManageTemplatesModel>(iInstance, iDBAccess, iStation))
    , fStation(iStation)
{
    setObjectName(QStringLiteral("DBAdminManageTemplatesForm"));
    setWindowTitle(_("Manage Templates"));
    setWindowFlags(Qt::Dialog);
    BuildControls();
    TDBManageTemplatesModel* model = fModel.get();
    // The lines below read the loaded names and days at once, so they rely on this call returning
    // after Load is done. There is no handler here, unlike in Request: an exception that comes out
    // of it ends the construction.
    RunRequestOffGuiThread(QStringLiteral("Templates"), [model] { model->Load(); });

    // QTabBar emits currentChanged when its first tab is added and when the current index changes.
    // The flag keeps those signals from reaching the model or drawing the grid while it is half
    // built.
    fFilling = true;
    for (const QString& name : model->SubPlaylistNames())
        tcSubPlaylist->addTab(name);
    tcSubPlaylist->setVisible(!model->SubPlaylistNames().isEmpty());
    // Tabs are added in enum order because the tsCondition handler casts the tab index straight
    // back to the condition.
    for (int c = 0; c < kAssignmentConditionCount; ++c)
        tsCondition->addTab(_(TEnum<TDBTemplateAssignmentCondition>::ToCaption(
            static_cast<TDBTemplateAssignmentCondition>(c))));
    // Column 0 holds the hour and columns 1 to 7 the days; the model decides which day a column
    // shows, so the header has to ask it instead of counting from Monday.
    QStringList header { _("Hour") };
    for (int column = 1; column <= 7; ++column)
        header << _(kWeekdayNames[model->ColumnToDay(column) - 1]);
    // The layout may have measured the tab bars empty while the requests ran.
    tcSubPlaylist->updateGeometry();
    tsCondition->updateGeometry();
    sgGrid->setHorizontalHeaderLabels(header);
    for (int hour = 0; hour < 24; ++hour) {
        auto* caption = new QTableWidgetItem(QString::number(hour));
        // Without ItemIsSelectable the hour captions stay out of the selection that assignments
        // are made on.
        caption->setFlags(Qt::ItemIsEnabled);
        caption->setTextAlignment(Qt::AlignCenter);
        sgGrid->setItem(hour, 0, caption);
        for (int column = 1; column <= 7; ++column) {
            // The items are created once, empty; ShowGrid later changes just their text and colour
            // and skips a cell that has no item.
            auto* cell = new QTableWidgetItem;
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            sgGrid->setItem(hour, column, cell);
        }
    }
    TDBTemplateKind kind = tkHour;
    if (const Ref<IConfiguration> config = Instance() ? Instance()->GetConfig() : nullptr)
        kind = TEnum<TDBTemplateKind>::FromKey(
            config->ReadString(kTemplatePreferences, kTemplateSection, kTemplateKindKey, QString()),
            tkHour);
    // The kind doubles as the tab index, since BuildControls adds the kind tabs in enum order.
    tcTemplateKind->setCurrentIndex(kind);
    fFilling = false;
    // Called by hand because the flag has masked the signal, and because setCurrentIndex emits
    // none when the stored kind is already the current tab.
    KindChanged();
}

// Runs however the dialog was closed, so the last kind is remembered after Cancel too. The width
// is written only once the form has been shown: before that the splitter has not been given the
// stored width, and saving would overwrite it with a meaningless one. The child widgets are still
// alive here, as the QWidget base destroys them later.
TDBAdminManageTemplatesForm::~TDBAdminManageTemplatesForm()
{
    if (const Ref<IConfiguration> config = Instance() ? Instance()->GetConfig() : nullptr) {
        config->WriteString(kTemplatePreferences, kTemplateSection, kTemplateKindKey,
            TEnum<TDBTemplateKind>::ToKey(fModel->CurrentKind));
        if (fShown)
            config->WriteInteger(
                kTemplatePreferences, kTemplateSection, kTemplatesWidthKey, gbTemplates->width());
    }
}

// Creates and connects the widgets. The model is not loaded yet at this point, so nothing here
// reads it except inside handlers, which run later.
void TDBAdminManageTemplatesForm::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    tcTemplateKind = new QTabBar(this);
    tcTemplateKind->setObjectName(QStringLiteral("tcTemplateKind"));
    tcTemplateKind->setIconSize(QSize(16, 16));
    for (int k = 0; k < kTemplateKindCount; ++k) {
        const auto kind = static_cast<TDBTemplateKind>(k);
        tcTemplateKind->addTab(TSVGCache::Program().GetIcon(QStringLiteral("templatekind\\")
                                   + TEnum<TDBTemplateKind>::ToKey(kind).toLower()),
            _(TEnum<TDBTemplateKind>::ToCaption(kind)));
    }
    layout->addWidget(tcTemplateKind);

    splMain = new QSplitter(Qt::Horizontal, this);
    splMain->setObjectName(QStringLiteral("splMain"));
    splMain->setChildrenCollapsible(false);
    gbTemplates = new QGroupBox(_("Available Templates"), splMain);
    gbTemplates->setObjectName(QStringLiteral("gbTemplates"));
    auto* templates = new QVBoxLayout(gbTemplates);
    auto* tools = new QHBoxLayout;
    tbTemplateNew = TemplateToolButton("tbTemplateNew", _("New"), gbTemplates);
    tbTemplateCopy = TemplateToolButton("tbTemplateCopy", _("Copy"), gbTemplates);
    tbTemplateDelete = TemplateToolButton("tbTemplateDelete", _("Delete"), gbTemplates);
    tbTemplateEdit = TemplateToolButton("tbTemplateEdit", _("Edit"), gbTemplates);
    for (QToolButton* button : { tbTemplateNew, tbTemplateCopy, tbTemplateDelete, tbTemplateEdit })
        tools->addWidget(button);
    tools->addStretch(1);
    templates->addLayout(tools);
    lbTemplates = new QListWidget(gbTemplates);
    lbTemplates->setObjectName(QStringLiteral("lbTemplates"));
    lbTemplates->setAccessibleName(_("Available Templates"));
    templates->addWidget(lbTemplates, 1);

    gbAssignment = new QGroupBox(_("Assignment"), splMain);
    gbAssignment->setObjectName(QStringLiteral("gbAssignment"));
    auto* assignment = new QVBoxLayout(gbAssignment);
    lblInstructions = new QLabel(_("To change an assignment, select one or more slots and then "
                                   "right-click your selection."),
        gbAssignment);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    lblInstructions->setWordWrap(true);
    assignment->addWidget(lblInstructions);
    tcSubPlaylist = new QTabBar(gbAssignment);
    tcSubPlaylist->setObjectName(QStringLiteral("tcSubPlaylist"));
    tcSubPlaylist->setExpanding(false);
    tcSubPlaylist->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    assignment->addWidget(tcSubPlaylist);
    sgGrid = new QTableWidget(24, 8, gbAssignment);
    sgGrid->setObjectName(QStringLiteral("sgGrid"));
    sgGrid->setAccessibleName(_("Assignment"));
    sgGrid->verticalHeader()->hide();
    sgGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Contiguous selection keeps the marked cells one rectangle, which is the shape TCellRange can
    // describe.
    sgGrid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // This policy makes Qt emit customContextMenuRequested, on which the assignment menu is built
    // and opened.
    sgGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The call without a section sets all columns, so it has to come before the one that fixes
    // column 0; the other way round the hour column would stretch as well.
    sgGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    sgGrid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    sgGrid->setColumnWidth(0, 60);
    sgGrid->verticalHeader()->setDefaultSectionSize(sgGrid->fontMetrics().height() + 6);
    assignment->addWidget(sgGrid, 1);
    tsCondition = new QTabBar(gbAssignment);
    tsCondition->setObjectName(QStringLiteral("tsCondition"));
    tsCondition->setShape(QTabBar::RoundedSouth);
    tsCondition->setExpanding(false);
    tsCondition->setUsesScrollButtons(true);
    tsCondition->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    assignment->addWidget(tsCondition);
    splMain->addWidget(gbTemplates);
    splMain->addWidget(gbAssignment);
    // Index 1 is the assignment pane, so extra width goes to the grid and not to the template
    // list.
    splMain->setStretchFactor(1, 1);
    layout->addWidget(splMain, 1);
    mnuAssignment = new QMenu(this);
    mnuAssignment->setObjectName(QStringLiteral("mnuAssignment"));

    const TOkCancelButtons buttons = AddOkCancelRow(this, layout);
    btnOk = buttons.Ok;
    btnCancel = buttons.Cancel;

    connect(tcTemplateKind, &QTabBar::currentChanged, this, [this] {
        if (!fFilling)
            KindChanged();
    });
    // The tab index is stored unchanged as the subplaylist number. Qt reports -1 when a bar has no
    // current tab, and that must not reach the model.
    connect(tcSubPlaylist, &QTabBar::currentChanged, this, [this](int iIndex) {
        if (fFilling || iIndex < 0)
            return;
        fModel->CurrentSubPlaylist = iIndex;
        ShowGrid();
    });
    connect(tsCondition, &QTabBar::currentChanged, this, [this](int iIndex) {
        if (fFilling || iIndex < 0)
            return;
        fModel->CurrentCondition = static_cast<TDBTemplateAssignmentCondition>(iIndex);
        ShowGrid();
    });
    connect(lbTemplates, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
    connect(lbTemplates, &QListWidget::itemDoubleClicked, this, [this] { EditSelectedTemplate(); });
    connect(tbTemplateNew, &QToolButton::clicked, this, [this] { NewTemplate(); });
    connect(tbTemplateCopy, &QToolButton::clicked, this, [this] { CopyTemplate(); });
    connect(tbTemplateEdit, &QToolButton::clicked, this, [this] { EditSelectedTemplate(); });
    connect(tbTemplateDelete, &QToolButton::clicked, this, [this] { DeleteTemplate(); });
    // Marks the clicked cell's template in the list. Model index and list row are the same number,
    // as KindChanged fills the list from the model's names. When the model finds no such template
    // the index is negative and the list keeps its row.
    connect(sgGrid, &QTableWidget::cellClicked, this, [this](int iRow, int iColumn) {
        const int index
            = fModel->IndexOfTemplate(fModel->CurrentKind, fModel->CellID(iColumn, iRow));
        if (index >= 0)
            lbTemplates->setCurrentRow(index);
    });
    connect(sgGrid, &QTableWidget::cellDoubleClicked, this, [this](int iRow, int iColumn) {
        const int index
            = fModel->IndexOfTemplate(fModel->CurrentKind, fModel->CellID(iColumn, iRow));
        if (index < 0)
            return;
        // The row has to be set first, because EditSelectedTemplate takes its template from the
        // list and not from the grid.
        lbTemplates->setCurrentRow(index);
        EditSelectedTemplate();
    });
    // The menu is rebuilt at each opening, so its entries match the selection and templates of
    // that moment. Scroll areas report the point in viewport coordinates, hence the mapping
    // through viewport().
    connect(sgGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& iPoint) {
        BuildAssignmentMenu();
        mnuAssignment->popup(sgGrid->viewport()->mapToGlobal(iPoint));
    });
    connect(btnOk, &QPushButton::clicked, this, [this] { Accept(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { EndModal(false); });
    resize(1100, 720);
}

// Restores the splitter on the first show only, so hiding and showing again keeps what the user
// dragged. It waits for the show because the limits below need the splitter's real width.
void TDBAdminManageTemplatesForm::showEvent(QShowEvent* iEvent)
{
    TBaseDBAccessForm::showEvent(iEvent);
    if (fShown)
        return;
    fShown = true;
    int width = kDesignedTemplatesWidth;
    if (const Ref<IConfiguration> config = Instance() ? Instance()->GetConfig() : nullptr)
        width = config->ReadInteger(
            kTemplatePreferences, kTemplateSection, kTemplatesWidthKey, kDesignedTemplatesWidth);
    // Keeps at least 80 pixels for the list and 200 for the grid. In a splitter 1000 wide a stored
    // 900 becomes 800, leaving 200. The inner max matters in a narrow one: at 250 the upper bound
    // would be 50, below the lower bound of 80, which std::clamp does not allow.
    width = std::clamp(width, 80, std::max(80, splMain->width() - 200));
    splMain->setSizes({ width, std::max(200, splMain->width() - width) });
}

// ShowGrid writes fixed colours into the cells, so they do not follow a new skin until they are
// written again.
void TDBAdminManageTemplatesForm::SkinChanged()
{
    ShowGrid();
}

// Sets the model's kind first, as the names, the button states and the grid all depend on it. No
// current tab (-1) counts as the first kind. Refilling the list drops its selection, so
// UpdateButtons has to follow.
void TDBAdminManageTemplatesForm::KindChanged()
{
    fModel->CurrentKind = static_cast<TDBTemplateKind>(std::max(0, tcTemplateKind->currentIndex()));
    lbTemplates->clear();
    lbTemplates->addItems(fModel->TemplateNames(fModel->CurrentKind));
    UpdateButtons();
    ShowGrid();
}

// With no row selected, -1 goes to the model; the callers take an empty ID as nothing selected.
QString TDBAdminManageTemplatesForm::SelectedTemplateID() const
{
    return fModel->TemplateID(fModel->CurrentKind, lbTemplates->currentRow());
}

// Delete needs a selection and CanManage, and Copy follows Delete, so Delete must be set first.
// Edit needs just the selection.
void TDBAdminManageTemplatesForm::UpdateButtons()
{
    const bool selected = lbTemplates->currentRow() >= 0;
    tbTemplateDelete->setEnabled(selected && fModel->CanManage());
    tbTemplateCopy->setEnabled(tbTemplateDelete->isEnabled());
    tbTemplateEdit->setEnabled(selected);
    tbTemplateNew->setEnabled(true);
}

// An iPair outside 0 to kColorPairCount - 1, or no skin manager, gives iNone, so ShowGrid draws
// such a cell in the normal text colour. The check must stay ahead of the array access.
QColor TDBAdminManageTemplatesForm::TemplateColor(
    const Ref<ISkinManager>& iSkin, int iPair, const QColor& iNone)
{
    if (iPair < 0 || iPair >= TDBManageTemplatesModel::kColorPairCount || !iSkin)
        return iNone;
    const auto& colors = TDBManageTemplatesModel::ColorPairs()[static_cast<std::size_t>(iPair)];
    return ToQColor(iSkin->GetEffectiveColor(
        TColorConfig::Pair(static_cast<TColor>(colors[0]), static_cast<TColor>(colors[1]))));
}

// Rewrites all 168 day cells from the model's current kind, subplaylist and condition, so those
// must be set before the call. Mind the argument order: the table takes row then column, the model
// column then hour.
void TDBAdminManageTemplatesForm::ShowGrid()
{
    const QColor text = palette().color(QPalette::Text);
    for (int hour = 0; hour < 24; ++hour)
        for (int column = 1; column <= 7; ++column) {
            QTableWidgetItem* cell = sgGrid->item(hour, column);
            if (!cell)
                continue;
            cell->setText(fModel->CellText(column, hour));
            cell->setForeground(TemplateColor(SkinManager(),
                fModel->ColorPairOf(fModel->CurrentKind, fModel->CellID(column, hour)), text));
        }
}

// Returns the rectangle around the selection, limited to the day columns, or false when there is
// none. With no selection at all the outputs are left untouched.
bool TDBAdminManageTemplatesForm::SelectedRange(
    int& oLeft, int& oTop, int& oRight, int& oBottom) const
{
    const QList<QTableWidgetSelectionRange> ranges = sgGrid->selectedRanges();
    if (ranges.isEmpty())
        return false;
    // The start values are inside out, so the first range replaces them. Columns 0 to 3 in rows 5
    // to 7 give left 1, right 3, top 5, bottom 7. Column 0 alone gives left 1 and right 0, which
    // the final test turns into false.
    oLeft = 8;
    oTop = 24;
    oRight = 0;
    oBottom = -1;
    for (const QTableWidgetSelectionRange& range : ranges) {
        oLeft = std::min(oLeft, std::max(1, range.leftColumn()));
        oRight = std::max(oRight, range.rightColumn());
        oTop = std::min(oTop, range.topRow());
        oBottom = std::max(oBottom, range.bottomRow());
    }
    return oLeft <= oRight && oTop <= oBottom;
}

void TDBAdminManageTemplatesForm::BuildAssignmentMenu()
{
    // Clearing also deletes the old actions, which the menu owns, and their connections with them,
    // so rebuilding does not pile up handlers.
    mnuAssignment->clear();
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    const bool selected = SelectedRange(left, top, right, bottom);
    // Without a subplaylist there is nothing to assign to, so the entries that change the grid are
    // disabled; export stays available.
    const bool hasTable = !fModel->SubPlaylistNames().isEmpty();
    QAction* select = mnuAssignment->addAction(_("Select Template..."));
    select->setEnabled(selected && hasTable);
    connect(select, &QAction::triggered, this, [this] { SelectTemplateForSelection(); });
    QAction* clear = mnuAssignment->addAction(_("Clear"));
    clear->setEnabled(selected && hasTable);
    connect(clear, &QAction::triggered, this, [this] { AssignToSelection(QString()); });
    mnuAssignment->addSeparator();
    QAction* import = mnuAssignment->addAction(_("Import from file..."));
    import->setEnabled(hasTable);
    connect(import, &QAction::triggered, this, [this] { ImportGrid(); });
    connect(mnuAssignment->addAction(_("Export to file...")), &QAction::triggered, this,
        [this] { ExportGrid(); });
    if (!fModel->TemplatesMenu() || fModel->TemplateCount(fModel->CurrentKind) == 0)
        return;
    mnuAssignment->addSeparator();
    for (int i = 0; i < fModel->TemplateCount(fModel->CurrentKind); ++i) {
        QAction* entry = mnuAssignment->addAction(fModel->TemplateName(fModel->CurrentKind, i));
        entry->setEnabled(selected && hasTable);
        // The entry keeps the template's ID and not its index, so it does not depend on the loop
        // or on positions in the list.
        const QString id = fModel->TemplateID(fModel->CurrentKind, i);
        connect(entry, &QAction::triggered, this, [this, id] { AssignToSelection(id); });
    }
}

// Gives the selected cells the template iID; the Clear entry passes an empty ID. It changes the
// model alone, and the database sees it when Accept saves.
void TDBAdminManageTemplatesForm::AssignToSelection(const QString& iID)
{
    TDBManageTemplatesModel::TCellRange range;
    if (!SelectedRange(range.Left, range.Top, range.Right, range.Bottom))
        return;
    fModel->Assign(range, iID);
    ShowGrid();
}

void TDBAdminManageTemplatesForm::SelectTemplateForSelection()
{
    TDBManageTemplatesModel::TCellRange range;
    if (!SelectedRange(range.Left, range.Top, range.Right, range.Bottom))
        return;
    const TDBTemplateKind kind = fModel->CurrentKind;
    // index carries the starting choice into the dialog, the template CommonTemplate finds for the
    // range, and the chosen row out of it. It is used only when the dialog returns true.
    int index = fModel->IndexOfTemplate(kind, fModel->CommonTemplate(range));
    if (SelectSingleItem(_("Select Template"), fModel->TemplateNames(kind), index, index, this))
        AssignToSelection(fModel->TemplateID(kind, index));
}

void TDBAdminManageTemplatesForm::ImportGrid()
{
    const QString file = ChooseDialogFile(false, _("Import"),
        QStringLiteral("XML file (*.xml)|*.xml|All files|*.*"), QStringLiteral("xml"));
    if (file.isEmpty())
        return;
    // Bad input shows up in two ways: ImportGrid returns false, or reading the file throws. Both
    // end in a message, and the displayed grid is not redrawn.
    try {
        if (!fModel->ImportGrid(CreateXMLDocFromFile(file))) {
            ShowErrorBox(this, _("Invalid input file."));
            return;
        }
    } catch (const std::exception& e) {
        ShowErrorBox(this, QString::fromUtf8(e.what()));
        return;
    }
    ShowGrid();
}

void TDBAdminManageTemplatesForm::ExportGrid()
{
    const QString file = ChooseDialogFile(
        true, _("Export"), QStringLiteral("XML File (*.xml)|*.xml"), QStringLiteral("xml"));
    if (!file.isEmpty())
        WriteDialogFile(this, file, fModel->ExportGrid());
}

// Runs iWork away from the GUI thread and turns an exception into an error box and false. The work
// must not touch widgets, so callers read the kind and ID beforehand. Some callers capture locals
// by reference, which relies on the work being finished when this returns.
bool TDBAdminManageTemplatesForm::Request(const std::function<void()>& iWork)
{
    try {
        RunRequestOffGuiThread(QStringLiteral("Templates"), iWork);
    } catch (const std::exception& e) {
        ShowErrorBox(this, QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

// Opens the editor on iObject, or on a fresh template when it is null, and returns the result as a
// new object. Null means cancelled, no editor or a failure already shown. Nothing is stored here;
// the caller does that.
Ref<IPersistentObject> TDBAdminManageTemplatesForm::EditTemplate(
    const Ref<IPersistentObject>& iObject, bool iNew)
{
    const TDBTemplateKind kind = fModel->CurrentKind;
    if (!HasDBTemplateEditor(kind)) {
        ShowErrorBox(this, _("No editor is available for this kind of template."));
        return nullptr;
    }
    Ref<ISerializable> edited;
    try {
        edited
            = iObject ? fModel->LoadTemplateObject(kind, iObject) : fModel->NewTemplateObject(kind);
    } catch (const std::exception& e) {
        ShowErrorBox(this, QString::fromUtf8(e.what()));
        return nullptr;
    }
    TDBTemplateEditContext context;
    context.Owner = this;
    context.IsNew = iNew;
    context.Template = edited;
    context.Station = fStation;
    context.DBAccess = DBAccess();
    context.Instance = Instance();
    if (!EditDBTemplate(kind, context))
        return nullptr;
    const Ref<IPersistentStorage> saved = edited->Save(0);
    // Anything saved in a form other than an object gives null, which callers treat like a
    // cancelled edit.
    return saved && saved->GetType() == ptObject ? saved->AsObject() : nullptr;
}

void TDBAdminManageTemplatesForm::NewTemplate()
{
    PostNewTemplate(EditTemplate(nullptr, true));
}

void TDBAdminManageTemplatesForm::CopyTemplate()
{
    if (!fModel->CanManage())
        return;
    QString id;
    if (const Ref<IPersistentObject> stored = FetchSelectedTemplate(id)) {
        // MakeCopy works on the fetched object in place; the stored original is untouched. The
        // copy reaches the database only if the editor is confirmed.
        TDBManageTemplatesModel::MakeCopy(stored);
        PostNewTemplate(EditTemplate(stored, true));
    }
}

// Fetches, edits and stores the template under its old ID. The model and the list are changed only
// after the store succeeded, so a failure leaves the old name on display.
void TDBAdminManageTemplatesForm::EditSelectedTemplate()
{
    QString id;
    const Ref<IPersistentObject> stored = FetchSelectedTemplate(id);
    if (!stored)
        return;
    const TDBTemplateKind kind = fModel->CurrentKind;
    TDBManageTemplatesModel* model = fModel.get();
    const Ref<IPersistentObject> edited = EditTemplate(stored, false);
    if (!edited || !Request([&] { model->PutTemplate(kind, id, edited); }))
        return;
    const QString name = edited->FindString(QStringLiteral("Name"), QString());
    fModel->RenameTemplate(kind, id, name);
    // Just this row is renamed, which keeps the selection that a refill through KindChanged would
    // lose. item() returns null for an index out of range, hence the test.
    if (QListWidgetItem* item = lbTemplates->item(fModel->IndexOfTemplate(kind, id)))
        item->setText(name);
    ShowGrid();
}

// Null means either nothing selected, with oID empty, or a failed request, with oID set and the
// error already shown.
Ref<IPersistentObject> TDBAdminManageTemplatesForm::FetchSelectedTemplate(QString& oID)
{
    oID = SelectedTemplateID();
    if (oID.isEmpty())
        return nullptr;
    const TDBTemplateKind kind = fModel->CurrentKind;
    const QString id = oID;
    TDBManageTemplatesModel* model = fModel.get();
    Ref<IPersistentObject> stored;
    if (!Request([&] { stored = model->FetchTemplate(kind, id); }))
        return nullptr;
    return stored;
}

// Accepts null from a cancelled edit and does nothing. After a successful store the list is read
// again, so the new template appears with what the database holds.
void TDBAdminManageTemplatesForm::PostNewTemplate(const Ref<IPersistentObject>& iTemplate)
{
    const TDBTemplateKind kind = fModel->CurrentKind;
    TDBManageTemplatesModel* model = fModel.get();
    if (iTemplate && Request([model, kind, iTemplate] { model->PostTemplate(kind, iTemplate); }))
        ReloadTemplates();
}

void TDBAdminManageTemplatesForm::DeleteTemplate()
{
    const QString id = SelectedTemplateID();
    if (id.isEmpty() || !fModel->CanManage())
        return;
    if (!AskConfirmation(this, _("Delete template? This cannot be undone."), false))
        return;
    const TDBTemplateKind kind = fModel->CurrentKind;
    TDBManageTemplatesModel* model = fModel.get();
    if (!Request([model, kind, id] { model->DeleteTemplate(kind, id); }))
        return;
    // Comes after the database has confirmed the deletion; on a failure the return above leaves
    // model and grid as they were.
    fModel->ForgetTemplate(kind, id);
    ShowGrid();
    ReloadTemplates();
}

// The list is rebuilt even when the request fails, from whatever the model then holds; Request has
// shown the error.
void TDBAdminManageTemplatesForm::ReloadTemplates()
{
    const TDBTemplateKind kind = fModel->CurrentKind;
    TDBManageTemplatesModel* model = fModel.get();
    Request([model, kind] { model->ReloadTemplates(kind); });
    KindChanged();
}

// Closes the dialog only when the assignments were saved. After a failure it stays open with the
// changes still in the model, so OK can be tried again.
void TDBAdminManageTemplatesForm::Accept()
{
    TDBManageTemplatesModel* model = fModel.get();
    if (Request([model] { model->SaveAssignments(); }))
        EndModal(true);
}
