#pragma once

// TDatabaseTreeModel: what the database tree shows. One root row per enabled database of
// the instance's list, in list order, and below a connected database the tree that the
// database fills: folders, artists, items. A database row has children exactly while its
// database is connected; they are dropped when it is not, filled again on every expansion
// and freed on collapse. Item rows carry the item they hand out.
//
// The model observes the database list ("LIST_CHANGE") and every database in it
// ("DATABASE_CHANGE") through a main-thread queue of its own. Filling a row is a query:
// it runs on the database's connector (TConnectorQueries) and the rows appear when it
// answers; a fill that fails leaves the row without children and reports FillFailed.
//
// Columns: 0 "Item" (caption), 1 "Duration" (when above 0). Main thread only; a model
// without widgets, which the view renders.

#include "db/intf/DatabaseTreeIntf.h"

#include "core/Interface.h"

#include <QAbstractItemModel>
#include <QIcon>

#include <bitset>
#include <memory>
#include <vector>

class IBaseMessage;
class IDatabase;
class IInstanceData;
class IObservable;
class IPlaylist;
class TConnectorQueries;
class TVCLMessageQueue;

using TDatabaseTreeNodeTypes = std::bitset<256>;

class TDatabaseTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum { colItem, colDuration, ColumnCount };

    struct TNode {
        TDatabaseNodeData Data;
        TNode* Parent = nullptr;
        std::vector<std::unique_ptr<TNode>> Children;
        // The fill whose answer is awaited; 0: none.
        int FillTicket = 0;
        // A database row whose caption could not be read (its lock was held).
        bool CaptionStale = false;
    };

    TDatabaseTreeModel(const Ref<IInstanceData>& iInstance, QObject* iParent);
    ~TDatabaseTreeModel() override;

    // Rows of these kinds never expand; rows of the preload kinds are filled as soon as
    // they appear. Both empty in the database browser.
    void SetDontExpandTypes(const TDatabaseTreeNodeTypes& iTypes) { fDontExpand = iTypes; }
    void SetAlwaysPreloadTypes(const TDatabaseTreeNodeTypes& iTypes) { fPreload = iTypes; }

    // Drops the row's children and asks its database for them again; nothing for kinds
    // that do not expand or a database that is not connected.
    void Fill(const QModelIndex& iIndex);
    // Frees the row's children.
    void Clear(const QModelIndex& iIndex);
    // Connects or disconnects the database of a database row, on its connector.
    void SetDatabaseActive(const QModelIndex& iIndex, bool iActive);
    // The node of a row; null for the invisible root.
    TNode* NodeOf(const QModelIndex& iIndex) const;
    QModelIndex IndexOf(const TNode* iNode) const;
    bool IsItemNode(const QModelIndex& iIndex) const;
    // The database of a database row; none for other rows.
    Ref<IDatabase> DatabaseOf(const QModelIndex& iIndex) const;
    // The items of the rows and all their loaded descendants, depth first in tree order
    // (rows sorted by their place in the tree), in a new temporary playlist: copies of
    // the items the rows carry.
    Ref<IPlaylist> ItemsOf(QModelIndexList iRows) const;
    // Fills asked and not yet answered.
    int PendingFills() const;
    // The captions of the databases that are connecting, for the window's status line.
    QStringList ConnectingDatabases() const;

    // QAbstractItemModel
    QModelIndex index(int iRow, int iColumn, const QModelIndex& iParent = {}) const override;
    QModelIndex parent(const QModelIndex& iChild) const override;
    int rowCount(const QModelIndex& iParent = {}) const override;
    int columnCount(const QModelIndex& = {}) const override { return ColumnCount; }
    bool hasChildren(const QModelIndex& iParent = {}) const override;
    QVariant data(const QModelIndex& iIndex, int iRole) const override;
    QVariant headerData(int iSection, Qt::Orientation iOrientation, int iRole) const override;
    Qt::ItemFlags flags(const QModelIndex& iIndex) const override;

    // The image of a node (column 0).
    static QIcon ImageOf(const TDatabaseNodeData& iData);

signals:
    // A fill answered (iOK: without an error); iIndex is the row filled (invalid when it
    // is gone).
    void Filled(const QModelIndex& iIndex, bool iOK);
    void FillFailed(const QString& iMessage);
    // A database changed its state (the status line follows).
    void StatesChanged();

private:
    void HandleMessage(const Ref<IBaseMessage>& iMessage);
    // The root rows against the list: enabled databases in list order. True when a row
    // came or went.
    bool SyncRoots();
    // Reads again, a moment later, what a database's held lock kept from being read.
    void RetryBusy();
    void UpdateDatabaseNode(TNode& ioNode);
    void RemoveChildren(TNode& ioNode);
    void InsertChildren(TNode& ioNode, std::vector<std::unique_ptr<TNode>> iChildren);
    void Observe(bool iOn);
    void Answer(int iTicket, std::vector<std::unique_ptr<TNode>> iNodes, const QString& iError);
    static TNode* FindTicket(std::vector<std::unique_ptr<TNode>>& iNodes, int iTicket);
    const std::vector<std::unique_ptr<TNode>>& ChildrenOf(const TNode* iNode) const;

    Ref<IInstanceData> fInstance;
    std::unique_ptr<TVCLMessageQueue> fQueue;
    TConnectorQueries* fQueries = nullptr;
    // Every database of the list observed, and the list.
    std::vector<Ref<IDatabase>> fObserved;
    Ref<IObservable> fObservedList;
    std::vector<std::unique_ptr<TNode>> fRoots;
    TDatabaseTreeNodeTypes fDontExpand;
    TDatabaseTreeNodeTypes fPreload;
    int fNextTicket = 0;
    static constexpr int kBusyRetryMs = 100;
    bool fRetryArmed = false;
    // The list was busy when its databases were to be observed anew.
    bool fListStale = false;
};
