/*
 * Builds the item of a simple CSV line from the file it names, then lets the list's own type and
 * title replace what the file gave.
 */
#include "playlist/storage/SimpleCSVFilenamePlaylistImporter.h"

#include "playlist/storage/StorageAttributes.h"

const TClassInfo& TSimpleCSVFilenamePlaylistImporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TSimpleCSVFilenamePlaylistImporter, TBaseSimpleCSVPlaylistImporter>(
            "TSimpleCSVFilenamePlaylistImporter",
            Attributes(ClassIDAttribute("SimpleCSVFilename"),
                ClassDescriptionAttribute("Simple CSV File (Filename)")));
    return sInfo;
}

void TSimpleCSVFilenamePlaylistImporter::ResolveLineItem(
    const QString& iValue, const QString& iTitle, Ref<IPlaylistItem>& oItem)
{
    oItem = ItemFromFile(iValue, fImportTasks);
    // Null goes back to the caller as the sign that the file gave no item.
    if (!oItem)
        return;
    // pitUnknown means that no override is set.
    if (fOverrideItemType != pitUnknown)
        oItem->SetItemType(fOverrideItemType);
    if (!iTitle.isEmpty())
        oItem->SetTitle(iTitle);
}
