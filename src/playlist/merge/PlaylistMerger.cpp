/*
 * Merges three clones of a playlist through a list of rows, each with one slot per side. Diff
 * makes a row for every base entry, Align fills the slots of the other two sides and inserts rows
 * for entries of their own, Compare notes how the slots differ, and Decide turns that into a
 * preferred side or a conflict. TryMerge reads just these decisions and the resolutions set since.
 * So the order is SetPlaylist for every side, Diff, resolutions, TryMerge; another Diff discards
 * the resolutions.
 */
#include "playlist/merge/PlaylistMerger.h"

#include "playlist/merge/LCS.h"

#include "playlist/intf/PlaylistIntf.h"

#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/RuntimeExceptions.h"
#include "core/UpdateScope.h"

namespace {

constexpr std::array<TMergeSide, kMergeSideCount> kSides { msBase, msOurs, msTheirs };

std::vector<TItemID> EntriesOf(const Ref<IPlaylist>& iPlaylist)
{
    std::vector<TItemID> entries;
    const std::int32_t count = iPlaylist->GetCount();
    entries.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
        entries.push_back({ iPlaylist->GetItem(i), iPlaylist->GetMetadata(i) });
    return entries;
}

bool SameEntry(const TItemID& iA, const TItemID& iB)
{
    return iA.SameEntry(iB);
}

} // namespace

// Differing unique IDs do not rule out a match: the summaries are still compared, so an entry
// taken out and put in again under a new ID finds its old row. An entry without metadata is
// matched by summary alone.
bool TItemID::SameEntry(const TItemID& iOther) const
{
    if (Metadata && iOther.Metadata && Metadata->GetUniqueID() == iOther.Metadata->GetUniqueID())
        return true;
    return Item && iOther.Item && Item->GetSummary() == iOther.Item->GetSummary();
}

const TClassInfo& TPlaylistMerger::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TPlaylistMerger, TUpdateObject>("TPlaylistMerger");
    return sInfo;
}

TPlaylistMerger::TPlaylistMerger(const Ref<IInstanceData>& iInstance, int iSides)
    : TUpdateObject(iInstance)
    , fSides(iSides)
{
    if (iSides < 2 || iSides > 3)
        throw EAssertionFailed(QStringLiteral("Assertion failed: a merge has 2 or 3 sides"));
}

TPlaylistMerger::~TPlaylistMerger() = default;

void TPlaylistMerger::SetPlaylist(TMergeSide iSide, const Ref<IPlaylist>& iValue)
{
    // The clone keeps later edits to the caller's playlist out of the merge. A null iValue empties
    // the side, and Diff then throws.
    fSideData[iSide] = iValue ? Supports<IPlaylist>(iValue->Clone()) : Ref<IPlaylist>();
}

void TPlaylistMerger::Diff()
{
    for (TMergeSide side : kSides)
        if (!fSideData[side])
            throw EAssertionFailed(
                QStringLiteral("Assertion failed: every side of the merge is set before Diff"));
    fItems.clear();
    for (const TItemID& entry : EntriesOf(fSideData[msBase])) {
        auto row = std::make_unique<TDiffItem>();
        row->ID = entry;
        row->SideInfo[msBase].Item = entry.Item;
        row->SideInfo[msBase].Metadata = entry.Metadata;
        fItems.push_back(std::move(row));
    }
    // Theirs is aligned against rows that already hold the entries ours added, so an entry both
    // sides added shares one row. With base A B, ours A X B and theirs A Y B, the rows become A X
    // B and then A X Y B: at the same spot, local additions come first.
    Align(msOurs);
    Align(msTheirs);
    // Comparing has to wait for both Align calls, since a slot not yet filled would read as a
    // deletion.
    for (const std::unique_ptr<TDiffItem>& row : fItems) {
        Compare(*row);
        Decide(*row);
    }
}

// Walks this side's entries once, with i as the position in the rows and j as the next common
// entry. Neither ever steps back, which keeps the side's own order in the rows.
void TPlaylistMerger::Align(TMergeSide iSide)
{
    const std::vector<TItemID> entries = EntriesOf(fSideData[iSide]);
    std::vector<TItemID> rows;
    rows.reserve(fItems.size());
    for (const std::unique_ptr<TDiffItem>& row : fItems)
        rows.push_back(row->ID);
    std::vector<TItemID> common;
    TLCS::LongestCommonSubsequence<TItemID>(entries, rows, common, SameEntry);

    std::size_t i = 0;
    std::size_t j = 0;
    const auto toNextCommon = [&] {
        while (i < fItems.size() && !fItems[i]->ID.SameEntry(common[j]))
            ++i;
    };
    for (const TItemID& entry : entries) {
        if (j < common.size() && entry.SameEntry(common[j])) {
            toNextCommon();
            if (i >= fItems.size())
                break;
            fItems[i]->SideInfo[iSide].Item = entry.Item;
            fItems[i]->SideInfo[iSide].Metadata = entry.Metadata;
            ++i;
            ++j;
            continue;
        }
        // An entry of this side alone: right in front of the next row it shares.
        if (j < common.size())
            toNextCommon();
        // Once the common entries are used up, i stays behind the last row this side filled or
        // inserted. With base A B and ours A X, X lands at index 1, giving A X B, ahead of the B
        // that ours dropped.
        auto row = std::make_unique<TDiffItem>();
        row->ID = entry;
        row->SideInfo[iSide].Item = entry.Item;
        row->SideInfo[iSide].Metadata = entry.Metadata;
        fItems.insert(fItems.begin() + static_cast<std::ptrdiff_t>(i), std::move(row));
        // Stepping over the new row keeps several additions in a row in their order.
        ++i;
    }
}

