#pragma once

// TAudioCartwallItem (class ID "Audio"): a cart that plays a playlist item. The playlist
// item's own element ("PlaylistItem" with its "Class") follows the cart's fields; on
// loading, the last such element wins and without one the cart has no playlist item. A
// change of the playlist item reaches the cart's observers with cdLCIItem.

#include "playout/BaseCartwallItem.h"

class TAudioCartwallItem : public TBaseCartwallItem, public virtual IAudioCartwallItem {
public:
    static const TClassInfo& ClassInfo();

    TAudioCartwallItem(
        const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iPlaylistItem);
    // Without a playlist item (the factory's way, before a load).
    explicit TAudioCartwallItem(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    QString GetCaption() override;
    Ref<IPlaylistItem> GetPlaylistItem() override;

protected:
    ~TAudioCartwallItem() override;

    void DoAssign(const Ref<ISerializable>& iSource, bool iCopy) override;
    void DoSaveToXML(const Ref<ISXMLNode>& iNode, std::uint32_t iFilter) override;
    void DoLoadFromXML(const Ref<ISXMLNode>& iNode) override;
    Ref<IPersistentObject> DoSave(std::uint32_t iFilter) override;
    void DoLoad(const Ref<IPersistentObject>& iObject) override;
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;

private:
    // Observes the new playlist item in place of the old one.
    void SetPlaylistItem(const Ref<IPlaylistItem>& iValue);

    Ref<IPlaylistItem> fPlaylistItem;
};
