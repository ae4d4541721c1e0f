#pragma once

// TItemDict: loads library items. Every read of items goes through LoadItemDict: the
// requested IDs are in a table of the caller (column idx, duplicates allowed), and the
// dictionary turns all of them, with the items their containers hold, into live playlist
// items and item records with a fixed number of statements, whatever their number: one
// temporary table (on PostgreSQL none: one query reads the requested IDs with their
// containers' content at every level, and the later queries take them as arrays), one
// expansion per container level, one main select and one select each for attributes, cue
// markers, icons, cue data and container content.
//
// A row whose item cannot be restored becomes an error item titled "Unable to restore
// item %d: %s" (the ID and the reason) in its place; the other items load. A container
// that holds itself, directly or through others, loads once: its inner reference gets a
// copy of it as it is at that moment.
//
// Every operation runs on the given connection inside the caller's transaction; every
// temporary table it makes is dropped again, also when it fails.

#include "db/SQLScripts.h"

#include "core/DateTimeRoutines.h"
#include "core/InstanceObjectIntf.h"
#include "core/Interface.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class IInstanceData;
class IMutex;
class IPersistentArray;
class IPersistentObject;
class IPlaylistItem;
class TISOText;
class TItemRowRecord;
class TSQLTempTable;

// An item of the dictionary: the live item and its item record.
struct TPlaylistItemDictEntry {
    Ref<IPlaylistItem> Item;
    Ref<IPersistentObject> Obj;
};

// By item ID, in ascending order.
using TPlaylistItemDict = std::map<int, TPlaylistItemDictEntry>;

// What an item list is asked for besides its items.
struct TItemListOptions {
    // Only the item of this ID (when not empty).
    QString FilterID;
    // By artist, then title, ordinally.
    bool Sorted = false;
    // At most this many items of the source table (0: all); which ones is up to the
    // database.
    int Limit = 0;
    bool WithIcons = false;
    // The reference time of "LastUse", "NextUse" and "LastPlayed".
    TDateTime Slot = 0;
    int Station = 0;
    // The list only goes out as JSON text: the records made straight from the rows are
    // written as text at once, and the list is a TPersistentArrayText.
    bool AsText = false;
};

class TItemDict {
public:
    TItemDict(const Ref<IInstanceData>& iInstance, TDBSQLServerType iServerType,
        SQLConnectionPtr iConnection);
    // Out of line: the instance's interface is not needed to hold it.
    ~TItemDict();

    // The items of the IDs listed in iTable that exist; items reached only as content of
    // a requested container are in their containers, not in the answer.
    TPlaylistItemDict LoadItemDict(const QString& iTable, bool iWithIcons);
    // The same for the IDs that iSelect, a query of one column "idx" (NULLs and duplicates
    // allowed), selects with the values iBind binds: no table of the caller's is needed
    // (on PostgreSQL none at all: each query of the load selects the IDs itself). The
    // caller's queries iAlso run with the dictionary's, on PostgreSQL in the same round
    // trip; their results come in oAlso, in order.
    TPlaylistItemDict LoadItemDictOf(const QString& iSelect,
        const std::function<void(const SQLStatementPtr&)>& iBind, bool iWithIcons,
        const std::vector<SQLStatementPtr>& iAlso = {},
        std::vector<SQLResultSetPtr>* oAlso = nullptr);
    // One item, with its icon; EDBBackendException404 "The requested resource was not
    // found." when the text is no number or names no item.
    Ref<IPlaylistItem> LoadItem(const QString& iID);
    // The item records of the IDs in iTable with the list members "LastUse", "NextUse",
    // "LastPlayed", "Folders" and "Restrictions" of the station. With a filter ID the
    // rows of other IDs may be deleted from iTable.
    Ref<IPersistentArray> ServeItemList(const QString& iTable, const TItemListOptions& iOptions);
    // The same for the IDs that iSelect, a query of one column "idx" that names each item
    // once and no NULL (on PostgreSQL it may name one more than once, and NULL), selects
    // with the values iBind binds: they go to the dictionary's own table at once, with no
    // table of the caller's (on MySQL, where none of them holds other items, to no table:
    // each query of the load selects them).
    Ref<IPersistentArray> ServeItemListOf(const QString& iSelect,
        const std::function<void(const SQLStatementPtr&)>& iBind, const TItemListOptions& iOptions);
    // The same for the IDs of a list (repeats allowed), on PostgreSQL only (WorkInArrays):
    // the IDs go to the load's queries as they are, in order and each once, and only the
    // content of their containers is read before them. The limit takes the first IDs of
    // the list, repeats counted, as it takes the first rows of a select.
    Ref<IPersistentArray> ServeItemListOfIDs(
        std::vector<int> iIDs, const TItemListOptions& iOptions);

