/*
 * Connects the advertising presenter to a toolbar, a campaign list and a week preview. User
 * commands go to the presenter, and its callbacks refill the list or the preview. Focusing a
 * preview cell selects its campaign in the list, the list's selection goes to the presenter, and a
 * changed highlight repaints the preview. fFilling interrupts this circle while the page fills its
 * own controls. The widgets must exist before the callbacks are set, and the callbacks before
 * Start is called.
 */
#include "gui/database/advertising/DBAdvertisingPage.h"

#include "gui/database/advertising/DBAdPreviewModel.h"
#include "gui/database/advertising/DBAdvertisingPresenter.h"
#include "gui/database/common/DBRequestWait.h"
#include "gui/database/dialogs/DBEditCampaignForm.h"

#include "gui/framework/ColorConfig.h"
#include "gui/framework/ConfirmationBox.h"
#include "gui/framework/MessageDialogs.h"
#include "gui/framework/QtColor.h"

#include "scheduler/model/DBAdvertisingConfig.h"
#include "scheduler/model/DBCampaign.h"

#include "core/BugReport.h"
#include "core/Translate.h"

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QListWidget>
#include <QSplitter>
#include <QTabBar>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The day columns share the preview's width less this, but are never narrower than the
// least width.
constexpr int kAdPreviewCaptionWidth = 200;
constexpr int kAdPreviewLeastDayWidth = 100;
// Colours (light, dark) of the focused campaign's block cells and spot cells.
constexpr TColor kAdSelectedBlockLight = 0x0099FF66;
constexpr TColor kAdSelectedBlockDark = 0x0071CC2E;
constexpr TColor kAdSelectedSpotLight = 0x00DDFFCC;
constexpr TColor kAdSelectedSpotDark = 0x0060AE27;
// The line between the hours: light grey, a dark grey in the dark mode.
constexpr TColor kAdSeparatorLight = 0x00E0E0E0;
constexpr TColor kAdSeparatorDark = 0x00505050;

} // namespace

TDBAdvertisingPage::TDBAdvertisingPage(QWidget* iOwner, const QString& iStation,
    const Ref<IDBAccess>& iDBAccess, const Ref<IInstanceData>& iInstance)
    : TBaseDBAccessForm(iOwner, iDBAccess, iInstance)
    , fPresenter(std::make_unique<TDBAdvertisingPresenter>(iInstance, iDBAccess, iStation))
{
    setWindowFlags(Qt::Widget);
    setObjectName(QStringLiteral("tsAdvertising"));
    BuildControls();

    // The presenter hands its requests out through this hook, so it needs no knowledge of how they
    // are kept off the GUI thread.
    fPresenter->RunRequest = [](const std::function<void()>& iRequest) {
        RunRequestOffGuiThread(QStringLiteral("Advertising"), iRequest);
    };
    fPresenter->Confirm
        = [this](const QString& iQuestion) { return AskConfirmation(this, iQuestion, false); };
    // The dialog works with the configuration the presenter holds at the moment of the call, and
    // its modal result tells the presenter whether the edit was accepted.
    fPresenter->EditCampaign = [this](TDBCampaign& ioCampaign, bool iIsNew) {
        TDBEditCampaignForm form(
            this, iIsNew, ioCampaign, fPresenter->AdConfig(), DBAccess(), Instance());
        return form.ShowModal();
    };
    fPresenter->OnCampaignsChanged = [this] { FillCampaigns(); };
    fPresenter->OnPreviewRowsChanged = [this] { PreviewRowsChanged(); };
    fPresenter->OnPreviewChanged = [this] { PreviewRowsChanged(); };
    // A highlight changes no rows, so repainting is enough: the model asks the presenter for
    // highlights while the view paints. A reset would needlessly rebuild the tree.
    fPresenter->OnHighlightChanged = [this] { vstPreview->viewport()->update(); };
    DoLoadSkin();
    // If the first load throws, the error is shown and the page still exists, so Reload can be
    // tried later.
    Guarded([this] { fPresenter->Start(); });
    UpdateActions();
}

// The callbacks capture this page and use its widgets. They are emptied first, so nothing the
// presenter does while it is being destroyed can reach a page that is half gone.
TDBAdvertisingPage::~TDBAdvertisingPage()
{
    fPresenter->OnCampaignsChanged = {};
    fPresenter->OnPreviewRowsChanged = {};
    fPresenter->OnPreviewChanged = {};
    fPresenter->OnHighlightChanged = {};
}

