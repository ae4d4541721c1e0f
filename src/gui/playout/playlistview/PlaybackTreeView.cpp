/*
 * Shows a playlist as a scrolling list of item and underrun rows and keeps it in step with
 * playback. Changes arrive through a message queue; HandleMessage refreshes the rows concerned and
 * leaves work that reads all rows to the end of the batch. fRows holds the rows and their
 * geometry, fPainter draws them, and skin, layout and icon are cached per row until invalidated. A
 * timer renews the overlay text and the rows that move during playback. The view handles
 * selection, focus and scrolling itself and passes commands, drags and drops to fInput.
 */
#include "core/InstanceDataIntf.h"
#include "gui/playout/playlistview/PlaybackTreeView.h"

#include "gui/playout/playlistview/NodeSkinLists.h"
#include "gui/playout/playlistview/PlaybackTreeViewController.h"
#include "gui/playout/playlistview/PlaylistRowPainter.h"
#include "gui/playout/playlistview/PlaylistRows.h"
#include "gui/playout/playlistview/PlaylistViewSkin.h"

#include "gui/framework/CoreGUIModule.h"
#include "gui/widgets/DrawingTools.h"
#include "gui/framework/QtColor.h"

#include "playout/PlayoutIntf.h"
#include "playout/SourceControlIntf.h"

#include "playlist/ItemRoutines.h"
#include "playlist/intf/PlaylistListIntf.h"

#include "app/ModuleIntf.h"
#include "app/RemoteControllerIntf.h"

#include "core/ConfigurationIntf.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/ListIntf.h"
#include "core/MessageDispatcherIntf.h"
#include "core/UpdateScope.h"
#include "core/VCLMessageQueue.h"
#include "audio/intf/AudioSourceIntf.h"

#include <QApplication>
#include <QDateTime>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr std::uint32_t kContentChanged = 0x1; // the list's content
constexpr std::uint32_t kBacktimingChanged = 0x8; // the calculated times
constexpr std::uint32_t kPlayerVolumeChanged = 0x2;
// The item changes that alter a row's texts, icon or colour.
constexpr std::uint32_t kRowItemChanges
    = cdPIComment | cdPIColor | cdPIContent | cdPIMetadata | cdPIIcon | cdPIItemType;
// A place's calculated data alone (its times, durations and status flags): the row's skin,
// layout and height stand, only its painted times move.
constexpr std::uint32_t kPlaceRecalculated = 0x40;
// In milliseconds, so the overlay and the playing rows are renewed up to 20 times a second.
constexpr int kTimerInterval = 50;

} // namespace

TPlaybackTreeView::TPlaybackTreeView(QWidget* iOwner, const Ref<IPlaybackControl>& iPlaybackControl,
    const Ref<IInstanceData>& iInstance)
    : QAbstractScrollArea(iOwner)
    , fInstance(iInstance)
    , fPlaybackControl(iPlaybackControl)
    , fViewSkin(std::make_unique<TPlaylistViewSkin>())
    , fNodeSkinLists(std::make_unique<TNodeSkinLists>())
{
    // Rows and painter come first because SetOptionsEx and LoadSkin below already walk the rows
    // and use the painter.
    fRows = std::make_unique<TPlaylistRows>(*this);
    fPainter = std::make_unique<TPlaylistRowPainter>(*this);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    // Qt no longer clears the viewport before painting, so PaintRows has to fill its whole
    // rectangle itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setSingleStep(16);

    if (const Ref<IModuleList> modules = fInstance->GetModules())
        fCoreGUIModule = Supports<ICoreGUIModule>(modules->Find(ICoreGUIModule::IID, false));
    if (fCoreGUIModule) {
        fItemTypeColors = fCoreGUIModule->GetItemTypeColors();
        fSkinManager = fCoreGUIModule->GetSkinManager();
    } else {
        // clNone stands for no colour, so without the GUI module item types add no colour and the
        // skin's own applies.
        fItemTypeColors.fill(clNone);
    }
    fRTLTextOption = fInstance->GetOptions().Contains(goRTLText);

    ReadConfig();
    // ReadConfig has just stored these same options, so no album art change is detected here. The
    // skin is loaded separately once the icons are prepared.
    SetOptionsEx(fSettings.Options, false);
    fPainter->Icons().Prepare();
    LoadSkin();

    connect(fRows->Selection(), &QItemSelectionModel::selectionChanged, this, [this] {
        viewport()->update();
        emit SelectionChanged();
    });
    connect(fRows->Selection(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex& iCurrent) {
            viewport()->update();
            emit FocusChanged(iCurrent.isValid() ? fRows->Model()->NodeOf(iCurrent) : nullptr);
        });

    fUpdateTimer = new QTimer(this);
    fUpdateTimer->setInterval(kTimerInterval);
    connect(fUpdateTimer, &QTimer::timeout, this, [this] { TimerTick(); });
    fUpdateTimer->start();

    fMessageQueue = new TVCLMessageQueue(fInstance, QStringLiteral("TPlaybackTreeView"), false);
    fMessageQueue->SetOnMessageEx([this](const Ref<IBaseMessage>& iMessage, std::int32_t,
                                      bool iIsLast) { HandleMessage(iMessage, iIsLast); });
    // Each object observed from here on is released again in the destructor; a new one has to be
    // added in both places.
    if (fCoreGUIModule)
        fMessageQueue->BeginObserve(Ref<IObservable>(fCoreGUIModule.get()));
    if (const Ref<IRemoteController> remotes = fInstance->GetRemoteController())
        fMessageQueue->BeginObserve(Ref<IObservable>(remotes.get()));
    fMessageQueue->BeginObserve(Ref<IObservable>(static_cast<IPlaylist*>(fPlaybackControl.get())));
    for (std::int32_t p = 0; p < fPlaybackControl->GetPlayerCount(); ++p)
        fMessageQueue->BeginObserve(
            Ref<IObservable>(static_cast<IPlayerControl*>(fPlaybackControl->GetPlayer(p).get())));
    if (fSkinManager)
        fMessageQueue->BeginObserve(Ref<IObservable>(fSkinManager.get()));
    // Observation starts before the first synchronisation, so a change made between the two still
    // arrives as a message.
    SyncWithPlaylist();
    // Commands, keys, clicks, drag and drop, the clipboard and album art.
    fController = TPlaybackTreeViewController::Attach(*this);
}

TPlaybackTreeView::~TPlaybackTreeView()
{
    // The controller goes while the view is whole (it lets go of the view's input).
    delete fController.data();
    fInput = nullptr;
    if (fMessageQueue) {
        if (const Ref<IRemoteController> remotes = fInstance->GetRemoteController())
            fMessageQueue->EndObserve(Ref<IObservable>(remotes.get()));
        fMessageQueue->EndObserve(
            Ref<IObservable>(static_cast<IPlaylist*>(fPlaybackControl.get())));
        for (std::int32_t p = 0; p < fPlaybackControl->GetPlayerCount(); ++p)
            fMessageQueue->EndObserve(Ref<IObservable>(
                static_cast<IPlayerControl*>(fPlaybackControl->GetPlayer(p).get())));
        if (fCoreGUIModule)
            fMessageQueue->EndObserve(Ref<IObservable>(fCoreGUIModule.get()));
        if (fSkinManager)
            fMessageQueue->EndObserve(Ref<IObservable>(fSkinManager.get()));
    }
    // The queue's handler works on the rows, so the queue is deleted before them.
    delete fMessageQueue;
    fMessageQueue = nullptr;
    fRows.reset();
}

TMessageHandle TPlaybackTreeView::MessageQueueHandle() const
{
    return fMessageQueue ? fMessageQueue->GetHandle() : 0;
}

std::int32_t TPlaybackTreeView::WaitingMessageCount() const
{
    return fMessageQueue ? fMessageQueue->Count() : 0;
}

