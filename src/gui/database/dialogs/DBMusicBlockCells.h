#pragma once

// What the music block list shows of an entry, column by column: its 1-based position;
// for a folder entry the folder's path ("Music > Pop", with " (+ subfolders)" when its
// subfolders count too) and its filters ("Type=Jingle", then the attribute conditions,
// joined by ", "); for a specific item its description. A path too wide for its cell
// loses its leading folders first: "... > Pop (+ subfolders)".

#include "core/Interface.h"

#include <QString>

#include <functional>

class IDBMusicBlockConfigItem;
class TDBFolderTreeNode;

class TDBMusicBlockCells {
public:
    enum TColumn { colPosition, colFolderItem, colFilter, colColumnCount };

    // iDescribeItem names a specific item ("ID: Title").
    static QString Text(const Ref<IDBMusicBlockConfigItem>& iEntry, int iColumn, int iRow,
        const TDBFolderTreeNode* iFolders,
        const std::function<QString(const QString& iItemID)>& iDescribeItem);
    static QString FolderPath(
        const TDBFolderTreeNode* iFolders, const QString& iFolderID, bool iRecursive);
    static QString FilterText(const Ref<IDBMusicBlockConfigItem>& iEntry);
    // iText when it fits; else "... > " and the rest after dropping leading parts up to
    // " > " until that fits (or no " > " is left).
    static QString ElideLeft(
        const QString& iText, const std::function<bool(const QString& iShown)>& iFits);
};