    // With the check on, every list record made straight from the rows is compared with
    // the one its item gives; a difference raises EAssertionFailed naming both. For tests.
    static void SetRecordCheck(bool iOn);

private:
    struct TWorkEntry;
    struct TWork;
    struct TAhead;
    struct TWrittenRecords;
    // A requested item and its record, by ascending ID; the item goes once the call ends
    // unless it keeps it. Where the items go with the call, a record made straight from
    // its rows comes with no item.
    using TEachItem = std::function<void(int, Ref<IPlaylistItem>, Ref<IPersistentObject>)>;
    // An item of a list: its sort keys and its record.
    // Where the record was written as text (see TWrittenRecords), Piece is its place
    // there and Record the object of the members added to it.
    struct TListEntry {
        int ID;
        QString Artist;
        QString Title;
        Ref<IPersistentObject> Record;
        int Piece = -1;
    };

    // The items of LoadItemDict, each handed to iEach, with iWorkTable, a temporary table
    // (idx primary key, or without index where LateIndex, requested INT) of the caller's,
    // which is left holding the requested IDs (requested 1) and those of their content
    // (0), idx unique and indexed where it is large. The requested IDs are in iWorkTable
    // already (FillWork), fRequestedRows of them. With iItemsGoWithTheCall the caller
    // keeps no item: the items of the call then share one lock instead of making one each,
    // and where every other result comes before the item rows (see RowsFirst), an item no
    // container of the load holds or is goes to iEach as soon as its row is read, out of
    // the order of IDs.
    // With fWorkSelect set, iWorkTable is that query in parentheses, each query's values bound
    // by fBindWork; with fWorkArrays set, it is the table of ReadWorkArrays, which has
    // expanded the containers already. iAlso and oAlso as LoadItemDictOf takes them.
    void LoadItems(const QString& iWorkTable, bool iWithIcons, const TEachItem& iEach,
        bool iItemsGoWithTheCall = false, const std::vector<SQLStatementPtr>& iAlso = {},
        std::vector<SQLResultSetPtr>* oAlso = nullptr);
    // The steps of LoadItems: the index and the container content of a work table of the
    // caller's (true: the few IDs are better looked up by keys); the queries; sending them;
    // each container's content.
    struct TLoadQueries;
    struct TLoadBatches;
    bool ExpandWork(const QString& iTable);
    TLoadQueries LoadQueries(
        const QString& iTable, bool iWithIcons, bool iByKeys, bool iEarly) const;
    void SendLoadQueries(
        TLoadQueries& ioQueries, std::size_t iAlsoCount, bool iEarly, TLoadBatches& oBatches);
    void LoadAllContent(TWork& ioWork, const SQLResultSetPtr& iContent);
    // An item of the class; iLock, when given, is the lock it takes from the start.
    Ref<IPlaylistItem> CreateItem(const QString& iClassName, IMutex* iLock = nullptr);
    Ref<IPlaylistItem> CreateItemFromXML(const QString& iXML);
    // The builder of the file class's list records from the rows, or none (see
    // fFileRecords).
    TItemRowRecord* FileRecords();
    // Adds the content of the table's containers that it does not hold yet (requested 0):
    // the rows added, 0 once every level is in.
    int ExpandContainers(const QString& iTable);
    // The statement of one level of that, but on MySQL (which takes several).
    SQLStatementPtr ExpansionStatement(const QString& iTable);
    // Whether the work table's index is built after the requested IDs are in: PostgreSQL
    // builds it at once for less than it takes to keep it up to date row by row.
    bool LateIndex() const;
    // The select of the item rows of the IDs in iTable; with iItemsOnly, of the items
    // table alone (every row requested), which the caller restricts.
    QString RowsSQL(const QString& iTable, bool iItemsOnly = false) const;
    // Whether the item rows are asked for before their attributes and cue markers: where
    // the server runs the later queries while the items are made (PostgreSQL).
    bool RowsFirst() const;
    // Takes the results of the item rows from ioRows and (but on MySQL) of their
    // attributes and cue markers from ioOthers (the same batch where the rows come first),
    // in the order LoadItems asks for them, and where they come first those of the icons,
    // cue data and container content into ioAhead.
    void LoadRows(ISQLQueryBatch& ioRows, ISQLQueryBatch& ioOthers, TWork& ioWork,
        IMutex* iItemLock, TAhead& ioAhead);
    struct TRowLoad;
    void LoadIcons(const SQLResultSetPtr& iRows, TWork& ioWork);
    void LoadCueData(const SQLResultSetPtr& iRows, TWork& ioWork);
    void LoadContainerContent(TWorkEntry& ioEntry, TWork& ioWork, ISQLResultSet& iContent);
    // The item's record with what the rows add to it; its times' texts come from the two
    // (the records of one load share equal ones).
    static Ref<IPersistentObject> RecordOf(
        const TWorkEntry& iEntry, TISOText& ioCreated, TISOText& ioUpdated);
    // In the check: the record made straight from the rows (iMade, or its text) must be
    // the one the item gives (iSaved); EAssertionFailed naming both.
    void CheckRecord(
        int iID, const Ref<IPersistentObject>& iMade, const Ref<IPersistentObject>& iSaved) const;
    // The list of the IDs already in iWork, fRequestedRows of them.
    Ref<IPersistentArray> ServeWork(const QString& iWork, const TItemListOptions& iOptions);
    // Gives each entry whose record is a written one's members its Piece, and with
    // iSortTexts its artist and title where it has none.
    static void FindWrittenRecords(
        const TWrittenRecords& iWritten, std::vector<TListEntry>& ioEntries, bool iSortTexts);
    // The list of the entries in that order as text.
    static Ref<IPersistentArray> ListText(
        const TWrittenRecords& iWritten, const std::vector<TListEntry*>& iOrder);
    // The queries of the list members of the requested items of iWorkTable, once LoadItems
    // has filled it: their uses, folder memberships and restrictions, in this order, and
    // where the server works ahead (RowsFirst) the folders the memberships name.
    std::vector<SQLStatementPtr> ListMemberQueries(
        const QString& iWorkTable, const TItemListOptions& iOptions);
    // The members from the results of those queries; iEntries by ascending ID. Where the
    // list is made as text (ioWritten), a written record's members are written as text
    // beside it (TWrittenRecords::Members) instead of going into its members object.
    void AddListMembers(const std::vector<SQLResultSetPtr>& iResults,
        const std::vector<TListEntry>& iEntries, TWrittenRecords* ioWritten);
    struct TListFolders;
    struct TMembersText;
    struct TMembersObjects;
    // The folders of the rows (item, folder) of the memberships; the folders' rows (idx,
    // name, by name) are iFolders where the caller asked for them, else read here.
    TListFolders ReadFolders(SQLResultSetPtr iMemberships, SQLResultSetPtr iFolders);
    // A work table of LoadItems (idx, requested), made by FillWork, which runs its creation
    // and iFill, the statement that puts the requested IDs into it, in one batch, and sets
    // fRequestedRows to their number.
    TSQLTempTable WorkTable() const;
    void FillWork(const TSQLTempTable& iWork, const SQLStatementPtr& iFill);
    // The statement that puts the IDs of iTable, the caller's table (duplicates allowed),
    // into iWork as requested ones, each once.
    SQLStatementPtr FillFrom(const TSQLTempTable& iWork, const QString& iTable) const;
    // Whether the rows of a work table go with each query as arrays of IDs instead
    // (PostgreSQL): a temporary table, made and dropped by every request, costs the
    // server more than the arrays, and the queries' texts stay the same from request to
    // request, so the server keeps their plans.
    bool WorkInArrays() const;
    // Reads the work rows of the IDs that iSelect (a query of one column "idx", NULLs and
    // duplicates allowed) selects with the values iBind binds, with the content of their
    // containers at every level, into fWorkArrays; the work table that the queries of the
    // load then name, in parentheses.
    QString ReadWorkArrays(
        const QString& iSelect, const std::function<void(const SQLStatementPtr&)>& iBind);
    // The same for requested IDs known already, ascending and each once: the content of
    // their containers is read alone.
    QString ReadWorkArraysOfIDs(const std::vector<int>& iIDs);
    // fWorkArrays and fRequestedRows of the requested IDs and those of their content, as
    // array texts without their braces.
    QString SetWorkArrays(const QString& iRequested, const QString& iContent);
    // The query of one column "idx", requested 1 or 0, of the IDs iSelect selects and their
    // containers' content at every level (UNION ends a container that holds itself).
    static QString ReachedSQL(const QString& iSelect);
    // The same as one row of two array texts: the requested IDs (each once, no NULL) and
    // those of their containers' content that are not requested; NULL for an empty one.
    static QString ReachedArraysSQL(const QString& iSelect);
    // Whether a container among the IDs that iSelect selects with the values iBind binds
    // holds other items, whose rows a load then reads as well.
    bool HoldsContent(
        const QString& iSelect, const std::function<void(const SQLStatementPtr&)>& iBind) const;
    // A query of a load, with the values of fBindWork and fWorkArrays it names bound.
    SQLStatementPtr WorkQuery(const QString& iSQL) const;
    SQLResultSetPtr Query(const QString& iSQL);
    int Execute(const QString& iSQL);

