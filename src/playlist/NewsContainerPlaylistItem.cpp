/*
 * Assembles a news block from a list of news items and optional items for fixed roles, such as
 * opener, bumper, music bed and closer. The news list is a persistent field, while the role items
 * sit in an array indexed by role and are saved, loaded and copied by hand. For playback
 * BuildSequence joins news and bumpers into one sequential list, and BuildMultiPlaylist measures
 * that list and lays the other roles around and under it. Cue points are adjusted on clones, so
 * the stored items keep theirs.
 */
#include "playlist/NewsContainerPlaylistItem.h"

#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/ItemRoutines.h"
#include "playlist/MultiPlaylist.h"
#include "playlist/Playlist.h"
#include "playlist/PlaylistContentMessages.h"

#include "core/CoreErrors.h"
#include "core/FactoryIntf.h"
#include "core/InstanceAccess.h"
#include "core/PersistentAttributes.h"
#include "core/PersistentStorageIntf.h"
#include "core/RuntimeExceptions.h"
#include "core/SimpleXMLIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

namespace {

// Passes null through, so an unset role can be cloned and tested in one condition.
Ref<IPlaylistItem> CloneOf(const Ref<IPlaylistItem>& iItem)
{
    return iItem ? Supports<IPlaylistItem>(iItem->Clone()) : Ref<IPlaylistItem>();
}

// Maps a role to its index in fItems. The range check guards the array access, since an enum
// variable can hold a value outside the named roles.
std::size_t Slot(TNewsContainerItemRole iRole)
{
    if (iRole < ncirOpener || iRole > ncirCloser)
        throw ERangeError();
    return static_cast<std::size_t>(iRole);
}

// Roles are stored by key, not by number, and the loaders turn the key back with TryFromKey.
// Renaming a key would make existing data lose that role on loading.
QString RoleKey(std::size_t iSlot)
{
    return TEnum<TNewsContainerItemRole>::ToKey(static_cast<TNewsContainerItemRole>(iSlot));
}

} // namespace

// Only the news list is registered here. The role items travel through the load and save overrides
// below, so a change to their format must be made in both the XML and the persistent object pair.
const TClassInfo& TNewsContainerPlaylistItem::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TNewsContainerPlaylistItem, TAggregatedPlaylistItem>(
            "TNewsContainerPlaylistItem",
            Attributes(ClassIDAttribute("NewsContainer"),
                ClassDescriptionAttribute("News Container"),
                PersistentFields(Field(&TNewsContainerPlaylistItem::fContent,
                    PersistentSerializableAttribute(
                        "Content", pidOther, AllPlaylistItemChangedDetails, true)))));
    return sInfo;
}

TNewsContainerPlaylistItem::TNewsContainerPlaylistItem(const Ref<IInstanceData>& iInstance)
    : TAggregatedPlaylistItem(iInstance)
    , fContent(static_cast<IPlaylist*>(NewObject<TPlaylist>(iInstance)))
{
    fAutoStartNext = true;
    // One mutex for item and list, so the list can be read while the item's lock is held.
    fContent->SetSharedLock(fMutex);
    fContentObserver = GetMessageHandle();
    fContent->AddObserver(fContentObserver);
}

TNewsContainerPlaylistItem::~TNewsContainerPlaylistItem()
{
    // The list may outlive this item if another reference exists, so it must not keep the handle.
    fContent->RemoveObserver(fContentObserver);
}

HRESULT TNewsContainerPlaylistItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IAddablePlaylistItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    if (QueryInterfaceOf<INewsContainerPlaylistItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TAggregatedPlaylistItem::QueryInterface(iIID, oObject);
}

void TNewsContainerPlaylistItem::InitDefaults()
{
    TAggregatedPlaylistItem::InitDefaults();
    SetItemType(pitNews);
    SetTitle(_("News"));
}

Ref<IPlaylistItem> TNewsContainerPlaylistItem::GetItem(TNewsContainerItemRole iRole)
{
    return ReadField(fItems[Slot(iRole)]);
}

