#pragma once

// TErrorPlaylistItem: the item in the place of one that could not be created or
// loaded, titled with the failure's message. Its error check always reports it. It does not
// play.

#include "playlist/PlaylistItem.h"

class TErrorPlaylistItem : public TPlaylistItem, public virtual IErrorPlaylistItem {
public:
    static const TClassInfo& ClassInfo();

    explicit TErrorPlaylistItem(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // A new error item titled with the message.
    static Ref<IErrorPlaylistItem> CreateWithMessage(
        const Ref<IInstanceData>& iInstance, const QString& iMessage);

    TPlaylistItemCapabilities GetCapabilities() override { return { picEditDuration }; }

protected:
    ~TErrorPlaylistItem() override = default;

    void InitDefaults() override;
};
