/*
 * Holds playlist items with a metadata object per place and keeps data derived from them in step:
 * cached interface views, counts of history and item kinds, and calculated times. Additions,
 * removals and moves end in the After hooks, which adjust views and versions and, where places
 * come or go, the counts; the end of an update then recalculates the times unless TakePlacesFrom
 * brought valid ones along. Unique IDs are settled in AfterAdd or, during a load, in
 * AfterLoadItem, with a temporary ID set for bulk work. The Do getters take no list lock, so their
 * callers must hold it.
 */
#include "playlist/Playlist.h"

#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/PlaylistFileGuard.h"
#include "playlist/PlaylistItem.h"

#include "playlist/PlaylistItemMetadata.h"

#include "core/CoreErrors.h"
#include "core/FactoryIntf.h"
#include "core/FileRoutines.h"
#include "core/InstanceAccess.h"
#include "core/InstanceObjectIntf.h"
#include "core/MessageQueue.h"
#include "core/InterfacedObject.h"
#include "core/PersistentAttributes.h"
#include "core/SimpleXMLIntf.h"
#include "core/StringsIntf.h"
#include "core/TextRoutines.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <typeinfo>
#include <utility>

namespace {

// Wraps the base list's enumerator and adds typed access; position and end are the inner
// enumerator's, so both ways of reading see the same current item.
class TPlaylistEnumerator : public TInterfacedObject, public IPlaylistEnumerator {
public:
    explicit TPlaylistEnumerator(Ref<IBaseListEnumerator> iInner)
        : fInner(std::move(iInner))
    {
    }

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        // The base interface is answered here as well, so a caller that knows just
        // IBaseListEnumerator can use the same object.
        if (QueryInterfaceOf<IPlaylistEnumerator>(this, iIID, oObject) == S_OK)
            return S_OK;
        return QueryInterfaceOf<IBaseListEnumerator>(this, iIID, oObject);
    }
    Ref<IInterface> GetCurrent() override { return fInner->GetCurrent(); }
    bool MoveNext() override { return fInner->MoveNext(); }
    Ref<IPlaylistItem> GetCurrentPlaylistItem() override
    {
        return Supports<IPlaylistItem>(fInner->GetCurrent());
    }

private:
    Ref<IBaseListEnumerator> fInner;
};

// The first class of the kind whose file classes hold the extension (without case).
Ref<IFactoryClass> ClassForExtension(const QList<Ref<IFactoryClass>>& iClasses, const QString& iExt)
{
    for (const Ref<IFactoryClass>& factoryClass : iClasses) {
        Ref<IFileStorageClass> storage = Supports<IFileStorageClass>(factoryClass);
        if (!storage)
            continue;
        // The callers pass QFileInfo::suffix, which has no dot, so the classes must list "xml" and
        // not ".xml" to be found. A class without an extension list is passed over.
        Ref<IStrings> extensions = storage->GetExtensions();
        for (std::int32_t i = 0; extensions && i < extensions->GetCount(); ++i)
            if (extensions->GetItem(i).compare(iExt, Qt::CaseInsensitive) == 0)
                return factoryClass;
    }
    return {};
}

// The place's metadata as the list's own kind, or null.
TPlaylistItemMetadata* OwnPlaceOf(const Ref<IInterface>& iMetadata)
{
    // A null or foreign metadata object gives null here, as dynamic_cast of a null pointer is
    // null; callers treat both as a place that cannot be counted directly.
    return dynamic_cast<TPlaylistItemMetadata*>(Supports<IPlaylistItemMetadata>(iMetadata).get());
}

} // namespace

const TClassInfo& TPlaylist::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TPlaylist, TSerializableList>("TPlaylist",
        Attributes(ClassIDAttribute("Playlist"), ClassDescriptionAttribute("Playlist"),
            PersistentXMLNodeNameAttribute("Playlist"),
            SerializableListGUIDsAttribute(IPlaylist::IID, IPlaylistItem::IID),
            PersistentFields(Field(&TPlaylist::fTitle, PersistentXMLAttributeAttribute(),
                                 PersistentStringAttribute("Title", "")),
                Field(&TPlaylist::fBaseTime, PersistentXMLAttributeAttribute(),
                    PersistentDateTimeAttribute("BaseTime", 0)))));
    return sInfo;
}

TPlaylist::TPlaylist(const Ref<IInstanceData>& iInstance)
    : TPlaylist(iInstance, false)
{
}

TPlaylist::TPlaylist(const Ref<IInstanceData>& iInstance, bool iOwnsObjects)
    : TSerializableList(iInstance, iOwnsObjects)
{
    fChangeMessage = QStringLiteral("PLAYLIST_CHANGE");
    fReceivedItemChangeMessage = QStringLiteral("PLAYLISTITEM_CHANGE");
    fForwardedItemChangeMessage = QStringLiteral("PLAYLIST_ITEMCHANGE");
    fForwardedMetadataChangeMessage = QStringLiteral("PLAYLIST_METADATACHANGE");
    fSerializeMetadata = true;
}

TPlaylist::~TPlaylist()
{
    // A place can outlive the list when someone else still holds it, and would then keep a
    // dangling pointer to its counting list. Places that meanwhile count in another list are left
    // alone.
    for (const Ref<IInterface>& metadata : fMetadata)
        if (auto* own = OwnPlaceOf(metadata))
            if (own->DoGetCountingList() == this)
                own->DoSetCountingList(nullptr, false);
}

HRESULT TPlaylist::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IPlaylist>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TSerializableList::QueryInterface(iIID, oObject);
}