// Slot runs first, so a role out of range throws before anything changes. A null item empties the
// role.
void TNewsContainerPlaylistItem::SetItem(
    TNewsContainerItemRole iRole, const Ref<IPlaylistItem>& iItem)
{
    UpdateField(fItems[Slot(iRole)], iItem, cdPIContent);
}

// Empties the array without marking a change; a caller that needs one marks it itself, as DoClear
// does.
void TNewsContainerPlaylistItem::ReleaseItems()
{
    for (Ref<IPlaylistItem>& item : fItems)
        item = nullptr;
}

void TNewsContainerPlaylistItem::DoLoadFromXML(const Ref<ISXMLNode>& iNode)
{
    TAggregatedPlaylistItem::DoLoadFromXML(iNode);
    // Cleared first, so a role absent from the node ends up empty instead of keeping its earlier
    // item.
    ReleaseItems();
    Ref<ISXMLNodeList> nodes = iNode->SelectNodes(QStringLiteral("Items/PlaylistItem"));
    for (int i = 0; nodes && i < nodes->GetCount(); ++i) {
        Ref<ISXMLNode> node = nodes->GetItem(i);
        TNewsContainerItemRole role;
        // An element with a missing or unknown role is passed over and the rest still loads. If a
        // role occurs twice, the later element wins.
        if (!TEnum<TNewsContainerItemRole>::TryFromKey(
                node->GetAttribute(QStringLiteral("Role")), role))
            continue;
        fItems[Slot(role)] = InstanceFactory(fInstance)->CreatePlaylistItemFromXML(node);
    }
}

void TNewsContainerPlaylistItem::DoSaveToXML(const Ref<ISXMLNode>& iNode, std::uint32_t iFilter)
{
    TAggregatedPlaylistItem::DoSaveToXML(iNode, iFilter);
    Ref<ISXMLDocument> document = iNode->GetOwnerDocument();
    Ref<ISXMLNode> items = iNode->AddChild(QStringLiteral("Items"));
    for (std::size_t r = 0; r < fItems.size(); ++r) {
        if (!fItems[r])
            continue;
        // Saved with filter 0, not with iFilter. The role becomes an attribute of the item's own
        // element, which is where DoLoadFromXML looks for it.
        Ref<ISXMLNode> element = fItems[r]->SaveAsXML(document, 0);
        element->SetAttribute(QStringLiteral("Role"), RoleKey(r));
        items->AppendChild(element);
    }
}

void TNewsContainerPlaylistItem::DoLoad(const Ref<IPersistentObject>& iObject)
{
    TAggregatedPlaylistItem::DoLoad(iObject);
    ReleaseItems();
    Ref<IPersistentArray> items;
    // Data without the array is accepted and leaves all roles empty.
    if (!iObject->FindArray(QStringLiteral("Items"), items))
        return;
    for (int i = 0; i < items->GetCount(); ++i) {
        Ref<IPersistentStorage> element = items->GetItem(i);
        if (element->GetType() != ptObject)
            continue;
        Ref<IPersistentObject> entry = element->AsObject();
        TNewsContainerItemRole role;
        Ref<IPersistentObject> item;
        // An entry counts only with both a known role and an item object; otherwise it is skipped
        // without an error.
        if (!TEnum<TNewsContainerItemRole>::TryFromKey(
                entry->FindString(QStringLiteral("Role"), QString()), role)
            || !entry->FindObject(QStringLiteral("Item"), item))
            continue;
        fItems[Slot(role)]
            = InstanceFactory(fInstance)->CreatePlaylistItemFromPersistentObject(item);
    }
}

Ref<IPersistentObject> TNewsContainerPlaylistItem::DoSave(std::uint32_t iFilter)
{
    Ref<IPersistentObject> result = TAggregatedPlaylistItem::DoSave(iFilter);
    Ref<IPersistentArray> items = result->CreateArray(QStringLiteral("Items"));
    for (std::size_t r = 0; r < fItems.size(); ++r) {
        if (!fItems[r])
            continue;
        // Unlike in the XML form, the item is wrapped: each entry holds the role and, beside it,
        // the item as an object of its own.
        Ref<IPersistentObject> entry = items->AddObject();
        entry->SetString(QStringLiteral("Role"), RoleKey(r));
        entry->SetObject(QStringLiteral("Item"), fItems[r]->Save(0)->AsObject());
    }
    return result;
}

