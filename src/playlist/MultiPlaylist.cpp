/*
 * Places items on a shared timeline and derives regions, durations and a cue sheet from the
 * entries. The adders end in DoAddItem, which stores an entry or, when expanding an aggregated
 * item, sends that item's layout through DoAddMultiPlaylist and so back into DoAddItem, one level
 * deeper. Thread-local stacks steer this recursion: tExpanding stops an item from being expanded
 * inside itself, and the stacks filled by TKeptLayoutsScope decide whether a layout an item
 * already keeps may be reused. The public adders open the update; the Do methods rely on their
 * callers for it.
 */
#include "playlist/MultiPlaylist.h"

#include "playlist/AggregatedPlaylistItem.h"
#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/CueSheetLines.h"
#include "playlist/ItemRoutines.h"
#include "playlist/MultiPlaylistItemMetadata.h"

#include "core/FileRoutines.h"
#include "core/EnumRoutines.h"
#include "core/FactoryIntf.h"
#include "core/InstanceAccess.h"
#include "core/PersistentAttributes.h"
#include "core/StringsIntf.h"
#include "core/UpdateScope.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_set>
#include <vector>

namespace {

// The aggregated items being expanded on this thread, outermost first.
thread_local std::vector<IInterface*> tExpanding;
// The items laid out in TKeptLayoutsScope objects alive on this thread, outermost first,
// and whether the innermost lays out content its own load made.
thread_local std::vector<IInterface*> tKeptLayouts;
// Pushed and popped together with tKeptLayouts, so back() may be read whenever tKeptLayouts is not
// empty.
thread_local std::vector<bool> tLoadedContent;

// Whether the content of iItem may hold one of the items being laid out: walks the
// containers with one content list inside it, each once (content inside itself ends no
// walk); another kind of aggregated item may hold anything.
bool MayHoldLaidOut(const Ref<IPlaylistItem>& iItem)
{
    auto laidOut = [](IInterface* iInner) {
        return std::find(tKeptLayouts.begin(), tKeptLayouts.end(), iInner) != tKeptLayouts.end();
    };
    std::vector<Ref<ISinglePlaylistAggregatedPlaylistItem>> pending;
    std::unordered_set<IInterface*> seen;
    // Returns true to go on and false when the walk must stop because a laid-out item was met or
    // cannot be ruled out. The outer function turns that false into its own true.
    auto visit = [&](const Ref<IPlaylistItem>& iInner) {
        if (!Supports<IAggregatedPlaylistItem>(iInner))
            return true;
        IInterface* inner = static_cast<IInterface*>(iInner.get());
        if (laidOut(inner))
            return false;
        // Content that cannot be listed is taken as a possible hit. The cost of a wrong guess is
        // only a fresh layout, whereas a wrong "no" would let a stale layout hide a container
        // inside itself.
        Ref<ISinglePlaylistAggregatedPlaylistItem> container
            = Supports<ISinglePlaylistAggregatedPlaylistItem>(iInner);
        if (!container)
            return false;
        // The set is what ends the walk on cyclic content: a container met a second time is not
        // queued again.
        if (seen.insert(inner).second)
            pending.push_back(container);
        return true;
    };
    if (!visit(iItem))
        return true;
    while (!pending.empty()) {
        const Ref<IPlaylist> list = pending.back()->GetPlaylist();
        pending.pop_back();
        if (!list)
            continue;
        TReadScope read(list.get());
        for (std::int32_t i = 0; i < list->GetCount(); ++i)
            if (!visit(list->GetItem(i)))
                return true;
    }
    return false;
}

// The kept layout of iItem where it serves a layout made in a TKeptLayoutsScope: made at
// its content's present state and holding none of the items being laid out.
Ref<IMultiPlaylist> UsableKeptLayout(const Ref<IPlaylistItem>& iItem)
{
    // Precondition: a TKeptLayoutsScope is alive on this thread, since back() on an empty vector
    // is undefined. DoAddItem tests tKeptLayouts before calling.
    auto* aggregated = dynamic_cast<TAggregatedPlaylistItem*>(iItem.get());
    Ref<IMultiPlaylist> layout = aggregated ? aggregated->GetCurrentLayout() : nullptr;
    // The walk through the content comes last because it is the costly test; content made by the
    // load itself skips it.
    if (!layout || (!tLoadedContent.back() && MayHoldLaidOut(iItem)))
        return {};
    return layout;
}

// Marks an item as being expanded for the lifetime of the guard. Items are compared by identity,
// so two equal but separate containers may nest. When the constructor throws, nothing has been
// pushed and the destructor does not run, which keeps the stack balanced.
class TExpansionGuard {
public:
    explicit TExpansionGuard(const Ref<IPlaylistItem>& iItem)
        : fItem(static_cast<IInterface*>(iItem.get()))
    {
        if (std::find(tExpanding.begin(), tExpanding.end(), fItem) != tExpanding.end())
            throw EMessage(
                QStringLiteral("Container '%1' contains itself.").arg(iItem->GetSummary()));
        tExpanding.push_back(fItem);
    }
    ~TExpansionGuard() { tExpanding.pop_back(); }
    TExpansionGuard(const TExpansionGuard&) = delete;
    TExpansionGuard& operator=(const TExpansionGuard&) = delete;

private:
    IInterface* fItem;
};

struct TTrackInfo {
    double Position = 0;
    QString Artist;
    QString Title;
    TPlaylistItemType ItemType = pitUnknown;
};

} // namespace

