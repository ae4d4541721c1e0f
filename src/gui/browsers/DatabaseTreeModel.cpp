/*
 * Serves databases and their contents to Qt views as a tree whose branches are loaded on demand,
 * without making the window wait. Observe keeps the list of databases, SyncRoots turns it into
 * top-level rows, and messages from the databases run both again. Fill sends a query to the
 * database's connector, where a separate tree is built; Answer hooks that tree into the model on
 * the main thread, finding its row by a ticket number. Locks are only tried, and whatever was busy
 * is read again by the timer in RetryBusy.
 */
#include "gui/browsers/DatabaseTreeModel.h"

#include "gui/browsers/ConnectorQueries.h"

#include "gui/framework/DatabaseIcons.h"

#include "app/BrowsableDatabaseIntf.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "app/DatabaseListIntf.h"

#include "core/DateTimeRoutines.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/MessageDispatcherIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"
#include "core/VCLMessageQueue.h"

#include <QScopeGuard>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace {

using TNode = TDatabaseTreeModel::TNode;
using TNodes = std::vector<std::unique_ptr<TNode>>;

// The tree a database fills on its connector: nodes below the filled one, built apart from
// the model and handed over whole.
class TNodeCollector : public IDatabaseTree {
public:
    // iParent is null for a top node or a pointer returned by an earlier call. Such pointers stay
    // valid while more nodes are added: each node has its own allocation, and a growing vector
    // moves only the owning pointers.
    void* AddNode(void* iParent, const TDatabaseNodeData& iNode) override
    {
        auto node = std::make_unique<TNode>();
        node->Data = iNode;
        TNode* result = node.get();
        if (iParent) {
            node->Parent = static_cast<TNode*>(iParent);
            node->Parent->Children.push_back(std::move(node));
        } else {
            Nodes.push_back(std::move(node));
        }
        return result;
    }

    // Item nodes the database gave no item: made now, on the connector.
    void MakeItems(IBrowsableDatabase& iDatabase, TNodes& ioNodes)
    {
        for (auto& node : ioNodes) {
            // An item the database supplied itself is kept; only missing ones are created.
            if (node->Data.NodeType == dntItem && !node->Data.Item)
                node->Data.Item = iDatabase.CreatePlaylistItem(node->Data.Data);
            MakeItems(iDatabase, node->Children);
        }
    }

    // The top nodes have no Parent yet; InsertChildren sets it when the model takes them over.
    TNodes Nodes;
};

// Gives null for a null reference as well as for a database that cannot be browsed.
IBrowsableDatabase* BaseOf(const Ref<IDatabase>& iDatabase)
{
    return dynamic_cast<IBrowsableDatabase*>(iDatabase.get());
}

TDatabaseState StateOf(const Ref<IDatabase>& iDatabase)
{
    IBrowsableDatabase* base = BaseOf(iDatabase);
    // A database that cannot be browsed counts as disconnected, so its row never offers children.
    return base ? base->GetState() : dsDisconnected;
}

// A database's switch and caption as the tree shows them.
struct TDatabaseSettings {
    bool Enabled = false;
    QString Caption;
};

// The settings, read only where the database's lock is free: a query of a foreign library
// holds that lock for as long as its server takes, and the window must paint meanwhile.
// None while another thread holds it.
std::optional<TDatabaseSettings> SettingsOf(const Ref<IDatabase>& iDatabase)
{
    const Ref<IUpdateObject> object = Supports<IUpdateObject>(iDatabase);
    // An update without changes notifies no one; a time-out of 0 only tries.
    if (object && !object->BeginUpdateWithTimeout(0))
        return std::nullopt;
    TDatabaseSettings settings { iDatabase->GetEnabled(), iDatabase->GetCaption() };
    // Each successful BeginUpdateWithTimeout needs its EndUpdate. A database without the update
    // interface is read without a lock.
    if (object)
        object->EndUpdate();
    return settings;
}

// Walks the node and everything loaded below it, parents before children, and adds copies so that
// the tree keeps its own items. Branches not yet filled contribute nothing, as no query is started
// here.
void AddItems(const TNode& iNode, const Ref<IPlaylist>& ioResult)
{
    if (iNode.Data.NodeType == dntItem && iNode.Data.Item)
        if (Ref<IPlaylistItem> copy = Supports<IPlaylistItem>(iNode.Data.Item->Clone()))
            ioResult->Add(Ref<IInterface>(copy.get()));
    for (const auto& child : iNode.Children)
        AddItems(*child, ioResult);
}

