#pragma once

// TPlaylistMerger: the three-way merge of one playlist hour, when a save is refused
// because another user saved the same hour meanwhile. It works on clones of the playlist
// as loaded (base), as edited here (ours) and as stored now (theirs), and never changes the
// playlists handed in.
//
// Diff lines the sides up entry by entry: the base's entries first, then the entries of
// ours and of theirs, each side placed against the rows so far by the longest common
// subsequence, an entry of its own going right in front of the next row it shares. Two
// entries are the same entry when their places' unique IDs are equal or, failing that,
// when their items' summaries are. For the item and for the play state of every row, the
// side that changed it against the base wins; both changing it alike is no conflict,
// both changing it differently is (an entry deleted by one side and changed by the other
// among them).
//
// AutoResolve settles every conflict of one component alike; the merge dialog sets the
// item resolution of single rows. TryMerge builds the merged playlist from the rows, or
// answers false while a conflict is unsettled (and for a state conflict settled "both").
// With "both" the local item comes first; both take the stored place data, and the
// playlist gives the second a fresh unique ID.
//
// Threads: main thread; the merger takes no locks of its own.

#include "playlist/merge/MergeTypes.h"

#include "core/UpdateObject.h"

#include <array>
#include <memory>
#include <vector>

class IPlaylist;
class IPlaylistItem;
class IPlaylistItemMetadata;

// One entry of a playlist: its item and its place data.
struct TItemID {
    Ref<IPlaylistItem> Item;
    Ref<IPlaylistItemMetadata> Metadata;

    // Equal unique IDs of the places, or else equal summaries of the items.
    bool SameEntry(const TItemID& iOther) const;
};

// One side's view of one row; no item when the side lacks the entry.
struct TDiffSideInfo {
    Ref<IPlaylistItem> Item;
    Ref<IPlaylistItemMetadata> Metadata;
    // By the other side and the component: whether this side differs from it.
    std::array<std::array<bool, kItemComponentCount>, kMergeSideCount> Changed {};
    std::array<TDiffState, kMergeSideCount> DiffState { dsNone, dsNone, dsNone };
};

// One row of the merge.
struct TDiffItem {
    // The entry the row was made for: the base's, or that of the side that added it.
    TItemID ID;
    std::array<TDiffSideInfo, kMergeSideCount> SideInfo;
    std::array<bool, kItemComponentCount> Conflict {};
    std::array<TConflictResolution, kItemComponentCount> Resolution { crUnknown, crUnknown };
    std::array<TMergeSide, kItemComponentCount> PreferSide { msBase, msBase };
};

class TPlaylistMerger : public TUpdateObject {
public:
    static const TClassInfo& ClassInfo();

    // iSides: 2 or 3; the database program passes 3, and every side must be set before Diff.
    TPlaylistMerger(const Ref<IInstanceData>& iInstance, int iSides);

    // Keeps a clone of iValue; setting a side again replaces it.
    void SetPlaylist(TMergeSide iSide, const Ref<IPlaylist>& iValue);
    // Builds the rows anew; earlier rows and resolutions go.
    void Diff();
    // Every row with a conflict of iComponent takes iResolution; the last call wins.
    void AutoResolve(TItemComponent iComponent, TConflictResolution iResolution);
    // The merged playlist, or false (and none) while a conflict is unsettled. The rows stay
    // as they are, so it may be asked again after further resolutions.
    bool TryMerge(Ref<IPlaylist>& oResult);

    // The rows in merged order; the merge dialog sets their item resolution.
    std::int32_t Count() const { return static_cast<std::int32_t>(fItems.size()); }
    TDiffItem& Item(std::int32_t iIndex) { return *fItems.at(static_cast<std::size_t>(iIndex)); }

protected:
    ~TPlaylistMerger() override;

private:
    void Align(TMergeSide iSide);
    void Compare(TDiffItem& ioRow);
    void Decide(TDiffItem& ioRow);

    int fSides;
    std::array<Ref<IPlaylist>, kMergeSideCount> fSideData;
    std::vector<std::unique_ptr<TDiffItem>> fItems;
};
