/*
 * Draws the progress snapshots it is handed and turns the button and the Escape key into either a
 * cancel signal or a close. ShowTasks takes the main task for the bar and the labels, then matches
 * the nested tasks to tree items by key through fLines, so that a refresh touches what changed.
 * SetAbandoned switches the button's meaning. The form neither runs nor stops work itself:
 * stopping is left to whoever receives CancelPressed.
 */
#include "gui/framework/ProgressForm.h"

#include "gui/framework/SVGCache.h"

#include "core/Translate.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The state is kept on the item itself, so UpdateLine can tell a change and DoLoadSkin can pick
// the icon again without the task's data.
constexpr int kStateRole = Qt::UserRole;

QString StateText(TProgressTaskState iState)
{
    switch (iState) {
    case tsPrepared:
        return _("Prepared");
    case tsWorking:
        return _("Working");
    case tsCompleted:
        return _("Completed");
    case tsError:
        return _("Error");
    }
    return {};
}

// Column 1: while working the current item, else the rate; afterwards the result.
QString DetailText(const TProgressTaskInfo& iInfo)
{
    if (iInfo.State == tsWorking)
        return iInfo.CurrentItem.isEmpty() ? iInfo.RateCaption : iInfo.CurrentItem;
    return iInfo.ResultMessage;
}

void SetText(QTreeWidgetItem* iItem, int iColumn, const QString& iText)
{
    if (iItem->text(iColumn) != iText)
        iItem->setText(iColumn, iText);
}

} // namespace

TProgressForm::TProgressForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : TBaseInstanceForm(iOwner ? iOwner->window() : nullptr, iInstance)
{
    // A tool window without border icons, above its owner.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setMinimumSize(420, 100);
    auto* layout = new QVBoxLayout(this);
    pbMain = new QProgressBar(this);
    pbMain->setTextVisible(false);
    lblItem = new QLabel(this);
    lblRate = new QLabel(this);
    tvTasks = new QTreeWidget(this);
    tvTasks->setColumnCount(2);
    tvTasks->setHeaderLabels({ _("Task"), _("Status") });
    tvTasks->setIconSize(QSize(16, 16));
    // Every line is one line of text beside a small icon: the view need not measure
    // each line for its height, nor the whole column for its width on every change (a
    // long import's thousands of lines would cost the main thread more than the work).
    // The task column grows to the widest line it has been given.
    tvTasks->setUniformRowHeights(true);
    tvTasks->header()->setStretchLastSection(true);
    tvTasks->header()->setSectionResizeMode(0, QHeaderView::Interactive);
    tvTasks->hide();
    btnCancel = new QPushButton(_("Cancel"), this);
    layout->addWidget(pbMain);
    layout->addWidget(lblItem);
    layout->addWidget(lblRate);
    layout->addWidget(tvTasks, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        if (fAbandoned)
            close();
        else
            emit CancelPressed();
    });
}

QString TProgressForm::StateIconName(TProgressTaskState iState)
{
    switch (iState) {
    case tsPrepared:
        return QStringLiteral("progress\\prepared");
    case tsWorking:
        return QStringLiteral("progress\\working");
    case tsCompleted:
        return QStringLiteral("progress\\completed");
    case tsError:
        return QStringLiteral("progress\\error");
    }
    return {};
}

bool TProgressForm::UpdateLine(QTreeWidgetItem* iItem, const TProgressTaskInfo& iInfo)
{
    const bool titled = iItem->text(0) != iInfo.Config.Title;
    SetText(iItem, 0, iInfo.Config.Title);
    SetText(iItem, 1, DetailText(iInfo));
    const QVariant state = iItem->data(0, kStateRole);
    // A new item has no state yet, and an invalid value would read as 0, which could equal a real
    // state; without the validity test such a line would get no icon.
    if (!state.isValid() || state.toInt() != iInfo.State) {
        iItem->setData(0, kStateRole, static_cast<int>(iInfo.State));
        iItem->setIcon(0, TSVGCache::Program().GetIcon(StateIconName(iInfo.State)));
        iItem->setToolTip(0, StateText(iInfo.State));
    }
    return titled;
}

void TProgressForm::FitTaskColumn(const std::vector<QTreeWidgetItem*>& iRetitled)
{
    // Starts from the present width, so the column grows but does not shrink, and a width the user
    // dragged wider is kept.
    int width = tvTasks->header()->sectionSize(0);
    const int before = width;
    for (QTreeWidgetItem* item : iRetitled) {
        int depth = 0;
        for (const QTreeWidgetItem* up = item->parent(); up; up = up->parent())
            ++depth;
        // The size hint covers the cell without its indentation. With an indentation of 20 and a
        // decorated root, an item two levels below the top is indented by (2 + 1) * 20 = 60; a
        // hint of 150 then asks for a column of 210.
        const int indent = (depth + (tvTasks->rootIsDecorated() ? 1 : 0)) * tvTasks->indentation();
        width = std::max(
            width, indent + tvTasks->sizeHintForIndex(tvTasks->indexFromItem(item, 0)).width());
    }
    if (width != before)
        tvTasks->header()->resizeSection(0, width);
}

