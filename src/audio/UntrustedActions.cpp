/*
 * Counts and strips the actions of a playlist item, and loads a record into a file item so that
 * the strip runs whether the load succeeds or raises.
 */
#include "audio/UntrustedActions.h"

#include "app/actions/ActionsIntf.h"

#include "core/UpdateScope.h"

#include "playlist/intf/PlaylistItemIntf.h"

std::int32_t DropUntrustedActions(const Ref<IPlaylistItem>& iItem)
{
    // A start list of 2, no stop list and one action marker give 3.
    std::int32_t count = 0;
    for (const Ref<IActionList>& list : { iItem->GetStartActions(), iItem->GetStopActions() })
        if (list)
            count += list->GetCount();
    if (iItem->IsCueable())
        if (Ref<ICueData> cueData = iItem->GetCueData())
            for (std::int32_t i = 0; i < cueData->GetCount(); ++i)
                if (Supports<IActionsCueDataItem>(cueData->GetListItem(i)))
                    ++count;
    if (count > 0)
        iItem->StripUntrustedActions();
    return count;
}

void LoadUntrustedRecord(
    const Ref<IFilePlaylistItem>& iItem, const Ref<ISXMLNode>& iRecord, std::int32_t& oDropped)
{
    // Its observers never see the record's actions.
    TUpdateScope update(iItem.get());
    // Read before the load, which may overwrite it.
    const QString filename = iItem->GetFilename();
    const auto restore = [&] {
        iItem->SetFilename(filename);
        oDropped = DropUntrustedActions(iItem);
    };
    try {
        iItem->LoadFromXML(iRecord);
    } catch (...) {
        // A load that raises midway may already have changed the name or added actions.
        restore();
        throw;
    }
    restore();
    update.End();
}