// The path of rows from the root, to sort rows into tree order.
std::vector<int> PathOf(QModelIndex iIndex)
{
    // The third child of the second root gives {1, 2}. Vectors compare element by element, so {1}
    // sorts before {1, 2} and that before {2}.
    std::vector<int> path;
    for (; iIndex.isValid(); iIndex = iIndex.parent())
        path.insert(path.begin(), iIndex.row());
    return path;
}

} // namespace

TDatabaseTreeModel::TDatabaseTreeModel(const Ref<IInstanceData>& iInstance, QObject* iParent)
    : QAbstractItemModel(iParent)
    , fInstance(iInstance)
    , fQueries(new TConnectorQueries(this))
{
    if (fInstance && fInstance->GetMessageDispatcher()) {
        // The queue has to exist before Observe, which registers the databases with it.
        fQueue = std::make_unique<TVCLMessageQueue>(
            fInstance, QStringLiteral("TDatabaseTreeView"), false);
        fQueue->SetOnMessage(
            [this](const Ref<IBaseMessage>& iMessage) { HandleMessage(iMessage); });
    }
    // SyncRoots builds its rows from the databases Observe has collected, so the order matters.
    Observe(true);
    SyncRoots();
}

TDatabaseTreeModel::~TDatabaseTreeModel()
{
    // Without a list nothing is locked or put off: every observed database is released here, while
    // the queue still exists.
    Observe(false);
    fQueue.reset();
}

void TDatabaseTreeModel::Observe(bool iOn)
{
    // The databases of the list as of now, each observed (the list too) where there is a
    // queue. Only the databases that joined or left the list are observed anew or no
    // longer: every state change of a database changes the list too, and a database
    // dropped and observed again would miss a change it posted in between.
    const Ref<IDatabaseList> list
        = iOn && fInstance ? fInstance->GetDatabases() : Ref<IDatabaseList>();
    // The list reads its databases under its own lock, which a query holding one of them
    // keeps it waiting on: a list that is busy is read again a moment later, and until
    // then the databases observed so far stay.
    const Ref<IUpdateObject> locked = Supports<IUpdateObject>(list);
    // This flag makes the retry read the list again. It is false when there is no list to lock.
    fListStale = locked && !locked->BeginUpdateWithTimeout(0);
    if (fListStale) {
        RetryBusy();
        return;
    }
    // An update without changes notifies no one.
    const auto unlock = qScopeGuard([&] {
        if (locked)
            locked->EndUpdate();
    });
    std::vector<Ref<IDatabase>> databases;
    // The order of the list is kept; it becomes the order of the top rows.
    for (std::int32_t i = 0; list && i < list->GetCount(); ++i)
        if (Ref<IDatabase> database = list->GetItem(i))
            databases.push_back(database);
    const auto contains = [](const std::vector<Ref<IDatabase>>& iIn, const Ref<IDatabase>& iOne) {
        return std::any_of(iIn.begin(), iIn.end(),
            [&](const Ref<IDatabase>& iOther) { return iOther.get() == iOne.get(); });
    };
    const Ref<IObservable> observedList = Supports<IObservable>(list);
    if (fQueue) {
        // Databases are compared by object, not by caption, so a renamed one stays observed
        // without a break.
        for (const Ref<IDatabase>& database : fObserved)
            if (!contains(databases, database))
                fQueue->EndObserve(Supports<IObservable>(database));
        if (fObservedList.get() != observedList.get()) {
            fQueue->EndObserve(fObservedList);
            fQueue->BeginObserve(observedList);
        }
        for (const Ref<IDatabase>& database : databases)
            if (!contains(fObserved, database))
                fQueue->BeginObserve(Supports<IObservable>(database));
    }
    fObservedList = observedList;
    // Stored even when there is no queue, because SyncRoots takes its rows from here.
    fObserved = std::move(databases);
}

void TDatabaseTreeModel::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    const QString type = iMessage->GetMessageType();
    if (type == QLatin1String("LIST_CHANGE")) {
        // The list is read again first, since SyncRoots only looks at what Observe has stored.
        Observe(true);
        // A database that joined may have changed its state before it was observed.
        if (SyncRoots())
            emit StatesChanged();
    } else if (type == IBrowsableDatabase::kChangeMessage) {
        // Enabling or disabling shows or hides the row.
        SyncRoots();
        // The rows are already in step here: a database just disabled has no row left to match,
        // and one just enabled has its new row.
        for (auto& root : fRoots)
            if (root->Data.Database && root->Data.Database->GetObjectID() == iMessage->GetSender())
                UpdateDatabaseNode(*root);
        emit StatesChanged();
    }
}

