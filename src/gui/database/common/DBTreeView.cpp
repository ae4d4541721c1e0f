/*
 * Gives a tree view a message queue of its own and passes what the queue delivers to two virtual
 * handlers. Both do nothing here, so a derived view overrides just the one it needs. Selecting by
 * range and by right click both go through the selection model and take whole rows.
 */
#include "gui/database/common/DBTreeView.h"

#include "db/intf/DBAccessIntf.h"

#include "core/InstanceDataIntf.h"
#include "core/VCLMessageQueue.h"

#include <QItemSelectionModel>
#include <QMouseEvent>

#include <algorithm>

TDBTreeView::TDBTreeView(QWidget* iOwner, const QString& iStation, const Ref<IDBAccess>& iDBAccess,
    const Ref<IInstanceData>& iInstance)
    : QTreeView(iOwner)
    , fInstance(iInstance)
    , fDBAccess(iDBAccess)
    , fStation(iStation)
{
    // The callbacks capture this view, so the queue must not outlive it; the destructor deletes
    // it.
    fMessageQueue = new TVCLMessageQueue(fInstance, QStringLiteral("TDBTreeView"), false);
    fMessageQueue->SetOnMessage(
        [this](const Ref<IBaseMessage>& iMessage) { HandleMessage(iMessage); });
    fMessageQueue->SetOnMessageEx(
        [this](const Ref<IBaseMessage>& iMessage, std::int32_t iWaiting, bool iIsLast) {
            HandleMessageEx(iMessage, iWaiting, iIsLast);
        });
}

TDBTreeView::~TDBTreeView()
{
    delete fMessageQueue;
    fMessageQueue = nullptr;
}

void TDBTreeView::SelectNodes(int iFirst, int iLast, bool iAddOnly)
{
    if (!model() || !selectionModel())
        return;
    const int last = model()->rowCount() - 1;
    // With 5 rows, SelectNodes(7, 2, false) gives last 4, from 2 and to 4, so rows 2 to 4 are
    // selected. In an empty model last is -1; std::max(last, 0) then keeps the upper bound from
    // dropping below the lower one, which std::clamp does not allow.
    const int from = std::clamp(std::min(iFirst, iLast), 0, std::max(last, 0));
    const int to = std::clamp(std::max(iFirst, iLast), 0, std::max(last, 0));
    if (last < 0)
        return;
    const QItemSelection range(
        model()->index(from, 0), model()->index(to, std::max(model()->columnCount() - 1, 0)));
    selectionModel()->select(range,
        (iAddOnly ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect)
            | QItemSelectionModel::Rows);
}

void TDBTreeView::HandleMessage(const Ref<IBaseMessage>&) { }

void TDBTreeView::HandleMessageEx(const Ref<IBaseMessage>&, std::int32_t, bool) { }

void TDBTreeView::mousePressEvent(QMouseEvent* iEvent)
{
    // A right click on a row that is not selected selects it alone, as a left click would.
    if (iEvent->button() == Qt::RightButton) {
        const QModelIndex index = indexAt(iEvent->position().toPoint());
        // A row that is already selected goes on to QTreeView instead, so a selection of several
        // rows is not cut down to one here.
        if (index.isValid() && selectionModel() && !selectionModel()->isSelected(index)) {
            selectionModel()->setCurrentIndex(
                index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            return;
        }
    }
    QTreeView::mousePressEvent(iEvent);
}
