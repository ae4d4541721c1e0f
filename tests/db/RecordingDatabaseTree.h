#pragma once

// A browse tree that keeps the nodes a database's fill adds, in order, for the tests of
// the databases' trees.

#include "db/intf/DatabaseTreeIntf.h"

#include "app/DatabaseIntf.h"
#include "playlist/intf/PlaylistItemIntf.h"

#include <QStringList>

#include <vector>

class TRecordingDatabaseTree : public IDatabaseTree {
public:
    void* AddNode(void*, const TDatabaseNodeData& iNode) override
    {
        Nodes.push_back(iNode);
        return nullptr;
    }
    QStringList Captions() const
    {
        QStringList captions;
        for (const TDatabaseNodeData& node : Nodes)
            captions.append(node.Caption);
        return captions;
    }
    std::vector<TDatabaseNodeData> Nodes;
};