void TDatabaseTreeModel::RetryBusy()
{
    // One retry at a time, until every database's settings could be read.
    if (fRetryArmed)
        return;
    fRetryArmed = true;
    // The model is the context of the timer, so the call is dropped if the model is destroyed
    // first.
    QTimer::singleShot(kBusyRetryMs, this, [this] {
        // Cleared before the work, so that whatever is still busy below can arm the next retry.
        fRetryArmed = false;
        if (fListStale)
            Observe(true);
        if (SyncRoots())
            emit StatesChanged();
        for (auto& root : fRoots)
            if (root->CaptionStale)
                UpdateDatabaseNode(*root);
    });
}

// Brings the top rows in line with the observed, enabled databases in three steps: collect what is
// wanted, remove what is not, then insert or move the rest into place. Returns true if a row was
// added or removed; a mere move does not count.
bool TDatabaseTreeModel::SyncRoots()
{
    bool changed = false;
    // A database whose lock is held keeps its row (or its absence) until the retry.
    std::vector<Ref<IDatabase>> wanted;
    std::vector<QString> captions;
    bool busy = false;
    for (const Ref<IDatabase>& database : fObserved) {
        const std::optional<TDatabaseSettings> settings = SettingsOf(database);
        busy = busy || !settings;
        const auto root = std::find_if(fRoots.begin(), fRoots.end(),
            [&](const auto& n) { return n->Data.Database.get() == database.get(); });
        // With known settings the switch decides. While the database is busy its present state
        // stands: an existing row stays with its old caption, and a missing one stays missing.
        if (settings ? settings->Enabled : root != fRoots.end()) {
            wanted.push_back(database);
            captions.push_back(settings ? settings->Caption : (*root)->Data.Caption);
        }
    }
    if (busy)
        RetryBusy();
    // Rows whose database left the list or was disabled go first.
    for (int row = int(fRoots.size()) - 1; row >= 0; --row) {
        // The loop runs from the last row to the first, so removing one does not shift those still
        // to be checked.
        const Ref<IDatabase>& database = fRoots[row]->Data.Database;
        if (std::none_of(wanted.begin(), wanted.end(),
                [&](const Ref<IDatabase>& d) { return d.get() == database.get(); })) {
            // Qt requires the change between the begin and end calls; views and persistent indexes
            // rely on both.
            beginRemoveRows({}, row, row);
            fRoots.erase(fRoots.begin() + row);
            endRemoveRows();
            changed = true;
        }
    }
    for (int row = 0; row < int(wanted.size()); ++row) {
        // The rows above this one already match, so the search below starts here.
        if (row < int(fRoots.size()) && fRoots[row]->Data.Database.get() == wanted[row].get())
            continue;
        auto found = std::find_if(fRoots.begin() + row, fRoots.end(),
            [&](const auto& n) { return n->Data.Database.get() == wanted[row].get(); });
        if (found != fRoots.end()) {
            const int from = int(found - fRoots.begin());
            // The source always lies below the target, so the target row needs no correction. With
            // rows A, B, C and C, A, B wanted, C moves from 2 to 0 and the other two then match.
            beginMoveRows({}, from, from, {}, row);
            // Only the owning pointer moves. The node keeps its address, which the model's indexes
            // carry.
            auto node = std::move(*found);
            fRoots.erase(found);
            fRoots.insert(fRoots.begin() + row, std::move(node));
            endMoveRows();
            continue;
        }
        auto node = std::make_unique<TNode>();
        node->Data.Database = wanted[row];
        node->Data.NodeType = dntDatabase;
        node->Data.Caption = captions[row];
        beginInsertRows({}, row, row);
        // The reference is taken before the pointer is moved away; the node itself stays where it
        // is.
        TNode& inserted = *node;
        fRoots.insert(fRoots.begin() + row, std::move(node));
        endInsertRows();
        // Called after the insertion is complete, because it looks up the node's index and reports
        // a change on that row.
        UpdateDatabaseNode(inserted);
        changed = true;
    }
    return changed;
}

