#pragma once

// TDBFolderChecks: the tri-state check of every folder of an item's folder assignment,
// without widgets. The folders are those of the library's tree below its root, "unsorted"
// included, depth first in the tree's order. Loaded from the item's folders, each of them is
// checked and every folder above one is mixed; an item in no folder has "unsorted" checked.
// A user's check marks every unchecked folder above it mixed; an uncheck walks up from the
// folder while the folder is not checked: a folder with a checked or mixed subfolder becomes
// mixed and the walk ends, any other becomes unchecked and the walk goes on. Only fully
// checked folders are the item's folders; "unsorted" is none of them (checking it alone
// leaves the item in no folder). Main thread only.

#include <QString>
#include <QStringList>

#include <map>

class TDBFolderTreeNode;

class TDBFolderChecks {
public:
    enum TState { csUnchecked, csMixed, csChecked };

    // The tree must outlive this object.
    explicit TDBFolderChecks(const TDBFolderTreeNode& iRoot);

    // Clears Changed.
    void Load(const QStringList& iItemFolders);
    // Unknown IDs are unchecked.
    TState State(const QString& iID) const;
    // A user's check or uncheck; unknown IDs change nothing.
    void SetChecked(const QString& iID, bool iChecked);
    bool Changed() const { return fChanged; }
    // The fully checked folders in tree order, without "unsorted".
    QStringList ItemFolders() const;

private:
    const TDBFolderTreeNode* Find(const QString& iID) const;
    TState& At(const TDBFolderTreeNode* iNode) { return fStates[iNode]; }
    TState StateOf(const TDBFolderTreeNode* iNode) const;
    void MarkAncestorsMixed(const TDBFolderTreeNode* iNode);

    const TDBFolderTreeNode& fRoot;
    std::map<const TDBFolderTreeNode*, TState> fStates;
    bool fChanged = false;
};
