#pragma once

// TDBFolderTreeNode: the library's folder tree built from folder records ({"ID", "Name",
// "Parent"}). The root has the ID "root"; the pseudo-folder of items in no folder has the
// ID "unsorted". A node owns its subfolders. Records whose parent chain does not reach the
// root, cycles among them included, are not in the tree: every ID is attached once.

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class IPersistentArray;
class IStrings;
template <class T> class Ref;

class TDBFolderTreeNode {
public:
    static inline const QString kRootID = QStringLiteral("root");
    static inline const QString kUnsortedID = QStringLiteral("unsorted");

    TDBFolderTreeNode(QString iID, QString iName);

    const QString& ID() const { return fID; }
    const QString& Name() const { return fName; }
    TDBFolderTreeNode* Parent() const { return fParent; }
    const std::vector<std::unique_ptr<TDBFolderTreeNode>>& Subfolders() const
    {
        return fSubfolders;
    }

    // Appends the node and makes this its parent; answers it.
    TDBFolderTreeNode* AddSubfolder(std::unique_ptr<TDBFolderTreeNode> iNode);
    // This node or the first below it, depth first, with that ID; an empty ID means
    // "unsorted".
    bool FindByID(const QString& iID, const TDBFolderTreeNode*& oNode) const;
    // The name; "?" for an unknown ID, empty for an empty one.
    QString NameOfID(const QString& iID) const;
    // The names from below the root down to the node, joined by iDelimiter.
    QString FullNameOfID(const QString& iID, const QString& iDelimiter) const;

private:
    QString fID;
    QString fName;
    TDBFolderTreeNode* fParent = nullptr;
    std::vector<std::unique_ptr<TDBFolderTreeNode>> fSubfolders;
};

// The tree of the records, with "unsorted" (named "Unsorted") last when asked.
std::unique_ptr<TDBFolderTreeNode> BuildFolderTree(
    const Ref<IPersistentArray>& iFolders, bool iWithUnsorted);

// One line "ID=Name" per folder, depth first from the top-level folders, each with its
// depth (0 for top-level folders).
struct TFolderLine {
    QString Text;
    int Depth = 0;
};
std::vector<TFolderLine> FolderTreeToLines(
    const Ref<IPersistentArray>& iFolders, bool iWithUnsorted);
// The same lines as a string list, each with its depth as the line's object.
Ref<IStrings> FolderTreeToStrings(const Ref<IPersistentArray>& iFolders, bool iWithUnsorted);
