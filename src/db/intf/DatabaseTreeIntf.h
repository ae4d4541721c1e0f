#pragma once

// The database browser's tree as a database fills it: each node names its database, its
// kind (TDatabaseTreeNodeType) and the data its children are found by.

#include "core/Interface.h"

#include <QString>

#include <cstdint>

class IDatabase;
class IPlaylistItem;

// Node kinds of the music databases' tree.
enum TDatabaseTreeNodeType : std::uint8_t {
    dntDatabase = 0,
    dntItem = 1,
    dntFolders = 5,
    dntArtists = 6,
    dntFolder = 7,
    dntAttributes = 8,
    dntAttribute = 9,
    dntAttributeValue = 10,
    dntDateGroup = 11,
    dntTypes = 12,
    dntType = 13,
    dntArtist = 14,
    dntArtistNotSet = 15,
    dntAdvertising = 16,
    dntCampaignsCurrent = 17,
    dntCampaignsAll = 18,
    // The database program's library tree only.
    dntUnsorted = 19,
    dntStorages = 20,
    dntStorage = 21,
    dntEverything = 22,
};

// Date groups (sub-type of dntDateGroup): years, months and days of date and date-time
// attributes.
enum TDatabaseDateGroup {
    ddgDateYear = 0,
    ddgDateMonth = 1,
    ddgDateTimeYear = 2,
    ddgDateTimeMonth = 3,
    ddgDateTimeDay = 4,
};

struct TDatabaseNodeData {
    Ref<IDatabase> Database;
    std::uint8_t NodeType = dntDatabase;
    QString Caption;
    // Seconds.
    double Duration = 0;
    bool ExpectChildren = false;
    QString Data;
    QString Data2;
    int SubType = 0;
    Ref<IPlaylistItem> Item;
};

class IDatabaseTree {
public:
    // Adds a child of iParent (null: a top-level node); answers the new node's handle.
    virtual void* AddNode(void* iParent, const TDatabaseNodeData& iNode) = 0;

protected:
    ~IDatabaseTree() = default;
};
