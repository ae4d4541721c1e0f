#include "audio/UntrustedActions.h"

#include "app/actions/ActionsIntf.h"

#include "playlist/PlaylistIntf.h"

std::int32_t DropUntrustedActions(const Ref<IPlaylistItem>& iItem)
{
    if (!iItem)
        return 0;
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
