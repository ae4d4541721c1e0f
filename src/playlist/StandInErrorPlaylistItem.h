#pragma once

// A small error item standing in for the playlist model's error item (class ID "Error")
// until the simple item kinds are built: the item base titled "Error", with the artist
// "ERROR", the type pitError and the option pioErrorCheckError. Importers put one in the
// place of an entry they could not read (storage/ImportErrorItem.h).
//
// Threads: any thread, under the item's lock.

#include "playlist/PlaylistItem.h"

class TStandInErrorPlaylistItem : public TPlaylistItem, public virtual IErrorPlaylistItem {
public:
    static const TClassInfo& ClassInfo();

    explicit TStandInErrorPlaylistItem(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    TPlaylistItemCapabilities GetCapabilities() override { return { picEditDuration }; }
    QString GetSummary() override;

protected:
    ~TStandInErrorPlaylistItem() override = default;

    void AfterConstruction() override;
};
