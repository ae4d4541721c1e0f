#include "gui/framework/ProgressForm.h"

#include "core/Translate.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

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

} // namespace

TProgressForm::TProgressForm(QWidget* iOwner)
    : QDialog(iOwner ? iOwner->window() : nullptr)
{
    setMinimumWidth(420);
    auto* layout = new QVBoxLayout(this);
    pbMain = new QProgressBar(this);
    pbMain->setTextVisible(false);
    lblItem = new QLabel(this);
    lblRate = new QLabel(this);
    tvTasks = new QTreeWidget(this);
    tvTasks->setColumnCount(3);
    tvTasks->setHeaderLabels({ _("Task"), _("Status"), _("State") });
    tvTasks->header()->setStretchLastSection(false);
    tvTasks->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    tvTasks->header()->setSectionResizeMode(1, QHeaderView::Stretch);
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

void TProgressForm::ShowTasks(
    const TProgressTaskInfo& iMain, const std::vector<TProgressNodeView>& iNodes)
{
    setWindowTitle(iMain.Config.Title);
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
    if (iNodes.empty())
        return;
    tvTasks->show();
    const bool atEnd = tvTasks->topLevelItemCount() == 0
        || tvTasks->verticalScrollBar()->value() == tvTasks->verticalScrollBar()->maximum();
    tvTasks->clear();
    std::vector<QTreeWidgetItem*> items;
    items.reserve(iNodes.size());
    for (const TProgressNodeView& node : iNodes) {
        const QStringList texts { node.Info.Config.Title, DetailText(node.Info),
            StateText(node.Info.State) };
        QTreeWidgetItem* item = node.Parent >= 0 && node.Parent < static_cast<int>(items.size())
            ? new QTreeWidgetItem(items[static_cast<size_t>(node.Parent)], texts)
            : new QTreeWidgetItem(tvTasks, texts);
        items.push_back(item);
    }
    tvTasks->expandAll();
    if (atEnd)
        tvTasks->scrollToItem(items.back());
}

void TProgressForm::SetAbandoned()
{
    fAbandoned = true;
    btnCancel->setText(_("Close"));
}
