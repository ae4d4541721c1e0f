#pragma once

// The base of the metadata objects that serializable lists keep beside their items (the
// per-place data of a playlist, for example). Made by its list (CreateMetadata) with the
// list as owner: it shares the list's lock, posts "METADATA_CHANGE" to its observers and
// reports each change to the list directly, which forwards it as "LIST_METADATACHANGE".
// Descendants declare the persistent fields of a place; the element name is "Metadata"
// and the stored forms carry no "Class".

#include "core/ListIntf.h"
#include "core/SerializableObject.h"

class TSerializableList;

class TSerializableListMetadata : public TSerializableObject,
                                  public virtual ISerializableListMetadata {
public:
    TSerializableListMetadata* AsListMetadata() override { return this; }
    static const TClassInfo& ClassInfo();

    explicit TSerializableListMetadata(const Ref<IInstanceData>& iInstance);
    TSerializableListMetadata(const Ref<IInstanceData>& iInstance, TSerializableList* iOwner);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // ISerializableListMetadata
    std::int32_t GetTag() override;
    void SetTag(std::int32_t iValue) override;
    void ReleaseOwner() override;

    // The place moved to another list: its changes go there and it shares that list's lock.
    void MoveToOwner(TSerializableList* iOwner);

protected:
    ~TSerializableListMetadata() override = default;

    void NotifyChange() override;

    // The owning list; not counted.
    TSerializableList* fOwner = nullptr;
    std::int32_t fTag = 0;
};
