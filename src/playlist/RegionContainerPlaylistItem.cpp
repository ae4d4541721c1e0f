/*
 * Holds one playlist per region and combines them into a multi-playlist for the outputs. ContentOf
 * creates a region's list on first use and ties it to the container's mutex and observer, so
 * content changes come back through the message handlers; ReleaseContent undoes the tie. Loading,
 * saving and assigning walk the region slots and treat the filler separately. For playout,
 * BuildMultiPlaylist measures the longest active region, lets FilledRegion pad a working copy of
 * each one towards that length, and adds the copy for each output mapped to the region.
 */
#include "playlist/RegionContainerPlaylistItem.h"

#include "playlist/MultiPlaylist.h"
#include "playlist/Playlist.h"
#include "playlist/PlaylistContentMessages.h"
#include "playlist/RegionContentPlaylist.h"

#include "core/CoreErrors.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/PersistentAttributes.h"
#include "core/PersistentStorageIntf.h"
#include "core/RuntimeExceptions.h"
#include "core/SimpleXMLIntf.h"
#include "core/UpdateScope.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// Gaps this small are rounding, not a region that ends early.
constexpr double kNoGap = 1e-12;

// Region numbers index fContent directly and the loops start at MIN_REGION, so 0 stands for no
// region and is refused before a slot is touched.
void CheckRegion(std::uint8_t iRegion)
{
    if (iRegion == 0)
        throw ERangeError();
}

// Null in gives null out, so DoAssign can pass on a source's missing filler without a test of its
// own.
Ref<IPlaylistItem> CloneOf(const Ref<IPlaylistItem>& iItem)
{
    return iItem ? Supports<IPlaylistItem>(iItem->Clone()) : Ref<IPlaylistItem>();
}

} // namespace

const TClassInfo& TRegionContainerPlaylistItem::ClassInfo()
{
    // The fill method is the one field declared here. The region lists and the filler are written
    // and read by the load and save overrides below.
    static const TClassInfo sInfo
        = TClassInfo::Of<TRegionContainerPlaylistItem, TAggregatedPlaylistItem>(
            "TRegionContainerPlaylistItem",
            Attributes(ClassIDAttribute("RegionContainer"),
                ClassDescriptionAttribute("Region Container"),
                PersistentFields(Field(&TRegionContainerPlaylistItem::fAutoFillMethod,
                    PersistentEnumAttribute("AutoFill", "Silence")))));
    return sInfo;
}

TRegionContainerPlaylistItem::TRegionContainerPlaylistItem(const Ref<IInstanceData>& iInstance)
    : TAggregatedPlaylistItem(iInstance)
{
    fAutoStartNext = true;
    // Kept in a field because ContentOf and ReleaseContent must add and remove the same handle.
    fContentObserver = GetMessageHandle();
}

TRegionContainerPlaylistItem::~TRegionContainerPlaylistItem()
{
    // A caller of GetContent may still hold a list when the container dies. Releasing clears that
    // list's pointer back to the container and ends its messages to it.
    ReleaseAllContent();
}

HRESULT TRegionContainerPlaylistItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IAddablePlaylistItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    if (QueryInterfaceOf<IRegionContainerPlaylistItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TAggregatedPlaylistItem::QueryInterface(iIID, oObject);
}

void TRegionContainerPlaylistItem::InitDefaults()
{
    TAggregatedPlaylistItem::InitDefaults();
    SetItemType(pitContainer);
}

// Returns the list of a region and creates it if the slot is empty. The index is not checked, so
// iRegion must already be valid, and the caller must hold the update lock because the slot may
// change.
const Ref<IPlaylist>& TRegionContainerPlaylistItem::ContentOf(int iRegion)
{
    Ref<IPlaylist>& list = fContent[static_cast<std::size_t>(iRegion)];
    if (!list) {
        TRegionContentPlaylist* content = NewObject<TRegionContentPlaylist>(fInstance, false);
        content->SetContainer(this);
        list = Ref<IPlaylist>(static_cast<IPlaylist*>(content));
        // One mutex serves the container and its lists, so work that goes from one to the other
        // has no second lock to take in a conflicting order.
        list->SetSharedLock(fMutex);
        list->AddObserver(fContentObserver);
    }
    return list;
}