Ref<IPlaylistItem> TPlaylist::DoGetPlaylistItem(std::int32_t iIndex)
{
    return Supports<IPlaylistItem>(DoGetListItem(iIndex));
}

Ref<IPlaylistItemMetadata> TPlaylist::DoGetPlaylistItemMetadata(std::int32_t iIndex)
{
    return Supports<IPlaylistItemMetadata>(DoGetListItemMetadata(iIndex));
}

const TPlaylist::TPlaceView& TPlaylist::DoGetPlaceView(std::int32_t iIndex)
{
    // The cache is filled on demand: a place is asked for its interfaces once, and later calls
    // cost two pointer comparisons. The raw pointers in a view stay valid because the list itself
    // holds the item and its metadata.
    CheckIndex(iIndex, DoGetCount());
    const auto at = static_cast<std::size_t>(iIndex);
    const Ref<IInterface>& item = fItems[at];
    const Ref<IInterface>& metadata = fMetadata[at];
    // Growing the vector moves its elements, so a view reference must not be kept across a change
    // of the list.
    if (fPlaceViews.size() < fItems.size())
        fPlaceViews.resize(fItems.size());
    TPlaceView& view = fPlaceViews[at];
    // A fresh view holds null pointers and so never matches an existing place. If the item or its
    // metadata was exchanged, everything is asked again and the memo, which belonged to the old
    // pair, is emptied.
    if (view.Item != item.get() || view.Metadata != metadata.get()) {
        view.Item = item.get();
        view.Metadata = metadata.get();
        view.PlaylistItem = Supports<IPlaylistItem>(item).get();
        view.Place = Supports<IPlaylistItemMetadata>(metadata).get();
        view.OwnPlace = dynamic_cast<TPlaylistItemMetadata*>(view.Place);
        view.IsBreak = static_cast<bool>(Supports<IBreakPlaylistItem>(item));
        view.IsError = static_cast<bool>(Supports<IErrorPlaylistItem>(item));
        // Items that can hold other items are ruled out, as is a place of a foreign kind.
        view.Memoizable = view.OwnPlace && !Supports<IAggregatedPlaylistItem>(item)
            && !Supports<IContainerLikePlaylistItem>(item)
            && !Supports<INewsContainerPlaylistItem>(item)
            && !Supports<IMultiTrackContainerPlaylistItem>(item)
            && !Supports<IAutoFileContainerPlaylistItem>(item)
            && !Supports<ICartwallPagePlaylistItem>(item);
        view.CountsChanges = dynamic_cast<TPlaylistItem*>(view.PlaylistItem) != nullptr;
        view.Memo = {};
    }
    return view;
}

void TPlaylist::PlaceWritten(const TPlaylistItemMetadata& iPlace)
{
    // Remembers which places were written, each once. Writes made during a pass are ignored, and
    // once the overflow flag is set nothing more is collected.
    if (fInPass || fWrittenPlacesLost
        || std::find(fWrittenPlaces.begin(), fWrittenPlaces.end(), &iPlace) != fWrittenPlaces.end())
        return;
    // The list is bounded: when it is full, the next new place empties it and sets the flag, so a
    // reader must take the flag to mean that any place may have been written, not that none was.
    if (fWrittenPlaces.size() == kWrittenPlacesKept) {
        fWrittenPlacesLost = true;
        fWrittenPlaces.clear();
        return;
    }
    fWrittenPlaces.push_back(&iPlace);
}

IPlaylistItem& TPlaylist::DoGetPlaceItem(std::int32_t iIndex)
{
    // The pointer is not tested, so the place must hold an item that supports IPlaylistItem.
    return *DoGetPlaceView(iIndex).PlaylistItem;
}

TPlaylistItemState TPlaylist::DoGetPlaceState(std::int32_t iIndex)
{
    const TPlaceView& view = DoGetPlaceView(iIndex);
    // An own place is read without its lock, which is allowed because the caller holds the lock of
    // the list that owns it; a foreign one goes through its interface.
    return view.OwnPlace ? view.OwnPlace->DoGetState() : view.Place->GetState();
}

TPlaylistItemStatusFlags TPlaylist::DoGetPlaceStatusFlags(std::int32_t iIndex)
{
    const TPlaceView& view = DoGetPlaceView(iIndex);
    return view.OwnPlace ? view.OwnPlace->DoGetStatusFlags() : view.Place->GetStatusFlags();
}

bool TPlaylist::DoGetOffsetBefore(const TPlaylistItemMetadata& iPlace, double& oOffset)
{
    // Sums the effective durations of the places before iPlace. Padded items lie over their
    // neighbours and add nothing: after items of 180 s, 5 s with padding 3, and 60 s, the offset
    // is 240 s. For a place that is not in this list the result is false and oOffset stays as it
    // was.
    double offset = 0;
    const std::int32_t count = DoGetCount();
    for (std::int32_t i = 0; i < count; ++i) {
        const TPlaceView& view = DoGetPlaceView(i);
        if (view.OwnPlace == &iPlace) {
            oOffset = offset;
            return true;
        }
        IPlaylistItem& item = *view.PlaylistItem;
        // Padding and duration are read under one lock, so they belong to the same state of the
        // item.
        TReadScope itemRead(&item);
        if (item.GetPadding() == 0)
            offset += item.GetEffectivePlaybackDuration();
    }
    return false;
}

