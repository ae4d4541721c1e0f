/*
 * Stores, loads, copies and checks the data that playlist item kinds have in common. A field table
 * in ClassInfo drives most of the storing, and the load, save and assign overrides call the base
 * class first and then handle by hand what the table does not cover, above all the fixed time. The
 * volume envelope, the attribute list and the action lists are made only when asked for. The first
 * two report their changes through handlers that end in MarkChanged, and the destructor must
 * detach these. Each rise of an item's update state also raises one process-wide counter.
 */
#include "playlist/PlaylistItem.h"

#include "playlist/Envelope.h"
#include "playlist/ItemAttributes.h"
#include "playlist/ItemXMLChildren.h"
#include "app/actions/ActionsIntf.h"

#include "audio/intf/AudioDeviceIntf.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/PersistentStorageIntf.h"
#include "audio/intf/AudioSourceIntf.h"
#include "audio/intf/PlaybackDeviceSet.h"
#include "core/SimpleXML.h"
#include "core/SimpleXMLIntf.h"
#include "core/StringsIntf.h"
#include "core/TextRoutines.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"
#include "core/UserDataStringList.h"

#include <atomic>
#include <cstring>

namespace {

// The text of an element with text only; other content reads as empty.
QString TextOf(const Ref<ISXMLNode>& iNode)
{
    return iNode->IsTextElement() ? iNode->GetNodeText() : QString();
}

// A time of day as written in "FixTime"; an invalid text gives 0.
TDateTime ParseFixTime(const QString& iText)
{
    return SignedStrToTime(iText.trimmed(), 0);
}

// The translated descriptions of the item classes this thread made last, each with the
// translation generation it was made in: loaders make thousands of items of a few classes.
struct TItemDescriptionCache {
    struct TEntry {
        const void* Class = nullptr;
        std::uint32_t Generation = 0;
        QString Text;
    };
    TEntry Entries[8];
    // Index of the entry to overwrite next. It goes round from 0 to 7 whether or not the entry
    // there was used lately.
    std::size_t Next = 0;
};

} // namespace

QString TPlaylistItem::TranslatedDescription()
{
    // One cache per thread, so lookups need no lock. The address of the class configuration is the
    // key, which keeps descendants with other descriptions apart.
    thread_local TItemDescriptionCache tCache;
    const void* key = &ClassConfig();
    const std::uint32_t generation = TranslationGeneration();
    // An unused entry has a null class and cannot match, since the key is the address of an
    // object. An entry from before a language change fails on its generation and stays until its
    // turn to be overwritten.
    for (const TItemDescriptionCache::TEntry& entry : tCache.Entries)
        if (entry.Class == key && entry.Generation == generation)
            return entry.Text;
    TItemDescriptionCache::TEntry& entry = tCache.Entries[tCache.Next];
    // With eight entries, Next runs 6, 7, 0: (7 + 1) % 8 = 0. A ninth class thus pushes out the
    // entry made first.
    tCache.Next = (tCache.Next + 1) % std::size(tCache.Entries);
    entry = { key, generation, _(GetObjectClassDescription()) };
    return entry.Text;
}