// A slot never used and a list without entries both count as no content. Saving skips both, so an
// empty list comes back from a load as an unused slot.
bool TRegionContainerPlaylistItem::DoHasContent(int iRegion)
{
    const Ref<IPlaylist>& list = fContent[static_cast<std::size_t>(iRegion)];
    return list && list->GetCount() > 0;
}

void TRegionContainerPlaylistItem::ReleaseContent(int iRegion)
{
    Ref<IPlaylist>& list = fContent[static_cast<std::size_t>(iRegion)];
    if (!list)
        return;
    // Detach first, drop the reference last: the list may live on in other hands, and must then
    // neither notify this container nor point to it.
    list->RemoveObserver(fContentObserver);
    if (auto* content = dynamic_cast<TRegionContentPlaylist*>(list.get()))
        content->SetContainer(nullptr);
    list = nullptr;
}

void TRegionContainerPlaylistItem::ReleaseAllContent()
{
    for (int r = MIN_REGION; r <= MAX_REGION; ++r)
        ReleaseContent(r);
}

// A filler alone is not enough: under afmSilence or afmNone it stays stored but is not used for
// filling.
bool TRegionContainerPlaylistItem::UsesFiller() const
{
    return fFiller && (fAutoFillMethod == afmFillerFadeOut || fAutoFillMethod == afmFillerFadeIn);
}

bool TRegionContainerPlaylistItem::HasContent(std::uint8_t iRegion)
{
    CheckRegion(iRegion);
    TReadScope read(this);
    return DoHasContent(iRegion);
}

Ref<IPlaylist> TRegionContainerPlaylistItem::GetContent(std::uint8_t iRegion)
{
    CheckRegion(iRegion);
    // An update scope although this is a getter, since ContentOf may create the list.
    TUpdateScope update(this);
    return ContentOf(iRegion);
}

// The union of what the non-empty lists report, each asked with its own region number; the
// argument is ignored.
TSetOfByte TRegionContainerPlaylistItem::GetRegions(std::uint8_t)
{
    TReadScope read(this);
    TSetOfByte result;
    for (int r = MIN_REGION; r <= MAX_REGION; ++r)
        if (DoHasContent(r))
            result
                |= fContent[static_cast<std::size_t>(r)]->GetRegions(static_cast<std::uint8_t>(r));
    return result;
}

void TRegionContainerPlaylistItem::DoLoadFromXML(const Ref<ISXMLNode>& iNode)
{
    TAggregatedPlaylistItem::DoLoadFromXML(iNode);
    // Cleared before reading, so a region or filler absent from the XML ends up empty instead of
    // keeping its earlier state.
    ReleaseAllContent();
    fFiller = nullptr;
    Ref<ISXMLNodeList> children = iNode->GetChildNodes();
    for (int i = 0; i < children->GetCount(); ++i) {
        Ref<ISXMLNode> child = children->GetItem(i);
        const QString name = child->GetNodeName();
        if (name == QLatin1String("RegionContent")) {
            bool ok = false;
            // Text that is not a number becomes 0, and a node with region 0 is skipped silently. A
            // number that parses but lies outside the range, such as -1, throws.
            int region = child->GetAttribute(QStringLiteral("Region")).trimmed().toInt(&ok);
            if (!ok)
                region = 0;
            if (region < 0 || region > MAX_REGION)
                throw ERangeError();
            if (region >= MIN_REGION)
                ContentOf(region)->LoadFromXML(child);
        } else if (name == QLatin1String("Filler")) {
            // The filler is stored in the form of a playlist, so a temporary one reads it and its
            // first entry is kept. With no entries fFiller stays null.
            Ref<IPlaylist> holder(static_cast<IPlaylist*>(NewObject<TPlaylist>(fInstance)));
            holder->LoadFromXML(child);
            if (holder->GetCount() > 0)
                fFiller = holder->GetItem(0);
        }
    }
}