void TNewsContainerPlaylistItem::DoClear()
{
    TAggregatedPlaylistItem::DoClear();
    ReleaseItems();
    // Needed because ReleaseItems bypasses UpdateField, which SetItem uses to report the same
    // change.
    fChanged |= cdPIContent;
}

void TNewsContainerPlaylistItem::DoAssign(const Ref<ISerializable>& iSource, bool iCopy)
{
    TAggregatedPlaylistItem::DoAssign(iSource, iCopy);
    Ref<INewsContainerPlaylistItem> source = Supports<INewsContainerPlaylistItem>(iSource);
    if (!source)
        throw EIntfCastError();
    // Assigning the item to itself would otherwise replace each role item with a clone of itself.
    if (source.get() == static_cast<INewsContainerPlaylistItem*>(this))
        return;
    // Each role gets its own clone, so the two containers share no role item; a role empty in the
    // source is emptied here too.
    for (std::size_t r = 0; r < fItems.size(); ++r)
        fItems[r] = CloneOf(source->GetItem(static_cast<TNewsContainerItemRole>(r)));
}

void TNewsContainerPlaylistItem::DoTraverse(
    const TItemCallback& iBefore, const TItemCallback& iAfter, const TSetOfByte& iRegions)
{
    fContent->TraverseEx(iBefore, iAfter, iRegions);
    for (const Ref<IPlaylistItem>& item : fItems)
        if (item)
            item->TraverseEx(iBefore, iAfter, iRegions, true);
}

// Messages arriving this way mark the change at once in fChanged, while HandleMessageEx collects
// it in fDeferChanged.
void TNewsContainerPlaylistItem::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TAggregatedPlaylistItem::HandleMessage(iMessage);
    if (IsPlaylistContentMessage(iMessage))
        fChanged |= cdPIContent;
}

void TNewsContainerPlaylistItem::HandleMessageEx(
    const Ref<IBaseMessage>& iMessage, std::int32_t iRemaining, bool iIsLast)
{
    TAggregatedPlaylistItem::HandleMessageEx(iMessage, iRemaining, iIsLast);
    if (IsPlaylistContentMessage(iMessage))
        fDeferChanged |= cdPIContent;
}

// Builds the running order of the news. Items N1, N2, N3 with bumper B give N1 B N2 B N3. If N2 is
// a container of X and Y and an inner bumper C is set, the result is N1 B X C Y B N3.
Ref<IPlaylist> TNewsContainerPlaylistItem::BuildSequence(
    const TNewsItems& iRoles, const Ref<IPlaylist>& iBlacklist)
{
    // Every news item plays to its natural end.
    std::vector<Ref<IPlaylistItem>> body;
    for (std::int32_t i = 0; i < fContent->GetCount(); ++i) {
        const Ref<IPlaylistItem> item = fContent->GetItem(i);
        if (!item || IsBlacklisted(iBlacklist, item))
            continue;
        Ref<IPlaylistItem> clone = CloneOf(item);
        // A cue position of 0 reads as not set, so this removes any early ending. It works on the
        // clone, and an item that is not cueable passes through untouched.
        if (clone->IsCueable())
            for (TCuePositionType type : { ptStartNext, ptFadeOut, ptCueOut })
                clone->SetCuePosition(type, 0);
        body.push_back(clone);
    }

    const Ref<IPlaylistItem>& bumper = iRoles[ncirBumper];
    const Ref<IPlaylistItem>& innerBumper = iRoles[ncirContainerContentBumper];
    Ref<IPlaylist> sequence(static_cast<IPlaylist*>(NewObject<TPlaylist>(fInstance)));
    for (std::size_t k = 0; k < body.size(); ++k) {
        // Containers are opened only when there is an inner bumper to put between their items.
        // Otherwise the container stays one entry and is expanded later, when the sequence is
        // added to the timeline.
        Ref<ISinglePlaylistAggregatedPlaylistItem> container = innerBumper
            ? Supports<ISinglePlaylistAggregatedPlaylistItem>(body[k])
            : Ref<ISinglePlaylistAggregatedPlaylistItem>();
        if (container) {
            Ref<IPlaylist> inner = container->GetPlaylist();
            TReadScope read(inner.get());
            for (std::int32_t j = 0; j < inner->GetCount(); ++j) {
                if (j > 0)
                    sequence->Add(Ref<IInterface>(CloneOf(innerBumper)));
                sequence->Add(Ref<IInterface>(inner->GetItem(j)));
            }
        } else {
            sequence->Add(Ref<IInterface>(body[k]));
        }
        // Counts within body, from which blacklisted items are already gone, so a dropped item
        // leaves no doubled bumper and none follows the last item. Each bumper is a new clone, as
        // one object would otherwise stand in the list several times.
        if (bumper && k + 1 < body.size())
            sequence->Add(Ref<IInterface>(CloneOf(bumper)));
    }
    return sequence;
}