void TPlaylist::AfterRemove(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
    std::int32_t iIndex, bool iClearing)
{
    // The base goes first, then the counts and versions, and the view is dropped last because the
    // offset step below still uses the views of the earlier places.
    TSerializableList::AfterRemove(iItem, iMetadata, iIndex, iClearing);
    UncountPlace(iItem, iMetadata);
    ++fContentVersion;
    ++fStoredVersion;
    const auto at = static_cast<std::size_t>(iIndex);
    // Views are built lazily, so there may be none at this index, or one that belongs to another
    // place.
    const bool aligned = at < fPlaceViews.size() && fPlaceViews[at].Metadata == iMetadata.get();
    // The place leaves the offset it had here: the places before it still stand where they
    // stood (usually none: played places go from the top).
    TPlaylistItemMetadata* own = aligned ? fPlaceViews[at].OwnPlace : OwnPlaceOf(iMetadata);
    // Such a place stores its offset relative to the list, which is of no use once it has left.
    // The sum of the places before it is added in: with 10 s and 20 s before it and a stored 5 s,
    // it leaves with 35 s.
    if (own && own->DoIsOffsetFromList()) {
        double offset = 0;
        for (std::int32_t i = 0; i < iIndex && i < DoGetCount(); ++i) {
            IPlaylistItem& item = DoGetPlaceItem(i);
            TReadScope itemRead(&item);
            if (item.GetPadding() == 0)
                offset += item.GetEffectivePlaybackDuration();
        }
        own->DoSetCalculatedDuration(cdtOffset, own->DoGetCalculatedDuration(cdtOffset) + offset);
    }
    // Erasing one view lets the later ones move up and keep their memos. If the views do not line
    // up, all are dropped and built again on the next access.
    if (aligned)
        fPlaceViews.erase(fPlaceViews.begin() + iIndex);
    else
        fPlaceViews.clear();
}

void TPlaylist::AfterMove(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
    std::int32_t iOldIndex, std::int32_t iNewIndex)
{
    TSerializableList::AfterMove(iItem, iMetadata, iOldIndex, iNewIndex);
    ++fContentVersion;
    ++fStoredVersion;
    const auto from = static_cast<std::size_t>(iOldIndex);
    const auto to = static_cast<std::size_t>(iNewIndex);
    // Both ends must have views and the moved one must be the expected place, or the rotation
    // would pair views with the wrong places.
    if (std::max(from, to) >= fPlaceViews.size() || fPlaceViews[from].Metadata != iMetadata.get()) {
        fPlaceViews.clear();
        return;
    }
    // The views between the two positions shift by one, as the places did. In A B C D, moving
    // index 1 to 3 gives A C D B, and moving 3 to 1 gives A D B C. Equal positions need no step.
    if (from < to)
        std::rotate(fPlaceViews.begin() + iOldIndex, fPlaceViews.begin() + iOldIndex + 1,
            fPlaceViews.begin() + iNewIndex + 1);
    else if (to < from)
        std::rotate(fPlaceViews.begin() + iNewIndex, fPlaceViews.begin() + iOldIndex,
            fPlaceViews.begin() + iOldIndex + 1);
}

Ref<IPlaylistItem> TPlaylist::GetItem(std::int32_t iIndex)
{
    TReadScope read(this);
    return DoGetPlaylistItem(iIndex);
}

Ref<IPlaylistItemMetadata> TPlaylist::GetMetadata(std::int32_t iIndex)
{
    TReadScope read(this);
    return DoGetPlaylistItemMetadata(iIndex);
}

Ref<IPlaylistItemMetadata> TPlaylist::GetMetadataOfItem(const Ref<IPlaylistItem>& iItem)
{
    TReadScope read(this);
    // Items are compared by identity, not by content, and the first match wins, so an item that
    // stands in the list twice gives the metadata of its first place.
    IInterface* wanted = iItem.get();
    for (std::int32_t i = 0; i < DoGetCount(); ++i)
        if (DoGetListItem(i).get() == wanted)
            return DoGetPlaylistItemMetadata(i);
    return {};
}

TItemPlaybackInfo TPlaylist::GetItemPlaybackInfo(std::int32_t iIndex)
{
    TReadScope read(this);
    CheckIndex(iIndex, DoGetCount());
    return DoGetItemPlaybackInfo(iIndex);
}

TItemPlaybackInfo TPlaylist::DoGetItemPlaybackInfo(std::int32_t)
{
    // The plain list has no playback data and answers with an empty record; GetItemPlaybackInfo
    // has checked the index before it calls this.
    return {};
}

std::int32_t TPlaylist::GetHistoryCount()
{
    TReadScope read(this);
    // Counts just the unbroken run of history places at the top. With the states history, history,
    // normal, history the result is 2, while GetTotalHistoryCount gives 3.
    std::int32_t count = 0;
    while (count < DoGetCount() && IsHistoryState(DoGetPlaylistItemMetadata(count)->GetState()))
        ++count;
    return count;
}

namespace {

// Whether the item saves lists of its own, whose changes it need not count as its own.
bool HoldsNestedContent(const Ref<IInterface>& iItem)
{
    return Supports<IAggregatedPlaylistItem>(iItem) || Supports<IContainerLikePlaylistItem>(iItem)
        || Supports<ICartwallPagePlaylistItem>(iItem);
}

} // namespace