void TDBAdvertisingPage::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    tbAdvertising = new QToolBar(this);
    tbAdvertising->setObjectName(QStringLiteral("tbAdvertising"));
    tbAdvertising->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Takes the untranslated caption and translates it when the button is made; the object name
    // stays the same in every language.
    const auto action = [this](const char* iName, const char* iCaption) {
        QAction* a = tbAdvertising->addAction(_(iCaption));
        a->setObjectName(QLatin1String(iName));
        return a;
    };
    acReload = action("acReload", "Reload");
    acReload->setShortcut(QKeySequence(Qt::Key_F5));
    // With this context F5 works while the focus is on the page or one of its children. The action
    // must be added to the page itself for that, as being in the toolbar alone would limit it to
    // the toolbar.
    acReload->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(acReload);
    tbAdvertising->addSeparator();
    acPrevious = action("acPrevious", "Previous");
    acNext = action("acNext", "Next");
    tbAdvertising->addSeparator();
    acNewCampaign = action("acNewCampaign", "New");
    acCopyCampaign = action("acCopyCampaign", "Copy");
    acEditCampaign = action("acEditCampaign", "Edit");
    acDeleteCampaign = action("acDeleteCampaign", "Delete");
    tbAdvertising->addSeparator();
    acReport = action("acReport", "Report");
    // Stays hidden until SetOnReport supplies a handler.
    acReport->setVisible(false);
    layout->addWidget(tbAdvertising);

    spMain = new QSplitter(Qt::Horizontal, this);
    spMain->setObjectName(QStringLiteral("spMain"));
    auto* left = new QWidget(spMain);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    tcCampaignFilter = new QTabBar(left);
    tcCampaignFilter->setObjectName(QStringLiteral("tcCampaignFilter"));
    tcCampaignFilter->setExpanding(false);
    // The order of the tabs is the order of the TCampaignFilter values, because the tab's index is
    // cast to that type when it changes. A new tab needs its enum value at the same position.
    for (const char* caption : { "Current", "Future", "Expired", "All" })
        tcCampaignFilter->addTab(_(caption));
    leftLayout->addWidget(tcCampaignFilter);
    vstCampaigns = new QListWidget(left);
    vstCampaigns->setObjectName(QStringLiteral("vstCampaigns"));
    vstCampaigns->setSelectionMode(QAbstractItemView::ExtendedSelection);
    vstCampaigns->setWordWrap(false);
    leftLayout->addWidget(vstCampaigns, 1);

    gbPreview = new QGroupBox(_("Preview"), spMain);
    gbPreview->setObjectName(QStringLiteral("gbPreview"));
    auto* previewLayout = new QVBoxLayout(gbPreview);
    tsRegion = new QTabBar(gbPreview);
    tsRegion->setObjectName(QStringLiteral("tsRegion"));
    tsRegion->setExpanding(false);
    // Shown by FillRegionTabs once the presenter has regions to offer.
    tsRegion->hide();
    previewLayout->addWidget(tsRegion);
    vstPreview = new QTreeView(gbPreview);
    vstPreview->setObjectName(QStringLiteral("vstPreview"));
    fPreviewModel = new TDBAdPreviewModel(vstPreview, *fPresenter);
    vstPreview->setModel(fPreviewModel);
    vstPreview->setSelectionBehavior(QAbstractItemView::SelectItems);
    vstPreview->setSelectionMode(QAbstractItemView::SingleSelection);
    // The tree is used as a flat grid: spots cannot be folded away, and without decoration or
    // indentation they line up with their block row.
    vstPreview->setItemsExpandable(false);
    vstPreview->setRootIsDecorated(false);
    vstPreview->setIndentation(0);
    // Separator rows are far lower than the others; uniform heights would measure one row and use
    // its height for the rest.
    vstPreview->setUniformRowHeights(false);
    vstPreview->header()->setStretchLastSection(false);
    vstPreview->setColumnWidth(0, kAdPreviewCaptionWidth);
    // Resizing the splitter changes the preview without resizing the page, so the view's own
    // resize events are watched.
    vstPreview->installEventFilter(this);
    previewLayout->addWidget(vstPreview, 1);
    spMain->addWidget(left);
    spMain->addWidget(gbPreview);
    spMain->setStretchFactor(0, 1);
    spMain->setStretchFactor(1, 3);
    layout->addWidget(spMain, 1);

    connect(acReload, &QAction::triggered, this, [this] { ReloadAll(); });
    connect(acPrevious, &QAction::triggered, this,
        [this] { Guarded([this] { fPresenter->PreviousWeek(); }); });
    connect(
        acNext, &QAction::triggered, this, [this] { Guarded([this] { fPresenter->NextWeek(); }); });
    connect(acNewCampaign, &QAction::triggered, this, [this] { CreateCampaignForItem({}); });
    connect(acCopyCampaign, &QAction::triggered, this,
        [this] { Guarded([this] { fPresenter->CopyCampaign(); }); });
    connect(acEditCampaign, &QAction::triggered, this,
        [this] { Guarded([this] { fPresenter->EditSelectedCampaign(); }); });
    connect(acDeleteCampaign, &QAction::triggered, this,
        [this] { Guarded([this] { fPresenter->DeleteSelectedCampaigns(); }); });
    connect(acReport, &QAction::triggered, this, [this] {
        // Checks the conditions once more before the row is used, since a focused row of -1 names
        // no campaign.
        const int focused = fPresenter->FocusedRow();
        if (fOnReport && fPresenter->ActionStates().Edit && focused >= 0)
            fOnReport(fPresenter->Campaign(focused));
    });
    connect(tcCampaignFilter, &QTabBar::currentChanged, this, [this](int iTab) {
        if (iTab >= 0)
            fPresenter->SetFilter(static_cast<TCampaignFilter>(iTab));
    });
    // Both signals are needed: the current item can move without a change of selection, and the
    // selection can change around the same current item. The presenter is told both values
    // together.
    connect(vstCampaigns, &QListWidget::itemSelectionChanged, this,
        &TDBAdvertisingPage::CampaignSelectionChanged);
    connect(vstCampaigns, &QListWidget::currentRowChanged, this,
        &TDBAdvertisingPage::CampaignSelectionChanged);
    connect(vstCampaigns, &QListWidget::itemDoubleClicked, this,
        [this] { Guarded([this] { fPresenter->EditSelectedCampaign(); }); });
    // Rebuilding the tabs changes the current index as well, and those changes must not be taken
    // for a choice of the user.
    connect(tsRegion, &QTabBar::currentChanged, this, [this](int iTab) {
        if (!fFilling)
            fPresenter->SetRegionTab(iTab);
    });
    // Must come after setModel, which gives the view a new selection model; a connection to the
    // earlier one would stay silent.
    connect(vstPreview->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex& iCurrent) { PreviewCellFocused(iCurrent); });
    connect(vstPreview, &QTreeView::doubleClicked, this, &TDBAdvertisingPage::PreviewDoubleClicked);
}

