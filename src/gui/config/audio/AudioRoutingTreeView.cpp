/*
 * Mirrors a TAudioRoutingTree in widget items and paints the device column from it. Each item
 * stores the address of its tree node, so items and tree nodes have to be rebuilt together, which
 * ReloadTree does. Paint alone sets the second column. It runs after resolving, after an item is
 * expanded or collapsed and after a palette change, because its result depends on all three.
 */
#include "gui/config/audio/AudioRoutingTreeView.h"

#include "core/Translate.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStyle>

namespace {

constexpr int kNodeRole = Qt::UserRole + 1;

// A null iParent means the top level, where items are attached to iTree itself; deeper calls
// attach them to the parent item.
void AddItems(QTreeWidgetItem* iParent, QTreeWidget* iTree,
    const std::vector<std::unique_ptr<TAudioRoutingTreeNode>>& iNodes)
{
    for (const auto& node : iNodes) {
        auto* item = iParent ? new QTreeWidgetItem(iParent) : new QTreeWidgetItem(iTree);
        item->setText(0, node->Caption);
        item->setData(0, kNodeRole, QVariant::fromValue<quintptr>(quintptr(node.get())));
        AddItems(item, iTree, node->Children);
    }
}

} // namespace

TAudioRoutingTreeView::TAudioRoutingTreeView(QWidget* iOwner, const Ref<IAudioRouting>& iRouting)
    : QTreeWidget(iOwner)
    , fTree(iRouting)
{
    setColumnCount(2);
    setHeaderLabels({ _("Logical Device"), _("Physical Device") });
    header()->resizeSection(0, 250);
    header()->setStretchLastSection(true);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    // The warning icon depends on whether a group is open, so both directions need a repaint.
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* i) { Paint(i); });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* i) { Paint(i); });
    ReloadTree();
}

const TAudioRoutingTreeNode* TAudioRoutingTreeView::NodeOf(const QTreeWidgetItem* iItem) const
{
    return iItem ? reinterpret_cast<const TAudioRoutingTreeNode*>(
               iItem->data(0, kNodeRole).value<quintptr>())
                 : nullptr;
}

QTreeWidgetItem* TAudioRoutingTreeView::ItemOf(const TAudioRoutingTreeNode* iNode) const
{
    // The iterator accepts only a non-const tree, hence the cast; the walk itself changes nothing.
    for (QTreeWidgetItemIterator it(const_cast<TAudioRoutingTreeView*>(this)); *it; ++it)
        if (NodeOf(*it) == iNode)
            return *it;
    return nullptr;
}

void TAudioRoutingTreeView::ReloadTree()
{
    fTree.ReloadTree();
    // The old items hold addresses of nodes that the reload has just freed, so none of them may be
    // kept.
    clear();
    AddItems(nullptr, this, fTree.Roots());
    expandAll();
    // Painting comes after expandAll, so that the icons match the expanded state.
    ReloadResolveResults();
}

void TAudioRoutingTreeView::ReloadResolveResults()
{
    fTree.ReloadResolveResults();
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        Paint(*it);
}

void TAudioRoutingTreeView::Paint(QTreeWidgetItem* iItem)
{
    const TAudioRoutingTreeNode* node = NodeOf(iItem);
    if (!node)
        return;
    iItem->setText(1, node->DeviceText());
    const bool inherited = node->HasNode && node->ResolveResult.IsInherited;
    QFont font = this->font();
    font.setItalic(inherited);
    iItem->setFont(1, font);
    // The brush is fixed in the item and does not follow a later palette, which is why changeEvent
    // paints every item again.
    iItem->setForeground(
        1, palette().brush(inherited ? QPalette::PlaceholderText : QPalette::Text));
    QIcon icon;
    // A leaf has no children to show a mark in its place, so it keeps its icon whatever its
    // expanded state.
    const bool expandedGroup = iItem->childCount() > 0 && iItem->isExpanded();
    if (!expandedGroup && node->InvalidMark)
        icon = style()->standardIcon(QStyle::SP_MessageBoxCritical);
    else if (!expandedGroup && node->FuzzyMark)
        icon = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    // Setting a null icon removes a warning left from an earlier paint.
    iItem->setIcon(1, icon);
}

bool TAudioRoutingTreeView::GetFocusedRoutingNode(TAudioRoutingNode& oNode) const
{
    const TAudioRoutingTreeNode* node = NodeOf(currentItem());
    if (!node || !node->HasNode)
        return false;
    oNode = node->Node;
    return true;
}

QString TAudioRoutingTreeView::GetFocusedRoutingNodeID() const
{
    TAudioRoutingNode node;
    return GetFocusedRoutingNode(node) ? node.NodeID : QString();
}

void TAudioRoutingTreeView::mouseDoubleClickEvent(QMouseEvent* iEvent)
{
    const QModelIndex index = indexAt(iEvent->position().toPoint());
    QTreeWidgetItem* item = itemAt(iEvent->position().toPoint());
    const TAudioRoutingTreeNode* node = NodeOf(item);
    if (index.isValid() && index.column() == 1 && node && node->HasNode) {
        // The item becomes current before the callback, so a handler that asks
        // GetFocusedRoutingNode gets the node that was clicked.
        setCurrentItem(item);
        if (OnSelectDevice)
            OnSelectDevice();
        iEvent->accept();
        // Skipping the base handler keeps a group that carries a routing node from also expanding
        // or collapsing. Double clicks elsewhere still do that.
        return;
    }
    QTreeWidget::mouseDoubleClickEvent(iEvent);
}

void TAudioRoutingTreeView::changeEvent(QEvent* iEvent)
{
    QTreeWidget::changeEvent(iEvent);
    if (iEvent->type() == QEvent::PaletteChange)
        for (QTreeWidgetItemIterator it(this); *it; ++it)
            Paint(*it);
}