void TPlaylist::CountPlace(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata)
{
    // Added is a running number: UncountPlace does not lower it and TakePlacesFrom does not reset
    // it, unlike the counts beside it, which UncountPlace must reverse under the same conditions.
    ++fPlaceCounts.Added;
    if (Supports<IAutoHookContainerPlaylistItem>(iItem))
        ++fPlaceCounts.AutoHookContainers;
    if (HoldsNestedContent(iItem))
        ++fPlaceCounts.NestedContentItems;
    if (!dynamic_cast<TPlaylistItem*>(Supports<IPlaylistItem>(iItem).get()))
        ++fPlaceCounts.UncountedItems;
    auto* own = OwnPlaceOf(iMetadata);
    // A foreign place cannot report changes of its state to this list. Counting such places tells
    // GetTotalHistoryCount when its stored number is not enough.
    if (!own) {
        ++fUncountedPlaces;
        return;
    }
    // Prevents a place from entering the history count twice.
    if (own->DoGetCountingList() == this)
        return;
    const bool history = IsHistoryState(own->DoGetState());
    // The place remembers whether it was counted as history, so that UncountPlace can take back
    // exactly what was added here.
    own->DoSetCountingList(this, history);
    if (history)
        ++fHistoryCount;
}

void TPlaylist::UncountPlace(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata)
{
    if (Supports<IAutoHookContainerPlaylistItem>(iItem))
        --fPlaceCounts.AutoHookContainers;
    if (HoldsNestedContent(iItem))
        --fPlaceCounts.NestedContentItems;
    if (!dynamic_cast<TPlaylistItem*>(Supports<IPlaylistItem>(iItem).get()))
        --fPlaceCounts.UncountedItems;
    auto* own = OwnPlaceOf(iMetadata);
    if (!own) {
        --fUncountedPlaces;
        return;
    }
    // Letting its owner go has usually ended the count already.
    if (own->DoGetCountingList() != this)
        return;
    // Asks for what was counted and not for the present state, as the two can differ while a state
    // change is under way.
    if (own->DoIsCountedAsHistory())
        --fHistoryCount;
    own->DoSetCountingList(nullptr, false);
}

std::int32_t TPlaylist::GetTotalHistoryCount()
{
    TReadScope read(this);
    // When every place is an own one, the count kept by CountPlace and UncountPlace is complete
    // and no walk is needed.
    if (fUncountedPlaces == 0)
        return fHistoryCount;
    std::int32_t count = 0;
    for (std::int32_t i = 0; i < DoGetCount(); ++i)
        if (IsHistoryState(DoGetPlaceState(i)))
            ++count;
    return count;
}

std::int32_t TPlaylist::InsertFile(
    std::int32_t iIndex, const QString& iFilename, TFileImportTasks iTasks)
{
    Ref<IFactory> factory = InstanceFactory(fInstance);
    // Returns the number of places inserted. A playlist file to be unpacked can give any number,
    // including 0 for an empty one; without fitUnpackPlaylists the same file goes to the factory
    // and becomes one item.
    if (iTasks.Contains(fitUnpackPlaylists) && factory->IsPlaylistFile(iFilename)) {
        // The guard must exist before the load starts and lasts until the unpacked items are
        // inserted.
        TPlaylistFileGuard guard(iFilename);
        Ref<IPlaylist> unpacked = factory->CreatePlaylist();
        unpacked->LoadFromFile(iFilename);
        const std::int32_t count = unpacked->GetCount();
        InsertList(iIndex, unpacked, true);
        return count;
    }
    Ref<IPlaylistItem> item = factory->CreatePlaylistItemFromFile(iFilename, iTasks, {});
    if (!item)
        throw EIntfCastError();
    Insert(iIndex, item);
    return 1;
}

std::int32_t TPlaylist::InsertDirectory(
    std::int32_t iIndex, const QString& iDirectory, TFileImportTasks iTasks)
{
    QStringList names = QDir(iDirectory)
                            .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot
                                | QDir::Hidden | QDir::System);
    // Sorted without regard to case, so "A.wav" comes before "b.wav" and "C.wav" after it,
    // whatever order the file system gives. Subfolders are sorted in among the files and are
    // expanded by InsertFilesEx at their place.
    std::sort(names.begin(), names.end(),
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    Ref<IStrings> files = InstanceFactory(fInstance)->CreateStrings();
    const QDir folder(iDirectory);
    for (const QString& name : names)
        files->Add(folder.filePath(name));
    return InsertFiles(iIndex, files, iTasks);
}

std::int32_t TPlaylist::InsertFiles(
    std::int32_t iIndex, const Ref<IStrings>& iFiles, TFileImportTasks iTasks)
{
    return InsertFilesEx(iIndex, iFiles, iTasks, {});
}

std::int32_t TPlaylist::InsertFilesEx(std::int32_t iIndex, const Ref<IStrings>& iFiles,
    TFileImportTasks iTasks, const Ref<IProgressIndicator>&)
{
    Ref<IFactory> factory = InstanceFactory(fInstance);
    QStringList expanded;
    for (std::int32_t i = 0; i < iFiles->GetCount(); ++i) {
        const QString entry = iFiles->GetItem(i);
        // Anything that is not an existing folder is kept as a file entry, even a missing file, so
        // that the import itself decides what becomes of it.
        if (!QFileInfo(entry).isDir()) {
            expanded.append(entry);
            continue;
        }
        expanded.append(FindAudioFiles(fInstance, QDir(entry).filePath(QStringLiteral("*")), true)
                            ->ToStringArray());
    }
    // The files are first gathered in a list of their own. If one of them raises an exception,
    // this list has not been changed yet; otherwise the items arrive together, in the order of the
    // entries.
    Ref<IPlaylist> collected = factory->CreatePlaylist();
    TUpdateScope update(this);
    for (const QString& file : expanded)
        collected->InsertFile(collected->GetCount(), file, iTasks);
    InsertList(iIndex, collected, true);
    update.End();
    return static_cast<std::int32_t>(expanded.size());
}