// Fills both directions of each pair of sides, so what is dsAdded seen from one side is dsRemoved
// seen from the other. Two sides that both lack the entry count as equal.
void TPlaylistMerger::Compare(TDiffItem& ioRow)
{
    for (TMergeSide x : kSides) {
        TDiffSideInfo& info = ioRow.SideInfo[x];
        for (TMergeSide y : kSides) {
            if (x == y)
                continue;
            const TDiffSideInfo& other = ioRow.SideInfo[y];
            TDiffState state = dsNone;
            if (info.Item && !other.Item)
                state = dsAdded;
            else if (!info.Item && other.Item)
                state = dsRemoved;
            else if (info.Item && other.Item && info.Item->GetHash() != other.Item->GetHash())
                state = dsModified;
            info.DiffState[y] = state;
            info.Changed[y][icItem] = state != dsNone;
            // A missing entry has no metadata and so never counts as a changed state; its absence
            // shows in icItem alone.
            info.Changed[y][icState] = info.Metadata && other.Metadata
                && info.Metadata->GetState() != other.Metadata->GetState();
        }
    }
}

// With item hashes 1 in base, 2 in ours and 2 in theirs, both changed but do not differ, so ours
// is taken; with 3 in theirs it is a conflict. A conflict leaves PreferSide at msBase, so Conflict
// must be looked at first, as TryMerge does.
void TPlaylistMerger::Decide(TDiffItem& ioRow)
{
    for (TItemComponent component : { icItem, icState }) {
        const bool ours = ioRow.SideInfo[msOurs].Changed[msBase][component];
        const bool theirs = ioRow.SideInfo[msTheirs].Changed[msBase][component];
        const bool differ = ioRow.SideInfo[msOurs].Changed[msTheirs][component];
        if (ours && theirs && differ)
            ioRow.Conflict[component] = true;
        else if (ours)
            ioRow.PreferSide[component] = msOurs;
        else if (theirs)
            ioRow.PreferSide[component] = msTheirs;
        else
            ioRow.PreferSide[component] = msBase;
    }
}

void TPlaylistMerger::AutoResolve(TItemComponent iComponent, TConflictResolution iResolution)
{
    // Rows without a conflict keep crUnknown, which TryMerge never looks at for them. Passing
    // crUnknown makes the conflicts unsettled again.
    for (const std::unique_ptr<TDiffItem>& row : fItems)
        if (row->Conflict[iComponent])
            row->Resolution[iComponent] = iResolution;
}

bool TPlaylistMerger::TryMerge(Ref<IPlaylist>& oResult)
{
    // Cleared up front, so that each early return leaves the caller without a playlist.
    oResult = {};
    Ref<IPlaylist> merged = fInstance->GetFactory()->CreatePlaylist();
    TUpdateScope update(merged.get());
    for (const std::unique_ptr<TDiffItem>& row : fItems) {
        std::vector<TMergeSide> itemSides;
        if (row->Conflict[icItem]) {
            switch (row->Resolution[icItem]) {
            case crUnknown:
                return false;
            case crOurs:
                itemSides = { msOurs };
                break;
            case crTheirs:
                itemSides = { msTheirs };
                break;
            case crBoth:
                itemSides = { msOurs, msTheirs };
                break;
            }
        } else {
            // The preferred side may be one that deleted the entry. Its slot then has no item, the
            // loop below adds nothing, and that is how a deletion reaches the result.
            itemSides = { row->PreferSide[icItem] };
        }
        TMergeSide stateSide = row->PreferSide[icState];
        if (row->Conflict[icState]) {
            const TConflictResolution resolution = row->Resolution[icState];
            if (resolution != crOurs && resolution != crTheirs)
                return false;
            stateSide = resolution == crOurs ? msOurs : msTheirs;
        }
        const Ref<IPlaylistItemMetadata>& stored = row->SideInfo[msTheirs].Metadata;
        const Ref<IPlaylistItemMetadata>& stateOf = row->SideInfo[stateSide].Metadata;
        // The order of kSides, not that of itemSides, puts the local item ahead of the remote one.
        for (TMergeSide side : kSides) {
            const TDiffSideInfo& info = row->SideInfo[side];
            if (!info.Item
                || std::find(itemSides.begin(), itemSides.end(), side) == itemSides.end())
                continue;
            // The stored place data wins whichever item is taken; the side's own serves when the
            // stored playlist lacks the entry. Cloning keeps SetState from altering the rows, so a
            // later TryMerge starts from the same data.
            const Ref<IPlaylistItemMetadata>& source = stored ? stored : info.Metadata;
            Ref<IPlaylistItemMetadata> place = source
                ? Supports<IPlaylistItemMetadata>(source->Clone())
                : Ref<IPlaylistItemMetadata>();
            // For an entry missing from the base, stateSide is msBase and has no metadata, so the
            // place keeps the state it was cloned with.
            if (place && stateOf)
                place->SetState(stateOf->GetState());
            merged->AddWithMetadata(Ref<IInterface>(info.Item.get()), Ref<IInterface>(place.get()));
        }
    }
    update.End();
    oResult = merged;
    return true;
}