TPlaybackTreeViewController* TPlaybackTreeView::Controller() const
{
    return fController.data();
}

void TPlaybackTreeView::ReadConfig()
{
    // Without a configuration the settings keep the values they were given before.
    const Ref<IConfiguration> config = fInstance->GetConfig();
    if (!config)
        return;
    const QString gui = QStringLiteral("gui");
    // Each playlist has its own section: index 1 reads "Playlist1".
    const QString section = QStringLiteral("Playlist%1").arg(fPlaybackControl->GetIndex());
    fSettings.Options
        = TEnumSet<TPlaylistGUIOption>::FromConfig(config, gui, section, fSettings.Options);
    fSettings.ProgressBarOptions = TEnumSet<TProgressBarOption>::FromConfig(
        config, gui, section, fSettings.ProgressBarOptions, QStringLiteral("ProgressBar"));
    fSettings.TimeFormatDuration = config->ReadString(
        gui, section, QStringLiteral("TimeFormatDuration"), fSettings.TimeFormatDuration);
    fSettings.TimeFormatRamp = config->ReadString(
        gui, section, QStringLiteral("TimeFormatRamp"), fSettings.TimeFormatRamp);
    // The two overlay formats fall back to the plain formats read just above, so a configured ramp
    // or duration format also serves the overlay until it gets its own. The order of these reads
    // matters.
    fSettings.TimeFormatRampOverlay = config->ReadString(
        gui, section, QStringLiteral("TimeFormatRampOverlay"), fSettings.TimeFormatRamp);
    fSettings.TimeFormatEOFWarningOverlay = config->ReadString(
        gui, section, QStringLiteral("TimeFormatEOFWarningOverlay"), fSettings.TimeFormatDuration);
    // The configuration holds a line break as a backslash and an n, which become a real CR LF
    // here.
    fSettings.AutoCommentFormat
        = config->ReadString(gui, section, QStringLiteral("AutoCommentFormat"), QString())
              .replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
    fSettings.DeleteConfirmationItemTypes
        = TPlaylistItemTypes::FromBits(EnumSetFromString(&EnumTypeInfo<TPlaylistItemType>(),
            config->ReadString(
                gui, section, QStringLiteral("DeleteConfirmationItemTypes"), QString())));
    // Clock format and ramp separator come from the shared General section, so they are the same
    // for all playlists.
    fSettings.ClockFormat = config->ReadString(
        gui, QStringLiteral("General"), QStringLiteral("ClockFormat"), fSettings.ClockFormat);
    fSettings.RampSeparator = config->ReadString(
        gui, QStringLiteral("General"), QStringLiteral("RampSeparator"), fSettings.RampSeparator);
    fSettings.Peakmeter = TPeakmeterSettings::Create(fInstance);
}

// ---- Options and skin -----------------------------------------------------------------

void TPlaybackTreeView::SetOptionsEx(TPlaylistGUIOptions iOptions, bool iReloadSkin)
{
    // Compared before the options are overwritten, since the cached icons depend on this option
    // and have to be drawn again when it changes.
    const bool albumArtChanged
        = iOptions.Contains(plgoAlbumArt) != fSettings.Options.Contains(plgoAlbumArt);
    fSettings.Options = iOptions;
    if (albumArtChanged)
        ForEachItemNode(
            [](TListTreeNode*, TPlaylistNodeData& iData) { iData.IconCacheValid = false; });
    // LoadSkin passes plgoPlayerState on to the view skin, so a caller that changes this option
    // needs iReloadSkin to see the effect.
    if (iReloadSkin)
        LoadSkin();
    RefreshNodes();
    UpdateUnderrunRows();
    if (fInput)
        fInput->UpdateArtwork();
    if (fEvents)
        fEvents->OptionsChange();
}

void TPlaybackTreeView::SetProgressBarOptions(TProgressBarOptions iOptions)
{
    fSettings.ProgressBarOptions = iOptions;
}

// Reads the skin values again and rebuilds what was derived from the old ones. Both skin objects
// load from the same value list, so that column data and row properties belong to one skin. Fonts
// and icons are renewed before the rows are initialised again, as the rows may be measured with
// them.
void TPlaybackTreeView::LoadSkin()
{
    const Ref<IConfigValues> values
        = TPlaylistViewSkin::BuildValues(fSkinManager.get(), fPlaybackControl->GetIndex());
    fViewSkin->Load(values, fSkinManager.get(), fSettings.Options.Contains(plgoPlayerState));
    fNodeSkinLists->LoadSkin(values);
    fPainter->ClearFonts();
    fPainter->Icons().Prepare();
    for (int row = 0; row < fRows->Count(); ++row)
        fRows->Reinit(fRows->At(row));
    // New margins, fonts and icon sizes can change any row's height, so the old geometry is
    // dropped before UpdateGeometry places the rows.
    fRows->InvalidateGeometry();
    UpdateGeometry();
    viewport()->update();
}

void TPlaybackTreeView::RefreshNodes()
{
    for (int row = 0; row < fRows->Count(); ++row)
        fRows->Reinit(fRows->At(row));
    UpdateGeometry();
    viewport()->update();
}

// Stores the text without drawing it; the next TimerTick joins it with the player texts and
// repaints. iTimeout is a point in time in milliseconds since the epoch, not a duration, and 0
// keeps the text until it is replaced.
void TPlaybackTreeView::SetFixedOverlay(const QString& iText, std::int64_t iTimeout)
{
    fFixedOverlayString = iText;
    fFixedOverlayTimeoutTS = iTimeout;
}

// ---- Rows -----------------------------------------------------------------------------

int TPlaybackTreeView::RowCount() const
{
    return fRows->Count();
}

TListTreeNode* TPlaybackTreeView::NodeAt(int iRow) const
{
    return fRows->At(iRow);
}

int TPlaybackTreeView::RowOfNode(TListTreeNode* iNode) const
{
    // Places the rows first if changes are pending, as the stored row number may be out of date
    // until then.
    fRows->UpdateGeometry();
    const TPlaylistNodeData* nodeData = TPlaylistRows::Data(iNode);
    return nodeData ? nodeData->Row : -1;
}

TListTreeNode* TPlaybackTreeView::NodeOfItem(const Ref<IPlaylistItem>& iItem) const
{
    // The lookup goes by object ID, so an item without a row gives null just as a null item does.
    return iItem ? fRows->NodeOfItemID(iItem->GetObjectID()) : nullptr;
}

TPlaylistNodeData* TPlaybackTreeView::GetPlaylistNodeData(TListTreeNode* iNode) const
{
    return TPlaylistRows::Data(iNode);
}

// Calls iCall for item rows from top to bottom and skips underrun rows. The loop walks by row
// number, so the call must not add or remove rows.
void TPlaybackTreeView::ForEachItemNode(
    const std::function<void(TListTreeNode*, TPlaylistNodeData&)>& iCall)
{
    for (int row = 0; row < fRows->Count(); ++row) {
        TListTreeNode* node = fRows->At(row);
        TPlaylistNodeData* nodeData = TPlaylistRows::Data(node);
        if (nodeData && nodeData->NodeType == ntItem)
            iCall(node, *nodeData);
    }
}

int TPlaybackTreeView::ContentWidth() const
{
    // The rows are as wide as the view, or as the columns need with the auto-size column at
    // its own width (a narrower view scrolls sideways).
    const TPlaylistViewSkin& skin = *fViewSkin;
    int needed = 0;
    for (std::size_t i = 0; i < skin.ColumnOrder.size(); ++i) {
        const TLayoutColumnInfo& info = skin.ColumnInfo[skin.ColumnOrder[i]];
        // The padding stands before a column, so the first has none. Columns of 40 and 100 with a
        // padding of 5 need 145; margins of 2 on both sides make it 149. In a viewport of 120 the
        // rows are then 149 wide and the horizontal bar runs from 0 to 29.
        needed += info.Width + (i > 0 ? info.Padding : 0);
    }
    needed += fNodeSkinLists->Dimensions(dtMarginLeft).DefaultValue()
        + fNodeSkinLists->Dimensions(dtMarginRight).DefaultValue();
    if (fSettings.Options.Contains(plgoColorRibbon))
        needed += fNodeSkinLists->Dimensions(dtRibbonWidth).DefaultValue()
            + fNodeSkinLists->Dimensions(dtRibbonPadding).DefaultValue();
    return std::max(viewport()->width(), needed);
}