const TClassInfo& TPlaylistItem::ClassInfo()
{
    // Built once, on the first call. fFixTime is not in this table, so DoSaveToXML, DoLoadFromXML,
    // DoSave, DoLoad and DoAssign each have to deal with it. Database and DatabaseID carry the
    // same property bit because they form one link.
    static const TClassInfo sInfo = TClassInfo::Of<TPlaylistItem, TSerializableObject>(
        "TPlaylistItem",
        Attributes(ClassTypeDescriptionAttribute("Playlist item"),
            PersistentXMLNodeNameAttribute("PlaylistItem"), MessageQueueTypeAttribute(mqtDefault),
            PersistentFields(
                Field(&TPlaylistItem::fTitle, PersistentStringAttribute("Title", "", pidTitle)),
                Field(&TPlaylistItem::fArtist, PersistentStringAttribute("Artist", "", pidArtist)),
                Field(&TPlaylistItem::fItemType,
                    PersistentEnumAttribute("Type", "Unknown", pidItemType)),
                Field(&TPlaylistItem::fDuration,
                    PersistentTimeValueAttribute("Duration", 0, pidDuration)),
                Field(
                    &TPlaylistItem::fEndType, PersistentStringAttribute("EndType", "", pidEndType)),
                Field(
                    &TPlaylistItem::fComment, PersistentStringAttribute("Comment", "", pidComment)),
                Field(&TPlaylistItem::fDatabase,
                    PersistentStringAttribute("Database", "", pidDatabaseLink)),
                Field(&TPlaylistItem::fDatabaseID,
                    PersistentStringAttribute("DatabaseID", "", pidDatabaseLink)),
                Field(&TPlaylistItem::fExternalID,
                    PersistentStringAttribute("ExternalID", "", pidExternalID)),
                Field(&TPlaylistItem::fTiming,
                    PersistentEnumAttribute("Timing", "Normal", pidTiming)),
                Field(&TPlaylistItem::fIconFilename,
                    PersistentStringAttribute("IconFilename", "", pidIcon)),
                Field(&TPlaylistItem::fIconData, PersistentBytesAttribute("IconData", pidIcon)),
                // Options before the attributes: the order items have always been written in.
                Field(&TPlaylistItem::fOptions,
                    PersistentEnumSetAttribute("Options", "", "", pidOptions)),
                Field(&TPlaylistItem::fAttributesAdapter,
                    PersistentStringsMapAttribute(
                        "Attributes", "Item", "Name", "Value", false, pidAttributes)),
                Field(&TPlaylistItem::fVolumeEnvelope,
                    PersistentSerializableAttribute("VolumeEnvelope", 0, kAllChanges, true)),
                Field(&TPlaylistItem::fCustomized,
                    PersistentBooleanAttribute("Customized", false, pidCustomizationFlag)),
                Field(&TPlaylistItem::fColor, PersistentColorAttribute("Color", clNone, pidColor)),
                Field(&TPlaylistItem::fFixTimeFrame,
                    PersistentIntegerAttribute("FixTimeFrame", 0)))));
    return sInfo;
}

namespace {

// Shared by the items of the whole process, so it tells that some item changed but not which one.
std::atomic<std::uint64_t> gItemChanges { 0 };

} // namespace

std::uint64_t TPlaylistItem::ChangeCount()
{
    // Acquire pairs with the release in IncUpdateState: a thread that sees a new count also sees
    // what the changing thread wrote before raising it.
    return gItemChanges.load(std::memory_order_acquire);
}

void TPlaylistItem::IncUpdateState()
{
    // The item's own state rises before the shared counter. In the other order a reader could note
    // the new count while the state was still the old one.
    TSerializableObject::IncUpdateState();
    gItemChanges.fetch_add(1, std::memory_order_acq_rel);
}

TPlaylistItem::TPlaylistItem(const Ref<IInstanceData>& iInstance)
    : TSerializableObject(iInstance)
{
    fChangeMessage = QStringLiteral("PLAYLISTITEM_CHANGE");
}

TPlaylistItem::~TPlaylistItem()
{
    // Both handlers capture a bare pointer to this item. The envelope and the attribute list are
    // reference counted and may outlive it in a caller's hands, so a later change there would call
    // into a destroyed item.
    if (fVolumeEnvelope)
        fVolumeEnvelope->SetOnSyncChange({});
    if (fAttributes)
        fAttributes->SetOnChanged({});
}

IEnvelope* TPlaylistItem::VolumeEnvelope()
{
    // Call with the item's lock held. Making the envelope does not mark the item as changed,
    // because the change handler is connected only after construction.
    if (!fVolumeEnvelope) {
        Ref<IEnvelope> envelope(static_cast<IEnvelope*>(NewObject<TEnvelope>(fInstance, 0.0, 0.0)));
        envelope->SetSharedLock(fMutex);
        envelope->SetOnSyncChange([this](TUpdateObject*, TObjectID, const QString&, std::uint32_t) {
            MarkChanged(cdPIVolumeEnvelope);
        });
        // Stored last, so an exception during the setup leaves the field null and the next call
        // starts over.
        fVolumeEnvelope = envelope;
    }
    return fVolumeEnvelope.get();
}

Ref<IEnvelope> TPlaylistItem::GetVolumeEnvelope()
{
    TReadScope read(this);
    return Ref<IEnvelope>(VolumeEnvelope());
}

