#pragma once

// The database browser's tree as a script fills one level of it: IDatabaseTree of the
// scripts, whose AddNode takes the parent as a number the script was handed (the level's
// parent) or got back from an earlier AddNode, and answers the new node's number. A node
// the script leaves without a database belongs to the database that fills the tree.
//
// Threads: the thread of the fill that made it; it lives only while the fill runs (a
// script that keeps it finds a tree that adds nothing and raises).

#include "db/intf/DatabaseTreeIntf.h"

#include "core/InterfacedObject.h"

#include <cstdint>
#include <vector>

class IScriptDatabaseTree : public virtual IInterface {
public:
    // The GUID scripts know IDatabaseTree by.
    static constexpr TGUID IID = TGUID::FromString("{AEC7C62E-A7CA-D996-DEB3-9270A9643B0C}");

    virtual std::uint32_t AddNode(std::uint32_t iParent, const TDatabaseNodeData& iData) = 0;
};

class TScriptDatabaseTree : public TInterfacedObject, public virtual IScriptDatabaseTree {
public:
    // iParent is number 1.
    TScriptDatabaseTree(IDatabaseTree& iTree, void* iParent, Ref<IDatabase> iDatabase);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // Raises for a number it did not hand out, and once Close was called.
    std::uint32_t AddNode(std::uint32_t iParent, const TDatabaseNodeData& iData) override;
    // The fill is over: the tree is no longer reached.
    void Close();

    static constexpr std::uint32_t kParent = 1;

private:
    IDatabaseTree* fTree;
    Ref<IDatabase> fDatabase;
    std::vector<void*> fNodes;
};