void CheckItemCueable(const Ref<IPlaylistItem>& iItem)
{
    if (!iItem->IsCueable())
        throw Exception(QStringLiteral("Item '%1' is not cueable.").arg(iItem->GetSummary()));
}

// Scopes must end in reverse order on the thread that made them, because the destructor pops the
// innermost entry without checking whose it is.
TMultiPlaylist::TKeptLayoutsScope::TKeptLayoutsScope(IInterface* iItem, bool iLoaded)
{
    tKeptLayouts.push_back(iItem);
    tLoadedContent.push_back(iLoaded);
}

TMultiPlaylist::TKeptLayoutsScope::~TKeptLayoutsScope()
{
    tKeptLayouts.pop_back();
    tLoadedContent.pop_back();
}

const TClassInfo& TMultiPlaylist::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TMultiPlaylist, TPlaylist>(
        "TMultiPlaylist", Attributes(PersistentXMLNodeNameAttribute("MultiPlaylist")));
    return sInfo;
}

HRESULT TMultiPlaylist::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IMultiPlaylist>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TPlaylist::QueryInterface(iIID, oObject);
}

// The new metadata starts from the field defaults (level 0, region 0, offset 0); the item it is
// made for has no influence on it.
Ref<IInterface> TMultiPlaylist::CreateMetadata(const Ref<IInterface>&)
{
    return Ref<IInterface>(static_cast<IMultiPlaylistItemMetadata*>(
        NewObject<TMultiPlaylistItemMetadata>(fInstance, this)));
}

Ref<IBaseList> TMultiPlaylist::CreateEmpty()
{
    return Ref<IBaseList>(static_cast<IMultiPlaylist*>(NewObject<TMultiPlaylist>(fInstance)));
}

Ref<IMultiPlaylistItemMetadata> TMultiPlaylist::DoGetMultiPlaylistItemMetadata(std::int32_t iIndex)
{
    return Supports<IMultiPlaylistItemMetadata>(DoGetListItemMetadata(iIndex));
}

// Takes the read lock and then uses the unlocked variant, which the loops in this class call
// directly under the lock they already hold.
Ref<IMultiPlaylistItemMetadata> TMultiPlaylist::GetMultiMetadata(std::int32_t iIndex)
{
    TReadScope read(this);
    return DoGetMultiPlaylistItemMetadata(iIndex);
}

TSetOfByte TMultiPlaylist::GetRegions()
{
    TReadScope read(this);
    TSetOfByte result;
    // Regions are stored as 32-bit integers, and the mask keeps the index within 0 to 255: region
    // 3 sets place 3, region 258 sets place 2.
    for (std::int32_t i = 0; i < DoGetCount(); ++i)
        result.set(static_cast<std::size_t>(DoGetMultiPlaylistItemMetadata(i)->GetRegion() & 0xFF));
    return result;
}

// With iExpand an aggregated item gets no entry of its own; its content takes its place. Any other
// item is stored as it is, whatever iExpand says.
void TMultiPlaylist::DoAddItem(const Ref<IPlaylistItem>& iItem, bool iExpand, std::int32_t iLevel,
    std::uint8_t iRegion, TTimeValue iOffset)
{
    if (iExpand) {
        if (Ref<IAggregatedPlaylistItem> aggregated = Supports<IAggregatedPlaylistItem>(iItem)) {
            // Set up before the layout is requested, so it covers both the making of the content
            // and the recursion through it.
            TExpansionGuard guard(iItem);
            std::int32_t errors = 0;
            Ref<IMultiPlaylist> content = tKeptLayouts.empty() ? nullptr : UsableKeptLayout(iItem);
            if (!content)
                content = aggregated->GetMultiPlaylist({}, errors);
            // The content moves with its container and takes over its region. A container at
            // offset 10 and level 0 with an entry at offset 4 and level 0 yields an entry at
            // offset 14 and level 1.
            DoAddMultiPlaylist(content, true, iLevel + 1, iRegion, iOffset, true);
            return;
        }
    }
    // The metadata is filled in before it is attached, so the entry joins the list with its place
    // already set.
    Ref<TMultiPlaylistItemMetadata> metadata(NewObject<TMultiPlaylistItemMetadata>(fInstance));
    metadata->SetOffset(iOffset);
    metadata->SetRegion(iRegion);
    metadata->SetLevel(iLevel);
    AddWithMetadata(Ref<IInterface>(iItem),
        Ref<IInterface>(static_cast<IMultiPlaylistItemMetadata*>(metadata.get())));
}