ISerializable* TPlaylistItem::NestedObject(const TFieldInfo& iField)
{
    // The table walk may need an object to fill while the field is still null, so this key goes
    // through the function that makes the envelope on demand.
    if (iField.Attribute->fKey == QLatin1String("VolumeEnvelope"))
        return VolumeEnvelope();
    return TSerializableObject::NestedObject(iField);
}

void TPlaylistItem::SetMutex(const Ref<IMutex>& iValue)
{
    TSerializableObject::SetMutex(iValue);
    // An existing envelope has to move to the new lock, or it would go on using the old one. An
    // envelope made later picks up the item's lock in VolumeEnvelope.
    if (fVolumeEnvelope)
        fVolumeEnvelope->SetSharedLock(iValue);
}

HRESULT TPlaylistItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IPlaylistItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TSerializableObject::QueryInterface(iIID, oObject);
}

void TPlaylistItem::InitDefaults()
{
    TSerializableObject::InitDefaults();
    fTitle = TranslatedDescription();
}

void TPlaylistItem::MarkChanged(std::uint32_t iDetails)
{
    BeginUpdate();
    // The bits are added, not assigned, so details already collected in an enclosing update
    // survive. They are set before EndUpdate so that they are in place when the update closes.
    fChanged |= iDetails;
    EndUpdate();
}

void TPlaylistItem::SetDuration(double iValue)
{
    UpdateFloatField(fDuration, iValue, 0.001, cdPIDuration);
}

IStrings* TPlaylistItem::AttributeList()
{
    // Both fields point to the same object. fAttributesAdapter holds the reference that keeps it
    // alive, while fAttributes is a plain pointer through which the destructor reaches
    // SetOnChanged. They must be set together.
    if (!fAttributes) {
        auto* attributes = new TItemAttributes;
        Ref<IStrings> adapter(attributes);
        attributes->SetOnChanged([this] { MarkChanged(cdPIItemData); });
        fAttributesAdapter = adapter;
        fAttributes = attributes;
    }
    return fAttributesAdapter.get();
}

Ref<IStrings> TPlaylistItem::GetAttributes()
{
    TReadScope read(this);
    return Ref<IStrings>(AttributeList());
}

IStrings* TPlaylistItem::NestedList(const TFieldInfo& iField)
{
    if (iField.Attribute->fKey == QLatin1String("Attributes"))
        return AttributeList();
    return TSerializableObject::NestedList(iField);
}

QString TPlaylistItem::GetSummary()
{
    // For a title "News" and the untranslated description this gives "Playlist item (News)".
    // Passing both texts in one arg call keeps a "%1" inside a title from being replaced.
    return QStringLiteral("%1 (%2)").arg(TranslatedDescription(), GetTitle());
}

bool TPlaylistItem::IsFile()
{
    return static_cast<bool>(AsFile());
}

Ref<IFilePlaylistItem> TPlaylistItem::AsFile()
{
    return Supports<IFilePlaylistItem>(Ref<IPlaylistItem>(this));
}

void TPlaylistItem::NotPlayable()
{
    throw Exception(_("Item is not playable"));
}

void TPlaylistItem::NotCueable()
{
    throw Exception(_("Item is not cueable"));
}

void TPlaylistItem::AutoSearchPosition(TCuePositionType iType)
{
    // Goes through the set version, so a kind that supports the search needs to override only that
    // one.
    AutoSearchPositions(TCuePositionTypes { iType });
}

void TPlaylistItem::AutoSearchPositions(TCuePositionTypes)
{
    throw Exception(_("Item does not support auto cue"));
}

Ref<IActionList> TPlaylistItem::ActionList(Ref<IActionList>& ioList)
{
    // The update lock covers both the test and the creation, so two threads asking at once cannot
    // make two lists. Without an instance, a factory or an action list class the result is null,
    // and callers must expect that.
    TUpdateScope update(this);
    if (!ioList)
        if (Ref<IFactory> factory = fInstance ? fInstance->GetFactory() : Ref<IFactory>())
            try {
                ioList = factory->CreateActionList();
            } catch (const Exception&) {
                // No action list class is installed: the item has no actions.
            }
    // The reference is copied while the lock is still held, because ioList is a field of the item.
    Ref<IActionList> result = ioList;
    update.End();
    return result;
}

Ref<IActionList> TPlaylistItem::GetStartActions()
{
    return ActionList(fStartActions);
}

