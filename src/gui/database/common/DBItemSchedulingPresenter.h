#pragma once

// TDBItemSchedulingPresenter: what the "Scheduling" page of a library item's properties
// shows and stores, without widgets: the item's folders (gui/database/common/
// DBFolderChecks.h) and its restrictions (gui/database/common/DBItemRestrictions.h) at one
// station. The station asked for is used when the database has it, else the database's
// default station. Editing takes the manager's level: below it nothing is sent. Saving
// sends the folders when they changed (the fully checked ones, in tree order), and the
// restrictions when they changed, for that station or, with ApplyToAll, once for every
// station of the database in its order.
//
// Threads: Load and Save send requests and may run on any one thread at a time; the rest
// is the main thread's between them.

#include "gui/database/common/DBItemRestrictions.h"

#include "db/intf/DBTypes.h"

#include <QString>

#include <memory>

class IDBAccess;
class TDBFolderChecks;
class TDBFolderTreeNode;

class TDBItemSchedulingPresenter {
public:
    TDBItemSchedulingPresenter(
        const Ref<IDBAccess>& iAccess, const QString& iItemID, const QString& iStation);
    ~TDBItemSchedulingPresenter();
    TDBItemSchedulingPresenter(const TDBItemSchedulingPresenter&) = delete;
    TDBItemSchedulingPresenter& operator=(const TDBItemSchedulingPresenter&) = delete;

    // The user's level, the folder tree, the station, the item's folders and restrictions;
    // a failing request raises. Clears the changes.
    void Load();

    bool CanEdit() const { return fCanEdit; }
    const QString& EffectiveStation() const { return fEffectiveStation; }
    const TDBStationInfoArray& Stations() const { return fStations; }
    // Null before Load.
    const TDBFolderTreeNode* FolderTree() const { return fTree.get(); }
    TDBFolderChecks& Folders() { return *fFolders; }

    // Edited in place; set RestrictionsChanged with every change.
    TDBItemRestrictions Restrictions;
    bool RestrictionsChanged = false;
    bool ApplyToAll = false;

    // Does nothing below the manager's level; a failing request raises.
    void Save();

private:
    Ref<IDBAccess> fAccess;
    QString fItemID;
    QString fStation;
    QString fEffectiveStation;
    TDBStationInfoArray fStations;
    std::unique_ptr<TDBFolderTreeNode> fTree;
    std::unique_ptr<TDBFolderChecks> fFolders;
    bool fCanEdit = false;
};
