/*
 * Keeps an observable list of serializable items together with one metadata object per place, and
 * reads and writes both as XML or as a value tree. Loading asks the factory for the classes
 * registered under the list's item GUID, makes each item from its stored class name, fills it,
 * adds it, then fills the metadata of its place from the same element. Saving runs the other way
 * and puts item and metadata into one element. A list that owns its items is also their owner and
 * shares its lock with them, so adding, removing, taking over and destroying all have to keep
 * these links right. TakeOver moves the places of a list nobody else holds instead of copying
 * them.
 */
#include "core/SerializableList.h"

#include "core/FactoryIntf.h"

#include "core/CoreErrors.h"
#include "core/InstanceAccess.h"
#include "core/InstanceObjectIntf.h"
#include "core/NestingGuard.h"
#include "core/PersistentStorageIntf.h"
#include "core/SerializableListMetadata.h"
#include "core/SimpleXML.h"
#include "core/SimpleXMLIntf.h"
#include "core/UpdateScope.h"

#include <mutex>
#include <typeinfo>
#include <unordered_map>
#include <utility>

namespace {

// Class to its GUID pair, filled on first use of each class.
struct TGUIDCache {
    // Guards fPairs; GUIDPairOf holds it from the lookup to the insertion, so two threads cannot
    // both miss and both insert.
    std::mutex fMonitor;
    // Keyed by the address of the class information, which works because ClassInfo hands out one
    // static object per class that is not freed while lists are in use.
    std::unordered_map<const TClassInfo*, std::pair<TGUID, TGUID>> fPairs;
};

// Lists being loaded on this thread, one inside the other (a container's playlist inside
// the list that holds the container).
thread_local int tLoadDepth = 0;

// A comment or text between the items: a node whose name starts with '#' (a parsed node
// tells by its kind, without its name made as text).
bool IsBetweenItems(const Ref<ISXMLNode>& iNode)
{
    // Without a parsed node behind the interface, or with an attribute, the kind cannot decide, so
    // the node's name is made and tested.
    TSXMLNode* node = TSXMLNode::Cast(iNode.get());
    if (!node || node->IsAttribute())
        return iNode->GetNodeName().startsWith(QLatin1Char('#'));
    // Text, CDATA, comment and document nodes carry DOM names that begin with '#' (#text,
    // #comment), so their kind alone gives the answer. Elements and processing instructions have a
    // name of their own, whose first character is tested; an unnamed one gives an empty text in
    // pugixml, so reading that character is valid.
    switch (node->Node().type()) {
    case pugi::node_pcdata:
    case pugi::node_cdata:
    case pugi::node_comment:
    case pugi::node_document:
        return true;
    case pugi::node_element:
    case pugi::node_pi:
        return *node->Node().name() == '#';
    default:
        return false;
    }
}

TGUIDCache& GUIDCache()
{
    // Built on the first call; C++ makes the initialisation of a local static safe when several
    // threads arrive at once.
    static TGUIDCache sCache;
    return sCache;
}

// Gives the list GUID first and the item GUID second. The pair is returned by value, so the caller
// can use it after the lock is released.
std::pair<TGUID, TGUID> GUIDPairOf(const TClassInfo& iClass)
{
    TGUIDCache& cache = GUIDCache();
    {
        std::lock_guard guard(cache.fMonitor);
        auto it = cache.fPairs.find(&iClass);
        if (it != cache.fPairs.end())
            return it->second;
        if (const auto* a = FindClassAttribute<SerializableListGUIDsAttribute>(iClass)) {
            auto pair = std::make_pair(a->fValue1, a->fValue2);
            cache.fPairs.emplace(&iClass, pair);
            return pair;
        }
    }
    // Reached when the class has no GUID attribute. Nothing was cached for it, so the next call
    // searches again and raises again.
    throw Exception(
        QStringLiteral("Cannot determine PersistentList GUIDs for %1").arg(iClass.Name()));
}

} // namespace

const TClassInfo& TSerializableList::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TSerializableList, TObservableList>(
        "TSerializableList", Attributes(PersistencyUseClassNameAttribute(false)));
    return sInfo;
}

TSerializableList::TSerializableList(const Ref<IInstanceData>& iInstance)
    : TObservableList(iInstance)
{
}

