#pragma once

// TScriptDatabase (class ID "Script"): a library database whose operations a script file
// carries out. Connecting compiles the file ("Filename") and runs its main block, then
// calls the script's Connect; disconnecting calls Disconnect and frees the script. The
// operations call the script's procedures, found by name without regard to case:
//   SearchItems(iTerm: string; iResult: IPlaylist)
//   function CreatePlaylistItem(iID: string): IPlaylistItem      (required)
//   SavePlaylistItem(iItem: IPlaylistItem)                       (required)
//   GetPlaylist(iPlaylist: IPlaylist; iSlot: TDateTime)
//   FillDatabaseTree(iTree: IDatabaseTree; iParent: cardinal; iDatabase: IDatabase;
//     iNodeType: TDatabaseTreeNodeType; iCaption: string; iDuration: TTimeValue;
//     iExpectChildren: boolean; iData: string), the parent node's data field by field;
//     the script adds the children with iTree.AddNode(iParent, ...)
//   function ReverseLookup(iFilename: string): IPlaylistItem
//   function GetCapabilities: TDatabaseCapabilities
//   function ConnectionAlive: boolean
//   ExecuteSQL(iStatement: string)
// An optional one the script lacks does nothing (no items, an empty set, alive); a
// required one raises "Missing function or procedure: <name>". Every item the script
// hands out carries the database's unique ID, "script:" and the file name.
//
// Threads: every call into the script runs under the object's update lock, on the
// calling thread, one at a time.

#include "scripting/intf/ScriptDatabaseIntf.h"

#include "db/BaseAutoLockingDatabase.h"

#include "platform/pascalscript/Value.h"

#include <functional>
#include <memory>

class TQuorvaneScript;

class TScriptDatabase : public TBaseAutoLockingDatabase, public virtual IScriptDatabase {
public:
    static const TClassInfo& ClassInfo();

    explicit TScriptDatabase(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    QString GetUniqueID() override;
    TDatabaseCapabilities GetCapabilities() override;
    QString GetFilename();
    void SetFilename(const QString& iValue);

protected:
    ~TScriptDatabase() override;

    QString GetDefaultCaption() override;
    bool CheckConnection() override;
    void DoConnect() override;
    void DoDisconnect() override;
    int ExecuteSQLStatement(const QString& iStatement, const QVariantMap& iParameters) override;
    Ref<IPlaylistItem> DoCreatePlaylistItem(const QString& iID) override;
    void DoSavePlaylistItem(const Ref<IPlaylistItem>& iItem) override;
    Ref<IPlaylist> DoGetPlaylist(TDateTime iSlot, int iSubPlaylist) override;
    Ref<IDatabaseSearchHandler> DoSearchItems(
        const TDatabaseSearchOptions& iOptions, const Ref<IPlaylist>& iResult) override;
    void DoFillDatabaseTree(
        IDatabaseTree& iTree, void* iParent, const TDatabaseNodeData& iParentData) override;
    Ref<IPlaylistItem> DoReverseLookup(const QString& iFilename) override;

private:
    using TMethod = std::function<pascalscript::TValue(pascalscript::TValues)>;

    // The script's function or procedure; with iForce a missing one (or no script)
    // raises, else it is empty.
    TMethod GetMethod(const QString& iName, bool iForce);
    // The item marked as this database's; null stays null.
    Ref<IPlaylistItem> Marked(const Ref<IPlaylistItem>& iItem);
    void MarkItems(const Ref<IPlaylist>& iPlaylist);

    std::unique_ptr<TQuorvaneScript> fScript;
    QString fFilename;
};