void TRegionContainerPlaylistItem::DoSaveToXML(const Ref<ISXMLNode>& iNode, std::uint32_t iFilter)
{
    TAggregatedPlaylistItem::DoSaveToXML(iNode, iFilter);
    // This filter bit leaves out the filler as well as the regions. The nested saves below get 0,
    // not the caller's filter.
    if ((iFilter & pidContainerContent) != 0)
        return;
    Ref<ISXMLDocument> document = iNode->GetOwnerDocument();
    for (int r = MIN_REGION; r <= MAX_REGION; ++r) {
        if (!DoHasContent(r))
            continue;
        Ref<ISXMLNode> content = fContent[static_cast<std::size_t>(r)]->SaveAsXML(document, 0);
        content->SetAttribute(QStringLiteral("Region"), QString::number(r));
        iNode->AppendChild(content);
    }
    if (fFiller) {
        // The form of a playlist that holds just the filler, without a place of its own
        // (whose new ID would make every save differ).
        Ref<ISXMLNode> filler = document->CreateElement(QStringLiteral("Filler"));
        filler->AppendChild(fFiller->SaveAsXML(document, 0));
        iNode->AppendChild(filler);
    }
}

void TRegionContainerPlaylistItem::DoLoad(const Ref<IPersistentObject>& iObject)
{
    TAggregatedPlaylistItem::DoLoad(iObject);
    ReleaseAllContent();
    Ref<IPersistentObject> content;
    // Regions are members named by their number, such as "3". A missing "Content" object or member
    // is accepted and leaves the slot unused.
    if (iObject->FindObject(QStringLiteral("Content"), content)) {
        for (int r = MIN_REGION; r <= MAX_REGION; ++r) {
            Ref<IPersistentObject> list;
            if (content->FindObject(QString::number(r), list))
                ContentOf(r)->Load(list);
        }
    }
    Ref<IPersistentObject> filler;
    if (iObject->FindObject(QStringLiteral("Filler"), filler))
        fFiller = fInstance->GetFactory()->CreatePlaylistItemFromPersistentObject(filler);
    else
        fFiller = nullptr;
}

Ref<IPersistentObject> TRegionContainerPlaylistItem::DoSave(std::uint32_t iFilter)
{
    Ref<IPersistentObject> result = TAggregatedPlaylistItem::DoSave(iFilter);
    // Created even when no region has content; DoLoad then finds no members in it.
    Ref<IPersistentObject> content = result->CreateObject(QStringLiteral("Content"));
    for (int r = MIN_REGION; r <= MAX_REGION; ++r)
        if (DoHasContent(r))
            content->SetObject(
                QString::number(r), fContent[static_cast<std::size_t>(r)]->Save(0)->AsObject());
    if (fFiller)
        result->SetObject(QStringLiteral("Filler"), fFiller->Save(0)->AsObject());
    return result;
}

void TRegionContainerPlaylistItem::DoAssign(const Ref<ISerializable>& iSource, bool iCopy)
{
    TAggregatedPlaylistItem::DoAssign(iSource, iCopy);
    Ref<IRegionContainerPlaylistItem> source = Supports<IRegionContainerPlaylistItem>(iSource);
    if (!source)
        throw EIntfCastError();
    // Assigning to itself stops here, before lists would be assigned from themselves.
    if (source.get() == static_cast<IRegionContainerPlaylistItem*>(this))
        return;
    for (int r = MIN_REGION; r <= MAX_REGION; ++r) {
        const auto region = static_cast<std::uint8_t>(r);
        // Asked before GetContent, which in a container of this class would create an empty list
        // in the source.
        if (!source->HasContent(region)) {
            ReleaseContent(r);
        } else if (iCopy) {
            ContentOf(r)->AssignCopy(source->GetContent(region));
        } else {
            ContentOf(r)->Assign(source->GetContent(region));
        }
    }
    // Cloned whatever iCopy says, so the two containers do not share a filler item; a source
    // without one clears this one.
    fFiller = CloneOf(source->GetFiller());
}