void TMultiPlaylist::AddItem(const Ref<IPlaylistItem>& iItem, TTimeValue iOffset, bool iExpand,
    std::uint8_t iRegion, std::int32_t iLevel, const Ref<IPlaylist>& iBlacklist)
{
    if (IsBlacklisted(iBlacklist, iItem))
        return;
    TUpdateScope update(this);
    DoAddItem(iItem, iExpand, iLevel, iRegion, iOffset);
    update.End();
}

void TMultiPlaylist::AddPlaylist(const Ref<IPlaylist>& iList, TTimeValue iOffset, bool iExpand,
    std::uint8_t iRegion, std::int32_t iLevel, TTimeValue iExtraOffset,
    const Ref<IPlaylist>& iBlacklist)
{
    // The items are taken under the list's lock and laid out after it is let go: a
    // container shares its lock with its content list, and the items' own locks are taken
    // below. Holding the container's lock while taking an item's would wait for ever on a
    // thread that holds that item's lock and wants the container's (a container inside
    // itself, recalculated on the worker while it is expanded here).
    std::vector<Ref<IPlaylistItem>> items;
    {
        TReadScope read(iList.get());
        const std::int32_t count = iList->GetCount();
        items.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i)
            items.push_back(iList->GetItem(i));
    }
    TUpdateScope update(this);
    // The time at which the next unpadded item's cue-in falls, before its preroll is taken off.
    TTimeValue running = iOffset;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Ref<IPlaylistItem>& item = items[i];
        // Skipped items take up no time: running stays where it is and the next item moves up.
        if (!item || Supports<IErrorPlaylistItem>(item) || IsBlacklisted(iBlacklist, item))
            continue;
        CheckItemCueable(item);
        // The offset is that of the item's own zero point, so the cue-in is subtracted. From
        // offset 0, a first item with cue-in 2 and playback duration 30 lands at -2 and running
        // becomes 30; a second with cue-in 1 and preroll 3 lands at 30 - 1 - 3 = 26. The preroll
        // shifts only the item, not running.
        TTimeValue position = running - item->GetEffectiveCuePosition(ptCueIn);
        if (i > 0)
            position -= item->GetEffectivePreroll();
        const double padding = item->GetPadding();
        if (padding <= 0) {
            DoAddItem(item, iExpand, iLevel, iRegion, position);
            running += item->GetEffectivePlaybackDuration() + iExtraOffset;
        } else {
            // A padded item leaves running alone, so its successor is placed as if it were not
            // there. At running 30 with padding 5, and neither cue-in nor preroll, it lands at 35
            // and the next item is still counted from 30.
            DoAddItem(item, iExpand, iLevel, iRegion, position + padding);
        }
    }
    update.End();
}

void TMultiPlaylist::DoAddMultiPlaylist(const Ref<IMultiPlaylist>& iList, bool iExpand,
    std::int32_t iLevel, std::uint8_t iRegion, TTimeValue iOffset, bool iKeepLevels)
{
    // The source stays locked for the whole copy, including the expansion of nested items, so that
    // item and metadata read at index i belong together.
    TReadScope read(iList.get());
    for (std::int32_t i = 0; i < iList->GetCount(); ++i) {
        const Ref<IPlaylistItem> item = iList->GetItem(i);
        CheckItemCueable(item);
        const Ref<IMultiPlaylistItemMetadata> metadata = iList->GetMultiMetadata(i);
        // The source's own regions are dropped in favour of iRegion. With iLevel 1, an entry of
        // level 2 becomes 3 when levels are kept and 1 when they are not.
        DoAddItem(item, iExpand, iKeepLevels ? iLevel + metadata->GetLevel() : iLevel, iRegion,
            metadata->GetOffset() + iOffset);
    }
}