const QString& TDBAdvertisingPage::CurrentStation() const
{
    return fPresenter->CurrentStation();
}

const TDBAdvertisingConfig& TDBAdvertisingPage::AdConfig() const
{
    return fPresenter->AdConfig();
}

// Passing an empty handler hides the button again.
void TDBAdvertisingPage::SetOnReport(TReportEvent iHandler)
{
    fOnReport = std::move(iHandler);
    acReport->setVisible(bool(fOnReport));
}

// Runs a command and shows a standard exception in a message box instead of letting it reach Qt's
// event loop. The buttons are updated after success and after such an error alike, as a command
// may have changed part of the state before it failed.
void TDBAdvertisingPage::Guarded(const std::function<void()>& iCommand)
{
    try {
        iCommand();
    } catch (const std::exception&) {
        // The text function takes no argument and reads the exception being handled, so it has to
        // be called inside the catch block.
        ShowErrorBox(this, CurrentExceptionText());
    }
    UpdateActions();
}

void TDBAdvertisingPage::SetCurrentStation(const QString& iStation)
{
    Guarded([&] { fPresenter->SetCurrentStation(iStation); });
}

// The New button passes an empty item here.
void TDBAdvertisingPage::CreateCampaignForItem(const QString& iItem)
{
    Guarded([&] { fPresenter->CreateCampaignForItem(iItem); });
}

void TDBAdvertisingPage::ReloadAdConfig()
{
    Guarded([this] { fPresenter->ReloadAdConfig(); });
}

void TDBAdvertisingPage::ReloadAll()
{
    Guarded([this] { fPresenter->ReloadAll(); });
}