QString TPlaylist::ErrorCheckItem(std::int32_t iIndex)
{
    TUpdateScope update(this);
    const QString error = DoGetPlaylistItem(iIndex)->ErrorCheck();
    Ref<IPlaylistItemMetadata> metadata = DoGetPlaylistItemMetadata(iIndex);
    // The flags are read, changed in one bit and written back, so the other status flags survive.
    // A check without an error also clears pisfError left by an earlier one.
    TPlaylistItemStatusFlags flags = metadata->GetStatusFlags();
    if (error.isEmpty())
        flags.Exclude(pisfError);
    else
        flags.Include(pisfError);
    metadata->SetStatusFlags(flags);
    update.End();
    return error;
}

std::int32_t TPlaylist::ErrorCheck(const Ref<IStrings>& iMessages, const Ref<IProgressIndicator>&)
{
    TReadScope read(this);
    std::int32_t errors = 0;
    for (std::int32_t i = 0; i < DoGetCount(); ++i) {
        Ref<IPlaylistItem> item = DoGetPlaylistItem(i);
        const QString error = item->ErrorCheck();
        Ref<IPlaylistItemMetadata> metadata = DoGetPlaylistItemMetadata(i);
        TPlaylistItemStatusFlags flags = metadata->GetStatusFlags();
        if (error.isEmpty()) {
            flags.Exclude(pisfError);
        } else {
            // iMessages may be null; the errors are then still counted and flagged, just not
            // listed.
            if (iMessages)
                iMessages->Add(QStringLiteral("%1: %2").arg(item->GetSummary(), error));
            ++errors;
            flags.Include(pisfError);
        }
        metadata->SetStatusFlags(flags);
    }
    return errors;
}

Ref<IPlaylistItem> TPlaylist::GetNext(const Ref<IPlaylistItem>& iItem)
{
    TReadScope read(this);
    IInterface* wanted = iItem.get();
    // The bound i + 1 leaves out the last item, which has no successor: it gives null, as does an
    // item that is not in the list.
    for (std::int32_t i = 0; i + 1 < DoGetCount(); ++i)
        if (DoGetListItem(i).get() == wanted)
            return DoGetPlaylistItem(i + 1);
    return {};
}

TDateTime TPlaylist::GetStartTime(std::int32_t iIndex, TStartTimeType iType)
{
    // Takes no lock here: GetMetadata locks for the look-up and returns a counted reference, so
    // the place stays alive while its time is read.
    return GetMetadata(iIndex)->GetStartTime(iType);
}

std::int32_t TPlaylist::IndexOfUniqueID(const QString& iID)
{
    TReadScope read(this);
    // The first match wins, and an unknown ID gives -1.
    for (std::int32_t i = 0; i < DoGetCount(); ++i)
        if (DoGetPlaylistItemMetadata(i)->GetUniqueID() == iID)
            return i;
    return -1;
}

TSetOfByte TPlaylist::GetRegions(std::uint8_t iDefault)
{
    TReadScope read(this);
    // The union over the items: regions {0} and {0, 2} give {0, 2}. An empty list gives the empty
    // set and not the default region.
    TSetOfByte regions;
    for (std::int32_t i = 0; i < DoGetCount(); ++i)
        regions |= DoGetPlaylistItem(i)->GetRegions(iDefault);
    return regions;
}

void TPlaylist::LoadFromFile(const QString& iFilename)
{
    LoadFromFileEx(iFilename, {}, {});
}

void TPlaylist::LoadFromFileEx(const QString& iFilename, const Ref<IItemLookup>& iLookup,
    const Ref<IProgressIndicator>& iProgressIndicator)
{
    Ref<IFactory> factory = InstanceFactory(fInstance);
    const QString extension = QFileInfo(iFilename).suffix();
    Ref<IFactoryClass> importerClass
        = ClassForExtension(factory->GetClasses(IPlaylistImporter::IID), extension);
    if (!importerClass)
        throw EMessage(_("Unknown file extension: %1").arg("." + extension));
    Ref<IPlaylistImporter> importer
        = Supports<IPlaylistImporter>(importerClass->CreateInstance(fInstance));
    if (!importer)
        throw EIntfCastError();
    // The list is untouched up to here, so an unknown extension or a failed import leaves the old
    // content in place.
    Ref<ISerializable> loaded = importer->LoadPlaylist(
        iFilename, iLookup, factory->GetDefaultImportTasks(), iProgressIndicator);
    importer = nullptr;
    // A fresh list of this class is taken over as it is; anything else is copied.
    if (typeid(*this) != typeid(TPlaylist) || !TakeOver(loaded))
        Assign(loaded);
}

Ref<IPlaylistExporter> TPlaylist::CreateExporter(const QString& iFilename, const QString& iFilter)
{
    const QList<Ref<IFactoryClass>> classes
        = InstanceFactory(fInstance)->GetClasses(IPlaylistExporter::IID);
    Ref<IFactoryClass> chosen;
    // A filter is a class ID, compared exactly, and overrides the extension; the extension counts
    // only when the filter is empty.
    if (!iFilter.isEmpty()) {
        for (const Ref<IFactoryClass>& factoryClass : classes)
            if (factoryClass->GetClassID() == iFilter) {
                chosen = factoryClass;
                break;
            }
        if (!chosen)
            throw EMessage(_("Unknown file filter: %1").arg(iFilter));
    } else {
        const QString extension = QFileInfo(iFilename).suffix();
        chosen = ClassForExtension(classes, extension);
        if (!chosen)
            throw EMessage(_("Unknown file extension: %1").arg("." + extension));
    }
    Ref<IPlaylistExporter> exporter
        = Supports<IPlaylistExporter>(chosen->CreateInstance(fInstance));
    if (!exporter)
        throw EIntfCastError();
    return exporter;
}