Ref<IActionList> TPlaylistItem::GetStopActions()
{
    return ActionList(fStopActions);
}

void TPlaylistItem::StripUntrustedActions()
{
    TUpdateScope update(this);
    // Works on the fields and not on the getters, so no list is made merely to be emptied. The
    // list objects stay in place and callers that hold them see them empty.
    for (const Ref<IActionList>& list : { fStartActions, fStopActions })
        if (Ref<ISerializable> stored = Supports<ISerializable>(list))
            stored->Clear();
    // The test comes first because GetCueData raises for an item that is not cueable. The loop
    // runs from the end so that a deletion does not shift entries still to be looked at: with
    // actions at 1 and 2, deleting 2 leaves 1 where it was.
    if (IsCueable())
        if (Ref<ICueData> cueData = GetCueData())
            for (std::int32_t i = cueData->GetCount() - 1; i >= 0; --i)
                if (Supports<IActionsCueDataItem>(cueData->GetListItem(i)))
                    cueData->Delete(i);
    update.End();
}

bool TPlaylistItem::WritesFixTime(std::uint32_t iFilter) const
{
    // A set pidTiming bit in the filter leaves the time out. The limit to hard and soft timing
    // matters for XML: a "FixTime" written for a timNormal item would come back as timHard through
    // LoadLegacyXML.
    return (iFilter & pidTiming) == 0 && (fTiming == timHard || fTiming == timSoft);
}

Ref<ISXMLNode> TPlaylistItem::SaveAsXMLRenamed(
    const Ref<ISXMLDocument>& iDocument, const QString& iTagName, std::uint32_t iFilter)
{
    try {
        return TSerializableObject::SaveAsXMLRenamed(iDocument, iTagName, iFilter);
    } catch (const Exception& e) {
        // A message "Disk full" becomes "Disk full (Playlist item (News))", which tells the user
        // which item failed. Exceptions of other types pass through unchanged.
        throw Exception(QStringLiteral("%1 (%2)").arg(e.Message(), GetSummary()));
    }
}

void TPlaylistItem::DoSaveToXML(const Ref<ISXMLNode>& iNode, std::uint32_t iFilter)
{
    TSerializableObject::DoSaveToXML(iNode, iFilter);
    Ref<ISXMLDocument> document = iNode->GetOwnerDocument();
    const std::pair<const char*, const Ref<IActionList>*> actions[]
        = { { "StartActions", &fStartActions }, { "StopActions", &fStopActions } };
    // Empty lists are not written. Reading agrees with that, since a missing element empties the
    // list there. The lists are saved with filter 0, so the caller's filter does not reach into
    // them.
    for (const auto& [key, list] : actions)
        if (Ref<ISerializable> stored = Supports<ISerializable>(*list);
            stored && !stored->IsEmpty())
            iNode->AppendChild(stored->SaveAsXMLRenamed(document, QString::fromLatin1(key), 0));
    if (WritesFixTime(iFilter))
        iNode->AddChild(QStringLiteral("FixTime"), SignedTimeToStr(fFixTime));
}

void TPlaylistItem::DoLoadFromXML(const Ref<ISXMLNode>& iNode)
{
    // The item may already hold data, so these parts are emptied before the node is read. Parts
    // not made yet stay unmade.
    if (fAttributesAdapter)
        fAttributesAdapter->Clear();
    fOptions = {};
    if (fVolumeEnvelope)
        fVolumeEnvelope->Clear();
    fIconFilename.clear();
    fFixTime = 0;
    // Must run before LoadLegacyXML, which adds to the artist read here and decides by the timing
    // read here.
    TSerializableObject::DoLoadFromXML(iNode);
    // The action lists are found in the same walk as the older forms.
    Ref<ISXMLNode> storedActions[2];
    LoadLegacyXML(iNode, storedActions);
    Ref<IActionList>* const lists[] = { &fStartActions, &fStopActions };
    // With a stored element the list is made if necessary and then filled. Without one, only an
    // existing list is touched, and it is emptied. If no list can be made, the stored element is
    // skipped.
    for (int i = 0; i < 2; ++i) {
        const Ref<ISXMLNode>& stored = storedActions[i];
        Ref<ISerializable> target
            = Supports<ISerializable>(stored ? ActionList(*lists[i]) : *lists[i]);
        if (target) {
            if (stored)
                target->LoadFromXML(stored);
            else
                target->Clear();
        }
    }
}

