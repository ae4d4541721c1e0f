/*
 * Shows a playlist through a chain of an items model, a sorting proxy that also supplies drags,
 * and a tree view. Construction builds the chain without a playlist; ShowPlaylist then fills it,
 * starts observing the list and lays out the header. Later messages arrive in HandleMessage and
 * reset the model. Selection and drag data start from the view's selected rows and are mapped back
 * through the proxy, so the copies come out in the order seen on screen.
 */
#include "gui/browsers/BasePlaylistBrowserForm.h"

#include "gui/browsers/BrowserDragModel.h"
#include "gui/browsers/PlaylistItemsModel.h"

#include "gui/framework/Clipboard.h"
#include "gui/framework/ListDragMimeData.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/MessageDispatcherIntf.h"
#include "core/UpdateObjectIntf.h"
#include "core/VCLMessageQueue.h"

#include <QHeaderView>
#include <QMimeData>
#include <QSortFilterProxyModel>
#include <QStyle>
#include <QTreeView>

#include <algorithm>

namespace {

// Beside a time of day in its cell.
constexpr int kTimeColumnPadding = 12;

} // namespace

TBasePlaylistBrowserForm::TBasePlaylistBrowserForm(QWidget* iOwner, const QString& iCustomCaption,
    const Ref<IInstanceData>& iInstance, const TBrowserFormClass* iClass)
    : TBaseVTBrowserForm(iOwner, iCustomCaption, iInstance, iClass)
{
    Build();
}

TBasePlaylistBrowserForm::TBasePlaylistBrowserForm(QWidget* iOwner, const Ref<ISXMLNode>& iXML,
    const Ref<IInstanceData>& iInstance, const TBrowserFormClass* iClass)
    : TBaseVTBrowserForm(iOwner, iXML, iInstance, iClass)
{
    Build();
}

// Pairs with the BeginObserve in ShowPlaylist; the playlist may outlive the form.
TBasePlaylistBrowserForm::~TBasePlaylistBrowserForm()
{
    MessageQueue()->EndObserve(fObserved);
}

void TBasePlaylistBrowserForm::Build()
{
    fModel = new TPlaylistItemsModel(this);
    // fSorted is declared as the plain Qt proxy, so SetDragData has to be called through this
    // pointer. The callback ignores the dragged indexes: the form itself is the drag source and
    // answers with its selection.
    auto* sorted = new TBrowserDragModel(this);
    // A drag carries the selected items in the playlist format.
    sorted->SetDragData(
        [this](const QModelIndexList&) { return CreatePlaylistDragMimeData(this, Instance()); },
        { ClipboardMimeType(QString::fromLatin1(kPlaylistClipboardFormat)) });
    fSorted = sorted;
    fSorted->setSourceModel(fModel);
    fSorted->setSortRole(TPlaylistItemsModel::SortRole);
    fList = NewListView(QStringLiteral("lvItems"));
    fList->setDragEnabled(true);
    fList->setDragDropMode(QAbstractItemView::DragOnly);
    fList->setModel(fSorted);
    fList->header()->setStretchLastSection(true);
}

void TBasePlaylistBrowserForm::ShowPlaylist(
    const Ref<IPlaylist>& iPlaylist, const QList<int>& iShown, const QList<int>& iHidden)
{
    // The former list has to be released before fObserved is overwritten. A playlist without
    // IObservable leaves fObserved null, and HandleMessage then resets nothing.
    MessageQueue()->EndObserve(fObserved);
    fObserved = Supports<IObservable>(iPlaylist);
    MessageQueue()->BeginObserve(fObserved);
    fModel->SetPlaylist(iPlaylist);
    // The order counts: saved widths replace the fitted ones, and iShown and iHidden come last to
    // override a saved hidden state. A column in both lists ends up hidden.
    FitColumns();
    RestoreHeaderFromXML();
    for (int column : iShown)
        fList->header()->setSectionHidden(column, false);
    for (int column : iHidden)
        fList->header()->setSectionHidden(column, true);
}

void TBasePlaylistBrowserForm::FitColumns()
{
    // Each column as wide as its caption, the time column as a time of day; the widths a
    // page keeps win over these.
    QHeaderView* header = fList->header();
    for (int column = 0; column < header->count(); ++column) {
        int width = header->sectionSizeHint(column);
        // With a caption hint of 40, a text width of 48 and a margin of 3, the time column becomes
        // max(40, 48 + 6 + 12) = 66 pixels.
        if (column == TPlaylistItemsModel::colTime)
            width = std::max(width,
                fList->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00"))
                    + 2 * fList->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, fList)
                    + kTimeColumnPadding);
        header->resizeSection(column, width);
    }
}

void TBasePlaylistBrowserForm::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TBaseVTBrowserForm::HandleMessage(iMessage);
    if (fObserved && iMessage->GetMessageType() != QLatin1String("SKIN_CHANGE"))
        fModel->Reset();
}

bool TBasePlaylistBrowserForm::HasDragData(const TGUID& iGUID)
{
    return iGUID == IPlaylist::IID && fList->selectionModel()->hasSelection();
}

Ref<ISerializableList> TBasePlaylistBrowserForm::GetDragData(const TGUID& iGUID)
{
    // Ask HasDragData first: a GUID other than that of IPlaylist ends in an exception here.
    if (iGUID != IPlaylist::IID)
        throw Exception(QStringLiteral("Invalid drag data requested"));
    return Supports<ISerializableList>(GetSelection());
}

Ref<IPlaylist> TBasePlaylistBrowserForm::GetSelection()
{
    Ref<IPlaylist> result = TBaseVTBrowserForm::GetSelection();
    // selectedRows() promises no order, so the rows are sorted by their place in the view. Clones
    // are handed out, which keeps the items of the shown list apart from what a receiver does.
    QModelIndexList rows = fList->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(),
        [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    for (const QModelIndex& row : rows) {
        // The row belongs to the proxy; without mapToSource a sorted list would yield the wrong
        // item.
        const Ref<IPlaylistItem> item = fModel->ItemAt(fSorted->mapToSource(row).row());
        if (!item)
            continue;
        if (Ref<IPlaylistItem> copy = Supports<IPlaylistItem>(item->Clone()))
            result->Add(Ref<IInterface>(copy.get()));
    }
    return result;
}