void TDatabaseTreeModel::UpdateDatabaseNode(TNode& ioNode)
{
    const bool connected = StateOf(ioNode.Data.Database) == dsConnected;
    const std::optional<TDatabaseSettings> settings = SettingsOf(ioNode.Data.Database);
    // A busy database keeps the caption shown so far; the mark tells the retry to come back to
    // this row.
    ioNode.CaptionStale = !settings;
    if (settings)
        ioNode.Data.Caption = settings->Caption;
    else
        RetryBusy();
    // The children survive only if the database was connected and still is. Any other case removes
    // them, and clearing the ticket makes the answer of a running fill miss this row.
    if (ioNode.Data.ExpectChildren != connected || !connected) {
        RemoveChildren(ioNode);
        ioNode.FillTicket = 0;
    }
    ioNode.Data.ExpectChildren = connected;
    const QModelIndex first = IndexOf(&ioNode);
    emit dataChanged(first, first.siblingAtColumn(colDuration));
}

void TDatabaseTreeModel::RemoveChildren(TNode& ioNode)
{
    // An empty range would give the last row as -1, which beginRemoveRows does not accept.
    if (ioNode.Children.empty())
        return;
    beginRemoveRows(IndexOf(&ioNode), 0, int(ioNode.Children.size()) - 1);
    ioNode.Children.clear();
    endRemoveRows();
}

void TDatabaseTreeModel::InsertChildren(TNode& ioNode, TNodes iChildren)
{
    if (iChildren.empty())
        return;
    // Only the top nodes need this; deeper ones got their parent in the collector.
    for (auto& child : iChildren)
        child->Parent = &ioNode;
    beginInsertRows(IndexOf(&ioNode), 0, int(iChildren.size()) - 1);
    // The assignment replaces the whole vector, so the node must have no children at this point.
    // Fill has removed them before asking.
    ioNode.Children = std::move(iChildren);
    // The insertion is finished before children are filled in turn, since Fill works on their
    // indexes. Each of those fills is a query of its own, so preloading can go on level by level
    // as answers arrive.
    endInsertRows();
    // Children of the preload kinds are filled at once.
    for (auto& child : ioNode.Children)
        if (fPreload.test(child->Data.NodeType) && child->Data.ExpectChildren
            && !fDontExpand.test(child->Data.NodeType))
            Fill(IndexOf(child.get()));
}

void TDatabaseTreeModel::Fill(const QModelIndex& iIndex)
{
    TNode* node = NodeOf(iIndex);
    if (!node || fDontExpand.test(node->Data.NodeType))
        return;
    // The old children go at once: the row is empty while the query runs, and stays so if the
    // database is not connected.
    RemoveChildren(*node);
    IBrowsableDatabase* database = BaseOf(node->Data.Database);
    if (!database || database->GetState() != dsConnected)
        return;
    // Each fill takes a new number. If a row with ticket 5 is filled again it gets 6, and the
    // answer to 5 then finds no row and inserts nothing.
    const int ticket = node->FillTicket = ++fNextTicket;
    // The query holds neither the database (see TConnectorQueries) nor anything of the
    // model; the answer finds its row again by the ticket.
    TDatabaseNodeData query = node->Data;
    query.Database = nullptr;
    query.Item = nullptr;
    fQueries->Run(
        *database,
        [this, database, query, ticket]() -> TConnectorQueries::TAnswer {
            // The collector belongs to this call alone, so the connector never touches the nodes
            // the views are reading.
            TNodeCollector collector;
            QString error;
            try {
                database->FillDatabaseTree(collector, nullptr, query);
                collector.MakeItems(*database, collector.Nodes);
            } catch (const std::exception& e) {
                error = QString::fromUtf8(e.what());
            }
            // What was made goes to the main thread even on failure: the nodes hold
            // references to the database.
            auto nodes = std::make_shared<TNodes>(std::move(collector.Nodes));
            return [this, nodes, ticket, error] {
                // After an error the nodes built so far are discarded, so a partly filled branch
                // is not shown.
                Answer(ticket, error.isEmpty() ? std::move(*nodes) : TNodes(), error);
            };
        },
        [this, ticket](const QString& iMessage) { Answer(ticket, {}, iMessage); });
}

// Searches the tree depth first. Null means that the row is gone, was cleared or has been filled
// again since.
TNode* TDatabaseTreeModel::FindTicket(TNodes& iNodes, int iTicket)
{
    for (auto& node : iNodes) {
        if (node->FillTicket == iTicket)
            return node.get();
        if (TNode* found = FindTicket(node->Children, iTicket))
            return found;
    }
    return nullptr;
}

