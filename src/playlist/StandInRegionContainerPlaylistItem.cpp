/*
 * Keeps a filler and a playlist per region, and takes both along when the item is copied or
 * traversed. GetContent makes a region's list on the first request and returns the same one
 * afterwards. DoAssign and DoTraverse read fRegions directly, so neither makes missing lists in
 * the item they read. Index 0 stays empty, because GetContent turns region 0 away.
 */
#include "playlist/StandInRegionContainerPlaylistItem.h"

#include "playlist/Playlist.h"

#include "core/UpdateScope.h"

const TClassInfo& TStandInRegionContainerPlaylistItem::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TStandInRegionContainerPlaylistItem, TPlaylistItem>(
            "TStandInRegionContainerPlaylistItem",
            Attributes(ClassIDAttribute("RegionContainer"),
                ClassDescriptionAttribute("Region Container")));
    return sInfo;
}

TStandInRegionContainerPlaylistItem::TStandInRegionContainerPlaylistItem(
    const Ref<IInstanceData>& iInstance)
    : TPlaylistItem(iInstance)
{
}

HRESULT TStandInRegionContainerPlaylistItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IRegionContainerPlaylistItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TPlaylistItem::QueryInterface(iIID, oObject);
}

Ref<IPlaylist> TStandInRegionContainerPlaylistItem::GetContent(std::uint8_t iRegion)
{
    if (iRegion == 0)
        return {};
    // An update scope even though this is a getter, since the call may store a new list.
    TUpdateScope update(this);
    Ref<IPlaylist>& list = fRegions[iRegion];
    if (!list)
        list = Ref<IPlaylist>(static_cast<IPlaylist*>(NewObject<TPlaylist>(fInstance, true)));
    return list;
}

Ref<IPlaylistItem> TStandInRegionContainerPlaylistItem::GetFiller()
{
    TReadScope read(this);
    return fFiller;
}

void TStandInRegionContainerPlaylistItem::SetFiller(const Ref<IPlaylistItem>& iValue)
{
    TUpdateScope update(this);
    fFiller = iValue;
}

void TStandInRegionContainerPlaylistItem::DoAssign(const Ref<ISerializable>& iSource, bool iCopy)
{
    TPlaylistItem::DoAssign(iSource, iCopy);
    auto* source = dynamic_cast<TStandInRegionContainerPlaylistItem*>(iSource->GetImplementor());
    // A source of another class has only the base values to give; the filler and the lists here
    // stay as they are.
    if (!source)
        return;
    // Cloned, so that the two containers share neither filler nor lists; what the source lacks is
    // cleared here.
    fFiller = source->fFiller ? Supports<IPlaylistItem>(source->fFiller->Clone()) : nullptr;
    for (std::size_t r = 0; r < fRegions.size(); ++r)
        fRegions[r] = source->fRegions[r] ? Supports<IPlaylist>(source->fRegions[r]->Clone())
                                          : Ref<IPlaylist>();
}

void TStandInRegionContainerPlaylistItem::DoTraverse(
    const TItemCallback& iBefore, const TItemCallback& iAfter, const TSetOfByte& iRegions)
{
    // The filler comes first and is visited whatever iRegions holds.
    if (fFiller)
        fFiller->TraverseEx(iBefore, iAfter, iRegions, true);
    for (std::size_t r = 1; r < fRegions.size(); ++r) {
        if (!fRegions[r] || !iRegions.test(r))
            continue;
        // Held for the whole walk, so that the count and the indexes stay in step; the callbacks
        // run with the list's lock taken.
        TReadScope read(fRegions[r].get());
        for (int i = 0; i < fRegions[r]->GetCount(); ++i)
            if (Ref<IPlaylistItem> item = fRegions[r]->GetItem(i))
                item->TraverseEx(iBefore, iAfter, iRegions, true);
    }
}