Ref<IMultiPlaylist> TNewsContainerPlaylistItem::BuildMultiPlaylist(
    const Ref<IPlaylist>& iBlacklist, std::int32_t& oErrorCount)
{
    TNewsItems roles;
    // A blacklisted role item is left null and from here on treated like a role that was never
    // set.
    for (std::size_t r = 0; r < fItems.size(); ++r)
        if (!IsBlacklisted(iBlacklist, fItems[r]))
            roles[r] = fItems[r];
    const Ref<IPlaylist> sequence = BuildSequence(roles, iBlacklist);
    oErrorCount = sequence->GetErrorCount();
    // Measured before anything is placed, because the bed's fade-out depends on where the news
    // will end.
    const double length = sequence->GetEffectiveDuration();

    Ref<IMultiPlaylist> result(
        static_cast<IMultiPlaylist*>(NewObject<TMultiPlaylist>(fInstance, false)));
    TUpdateScope update(result.get());
    // The time at which the next part's cue-in sounds. Opener, bed and news each move it on before
    // the closer is placed.
    double t = 0;
    // Each item's cue-in sounds at t.
    const auto place = [&](const Ref<IPlaylistItem>& iItem) {
        // An item with cue-in 2 placed at t = 10 gets offset 8, so its first audible moment falls
        // on 10.
        result->AddItem(iItem, t - iItem->GetEffectiveCuePosition(ptCueIn), true, 0, 0, {});
    };
    if (Ref<IPlaylistItem> opener = CloneOf(roles[ncirOpener])) {
        place(opener);
        t += opener->GetEffectivePlaybackDuration();
    }
    if (Ref<IPlaylistItem> bed = CloneOf(roles[ncirMusicBed])) {
        // The bed fades out where the news end.
        bed->SetCuePosition(ptCueOut, 0);
        // Without a start-next point the news begin together with the bed, and t stays put: cue-in
        // 2 and news of 60 give a fade-out at 62, which is t + 60 on the timeline. With one, the
        // bed plays alone up to that point first.
        const double startNext = bed->GetCuePosition(ptStartNext);
        if (startNext == 0) {
            // A fade-out at 0 would read as none: a bed under no news at all, cued in at
            // its start, would play to its end instead of not at all.
            const double fadeOut = bed->GetCuePosition(ptCueIn) + length;
            if (fadeOut > 0) {
                bed->SetCuePosition(ptFadeOut, fadeOut);
                place(bed);
            }
        } else {
            // Example: t = 8, cue-in 0, start-next 5, news of 60. The fade-out is set to 65, which
            // is 73 on the timeline. If the bed's effective playback duration is 5, the news start
            // at 13 and also end at 73.
            bed->SetCuePosition(ptFadeOut, startNext + length);
            place(bed);
            t += bed->GetEffectivePlaybackDuration();
        }
    }
    result->AddPlaylist(sequence, t, true, 0, 0, 0, {});
    // Now the end of the news, where the closer's cue-in goes.
    t += length;
    if (Ref<IPlaylistItem> closer = CloneOf(roles[ncirCloser]))
        place(closer);
    update.End();
    return result;
}