// Gathers the errors of the entries in all regions as "summary: error", joined by commas, for
// example "A: x, B: y". The result is empty when no entry reports an error.
QString TRegionContainerPlaylistItem::DoErrorCheck()
{
    QStringList lines;
    for (int r = MIN_REGION; r <= MAX_REGION; ++r) {
        const Ref<IPlaylist>& list = fContent[static_cast<std::size_t>(r)];
        if (!list)
            continue;
        for (std::int32_t i = 0; i < list->GetCount(); ++i) {
            const Ref<IPlaylistItem> item = list->GetItem(i);
            const QString error = item->ErrorCheck();
            if (!error.isEmpty())
                lines << QStringLiteral("%1: %2").arg(item->GetSummary(), error);
        }
    }
    return lines.join(QStringLiteral(", "));
}

void TRegionContainerPlaylistItem::DoTraverse(
    const TItemCallback& iBefore, const TItemCallback& iAfter, const TSetOfByte& iRegions)
{
    // Regions are visited in ascending order, and the whole set is handed on to each list's own
    // traversal.
    for (int r = MIN_REGION; r <= MAX_REGION; ++r)
        if (iRegions.test(static_cast<std::size_t>(r)) && DoHasContent(r))
            fContent[static_cast<std::size_t>(r)]->TraverseEx(iBefore, iAfter, iRegions);
}

void TRegionContainerPlaylistItem::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TAggregatedPlaylistItem::HandleMessage(iMessage);
    // Sent by the region lists through fContentObserver: a change inside a list counts as a change
    // of this item's content.
    if (IsPlaylistContentMessage(iMessage))
        fChanged |= cdPIContent;
}

void TRegionContainerPlaylistItem::HandleMessageEx(
    const Ref<IBaseMessage>& iMessage, std::int32_t iRemaining, bool iIsLast)
{
    TAggregatedPlaylistItem::HandleMessageEx(iMessage, iRemaining, iIsLast);
    // Same mark as in HandleMessage, but collected in fDeferChanged instead of fChanged.
    if (IsPlaylistContentMessage(iMessage))
        fDeferChanged |= cdPIContent;
}

// Regions play side by side, so the longest one counts, not the sum. The two maxima are
// independent: regions of 200 (effective 180) and 190 (effective 185) give 200 and 185. Without
// content both are 0.
void TRegionContainerPlaylistItem::TakeDurations(const Ref<IMultiPlaylist>&)
{
    double duration = 0;
    double effective = 0;
    for (int r = MIN_REGION; r <= MAX_REGION; ++r) {
        if (!DoHasContent(r))
            continue;
        const Ref<IPlaylist>& list = fContent[static_cast<std::size_t>(r)];
        duration = std::max(duration, list->GetDuration());
        effective = std::max(effective, list->GetEffectiveDuration());
    }
    SetDuration(duration);
    fEffectiveDuration = effective;
}

