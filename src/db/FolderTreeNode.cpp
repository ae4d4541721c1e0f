/*
 * Turns the flat list of folder records, each naming its parent, into a tree of nodes, and the
 * tree into indented lines for display. Records are first grouped by parent and then attached from
 * the root downwards. A node owns its subfolders and keeps a plain pointer to its parent, which
 * the search for full names follows upwards; the pointers are valid as long as the root lives.
 */
#include "db/intf/FolderTreeNode.h"

#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QHash>
#include <QSet>

TDBFolderTreeNode::TDBFolderTreeNode(QString iID, QString iName)
    : fID(std::move(iID))
    , fName(std::move(iName))
{
}

// The returned pointer stays valid when more subfolders are added: the list may move its owning
// pointers, but not the nodes.
TDBFolderTreeNode* TDBFolderTreeNode::AddSubfolder(std::unique_ptr<TDBFolderTreeNode> iNode)
{
    iNode->fParent = this;
    fSubfolders.push_back(std::move(iNode));
    return fSubfolders.back().get();
}

// Searches this node and then its subfolders, depth first. An empty ID means the "unsorted" node.
// When nothing is found, oNode is left as it was.
bool TDBFolderTreeNode::FindByID(const QString& iID, const TDBFolderTreeNode*& oNode) const
{
    const QString& id = iID.isEmpty() ? kUnsortedID : iID;
    if (fID == id) {
        oNode = this;
        return true;
    }
    for (const auto& sub : fSubfolders)
        if (sub->FindByID(id, oNode))
            return true;
    return false;
}

QString TDBFolderTreeNode::NameOfID(const QString& iID) const
{
    const TDBFolderTreeNode* node = nullptr;
    if (FindByID(iID, node))
        return node->fName;
    return iID.isEmpty() ? QString() : QStringLiteral("?");
}

// Joins the names from the top folder down to the found one. The walk stops before the node
// without a parent, so the nameless root adds no leading delimiter: "Jazz" below "Music" gives
// "Music/Jazz" with "/".
QString TDBFolderTreeNode::FullNameOfID(const QString& iID, const QString& iDelimiter) const
{
    const TDBFolderTreeNode* node = nullptr;
    if (!FindByID(iID, node))
        return iID.isEmpty() ? QString() : QStringLiteral("?");
    QString name = node->fName;
    for (const TDBFolderTreeNode* p = node->fParent; p && p->fParent; p = p->fParent)
        name = p->fName + iDelimiter + name;
    return name;
}

std::unique_ptr<TDBFolderTreeNode> BuildFolderTree(
    const Ref<IPersistentArray>& iFolders, bool iWithUnsorted)
{
    struct TRecord {
        QString ID;
        QString Name;
    };
    QHash<QString, std::vector<TRecord>> byParent;
    // A null list counts as empty and gives a tree with just the root.
    for (int i = 0; iFolders && i < iFolders->GetCount(); ++i) {
        Ref<IPersistentObject> r = iFolders->GetItem(i)->AsObject();
        if (!r)
            continue;
        // A record without a parent goes to the top level. One whose parent is not reachable from
        // the root is never attached and is missing from the tree.
        const QString parent = r->FindString(QStringLiteral("Parent"), TDBFolderTreeNode::kRootID);
        byParent[parent].push_back(TRecord { r->FindString(QStringLiteral("ID"), QString()),
            r->FindString(QStringLiteral("Name"), QString()) });
    }
    auto root = std::make_unique<TDBFolderTreeNode>(TDBFolderTreeNode::kRootID, QString());
    // Depth first with an explicit stack and a visited set: a folder is attached once, so
    // records that point at each other (or a folder that is its own parent) end.
    QSet<QString> visited { TDBFolderTreeNode::kRootID };
    std::vector<TDBFolderTreeNode*> stack { root.get() };
    auto attach = [&](TDBFolderTreeNode* iNode) {
        std::vector<TDBFolderTreeNode*> added;
        for (const TRecord& r : byParent.value(iNode->ID())) {
            if (visited.contains(r.ID))
                continue;
            visited.insert(r.ID);
            added.push_back(iNode->AddSubfolder(std::make_unique<TDBFolderTreeNode>(r.ID, r.Name)));
        }
        return added;
    };
    // Children of a node are attached in record order before its grandchildren; the
    // resulting tree is the same as a recursive walk's.
    while (!stack.empty()) {
        TDBFolderTreeNode* node = stack.back();
        stack.pop_back();
        std::vector<TDBFolderTreeNode*> added = attach(node);
        // Pushed in reverse so that the first child is taken from the stack first. This decides
        // where an ID listed under several parents ends up.
        for (auto it = added.rbegin(); it != added.rend(); ++it)
            stack.push_back(*it);
    }
    if (iWithUnsorted)
        root->AddSubfolder(
            std::make_unique<TDBFolderTreeNode>(TDBFolderTreeNode::kUnsortedID, _("Unsorted")));
    return root;
}

std::vector<TFolderLine> FolderTreeToLines(
    const Ref<IPersistentArray>& iFolders, bool iWithUnsorted)
{
    std::vector<TFolderLine> lines;
    const auto root = BuildFolderTree(iFolders, iWithUnsorted);
    struct TWalk {
        std::vector<TFolderLine>& Lines;
        void operator()(const TDBFolderTreeNode& iNode, int iDepth)
        {
            for (const auto& sub : iNode.Subfolders()) {
                // The root itself gives no line, and its children have depth 0: folder 3 "Jazz"
                // below folder 1 "Music" gives "1=Music" at 0 and "3=Jazz" at 1.
                Lines.push_back(TFolderLine { sub->ID() + QLatin1Char('=') + sub->Name(), iDepth });
                (*this)(*sub, iDepth + 1);
            }
        }
    } walk { lines };
    walk(*root, 0);
    return lines;
}

Ref<IStrings> FolderTreeToStrings(const Ref<IPersistentArray>& iFolders, bool iWithUnsorted)
{
    Ref<IStrings> result = CreateStrings();
    // The depth travels as the number attached to each string.
    for (const TFolderLine& line : FolderTreeToLines(iFolders, iWithUnsorted))
        result->AddObject(line.Text, static_cast<std::uint32_t>(line.Depth));
    return result;
}