void TDatabaseTreeModel::Answer(int iTicket, TNodes iNodes, const QString& iError)
{
    TNode* target = FindTicket(fRoots, iTicket);
    if (target) {
        // Cleared before the children go in: this fill is done, and any preloading below uses
        // tickets of its own.
        target->FillTicket = 0;
        InsertChildren(*target, std::move(iNodes));
        // A row that turned out empty loses its expander (a database row keeps it).
        if (target->Children.empty() && target->Data.NodeType != dntDatabase) {
            target->Data.ExpectChildren = false;
            const QModelIndex row = IndexOf(target);
            emit dataChanged(row, row);
        }
    }
    // The error comes before Filled, which is sent for every answer; a stale one carries an
    // invalid index.
    if (!iError.isEmpty())
        emit FillFailed(iError);
    emit Filled(target ? IndexOf(target) : QModelIndex(), iError.isEmpty());
}

void TDatabaseTreeModel::Clear(const QModelIndex& iIndex)
{
    if (TNode* node = NodeOf(iIndex)) {
        // A fill still running is given up as well. ExpectChildren is left as it is, so the row
        // can be filled again.
        node->FillTicket = 0;
        RemoveChildren(*node);
    }
}

void TDatabaseTreeModel::SetDatabaseActive(const QModelIndex& iIndex, bool iActive)
{
    // Rows other than database rows give no database here, so the call does nothing for them.
    IBrowsableDatabase* database = BaseOf(DatabaseOf(iIndex));
    if (!database)
        return;
    fQueries->Run(
        *database,
        [database, iActive]() -> TConnectorQueries::TAnswer {
            // Runs on the connector and has no answer; the row is updated when the database posts
            // its change message.
            database->SetActive(iActive);
            return {};
        },
        [this](const QString& iMessage) { emit FillFailed(iMessage); });
}

int TDatabaseTreeModel::PendingFills() const
{
    return fQueries->Pending();
}

QStringList TDatabaseTreeModel::ConnectingDatabases() const
{
    QStringList result;
    for (const auto& root : fRoots)
        if (StateOf(root->Data.Database) == dsConnecting)
            result.append(root->Data.Caption);
    return result;
}

TNode* TDatabaseTreeModel::NodeOf(const QModelIndex& iIndex) const
{
    // The pointer is the node that index() and IndexOf store, so only indexes of this model may be
    // passed. Null stands for the invisible root.
    return iIndex.isValid() ? static_cast<TNode*>(iIndex.internalPointer()) : nullptr;
}

const TNodes& TDatabaseTreeModel::ChildrenOf(const TNode* iNode) const
{
    // Null gives the top rows, which lets callers treat the root like any other parent.
    return iNode ? iNode->Children : fRoots;
}

// Looks through the siblings for the node, because nodes do not store their row. The result is
// always in the first column, and invalid for null or a node not in the tree.
QModelIndex TDatabaseTreeModel::IndexOf(const TNode* iNode) const
{
    if (!iNode)
        return {};
    const TNodes& siblings = ChildrenOf(iNode->Parent);
    for (int row = 0; row < int(siblings.size()); ++row)
        if (siblings[row].get() == iNode)
            return createIndex(row, colItem, const_cast<TNode*>(iNode));
    return {};
}

bool TDatabaseTreeModel::IsItemNode(const QModelIndex& iIndex) const
{
    const TNode* node = NodeOf(iIndex);
    return node && node->Data.NodeType == dntItem;
}

Ref<IDatabase> TDatabaseTreeModel::DatabaseOf(const QModelIndex& iIndex) const
{
    const TNode* node = NodeOf(iIndex);
    return node && node->Data.NodeType == dntDatabase ? node->Data.Database : Ref<IDatabase>();
}

Ref<IPlaylist> TDatabaseTreeModel::ItemsOf(QModelIndexList iRows) const
{
    Ref<IPlaylist> result = fInstance->GetFactory()->CreateTemporaryPlaylist();
    std::vector<std::pair<std::vector<int>, const TNode*>> rows;
    // A row selection holds an index for each column; taking just the first column counts the row
    // once.
    for (const QModelIndex& row : iRows)
        if (const TNode* node = NodeOf(row); node && row.column() == colItem)
            rows.emplace_back(PathOf(row), node);
    // Selections come in the order of clicking; sorting by path puts the items in the order of the
    // tree.
    std::sort(rows.begin(), rows.end());
    // Equal entries are neighbours after sorting, so a row passed twice is added once.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    TUpdateScope update(result.get());
    for (const auto& row : rows)
        AddItems(*row.second, result);
    update.End();
    return result;
}

