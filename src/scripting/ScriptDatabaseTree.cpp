/*
 * Lets a script name browser tree nodes by number: fNodes holds the node pointers, and a node's
 * number is its index plus one.
 */
#include "scripting/ScriptDatabaseTree.h"

#include "core/Exception.h"
#include "app/DatabaseIntf.h"
#include "playlist/intf/PlaylistItemIntf.h"

TScriptDatabaseTree::TScriptDatabaseTree(
    IDatabaseTree& iTree, void* iParent, Ref<IDatabase> iDatabase)
    : fTree(&iTree)
    , fDatabase(std::move(iDatabase))
    , fNodes { iParent }
{
}

HRESULT TScriptDatabaseTree::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IScriptDatabaseTree>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TInterfacedObject::QueryInterface(iIID, oObject);
}

std::uint32_t TScriptDatabaseTree::AddNode(std::uint32_t iParent, const TDatabaseNodeData& iData)
{
    if (!fTree)
        throw Exception(QStringLiteral("The database tree is no longer being filled"));
    // With the parent and two added nodes, 1 to 3 are accepted, while 0 and 4 raise.
    if (iParent < kParent || iParent > fNodes.size())
        throw Exception(QStringLiteral("Unknown database tree node %1").arg(iParent));
    TDatabaseNodeData data = iData;
    if (!data.Database)
        data.Database = fDatabase;
    // The first node added under parent 1 uses fNodes[0] and becomes number 2.
    fNodes.push_back(fTree->AddNode(fNodes[iParent - 1], data));
    return static_cast<std::uint32_t>(fNodes.size());
}

void TScriptDatabaseTree::Close()
{
    // AddNode tests this null; releasing fDatabase keeps a tree the script still holds from
    // holding the database too.
    fTree = nullptr;
    fDatabase = nullptr;
}