// Fills a new playlist, so the container's own list keeps its entries. A region without a list
// starts empty and is padded like the others. oSpacing stays 0 except under afmSilence; errors are
// added to ioErrorCount, which the caller must have set.
Ref<IPlaylist> TRegionContainerPlaylistItem::FilledRegion(int iRegion,
    const Ref<IPlaylist>& iBlacklist, double iMaxDuration, double iMaxEffective,
    double iFillerLength, double& oSpacing, std::int32_t& ioErrorCount)
{
    oSpacing = 0;
    Ref<IPlaylist> working(static_cast<IPlaylist*>(NewObject<TPlaylist>(fInstance)));
    if (const Ref<IPlaylist>& content = fContent[static_cast<std::size_t>(iRegion)]) {
        working->Assign(content);
        ioErrorCount += working->GetErrorCount();
    }
    // Runs from the end, because a deletion shifts the entries behind it. The target lengths were
    // measured with these entries included, so removing them can widen the gap to fill.
    if (iBlacklist)
        for (std::int32_t i = working->GetCount() - 1; i >= 0; --i)
            if (iBlacklist->Contains(Ref<IInterface>(working->GetItem(i))))
                working->Delete(i);

    if (UsesFiller()) {
        // Adds whole fillers while the result stays strictly below the target. With content of
        // 100, a target of 130 and a filler adding 12 each time, it reaches 112, then 124, and
        // stops since 136 is too long; the switch below handles the remaining 6. A filler that
        // would fit exactly is left to that step too.
        while (
            iFillerLength > 0 && working->GetEffectiveDuration() + iFillerLength < iMaxEffective) {
            const double before = working->GetEffectiveDuration();
            working->Add(Ref<IInterface>(CloneOf(fFiller)));
            // A filler that does not lengthen the region (one laid over the others)
            // would be appended without end.
            if (working->GetEffectiveDuration() <= before)
                break;
        }
    }
    double gap = iMaxEffective - working->GetEffectiveDuration();
    if (std::abs(gap) <= kNoGap)
        gap = 0;
    if (gap == 0)
        return working;

    switch (fAutoFillMethod) {
    case afmNone:
        break;
    case afmSilence:
        // Spreads the missing time evenly between entries: three entries lasting 170 against 200
        // give (200 - 170) / 2 = 15 each. A single entry has no space between, and the test also
        // avoids dividing by zero.
        if (working->GetCount() > 1)
            oSpacing = (iMaxDuration - working->GetDuration()) / (working->GetCount() - 1);
        break;
    case afmFillerFadeOut:
        if (fFiller) {
            Ref<IPlaylistItem> last = CloneOf(fFiller);
            // Plays the beginning of the filler and fades out once the gap is used up: cue-in 5
            // and gap 6 put the fade-out at 11. The change is made on a clone, so fFiller keeps
            // its cue positions.
            last->SetCuePosition(ptFadeOut, last->GetCuePosition(ptCueIn) + gap);
            working->Add(Ref<IInterface>(last));
        }
        break;
    case afmFillerFadeIn:
        if (fFiller) {
            Ref<IPlaylistItem> last = CloneOf(fFiller);
            // Plays the tail of the filler instead, so that it ends at its normal end: end 20 and
            // gap 6 give cue-in 14 and fade-in 16. With gap 1 the cue-in is 19 and the fade-in is
            // held at 20. A gap longer than the filler starts it at 0.
            last->SetCuePosition(ptCueIn, std::max(0.0, last->GetEffectivePlaybackEnd() - gap));
            last->SetCuePosition(ptFadeIn,
                std::min(last->GetCuePosition(ptCueIn) + 2.0, last->GetEffectivePlaybackEnd()));
            working->Add(Ref<IInterface>(last));
        }
        break;
    }
    return working;
}

Ref<IMultiPlaylist> TRegionContainerPlaylistItem::BuildMultiPlaylist(
    const Ref<IPlaylist>& iBlacklist, std::int32_t& oErrorCount)
{
    oErrorCount = 0;
    const TRegionMappingArray mapping = fInstance->GetRegionMapping();
    // The clamp keeps the loops inside fContent; with no active region they do not run and the
    // result has no playlists.
    const int active = std::clamp(fInstance->GetActiveRegionCount(), 0, MAX_REGION);
    // 0 without a usable filler, which also keeps the filling loop from running.
    const double fillerLength = UsesFiller() ? fFiller->GetEffectivePlaybackDuration() : 0;
    double maxDuration = 0;
    double maxEffective = 0;
    // A separate pass, because the maxima over all active regions must be known before the first
    // one can be filled.
    for (int r = MIN_REGION; r <= active; ++r) {
        if (const Ref<IPlaylist>& list = fContent[static_cast<std::size_t>(r)]) {
            maxDuration = std::max(maxDuration, list->GetDuration());
            maxEffective = std::max(maxEffective, list->GetEffectiveDuration());
        }
    }

    Ref<IMultiPlaylist> result(
        static_cast<IMultiPlaylist*>(NewObject<TMultiPlaylist>(fInstance, false)));
    for (int r = MIN_REGION; r <= active; ++r) {
        double spacing = 0;
        const Ref<IPlaylist> working = FilledRegion(
            r, iBlacklist, maxDuration, maxEffective, fillerLength, spacing, oErrorCount);
        // The index in the mapping is the output, the value its region. With 1, 1, 2 the outputs 0
        // and 1 share the working list of region 1 and output 2 gets region 2. A region mapped to
        // no output is not added, yet its errors are counted.
        for (std::size_t output = 0; output < mapping.size(); ++output)
            if (mapping[output] == r)
                result->AddPlaylist(
                    working, 0, true, static_cast<std::uint8_t>(output), 0, spacing, iBlacklist);
    }
    return result;
}