void TPlaylistItem::LoadLegacyXML(const Ref<ISXMLNode>& iNode, Ref<ISXMLNode> (&oActions)[2])
{
    // The table has already read the first "Artist", so only later ones are appended: elements A,
    // B and C give "A, B, C".
    bool firstArtist = true;
    ForEachItemXMLChild(iNode, [&](const TItemXMLChild& iChild) {
        if (iChild.Is("StartActions")) {
            // The first element counts; later ones with the same name are ignored.
            if (!oActions[0])
                oActions[0] = iChild.Node();
        } else if (iChild.Is("StopActions")) {
            if (!oActions[1])
                oActions[1] = iChild.Node();
        } else if (iChild.Is("Artist")) {
            if (!firstArtist)
                fArtist += QStringLiteral(", ") + TextOf(iChild.Node());
            firstArtist = false;
        } else if (iChild.Is("Options")) {
            // These options set the timing outright, while "FixTime" below changes only timNormal.
            // "SoftFixedTime" therefore gives timSoft whether its "Options" element comes before
            // or after "FixTime".
            ForEachItemXMLChild(iChild.Node(), [&](const TItemXMLChild& iOption) {
                if (iOption.Is("NoBacktiming"))
                    fTiming = timExcluded;
                else if (iOption.Is("SoftFixedTime"))
                    fTiming = timSoft;
            });
        } else if (iChild.Is("FixTime")) {
            fFixTime = ParseFixTime(TextOf(iChild.Node()));
            // A fixed time with no other timing means a hard one. A timing of soft, hard or
            // excluded that is already set is kept.
            if (fTiming == timNormal)
                fTiming = timHard;
        } else if (iChild.Is("UserData")) {
            TUserDataStringList lines;
            lines.LoadFromXML(iChild.Node());
            // Replaces attributes the table may have read from "Attributes", so "UserData" wins
            // when both are present, and the last of several "UserData" elements counts.
            AttributeList()->Clear();
            AttributeList()->AddStringArray(lines.ToStringList());
        } else if (iChild.Is("Picture")) {
            const Ref<ISXMLNode> child = iChild.Node();
            Ref<ISXMLNode> filename = FirstChildNamed(child, QStringLiteral("Filename"));
            Ref<ISXMLNode> extension = FirstChildNamed(child, QStringLiteral("Extension"));
            Ref<ISXMLNode> data = FirstChildNamed(child, QStringLiteral("Data"));
            // A file name takes precedence and embedded data is then not read. Data is used only
            // together with an extension; with one of the two missing, the picture is ignored.
            if (filename)
                fIconFilename = TextOf(filename);
            else if (data && extension) {
                QString ext = TextOf(extension);
                // Old texts may hold ".png" or "png"; both end up as "unknown.png". The made-up
                // name keeps the extension beside the bytes.
                if (ext.startsWith(QLatin1Char('.')))
                    ext.remove(0, 1);
                fIconData = Base64ToBytes(TextOf(data));
                fIconFilename = QStringLiteral("unknown.") + ext;
            }
        }
    });
}

Ref<IPersistentObject> TPlaylistItem::DoSave(std::uint32_t iFilter)
{
    Ref<IPersistentObject> result = TSerializableObject::DoSave(iFilter);
    if (WritesFixTime(iFilter))
        result->SetString(QStringLiteral("FixTime"), SignedTimeToStr(fFixTime));
    return result;
}

void TPlaylistItem::DoLoad(const Ref<IPersistentObject>& iObject)
{
    TSerializableObject::DoLoad(iObject);
    // The default for a missing value is parsed as well, so an earlier fixed time does not survive
    // the load. Unlike the XML path, this one does not derive the timing from it.
    fFixTime = ParseFixTime(iObject->FindString(QStringLiteral("FixTime"), QString()));
}

void TPlaylistItem::DoAssign(const Ref<ISerializable>& iSource, bool iCopy)
{
    TSerializableObject::DoAssign(iSource, iCopy);
    // For an item of this class the stored field is read, even where a descendant overrides
    // GetFixTime. Another implementation of IPlaylistItem is asked through its getter, and a
    // source that is neither leaves the fixed time as it was.
    if (auto* item = dynamic_cast<TPlaylistItem*>(iSource ? iSource->GetImplementor() : nullptr))
        fFixTime = item->ReadField(item->fFixTime);
    else if (Ref<IPlaylistItem> source = Supports<IPlaylistItem>(iSource))
        fFixTime = source->GetFixTime();
}

