#pragma once

// The non-modal item properties windows in playback mode ("Extra PFL"), one per item, as
// the playlist view and the cart panels open, close and toggle them, the modal item
// properties dialog, and the dialog embedded in a window of its own (the file tagger). The editors
// install their windows with SetEditPlaylistItemWindows; until they do, a stand-in serves
// (TStandInEditPlaylistItemWindows), which has no modal dialog. Main thread only.

#include "core/Interface.h"

class IInstanceData;
class IPlaylistItem;
class IPlaylistItemMetadata;
class QWidget;

class IEditPlaylistItemWindows {
public:
    virtual ~IEditPlaylistItemWindows() = default;

    // iOnAir: the item's player is playing; iMetadata may be none.
    virtual void Show(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IPlaylistItem>& iItem, bool iOnAir, const Ref<IPlaylistItemMetadata>& iMetadata)
        = 0;
    // Closes the window open for the item; nothing when none is.
    virtual void Close(const Ref<IPlaylistItem>& iItem) = 0;
    virtual bool IsOpen(const Ref<IPlaylistItem>& iItem) = 0;
    // The modal dialog for the item (no owner, without Previous and Next, not read-only);
    // true when its changes were committed.
    virtual bool EditModal(const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iItem)
        = 0;
    // The item's dialog in playback mode (without Previous and Next, not read-only, no
    // metadata) as a child filling iParent, which owns it; it frees itself when closed by
    // OK or Cancel. Null when none can be made.
    virtual QWidget* Embed(
        QWidget* iParent, const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iItem)
        = 0;
    // Frees every open window and embedded dialog.
    virtual void CloseAll() = 0;
};

// The windows in use; none given brings back the stand-in.
IEditPlaylistItemWindows& EditPlaylistItemWindows();
void SetEditPlaylistItemWindows(IEditPlaylistItemWindows* iWindows);

void ShowEditPlaylistItem(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, bool iOnAir, const Ref<IPlaylistItemMetadata>& iMetadata);
void CloseEditPlaylistItem(const Ref<IPlaylistItem>& iItem);
bool EditPlaylistItemModal(const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iItem);
// Closes the item's window when open, else opens it.
void ToggleEditPlaylistItem(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, bool iOnAir, const Ref<IPlaylistItemMetadata>& iMetadata);
