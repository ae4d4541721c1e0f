#pragma once

// TMultiPlaylist: items on one shared timeline (XML node "MultiPlaylist"). Each place
// carries a TMultiPlaylistItemMetadata with its offset, region and level; places may
// overlap. The adders run in one update each: AddItem places one item, AddPlaylist lays a
// sequential playlist out the way it plays (each cue-in where the previous item's
// playback ends, less the preroll; padded items lie over the others), AddMultiPlaylist
// copies another timeline into one region and level. With expand, an aggregated item is
// replaced by its content one level deeper (nested content deeper still); a container
// that contains itself raises "Container '%s' contains itself." instead of expanding
// without end.
//
// The time calculation is the timeline's: the duration is the latest fade end and the
// effective duration the latest effective playback end, each counted from its offset.
//
// Threads: any thread, under the list's lock.

#include "playlist/Playlist.h"

class TMultiPlaylist : public TPlaylist, public virtual IMultiPlaylist {
public:
    // While one lives on a thread, expanding an aggregated item there takes the layout the
    // item keeps, where it is current and holds nothing being laid out in such a scope,
    // instead of laying its content out anew: for the layout iItem keeps itself. (A kept
    // layout holding the item being laid out is one made before the item was put inside
    // it: laid out anew, the container inside itself raises.) iLoaded: the content was
    // made by the load that lays it out, so nothing in it can hold the item.
    class TKeptLayoutsScope {
    public:
        explicit TKeptLayoutsScope(IInterface* iItem, bool iLoaded = false);
        ~TKeptLayoutsScope();
        TKeptLayoutsScope(const TKeptLayoutsScope&) = delete;
        TKeptLayoutsScope& operator=(const TKeptLayoutsScope&) = delete;
    };

    static const TClassInfo& ClassInfo();

    using TPlaylist::TPlaylist;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IMultiPlaylist
    Ref<IMultiPlaylistItemMetadata> GetMultiMetadata(std::int32_t iIndex) override;
    using TPlaylist::GetRegions;
    TSetOfByte GetRegions() override;
    void AddItem(const Ref<IPlaylistItem>& iItem, TTimeValue iOffset, bool iExpand,
        std::uint8_t iRegion, std::int32_t iLevel, const Ref<IPlaylist>& iBlacklist) override;
    void AddPlaylist(const Ref<IPlaylist>& iList, TTimeValue iOffset, bool iExpand,
        std::uint8_t iRegion, std::int32_t iLevel, TTimeValue iExtraOffset,
        const Ref<IPlaylist>& iBlacklist) override;
    void AddMultiPlaylist(const Ref<IMultiPlaylist>& iList, TTimeValue iOffset, bool iExpand,
        std::uint8_t iRegion, std::int32_t iLevel, const Ref<IPlaylist>& iBlacklist) override;
    Ref<IStrings> CreateCueSheet(const QString& iFilename, TTimeValue iMinCueIn,
        const TSetOfByte& iRegions, const TPlaylistItemTypes& iItemTypes) override;

    // IBaseList: an empty multi-playlist that does not own its items.
    Ref<IBaseList> CreateEmpty() override;

    // The entry's metadata without the lock, for callers that hold it.
    Ref<IMultiPlaylistItemMetadata> DoGetMultiPlaylistItemMetadata(std::int32_t iIndex);

protected:
    ~TMultiPlaylist() override = default;

    Ref<IInterface> CreateMetadata(const Ref<IInterface>& iItem) override;
    void CalculateTimes(TDateTime iBase) override;

private:
    void DoAddItem(const Ref<IPlaylistItem>& iItem, bool iExpand, std::int32_t iLevel,
        std::uint8_t iRegion, TTimeValue iOffset);
    // With iKeepLevels (a container's content being expanded) the entries keep their
    // levels below iLevel; copies take iLevel.
    void DoAddMultiPlaylist(const Ref<IMultiPlaylist>& iList, bool iExpand, std::int32_t iLevel,
        std::uint8_t iRegion, TTimeValue iOffset, bool iKeepLevels);
};

// Raises "Item '%s' is not cueable." unless the item is cueable.
void CheckItemCueable(const Ref<IPlaylistItem>& iItem);