QString TPlaylistItem::GetFilteredXML(std::uint32_t iFilter)
{
    // Held until the text is built, so the XML shows one state of the item and not a mix of two.
    TReadScope read(this);
    Ref<ISXMLDocument> document = CreateXMLDoc();
    document->SetDocumentElement(SaveAsXML(document, iFilter));
    return document->GetXML(false);
}

QString TPlaylistItem::ErrorCheck()
{
    // An update lock, not a read lock, because DoErrorCheck may write the duration.
    TUpdateScope update(this);
    const TPlaylistItemOptions options = fOptions;
    QString result;
    // Ignore is tested first and wins if both options are set. In either case DoErrorCheck does
    // not run.
    if (options.Contains(pioErrorCheckIgnore))
        result.clear();
    else if (options.Contains(pioErrorCheckError))
        result = _("Item marked as erroneous in options");
    else {
        // An exception is a finding here, not a failure of the check, so its message becomes the
        // result. The text of a standard exception is bytes in the local encoding and needs
        // converting.
        try {
            result = DoErrorCheck();
        } catch (const Exception& e) {
            result = e.Message();
        } catch (const std::exception& e) {
            result = QString::fromLocal8Bit(e.what());
        }
    }
    update.End();
    return result;
}

QString TPlaylistItem::DoErrorCheck()
{
    // An empty text means no error. It is also the answer when there is no instance or no no-audio
    // device to build on.
    if (!IsPlayable())
        return QString();
    Ref<IPlaybackDeviceList> devices = fInstance ? fInstance->GetPlaybackDevices() : nullptr;
    Ref<IPlaybackDevice> noAudio = devices ? devices->GetNoAudioPlaybackDevice() : nullptr;
    if (!noAudio)
        return QString();
    TPlaybackDeviceSet set;
    set.Device = noAudio;
    // Regions from 1 up get the same device as the main one; entry 0 is not filled here.
    for (std::size_t region = 1; region < set.RegionDevices.size(); ++region)
        set.RegionDevices[region] = noAudio;
    // Building is the actual test: a problem raises, and ErrorCheck turns that into its result. A
    // null source is not reported as an error.
    Ref<IAudioSource> source = BuildSource(set, apOnAir);
    // Only a cueable source is asked for its duration. The update is reported with the full set of
    // details, where SetDuration reports cdPIDuration alone.
    if (source && source->IsCueable() && !GetOptions().Contains(pioDontUpdateDuration))
        UpdateFloatField(fDuration, source->GetDuration(), 0.001, AllPlaylistItemChangedDetails);
    return QString();
}

Ref<IStrings> TPlaylistItem::ConsistencyCheck()
{
    TReadScope read(this);
    return DoConsistencyCheck();
}

Ref<IStrings> TPlaylistItem::DoConsistencyCheck()
{
    return CreateStrings();
}

void TPlaylistItem::Traverse(const TItemCallback& iCallback, bool iIncludeCurrent)
{
    TSetOfByte all;
    // All region bits are set so that no region is left out. The second callback passed on is
    // empty, so overrides of DoTraverse must test a callback before calling it.
    all.set();
    TraverseEx(iCallback, {}, all, iIncludeCurrent);
}

void TPlaylistItem::TraverseEx(const TItemCallback& iBefore, const TItemCallback& iAfter,
    const TSetOfByte& iRegions, bool iIncludeCurrent)
{
    // The lock is held while the callbacks run, for the contents as well, so they should be short.
    // The reference below keeps the item alive even if a callback drops the last other one.
    TReadScope read(this);
    Ref<IPlaylistItem> self(this);
    if (iIncludeCurrent && iBefore)
        iBefore(self);
    // The contents come between the two calls for the item itself, so iBefore meets a container
    // ahead of its contents and iAfter behind them. With iIncludeCurrent false only the item's own
    // two calls are left out.
    DoTraverse(iBefore, iAfter, iRegions);
    if (iIncludeCurrent && iAfter)
        iAfter(self);
}

void TPlaylistItem::DoTraverse(const TItemCallback&, const TItemCallback&, const TSetOfByte&) { }
