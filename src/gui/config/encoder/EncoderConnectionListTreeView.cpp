#include "gui/config/encoder/EncoderConnectionListTreeView.h"

#include "gui/framework/ListTreeModel.h"

#include "encoder/EncoderIntf.h"

#include "core/MessageDispatcherIntf.h"
#include "core/VCLMessageQueue.h"
#include "core/Translate.h"

#include <QHeaderView>

namespace {

enum TColumn { colServer, colStatus, colListeners };

QString StateText(TEncoderConnectionState iState)
{
    switch (iState) {
    case ecsConnected:
        return _("Connected");
    case ecsConnecting:
        return _("Connecting...");
    case ecsDisconnected:
        return _("Disconnected");
    case ecsError:
        return _("Error");
    }
    return {};
}

} // namespace

TEncoderConnectionListTreeView::TEncoderConnectionListTreeView(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, bool iRuntime)
    : TConfigObjectListTreeView(iOwner, iInstance, iRuntime)
{
    // The base set up its header before this class was made.
    SetupHeader();
    if (iRuntime)
        fMessageQueue->SubscribeToMessage(QStringLiteral("ENCODERCONNECTION_STATECHANGE"));
}

void TEncoderConnectionListTreeView::SetupHeader()
{
    if (fRuntime)
        Model()->SetColumns({ _("Server"), _("Status"), _("Listeners") });
    else
        Model()->SetColumns({ _("Server") });
    header()->setVisible(true);
    header()->setSortIndicatorShown(false);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(colServer, QHeaderView::Stretch);
    header()->resizeSection(colServer, 120);
    if (fRuntime) {
        header()->resizeSection(colStatus, 100);
        header()->resizeSection(colListeners, 80);
    }
}

QString TEncoderConnectionListTreeView::NodeText(TListTreeNode* iNode, int iColumn)
{
    if (iColumn == colServer)
        return TConfigObjectListTreeView::NodeText(iNode, iColumn);
    const Ref<IEncoderConnection> connection
        = IsItemNode(iNode) ? Supports<IEncoderConnection>(iNode->Item) : nullptr;
    if (!connection || !fRuntime)
        return {};
    const TEncoderConnectionState state = connection->GetState();
    if (iColumn == colStatus)
        return StateText(state);
    if (iColumn == colListeners && state == ecsConnected)
        return QString::number(connection->GetListeners());
    return {};
}

QVariant TEncoderConnectionListTreeView::NodeRoleData(TListTreeNode* iNode, int iColumn, int iRole)
{
    if (iRole == Qt::TextAlignmentRole && iColumn == colListeners)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    return TConfigObjectListTreeView::NodeRoleData(iNode, iColumn, iRole);
}

void TEncoderConnectionListTreeView::HandleListMessage(const Ref<IBaseMessage>& iMessage)
{
    TConfigObjectListTreeView::HandleListMessage(iMessage);
    if (iMessage && iMessage->GetMessageType() == QLatin1String("ENCODERCONNECTION_STATECHANGE"))
        viewport()->update();
}