// Brings the list in line with the presenter, one item for each campaign, so that a list row is
// also the campaign's index. Hidden campaigns keep their item for the same reason.
void TDBAdvertisingPage::FillCampaigns()
{
    fFilling = true;
    const QFontMetrics metrics(vstCampaigns->font());
    // Rebuilt only when the campaigns changed; a filter change only hides rows.
    if (vstCampaigns->count() != fPresenter->CampaignCount()) {
        // Reached when the number of campaigns differs. With an equal number the items stay, along
        // with their selection, and the loop below renews their texts, sizes and visibility.
        vstCampaigns->clear();
        for (int i = 0; i < fPresenter->CampaignCount(); ++i)
            vstCampaigns->addItem(QString());
    }
    for (int i = 0; i < fPresenter->CampaignCount(); ++i) {
        QListWidgetItem* item = vstCampaigns->item(i);
        const QString text = fPresenter->CampaignText(i);
        item->setText(text);
        // The huge rectangle keeps the text from being limited by space, so its full extent is
        // measured, line breaks included. A text of 120 by 32 pixels gets a hint of 128 by 37.
        const QRect bounds = metrics.boundingRect(QRect(0, 0, 100000, 100000), 0, text);
        item->setSizeHint(QSize(bounds.width() + 8, bounds.height() + 5));
        item->setHidden(!fPresenter->CampaignVisible(i));
    }
    fFilling = false;
    // The signals were ignored during the filling, so the resulting selection is reported once
    // here, after fFilling is cleared; before that the call would return at once.
    CampaignSelectionChanged();
}

// Sends the selected rows and the focused one to the presenter and updates the buttons.
void TDBAdvertisingPage::CampaignSelectionChanged()
{
    if (fFilling)
        return;
    std::vector<int> selected;
    // Hiding an item does not deselect it, so items the filter hides are dropped here. Otherwise a
    // command such as Delete could act on campaigns the user cannot see.
    for (QListWidgetItem* item : vstCampaigns->selectedItems())
        if (!item->isHidden())
            selected.push_back(vstCampaigns->row(item));
    QListWidgetItem* current = vstCampaigns->currentItem();
    // The current item counts as focused only while it is visible and selected. With rows 2 and 5
    // selected and the current item at 7, the presenter gets 2 and 5 and a focus of -1.
    const int focused = current && !current->isHidden() && current->isSelected()
        ? vstCampaigns->row(current)
        : -1;
    fPresenter->SetSelection(selected, focused);
    UpdateActions();
}

// Makes the tab bar show the presenter's regions and its current one. The tabs are rebuilt only if
// their texts differ, which avoids flicker when just the week changes.
void TDBAdvertisingPage::FillRegionTabs()
{
    const QStringList& tabs = fPresenter->RegionTabs();
    QStringList shown;
    for (int i = 0; i < tsRegion->count(); ++i)
        shown.append(tsRegion->tabText(i));
    if (shown != tabs) {
        // Removing and adding tabs moves the current index several times; unguarded, these steps
        // would overwrite the region held by the presenter.
        fFilling = true;
        while (tsRegion->count() > 0)
            tsRegion->removeTab(0);
        for (const QString& tab : tabs)
            tsRegion->addTab(tab);
        fFilling = false;
    }
    // The presenter decides which region is current, and the bar follows it. With no regions there
    // is no index to set.
    if (!tabs.isEmpty() && tsRegion->currentIndex() != fPresenter->RegionTab()) {
        fFilling = true;
        tsRegion->setCurrentIndex(fPresenter->RegionTab());
        fFilling = false;
    }
    tsRegion->setVisible(!tabs.isEmpty());
}

// Rebuilds the preview and restores what a model reset loses in the view: spanned separators,
// expansion and the current cell.
void TDBAdvertisingPage::PreviewRowsChanged()
{
    FillRegionTabs();
    // The position is remembered as plain numbers, because the index becomes invalid with the
    // reset.
    const QModelIndex current = vstPreview->currentIndex();
    const int row = TDBAdPreviewModel::PreviewRow(current);
    const int position = TDBAdPreviewModel::SpotPosition(current);
    const int column = current.column();
    fFilling = true;
    fPreviewModel->Reset();
    const auto& rows = fPresenter->PreviewRows();
    // A separator's first cell covers the whole row, so the line runs unbroken across the days.
    // The view forgets this at a reset, so it is set again each time.
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        if (rows[static_cast<std::size_t>(i)].Kind == TDBAdvertisingPresenter::rkSeparator)
            vstPreview->setFirstColumnSpanned(i, {}, true);
    // A reset collapses the tree, and the user has no means to expand it.
    vstPreview->expandAll();
    SizeDayColumns();
    // The cell focused before, while it is still there.
    if (row >= 0) {
        // A spot is looked up below its block's index in column 0. For block row 4, spot 1 and day
        // 3 that is index(1, 3) under index(4, 0). If the block now has a single spot, the index
        // is invalid and no cell is focused.
        const QModelIndex parent = position < 0 ? QModelIndex() : fPreviewModel->index(row, 0);
        const QModelIndex again
            = fPreviewModel->index(position < 0 ? row : position, column, parent);
        if (again.isValid())
            vstPreview->selectionModel()->setCurrentIndex(
                again, QItemSelectionModel::ClearAndSelect);
    }
    // Cleared after the focus is restored, so that setting the current cell again does not change
    // the selection in the campaign list.
    fFilling = false;
}