// Source levels are flattened to iLevel; only content expanded during the copy goes deeper.
void TMultiPlaylist::AddMultiPlaylist(const Ref<IMultiPlaylist>& iList, TTimeValue iOffset,
    bool iExpand, std::uint8_t iRegion, std::int32_t iLevel, const Ref<IPlaylist>& iBlacklist)
{
    TUpdateScope update(this);
    DoAddMultiPlaylist(iList, iExpand, iLevel, iRegion, iOffset, false);
    update.End();
}

// Uses the unlocked accessors, so the caller must hold the lock. Both maxima start at 0, which is
// also the result for an empty list. The end counts, not the order: an item at 0 with fade end 30
// outlasts one at 20 with fade end 5, giving 30.
void TMultiPlaylist::CalculateTimes(TDateTime)
{
    double duration = 0;
    double effective = 0;
    for (std::int32_t i = 0; i < DoGetCount(); ++i) {
        const Ref<IPlaylistItem> item = DoGetPlaylistItem(i);
        const Ref<IMultiPlaylistItemMetadata> metadata = DoGetMultiPlaylistItemMetadata(i);
        if (!item || !metadata)
            continue;
        const double offset = metadata->GetOffset();
        const bool cueable = item->IsCueable();
        duration
            = std::max(duration, offset + (cueable ? item->GetFadeEnd() : item->GetDuration()));
        effective = std::max(effective, offset + item->GetEffectivePlaybackEnd());
    }
    fDuration = duration;
    fEffectiveDuration = effective;
}

Ref<IStrings> TMultiPlaylist::CreateCueSheet(const QString& iFilename, TTimeValue iMinCueIn,
    const TSetOfByte& iRegions, const TPlaylistItemTypes& iItemTypes)
{
    TReadScope read(this);
    Ref<IStrings> result = InstanceFactory(fInstance)->CreateStrings();
    result->Add(CueSheetFileLine(iFilename));

    // Shifts times so that iMinCueIn becomes 0 and clamps what lies before it: with iMinCueIn 10,
    // position 12 becomes 2 and position 8 becomes 0.
    auto start = [&](double iPosition) { return std::max(0.0, iPosition - iMinCueIn); };
    // Keyed by start time, which sorts the tracks whatever the order of entries. Of several tracks
    // with the same start, including those clamped to 0, the one written last remains.
    std::map<double, TTrackInfo> tracks;
    for (std::int32_t i = 0; i < DoGetCount(); ++i) {
        const Ref<IPlaylistItem> item = DoGetPlaylistItem(i);
        const Ref<IMultiPlaylistItemMetadata> metadata = DoGetMultiPlaylistItemMetadata(i);
        const std::int32_t region = metadata->GetRegion();
        // The range test must come before the cast, since a negative region would turn into a huge
        // index.
        if (!iItemTypes.Contains(item->GetItemType()) || region < 0 || region > 255
            || !iRegions.test(static_cast<std::size_t>(region)))
            continue;
        const double offset = metadata->GetOffset();
        const double cueIn = item->GetEffectiveCuePosition(ptCueIn);
        const double playbackEnd = item->GetEffectivePlaybackEnd();
        // Written before the item's markers, so a marker exactly at the cue-in replaces the item's
        // own artist and title.
        tracks[start(offset + cueIn)]
            = { start(offset + cueIn), item->GetArtist(), item->GetTitle(), item->GetItemType() };
        Ref<ICueData> cueData = item->GetCueData();
        TReadScope readCues(cueData.get());
        for (std::int32_t c = 0; c < cueData->GetCount(); ++c) {
            Ref<ITrackCueDataItem> marker = Supports<ITrackCueDataItem>(cueData->GetItem(c));
            if (!marker)
                continue;
            const double position = marker->GetPosition();
            const TPlaylistItemType markerType = marker->GetItemType();
            // Marker positions count from the item's zero point, like cueIn and playbackEnd, and
            // both bounds are included. A marker of unknown type passes whatever types were asked
            // for.
            if (position < cueIn || position > playbackEnd
                || !(iItemTypes.Contains(markerType) || markerType == pitUnknown))
                continue;
            tracks[start(offset + position)]
                = { start(offset + position), marker->GetArtist(), marker->GetTitle(), markerType };
        }
    }

    // Numbers are given only now, in time order from 1, so replaced tracks leave no gaps.
    int n = 0;
    for (const auto& [position, track] : tracks) {
        const QStringList lines
            = CueSheetTrackLines(++n, track.Title, track.Artist, track.ItemType, position);
        for (const QString& line : lines)
            result->Add(line);
    }
    return result;
}
