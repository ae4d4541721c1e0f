/*
 * Builds the playlist of one hour from an hour template. GenerateSinglePlaylist walks the template
 * positions and hands each to PlacePosition, which has the items produced, applies the position's
 * settings and inserts them; fills leave a placeholder and are made once the other positions are
 * in place, because their length depends on them. Songs come from PickFromFolder, directly or
 * through the blocks of a music template, and it weighs filters and separation penalties.
 * InsertIntoSelection records what was used in the library, which outlives the hour, so later
 * picks see earlier ones. Transitions and the post-processing script come last.
 */
#include "scheduler/DBPlaylistGenerator.h"

#include "scheduler/ArtistKeys.h"
#include "scheduler/DBAdvertisingScheduler.h"
#include "scheduler/MusicTemplateBlockInfo.h"
#include "scheduler/RegionRemapping.h"
#include "scheduler/PatternMatcher.h"
#include "scheduler/SchedulerLibrary.h"
#include "scheduler/SchedulerLog.h"
#include "scheduler/SchedulerRandom.h"
#include "scheduler/ScriptPath.h"
#include "scheduler/model/BaseDBTemplateItem.h"
#include "scheduler/model/DBMusicTemplateIntf.h"
#include "scheduler/model/DBTemplateIntf.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/DBTypes.h"
#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/intf/PlaylistVersionInfoIntf.h"
#include "playlist/storage/PlaylistImportManager.h"
#include "scripting/intf/ScriptingModuleIntf.h"

#include "core/BugReport.h"
#include "core/EnumRoutines.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/ModuleListIntf.h"
#include "core/StringsIntf.h"
#include "core/TextRoutines.h"
#include "core/TextTemplate.h"
#include "core/Translate.h"
#include "playlist/storage/PlaylistImportSettings.h"

#include <QCryptographicHash>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

const QString kRule(80, u'=');

// Whole hours from iTime to iSlot, toward zero; 0 when iTime is later.
int HoursSince(TDateTime iSlot, TDateTime iTime)
{
    // TDateTime counts days as a floating-point number, so a difference of exactly two hours can
    // come out a hair below 2. Rounding to milliseconds first keeps the division from cutting it
    // down to 1; 90 minutes still give 1.
    const long long ms = std::llround((iSlot - iTime) * 86400000.0);
    return ms <= 0 ? 0 : static_cast<int>(ms / 3600000);
}

QString TypeCaption(TPlaylistItemType iType)
{
    return TEnum<TPlaylistItemType>::ToKey(iType);
}

// Clones the item, so that the timing and options set on a placed item do not reach the entry the
// library keeps for later picks. Null stays null, which lets callers pass an absent opener or
// closer straight through.
Ref<IPlaylistItem> CopyOf(const Ref<IPlaylistItem>& iItem)
{
    return iItem ? Supports<IPlaylistItem>(iItem->Clone()) : Ref<IPlaylistItem>();
}

// The most picks one fill makes: picks that add no time must not run forever.
constexpr int kFillPickLimit = 240;

// A step of a phase of its own under iParent, shown with iTitle; null without a display.
Ref<IProgressIndicator> SubStep(IProgressIndicator* iParent, const QString& iTitle)
{
    const Ref<IProgressIndicatorAccess> phase
        = iParent ? iParent->StartProgressWithCount(1, rmNone) : nullptr;
    return phase ? phase->CreateProgressIndicator(iTitle, true, acAlways) : nullptr;
}

// The next step of the phase, shown with iTitle; null without a display.
Ref<IProgressIndicator> NextStep(const Ref<IProgressIndicatorAccess>& iPhase, const QString& iTitle)
{
    return iPhase ? iPhase->CreateProgressIndicator(iTitle, true, acAlways) : nullptr;
}

// Whether a length in seconds is still short of another, to the millisecond: songs that add
// up to the open time fill it, whatever the last bits of the two sums say.
bool ShorterThan(double iLength, double iTarget)
{
    // For example, 3599.9996 s and 3600 s both round to 3600000 ms, so the first does not count as
    // shorter and no further song is picked for the missing 0.4 ms.
    return std::llround(iLength * 1000) < std::llround(iTarget * 1000);
}

// Tells which positions are put off until the rest of the hour stands. MakeFill has a branch for
// the random fill and takes anything else for a music fill, so a kind added here needs a branch
// there too.
bool IsFill(const Ref<IDBTemplateItem>& iItem)
{
    return Supports<IRandomFillDBTemplateItem>(iItem) || Supports<IMusicFillDBTemplateItem>(iItem);
}

TDateTime TimeOfDay(TDateTime iTime)
{
    // Taking the floor off also wraps times before midnight: 00:00 moved back by one hour is about
    // -0.042 and becomes 0.958, which is 23:00.
    return iTime - std::floor(iTime);
}

// A hard-timed dummy that gives the time calculation a start or an end of the hour.
Ref<IPlaylistItem> NewAnchor(const Ref<IFactory>& iFactory, TDateTime iTime)
{
    const Ref<IPlaylistItem> anchor = iFactory->CreateDummyPlaylistItem();
    anchor->SetTiming(timHard);
    anchor->SetFixTime(TimeOfDay(iTime));
    return anchor;
}

// Whether the song satisfies a rule's attribute condition: an empty name always holds,
// an empty value asks for any value.
bool AttributeHolds(const Ref<IPlaylistItem>& iSong, const QString& iName, const QString& iValue)
{
    if (iName.isEmpty())
        return true;
    if (!iSong)
        return false;
    const QString value = iSong->GetAttributes()->GetValue(iName);
    return iValue.isEmpty() ? !value.isEmpty() : value == iValue;
}

// Chooses the timing of a transition from the songs on both sides. The order of the tests is the
// precedence: an excluded neighbour wins over the rest, then a following song with a start or back
// timing of its own makes the transition backtimed, so that it runs up to that song. A fixed song
// followed by a soft one therefore gives timBacktimed, not timFixed.
TTiming TransitionTiming(TTiming iPrevious, TTiming iSong)
{
    if (iPrevious == timExcluded || iSong == timExcluded)
        return timExcluded;
    if (iSong == timHard || iSong == timSoft || iSong == timBacktimed)
        return timBacktimed;
    if (iPrevious == timFixed || iSong == timFixed)
        return timFixed;
    return timNormal;
}

} // namespace

// A hard attribute condition after the expansion of its text for the slot.
struct TDBPlaylistGenerator::THardCondition {
    QString Name;
    // The value without its leading marks, compared exactly or, with Pattern set, given to the
    // pattern matcher.
    QString Text;
    bool Negated = false;
    bool Pattern = false;
};

TDBPlaylistGenerator::TDBPlaylistGenerator(Ref<IInstanceData> iInstance, Ref<IDBAccess> iDatabase,
    const QString& iStation, TDateTime iReferenceSlot, const QString& iLogFileName,
    std::optional<std::uint64_t> iSeed)
    : fInstance(std::move(iInstance))
    , fDatabase(std::move(iDatabase))
    , fStation(iStation)
    , fLog(std::make_unique<TSchedulerLog>(fInstance, iLogFileName))
    , fRandom(std::make_unique<TSchedulerRandom>(iSeed))
    , fPatterns(std::make_unique<TPatternMatcher>())
{
    // Made in the body, once the log and the random source exist, because it is handed both. The
    // instance and database parameters have been moved from by now, so the members have to be
    // used.
    fLibrary = std::make_unique<TSchedulerLibrary>(
        fInstance, fDatabase, fStation, iReferenceSlot, *fLog, *fRandom);
}

// Defaulted here rather than where the class is declared, because destroying the unique_ptr
// members needs the complete types they own.
TDBPlaylistGenerator::~TDBPlaylistGenerator() = default;

void TDBPlaylistGenerator::Log(const QString& iText)
{
    fLog->Log(iText);
}

// Creates the advertising scheduler at the first advertising position and keeps it for the later
// hours of this generator. Its log callback captures this, which holds as long as the generator
// owns the scheduler.
TDBAdvertisingScheduler& TDBPlaylistGenerator::AdScheduler()
{
    if (!fAdScheduler) {
        fAdScheduler = std::make_unique<TDBAdvertisingScheduler>(fInstance, fDatabase, fStation);
        fAdScheduler->SetOnLog([this](const QString& iText) { Log(iText); });
    }
    return *fAdScheduler;
}

