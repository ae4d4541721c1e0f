/*
 * Ties a playlist item to a cart: the item supplies the caption, is assigned, saved and loaded
 * with the cart, and its changes become changes of the cart. Every replacement of the item goes
 * through SetPlaylistItem, which moves the observer registration from the old item to the new one.
 * The assign, save, load and message overrides run the base class part first and then add the
 * item's part.
 */
#include "playout/AudioCartwallItem.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "core/BaseMessage.h"
#include "core/FactoryIntf.h"
#include "core/InstanceAccess.h"
#include "core/PersistentStorageIntf.h"
#include "core/SimpleXMLIntf.h"
#include "core/UpdateScope.h"

namespace {

const QString kPlaylistItem = QStringLiteral("PlaylistItem");

Ref<IFactory> FactoryOf(const Ref<IInstanceData>& iInstance)
{
    return InstanceFactory(iInstance);
}

} // namespace

const TClassInfo& TAudioCartwallItem::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TAudioCartwallItem, TBaseCartwallItem>("TAudioCartwallItem",
            Attributes(ClassIDAttribute("Audio"), ClassDescriptionAttribute("Audio")));
    return sInfo;
}

TAudioCartwallItem::TAudioCartwallItem(
    const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iPlaylistItem)
    : TBaseCartwallItem(iInstance)
{
    SetPlaylistItem(iPlaylistItem);
}

TAudioCartwallItem::TAudioCartwallItem(const Ref<IInstanceData>& iInstance)
    : TBaseCartwallItem(iInstance)
{
}

TAudioCartwallItem::~TAudioCartwallItem()
{
    // The item is held by a counted reference and can outlive the cart, so the registration is
    // taken back here.
    if (fPlaylistItem && HasMessageQueue())
        fPlaylistItem->RemoveObserver(GetMessageHandle());
}

HRESULT TAudioCartwallItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IAudioCartwallItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseCartwallItem::QueryInterface(iIID, oObject);
}

Ref<IPlaylistItem> TAudioCartwallItem::GetPlaylistItem()
{
    return ReadField(fPlaylistItem);
}

QString TAudioCartwallItem::GetCaption()
{
    Ref<IPlaylistItem> item = GetPlaylistItem();
    // A cart without an item has an empty caption, not the "?" of the base class.
    return item ? item->GetTitle() : QString();
}

void TAudioCartwallItem::SetPlaylistItem(const Ref<IPlaylistItem>& iValue)
{
    // Setting the item that is already held ends here, so it is not registered a second time.
    if (fPlaylistItem == iValue)
        return;
    // The old item has to lose its observer before the field is overwritten, because the field is
    // the only way to reach it here.
    if (fPlaylistItem && HasMessageQueue())
        fPlaylistItem->RemoveObserver(GetMessageHandle());
    fPlaylistItem = iValue;
    if (fPlaylistItem)
        fPlaylistItem->AddObserver(GetMessageHandle());
}

void TAudioCartwallItem::DoAssign(const Ref<ISerializable>& iSource, bool iCopy)
{
    TBaseCartwallItem::DoAssign(iSource, iCopy);
    // A source that is no audio cart, or one without a playlist item, leaves the item of this cart
    // as it is; an assign never clears it.
    Ref<IAudioCartwallItem> other = Supports<IAudioCartwallItem>(iSource);
    if (!other)
        return;
    Ref<IPlaylistItem> otherItem = other->GetPlaylistItem();
    if (!otherItem)
        return;
    // The playlist item object stays; only a cart without one takes a copy.
    if (fPlaylistItem)
        fPlaylistItem->Assign(Ref<ISerializable>(otherItem));
    else
        SetPlaylistItem(Supports<IPlaylistItem>(otherItem->Clone()));
}

void TAudioCartwallItem::DoSaveToXML(const Ref<ISXMLNode>& iNode, std::uint32_t iFilter)
{
    TBaseCartwallItem::DoSaveToXML(iNode, iFilter);
    if (fPlaylistItem)
        iNode->AppendChild(fPlaylistItem->SaveAsXML(iNode->GetOwnerDocument(), iFilter));
}

void TAudioCartwallItem::DoLoadFromXML(const Ref<ISXMLNode>& iNode)
{
    TBaseCartwallItem::DoLoadFromXML(iNode);
    // The old item goes first, so a node without a matching element, or an instance without a
    // factory, leaves the cart empty instead of with the item from before the load.
    SetPlaylistItem(nullptr);
    Ref<IFactory> factory = FactoryOf(fInstance);
    Ref<ISXMLNodeList> children = iNode->GetChildNodes();
    Ref<IPlaylistItem> last;
    for (int i = 0; factory && i < children->GetCount(); ++i) {
        Ref<ISXMLNode> child = children->GetItem(i);
        // Of two matching elements both are built, but the first is dropped when the second
        // replaces it in the local variable; only the last is ever observed.
        if (child->GetNodeName() == kPlaylistItem)
            last = factory->CreatePlaylistItemFromXML(child);
    }
    SetPlaylistItem(last);
}

Ref<IPersistentObject> TAudioCartwallItem::DoSave(std::uint32_t iFilter)
{
    Ref<IPersistentObject> object = TBaseCartwallItem::DoSave(iFilter);
    // A null object from the base class is passed on as it is, and an item whose Save yields no
    // persistent object adds no entry.
    if (object && fPlaylistItem)
        if (Ref<IPersistentObject> item = Supports<IPersistentObject>(fPlaylistItem->Save(iFilter)))
            object->SetObject(kPlaylistItem, item);
    return object;
}

void TAudioCartwallItem::DoLoad(const Ref<IPersistentObject>& iObject)
{
    TBaseCartwallItem::DoLoad(iObject);
    SetPlaylistItem(nullptr);
    Ref<IPersistentObject> item;
    // The factory is tested first, so the object is not searched when nothing could be built from
    // the result.
    if (Ref<IFactory> factory = FactoryOf(fInstance);
        factory && iObject->FindObject(kPlaylistItem, item))
        SetPlaylistItem(factory->CreatePlaylistItemFromPersistentObject(item));
}

void TAudioCartwallItem::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TBaseCartwallItem::HandleMessage(iMessage);
    // The type alone decides here, while the base class handler compares the sender with its
    // trigger list first.
    if (!IsDeleting() && iMessage->GetMessageType() == QStringLiteral("PLAYLISTITEM_CHANGE"))
        fDeferChanged |= cdLCIItem;
}
