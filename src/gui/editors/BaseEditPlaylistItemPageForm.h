#pragma once

// TBaseEditPlaylistItemPageForm: the base of the pages of the item properties dialog. The
// dialog hands a page the clone of the item (and of its metadata) that it edits, with the
// originals beside them; DoLoad fills the page from the clone, DoSave writes the page back
// into it when the dialog commits. Only the dialog calls the page protocol. Main thread.

#include "gui/framework/BaseInstanceForm.h"

#include "playlist/PlaylistIntf.h"

#include <cstdint>

class TBaseEditPlaylistItemPageForm : public TBaseInstanceForm {
    Q_OBJECT
public:
    TBaseEditPlaylistItemPageForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance);

    // Whether the page applies to the item.
    virtual bool SupportsItem(
        const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>& iMetadata)
        = 0;
    // Drops what the page held, keeps the four references, then DoLoad.
    void LoadItem(const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>& iMetadata,
        const Ref<IPlaylistItem>& iOriginalItem,
        const Ref<IPlaylistItemMetadata>& iOriginalMetadata);
    void SaveItem();
    void ReleaseItem();
    // The edited clone changed; iDetails are the change flags of its message.
    virtual void ItemChange(std::uint32_t /*iDetails*/) { }
    // Focuses the page's first control.
    virtual void SetDefaultFocus() { }

    const Ref<IPlaylistItem>& Item() const { return fItem; }

protected:
    virtual void DoLoad() { }
    virtual void DoSave() { }
    virtual void DoRelease() { }

    Ref<IPlaylistItem> fItem;
    Ref<IPlaylistItem> fOriginalItem;
    Ref<IPlaylistItemMetadata> fMetadata;
    Ref<IPlaylistItemMetadata> fOriginalMetadata;
};