QModelIndex TDatabaseTreeModel::index(int iRow, int iColumn, const QModelIndex& iParent) const
{
    const TNodes& children = ChildrenOf(NodeOf(iParent));
    if (iRow < 0 || iRow >= int(children.size()) || iColumn < 0 || iColumn >= ColumnCount)
        return {};
    return createIndex(iRow, iColumn, children[iRow].get());
}

QModelIndex TDatabaseTreeModel::parent(const QModelIndex& iChild) const
{
    const TNode* node = NodeOf(iChild);
    // A top row has no parent node, so IndexOf returns the invalid index Qt expects for it.
    return node ? IndexOf(node->Parent) : QModelIndex();
}

int TDatabaseTreeModel::rowCount(const QModelIndex& iParent) const
{
    // Only the first column carries children, as is usual for Qt tree models.
    if (iParent.column() > 0)
        return 0;
    return int(ChildrenOf(NodeOf(iParent)).size());
}

bool TDatabaseTreeModel::hasChildren(const QModelIndex& iParent) const
{
    const TNode* node = NodeOf(iParent);
    if (!node)
        return !fRoots.empty();
    if (iParent.column() > 0)
        return false;
    // Loaded children count even for a kind that is not to be expanded.
    if (!node->Children.empty())
        return true;
    // Lets a row show its expander before it is filled: a connected database has a row count of 0
    // but still answers true here.
    return node->Data.ExpectChildren && !fDontExpand.test(node->Data.NodeType);
}

QIcon TDatabaseTreeModel::ImageOf(const TDatabaseNodeData& iData)
{
    // Kinds without a case of their own keep the folder icon.
    TDatabaseIcon icon = diFolder;
    switch (iData.NodeType) {
    case dntDatabase:
        // The state is asked each time the icon is wanted, so reporting the row as changed is
        // enough to refresh it.
        switch (StateOf(iData.Database)) {
        case dsDisconnected:
            icon = diDisabled;
            break;
        case dsConnecting:
            icon = diConnecting;
            break;
        case dsConnected:
            icon = diDatabase;
            break;
        }
        break;
    case dntItem:
        icon = diItem;
        break;
    case 4:
        return {};
    case dntFolders:
        icon = diFolderRoot;
        break;
    case dntArtists:
        icon = diArtists;
        break;
    case dntAttributes:
        icon = diAttributes;
        break;
    case dntTypes:
        icon = diTypes;
        break;
    case dntAdvertising:
        icon = diAdvertising;
        break;
    default:
        break;
    }
    return DatabaseIcon(icon);
}

QVariant TDatabaseTreeModel::data(const QModelIndex& iIndex, int iRole) const
{
    const TNode* node = NodeOf(iIndex);
    if (!node)
        return {};
    const TDatabaseNodeData& d = node->Data;
    // The tool tip repeats the cell's text, which helps when a caption is cut off.
    if (iRole == Qt::DisplayRole || iRole == Qt::ToolTipRole) {
        if (iIndex.column() == colItem)
            return d.Caption;
        // A duration of zero or less leaves the cell empty.
        return d.Duration > 0 ? FormatTimeValue(QStringLiteral("hh:n!n:ss"), true, d.Duration)
                              : QString();
    }
    if (iRole == Qt::DecorationRole && iIndex.column() == colItem)
        return ImageOf(d);
    if (iRole == Qt::TextAlignmentRole && iIndex.column() == colDuration)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant TDatabaseTreeModel::headerData(int iSection, Qt::Orientation iOrientation, int iRole) const
{
    if (iOrientation != Qt::Horizontal || iRole != Qt::DisplayRole)
        return {};
    return iSection == colItem ? _("Item") : _("Duration");
}

Qt::ItemFlags TDatabaseTreeModel::flags(const QModelIndex& iIndex) const
{
    if (!iIndex.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A drag starts from an item row or a row with item rows among its children.
    const TNode* node = NodeOf(iIndex);
    // Only direct children are looked at. A folder that has not been filled has none yet, so it
    // cannot be dragged until its items are loaded.
    const bool items = node->Data.NodeType == dntItem
        || std::any_of(node->Children.begin(), node->Children.end(),
            [](const auto& c) { return c->Data.NodeType == dntItem; });
    if (items)
        result |= Qt::ItemIsDragEnabled;
    return result;
}