    Ref<IInstanceData> fInstance;
    TDBSQLServerType fServerType;
    SQLConnectionPtr fConnection;
    // What LoadItemDictOf put into its work table.
    int fRequestedRows = 0;
    // The query LoadItemDictOf (and on MySQL ServeItemListOf) reads the work rows (idx,
    // requested) with instead of a table, and what it binds in each query that holds it.
    QString fWorkSelect;
    std::function<void(const SQLStatementPtr&)> fBindWork;
    // The work rows that ReadWorkArrays read, as array texts: every ID, the requested ones
    // and the others.
    struct TWorkArrays {
        QString All;
        QString Requested;
        QString Content;
    };
    std::optional<TWorkArrays> fWorkArrays;
    // The item classes by class ID, as far as a load has asked for them: a few, so a
    // comparison of each costs less than hashing the ID of every row.
    std::vector<std::pair<QString, Ref<IFactoryClass>>> fItemClasses;
    // The builder of file items' list records straight from their rows, made on first use
    // (FileRecords); none where the file class's records cannot be made so.
    std::unique_ptr<TItemRowRecord> fFileRecords;
    bool fFileRecordsAsked = false;
    // While ServeWork makes a list as text, where the records made straight from the rows
    // are written.
    TWrittenRecords* fWritten = nullptr;
    static std::atomic<bool> sCheckRecords;
};