void TPlaylist::SaveToFileWithFilter(const QString& iFilename, const QString& iFilter)
{
    // The try covers the choice of the exporter as well as the writing, so an Exception from
    // either leaves as an EMessage with the same prefix.
    try {
        Ref<IPlaylistExporter> exporter = CreateExporter(iFilename, iFilter);
        // An exporter that may change what it writes, or reads the playlist outside its
        // read lock, gets a copy.
        Ref<IPlaylist> source = Supports<IReadingPlaylistExporter>(exporter)
            ? Ref<IPlaylist>(static_cast<IPlaylist*>(this))
            : Supports<IPlaylist>(CloneList());
        if (!source)
            throw EIntfCastError();
        exporter->SavePlaylist(source, iFilename, {});
    } catch (const Exception& e) {
        throw EMessage(_("Error saving playlist: %1").arg(e.Message()));
    }
}

void TPlaylist::SaveToFile(const QString& iFilename)
{
    SaveToFileWithFilter(iFilename, QString());
}

QString TPlaylist::GetClipboardFormatName()
{
    return QStringLiteral("Quorvane Playlist");
}

Ref<IBaseList> TPlaylist::CreateEmpty()
{
    // Makes a plain TPlaylist, so a derived list that does not override this gets an empty list
    // without its own rules for additions.
    return Ref<IBaseList>(static_cast<IPlaylist*>(NewObject<TPlaylist>(fInstance)));
}

void TPlaylist::Traverse(const TItemCallback& iCallback)
{
    // All regions are set and there is no callback after an item, so this visits without any
    // restriction by region.
    TSetOfByte all;
    all.set();
    TraverseEx(iCallback, {}, all);
}

void TPlaylist::TraverseEx(
    const TItemCallback& iBefore, const TItemCallback& iAfter, const TSetOfByte& iRegions)
{
    // The lock is held while the callbacks run, so they should be short and must not wait for a
    // thread that needs to change this list.
    TReadScope read(this);
    for (std::int32_t i = 0; i < DoGetCount(); ++i)
        DoGetPlaylistItem(i)->TraverseEx(iBefore, iAfter, iRegions, true);
}

Ref<IPlaylistEnumerator> TPlaylist::GetPlaylistEnumerator()
{
    return Ref<IPlaylistEnumerator>(new TPlaylistEnumerator(GetEnumerator()));
}

Ref<IInterface> TPlaylist::CreateMetadata(const Ref<IInterface>&)
{
    // The new place is given this list as its owner; the item itself plays no part in the metadata
    // made for it.
    return Ref<IInterface>(
        static_cast<IPlaylistItemMetadata*>(NewObject<TPlaylistItemMetadata>(fInstance, this)));
}

void TPlaylist::AfterAdd(
    const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata, std::int32_t iIndex)
{
    // A new place gets its ID in one of three ways: during a load the step is put off, during a
    // bulk addition the ID set decides, and for a single addition EnsureUniqueID compares it with
    // the whole list.
    TSerializableList::AfterAdd(iItem, iMetadata, iIndex);
    CountPlace(iItem, iMetadata);
    ++fContentVersion;
    ++fStoredVersion;
    // The views of the places after it move down with them.
    if (static_cast<std::size_t>(iIndex) < fPlaceViews.size())
        fPlaceViews.insert(fPlaceViews.begin() + iIndex, TPlaceView());
    // A loaded place gets its ID once its metadata were read (AfterLoadItem).
    if (fLoadedIDs)
        return;
    Ref<IPlaylistItemMetadata> metadata = Supports<IPlaylistItemMetadata>(iMetadata);
    if (!fCopiedIDs) {
        EnsureUniqueID(metadata);
        return;
    }
    if (!metadata)
        return;
    // An ID that is free is kept, so a place taken from another list stays recognisable. With A
    // and B in the set, an arriving A gets a new ID, while C stays and is then entered, so that a
    // second C is caught.
    if (metadata->GetUniqueID().isEmpty() || fCopiedIDs->Contains(metadata->GetUniqueID()))
        metadata->SetUniqueID(CreateGUIDString());
    fCopiedIDs->Insert(metadata->GetUniqueID());
}

void TPlaylist::AddAllFrom(const Ref<IBaseList>& iSource, bool iCopy)
{
    // With a set already in use, the outer call owns it and will remove it; making another here
    // would lose the IDs gathered so far.
    if (fCopiedIDs || fLoadedIDs) {
        TSerializableList::AddAllFrom(iSource, iCopy);
        return;
    }
    // Without the set each new place would be compared with all others: adding 1000 places to 1000
    // takes about 1.5 million comparisons. The set needs one look-up per addition, but must first
    // learn the IDs already present.
    fCopiedIDs = std::make_unique<TUniqueIDSet>();
    for (std::int32_t i = 0; i < DoGetCount(); ++i)
        if (Ref<IPlaylistItemMetadata> metadata = DoGetPlaylistItemMetadata(i))
            fCopiedIDs->Insert(metadata->GetUniqueID());
    try {
        TSerializableList::AddAllFrom(iSource, iCopy);
    } catch (...) {
        // A set left behind would make later single additions compare against IDs that are out of
        // date.
        fCopiedIDs.reset();
        throw;
    }
    fCopiedIDs.reset();
}

