#include "gui/database/common/DBBrowserRules.h"

#include "core/Exception.h"
#include "core/QuorvaneTypes.h"
#include "core/Translate.h"

namespace {

bool SameNode(const TDatabaseNodeData& iA, const TDatabaseNodeData* iB)
{
    return iB && iA.NodeType == iB->NodeType && iA.Data == iB->Data && iA.Data2 == iB->Data2
        && iA.Caption == iB->Caption && iA.SubType == iB->SubType;
}

} // namespace

TDBBrowserRules::TFilter TDBBrowserRules::ItemFilter(
    const TDatabaseNodeData& iNode, bool iRecursiveFolders)
{
    TFilter filter;
    filter.HasList = true;
    QStringList& p = filter.Parameters;
    switch (iNode.NodeType) {
    case dntUnsorted:
        p << QStringLiteral("folder=unsorted");
        break;
    case dntFolder:
        p << QStringLiteral("folder=") + iNode.Data;
        if (iRecursiveFolders)
            p << QStringLiteral("recursive=true");
        break;
    case dntAttribute:
        p << QStringLiteral("attribute=") + iNode.Caption;
        break;
    case dntAttributeValue:
        p << QStringLiteral("attribute=") + iNode.Data << QStringLiteral("value=") + iNode.Data2;
        break;
    case dntDateGroup:
        p << QStringLiteral("attribute=") + iNode.Data << QStringLiteral("prefix=") + iNode.Data2;
        break;
    case dntStorage:
        p << QStringLiteral("storage=") + iNode.Data;
        break;
    case dntArtist:
        p << QStringLiteral("artist=") + iNode.Caption;
        break;
    case dntArtistNotSet:
        // The items without an artist, not every item.
        p << QStringLiteral("artist=");
        break;
    case dntType:
        p << QStringLiteral("type=") + iNode.Data;
        break;
    case dntCampaignsCurrent:
        p << QStringLiteral("withcampaign=current");
        break;
    case dntCampaignsAll:
        p << QStringLiteral("withcampaign=all");
        break;
    case dntEverything:
        break;
    default:
        filter.HasList = false;
        break;
    }
    return filter;
}

bool TDBBrowserRules::AcceptsItems(
    const TDatabaseNodeData& iTarget, const TDatabaseNodeData* iFocused, TDBUserLevel iLevel)
{
    if (SameNode(iTarget, iFocused))
        return false;
    switch (iTarget.NodeType) {
    case dntUnsorted:
    case dntFolder:
        return iLevel >= ulFolderManager;
    case dntType:
        return iLevel >= ulManager;
    default:
        return false;
    }
}

TDBBrowserRules::TItemDrop TDBBrowserRules::ItemDrop(const TDatabaseNodeData& iTarget,
    const TDatabaseNodeData* iFocused, bool iCopy, TDBUserLevel iLevel)
{
    const int focused = iFocused ? iFocused->NodeType : -1;
    TItemDrop drop;
    if (iTarget.NodeType == dntFolder && iLevel >= ulFolderManager) {
        drop.Path = QStringLiteral("/folders/") + iTarget.Data + QStringLiteral("/items");
        if (iCopy) {
            drop.Parameters << QStringLiteral("add");
        } else if (focused == dntFolder) {
            drop.Parameters << QStringLiteral("movefrom=") + iFocused->Data;
            drop.RowsLeave = true;
        } else {
            drop.Parameters << QStringLiteral("move");
            drop.RowsLeave = focused == dntUnsorted;
        }
    } else if (iTarget.NodeType == dntUnsorted && iLevel >= ulFolderManager) {
        drop.Path = QStringLiteral("/items");
        drop.Parameters << QStringLiteral("deletefromallfolders");
        drop.RowsLeave = focused == dntUnsorted || focused == dntFolder;
    } else if (iTarget.NodeType == dntType && iLevel >= ulManager) {
        drop.Path = QStringLiteral("/items");
        drop.Parameters << QStringLiteral("settype=") + iTarget.Data;
        drop.RowsLeave = focused == dntType && iFocused->Data != iTarget.Data;
    } else {
        throw EMessage(_("Invalid node type"));
    }
    return drop;
}

bool TDBBrowserRules::CanRename(const TDatabaseNodeData& iNode, TDBUserLevel iLevel)
{
    return iNode.NodeType == dntFolder && iLevel >= ulFolderManager;
}
