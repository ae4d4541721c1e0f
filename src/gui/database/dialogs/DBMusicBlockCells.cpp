/*
 * Turns a music block entry into the texts of its list row and shortens a folder path to the width
 * of a cell. Text chooses by column and leaves paths and filters to the other functions. No state
 * is kept, and measuring stays with the caller, who passes in a test for what fits.
 */
#include "gui/database/dialogs/DBMusicBlockCells.h"

#include "gui/database/dialogs/DBTransitionRuleCells.h"

#include "scheduler/model/DBMusicTemplateIntf.h"

#include "db/intf/FolderTreeNode.h"

#include "core/EnumRoutines.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QStringList>

namespace {

const QString kPathSeparator = QStringLiteral(" > ");
// Built from kPathSeparator, so it must stay below it: these constants are initialised in the
// order they stand.
const QString kElidedPath = QStringLiteral("...") + kPathSeparator;

} // namespace

QString TDBMusicBlockCells::Text(const Ref<IDBMusicBlockConfigItem>& iEntry, int iColumn, int iRow,
    const TDBFolderTreeNode* iFolders,
    const std::function<QString(const QString& iItemID)>& iDescribeItem)
{
    if (!iEntry)
        return {};
    switch (iColumn) {
    case colPosition:
        return QString::number(iRow + 1);
    case colFolderItem:
        // Without a describing function the cell falls back to the bare item ID.
        if (iEntry->GetMode() == imSpecificItem)
            return iDescribeItem ? iDescribeItem(iEntry->GetItem()) : iEntry->GetItem();
        return FolderPath(iFolders, iEntry->GetFolder(), iEntry->GetRecursive());
    case colFilter:
        return FilterText(iEntry);
    default:
        return {};
    }
}

QString TDBMusicBlockCells::FolderPath(
    const TDBFolderTreeNode* iFolders, const QString& iFolderID, bool iRecursive)
{
    const QString path = iFolders ? iFolders->FullNameOfID(iFolderID, kPathSeparator) : iFolderID;
    return TDBTransitionRuleCells::WithSubfolders(path, iRecursive);
}

QString TDBMusicBlockCells::FilterText(const Ref<IDBMusicBlockConfigItem>& iEntry)
{
    if (!iEntry || iEntry->GetMode() == imSpecificItem)
        return {};
    QStringList parts;
    // pitUnknown stands for no type filter and adds no part.
    if (const TPlaylistItemType type = iEntry->GetItemType(); type != pitUnknown)
        parts << QStringLiteral("Type=%1").arg(
            _(EnumValueToCaption(&EnumTypeInfo<TPlaylistItemType>(), static_cast<int>(type))));
    if (const Ref<IStrings> attributes = iEntry->GetAttributes())
        for (int i = 0; i < attributes->GetCount(); ++i)
            parts << attributes->GetItem(i);
    return parts.join(QStringLiteral(", "));
}

QString TDBMusicBlockCells::ElideLeft(
    const QString& iText, const std::function<bool(const QString& iShown)>& iFits)
{
    if (!iFits || iFits(iText))
        return iText;
    QString rest = iText;
    bool dropped = false;
    // With "Music > Pop > Rock" the tries are "... > Music > Pop > Rock", "... > Pop > Rock" and
    // "... > Rock". The last one is returned even if it is still too wide; a text without any
    // separator comes back unchanged.
    while (!iFits(kElidedPath + rest)) {
        const int separator = rest.indexOf(kPathSeparator);
        if (separator < 0)
            break;
        rest = rest.mid(separator + kPathSeparator.size());
        dropped = true;
    }
    return dropped ? kElidedPath + rest : iText;
}
