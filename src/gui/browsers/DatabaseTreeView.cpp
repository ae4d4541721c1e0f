#include "gui/browsers/DatabaseTreeView.h"

#include "gui/browsers/DatabaseTreeModel.h"

#include "gui/framework/Clipboard.h"
#include "gui/framework/EditPlaylistItemWindows.h"
#include "gui/framework/ListDragMimeData.h"

#include "app/BrowsableDatabaseIntf.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "core/Exception.h"
#include "core/InstanceDataIntf.h"
#include "core/Translate.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>

TDatabaseTreeView::TDatabaseTreeView(QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : QTreeView(iOwner)
    , fInstance(iInstance)
    , fModel(new TDatabaseTreeModel(iInstance, this))
{
    setObjectName(QStringLiteral("DatabaseTree"));
    setModel(fModel);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setIconSize(QSize(16, 16));
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setExpandsOnDoubleClick(true);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::Interactive);
    header()->resizeSection(TDatabaseTreeModel::colItem, 190);
    header()->resizeSection(TDatabaseTreeModel::colDuration, 54);
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Every expansion fills the row again; a collapse frees its rows.
    connect(this, &QTreeView::expanded, fModel,
        [this](const QModelIndex& iIndex) { fModel->Fill(iIndex); });
    connect(this, &QTreeView::collapsed, fModel,
        [this](const QModelIndex& iIndex) { fModel->Clear(iIndex); });
    // A database row without a connection cannot stay expanded.
    connect(fModel, &TDatabaseTreeModel::StatesChanged, this, [this] {
        for (int row = 0; row < fModel->rowCount(); ++row)
            if (const QModelIndex index = fModel->index(row, 0); !fModel->hasChildren(index))
                collapse(index);
    });

    fMenu = new QMenu(this);
    fMIConnect = fMenu->addAction(_("Connect"));
    fMIDisconnect = fMenu->addAction(_("Disconnect"));
    fMenu->addSeparator();
    fMICopy = fMenu->addAction(_("Copy"));
    fMICopy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    fMICopy->setShortcutContext(Qt::WidgetShortcut);
    addAction(fMICopy);
    fMenu->addSeparator();
    fMIPFL = fMenu->addAction(_("PFL"));
    fMIProperties = fMenu->addAction(_("Properties"));
    connect(fMenu, &QMenu::aboutToShow, this, &TDatabaseTreeView::UpdateMenu);
    connect(fMIConnect, &QAction::triggered, this,
        [this] { fModel->SetDatabaseActive(currentIndex(), true); });
    connect(fMIDisconnect, &QAction::triggered, this,
        [this] { fModel->SetDatabaseActive(currentIndex(), false); });
    connect(fMICopy, &QAction::triggered, this, &TDatabaseTreeView::Copy);
    connect(fMIPFL, &QAction::triggered, this, [this] { ShowItem(true); });
    connect(fMIProperties, &QAction::triggered, this, [this] { ShowItem(false); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& iAt) {
        // A right click selects the row under it.
        const QModelIndex at = indexAt(iAt);
        if (at.isValid() && !selectionModel()->isRowSelected(at.row(), at.parent()))
            setCurrentIndex(at);
        fMenu->popup(viewport()->mapToGlobal(iAt));
    });
}

TDatabaseTreeView::~TDatabaseTreeView() = default;

QMenu* TDatabaseTreeView::ContextMenu()
{
    UpdateMenu();
    return fMenu;
}

void TDatabaseTreeView::UpdateMenu()
{
    const QModelIndex focused = currentIndex();
    const Ref<IDatabase> database = fModel->DatabaseOf(focused);
    auto* base = dynamic_cast<IBrowsableDatabase*>(database.get());
    const TDatabaseState state = base ? base->GetState() : dsDisconnected;
    fMIConnect->setVisible(base && state == dsDisconnected);
    fMIDisconnect->setVisible(base && state != dsDisconnected);
    bool items = false;
    for (const QModelIndex& row : selectionModel()->selectedRows())
        items = items || fModel->IsItemNode(row);
    fMICopy->setEnabled(items);
    fMIPFL->setEnabled(items);
    fMIProperties->setEnabled(items);
}

Ref<IPlaylist> TDatabaseTreeView::GetSelection()
{
    return fModel->ItemsOf(selectionModel()->selectedRows());
}

bool TDatabaseTreeView::HasDragData(const TGUID& iGUID)
{
    return iGUID == IPlaylist::IID && GetSelection()->GetCount() > 0;
}

Ref<ISerializableList> TDatabaseTreeView::GetDragData(const TGUID& iGUID)
{
    if (iGUID != IPlaylist::IID)
        throw Exception(QStringLiteral("Invalid data type"));
    return Supports<ISerializableList>(GetSelection());
}

void TDatabaseTreeView::Copy()
{
    const Ref<IPlaylist> selection = GetSelection();
    if (selection->GetCount() > 0)
        CopyPlaylistToClipboard(fInstance, selection);
}

void TDatabaseTreeView::ShowItem(bool iPlayback)
{
    const Ref<IPlaylist> selection = GetSelection();
    if (selection->GetCount() == 0)
        return;
    const Ref<IPlaylistItem> item = selection->GetItem(0);
    if (iPlayback)
        ShowEditPlaylistItem(window(), fInstance, item, false, nullptr);
    else
        EditPlaylistItemModal(fInstance, item);
}

void TDatabaseTreeView::keyPressEvent(QKeyEvent* iEvent)
{
    if ((iEvent->key() == Qt::Key_Return || iEvent->key() == Qt::Key_Enter)
        && selectionModel()->hasSelection() && OnKeyAction && OnKeyAction()) {
        iEvent->accept();
        return;
    }
    QTreeView::keyPressEvent(iEvent);
}

void TDatabaseTreeView::mouseDoubleClickEvent(QMouseEvent* iEvent)
{
    if (fModel->IsItemNode(currentIndex()) && OnNodeDblClick) {
        QTreeView::mouseDoubleClickEvent(iEvent);
        OnNodeDblClick();
        return;
    }
    QTreeView::mouseDoubleClickEvent(iEvent);
}

void TDatabaseTreeView::startDrag(Qt::DropActions)
{
    ExecPlaylistDrag(this, this, fInstance);
}