// Runs the hour in a fixed order: positions, fills, transitions, balancing of fix times, timing
// resets, script. The fills need the fixed positions around them, the transitions need the final
// order of songs, and the resets must wait until the calculations that read the timing are over.
// Errors inside a position become error items, whereas a failure to load the hour template or to
// run the script leaves this method as an exception.
Ref<IPlaylist> TDBPlaylistGenerator::GenerateSinglePlaylist(const QString& iTemplateID,
    const QString& iMusicTemplateID, const QString& iTransitionTemplateID, TDateTime iSlot,
    TTimeValue, IProgressIndicator* iProgress)
{
    fRandom->ReseedFromClock();
    fCurrentSlot = iSlot;
    fMusicTemplateID = iMusicTemplateID;
    fCurrentMusicTemplate = nullptr;
    // These hold the state of one hour and start empty. The library's record of uses, the soft
    // filter history, the import managers and the advertising scheduler are not cleared, so they
    // carry over from hour to hour.
    fSubPlaylistCache.clear();
    fDeferred.clear();
    fResetTiming.clear();
    const Ref<IFactory> factory = fInstance->GetFactory();
    const Ref<IPlaylist> result = factory->CreatePlaylist();
    result->SetBaseTime(iSlot);
    const Ref<IDBTemplate> hour = fLibrary->HourTemplate(iTemplateID);

    Log(kRule);
    Log(kRule);
    Log(QStringLiteral("Generating playlist for %1, template %2")
            .arg(FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn"), iSlot), hour->GetName()));
    Log(QString());
    const std::int32_t count = hour->GetCount();
    Ref<IProgressIndicatorAccess> progress
        = iProgress ? iProgress->StartProgressWithCount(count, rmNormal) : nullptr;
    const TDateTimeParts parts = DecodeDateTime(iSlot);

    for (std::int32_t i = 0; i < count; ++i) {
        const Ref<IDBTemplateItem> item = hour->GetItem(i);
        Log(kRule);
        Log(QStringLiteral("Template position %1: %2")
                .arg(i + 1)
                .arg(item->GetObjectClassDescription()));
        Log(QString());
        Ref<IProgressIndicator> step = NextStep(progress, item->GetSummary());
        // Tested after the progress step was created, so a skipped position still moves the
        // display on.
        if (!TemplateItemAllowedAt(item->GetHourRestrictions(), parts.DayOfWeek, parts.Hour)) {
            Log(QStringLiteral("Item skipped due to weekday/hour restrictions"));
            continue;
        }
        // The placeholder keeps the position's place in the order while the items around it are
        // inserted. MakeFills finds it again by its pointer. It is added straight to the result,
        // so no use is recorded for it.
        if (IsFill(item)) {
            // Filled when everything else of the hour is in place.
            const Ref<IPlaylistItem> holder = factory->CreateDummyPlaylistItem();
            holder->SetTitle(item->GetSummary());
            result->Add(holder);
            fDeferred.emplace_back(holder, item);
            continue;
        }
        PlacePosition(
            item, iSlot, result, result->GetCount(), [&](const Ref<IPlaylist>& iSelection) {
                ProducePosition(item, iSelection, iSlot, step.get());
            });
    }

    MakeFills(result, iSlot, progress);
    if (!iTransitionTemplateID.isEmpty()) {
        Ref<IProgressIndicator> step = NextStep(progress, _("Add transitions"));
        AddTransitions(
            result, fLibrary->TransitionTemplate(iTransitionTemplateID)->GetRules(), step.get());
    }
    // Has to run before the resets below: once an item is back to timNormal, its hard or soft
    // start no longer takes part in the balancing.
    if (hour->GetOptions().Contains(toAutoFloat))
        result->BalanceFixTimes();
    for (const Ref<IPlaylistItem>& item : fResetTiming)
        item->SetTiming(timNormal);
    fResetTiming.clear();
    if (const QString script = hour->GetPostprocessingScript(); !script.isEmpty())
        RunPostprocessingScript(script, result);

    const Ref<IPlaylist> answer = factory->CreatePlaylist();
    answer->Assign(result);
    return answer;
}

// Collects the items of one position in a list of its own, applies the position's settings to that
// list as a whole and then inserts the items into iResult from iIndex on. iProduce does the
// picking, which lets ordinary positions and fills share the error handling. An exception from it
// costs this position at most: items picked before the failure stay, with an error item after
// them.
void TDBPlaylistGenerator::PlacePosition(const Ref<IDBTemplateItem>& iItem, TDateTime iSlot,
    const Ref<IPlaylist>& iResult, std::int32_t iIndex,
    const std::function<void(const Ref<IPlaylist>&)>& iProduce)
{
    const Ref<IFactory> factory = fInstance->GetFactory();
    Ref<IPlaylist> selection = factory->CreatePlaylist();
    try {
        iProduce(selection);
    } catch (...) {
        const QString message = CurrentExceptionText();
        AddToSelection(selection, fLog->CreateErrorItem(message));
        SaveBugReport(fInstance, false, message);
    }
    Log(QString());
    // An empty position places nothing at all, not even its opener and closer. It also keeps
    // ApplyTemplateItemSettings from asking for the first item of an empty list.
    if (selection->GetCount() == 0)
        return;
    try {
        ApplyTemplateItemSettings(iItem, selection, iSlot);
    } catch (...) {
        // Such as a container that cannot hold the position's items: the position fails
        // alone.
        selection = factory->CreatePlaylist();
        selection->Add(fLog->CreateErrorItem(CurrentExceptionText()));
    }
    // The vector keeps the items alive while the selection is cleared, so none of them is in two
    // playlists at once when it enters the result.
    std::vector<Ref<IPlaylistItem>> items;
    for (std::int32_t j = 0; j < selection->GetCount(); ++j)
        items.push_back(selection->GetItem(j));
    selection->Clear();
    for (const Ref<IPlaylistItem>& placed : items)
        iResult->Insert(iIndex++, placed);
}

// Turns a template position into items by the interface it supports; the first matching branch
// wins. Anything raised here, an unknown type included, is caught by PlacePosition and shown as an
// error item. The branches add through AddToSelection so that uses are recorded at once and the
// next pick of the same hour already sees them.
void TDBPlaylistGenerator::ProducePosition(const Ref<IDBTemplateItem>& iItem,
    const Ref<IPlaylist>& iSelection, TDateTime iSlot, IProgressIndicator* iProgress)
{
    if (const Ref<IRandomDBTemplateItem> random = Supports<IRandomDBTemplateItem>(iItem)) {
        Ref<IPlaylistItem> item, opener, closer;
        // The result can be ignored: on failure item holds an error item, which is placed where
        // the song would have been.
        PickFromFolder(random->GetFolder(), random->GetRecursive(), random->GetItemType(),
            random->GetAttributes(), {}, QString(), false, iSlot, item, opener, closer, iProgress);
        AddToSelection(iSelection, opener);
        AddToSelection(iSelection, item);
        AddToSelection(iSelection, closer);
    } else if (const Ref<ISpecificDBTemplateItem> specific
        = Supports<ISpecificDBTemplateItem>(iItem)) {
        AddToSelection(iSelection, fLibrary->CreateItem(specific->GetItem()));
    } else if (const Ref<IExternalDBTemplateItem> external
        = Supports<IExternalDBTemplateItem>(iItem)) {
        const Ref<IPlaylist> copy = fInstance->GetFactory()->CreatePlaylist();
        copy->Assign(external->GetItems());
        for (std::int32_t i = 0; i < copy->GetCount(); ++i)
            AddToSelection(iSelection, copy->GetItem(i));
    } else if (const Ref<IBaseDummyDBTemplateItem> dummy
        = Supports<IBaseDummyDBTemplateItem>(iItem)) {
        const Ref<IPlaylistItem> item = fInstance->GetFactory()->CreateDummyPlaylistItem();
        item->SetTitle(dummy->GetItemTitle());
        item->SetArtist(dummy->GetItemArtist());
        item->SetItemType(dummy->GetItemType());
        item->SetColor(dummy->GetItemColor());
        item->SetDuration(dummy->GetDuration());
        AddToSelection(iSelection, item);
    } else if (const Ref<IMusicOneSongDBTemplateItem> one
        = Supports<IMusicOneSongDBTemplateItem>(iItem)) {
        SelectMusicTemplate(fMusicTemplateID);
        Ref<IPlaylistItem> item, opener, closer;
        int index = 0;
        bool reset = false, atRandom = false;
        // A single song may start the block again when its entries are used up, and raises if
        // there is still nothing to take. The index and the two flags matter to MakeFill alone.
        PickFromMusicBlock(one->GetBlock(), true, true, false, item, opener, closer, index, reset,
            atRandom, iProgress);
        AddToSelection(iSelection, opener);
        AddToSelection(iSelection, item);
        AddToSelection(iSelection, closer);
    } else if (const Ref<IMusicBlockDBTemplateItem> block
        = Supports<IMusicBlockDBTemplateItem>(iItem)) {
        SelectMusicTemplate(fMusicTemplateID);
        const int number = block->GetBlock();
        // One step a song, and one for the transitions.
        const bool known = number >= 1 && number <= kMusicBlockCount;
        const std::int32_t songs = known
            ? fCurrentMusicTemplateBlocks[static_cast<std::size_t>(number - 1)].Items->GetCount()
            : 0;
        const Ref<IProgressIndicatorAccess> phase
            = iProgress ? iProgress->StartProgressWithCount(songs + 1, rmNone) : nullptr;
        // Ends when the block has no unused entry left. Repeats are not allowed in this call, so
        // the used flags are not reset and the loop cannot go round the block again.
        for (;;) {
            Ref<IPlaylistItem> item, opener, closer;
            int index = 0;
            bool reset = false, atRandom = false;
            const Ref<IProgressIndicator> song
                = NextStep(phase, _("Get song from music block %1").arg(number));
            if (!PickFromMusicBlock(number, false, false, false, item, opener, closer, index, reset,
                    atRandom, song.get()))
                break;
            AddToSelection(iSelection, opener);
            AddToSelection(iSelection, item);
            AddToSelection(iSelection, closer);
        }
        const Ref<IProgressIndicator> transitions = NextStep(phase, _("Add transitions"));
        AddTransitions(iSelection, fCurrentMusicTemplate->GetTransitionRules(), transitions.get());
    } else if (const Ref<ISubPlaylistDBTemplateItem> sub
        = Supports<ISubPlaylistDBTemplateItem>(iItem)) {
        // This is the list held in the cache, not a private copy. What a branch removes from it is
        // gone for later positions of the hour with the same key, unless such a position asks for
        // a reset.
        const Ref<IPlaylist> copy = LoadSubPlaylist(sub);
        if (const Ref<ISubPlaylistContainerDBTemplateItem> position
            = Supports<ISubPlaylistContainerDBTemplateItem>(iItem)) {
            const Ref<IPlaylistItem> container
                = fInstance->GetFactory()->CreateContainerPlaylistItem();
            Supports<IContainerLikePlaylistItem>(container)->GetPlaylist()->Assign(copy);
            QString title = position->GetTitle();
            if (title.isEmpty()) {
                const TDBSubPlaylistInfoArray names = fDatabase->GetSubPlaylists();
                const int n = position->GetSubPlaylist();
                if (n >= 0 && n < static_cast<int>(names.size()))
                    title = names[static_cast<std::size_t>(n)].Name;
            }
            container->SetTitle(title);
            container->SetArtist(position->GetArtist());
            // An unknown type means that the position does not set one, so the container keeps the
            // type it was created with.
            if (position->GetItemType() != pitUnknown)
                container->SetItemType(position->GetItemType());
            copy->Clear();
            AddToSelection(iSelection, container);
        } else if (Supports<INextFromSubPlaylistDBTemplateItem>(iItem)) {
            if (copy->GetCount() == 0)
                throw Exception(_("Sub-playlist %1 is empty.").arg(sub->GetSubPlaylist()));
            const Ref<IPlaylistItem> first = copy->GetItem(0);
            // Taking the item out of the cached list is what moves the sequence on: with A, B and
            // C loaded, two such positions give A and then B. A third gives C, and a fourth raises
            // the error above.
            copy->Delete(0);
            AddToSelection(iSelection, first);
        } else {
            for (std::int32_t i = 0; i < copy->GetCount(); ++i)
                AddToSelection(iSelection, CopyOf(copy->GetItem(i)));
        }
    } else if (const Ref<IRegionContainerDBTemplateItem> region
        = Supports<IRegionContainerDBTemplateItem>(iItem)) {
        const Ref<IPlaylistItem> item
            = fInstance->GetFactory()->CreateRegionContainerPlaylistItem();
        const Ref<IRegionContainerPlaylistItem> container
            = Supports<IRegionContainerPlaylistItem>(item);
        const int regions = fInstance->GetActiveRegionCount();
        // Regions count from 1 and are passed as a byte, so the loop stops at 255. The counter is
        // an int, since a byte would wrap to 0 there and the loop would not end.
        for (int r = 1; r <= regions && r <= 255; ++r) {
            Ref<IPlaylistVersionInfo> version;
            const Ref<IPlaylist> content = fDatabase->GetPlaylist(
                iSlot, fStation, region->GetSubPlaylist(static_cast<std::uint8_t>(r)), version);
            container->GetContent(static_cast<std::uint8_t>(r))->Assign(content);
        }
        if (!region->GetTitle().isEmpty())
            item->SetTitle(region->GetTitle());
        item->SetArtist(region->GetArtist());
        if (region->GetItemType() != pitUnknown)
            item->SetItemType(region->GetItemType());
        container->SetAutoFillMethod(region->GetAutoFillMethod());
        if (!region->GetFiller().isEmpty())
            container->SetFiller(fLibrary->CreateItem(region->GetFiller()));
        AddToSelection(iSelection, item);
    } else if (const Ref<IAdvertisingDBTemplateItem> ad
        = Supports<IAdvertisingDBTemplateItem>(iItem)) {
        const Ref<IPlaylist> spots = AdScheduler().GetAdBlock(iSlot, ad->GetBlock());
        // The spots are held here while their block is cleared, and enter the selection only after
        // they have left it.
        std::vector<Ref<IPlaylistItem>> items;
        for (std::int32_t i = 0; i < spots->GetCount(); ++i)
            items.push_back(spots->GetItem(i));
        spots->Clear();
        for (const Ref<IPlaylistItem>& item : items)
            AddToSelection(iSelection, item);
    } else {
        throw Exception(
            QStringLiteral("Invalid template item type: %1").arg(iItem->GetObjectClassID()));
    }
}

// Inserts the item and records its use for the current slot, which is what the separation rules of
// later picks are measured against. The contents of a container are recorded as well, since a song
// inside one is heard like any other. Null is ignored, so callers need not check an absent opener
// or closer.
void TDBPlaylistGenerator::InsertIntoSelection(
    const Ref<IPlaylist>& iPlaylist, std::int32_t iIndex, const Ref<IPlaylistItem>& iItem)
{
    if (!iItem)
        return;
    iPlaylist->Insert(iIndex, iItem);
    fLibrary->RecordUse(iItem, fCurrentSlot);
    if (const Ref<IContainerLikePlaylistItem> container
        = Supports<IContainerLikePlaylistItem>(iItem))
        if (const Ref<IPlaylist> content = container->GetPlaylist())
            content->Traverse([this](const Ref<IPlaylistItem>& iInner) {
                fLibrary->RecordUse(iInner, fCurrentSlot);
            });
}

void TDBPlaylistGenerator::AddToSelection(
    const Ref<IPlaylist>& iSelection, const Ref<IPlaylistItem>& iItem)
{
    InsertIntoSelection(iSelection, iSelection->GetCount(), iItem);
}

// Applies the settings in an order that matters. Opener and closer go in first, so that they end
// up inside a container and count towards the two items that tioContainerIfMany asks for. Timing
// and options come last and thus act on the container when one was made. The selection must not be
// empty; ioSelection may be replaced by a new list.
void TDBPlaylistGenerator::ApplyTemplateItemSettings(
    const Ref<IDBTemplateItem>& iItem, Ref<IPlaylist>& ioSelection, TDateTime iSlot)
{
    const TDBTemplateItemOptions options = iItem->GetOptions();
    const QString opener = iItem->GetOpener();
    if (!opener.isEmpty() && opener != QLatin1String("0"))
        InsertIntoSelection(ioSelection, 0, fLibrary->CreateItem(opener));
    const QString closer = iItem->GetCloser();
    if (!closer.isEmpty() && closer != QLatin1String("0"))
        AddToSelection(ioSelection, fLibrary->CreateItem(closer));

    if (options.Contains(tioContainerAlways)
        || (options.Contains(tioContainerIfMany) && ioSelection->GetCount() >= 2)) {
        const Ref<IFactory> factory = fInstance->GetFactory();
        const Ref<IPlaylistItem> container = factory->CreateContainerPlaylistItem();
        // The items are already recorded as used, so the container is added directly below instead
        // of through AddToSelection, which would record its contents a second time.
        Supports<IContainerLikePlaylistItem>(container)->GetPlaylist()->Assign(ioSelection);
        ioSelection = factory->CreatePlaylist();
        ioSelection->Add(container);
    }

    const bool reset = options.Contains(tioResetTiming);
    switch (const TTiming timing = iItem->GetTiming()) {
    case timHard:
    case timSoft: {
        // Only the first item gets the start time; what follows runs on from it. With an opener,
        // that is the opener, not the song.
        const Ref<IPlaylistItem> first = ioSelection->GetItem(0);
        first->SetTiming(timing);
        // The template holds the time relative to the slot, and the item takes a time of day: 0:15
        // in the 14:00 slot gives 14:15. Cutting off the whole days lets a position of the 23:00
        // slot run past midnight.
        const TDateTime fix = iItem->GetFixTime() + iSlot;
        first->SetFixTime(fix - std::floor(fix));
        if (iItem->GetFixTimeFrame() > 0) {
            first->SetFixTimeFrame(iItem->GetFixTimeFrame());
            first->SetCustomized(true);
        }
        // The timing has to stay in force while the fills are measured and the fix times balanced,
        // so the item is only noted here. GenerateSinglePlaylist sets it back to timNormal
        // afterwards.
        if (reset)
            fResetTiming.push_back(first);
        break;
    }
    case timBacktimed:
    case timFixed:
    case timExcluded:
        for (std::int32_t i = 0; i < ioSelection->GetCount(); ++i) {
            // Unlike a hard or soft start, these timings describe how an item is placed against
            // its neighbours, so all items of the position get them.
            const Ref<IPlaylistItem> item = ioSelection->GetItem(i);
            item->SetTiming(timing);
            if (reset)
                fResetTiming.push_back(item);
        }
        break;
    case timNormal:
        break;
    }
    if (options.Contains(tioPreventFloat))
        for (std::int32_t i = 0; i < ioSelection->GetCount(); ++i) {
            const Ref<IPlaylistItem> item = ioSelection->GetItem(i);
            TPlaylistItemOptions itemOptions = item->GetOptions();
            itemOptions.Include(pioPreventFloat);
            item->SetOptions(itemOptions);
            item->SetCustomized(true);
        }
}

// Lets a script work on the finished hour in place. A script path that cannot be resolved is noted
// in the log and raised again, so the caller gets no playlist for the hour instead of an
// unprocessed one.
void TDBPlaylistGenerator::RunPostprocessingScript(
    const QString& iScript, const Ref<IPlaylist>& iResult)
{
    QString path;
    try {
        path = ResolveScriptPath(fScriptFolder, iScript);
    } catch (const Exception& e) {
        fLog->Notice(e.Message());
        throw;
    }
    fLog->Notice(QStringLiteral("Running post-processing script %1").arg(path));
    const Ref<IModuleList> modules = fInstance->GetModules();
    const Ref<IScriptingModule> scripting = modules
        ? Supports<IScriptingModule>(modules->Find(IScriptingModule::IID, true))
        : Ref<IScriptingModule>();
    if (!scripting)
        throw Exception(QStringLiteral("Module not found"));
    scripting->RunScript(path, QString(), iResult);
}

// Expands the condition values once per pick, as they depend on the slot and not on the song. The
// marks are read after the expansion and in a fixed order: "!~abc" is a negated pattern, while
// "~!abc" is a pattern that begins with an exclamation mark. A null list gives no conditions.
std::vector<TDBPlaylistGenerator::THardCondition> TDBPlaylistGenerator::PrepareConditions(
    const Ref<IStrings>& iAttributes, TDateTime iSlot)
{
    std::vector<THardCondition> conditions;
    for (int i = 0; iAttributes && i < iAttributes->GetCount(); ++i) {
        THardCondition c;
        c.Name = iAttributes->GetName(i);
        c.Text = ExpandTextTemplate(
            iAttributes->GetValueFromIndex(i), fInstance, 0, QString(), iSlot, 0);
        if (c.Text.startsWith(u'!')) {
            c.Negated = true;
            c.Text.remove(0, 1);
        }
        if (c.Text.startsWith(u'~')) {
            c.Pattern = true;
            c.Text.remove(0, 1);
        }
        conditions.push_back(std::move(c));
    }
    return conditions;
}

// Tests the conditions joined by "and", so the first that fails decides. The entry's item must
// have been made by the library before, since its attributes are read here.
bool TDBPlaylistGenerator::ConditionsHold(
    const std::vector<THardCondition>& iConditions, const TItemCacheEntry& iEntry)
{
    if (iConditions.empty())
        return true;
    const Ref<IStrings> attributes = iEntry.Item->GetAttributes();
    for (const THardCondition& c : iConditions) {
        const QString value = attributes->GetValue(c.Name);
        bool holds;
        if (c.Pattern) {
            QString error;
            holds = fPatterns->Matches(c.Text, value, error);
            // A pattern that cannot run decides nothing: the condition fails either way.
            if (!error.isEmpty()) {
                fLog->Notice(error);
                return false;
            }
        } else {
            holds = value == c.Text;
        }
        // Covers both kinds in one test: a plain condition fails when it does not hold, a negated
        // one when it does.
        if (holds == c.Negated)
            return false;
    }
    return true;
}

// Computes the penalty for the most recently used of several keys, such as the artists of one
// song. It grows by iPenalty for each hour missing to the wanted separation: with a separation of
// 4 and a penalty of 10, keys used 3 and 1 hours ago give (4 - 1) * 10 = 30. The other keys add
// nothing to that.
int TDBPlaylistGenerator::KeySeparationPenalty(const QString& iWhat, const QStringList& iKeys,
    int iSeparation, int iPenalty, TDateTime iSlot,
    const std::function<TDateTime(const QString&)>& iLastUse)
{
    const bool logging = fLog->Active();
    // Starting one above the separation means that keys without any recorded use give no penalty.
    int m = iSeparation + 1;
    for (const QString& key : iKeys) {
        if (const TDateTime use = iLastUse(key); use > 0) {
            const int h = HoursSince(iSlot, use);
            if (logging)
                Log(QStringLiteral("%1 separation for \"%2\" is %3").arg(iWhat, key).arg(h));
            m = std::min(m, h);
        } else if (logging) {
            Log(QStringLiteral("%1 separation for \"%2\" is <infinite>").arg(iWhat, key));
        }
    }
    const int penalty = iSeparation >= m ? (iSeparation - m) * iPenalty : 0;
    if (logging)
        Log(QStringLiteral("%1 separation penalty is %2").arg(iWhat).arg(penalty));
    return penalty;
}

// Adds up the penalties for the track, its artists and its titles. The track part is also returned
// by itself, because PickFromFolder uses it to decide when the rest of a folder can be left out.
TDBPlaylistGenerator::TSeparation TDBPlaylistGenerator::CalculateSeparationPenalty(
    TItemCacheEntry& ioEntry, const TDBSchedulerSettings& iSettings, TDateTime iSlot)
{
    const bool logging = fLog->Active();
    TSeparation result;
    if (ioEntry.LastUse == 0) {
        if (logging) {
            Log(QStringLiteral("Last use: never"));
            Log(QStringLiteral("Track separation is <infinite>"));
        }
    } else {
        const int h = HoursSince(iSlot, ioEntry.LastUse);
        if (logging) {
            Log(QStringLiteral("Last use: ")
                + FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn"), ioEntry.LastUse));
            Log(QStringLiteral("Track separation is %1").arg(h));
        }
        if (iSettings.TrackSeparation >= h) {
            // With a separation of 24 hours, a penalty of 5 and a last use 20 hours ago this gives
            // 20. At exactly 24 hours the result is 0.
            result.Track = (iSettings.TrackSeparation - h) * iSettings.TrackSeparationPenalty;
            if (logging)
                Log(QStringLiteral("Track separation penalty is %1").arg(result.Track));
            result.Total += result.Track;
        }
    }

    result.Total
        += KeySeparationPenalty(QStringLiteral("Artist"), fLibrary->ArtistGroupsOf(ioEntry),
            iSettings.ArtistSeparation, iSettings.ArtistSeparationPenalty, iSlot,
            [this](const QString& iKey) { return fLibrary->ArtistLastUse(iKey); });
    // The alternative titles count like the main one, so a song also keeps its distance from
    // another version under a different name. The titles are normalized before they are looked up
    // as keys.
    QStringList titles { NormalizeTitle(ioEntry.Item->GetTitle()) };
    for (const QString& alternative : ioEntry.AlternativeTitles)
        titles << NormalizeTitle(alternative);
    result.Total += KeySeparationPenalty(QStringLiteral("Title"), titles, iSettings.TitleSeparation,
        iSettings.TitleSeparationPenalty, iSlot,
        [this](const QString& iKey) { return fLibrary->TitleLastUse(iKey); });
    return result;
}

// Picks one item of a folder: hard filters exclude, soft filters and separation add penalties, and
// one of the entries with the lowest penalty is taken. When nothing fits, the soft filters are
// given up one at a time. The outputs are copies, and the use is recorded only when the caller
// inserts them. On any error the method returns false with an error item in oItem and does not
// throw.
bool TDBPlaylistGenerator::PickFromFolder(const QString& iFolder, bool iRecursive,
    TPlaylistItemType iItemType, const Ref<IStrings>& iAttributes,
    const TSoftAttributeFilterArray& iSoftAttributes, const QString& iArtist, bool iForceArtist,
    TDateTime iSlot, Ref<IPlaylistItem>& oItem, Ref<IPlaylistItem>& oOpener,
    Ref<IPlaylistItem>& oCloser, IProgressIndicator* iParentPI)
{
    oItem = oOpener = oCloser = nullptr;
    const bool logging = fLog->Active();
    try {
        Ref<IProgressIndicator> load
            = SubStep(iParentPI, _("Load folder %1").arg(fLibrary->FolderName(iFolder)));
        // A reference into the library's cache: the candidates below point at entries of this
        // folder, so it must stay in place until the copies are made.
        TFolderCacheEntry& folder = fLibrary->LoadFolder(iFolder, iRecursive);
        load = nullptr;
        const int n = static_cast<int>(folder.Items.size());

        // Index 0 about half the time, 1 a quarter, and so on.
        const int r = fRandom->Next(2147483647);
        // The position of the lowest set bit of a random number gives the falling odds. For r =
        // 12, binary 1100, bits 0 and 1 are clear and bit 2 is set, so the index is 2. The cap of
        // 30 keeps the shift clear of the sign bit. If no bit up to m is set, the index stays 0.
        const int m = std::min(n, 30);
        int pickIndex = 0;
        for (int k = 0; k <= m; ++k)
            if (r & (1 << k)) {
                pickIndex = k;
                break;
            }
        if (logging) {
            Log(QStringLiteral(
                "Pick random item from folder \"%1\" (%2), item count: %3, pick idx: %4")
                    .arg(fLibrary->FolderName(iFolder), iFolder)
                    .arg(n)
                    .arg(pickIndex));
            if (iForceArtist)
                Log(QStringLiteral("Artist filter: %1").arg(iArtist));
        }

        // Settles on one wanted value per soft filter before the search starts, so that all
        // entries of the folder are measured against the same choice.
        std::vector<TSoftAttributeFilterInfo> active;
        for (const TSoftAttributeFilter& filter : iSoftAttributes) {
            const auto history = fSoftAttributeFilterHistory.find(filter.Name);
            std::vector<bool> blocked(filter.Values.size(), false);
            int total = 0;
            for (std::size_t v = 0; v < filter.Values.size(); ++v) {
                if (history != fSoftAttributeFilterHistory.end()
                    && history->second.MustSkip(filter.Values[v])) {
                    // A value that came too often in a row sits out this pick. Its weight is left
                    // out of the total, so the remaining values share the whole range.
                    blocked[v] = true;
                    Log(QStringLiteral("Ignoring soft attribute filter value %1 for %2 - used too "
                                       "often in a row")
                            .arg(filter.Values[v].Value, filter.Name));
                } else {
                    total += filter.Values[v].Weight;
                }
            }
            // Without any weight there is nothing to draw from. Leaving here also guarantees that
            // a value is found below, on which the log line after the loop relies.
            if (total <= 0) {
                Log(QStringLiteral("Skipping soft attribute filter for %1 - total weight is 0")
                        .arg(filter.Name));
                continue;
            }
            // A draw by weight: with weights 70 and 30, w runs from 0 to 99. A draw of 75 is not
            // below 70, becomes 5, and 5 is below 30, so the second value is taken.
            int w = fRandom->Next(total);
            for (std::size_t v = 0; v < filter.Values.size(); ++v) {
                if (blocked[v])
                    continue;
                if (w < filter.Values[v].Weight) {
                    active.push_back({ filter, filter.Values[v] });
                    break;
                }
                w -= filter.Values[v].Weight;
            }
            Log(QStringLiteral("Soft attribute filter for %1: %2")
                    .arg(filter.Name, active.back().Value.Value));
        }
        // Shuffling before the stable sort puts filters of equal priority in random order, so it
        // is not always the same one that is given up first. Filters of different priority end up
        // with the highest number in front.
        for (int i = static_cast<int>(active.size()) - 1; i >= 1; --i)
            std::swap(active[static_cast<std::size_t>(i)],
                active[static_cast<std::size_t>(fRandom->Next(i + 1))]);
        std::stable_sort(active.begin(), active.end(),
            [](const TSoftAttributeFilterInfo& a, const TSoftAttributeFilterInfo& b) {
                return a.Filter.Priority > b.Filter.Priority;
            });

        const std::vector<THardCondition> conditions = PrepareConditions(iAttributes, iSlot);
        const TDateTimeParts slotParts = DecodeDateTime(iSlot);
        std::vector<TItemCacheEntry*> candidates;
        // One round looks through the folder with the soft filters still active. Another round
        // follows only if a soft filter got in the way, and the list of filters shrinks by one
        // before it, so the loop ends.
        for (;;) {
            if (n == 0)
                throw Exception(
                    _("Folder \"%1\" (%2) is empty.").arg(fLibrary->FolderName(iFolder), iFolder));
            int minPenalty = INT_MAX;
            candidates.clear();
            bool softFailed = false;
            int looked = 0;
            for (TItemCacheEntry* entry : folder.Items) {
                ++looked;
                // Has to come first for an entry: the condition and penalty checks below read the
                // item that the library makes here.
                const Ref<IPlaylistItem>& item = fLibrary->Made(*entry).Item;
                if (logging) {
                    Log(QString());
                    Log(QStringLiteral("%1/%2: ID %3, artist \"%4\", title \"%5\"")
                            .arg(looked)
                            .arg(n)
                            .arg(item->GetDatabaseID(), item->GetArtist(), item->GetTitle()));
                }
                if (iItemType != pitUnknown && iItemType != item->GetItemType()) {
                    if (logging)
                        Log(QStringLiteral("Item type does not match: %1 vs. %2")
                                .arg(TypeCaption(iItemType), TypeCaption(item->GetItemType())));
                    continue;
                }
                if (iForceArtist && item->GetArtist() != iArtist) {
                    if (logging)
                        Log(QStringLiteral("Artist does not mastch: %1 vs. %2")
                                .arg(iArtist, item->GetArtist()));
                    continue;
                }
                // Without a slot there is no hour to test, so the restrictions are passed over.
                // Days count from 1 in the slot parts and from 0 in the table.
                if (iSlot > 0) {
                    if (!entry->RestrictionHours[static_cast<std::size_t>(slotParts.DayOfWeek - 1)]
                                                [static_cast<std::size_t>(slotParts.Hour)]) {
                        Log(QStringLiteral("Hour restrictions are not satisifed"));
                        continue;
                    }
                    // The start belongs to the allowed period and the end does not: an entry that
                    // ends at 14:00 is no longer picked for the 14:00 slot.
                    if (entry->RestrictionNotBefore > iSlot
                        || iSlot >= entry->RestrictionNotAfter) {
                        Log(QStringLiteral("Before/after restrictions are not satisifed"));
                        continue;
                    }
                }
                if (!ConditionsHold(conditions, *entry)) {
                    Log(QStringLiteral("Attributes do not match"));
                    continue;
                }
                int softPenalty = 0;
                bool dropped = false;
                for (const TSoftAttributeFilterInfo& filter : active) {
                    QString error;
                    if (filter.Matches(
                            item->GetAttributes()->GetValue(filter.Filter.Name), *fPatterns, error))
                        continue;
                    if (!error.isEmpty())
                        fLog->Notice(error);
                    // Remembers that giving up a soft filter could change the outcome. It is also
                    // set for mismatches that cost only a penalty, since that penalty may push an
                    // entry over the maximum.
                    softFailed = true;
                    // A penalty of 0 does not mean that a mismatch is free: it makes the filter
                    // strict, and the entry is dropped for this round.
                    if (filter.Filter.Penalty == 0) {
                        Log(QStringLiteral("Soft attribute filter for %1 does not match")
                                .arg(filter.Filter.Name));
                        dropped = true;
                        break;
                    }
                    Log(QStringLiteral("Soft attribute filter for %1 does not match, penalty %2")
                            .arg(filter.Filter.Name)
                            .arg(filter.Filter.Penalty));
                    softPenalty += filter.Filter.Penalty;
                }
                if (dropped)
                    continue;
                if (softPenalty > 0)
                    Log(QStringLiteral("Soft attribute filter penalty is %1").arg(softPenalty));
                const TSeparation separation
                    = CalculateSeparationPenalty(*entry, folder.SchedulerSettings, iSlot);
                const int overall = separation.Total + softPenalty;
                if (logging)
                    Log(QStringLiteral("Overall penalty is %1").arg(overall));
                // A maximum of 0 switches the limit off. A penalty equal to the maximum is still
                // accepted.
                if (folder.SchedulerSettings.MaxPenalty > 0
                    && overall > folder.SchedulerSettings.MaxPenalty) {
                    if (logging)
                        Log(QStringLiteral("Maximum penalty of %1 exceeded, skipping")
                                .arg(folder.SchedulerSettings.MaxPenalty));
                    continue;
                }
                // The penalty of an entry is at least its track part, so this one cannot win any
                // more. Leaving out the rest as well counts on the folder being in order of last
                // use, the longest unused first, so that the track penalty does not fall again
                // further on.
                if (softPenalty == 0 && separation.Track > minPenalty) {
                    if (logging) {
                        Log(QString());
                        Log(QStringLiteral(
                            "Track separation penalty (%1) is greater than minPenalty "
                            "(%2), we can stop here.")
                                .arg(separation.Track)
                                .arg(minPenalty));
                    }
                    break;
                }
                // A better entry throws out the candidates so far, and an equal one joins them, so
                // the list always holds the entries that share the lowest penalty.
                if (overall < minPenalty) {
                    minPenalty = overall;
                    candidates.clear();
                }
                if (overall == minPenalty)
                    candidates.push_back(entry);
                // With penalty 0 no better entry is expected, so the search ends as soon as the
                // wanted index exists: index 2 needs three candidates. This saves making and
                // checking the rest of a large folder.
                if (minPenalty == 0 && static_cast<int>(candidates.size()) > pickIndex) {
                    Log(QString());
                    Log(QStringLiteral("Pick index reached"));
                    break;
                }
            }
            if (logging) {
                Log(QString());
                Log(QStringLiteral(
                    "End of search, i=%1, Count=%2, minPenalty=%3, minPenaltyListCount=%4")
                        .arg(looked)
                        .arg(n)
                        .arg(minPenalty)
                        .arg(candidates.size()));
            }
            if (!candidates.empty())
                break;
            // If no soft filter failed, the hard filters or the penalties ruled everything out,
            // and another round would end the same way.
            if (!softFailed || active.empty())
                throw Exception(_("Did not find any item that matches all filters."));
            Log(QStringLiteral("No matching items found, retrying without soft attribute filter %1")
                    .arg(active.front().Filter.Name));
            // The front filter has the highest priority number, so a high number means that it is
            // given up early.
            active.erase(active.begin());
        }

        // Only filters that lasted until the pick enter the history. A value that was given up did
        // not shape the choice and must not count towards its run.
        for (const TSoftAttributeFilterInfo& filter : active)
            fSoftAttributeFilterHistory[filter.Filter.Name].Update(filter.Value);
        // The index may exceed the list when few entries share the lowest penalty: index 4 with
        // two candidates takes the second. The list is not empty here.
        TItemCacheEntry* chosen = candidates[static_cast<std::size_t>(
            std::min(pickIndex, static_cast<int>(candidates.size()) - 1))];
        Log(QString());
        Log(QStringLiteral("Picked: ID %1, artist \"%2\", title \"%3\"")
                .arg(chosen->Item->GetDatabaseID(), chosen->Item->GetArtist(),
                    chosen->Item->GetTitle()));
        Log(QString());
        oItem = CopyOf(chosen->Item);
        oOpener = CopyOf(folder.Opener);
        oCloser = CopyOf(folder.Closer);
        return true;
    } catch (...) {
        const QString message = CurrentExceptionText();
        // Callers that ignore the result place this error item in the hour. AddTransitions looks
        // at the result instead and goes on to its next rule.
        oItem = fLog->CreateErrorItem(message);
        oOpener = oCloser = nullptr;
        SaveBugReport(fInstance, false, message);
        return false;
    }
}

// Loads the music template at the first position of the hour that needs it. Later calls return at
// once, so the used flags of the blocks last for the whole hour; GenerateSinglePlaylist clears the
// pointer to start afresh.
void TDBPlaylistGenerator::SelectMusicTemplate(const QString& iID)
{
    if (fCurrentMusicTemplate)
        return;
    if (iID.isEmpty())
        throw Exception(_("No music template was specified"));
    const Ref<IDBMusicTemplate> music = fLibrary->MusicTemplate(iID);
    fImportedPlaylists.clear();
    fCurrentMusicTemplateBlocks.assign(kMusicBlockCount, {});
    for (int i = 1; i <= kMusicBlockCount; ++i) {
        TMusicTemplateBlockInfo& info
            = fCurrentMusicTemplateBlocks[static_cast<std::size_t>(i - 1)];
        info.Items = music->GetBlockConfig(i);
        info.BlockSource = info.Items->GetSource();
        info.BlockMode = info.Items->GetMode();
        info.ResetUsedItems();
    }
    // Set last: if a step above raises, the pointer stays null and the next music position tries
    // again instead of working with half-filled blocks.
    fCurrentMusicTemplate = music;
}

TPlaylistImportManager& TDBPlaylistGenerator::GetImportManager(
    const QString& iID, const Ref<IDBMusicTemplate>& iTemplate)
{
    // One manager per template ID, kept across hours so that an import file can serve several of
    // them. The lookup leaves a null entry if the construction raises, and the next call then
    // tries again.
    std::unique_ptr<TPlaylistImportManager>& manager = fImportManagerCache[iID];
    if (!manager)
        manager = std::make_unique<TPlaylistImportManager>(
            fInstance, iTemplate->GetImportSettings(), Ref<IItemLookup>(fDatabase));
    return *manager;
}

// Takes the next song of a block, from the imported playlist or from the block's own entries. It
// returns false when the block has nothing left and iRaiseIfEmpty is not set. A pick that failed
// still returns true, with an error item as the song. SelectMusicTemplate must have run before,
// since the blocks are read here.
bool TDBPlaylistGenerator::PickFromMusicBlock(int iBlock, bool iAllowRepeat, bool iRaiseIfEmpty,
    bool iRandomOrder, Ref<IPlaylistItem>& oItem, Ref<IPlaylistItem>& oOpener,
    Ref<IPlaylistItem>& oCloser, int& oIndex, bool& oReset, bool& oRandom,
    IProgressIndicator* iParentPI)
{
    oItem = oOpener = oCloser = nullptr;
    oReset = oRandom = false;
    // Imported songs have no entry and keep this -1. MakeFill then finds no larger index among
    // them and puts each behind the ones before it, so they keep their imported order.
    oIndex = -1;
    if (iBlock < 1 || iBlock > kMusicBlockCount)
        throw Exception(QStringLiteral("Invalid block number: %1").arg(iBlock));
    TMusicTemplateBlockInfo& info
        = fCurrentMusicTemplateBlocks[static_cast<std::size_t>(iBlock - 1)];
    const auto noItemsLeft = [&] {
        return Exception(_("Music template \"%1\", block %2, has no items left.")
                             .arg(fCurrentMusicTemplate->GetName())
                             .arg(iBlock));
    };

    if (info.BlockSource == msExternal || info.BlockSource == msHybrid) {
        // The songs of the outside scheduler's playlist of the hour, one a pick; a hybrid
        // block schedules from its own entries when the import fails.
        try {
            auto imported = fImportedPlaylists.find(iBlock);
            if (imported == fImportedPlaylists.end()) {
                // A copy: the importer keeps the parts of its file for later requests.
                const Ref<IPlaylist> part
                    = GetImportManager(fMusicTemplateID, fCurrentMusicTemplate)
                          .GetPlaylist(fCurrentSlot, iBlock, 0);
                const Ref<IPlaylist> copy = fInstance->GetFactory()->CreatePlaylist();
                // A null part is stored as an empty playlist, so the import is not asked again for
                // this block during the hour. An import that raises stores nothing and is tried
                // again at the next pick.
                if (part)
                    copy->Assign(part);
                imported = fImportedPlaylists.emplace(iBlock, copy).first;
            }
            const Ref<IPlaylist>& songs = imported->second;
            if (songs && songs->GetCount() > 0) {
                oItem = songs->GetItem(0);
                songs->Delete(0);
                if (const Ref<IBaseProgressIndicatorAccess> shown
                    = Supports<IBaseProgressIndicatorAccess>(
                        iParentPI ? iParentPI->StartProgressWithCount(1, rmNone) : nullptr))
                    shown->SetResult(oItem->GetTitle());
                return true;
            }
            // Inside the try on purpose to be aware of: for a hybrid block this exception is
            // caught below and leads to the block's own entries. Without iRaiseIfEmpty an
            // exhausted import simply ends the block.
            if (iRaiseIfEmpty)
                throw noItemsLeft();
            return false;
        } catch (...) {
            if (info.BlockSource == msExternal)
                throw;
            Log(CurrentExceptionText());
            Log(QStringLiteral("Fallback to internal scheduling"));
        }
    }

    if (!iAllowRepeat && info.BlockMode == mbmRandom)
        throw Exception(QStringLiteral("Mode \"Random\" and \"Music block\" are not compatible. "
                                       "Use \"Fill with music\" instead."));
    // Starts the block again, which takes both a caller that allows repeats and a mode that has
    // them. oReset tells MakeFill to begin a new round behind the songs placed so far.
    if (info.IsUsedUp() && iAllowRepeat
        && (info.BlockMode == mbmRandom || info.BlockMode == mbmExactRepeat
            || info.BlockMode == mbmOrderRandomRepeat)) {
        oReset = true;
        info.ResetUsedItems();
    }
    // Reached by blocks that may not repeat, and by those that have no usable entry even after the
    // reset.
    if (info.IsUsedUp()) {
        if (iRaiseIfEmpty)
            throw noItemsLeft();
        return false;
    }
    const auto random = [this](int iRange) { return fRandom->Next(iRange); };
    int index;
    switch (info.BlockMode) {
    case mbmRandom:
        index = info.GetRandomUnused(random);
        oRandom = true;
        break;
    case mbmOrderRandom:
    case mbmOrderRandomRepeat:
        // Here a random draw decides which entries are used, not where they play: MakeFill sorts
        // them back by index. If entries 5 and 2 are drawn, 2 plays before 5. Callers that place
        // songs one after another pass iRandomOrder as false and get the next unused entry.
        index = iRandomOrder ? info.GetRandomUnused(random) : info.GetNextUnused();
        break;
    default:
        index = info.GetNextUnused();
        break;
    }
    oIndex = index;
    const Ref<IDBMusicBlockConfigItem> entry = info.Items->GetItem(index);
    bool success;
    if (entry->GetMode() == imSpecificItem) {
        oItem = fLibrary->CreateItem(entry->GetItem());
        // An error item is still placed, but without the opener and closer of the entry.
        success = !Supports<IErrorPlaylistItem>(oItem);
    } else {
        const Ref<IProgressIndicator> pick = SubStep(
            iParentPI, _("Pick item from folder %1").arg(fLibrary->FolderName(entry->GetFolder())));
        success = PickFromFolder(entry->GetFolder(), entry->GetRecursive(), entry->GetItemType(),
            entry->GetAttributes(), entry->GetSoftAttributeFilters(), QString(), false,
            fCurrentSlot, oItem, oOpener, oCloser, pick.get());
    }
    if (success) {
        // The entry's own opener and closer replace the ones that the folder supplied.
        if (!entry->GetOpener().isEmpty())
            oOpener = fLibrary->CreateItem(entry->GetOpener());
        if (!entry->GetCloser().isEmpty())
            oCloser = fLibrary->CreateItem(entry->GetCloser());
    }
    // Marked even when the pick failed. Otherwise the same faulty entry would come up again and a
    // caller that loops until the block is used up would not finish.
    info.UsedItems[static_cast<std::size_t>(index)] = true;
    return true;
}

// Walks through the playlist and puts transitions before songs by the first rule that fits.
// songCount is the number of songs in a row since the last transition or interruption, and
// previous is the song before the current one. With a rule that asks for 3 songs, a transition
// goes before the fourth song, the count restarts at 1 with that song, and the next one goes
// before the seventh.
void TDBPlaylistGenerator::AddTransitions(const Ref<IPlaylist>& iPlaylist,
    const Ref<IDBTransitionRuleList>& iRules, IProgressIndicator* iProgress)
{
    if (!iRules)
        return;
    int songCount = 0;
    Ref<IPlaylistItem> previous;
    for (std::int32_t j = 0; j < iPlaylist->GetCount(); ++j) {
        const Ref<IPlaylistItem> item = iPlaylist->GetItem(j);
        if (item->GetItemType() != pitMusic) {
            // Items other than music break the run, so no transition is placed across them. Error
            // items are passed over, and the songs around them count as neighbours.
            if (!Supports<IErrorPlaylistItem>(item)) {
                songCount = 0;
                previous = nullptr;
            }
            continue;
        }
        bool placed = false;
        for (std::int32_t r = 0; songCount >= 1 && !placed && r < iRules->GetCount(); ++r) {
            const Ref<IDBTransitionRule> rule = iRules->GetItem(r);
            if (rule->GetMusicItemCount() > songCount || rule->GetFolder().isEmpty())
                continue;
            // The count includes the current song: a value of 2 asks for this song and another
            // directly after it. The scan stops as soon as enough are found.
            if (const int ahead = rule->GetMinAheadCount(); ahead > 0) {
                int run = 0;
                for (std::int32_t k = j; k < iPlaylist->GetCount() && run < ahead
                     && iPlaylist->GetItem(k)->GetItemType() == pitMusic;
                     ++k)
                    ++run;
                if (run < ahead)
                    continue;
            }
            if (!AttributeHolds(
                    previous, rule->GetItem1AttributeName(), rule->GetItem1AttributeValue())
                || !AttributeHolds(
                    item, rule->GetItem2AttributeName(), rule->GetItem2AttributeValue()))
                continue;
            const TTiming timing = TransitionTiming(previous->GetTiming(), item->GetTiming());
            Ref<IPlaylistItem> transition, opener, closer;
            // When the folder has nothing suitable, the next rule gets its chance and the error
            // item is dropped. If no rule delivers, the songs follow each other without a
            // transition.
            if (!PickFromFolder(rule->GetFolder(), rule->GetRecursive(), pitUnknown, nullptr, {},
                    item->GetArtist(), rule->GetMatchArtist(), fCurrentSlot, transition, opener,
                    closer, iProgress))
                continue;
            for (const Ref<IPlaylistItem>& inserted : { opener, transition, closer }) {
                if (!inserted)
                    continue;
                inserted->SetTiming(timing);
                // Each insertion pushes the song one place on, and j moves with it. A song at 4
                // with one transition before it ends up at 5, and so does j, so the outer loop
                // continues behind the song and does not treat it twice.
                InsertIntoSelection(iPlaylist, j++, inserted);
            }
            placed = true;
        }
        songCount = placed ? 1 : songCount + 1;
        previous = item;
    }
}

// Replaces the placeholders by their fills from front to back. Open lengths are taken from the
// time calculation of the playlist, which needs a timed item on both sides, so anchors are added
// where the hour has none and removed at the end. A fill is measured after the ones before it are
// in place.
void TDBPlaylistGenerator::MakeFills(
    const Ref<IPlaylist>& iResult, TDateTime iSlot, const Ref<IProgressIndicatorAccess>& iProgress)
{
    if (fDeferred.empty())
        return;
    const Ref<IFactory> factory = fInstance->GetFactory();
    Ref<IPlaylistItem> startAnchor, endAnchor;
    if (iResult->GetCount() > 0) {
        const TTiming first = iResult->GetItem(0)->GetTiming();
        // A hard or soft first item already fixes the start of the hour, so no anchor is needed.
        if (first != timHard && first != timSoft) {
            startAnchor = NewAnchor(factory, iSlot);
            iResult->Insert(0, startAnchor);
        }
    }
    std::int32_t i = 0;
    while (i < iResult->GetCount()) {
        const Ref<IPlaylistItem> holder = iResult->GetItem(i);
        const auto deferred = std::find_if(fDeferred.begin(), fDeferred.end(),
            [&](const auto& iEntry) { return iEntry.first.get() == holder.get(); });
        if (deferred == fDeferred.end()) {
            // Items just placed by a fill are passed here as well. The index is not moved on after
            // a fill, so it does not matter whether that fill placed many items or none.
            ++i;
            continue;
        }
        const Ref<IDBTemplateItem> item = deferred->second;
        fDeferred.erase(deferred);
        const Ref<IProgressIndicator> step = NextStep(iProgress, item->GetSummary());
        Log(kRule);
        Log(QStringLiteral("Fill: %1").arg(item->GetSummary()));
        Log(QString());
        // A placeholder at the very end has nothing behind it to measure against, so the end of
        // the hour is added. The anchor then stays last, so this happens at most once.
        if (i == iResult->GetCount() - 1) {
            endAnchor = NewAnchor(factory, iSlot + 1.0 / 24);
            iResult->Add(endAnchor);
        }
        // The placeholder has to go before the times are updated. After that, index i is the item
        // behind the gap, and its underrun is the time still open in front of it.
        iResult->Delete(i);
        iResult->UpdateBacktiming();
        // An infinite fill takes the measured gap plus its extra duration, which lets it overlap
        // or stop short on purpose. Other fills have a length of their own and ignore the gap.
        const double length = item->GetInfinite()
            ? iResult->GetMetadata(i)->GetCalculatedDuration(cdtUnderrun) + item->GetExtraDuration()
            : item->GetDuration();
        Log(QStringLiteral("Fill length: %1 s").arg(length, 0, 'f', 1));
        PlacePosition(item, iSlot, iResult, i, [&](const Ref<IPlaylist>& iSelection) {
            MakeFill(item, length, iSelection, iSlot, step.get());
        });
    }
    if (startAnchor)
        iResult->Remove(startAnchor);
    if (endAnchor)
        iResult->Remove(endAnchor);
}

// Picks songs until the selection is as long as iLength, the pick limit is reached or, for a music
// block, nothing is left. The last song is not cut or chosen to fit, so a fill may run over. The
// transitions of a music fill are added after the length was reached and make it longer still.
void TDBPlaylistGenerator::MakeFill(const Ref<IDBTemplateItem>& iItem, double iLength,
    const Ref<IPlaylist>& iSelection, TDateTime iSlot, IProgressIndicator* iProgress)
{
    // An end time of -1 also ends the fill, whatever the duration says.
    const auto open = [&] {
        return ShorterThan(iSelection->GetEffectiveDuration(), iLength)
            && iSelection->GetEndTime() != -1;
    };
    // One step a pick, and one for the transitions.
    const Ref<IProgressIndicatorAccess> phase
        = iProgress ? iProgress->StartProgressWithCount(kFillPickLimit + 1, rmNone) : nullptr;
    // Picks are counted whether or not they add time, so a folder that yields only error items
    // also comes to an end. A fill that becomes full with the very last allowed pick gets no error
    // item.
    const auto limitReached = [&](int iPicks) {
        if (iPicks < kFillPickLimit || !open())
            return false;
        AddToSelection(
            iSelection, fLog->CreateErrorItem(QStringLiteral("Fill limit reached, giving up")));
        return true;
    };
    if (const Ref<IRandomFillDBTemplateItem> random = Supports<IRandomFillDBTemplateItem>(iItem)) {
        const QString folder = fLibrary->FolderName(random->GetFolder());
        for (int picks = 1; open(); ++picks) {
            Ref<IPlaylistItem> item, opener, closer;
            const Ref<IProgressIndicator> pick
                = NextStep(phase, _("Pick item from folder %1").arg(folder));
            PickFromFolder(random->GetFolder(), random->GetRecursive(), random->GetItemType(),
                random->GetAttributes(), {}, QString(), false, iSlot, item, opener, closer,
                pick.get());
            AddToSelection(iSelection, opener);
            AddToSelection(iSelection, item);
            AddToSelection(iSelection, closer);
            if (limitReached(picks))
                break;
        }
        return;
    }
    const Ref<IMusicFillDBTemplateItem> music = Supports<IMusicFillDBTemplateItem>(iItem);
    SelectMusicTemplate(fMusicTemplateID);
    const int block = music->GetBlock();
    // The entry indexes of the songs of this round in the order of their places; a round
    // starts again after everything placed before when the block starts again.
    std::vector<int> order;
    std::int32_t base = 0;
    // Each song takes three places: opener, song and closer. A missing opener or closer is
    // replaced by a dummy, so that the place of a song can be worked out by multiplying by 3.
    std::vector<Ref<IPlaylistItem>> holders;
    const Ref<IFactory> factory = fInstance->GetFactory();
    const auto orHolder = [&](const Ref<IPlaylistItem>& iPlaced) {
        if (iPlaced)
            return iPlaced;
        holders.push_back(factory->CreateDummyPlaylistItem());
        return holders.back();
    };
    for (int picks = 1; open(); ++picks) {
        Ref<IPlaylistItem> item, opener, closer;
        int index = 0;
        bool reset = false, atRandom = false;
        const Ref<IProgressIndicator> song
            = NextStep(phase, _("Get song from music block %1").arg(block));
        // Repeats are allowed and an empty block does not raise, so a block without repeat just
        // ends the fill early.
        if (!PickFromMusicBlock(
                block, true, false, true, item, opener, closer, index, reset, atRandom, song.get()))
            break;
        Log(QStringLiteral("Song of block %1: entry %2, selection %3 s")
                .arg(block)
                .arg(index)
                .arg(iSelection->GetEffectiveDuration(), 0, 'f', 1));
        // The songs of the finished round stay as they are, and the new round is ordered for
        // itself behind them.
        if (reset) {
            base = iSelection->GetCount();
            order.clear();
        }
        std::size_t place;
        if (atRandom) {
            // A block in random mode has no order to keep, so the song goes to any place of the
            // round, with both ends included.
            place = static_cast<std::size_t>(fRandom->Next(static_cast<int>(order.size()) + 1));
        } else {
            // Finds the first placed song with a higher entry index, to insert before it. With
            // entries 2 and 5 placed and 3 drawn, the place is 1, so the song's group starts three
            // items after base.
            place = static_cast<std::size_t>(
                std::find_if(order.begin(), order.end(), [&](int iUsed) { return iUsed > index; })
                - order.begin());
        }
        order.insert(order.begin() + static_cast<std::ptrdiff_t>(place), index);
        const std::int32_t at = base + 3 * static_cast<std::int32_t>(place);
        InsertIntoSelection(iSelection, at, orHolder(opener));
        InsertIntoSelection(iSelection, at + 1, item);
        InsertIntoSelection(iSelection, at + 2, orHolder(closer));
        if (limitReached(picks))
            break;
    }
    // Removed before the transitions are added, so that no dummy stands between two songs when
    // AddTransitions counts them.
    for (const Ref<IPlaylistItem>& holder : holders)
        iSelection->Remove(holder);
    const Ref<IProgressIndicator> transitions = NextStep(phase, _("Add transitions"));
    AddTransitions(iSelection, fCurrentMusicTemplate->GetTransitionRules(), transitions.get());
}

// Loads a sub-playlist, possibly of another station or hour, moves its times into the current hour
// and remaps its regions. The result is cached for the hour and handed out as the same list each
// time, which is how successive positions can take items from it one after another.
Ref<IPlaylist> TDBPlaylistGenerator::LoadSubPlaylist(const Ref<ISubPlaylistDBTemplateItem>& iItem)
{
    const QString station = iItem->GetStation().isEmpty() ? fStation : iItem->GetStation();
    const int offset = iItem->GetHourOffset();
    // The key covers what changes the loaded content: station, sub-playlist, offset and region
    // mapping. The slot is not part of it, because the cache is emptied for each hour.
    const QString key
        = QString::fromLatin1(QCryptographicHash::hash(QStringLiteral("%1###%2###%3###%4")
                                                           .arg(station)
                                                           .arg(iItem->GetSubPlaylist())
                                                           .arg(offset)
                                                           .arg(iItem->GetRegionMapping())
                                                           .toUtf8(),
            QCryptographicHash::Md5)
                                  .toHex());
    // A position with reset skips the lookup, loads again and replaces the cached list, so the
    // positions after it start from the new one.
    if (!iItem->GetReset())
        if (const auto it = fSubPlaylistCache.find(key); it != fSubPlaylistCache.end())
            return it->second;
    Ref<IPlaylistVersionInfo> version;
    const Ref<IPlaylist> loaded = fDatabase->GetPlaylist(
        fCurrentSlot + offset / 24.0, station, iItem->GetSubPlaylist(), version);
    const Ref<IPlaylist> playlist = fInstance->GetFactory()->CreatePlaylist();
    playlist->Assign(loaded);
    if (offset != 0)
        for (std::int32_t i = 0; i < playlist->GetCount(); ++i) {
            const Ref<IPlaylistItem> item = playlist->GetItem(i);
            // Brings the fix times into the current hour: with an offset of -1 in the 14:00 slot,
            // the 13:00 playlist is loaded and a start at 13:30 becomes 14:30. Other timings have
            // no clock time to move.
            if (item->GetTiming() == timHard || item->GetTiming() == timSoft)
                item->SetFixTime(TimeOfDay(item->GetFixTime() - offset / 24.0));
            if (const Ref<IAdContainer> ad = Supports<IAdContainer>(item))
                ad->SetAdSlot(ad->GetAdSlot() - offset / 24.0);
        }
    if (const QString mapping = iItem->GetRegionMapping(); !mapping.isEmpty())
        RemapRegions(fInstance->GetFactory(), playlist, mapping);
    fSubPlaylistCache[key] = playlist;
    return playlist;
}