void TProgressForm::ShowTasks(
    const TProgressTaskInfo& iMain, const std::vector<TProgressNodeView>& iNodes)
{
    setWindowTitle(iMain.Config.Title);
    // Positions are 64 bit but the bar takes int, so maximum and value are divided by the same
    // factor and capped at 1 << 30. A maximum of 5,000,000,000 with factor 1024 becomes 4,882,812.
    // Raising the factor to at least 1 prevents a division by 0. A maximum of 0 gives Qt's busy
    // bar.
    const std::int64_t factor = std::max<std::int64_t>(1, iMain.RateFactor);
    pbMain->setMaximum(
        static_cast<int>(std::min<std::int64_t>(iMain.Config.MaxValue / factor, 1 << 30)));
    const int bar = static_cast<int>(std::min<std::int64_t>(iMain.Position / factor, 1 << 30));
    if (bar != fLastBar) {
        pbMain->setValue(bar);
        fLastBar = bar;
    }
    lblRate->setText(iMain.RateCaption);
    lblItem->setText(iMain.State == tsWorking ? iMain.CurrentItem : iMain.ResultMessage);
    // An empty list must still go on when the tree holds lines, so that those are removed.
    if (iNodes.empty() && fLines.isEmpty())
        return;
    tvTasks->show();
    const QScrollBar* scroll = tvTasks->verticalScrollBar();
    // Read before lines are added, because adding moves the maximum. A user who has scrolled up is
    // not pulled back to the end.
    const bool atEnd = fLines.isEmpty() || scroll->value() == scroll->maximum();

    // The lines are kept by their keys: existing ones change their texts and icon only,
    // new ones are added under their parent's line, and those gone are removed.
    std::vector<QTreeWidgetItem*> items;
    items.reserve(iNodes.size());
    QSet<int> shown;
    QTreeWidgetItem* added = nullptr;
    std::vector<QTreeWidgetItem*> retitled;
    for (size_t i = 0; i < iNodes.size(); ++i) {
        const TProgressNodeView& node = iNodes[i];
        const int key = node.Key >= 0 ? node.Key : static_cast<int>(i);
        // Parent is an index into this snapshot, so it finds an item only if the parent came
        // earlier; other values give a top-level line.
        QTreeWidgetItem* parent = node.Parent >= 0 && node.Parent < static_cast<int>(items.size())
            ? items[static_cast<size_t>(node.Parent)]
            : nullptr;
        QTreeWidgetItem* item = fLines.value(key);
        if (!item) {
            item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tvTasks);
            fLines.insert(key, item);
            if (parent)
                parent->setExpanded(true);
            added = item;
        } else if (!node.Changed) {
            // The Info of an unchanged node is empty and would blank the line in UpdateLine. The
            // item still has to enter items, or later parent indexes would shift, and shown, or it
            // would be removed below.
            items.push_back(item);
            shown.insert(key);
            continue;
        }
        if (UpdateLine(item, node.Info))
            retitled.push_back(item);
        items.push_back(item);
        shown.insert(key);
    }
    QSet<QTreeWidgetItem*> gone;
    for (auto it = fLines.begin(); it != fLines.end();) {
        if (shown.contains(it.key())) {
            ++it;
        } else {
            gone.insert(it.value());
            it = fLines.erase(it);
        }
    }
    // A line under a line that goes is freed with it.
    for (QTreeWidgetItem* item : gone)
        if (!item->parent() || !gone.contains(item->parent()))
            delete item;
    FitTaskColumn(retitled);
    if (added && atEnd)
        tvTasks->scrollToItem(added);
}

void TProgressForm::SetAbandoned()
{
    fAbandoned = true;
    btnCancel->setText(_("Close"));
}

void TProgressForm::DoLoadSkin()
{
    // The icons follow the mode.
    for (QTreeWidgetItem* item : std::as_const(fLines))
        item->setIcon(0,
            TSVGCache::Program().GetIcon(
                StateIconName(static_cast<TProgressTaskState>(item->data(0, kStateRole).toInt()))));
}

void TProgressForm::keyPressEvent(QKeyEvent* iEvent)
{
    if (iEvent->key() == Qt::Key_Escape) {
        // Goes through the button, so Escape cancels during the work and closes afterwards; it
        // does not reach the base class.
        btnCancel->click();
        return;
    }
    TBaseInstanceForm::keyPressEvent(iEvent);
}
