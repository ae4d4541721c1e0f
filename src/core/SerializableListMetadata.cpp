/*
 * Ties the metadata object of a place to its list: it takes the list's lock when made, and a
 * change goes first to its own observers and then straight to the list. The owner pointer links
 * the two and may be null; ReleaseOwner clears it and MoveToOwner replaces it.
 */
#include "core/SerializableListMetadata.h"

#include "core/SerializableList.h"

const TClassInfo& TSerializableListMetadata::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TSerializableListMetadata, TSerializableObject>(
        "TSerializableListMetadata",
        Attributes(
            PersistentXMLNodeNameAttribute("Metadata"), PersistencyUseClassNameAttribute(false)));
    return sInfo;
}

TSerializableListMetadata::TSerializableListMetadata(const Ref<IInstanceData>& iInstance)
    : TSerializableListMetadata(iInstance, nullptr)
{
}

TSerializableListMetadata::TSerializableListMetadata(
    const Ref<IInstanceData>& iInstance, TSerializableList* iOwner)
    // Made with its owner's lock, which it shares.
    : TSerializableObject(iInstance, iOwner ? iOwner->Mutex() : Ref<IMutex>())
    , fOwner(iOwner)
{
    fChangeMessage = QStringLiteral("METADATA_CHANGE");
}

HRESULT TSerializableListMetadata::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<ISerializableListMetadata>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TSerializableObject::QueryInterface(iIID, oObject);
}

std::int32_t TSerializableListMetadata::GetTag()
{
    return ReadField(fTag);
}

void TSerializableListMetadata::SetTag(std::int32_t iValue)
{
    UpdateFieldDefault(fTag, iValue);
}

void TSerializableListMetadata::ReleaseOwner()
{
    BeginRead();
    fOwner = nullptr;
    EndRead();
}

void TSerializableListMetadata::MoveToOwner(TSerializableList* iOwner)
{
    // The pointer is not counted, so it has to be moved or cleared before the list goes. Owner and
    // lock change together.
    fOwner = iOwner;
    SetSharedLock(iOwner ? iOwner->Mutex() : Ref<IMutex>());
}

void TSerializableListMetadata::NotifyChange()
{
    TSerializableObject::NotifyChange();
    // Tested after the base call; without an owner or a change bit no list is told.
    if (fOwner && fChanged != 0)
        fOwner->MetadataChange(this, fChanged);
}
