/*
 * Keeps the data of one cart: its cell rectangle, ID, options and trigger list. The field table in
 * ClassInfo describes the stored members, and the setters record the matching change flags inside
 * an update. The trigger list is created with the cart, works under the cart's lock and reports to
 * the cart's queue, where HandleMessage turns its messages into changes of the cart.
 */
#include "playout/BaseCartwallItem.h"

#include "playout/CartwallTriggerList.h"

#include "core/BaseMessage.h"
#include "core/PersistentAttributes.h"
#include "core/UpdateScope.h"

const TClassInfo& TBaseCartwallItem::ClassInfo()
{
    using T = TBaseCartwallItem;
    static const TClassInfo sInfo = TClassInfo::Of<TBaseCartwallItem, TSerializableObject>(
        "TBaseCartwallItem",
        Attributes(ClassTypeDescriptionAttribute("Cartwall item"),
            MessageQueueTypeAttribute(mqtDefault), PersistentXMLNodeNameAttribute("CartwallItem"),
            PersistentFields(Field(&T::fID, PersistentXMLAttributeAttribute(),
                                 PersistentStringAttribute("ID", "")),
                Field(&T::fLeft, PersistentXMLAttributeAttribute(),
                    PersistentIntegerAttribute("Left", 0, 0, cdLCIRect)),
                Field(&T::fTop, PersistentXMLAttributeAttribute(),
                    PersistentIntegerAttribute("Top", 0, 0, cdLCIRect)),
                Field(&T::fWidth, PersistentXMLAttributeAttribute(),
                    PersistentIntegerAttribute("Width", 1, 0, cdLCIRect)),
                Field(&T::fHeight, PersistentXMLAttributeAttribute(),
                    PersistentIntegerAttribute("Height", 1, 0, cdLCIRect)),
                Field(&T::fOptions,
                    PersistentEnumSetAttribute("Options", "Option", "", 0, cdLCIOptions)),
                Field(&T::fTriggers,
                    PersistentSerializableAttribute("Triggers", 0, kAllChanges, true)))));
    return sInfo;
}

TBaseCartwallItem::TBaseCartwallItem(const Ref<IInstanceData>& iInstance)
    : TSerializableObject(iInstance)
    , fTriggers(
          static_cast<ICartwallTriggerList*>(NewObject<TCartwallTriggerList>(iInstance, true)))
{
    fChangeMessage = QStringLiteral("CARTWALLITEM_CHANGE");
    // Cart and triggers work under one lock; SetMutex repeats this step when the cart gets another
    // one.
    fTriggers->SetSharedLock(fMutex);
    fTriggers->AddObserver(GetMessageHandle());
}

TBaseCartwallItem::~TBaseCartwallItem() = default;

HRESULT TBaseCartwallItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<ICartwallItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TSerializableObject::QueryInterface(iIID, oObject);
}

TCellRect TBaseCartwallItem::GetRect()
{
    TReadScope read(this);
    // Right and Bottom lie one past the last cell: Left 2 and Width 3 give Right 5 for the columns
    // 2 to 4. One read scope covers all four fields, so the result cannot mix values from before
    // and after a SetRect.
    return { fLeft, fTop, fLeft + fWidth, fTop + fHeight };
}

void TBaseCartwallItem::SetRect(const TCellRect& iValue)
{
    TUpdateScope update(this);
    fLeft = iValue.Left;
    fTop = iValue.Top;
    // The reverse of GetRect: Left 2 and Right 5 give Width 3 again.
    fWidth = iValue.Right - iValue.Left;
    fHeight = iValue.Bottom - iValue.Top;
    // There is no comparison with the old values, so setting the same rectangle again is reported
    // too.
    fChanged |= fDefaultChangedDetails;
    update.End();
}

void TBaseCartwallItem::SetOptions(TCartwallItemOptions iValue)
{
    TUpdateScope update(this);
    // An equal set leaves fChanged alone and does not reach InternalSetOptions.
    if (!(iValue == fOptions)) {
        InternalSetOptions(iValue);
        fChanged |= cdLCIOptions;
    }
    update.End();
}

void TBaseCartwallItem::InternalSetOptions(TCartwallItemOptions iValue)
{
    fOptions = iValue;
}

Ref<ICartwallTriggerList> TBaseCartwallItem::GetTriggers()
{
    return ReadField(fTriggers);
}

void TBaseCartwallItem::SetMutex(const Ref<IMutex>& iValue)
{
    TSerializableObject::SetMutex(iValue);
    // The list has to follow the cart to the new lock; if it stayed on the old one, the two would
    // no longer exclude each other.
    if (fTriggers)
        fTriggers->SetSharedLock(iValue);
}

void TBaseCartwallItem::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TSerializableObject::HandleMessage(iMessage);
    // Messages from other senders are left to subclasses: the audio cart calls this handler first
    // and then looks for the change of its playlist item.
    if (IsDeleting() || !fTriggers || iMessage->GetSender() != fTriggers->GetObjectID())
        return;
    const QString type = iMessage->GetMessageType();
    // A change of the list and a change of a trigger in it count alike, as a change of the cart
    // with the default flags.
    if (type == QStringLiteral("LIST_CHANGE") || type == QStringLiteral("LIST_ITEMCHANGE")
        || type == QStringLiteral("CARTWALLTRIGGERS_ITEMCHANGE"))
        fChanged |= fDefaultChangedDetails;
}
