#pragma once

// TAutoHookContainerPlaylistItem (class ID "AutoHookContainer"): a hook container whose
// content the playback control sets from the playlist it stands in (SetCurrentItems): the
// next unplayed music items after it, or after a marker further down. It stores the number
// of items to hook ("Count", 3 unless set). The last given list is held as the same item
// objects, to tell a new list from the same one again by identity; the content is made of
// deep copies of them, so that it never shares an item with the playlist.
//
// Threads: any thread, under the item's lock.

#include "playlist/HookContainerPlaylistItem.h"

class TAutoHookContainerPlaylistItem : public THookContainerPlaylistItem,
                                       public virtual IAutoHookContainerPlaylistItem,
                                       public virtual IAddablePlaylistItem {
public:
    static const TClassInfo& ClassInfo();

    explicit TAutoHookContainerPlaylistItem(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    Ref<IPlaylist> GetPlaylist() override { return fPlaylist; }
    TTimeValue GetInnerFadeDuration() override
    {
        return THookContainerPlaylistItem::GetInnerFadeDuration();
    }
    void SetInnerFadeDuration(TTimeValue iValue) override
    {
        THookContainerPlaylistItem::SetInnerFadeDuration(iValue);
    }

    std::int32_t GetCount() override { return ReadField(fCount); }
    void SetCount(std::int32_t iValue) override { UpdateFieldDefault(fCount, iValue); }
    void SetCurrentItems(const Ref<IPlaylist>& iItems) override;

protected:
    ~TAutoHookContainerPlaylistItem() override = default;

    void InitDefaults() override;

private:
    // Whether iItems holds other item objects than fCurrentItems, or another number.
    bool DiffersFromCurrent(const Ref<IPlaylist>& iItems);

    std::int32_t fCount = 3;
    Ref<IPlaylist> fCurrentItems;
};

// The items the automatic hook container at iIndex of iPlaylist is to hook: from the place
// after it, or after the first marker below it when no other automatic hook container comes
// first, the music items in the normal state, in playlist order, at most iCount of them.
// The list holds the playlist's own item objects. Under the playlist's lock.
Ref<IPlaylist> CollectAutoHookItems(
    const Ref<IPlaylist>& iPlaylist, std::int32_t iIndex, std::int32_t iCount);
// Gives every automatic hook container of iPlaylist in the normal state its items
// (SetCurrentItems with CollectAutoHookItems), as the playback control does when it
// recalculates its list.
void UpdateAutoHookContainers(const Ref<IPlaylist>& iPlaylist);
