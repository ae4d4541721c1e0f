#pragma once

// The non-modal item properties windows in playback mode ("Extra PFL"), one per item, as
// the playlist view and the cart panels open, close and toggle them, the modal item
// properties dialog, the dialog embedded in a window of its own (the file tagger), and the
// mass edit dialog. The editors
// install their windows with SetEditPlaylistItemWindows; until they do, a stand-in serves
// (TStandInEditPlaylistItemWindows), which has no modal dialog. Main thread only.

#include "core/Interface.h"

#include <functional>

class IInstanceData;
class IPlaylist;
class IPlaylistItem;
class IPlaylistItemMetadata;
class QWidget;

// How a navigable dialog moves through the list it was opened from and places a new item.
struct TEditPlaylistItemNavigation {
    // The item after (iForward) or before iFrom, with its metadata; false leaves the dialog
    // on its item.
    std::function<bool(const Ref<IPlaylistItem>& iFrom, bool iForward, Ref<IPlaylistItem>& oItem,
        Ref<IPlaylistItemMetadata>& oMetadata)>
        Step;
    // OK on a new item: true when it was placed; false keeps the dialog open.
    std::function<bool(const Ref<IPlaylistItem>& iItem)> AcceptNew;
    // Before each commit of a library item's window, the edited copy: false refuses the
    // commit (the dialog stays on it).
    std::function<bool(const Ref<IPlaylistItem>& iEdited)> Save;
};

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
    // The modal dialog a plain playlist view opens on its item: owned by iOwner, with the
    // item's metadata (may be none), read-only as the view is, without Previous and Next;
    // true when its changes were committed. Windows without it fall back to the modal one
    // above, which is never read-only: a read-only view then edits nothing.
    virtual bool EditModalFor(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>& iMetadata,
        bool iReadOnly)
    {
        return !iReadOnly && EditModal(iInstance, iItem);
    }
    // The item's dialog of a playlist window: not modal, with Previous and Next walking
    // through that window's list, not read-only; a new item opens on the first page and
    // is placed through iNavigation when accepted. With the global option "single
    // properties dialog" nothing opens while any dialog is open. Windows without such a
    // dialog fall back to the modal one.
    virtual void ShowNavigable(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>& iMetadata, bool iIsNew,
        const TEditPlaylistItemNavigation& iNavigation)
    {
        if (EditModal(iInstance, iItem) && iIsNew && iNavigation.AcceptNew)
            iNavigation.AcceptNew(iItem);
    }
    // The database program's properties window of a library item: not modal, without an
    // owner, on the default page, read-only as asked, with Previous and Next walking
    // through iNavigation.Step; each commit (OK, Previous, Next) is first offered to
    // iNavigation.Save. The window frees itself when closed. Null from windows without it.
    virtual QWidget* ShowLibraryItem(const Ref<IInstanceData>& iInstance,
        const Ref<IPlaylistItem>& iItem, bool iReadOnly,
        const TEditPlaylistItemNavigation& iNavigation)
    {
        return nullptr;
    }
    // The item's dialog in playback mode (without Previous and Next, not read-only, no
    // metadata) as a child filling iParent, which owns it; it frees itself when closed by
    // OK or Cancel. Null when none can be made.
    virtual QWidget* Embed(
        QWidget* iParent, const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iItem)
        = 0;
    // Frees every open window and embedded dialog.
    virtual void CloseAll() = 0;
    // The modal mass edit dialog on iItems (the items change as it runs; no database
    // import or export): true when the user ended it with OK. Windows without it edit
    // nothing.
    virtual bool MassEdit(
        QWidget* iOwner, const Ref<IInstanceData>& iInstance, const Ref<IPlaylist>& iItems)
    {
        return false;
    }
};

// The windows in use; none given brings back the stand-in.
IEditPlaylistItemWindows& EditPlaylistItemWindows();
void SetEditPlaylistItemWindows(IEditPlaylistItemWindows* iWindows);

void ShowEditPlaylistItem(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, bool iOnAir, const Ref<IPlaylistItemMetadata>& iMetadata);
void CloseEditPlaylistItem(const Ref<IPlaylistItem>& iItem);
bool EditPlaylistItemModal(const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iItem);
bool MassEditPlaylistItems(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, const Ref<IPlaylist>& iItems);
// Closes the item's window when open, else opens it.
void ToggleEditPlaylistItem(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, bool iOnAir, const Ref<IPlaylistItemMetadata>& iMetadata);