// Gives the row's place in viewport coordinates, which may lie outside the visible part: a row at
// 500 in the content has its top at 20 when the view is scrolled by 480. A node without a row
// gives an empty rectangle.
QRect TPlaybackTreeView::NodeRect(TListTreeNode* iNode) const
{
    fRows->UpdateGeometry();
    const TPlaylistNodeData* nodeData = TPlaylistRows::Data(iNode);
    if (!nodeData || nodeData->Row < 0)
        return {};
    return QRect(-horizontalScrollBar()->value(), nodeData->Top - verticalScrollBar()->value(),
        ContentWidth(), nodeData->Height);
}

// Finds the row under a viewport position and, where asked, the part of the row that was hit and
// the drop position. Both outputs are set even when no row is there, to prhNone and dmNowhere.
TListTreeNode* TPlaybackTreeView::NodeAtPoint(
    const QPoint& iPosition, TPlaylistRowHit* oHit, TDropMode* oDropMode) const
{
    fRows->UpdateGeometry();
    const int row = fRows->RowAtY(iPosition.y() + verticalScrollBar()->value());
    TListTreeNode* node = fRows->At(row);
    if (oHit)
        *oHit = node ? prhRow : prhNone;
    if (oDropMode)
        *oDropMode = dmNowhere;
    TPlaylistNodeData* nodeData = TPlaylistRows::Data(node);
    if (!nodeData)
        return nullptr;
    const QRect rect = NodeRect(node);
    // The icon rectangles in the row data are relative to the row's top left corner, so the
    // position is converted before it is compared with them.
    const QPoint inRow = iPosition - rect.topLeft();
    if (oHit) {
        if (nodeData->ExpandIconRect.contains(inRow))
            *oHit = prhExpandIcon;
        else if (nodeData->IconRect.contains(inRow))
            *oHit = prhIcon;
        else if (nodeData->LinkIconRect.contains(inRow))
            *oHit = prhLinkIcon;
    }
    if (oDropMode) {
        // The upper and lower quarters mean above and below, the middle means on the row. With a
        // height of 20, offsets 0 to 4 are above, 5 to 14 on, and 15 to 19 below. The minimum of 1
        // keeps both edges usable in rows lower than 4 pixels.
        const int quarter = std::max(1, rect.height() / 4);
        *oDropMode = inRow.y() < quarter           ? dmAbove
            : inRow.y() >= rect.height() - quarter ? dmBelow
                                                   : dmOnNode;
    }
    return node;
}

void TPlaybackTreeView::ScrollIntoView(TListTreeNode* iNode, bool iCenter)
{
    fRows->UpdateGeometry();
    const TPlaylistNodeData* nodeData = TPlaylistRows::Data(iNode);
    if (!nodeData)
        return;
    QScrollBar* bar = verticalScrollBar();
    const int height = viewport()->height();
    // Centring moves the view even if the row is visible already. A row at 400 with a height of 20
    // in a viewport of 200 gives 400 + 10 - 100 = 310. The scroll bar limits the value to its
    // range, so rows near either end stay off centre.
    if (iCenter)
        bar->setValue(nodeData->Top + nodeData->Height / 2 - height / 2);
    else if (nodeData->Top < bar->value())
        bar->setValue(nodeData->Top);
    else if (nodeData->Top + nodeData->Height > bar->value() + height)
        bar->setValue(nodeData->Top + nodeData->Height - height);
}

void TPlaybackTreeView::SetExpanded(TListTreeNode* iNode, bool iExpanded)
{
    TPlaylistNodeData* nodeData = TPlaylistRows::Data(iNode);
    // Underrun rows can't be expanded.
    if (!nodeData || nodeData->NodeType != ntItem)
        return;
    nodeData->Expanded = iExpanded;
    ReinitNode(iNode);
}

void TPlaybackTreeView::ReinitNode(TListTreeNode* iNode)
{
    fRows->Reinit(iNode);
    // The rows are placed again once, after all the re-initialisations of this turn (the
    // row queries place them on demand meanwhile).
    if (!fGeometryUpdatePosted) {
        // The flag is cleared when the posted call runs, so many calls in one turn share a single
        // placement.
        fGeometryUpdatePosted = true;
        QTimer::singleShot(0, this, [this] {
            fGeometryUpdatePosted = false;
            UpdateGeometry();
        });
    }
    viewport()->update();
}

void TPlaybackTreeView::RepaintNode(TListTreeNode* iNode)
{
    // A row without a place has an invalid rectangle, and a row scrolled out of view needs no
    // painting; both cost nothing more here. The timer counts on this when it calls for the
    // playing rows.
    const QRect rect = NodeRect(iNode);
    if (rect.isValid() && rect.intersects(viewport()->rect()))
        viewport()->update(rect);
}

void TPlaybackTreeView::InvalidateIconCache(TListTreeNode* iNode)
{
    if (TPlaylistNodeData* nodeData = TPlaylistRows::Data(iNode)) {
        nodeData->IconCacheValid = false;
        RepaintNode(iNode);
    }
}

void TPlaybackTreeView::UpdateGeometry()
{
    fRows->UpdateGeometry();
    UpdateScrollBars();
}

void TPlaybackTreeView::UpdateScrollBars()
{
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(viewport()->height());
    // The range is what doesn't fit: rows of 1000 pixels in a viewport of 300 scroll from 0 to
    // 700, and content that fits gives 0 to 0.
    bar->setRange(0, std::max(0, fRows->TotalHeight() - viewport()->height()));
    QScrollBar* sideways = horizontalScrollBar();
    sideways->setPageStep(viewport()->width());
    sideways->setRange(0, std::max(0, ContentWidth() - viewport()->width()));
}

void TPlaybackTreeView::RepaintVisibleRows()
{
    viewport()->update();
}

// ---- Focus and selection --------------------------------------------------------------

TListTreeNode* TPlaybackTreeView::FocusedNode() const
{
    const QModelIndex current = fRows->Selection()->currentIndex();
    return current.isValid() ? fRows->Model()->NodeOf(current) : nullptr;
}

