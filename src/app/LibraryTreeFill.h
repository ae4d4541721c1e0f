#pragma once

// TLibraryTreeFill: what one level of a music library's tree holds and which requests find
// it, for both trees that show a library: the playout program's database browser
// (TBaseDBConnection::FillDatabaseTree, items below the folders, artists, types, values
// and campaigns) and the database program's library browser (Library: no items; storages
// and "Everything"; names sorted naturally; date groups newest first). Every node the fill
// adds carries Options().Database.
//
// Node data as the fill writes it: folders, storages: Data = the ID; item types: Data =
// the type's key; attribute values: Data = the attribute, Data2 = the value; date groups:
// Data = the attribute, Data2 = the prefix of the values below, SubType its level.
//
// Requests go through the access, for Station (empty: the access's default). Request
// errors pass to the caller. Any thread (the access serialises its requests).

#include "db/intf/DatabaseTreeIntf.h"

#include "core/Interface.h"

#include <QString>
#include <QStringList>

#include <vector>

class IDBAccess;
class IPersistentStorage;
class IStandardAttributeList;

class TLibraryTreeFill {
public:
    struct TOptions {
        Ref<IDatabase> Database;
        QString Station;
        // The database program's tree (see above); else the playout program's.
        bool Library = false;
        bool Advertising = false;
        // Where the kinds of attributes are looked up (a date attribute groups its values
        // by year, month and day), the first that knows the name.
        Ref<IStandardAttributeList> Attributes;
        Ref<IStandardAttributeList> MoreAttributes;
    };

    TLibraryTreeFill(const Ref<IDBAccess>& iAccess, TOptions iOptions);
    ~TLibraryTreeFill();

    const TOptions& Options() const { return fOptions; }

    // The children of a node of the kind and data iParentData holds, added to iTree below
    // iParent in the order they show.
    void Fill(IDatabaseTree& iTree, void* iParent, const TDatabaseNodeData& iParentData);

    // How an attribute's values are grouped: not, or by year, month (and day) of a date
    // or of a date and time.
    enum TGrouping { gNone, gDate, gDateTime };
    // The date grouping of attribute values: the values of ioValues that match the
    // level's pattern become groups (or, on the last level, value nodes), each group once,
    // in the order the tree shows them (with iNewestFirst the reverse of their first
    // values); the values that match nothing stay in ioValues. iLevel -1 groups an
    // attribute's own values by iGrouping; else it is the SubType of the group being
    // filled, whose prefix is iPrefix.
    static std::vector<TDatabaseNodeData> GroupValues(const QString& iAttribute,
        TGrouping iGrouping, int iLevel, const QString& iPrefix, QStringList& ioValues,
        bool iNewestFirst);

private:
    Ref<IPersistentStorage> Get(const QString& iPath, const QStringList& iParameters);
    QStringList Strings(const QStringList& iParameters);
    void Add(IDatabaseTree& iTree, void* iParent, TDatabaseNodeData iNode);
    void AddFolders(IDatabaseTree& iTree, void* iParent, const QString& iParentID);
    void AddItems(
        IDatabaseTree& iTree, void* iParent, const QStringList& iParameters, bool iWithArtist);
    TGrouping GroupingOf(const QString& iAttribute) const;

    Ref<IDBAccess> fAccess;
    TOptions fOptions;
};
