#pragma once

// TEditPlaylistItemPageProtocol: what the item properties dialog asks of each of its pages,
// as plain calls (the page widgets implement it; the dialog's presenter drives it without
// knowing widgets). Main thread only.

#include "core/Interface.h"

#include <cstdint>

class IPlaylistItem;
class IPlaylistItemMetadata;
class ISourceControl;

class TEditPlaylistItemPageProtocol {
public:
    virtual ~TEditPlaylistItemPageProtocol() = default;

    // Whether the page applies to the item (asked with the originals, not the clones).
    virtual bool SupportsItem(
        const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>& iMetadata)
        = 0;
    // iItem and iMetadata are the clones the page edits; the originals stand beside them.
    virtual void LoadItem(const Ref<IPlaylistItem>& iItem,
        const Ref<IPlaylistItemMetadata>& iMetadata, const Ref<IPlaylistItem>& iOriginalItem,
        const Ref<IPlaylistItemMetadata>& iOriginalMetadata)
        = 0;
    // Writes the page into the clone.
    virtual void SaveItem() = 0;
    virtual void ReleaseItem() = 0;
    // The edited clone changed; iDetails are the change flags of its message.
    virtual void ItemChange(std::uint32_t iDetails) = 0;
    // Whether the page holds an item (between LoadItem and ReleaseItem).
    virtual bool HoldsItem() const = 0;
    // The page to show when the dialog opens for playback.
    virtual bool IsDefaultPlaybackPage() const { return false; }
    // The dialog's preview of the clone, or none once it was dropped.
    virtual void SetSourceControl(const Ref<ISourceControl>& /*iValue*/) { }
    // The page lets go of the item's audio file (the preview was dropped).
    virtual void ReleaseFile() { }
};
