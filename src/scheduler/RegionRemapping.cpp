/*
 * Walks a playlist once and swaps each region container for a newly built one whose content is
 * picked by the mapping. Other items stay untouched. The new container is filled first, then given
 * the old item's descriptive data, and only then put in the old one's place.
 */
#include "scheduler/RegionRemapping.h"

#include "playlist/intf/ContainerItemIntf.h"

#include "core/FactoryIntf.h"
#include "core/StringsIntf.h"
#include "core/TextRoutines.h"

void RemapRegions(
    const Ref<IFactory>& iFactory, const Ref<IPlaylist>& iPlaylist, const QString& iMapping)
{
    const TRegionMappingArray mapping = StrToRegionMapping(iMapping);
    for (std::int32_t i = 0; i < iPlaylist->GetCount(); ++i) {
        const Ref<IPlaylistItem> old = iPlaylist->GetItem(i);
        const Ref<IRegionContainerPlaylistItem> regions
            = Supports<IRegionContainerPlaylistItem>(old);
        if (!regions)
            continue;
        // Null for a container without advertising data; this decides both the class of the
        // replacement and whether the ad fields are carried over.
        const Ref<IAdContainer> ad = Supports<IAdContainer>(old);
        Ref<IPlaylistItem> replacement;
        // A nonzero entry 0 is the single-region case: the result has one playlist and no regions.
        if (mapping[0] != 0) {
            replacement = ad ? iFactory->CreateAdContainerPlaylistItem()
                             : iFactory->CreateContainerPlaylistItem();
            Supports<IContainerLikePlaylistItem>(replacement)
                ->GetPlaylist()
                ->Assign(regions->GetContent(mapping[0]));
        } else {
            replacement = ad ? iFactory->CreateAdRegionContainerPlaylistItem()
                             : iFactory->CreateRegionContainerPlaylistItem();
            const Ref<IRegionContainerPlaylistItem> target
                = Supports<IRegionContainerPlaylistItem>(replacement);
            // Region 0 holds nothing of its own here: regions mapped to it stay empty.
            for (int r = 1; r <= 255; ++r)
                if (const std::uint8_t from = mapping[static_cast<std::size_t>(r)]; from != 0)
                    target->GetContent(static_cast<std::uint8_t>(r))
                        ->Assign(regions->GetContent(from));
        }
        // The replacement starts as a new item, so what should survive has to be carried over
        // explicitly.
        replacement->SetArtist(old->GetArtist());
        replacement->SetTitle(old->GetTitle());
        replacement->SetItemType(old->GetItemType());
        replacement->GetAttributes()->Assign(old->GetAttributes());
        replacement->SetOptions(old->GetOptions());
        if (ad) {
            const Ref<IAdContainer> target = Supports<IAdContainer>(replacement);
            target->SetAdDatabase(ad->GetAdDatabase());
            target->SetAdSlot(ad->GetAdSlot());
            target->SetAdBlock(ad->GetAdBlock());
            if (const Ref<IAdContainerPlaylistItem> plain
                = Supports<IAdContainerPlaylistItem>(replacement))
                plain->SetRegionMapping(iMapping);
            else if (const Ref<IAdRegionContainerPlaylistItem> region
                = Supports<IAdRegionContainerPlaylistItem>(replacement))
                region->SetRegionMapping(iMapping);
        }
        // Deleting and inserting at the same index keeps the count and the later positions, so the
        // loop goes on with the next original item.
        iPlaylist->Delete(i);
        iPlaylist->Insert(i, replacement);
    }
}