// Leads from a preview cell to its campaign in the list. A cell without a campaign leaves the
// list's selection as it is.
void TDBAdvertisingPage::PreviewCellFocused(const QModelIndex& iIndex)
{
    if (fFilling)
        return;
    const int row = fPresenter->CampaignOfCell(TDBAdPreviewModel::PreviewRow(iIndex),
        TDBAdPreviewModel::SpotPosition(iIndex), iIndex.column());
    if (row < 0 || row >= vstCampaigns->count())
        return;
    vstCampaigns->clearSelection();
    // The list's signals carry on from here: CampaignSelectionChanged passes the new selection to
    // the presenter, so no direct call is needed.
    vstCampaigns->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    vstCampaigns->scrollToItem(vstCampaigns->item(row));
}

// Edits from a spot's day cell; captions and block rows do nothing. The command takes no cell,
// because the press that began the double click has already focused the cell and so selected its
// campaign.
void TDBAdvertisingPage::PreviewDoubleClicked(const QModelIndex& iIndex)
{
    if (TDBAdPreviewModel::SpotPosition(iIndex) >= 0 && iIndex.column() > 0)
        Guarded([this] { fPresenter->EditSelectedCampaign(); });
}

// Copy and Report act on a campaign just as Edit does, so they share its state; Delete has its
// own.
void TDBAdvertisingPage::UpdateActions()
{
    const TDBAdvertisingPresenter::TActionStates states = fPresenter->ActionStates();
    acEditCampaign->setEnabled(states.Edit);
    acCopyCampaign->setEnabled(states.Edit);
    acReport->setEnabled(states.Edit);
    acDeleteCampaign->setEnabled(states.Delete);
}

void TDBAdvertisingPage::DoLoadSkin()
{
    ApplySkin();
}

// Chooses the light or dark colour of each pair as the skin manager decides and gives them to the
// model, which announces the change to the view itself. Without a skin manager the model keeps the
// colours it has.
void TDBAdvertisingPage::ApplySkin()
{
    if (!SkinManager())
        return;
    const auto color = [this](TColor iLight, TColor iDark) {
        return ToQColor(SkinManager()->GetEffectiveColor(TColorConfig::Pair(iLight, iDark)));
    };
    fPreviewModel->SetColors(color(kAdSelectedBlockLight, kAdSelectedBlockDark),
        color(kAdSelectedSpotLight, kAdSelectedSpotDark),
        color(kAdSeparatorLight, kAdSeparatorDark));
}

// The palette can change before BuildControls has made the model, hence the check of the pointer.
void TDBAdvertisingPage::changeEvent(QEvent* iEvent)
{
    TBaseDBAccessForm::changeEvent(iEvent);
    // The skin's mode switch reaches the page as a new palette too.
    if (iEvent->type() == QEvent::PaletteChange && fPreviewModel)
        ApplySkin();
}

// Adjusts the columns and lets the event go on, so the view still handles its own resize.
bool TDBAdvertisingPage::eventFilter(QObject* iWatched, QEvent* iEvent)
{
    if (iWatched == vstPreview && iEvent->type() == QEvent::Resize)
        SizeDayColumns();
    return TBaseDBAccessForm::eventFilter(iWatched, iEvent);
}

// Shares the width left beside the caption column among the seven days. A view 1000 pixels wide
// gives 800 / 7 = 114 for each day; at 800 pixels it would be 85, so the least width of 100
// applies. A caption 110 pixels wide raises the least width to 126, and a view too narrow for that
// has to scroll.
void TDBAdvertisingPage::SizeDayColumns()
{
    // Never narrower than a day's caption, so that no date is cut.
    const QFontMetrics metrics(vstPreview->header()->font());
    int least = kAdPreviewLeastDayWidth;
    // The captions change with the week, which is why PreviewRowsChanged calls this method too,
    // not just a resize.
    for (int d = 1; d <= 7; ++d)
        least = std::max(least, metrics.horizontalAdvance(fPresenter->DayCaption(d)) + 16);
    const int width = std::max(least, (vstPreview->width() - kAdPreviewCaptionWidth) / 7);
    for (int d = 1; d <= 7; ++d)
        vstPreview->setColumnWidth(d, width);
}
