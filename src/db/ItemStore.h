#pragma once

// TItemStore: writes library items. An item is one row of the items table (TItemRow)
// and its dependent rows: its icon, attributes, cue markers and cue data, and the content
// rows of a container (one row per entry at position base + index; a region container
// keeps its filler at 0 and region r from r * 1000000 on).
//
// A container entry with a database ID is stored by reference (subitem), with the XML of
// its own fields only when it is a customised copy; an entry without one is stored as its
// full XML. An item may not contain itself, directly or through other containers: the
// write then fails with "Cannot save item: Recursion in container content".
//
// Every operation runs on the given connection inside the caller's transaction.

#include "platform/sql/SQLIntf.h"

#include "core/Interface.h"

class IInstanceData;
class IPersistentObject;
class IPlaylist;
class IPlaylistItem;

class TItemStore {
public:
    TItemStore(const Ref<IInstanceData>& iInstance, SQLConnectionPtr iConnection);
    // Out of line: the instance's interface is not needed to hold it.
    ~TItemStore();

    // The item made from an item record through the factory; EInvalidRequest when the
    // record makes none (it came from the client).
    Ref<IPlaylistItem> ItemFromRecord(const Ref<IPersistentObject>& iRecord);
    // A new row for the item with its dependent rows; answers the new ID.
    int Insert(const Ref<IPlaylistItem>& iItem);
    // Rewrites the item iID from the record: its row (an ID without row changes none) and
    // all its dependent rows.
    void UpdateItem(int iID, const Ref<IPersistentObject>& iRecord);
    // Writes the dependent rows of an item whose row exists and which has none yet.
    void SaveItemData(int iID, const Ref<IPlaylistItem>& iItem);
    void SaveContainerContent(int iID, const Ref<IPlaylist>& iContent, int iBasePosition);
    // Deletes the item's rows of the tables named, in the order given, by "item".
    void DeleteRows(int iID, const QStringList& iTables);

    // The dependent rows an item is written with, in the order an update clears them.
    static const QStringList& DependentTables();

private:
    void CheckRecursion(const Ref<IPlaylistItem>& iItem);
    // SaveItemData past its recursion check.
    void WriteDependentRows(int iID, const Ref<IPlaylistItem>& iItem);
    SQLStatementPtr Statement(SQLStatementPtr& ioCache, const char* iSQL);

    Ref<IInstanceData> fInstance;
    SQLConnectionPtr fConnection;
    // The statements prepared once for all the items the store writes.
    SQLInsertStatementPtr fItemInsert;
    SQLStatementPtr fIconInsert;
    SQLStatementPtr fAttributeInsert;
    SQLStatementPtr fCueMarkerInsert;
    SQLStatementPtr fCueDataInsert;
    SQLStatementPtr fContentInsert;
};