void TPlaylist::EnsureUniqueID(const Ref<IPlaylistItemMetadata>& iMetadata)
{
    if (!iMetadata)
        return;
    const QString id = iMetadata->GetUniqueID();
    // An empty ID counts as taken, which skips the search and leads straight to a new one.
    bool taken = id.isEmpty();
    for (std::int32_t i = 0; !taken && i < DoGetCount(); ++i) {
        const Ref<IInterface>& other = DoGetListItemMetadata(i);
        // The place is already in the list at this point, so it must be left out or it would
        // collide with itself.
        if (other.get() != static_cast<IInterface*>(iMetadata.get()))
            taken = DoGetPlaylistItemMetadata(i)->GetUniqueID() == id;
    }
    if (taken)
        iMetadata->SetUniqueID(CreateGUIDString());
}

void TPlaylist::AfterLoadItem(
    const Ref<ISerializable>& iItem, const Ref<ISerializableListMetadata>& iMetadata)
{
    TSerializableList::AfterLoadItem(iItem, iMetadata);
    Ref<IPlaylistItemMetadata> metadata = Supports<IPlaylistItemMetadata>(iMetadata);
    if (!metadata)
        return;
    // A stored playing state does not carry over to a loaded list. This comes before the history
    // comparison below, which must see the final state.
    if (metadata->GetState() == pisPlaying)
        metadata->SetState(pisNormal);
    // The state read with the place counts as the place's own.
    if (auto* own = dynamic_cast<TPlaylistItemMetadata*>(metadata.get()))
        if (own->DoGetCountingList() == this
            && IsHistoryState(own->DoGetState()) != own->DoIsCountedAsHistory()) {
            // AfterAdd counted the place before its metadata were read. The two values are known
            // to differ here, so inverting the counted one makes it match the state.
            own->DoSetCountingList(this, !own->DoIsCountedAsHistory());
            PlaceHistoryChanged(own->DoIsCountedAsHistory());
        }
    // Without a set the item was not read as part of a whole list load, and its ID is compared
    // with the other places one by one.
    if (!fLoadedIDs) {
        EnsureUniqueID(metadata);
        return;
    }
    // One look-up for an ID not seen before: the set grows by it.
    const QString id = metadata->GetUniqueID();
    // Insert fails for an ID already in the set: the first place with it keeps it, and a later
    // duplicate falls through to a new one.
    if (!id.isEmpty() && fLoadedIDs->Insert(id))
        return;
    metadata->SetUniqueID(CreateGUIDString());
    fLoadedIDs->Insert(metadata->GetUniqueID());
}

void TPlaylist::Reserve(std::int32_t iCount)
{
    TSerializableList::Reserve(iCount);
    // Sizes the ID set for the announced number of places, so that it need not grow step by step
    // during the load.
    if (fLoadedIDs && iCount > 0)
        fLoadedIDs->Reserve(static_cast<std::size_t>(iCount));
}

template <class TLoadStep> void TPlaylist::LoadWithIDSet(TLoadStep iLoad)
{
    // While this set exists, AfterAdd leaves IDs alone and AfterLoadItem settles them. It starts
    // empty and is removed on success and failure alike, since a set that stayed would leave later
    // additions without an ID check.
    fLoadedIDs = std::make_unique<TUniqueIDSet>();
    try {
        iLoad();
    } catch (...) {
        fLoadedIDs.reset();
        throw;
    }
    fLoadedIDs.reset();
}

void TPlaylist::DoLoadFromXML(const Ref<ISXMLNode>& iNode)
{
    LoadWithIDSet([&] { TSerializableList::DoLoadFromXML(iNode); });
}

void TPlaylist::DoLoad(const Ref<IPersistentObject>& iObject)
{
    LoadWithIDSet([&] { TSerializableList::DoLoad(iObject); });
}

QString TPlaylist::GetClassNameFromXML(const Ref<ISXMLNode>& iNode)
{
    return GetItemClassNameFromXML(iNode);
}

void TPlaylist::TranslateClassName(QString& ioClassName)
{
    // The base translates first, so the legacy item names are looked up in its result.
    TSerializableList::TranslateClassName(ioClassName);
    ioClassName = TranslateLegacyItemClassName(ioClassName);
}

void TPlaylist::QueueMetadataChange(
    std::uint32_t iChanges, bool iBroadcast, TObjectID iMetadataID, bool iOfAPlace)
{
    // This bit is noted as cdCalculated and not passed on. Changes of 0x6 therefore set
    // cdCalculated and hand 0x4, the state bit, to the base; 0x2 alone ends here.
    if (iChanges & 0x2u) {
        fChanged |= cdCalculated;
        iChanges &= ~0x2u;
    }
    if (iChanges == 0)
        return;
    TSerializableList::QueueMetadataChange(iChanges, iBroadcast, iMetadataID, iOfAPlace);
    // A new state or new flags can alter the times of the list and force a change of it; a new
    // unique ID alone, 0x1, does not.
    if (iChanges
        & (TPersistentPlaylistItemMetadata::cdState | TPersistentPlaylistItemMetadata::cdFlags
            | 0x20u))
        fChanged |= FORCED_CHANGE;
}

void TPlaylist::DoBeginUpdate()
{
    TSerializableList::DoBeginUpdate();
    // Kept for DoEndUpdate, which raises the stored version by comparing values, so that writing
    // the same title again, or changing it and back within one update, does not count.
    fTitleBefore = fTitle;
    fBaseTimeBefore = fBaseTime;
}