// Lists made this way store the metadata of their places with the items; iOwnsObjects decides
// whether items get this list as owner and share its lock.
TSerializableList::TSerializableList(const Ref<IInstanceData>& iInstance, bool iOwnsObjects)
    : TObservableList(iInstance)
    , fOwnsObjects(iOwnsObjects)
    , fSerializeMetadata(true)
{
}

TSerializableList::~TSerializableList()
{
    // No item or metadata object may keep a reference to the freed list. A place's
    // objects go as soon as they let the list go: a long list's places are read from
    // memory once, not once more to free them. The last place goes first: a list's places
    // are mostly made in their order, so their blocks go back to the heap from its end,
    // where freeing one merges it at once instead of joining it to its free neighbour.
    for (std::size_t i = fItems.size(); i-- > 0;) {
        PrefetchPlace(i - kPrefetchDistance); // (none for the first few: i wraps)
        if (fOwnsObjects)
            if (Ref<IUpdateObject> item = Supports<IUpdateObject>(fItems[i]))
                item->SetOwner(nullptr);
        // Done whether or not the list owns its items, since the metadata belongs to the place and
        // refers back to the list in both cases.
        if (auto metadata = Supports<ISerializableListMetadata>(fMetadata[i]))
            metadata->ReleaseOwner();
        fMetadata[i] = nullptr;
        fItems[i] = nullptr;
    }
}