// Moves the focus to the row. With iSelectOnly the row also becomes the whole selection; without
// it the selection stays as it is, which lets callers set a range first and the focus afterwards.
void TPlaybackTreeView::SetFocusedNode(TListTreeNode* iNode, bool iSelectOnly)
{
    const QModelIndex index = iNode ? fRows->Model()->IndexOf(iNode) : QModelIndex();
    if (iSelectOnly)
        fRows->Selection()->setCurrentIndex(
            index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        fRows->Selection()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
}

bool TPlaybackTreeView::IsSelected(TListTreeNode* iNode) const
{
    const int row = RowOfNode(iNode);
    return row >= 0 && fRows->Selection()->isRowSelected(row, QModelIndex());
}

void TPlaybackTreeView::SetSelected(TListTreeNode* iNode, bool iSelected)
{
    const QModelIndex index = fRows->Model()->IndexOf(iNode);
    // A node that the model doesn't know is ignored.
    if (index.isValid())
        fRows->Selection()->select(index,
            (iSelected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect)
                | QItemSelectionModel::Rows);
}

void TPlaybackTreeView::ClearSelection()
{
    fRows->Selection()->clear();
}

std::vector<TListTreeNode*> TPlaybackTreeView::SelectedNodes() const
{
    std::vector<TListTreeNode*> nodes;
    QModelIndexList rows = fRows->Selection()->selectedRows();
    // The selection model promises no order, while copied and dragged items should follow the
    // order of the rows.
    std::sort(rows.begin(), rows.end(),
        [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    for (const QModelIndex& index : rows)
        nodes.push_back(fRows->Model()->NodeOf(index));
    return nodes;
}

// Selects all rows between the two nodes, both included, whichever comes first. With iAddOnly the
// earlier selection stays, otherwise it is replaced. The focus doesn't move; callers do that
// themselves.
void TPlaybackTreeView::SelectNodes(TListTreeNode* iStart, TListTreeNode* iEnd, bool iAddOnly)
{
    const QModelIndex start = fRows->Model()->IndexOf(iStart);
    const QModelIndex end = fRows->Model()->IndexOf(iEnd);
    if (!start.isValid() || !end.isValid())
        return;
    // QItemSelection wants the upper row first, so the ends are swapped when the range was drawn
    // upwards.
    const QItemSelection range(
        start.row() <= end.row() ? start : end, start.row() <= end.row() ? end : start);
    fRows->Selection()->select(range,
        (iAddOnly ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect)
            | QItemSelectionModel::Rows);
}

void TPlaybackTreeView::SelectItems(const std::vector<Ref<IPlaylistItem>>& iItems)
{
    ClearSelection();
    // Items just added to the playlist may have no row yet, so the rows are synchronised before
    // they are looked up.
    ForceUpdate();
    QItemSelection selection;
    TListTreeNode* first = nullptr;
    for (const Ref<IPlaylistItem>& item : iItems) {
        TListTreeNode* node = NodeOfItem(item);
        if (!node)
            continue;
        const QModelIndex index = fRows->Model()->IndexOf(node);
        // The rows are gathered first and selected in one call, so SelectionChanged is emitted
        // once for them instead of once per item.
        selection.select(index, index);
        if (!first)
            first = node;
    }
    fRows->Selection()->select(selection, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The focus goes to the first found item in the order of iItems, which need not be the topmost
    // row.
    if (first)
        SetFocusedNode(first, false);
}

// ---- Queries --------------------------------------------------------------------------

Ref<IPlaylistItem> TPlaybackTreeView::GetFocusedItem() const
{
    const TPlaylistNodeData* nodeData = TPlaylistRows::Data(FocusedNode());
    return nodeData && nodeData->NodeType == ntItem ? nodeData->Item : Ref<IPlaylistItem>();
}

Ref<IPlaylistItemMetadata> TPlaybackTreeView::GetFocusedMetadata() const
{
    const TPlaylistNodeData* nodeData = TPlaylistRows::Data(FocusedNode());
    return nodeData && nodeData->NodeType == ntItem ? nodeData->Metadata
                                                    : Ref<IPlaylistItemMetadata>();
}

std::int32_t TPlaybackTreeView::GetFocusedIndex() const
{
    const Ref<IPlaylistItem> item = GetFocusedItem();
    // This is a place in the playlist, not a row number: with one underrun row above it, the item
    // in row 3 has index 2.
    return item ? fPlaybackControl->IndexOf(Ref<IInterface>(item.get())) : -1;
}

// Copies the selected items with their metadata into a new playlist in row order. Underrun rows
// are left out, so the result may be empty even with rows selected.
Ref<IPlaylist> TPlaybackTreeView::GetSelection() const
{
    const Ref<IPlaylist> result = fInstance->GetFactory()->CreatePlaylist();
    TUpdateScope update(result.get());
    for (TListTreeNode* node : SelectedNodes()) {
        const TPlaylistNodeData* nodeData = TPlaylistRows::Data(node);
        if (nodeData && nodeData->NodeType == ntItem)
            result->AddWithMetadata(
                Ref<IInterface>(nodeData->Item.get()), Ref<IInterface>(nodeData->Metadata.get()));
    }
    return result;
}

namespace {

// A new playlist with the items of two rows in row order.
Ref<IPlaylist> PairOf(const Ref<IInstanceData>& iInstance, const TPlaylistNodeData* iFirst,
    const TPlaylistNodeData* iSecond)
{
    const Ref<IPlaylist> result = iInstance->GetFactory()->CreatePlaylist();
    // With either row missing the list stays empty, so callers get two items or none.
    if (!iFirst || !iSecond)
        return result;
    TUpdateScope update(result.get());
    for (const TPlaylistNodeData* nodeData : { iFirst, iSecond })
        result->AddWithMetadata(
            Ref<IInterface>(nodeData->Item.get()), Ref<IInterface>(nodeData->Metadata.get()));
    return result;
}

} // namespace

Ref<IPlaylist> TPlaybackTreeView::GetFocusedAndPrevious() const
{
    TListTreeNode* focused = FocusedNode();
    const TPlaylistNodeData* nodeData = TPlaylistRows::Data(focused);
    if (!nodeData || nodeData->NodeType != ntItem)
        return PairOf(fInstance, nullptr, nullptr);
    const TPlaylistNodeData* previous = nullptr;
    // Walks up past underrun rows to the nearest item, so the pair is made of neighbouring items
    // even when a gap is shown between them.
    for (int row = RowOfNode(focused) - 1; row >= 0 && !previous; --row)
        if (const TPlaylistNodeData* d = TPlaylistRows::Data(fRows->At(row));
            d && d->NodeType == ntItem)
            previous = d;
    // Without a previous item both arguments are null and the result is empty, not a list with the
    // focused item alone.
    return PairOf(fInstance, previous, previous ? nodeData : nullptr);
}

Ref<IPlaylist> TPlaybackTreeView::GetFocusedAndNext() const
{
    TListTreeNode* focused = FocusedNode();
    const TPlaylistNodeData* nodeData = TPlaylistRows::Data(focused);
    if (!nodeData || nodeData->NodeType != ntItem)
        return PairOf(fInstance, nullptr, nullptr);
    const TPlaylistNodeData* next = nullptr;
    // The same walk downwards; the focused item comes first in the pair here.
    for (int row = RowOfNode(focused) + 1; row < fRows->Count() && !next; ++row)
        if (const TPlaylistNodeData* d = TPlaylistRows::Data(fRows->At(row));
            d && d->NodeType == ntItem)
            next = d;
    return PairOf(fInstance, next ? nodeData : nullptr, next);
}

void TPlaybackTreeView::GetVTItems(Ref<IPlaylistItem>& oItemA, Ref<IPlaylistItem>& oItemB) const
{
    oItemA = nullptr;
    oItemB = nullptr;
    const Ref<IPlaylistItem> focused = GetFocusedItem();
    if (!focused)
        return;
    // The read scope spans index, count and item access, so that all three refer to the same state
    // of the playlist.
    TReadScope read(fPlaybackControl.get());
    const std::int32_t index = fPlaybackControl->IndexOf(Ref<IInterface>(focused.get()));
    if (index < 0)
        return;
    // From here on A is set; B stays null when the focused item is the last one. If nothing is
    // focused or the item is no longer in the playlist, both stay null.
    oItemA = focused;
    if (index + 1 < fPlaybackControl->GetCount())
        oItemB = fPlaybackControl->GetItem(index + 1);
}

// Turns a row and a drop position into a playlist index at which new items go in. It returns false
// only without a playback control or when the node has no row data.
bool TPlaybackTreeView::GetInsertionIndex(
    TListTreeNode* iNode, TDropMode iMode, std::int32_t& oIndex) const
{
    if (!fPlaybackControl)
        return false;
    if (!iNode) {
        // No row means the empty space below the rows, so the new items go to the end.
        oIndex = fPlaybackControl->GetCount();
        return true;
    }
    const TPlaylistNodeData* nodeData = TPlaylistRows::Data(iNode);
    if (!nodeData)
        return false;
    const std::int32_t index = fPlaybackControl->IndexOf(Ref<IInterface>(nodeData->Item.get()));
    // The row's item has left the playlist but the rows are not synchronised yet, so the end is
    // taken.
    if (index < 0)
        oIndex = fPlaybackControl->GetCount();
    else if (nodeData->NodeType == ntUnderrun)
        oIndex = index;
    else
        oIndex = index + (iMode == dmBelow ? 1 : 0);
    return true;
}

bool TPlaybackTreeView::GetCurrentInsertionPoint(std::int32_t& oIndex) const
{
    // Inserts before the focused row, or at the end when nothing is focused.
    return GetInsertionIndex(FocusedNode(), dmAbove, oIndex);
}

void TPlaybackTreeView::ForceUpdate()
{
    SyncWithPlaylist();
}

// Gives the start time of an item row, or one of the special time constants when there is no
// usable time. The tests go by rank: an excluded item counts as excluded even if it also overflows
// or has padding. It returns false for rows that are not items.
bool TPlaybackTreeView::GetItemTime(TListTreeNode* iNode, TDateTime& oTime)
{
    const TPlaylistNodeData* nodeData = TPlaylistRows::Data(iNode);
    if (!nodeData || nodeData->NodeType != ntItem)
        return false;
    if (nodeData->Item->GetTiming() == timExcluded)
        oTime = kTimeExcluded;
    else if (nodeData->Metadata->GetStatusFlags().Contains(pisfOverflow))
        oTime = kTimeOverflow;
    else if (nodeData->Item->GetPadding() > 0)
        oTime = kTimePadding;
    else {
        const TDateTime start = nodeData->Metadata->GetStartTime(sttCalculated);
        // A negative or NaN start counts as not calculated.
        oTime = start < 0 || std::isnan(start) ? kTimeUnknown : start;
    }
    return true;
}

// ---- Row state ------------------------------------------------------------------------

void TPlaybackTreeView::UpdateNodeState(TListTreeNode* iNode)
{
    fRows->UpdateNodeState(iNode);
}

// Returns the row's skin from its cache, or resolves it anew from the row's place, player, state,
// type and category. The reference points into the row's data, so it must not be kept beyond the
// row or a later change of its skin.
const TNodeSkin& TPlaybackTreeView::GetNodeSkin(TListTreeNode* iNode)
{
    TPlaylistNodeData* nodeData = TPlaylistRows::Data(iNode);
    Q_ASSERT(nodeData);
    // State and player are part of the selector, so they are brought up to date before the cache
    // flag is trusted.
    fRows->UpdateNodeState(iNode);
    if (nodeData->SkinCacheValid)
        return nodeData->SkinCache;
    TSkinSelector selector;
    TNodeSkinLists::TRowColors colors;
    if (nodeData->NodeType == ntItem) {
        const std::int32_t index = fPlaybackControl->IndexOf(Ref<IInterface>(nodeData->Item.get()));
        const TPlaylistItemType type = nodeData->Item->GetItemType();
        // Places count from 0, so the second item is the first odd one. An item not found in the
        // playlist counts as even.
        nodeData->SkinOddPlace = index >= 0 && index % 2 == 1;
        selector = TSkinSelector::Create(nodeData->SkinOddPlace, ntItem, nodeData->InPlayer,
            nodeData->State, type, GetItemCategory(nodeData->Item), plfcTitle);
        colors.IsItemRow = true;
        colors.ItemColor = nodeData->Item->GetColor();
        // The range check keeps a type outside the table from reading past its end.
        colors.ItemTypeColor = static_cast<int>(type) < kPlaylistItemTypeCount
            ? fItemTypeColors[static_cast<std::size_t>(type)]
            : clNone;
    } else {
        // All underrun rows share this fixed selector. IsItemRow stays false, so Resolve gives
        // them no item colours.
        selector = TSkinSelector::Create(
            false, ntUnderrun, -1, psEmpty, pitUnknown, picOther, plfcTitle);
    }
    colors.ItemColorsRow = fSettings.Options.Contains(plgoItemColorsRow);
    colors.ItemColorsRibbon = fSettings.Options.Contains(plgoItemColorsRibbon);
    colors.FixedItemColors = fSettings.Options.Contains(plgoFixedItemColors);
    fNodeSkinLists->Resolve(selector, colors, fSkinManager.get(), nodeData->SkinCache);
    nodeData->SkinCacheValid = true;
    return nodeData->SkinCache;
}

// Returns the row's layout for a width. The skin is fetched first because the layout is measured
// from it. The texts are refreshed and the row laid out again if the cache was invalidated or was
// made for another width.
const TNodeLayout& TPlaybackTreeView::GetNodeLayout(TListTreeNode* iNode, int iWidth)
{
    TPlaylistNodeData* nodeData = TPlaylistRows::Data(iNode);
    Q_ASSERT(nodeData);
    GetNodeSkin(iNode);
    if (!nodeData->LayoutCacheValid || nodeData->LayoutCacheLastWidth != iWidth) {
        fRows->UpdateNodeData(iNode);
        fPainter->Layout(iNode, *nodeData, iWidth);
    }
    return nodeData->LayoutCache;
}

// ---- Synchronisation ------------------------------------------------------------------

void TPlaybackTreeView::SyncWithPlaylist()
{
    fRows->Sync();
    // Counts the synchronisations done.
    ++fSyncCount;
    UpdateGeometry();
    viewport()->update();
    if (fInput)
        fInput->UpdateArtwork();
}

void TPlaybackTreeView::UpdateUnderrunRows()
{
    fRows->UpdateUnderrunRows();
    UpdateGeometry();
}

void TPlaybackTreeView::BeginRowChanges()
{
    // Holds back painting while rows are added or removed. Qt keeps a plain flag here and no
    // counter, so these two calls don't nest: the first EndRowChanges turns painting on again.
    viewport()->setUpdatesEnabled(false);
}

void TPlaybackTreeView::EndRowChanges()
{
    viewport()->setUpdatesEnabled(true);
}

bool TPlaybackTreeView::IsItemNode(TListTreeNode* iNode) const
{
    return TPlaylistRows::IsItemRow(iNode);
}

QColor TPlaybackTreeView::HighlightColor() const
{
    return palette().color(QPalette::Highlight);
}

bool TPlaybackTreeView::HasDragData(const TGUID& iGUID)
{
    return iGUID == IPlaylist::IID;
}

Ref<ISerializableList> TPlaybackTreeView::GetDragData(const TGUID& iGUID)
{
    // Callers ask HasDragData first; a playlist is the one type offered, and another one throws.
    if (!(iGUID == IPlaylist::IID))
        throw Exception(QStringLiteral("Invalid nodeData type"));
    return Ref<ISerializableList>(GetSelection().get());
}

// ---- Messages and the timer -----------------------------------------------------------

void TPlaybackTreeView::HandleMessage(const Ref<IBaseMessage>& iMessage, bool iIsLast)
{
    const QString type = iMessage->GetMessageType();
    auto arg = [&](int iIndex) {
        // A message with fewer values gives an empty QVariant, which reads as 0 or as an empty
        // text.
        return iMessage->GetDataCount() > iIndex ? iMessage->GetData(iIndex) : QVariant();
    };
    if (type == QLatin1String("PLAYLIST_CHANGE")) {
        const std::uint32_t details = arg(0).toUInt();
        RepaintVisibleRows();
        // Compared as a whole, not as a bit: 0x8 alone takes this short way, while 0x9 also
        // changes the content and goes on to request a synchronisation.
        if (details == kBacktimingChanged) {
            // A change of the times alone leaves a content change pending for a later batch.
            if (iIsLast)
                EndOfBatch(false);
            return;
        }
        if (details & kContentChanged)
            fSyncPending = true;
        fUnderrunsPending = true;
        fTickPending = true;
    } else if (type == QLatin1String("CHANGE")) {
        const std::uint32_t details = arg(0).toUInt();
        // CHANGE comes from several senders, and the detail bits mean different things for each,
        // so the sender is checked first.
        if (fCoreGUIModule && iMessage->GetSender() == fCoreGUIModule->GetObjectID()) {
            if (details & ICoreGUIModule::ITEMTYPECOLORS_CHANGED) {
                fItemTypeColors = fCoreGUIModule->GetItemTypeColors();
                ForEachItemNode([](TListTreeNode*, TPlaylistNodeData& iData) {
                    iData.SkinCacheValid = false;
                    // The layout is dropped together with the skin it was measured from.
                    iData.LayoutCacheValid = false;
                });
                viewport()->update();
            }
        } else {
            // A player's general change; a volume change alone leaves the rows alone.
            fVolumeOnlySenders.erase(iMessage->GetSender());
            if (details == kPlayerVolumeChanged)
                fVolumeOnlySenders.insert(iMessage->GetSender());
        }
    } else if (type == QLatin1String("PLAYERCONTROL_CHANGE")) {
        // Relies on the player's CHANGE arriving before this message. After a pure volume change
        // the rows are left alone, which spares a walk over all of them while a fader moves.
        if (!fVolumeOnlySenders.count(iMessage->GetSender())) {
            const std::int32_t index = arg(2).toInt();
            if (index >= 0 && index < fPlaybackControl->GetPlayerCount()) {
                const Ref<IPlaylistItem> item = fPlaybackControl->GetPlayer(index)->GetItem();
                bool changed = false;
                ForEachItemNode([&](TListTreeNode* iNode, TPlaylistNodeData& iData) {
                    // Two rows can be concerned: the one that still carries this player's number
                    // from before and the one whose item the player holds now.
                    if (iData.InPlayer == index || (item && iData.Item == item)) {
                        fRows->Reinit(iNode);
                        changed = true;
                    }
                });
                if (changed) {
                    UpdateGeometry();
                    viewport()->update();
                }
            }
        }
    } else if (type == QLatin1String("PLAYERCONTROL_START")) {
        if (fSettings.Options.Contains(plgoScrollIntoView)) {
            for (std::int32_t p = 0; p < fPlaybackControl->GetPlayerCount(); ++p) {
                const Ref<IPlaylistPlayerControl> player = fPlaybackControl->GetPlayer(p);
                // The message names the player by object ID, so the player is searched to find the
                // item that has started.
                if (player->GetObjectID() == iMessage->GetSender()) {
                    ScrollIntoView(NodeOfItem(player->GetItem()), true);
                    break;
                }
            }
            TimerTick();
        }
    } else if (type == QLatin1String("PLAYLIST_ITEMCHANGE")) {
        if (const Ref<IObjectsChangeMessage> changes = Supports<IObjectsChangeMessage>(iMessage)) {
            bool reinit = false;
            for (const TObjectChanges& change : changes->GetChanges()) {
                TListTreeNode* node = fRows->NodeOfItemID(change.ObjectID);
                // Items that have no row at present are passed over.
                if (!node)
                    continue;
                // Other changes need just a repaint; these can alter the row's texts and height,
                // so the row is initialised again and all rows are placed once after the loop.
                if (change.ChangedDetails & kRowItemChanges) {
                    fRows->Reinit(node);
                    reinit = true;
                }
                RepaintNode(node);
            }
            if (reinit) {
                UpdateGeometry();
                viewport()->update();
            }
        }
    } else if (type == QLatin1String("PLAYLIST_METADATACHANGE")) {
        if (const Ref<IObjectsChangeMessage> changes = Supports<IObjectsChangeMessage>(iMessage)) {
            for (const TObjectChanges& change : changes->GetChanges())
                if (TListTreeNode* node = fRows->NodeOfItemID(change.ObjectID)) {
                    // Tests that no other bit is set: 0x40 keeps skin and layout and takes the
                    // short way, 0x41 initialises the row again. This matters because one start
                    // recalculates the times of many rows.
                    if ((change.ChangedDetails & ~kPlaceRecalculated) == 0)
                        fRows->Restate(node);
                    else
                        fRows->Reinit(node);
                }
            // Underrun rows follow from the calculated times, so they are checked again once at
            // the end of the batch.
            fUnderrunsPending = true;
            viewport()->update();
        }
    } else if (type == QLatin1String(kAlbumArtWorkDone)) {
        if (fInput)
            fInput->UpdateArtwork();
    } else if (type == QLatin1String("SKIN_CHANGE")) {
        LoadSkin();
    } else if (type == QLatin1String("EXECUTE")) {
        if (fInput)
            fInput->Execute(arg(0).toString());
    }
    if (iIsLast)
        EndOfBatch(true);
}

void TPlaybackTreeView::EndOfBatch(bool iSync)
{
    // What reads every row is done once for the messages that came together (a start
    // moves the times of every place after it).
    if (std::exchange(fUnderrunsPending, false))
        UpdateUnderrunRows();
    if (std::exchange(fTickPending, false))
        TimerTick();
    // After a change of times alone iSync is false and the content flag stays set, so the rows are
    // synchronised at the end of a later batch.
    if (iSync && fSyncPending) {
        fSyncPending = false;
        SyncWithPlaylist();
    }
}

// Builds the overlay text from the fixed text and the texts of the players, and repaints the rows
// that move during playback. It runs on the timer and also after messages that change what is
// playing.
void TPlaybackTreeView::TimerTick()
{
    const std::int64_t now = QDateTime::currentMSecsSinceEpoch();
    // A timeout of 0 means none; it is set back to 0 with the text so that the next text starts
    // without a limit.
    if (fFixedOverlayTimeoutTS != 0 && now > fFixedOverlayTimeoutTS) {
        fFixedOverlayString.clear();
        fFixedOverlayTimeoutTS = 0;
    }
    QString overlay = fFixedOverlayString;
    // Joins the parts with " / " and skips empty ones, so no separator stands at the start or the
    // end.
    auto append = [&](const QString& iText) {
        if (iText.isEmpty())
            return;
        if (!overlay.isEmpty())
            overlay += QStringLiteral(" / ");
        overlay += iText;
    };
    const TPlaylistGUIOptions options = fSettings.Options;
    const bool progress = fSettings.ProgressBarOptions.Contains(pboEnabled);
    const bool peakmeter = fViewSkin->VisibleColumns.Contains(lcPeakmeter);
    // With all of these options off the players are not read at all, and the tick ends with the
    // fixed text.
    if (progress || peakmeter || options.Contains(plgoRampOverlay)
        || options.Contains(plgoEOFWarningOverlay) || options.Contains(plgoPlayerProgress)) {
        // Only reads: a tick never ends an update of the control (nor starts its cycle).
        TReadScope read(fPlaybackControl.get());
        for (std::int32_t p = 0; p < fPlaybackControl->GetPlayerCount(); ++p) {
            const Ref<IPlaylistPlayerControl> player = fPlaybackControl->GetPlayer(p);
            const TPlayerState state = player->GetState();
            const Ref<IPlaylistItem> item = player->GetItem();
            if (options.Contains(plgoEOFWarningOverlay) && state == psEOF) {
                append(QStringLiteral("EOF"));
            } else if (IsPlayingState(state) && item) {
                const Ref<IAudioSource> source = player->GetSource();
                // Ramp and warning texts need a position and an end, so they are limited to
                // cueable sources.
                const bool cueable = source && source->IsCueable();
                if (options.Contains(plgoRampOverlay) && cueable)
                    append(FormatRampTimesEx(item, source, fSettings.TimeFormatRampOverlay,
                        fSettings.RampSeparator, false, options.Contains(plgoTruncateTime),
                        options.Contains(plgoNearestRamp)));
                if (options.Contains(plgoEOFWarningOverlay) && player->GetEOFWarning() > 0
                    && cueable) {
                    const double end = item->GetEffectiveDisplayEnd();
                    const double position = source->GetPosition();
                    // With an end of 180, a warning of 10 and a position of 172, the limit of 170
                    // is passed and the text is a minus sign and the remaining 8 seconds. Beyond
                    // 180 it becomes "EOF".
                    if (position > end - player->GetEOFWarning())
                        append(position > end ? QStringLiteral("EOF")
                                              : QStringLiteral("-")
                                    + FormatTimeValue(fSettings.TimeFormatEOFWarningOverlay,
                                        options.Contains(plgoTruncateTime), end - position));
                }
                if (item->IsCueable())
                    RepaintNode(NodeOfItem(item));
            }
            if ((progress || options.Contains(plgoPlayerProgress) || peakmeter)
                && (player->GetPFL() || IsPlayingState(state)) && (progress || peakmeter))
                RepaintNode(NodeOfItem(item));
        }
    }
    // Compared with the text on screen, because repainting the whole viewport on every tick would
    // be waste.
    if (overlay != fOverlayString) {
        fOverlayString = overlay;
        viewport()->update();
    }
}

// ---- Painting -------------------------------------------------------------------------

void TPlaybackTreeView::PaintRows(QPainter& iPainter, const QRect& iRect)
{
    fRows->UpdateGeometry();
    iPainter.fillRect(iRect, ToQColor(fViewSkin->BackgroundColor));
    const int offset = verticalScrollBar()->value();
    const TListTreeNode* focused = FocusedNode();
    const int width = ContentWidth();
    const int left = -horizontalScrollBar()->value();
    QItemSelectionModel* selection = fRows->Selection();
    // Starts at the row under the upper edge; a negative result from RowAtY is raised to 0.
    for (int row = std::max(0, fRows->RowAtY(iRect.top() + offset)); row < fRows->Count(); ++row) {
        TListTreeNode* node = fRows->At(row);
        TPlaylistNodeData* nodeData = TPlaylistRows::Data(node);
        const QRect rect(left, nodeData->Top - offset, width, nodeData->Height);
        // The rows lie in order from top to bottom, so none after this one can touch the
        // rectangle.
        if (rect.top() > iRect.bottom())
            break;
        if (!rect.intersects(iRect))
            continue;
        const bool selected = selection->isRowSelected(row, QModelIndex());
        fPainter->PaintRow(iPainter, node, rect, selected, fHasFocus);
        fLastPaintedNodes.push_back(node);
        if (node == focused && fHasFocus) {
            QPen pen(palette().color(QPalette::Highlight));
            pen.setStyle(Qt::DotLine);
            iPainter.setPen(pen);
            iPainter.setBrush(Qt::NoBrush);
            // drawRect draws its right and lower lines one pixel outside the given size, hence the
            // -1 to keep the focus frame within the row.
            iPainter.drawRect(rect.adjusted(0, 0, -1, -1));
        }
        ++fPaintedRows;
    }
    // Drawn after the rows, as the line lies on the row's edge and would be covered by a row
    // painted later.
    if (fDropNode && fDropMode != dmNowhere) {
        const QRect rect = NodeRect(fDropNode);
        iPainter.setPen(QPen(ToQColor(fViewSkin->TreeColors.DropMarkColor), 2));
        iPainter.setBrush(Qt::NoBrush);
        if (fDropMode == dmAbove)
            iPainter.drawLine(rect.left(), rect.top() + 1, rect.right(), rect.top() + 1);
        else if (fDropMode == dmBelow)
            iPainter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
        else
            iPainter.drawRect(rect.adjusted(1, 1, -1, -1));
    }
    // Gets the whole viewport and not iRect, so the overlay sits in the same place whichever part
    // is repainted.
    fPainter->PaintOverlay(iPainter, viewport()->rect(), fOverlayString);
}

void TPlaybackTreeView::paintEvent(QPaintEvent* iEvent)
{
    // Each rectangle of the region on its own: a repaint of two distant rows paints those
    // two rows, not every row between them.
    fLastPaintedNodes.clear();
    QPainter painter(viewport());
    for (const QRect& rect : iEvent->region()) {
        painter.setClipRect(rect);
        PaintRows(painter, rect);
    }
}

// Asks for a row's icon to be rendered after the current event, so that painting doesn't wait for
// it.
void TPlaybackTreeView::QueueIconCacheUpdate(TListTreeNode* iNode)
{
    const TPlaylistNodeData* nodeData = TPlaylistRows::Data(iNode);
    if (!nodeData || nodeData->NodeType != ntItem)
        return;
    // The ID is kept and not the node, because the row may be gone by the time the queue is worked
    // off.
    fIconCacheQueue.push_back(nodeData->ItemID);
    if (!fIconCacheUpdatePosted) {
        fIconCacheUpdatePosted = true;
        QTimer::singleShot(0, this, [this] { UpdateIconCaches(); });
    }
}

void TPlaybackTreeView::UpdateIconCaches()
{
    fIconCacheUpdatePosted = false;
    std::vector<TObjectID> queue;
    // Flag and queue are emptied before the loop, so a row queued while icons are rendered gets a
    // new call instead of changing the list being walked.
    queue.swap(fIconCacheQueue);
    for (TObjectID id : queue) {
        TListTreeNode* node = fRows->NodeOfItemID(id);
        TPlaylistNodeData* nodeData = TPlaylistRows::Data(node);
        // Drops rows that have disappeared, and a row queued twice, whose first pass has already
        // made the cache valid.
        if (!nodeData || nodeData->IconCacheValid)
            continue;
        const TPlaylistItemState state = nodeData->Metadata->GetState();
        nodeData->IconCacheImage = QImage();
        // Played and skipped items are passed as such to the renderer. With the album art option
        // off it gets empty picture data.
        nodeData->IconCacheImageOK
            = RenderItemAlbumArt(fInstance, nodeData->IconCacheImage, nodeData->Item,
                state == pisPlayed || state == pisSkipped, GetNodeSkin(node).Dimension(dtIconSize),
                fSettings.Options.Contains(plgoAlbumArt) ? nodeData->AlbumArtData : QByteArray());
        // Set even when no picture came out, so a failed rendering isn't tried again until
        // something invalidates the cache.
        nodeData->IconCacheValid = true;
        if (nodeData->IconCacheImageOK)
            RepaintNode(node);
    }
}

void TPlaybackTreeView::resizeEvent(QResizeEvent* iEvent)
{
    QAbstractScrollArea::resizeEvent(iEvent);
    // Heights measured for the old width may no longer hold, so all rows are marked for measuring
    // before they are placed again.
    for (int row = 0; row < fRows->Count(); ++row)
        if (TPlaylistNodeData* nodeData = TPlaylistRows::Data(fRows->At(row)))
            nodeData->HeightMeasured = false;
    fRows->InvalidateGeometry();
    UpdateGeometry();
}

void TPlaybackTreeView::scrollContentsBy(int, int)
{
    // The overlay stays put while the rows move under it, so the whole viewport is painted again
    // instead of shifting its pixels.
    viewport()->update();
}

// ---- Input ----------------------------------------------------------------------------

void TPlaybackTreeView::focusInEvent(QFocusEvent* iEvent)
{
    fHasFocus = true;
    QAbstractScrollArea::focusInEvent(iEvent);
    viewport()->update();
}

void TPlaybackTreeView::focusOutEvent(QFocusEvent* iEvent)
{
    fHasFocus = false;
    QAbstractScrollArea::focusOutEvent(iEvent);
    viewport()->update();
}

// Updates selection and focus first and then offers the press to fInput, which therefore sees the
// new selection. The press is also remembered for a drag or for the release.
void TPlaybackTreeView::mousePressEvent(QMouseEvent* iEvent)
{
    setFocus(Qt::MouseFocusReason);
    TPlaylistRowHit hit = prhNone;
    TListTreeNode* node = NodeAtPoint(iEvent->position().toPoint(), &hit);
    fPressPosition = iEvent->position().toPoint();
    fPressNode = node;
    const Qt::KeyboardModifiers modifiers = iEvent->modifiers();
    if (node) {
        const QModelIndex index = fRows->Model()->IndexOf(node);
        if (iEvent->button() == Qt::RightButton) {
            // A right click inside the selection keeps it, so that a context menu can act on all
            // selected rows.
            if (!IsSelected(node))
                fRows->Selection()->setCurrentIndex(
                    index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        } else if (modifiers & Qt::ShiftModifier) {
            // The range starts at the focused row, or at the clicked one when nothing is focused.
            // With Ctrl held as well, it is added to the selection.
            TListTreeNode* anchor = FocusedNode() ? FocusedNode() : node;
            SelectNodes(anchor, node, modifiers & Qt::ControlModifier);
            SetFocusedNode(node, false);
        } else if (modifiers & Qt::ControlModifier) {
            fRows->Selection()->setCurrentIndex(
                index, QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
        } else if (!IsSelected(node)) {
            SetFocusedNode(node, true);
        } else {
            // The other selected rows stay for now, because the press may begin a drag of them
            // all. If no drag follows, mouseReleaseEvent reduces the selection to this row.
            SetFocusedNode(node, false);
        }
    } else if (!(modifiers & (Qt::ShiftModifier | Qt::ControlModifier))) {
        // A plain click below the rows clears the selection; with Shift or Ctrl it is kept.
        ClearSelection();
    }
    if (fInput && fInput->MousePress(node, hit, iEvent))
        return;
    // Reached only when fInput has not taken the press.
    if (hit == prhExpandIcon && iEvent->button() == Qt::LeftButton) {
        const TPlaylistNodeData* nodeData = TPlaylistRows::Data(node);
        SetExpanded(node, !nodeData->Expanded);
    }
}

void TPlaybackTreeView::mouseMoveEvent(QMouseEvent* iEvent)
{
    if (!(iEvent->buttons() & Qt::LeftButton) || !fPressNode)
        return;
    // Small movements during a click don't count as a drag.
    if ((iEvent->position().toPoint() - fPressPosition).manhattanLength()
        < QApplication::startDragDistance())
        return;
    TListTreeNode* node = fPressNode;
    // Cleared before the drag starts, so one press starts at most one drag and the release
    // afterwards leaves the selection alone.
    fPressNode = nullptr;
    if (IsItemNode(node) && IsSelected(node) && fInput)
        fInput->StartDrag();
}

void TPlaybackTreeView::mouseReleaseEvent(QMouseEvent* iEvent)
{
    // fPressNode is still set only if no drag began. This completes a plain click on one of
    // several selected rows, which mousePressEvent put off.
    if (fPressNode && !(iEvent->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))
        && iEvent->button() == Qt::LeftButton && SelectedNodes().size() > 1)
        SetFocusedNode(fPressNode, true);
    fPressNode = nullptr;
}

void TPlaybackTreeView::mouseDoubleClickEvent(QMouseEvent* iEvent)
{
    TListTreeNode* node = NodeAtPoint(iEvent->position().toPoint());
    if (node && fInput)
        fInput->DoubleClick(node);
}

void TPlaybackTreeView::keyPressEvent(QKeyEvent* iEvent)
{
    // fInput gets the key first, so its commands take precedence over the navigation below.
    if (fInput && fInput->KeyPress(iEvent))
        return;
    const int count = fRows->Count();
    if (count == 0) {
        QAbstractScrollArea::keyPressEvent(iEvent);
        return;
    }
    // Without a focused row RowOfNode gives -1, which is raised to the first row.
    const int current = std::max(0, RowOfNode(FocusedNode()));
    int target = -1;
    switch (iEvent->key()) {
    case Qt::Key_Up:
        target = std::max(0, current - 1);
        break;
    case Qt::Key_Down:
        // With no focus, Down goes to the first row and not past it to the second.
        target = std::min(count - 1, FocusedNode() ? current + 1 : 0);
        break;
    case Qt::Key_Home:
        target = 0;
        break;
    case Qt::Key_End:
        target = count - 1;
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const QRect rect = NodeRect(FocusedNode() ? FocusedNode() : fRows->At(0));
        const int y = rect.center().y()
            + (iEvent->key() == Qt::Key_PageUp ? -viewport()->height() : viewport()->height());
        TListTreeNode* node = NodeAtPoint(QPoint(1, std::clamp(y, 0, viewport()->height() - 1)));
        target = node ? RowOfNode(node) : (iEvent->key() == Qt::Key_PageUp ? 0 : count - 1);
        break;
    }
    case Qt::Key_A:
        if (iEvent->modifiers() & Qt::ControlModifier) {
            // Selects all rows and returns, so focus and scroll position stay.
            SelectNodes(fRows->At(0), fRows->At(count - 1), false);
            return;
        }
        break;
    default:
        break;
    }
    // Keys that name no target row, a plain A among them, go to the base class.
    if (target < 0) {
        QAbstractScrollArea::keyPressEvent(iEvent);
        return;
    }
    TListTreeNode* node = fRows->At(target);
    if (iEvent->modifiers() & Qt::ShiftModifier) {
        // The range runs from the old focus to the target and is added to the selection; the focus
        // moves afterwards because it is the start of the range.
        SelectNodes(FocusedNode() ? FocusedNode() : node, node, true);
        SetFocusedNode(node, false);
    } else {
        SetFocusedNode(node, true);
    }
    ScrollIntoView(node, false);
}

void TPlaybackTreeView::contextMenuEvent(QContextMenuEvent* iEvent)
{
    if (fInput)
        fInput->ContextMenu(iEvent->globalPos());
}

void TPlaybackTreeView::dragEnterEvent(QDragEnterEvent* iEvent)
{
    // Entering is handled as a first move, so the drag is answered and the mark shown at once.
    dragMoveEvent(iEvent);
}

void TPlaybackTreeView::dragMoveEvent(QDragMoveEvent* iEvent)
{
    TDropMode mode = dmNowhere;
    TListTreeNode* node = NodeAtPoint(iEvent->position().toPoint(), nullptr, &mode);
    const bool accepted = fInput && fInput->DragMove(iEvent, node, mode);
    if (accepted)
        iEvent->accept();
    else
        iEvent->ignore();
    // A refused position shows no mark, even if a row lies under the pointer.
    TListTreeNode* markNode = accepted ? node : nullptr;
    const TDropMode markMode = accepted ? mode : dmNowhere;
    // Move events come in quick succession, so the view is repainted only when the mark changes.
    if (markNode != fDropNode || markMode != fDropMode) {
        fDropNode = markNode;
        fDropMode = markMode;
        viewport()->update();
    }
}

void TPlaybackTreeView::dragLeaveEvent(QDragLeaveEvent* iEvent)
{
    // No drop follows when the drag leaves, so the mark has to be removed here.
    fDropNode = nullptr;
    fDropMode = dmNowhere;
    viewport()->update();
    QAbstractScrollArea::dragLeaveEvent(iEvent);
}

void TPlaybackTreeView::dropEvent(QDropEvent* iEvent)
{
    TDropMode mode = dmNowhere;
    TListTreeNode* node = NodeAtPoint(iEvent->position().toPoint(), nullptr, &mode);
    // The mark is cleared before fInput acts, since the drop may change the rows and fDropNode
    // would then refer to an outdated one. Row and mode are computed afresh from the drop
    // position.
    fDropNode = nullptr;
    fDropMode = dmNowhere;
    viewport()->update();
    if (fInput)
        fInput->Drop(iEvent, node, mode);
}