void TPlaylist::DoEndUpdate()
{
    TSerializableList::DoEndUpdate();
    if (fTitle != fTitleBefore || fBaseTime != fBaseTimeBefore)
        ++fStoredVersion;
    // Recalculated data of places (forwarded later) cause no new pass. A change of an item
    // is merged into the changes only after this step, with the last message of its batch:
    // it counts here already, so that the times are new when the change is announced (an
    // embedded playlist's item reads its duration then).
    const std::uint32_t itemChanges = fLastMessageReceived ? fDeferChanged & ITEM_CHANGED : 0u;
    // The flag is taken and cleared in one step, so data brought by TakePlacesFrom spare exactly
    // one recalculation, that of the update ending now.
    const bool taken = std::exchange(fCalculationTaken, false);
    if ((fChanged | itemChanges) != 0) {
        if (!taken)
            Recalculate();
        // Set both after a fresh calculation and after taken data; TakePlacesFrom relies on it
        // when this list is later the source.
        fCalculationCurrent = true;
    }
    // An item change held back for the last message of its batch leaves the data behind.
    if (!fLastMessageReceived && (fDeferChanged & ITEM_CHANGED) != 0)
        fCalculationCurrent = false;
}

bool TPlaylist::TakePlacesFrom(TBaseList& ioSource)
{
    // This must be worked out before the base moves the places, as it describes the source while
    // it still has them. The types must match exactly, since a derived list may calculate
    // differently.
    auto* source = dynamic_cast<TPlaylist*>(&ioSource);
    // The source's data stand only where no change of an item it was told of is still
    // unhandled (changes of its metadata recalculate in their own update): none held back,
    // none waiting and none taken by its worker that waits for the lock the move holds.
    const bool current = source && typeid(*source) == typeid(*this) && source->fCalculationCurrent
        && (source->fDeferChanged & ITEM_CHANGED) == 0
        && (!source->HasMessageQueue() || source->MessageQueue()->IsIdle());
    // A refusal comes before anything is changed here, so the caller can still copy instead, as
    // LoadFromFileEx does.
    if (!TSerializableList::TakePlacesFrom(ioSource))
        return false;
    // The views describe places that are no longer here. They are built again on demand.
    fPlaceViews.clear();
    ++fContentVersion;
    ++fStoredVersion;
    // The places count in this list now.
    fHistoryCount = fUncountedPlaces = 0;
    fPlaceCounts.AutoHookContainers = fPlaceCounts.UncountedItems = 0;
    fPlaceCounts.NestedContentItems = 0;
    // The source has lost its places, so its counts and views are emptied too, and its versions
    // raised, or it would go on reporting history it no longer holds.
    if (source) {
        source->fHistoryCount = source->fUncountedPlaces = 0;
        source->fPlaceCounts.AutoHookContainers = source->fPlaceCounts.UncountedItems = 0;
        source->fPlaceCounts.NestedContentItems = 0;
        source->fPlaceViews.clear();
        ++source->fContentVersion;
        ++source->fStoredVersion;
    }
    // Each place is first detached from the list it counted in, then counted afresh. The counts
    // were zeroed above, and CountPlace would skip a place that still names this list.
    for (std::size_t i = 0; i < fMetadata.size(); ++i) {
        if (auto* own = OwnPlaceOf(fMetadata[i]))
            own->DoSetCountingList(nullptr, false);
        CountPlace(fItems[i], fMetadata[i]);
    }
    // The move has succeeded either way; without current data the flag below stays unset, and the
    // end of the update calculates anew.
    if (!current)
        return true;
    fDuration = source->fDuration;
    fActiveDuration = source->fActiveDuration;
    fEffectiveDuration = source->fEffectiveDuration;
    fBacktimingBaseTime = source->fBacktimingBaseTime;
    fEndTime = source->fEndTime;
    fRemainingCount = source->fRemainingCount;
    fRemainingDuration = source->fRemainingDuration;
    fNextFixedTime = source->fNextFixedTime;
    // The reference is moved and not copied, so the source does not keep hold of an item it has
    // given away.
    fNextFixedTimeItem = std::exchange(source->fNextFixedTimeItem, {});
    fErrorCount = source->fErrorCount;
    fUnderrunCount = source->fUnderrunCount;
    // The source is empty now, so its remaining figures must not be taken over by another list.
    source->fCalculationCurrent = false;
    // cdCalculated announces the new figures, and the flag tells DoEndUpdate that they need no
    // pass. Without the flag the work saved by taking them would be done after all.
    fChanged |= cdCalculated;
    fCalculationTaken = true;
    return true;
}

void TPlaylist::Recalculate()
{
    // CalculateTimes can count errors and underruns during its own pass and says so through this
    // flag; it must be cleared first, or an earlier pass would seem to have done the counting.
    fPlacesCounted = false;
    CalculateTimes(GetCalculationBaseTime());
    if (fPlacesCounted)
        return;
    // The fallback walk counts in local variables and stores the totals at the end. The two counts
    // are independent: an error item whose underrun is 1.5 s adds one to each, while an underrun
    // of 0 adds nothing.
    std::int32_t errors = 0;
    std::int32_t underruns = 0;
    for (std::int32_t i = 0; i < DoGetCount(); ++i) {
        if (Supports<IErrorPlaylistItem>(DoGetListItem(i)))
            ++errors;
        if (DoGetPlaylistItemMetadata(i)->GetCalculatedDuration(cdtUnderrun) > 0)
            ++underruns;
    }
    fErrorCount = errors;
    fUnderrunCount = underruns;
}