HRESULT TSerializableList::QueryInterface(const TGUID& iIID, void** oObject)
{
    // The list's own interface is tried first; whatever it does not answer goes on to the base
    // class.
    if (QueryInterfaceOf<ISerializableList>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TObservableList::QueryInterface(iIID, oObject);
}

// Takes no lock itself: for callers that already hold one, such as the save methods.
// GetSerializableListItem is the same with the read lock. The result is null when the item does
// not offer ISerializable.
Ref<ISerializable> TSerializableList::DoGetSerializableListItem(std::int32_t iIndex)
{
    return Supports<ISerializable>(DoGetListItem(iIndex));
}

Ref<ISerializableListMetadata> TSerializableList::DoGetSerializableMetadata(std::int32_t iIndex)
{
    return Supports<ISerializableListMetadata>(DoGetListItemMetadata(iIndex));
}

Ref<ISerializable> TSerializableList::GetSerializableListItem(std::int32_t iIndex)
{
    TReadScope read(this);
    return DoGetSerializableListItem(iIndex);
}

Ref<ISerializableListMetadata> TSerializableList::GetSerializableListMetadata(std::int32_t iIndex)
{
    TReadScope read(this);
    return DoGetSerializableMetadata(iIndex);
}

void TSerializableList::Copy(const Ref<ISerializableList>& iValue)
{
    // Clearing and refilling lie in one update, so observers hear of the finished copy and not of
    // the empty list in between.
    TUpdateScope update(this);
    Clear();
    DoAssign(iValue, true);
    update.End();
}

Ref<ISerializableList> TSerializableList::CloneList()
{
    // The new list comes from CreateEmpty and is then filled through Copy; a result that is not a
    // serializable list raises instead of giving a null clone.
    Ref<ISerializableList> result = Supports<ISerializableList>(CreateEmpty());
    if (!result)
        throw EIntfCastError();
    result->Copy(Ref<ISerializableList>(this));
    return result;
}

Ref<ISerializable> TSerializableList::Clone()
{
    return CloneList();
}

void TSerializableList::LoadFromFile(const QString& iFilename)
{
    Ref<ISXMLDocument> document = CreateXMLDocFromFile(iFilename);
    // The document's root element is the list itself, as SaveToFile writes it.
    LoadFromXML(document->GetDocumentElement());
}

void TSerializableList::SaveToFile(const QString& iFilename)
{
    // Held until the file is written, so that the file shows one state of the list even while
    // other threads want to change it.
    TReadScope read(this);
    Ref<ISXMLDocument> document = CreateXMLDoc();
    document->SetDocumentElement(SaveAsXML(document, 0));
    document->SaveToFile(iFilename, true);
}

TGUID TSerializableList::GetGUID()
{
    return GUIDPairOf(ClassType()).first;
}

TGUID TSerializableList::GetItemGUID()
{
    return GUIDPairOf(ClassType()).second;
}

QString TSerializableList::GetClipboardFormatName()
{
    return QStringLiteral("Quorvane ") + GetXMLNodeName();
}

void TSerializableList::MetadataChange(TSerializableListMetadata* iSender, std::uint32_t iDetails)
{
    // The sender reports here only while it is one of this list's places.
    TUpdateScope update(this);
    QueueMetadataChange(iDetails, true, iSender->GetObjectID(), true);
    update.End();
}

// Returns an item or raises, never null. The first class in iClasses that accepts the name wins,
// so their order matters when two accept the same one; null entries are passed over.
Ref<ISerializable> TSerializableList::CreateItemFromClassName(
    const QList<Ref<IFactoryClass>>& iClasses, const QString& iClassName)
{
    for (const Ref<IFactoryClass>& factoryClass : iClasses)
        if (factoryClass && factoryClass->SupportsClassID(iClassName)) {
            // An item of a list that owns its items shares the list's lock once added:
            // it takes that lock from the start.
            const TLockOfNextObject lock(fOwnsObjects ? fMutex.get() : nullptr);
            Ref<ISerializable> item
                = Supports<ISerializable>(factoryClass->CreateInstance(fInstance));
            if (!item)
                throw EIntfCastError();
            return item;
        }
    throw Exception(QStringLiteral("Unknown class: %1").arg(iClassName));
}

// A hook that does nothing here. AddLoadedItem calls it once the item is in the list and both the
// item and its metadata hold their loaded values.
void TSerializableList::AfterLoadItem(
    const Ref<ISerializable>&, const Ref<ISerializableListMetadata>&)
{
}

QString TSerializableList::GetClassNameFromXML(const Ref<ISXMLNode>& iNode)
{
    return iNode->GetAttribute(QStringLiteral("Class"));
}

// Leaves the name as it is. An override can replace an outdated name, which DoLoadFromXML then
// uses to find the class.
void TSerializableList::TranslateClassName(QString&) { }

QList<Ref<IFactoryClass>> TSerializableList::GetItemClasses()
{
    const TGUID kind = GetItemGUID(); // raises for a list class without its GUIDs
    Ref<IFactory> factory = InstanceFactory(fInstance);
    // Without a factory the result is empty: an empty list still loads, but the first stored item
    // raises "Unknown class".
    return factory ? factory->GetClasses(kind) : QList<Ref<IFactoryClass>>();
}

void TSerializableList::SetMutex(const Ref<IMutex>& iValue)
{
    TObservableList::SetMutex(iValue);
    // Items of an owning list took the earlier lock in AfterAdd; they must follow to the new one,
    // or list and items would no longer be guarded by the same lock.
    for (const Ref<IInterface>& item : fItems)
        if (Ref<IUpdateObject> object = Supports<IUpdateObject>(item))
            object->SetSharedLock(iValue);
}

template <class LoadMetadata>
void TSerializableList::AddLoadedItem(const Ref<ISerializable>& iItem, LoadMetadata iLoad)
{
    // The item is added first because iLoad has to fill the metadata object that the list holds
    // for this place. A place without metadata skips both the loading and AfterLoadItem.
    const std::int32_t index = Add(iItem);
    if (Ref<ISerializableListMetadata> metadata = DoGetSerializableMetadata(index)) {
        iLoad(metadata);
        AfterLoadItem(iItem, metadata);
    }
}

void TSerializableList::DoLoadFromXML(const Ref<ISXMLNode>& iNode)
{
    // An item loaded below may itself hold a list and come back here, so the depth is counted per
    // thread for as long as this load lasts.
    const TNestingGuard nesting(tLoadDepth, "Lists");
    TObservableList::DoLoadFromXML(iNode);
    // Asked for before Clear, so that a list class without GUIDs raises before this method removes
    // the old items.
    const QList<Ref<IFactoryClass>> classes = GetItemClasses();
    Clear();
    Ref<ISXMLNodeList> children = iNode->GetChildNodes();
    const int count = children->GetCount();
    // An upper bound, as comments and texts count too: with 3 items and 2 comments it reserves 5
    // places and fills 3.
    Reserve(count);
    for (int i = 0; i < count; ++i) {
        Ref<ISXMLNode> child = children->GetItem(i);
        if (IsBetweenItems(child))
            continue;
        const QString name = GetClassNameFromXML(child);
        QString translated = name;
        TranslateClassName(translated);
        Ref<ISerializable> item = CreateItemFromClassName(classes, translated);
        if (!item)
            continue;
        // Filled before it is added, so the list and its observers meet an item that already has
        // its values.
        item->LoadFromXML(child);
        // The item is told the name as stored, not the translated one, and only after loading,
        // when its fields can be adjusted to the old class.
        if (translated != name)
            item->HandleTranslatedClassName(name);
        // Item and metadata read the same element, because DoSaveToXML wrote both into it.
        AddLoadedItem(item, [&child](const Ref<ISerializableListMetadata>& iMetadata) {
            iMetadata->LoadFromXML(child);
        });
    }
}

void TSerializableList::DoSaveToXML(const Ref<ISXMLNode>& iNode, std::uint32_t iFilter)
{
    TObservableList::DoSaveToXML(iNode, iFilter);
    Ref<ISXMLDocument> document = iNode->GetOwnerDocument();
    for (std::int32_t i = 0; i < DoGetCount(); ++i) {
        // Items are written in list order, which is the order loading restores. Each must offer
        // ISerializable, as the result is used without a test.
        Ref<ISXMLNode> child = DoGetSerializableListItem(i)->SaveAsXML(document, iFilter);
        if (fSerializeMetadata)
            if (Ref<ISerializableListMetadata> metadata = DoGetSerializableMetadata(i))
                metadata->SaveXMLData(child, iFilter);
        iNode->AppendChild(child);
    }
}

void TSerializableList::DoLoad(const Ref<IPersistentObject>& iObject)
{
    const TNestingGuard nesting(tLoadDepth, "Lists");
    TObservableList::DoLoad(iObject);
    const QList<Ref<IFactoryClass>> classes = GetItemClasses();
    // Comes before the search for "Items", so a source without that array leaves an empty list and
    // not the old items.
    Clear();
    Ref<IPersistentArray> items;
    if (!iObject->FindArray(QStringLiteral("Items"), items))
        return;
    const int count = items->GetCount();
    Reserve(count);
    for (int i = 0; i < count; ++i) {
        Ref<IPersistentObject> element = items->GetItem(i)->AsObject();
        const QString name = element->FindString(QStringLiteral("Class"), QString());
        Ref<ISerializable> item = CreateItemFromClassName(classes, name);
        if (!item)
            continue;
        item->Load(element);
        AddLoadedItem(item, [&element](const Ref<ISerializableListMetadata>& iMetadata) {
            iMetadata->Load(element);
        });
    }
}

Ref<IPersistentObject> TSerializableList::DoSave(std::uint32_t iFilter)
{
    Ref<IPersistentObject> result = TObservableList::DoSave(iFilter);
    Ref<IPersistentArray> items = result->CreateArray(QStringLiteral("Items"));
    for (std::int32_t i = 0; i < DoGetCount(); ++i) {
        Ref<IPersistentObject> element = DoGetSerializableListItem(i)->Save(iFilter)->AsObject();
        // The metadata's fields are merged into the item's own object, not nested under it; DoLoad
        // therefore hands the same element to both.
        if (fSerializeMetadata)
            if (Ref<ISerializableListMetadata> metadata = DoGetSerializableMetadata(i))
                element->Merge(metadata->Save(iFilter)->AsObject());
        items->Add(element);
    }
    return result;
}

void TSerializableList::AfterAdd(
    const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata, std::int32_t iIndex)
{
    TObservableList::AfterAdd(iItem, iMetadata, iIndex);
    if (!fOwnsObjects)
        return;
    if (Ref<IUpdateObject> item = Supports<IUpdateObject>(iItem)) {
        // Sets the links that BeforeRemove and the destructor undo. TakePlacesFrom makes the owner
        // pointer with the same casts, so an item gets the same owner on either way into the list.
        item->SetOwner(static_cast<IInterface*>(static_cast<IBaseList*>(this)));
        item->SetSharedLock(fMutex);
    }
}

void TSerializableList::BeforeRemove(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
    std::int32_t iIndex, bool iClearing)
{
    TObservableList::BeforeRemove(iItem, iMetadata, iIndex, iClearing);
    if (fOwnsObjects)
        if (Ref<IUpdateObject> item = Supports<IUpdateObject>(iItem))
            item->SetOwner(nullptr);
    // The metadata lets go of the list even when the items are not owned; otherwise an object kept
    // elsewhere would still refer to a list it has left.
    if (Ref<ISerializableListMetadata> metadata = Supports<ISerializableListMetadata>(iMetadata))
        metadata->ReleaseOwner();
}

// With iCopy each item is cloned; without it the very same item objects are added here, as
// TakeOver wants when the places cannot be moved.
void TSerializableList::AddAllFrom(const Ref<IBaseList>& iSource, bool iCopy)
{
    Ref<ISerializableList> source = Supports<ISerializableList>(iSource);
    if (!source)
        throw EIntfCastError();
    // Held over the whole loop, so that the count and the indexes stay valid while the source is
    // read.
    TReadScope read(source.get());
    const std::int32_t count = source->GetCount();
    Reserve(count);
    for (std::int32_t i = 0; i < count; ++i) {
        Ref<ISerializable> item = source->GetSerializableListItem(i);
        Ref<IInterface> metadata = source->GetListItemMetadata(i);
        AddWithMetadata(iCopy ? item->Clone() : item, metadata);
    }
}

// Empties iSource into this list and returns true, or returns false with both lists untouched, so
// that the caller can fall back on an ordinary copy.
bool TSerializableList::TakeOver(const Ref<ISerializable>& iSource)
{
    TSerializableObject* implementor = iSource ? iSource->GetImplementor() : nullptr;
    auto* source = dynamic_cast<TSerializableList*>(implementor);
    // The source must be another list of exactly the same class, and the caller's reference must
    // be the only one. With a count of 2 someone else still uses the list and would find its items
    // gone, so the answer is false. The count says this only for a reference-counted object.
    if (!source || source == this || typeid(*source) != typeid(*this) || !source->fIsRefCounted
        || source->fRefCount.load() != 1)
        return false;
    TUpdateScope update(this);
    {
        // The source's message worker may be serving a change of one of its items (a
        // container lays out there) and walking its places: they move under its lock, never
        // from under a handler that counted them.
        TReadScope sourceRead(source);
        // Named with its class so that just the base's field assignment runs; the items are
        // handled separately below.
        TSerializableObject::DoAssign(iSource, false);
        Clear();
        if (!TakePlacesFrom(*source))
            AddAllFrom(Supports<IBaseList>(iSource), false);
    }
    AfterLoad();
    // Every change flag is set, since both the fields and all the places may differ now; it has to
    // happen before the update ends for observers to be told.
    fChanged |= kAllChanges;
    update.End();
    return true;
}

bool TSerializableList::TakePlacesFrom(TBaseList& ioSource)
{
    auto* source = dynamic_cast<TSerializableList*>(&ioSource);
    // The cast is tested first, so a source of another kind is refused before anything has moved.
    if (!source || !TObservableList::TakePlacesFrom(ioSource))
        return false;
    for (std::size_t i = 0; i < fItems.size(); ++i) {
        PrefetchPlace(i + kPrefetchDistance);
        // Needed if either list owns items. When the source owned them and this list does not, the
        // owner is cleared, or the items would go on pointing at the source; when this list owns
        // them, they get it as owner along with its lock. If neither owns, there is no link to
        // change.
        if (fOwnsObjects || source->fOwnsObjects)
            if (Ref<IUpdateObject> item = Supports<IUpdateObject>(fItems[i])) {
                item->SetOwner(fOwnsObjects
                        ? static_cast<IInterface*>(static_cast<IBaseList*>(this))
                        : nullptr);
                if (fOwnsObjects)
                    item->SetSharedLock(fMutex);
            }
        // Each metadata object moves along with its item and must now report its changes to this
        // list, no longer to the source.
        if (Ref<ISerializableListMetadata> metadata
            = Supports<ISerializableListMetadata>(fMetadata[i]))
            if (TSerializableObject* implementor = metadata->GetImplementor())
                if (TSerializableListMetadata* own = implementor->AsListMetadata())
                    own->MoveToOwner(this);
    }
    return true;
}

void TSerializableList::CheckMetadata(
    const Ref<IInterface>& iGiven, const Ref<IInterface>& iCreated)
{
    if (!iGiven)
        return;
    Ref<ISerializableListMetadata> given = Supports<ISerializableListMetadata>(iGiven);
    Ref<ISerializableListMetadata> created = Supports<ISerializableListMetadata>(iCreated);
    // The values are copied into the list's own metadata object, so the given one can stay with
    // the list it came from. Without a given object the created one keeps its initial values.
    if (given && created)
        created->Assign(given);
}
