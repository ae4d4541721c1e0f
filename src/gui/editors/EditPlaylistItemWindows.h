#pragma once

// TEditPlaylistItemWindows: the extra PFL windows as the item properties dialog: Show
// opens a non-modal dialog of mode omPlayback for the item (not read-only, without Previous
// and Next; with the global option goSinglePropertiesDialog nothing opens while any dialog
// is open); Close frees the first open dialog of the item; EditModal shows a modal dialog of
// mode omDefault and frees it afterwards (EditModalFor the same for a plain playlist view,
// with its owner, metadata and read-only state); Embed makes a dialog of mode omPlayback a child of
// the parent, freed when OK or Cancel closes it; ShowNavigable opens a non-modal dialog of
// mode omDefault (omFirst for a new item) with Previous and Next; ShowLibraryItem one of
// mode omDefault without an owner, read-only as asked, whose commits pass the navigation's
// Save first; CloseAll frees every open
// dialog; MassEdit shows the mass edit dialog modally. Main thread only.

#include "gui/framework/EditPlaylistItemWindows.h"

class TEditPlaylistItemForm;

class TEditPlaylistItemWindows : public IEditPlaylistItemWindows {
public:
    void Show(QWidget* iOwner, const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iItem,
        bool iOnAir, const Ref<IPlaylistItemMetadata>& iMetadata) override;
    void Close(const Ref<IPlaylistItem>& iItem) override;
    bool IsOpen(const Ref<IPlaylistItem>& iItem) override;
    bool EditModal(const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iItem) override;
    bool EditModalFor(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>& iMetadata,
        bool iReadOnly) override;
    void ShowNavigable(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>& iMetadata, bool iIsNew,
        const TEditPlaylistItemNavigation& iNavigation) override;
    QWidget* ShowLibraryItem(const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iItem,
        bool iReadOnly, const TEditPlaylistItemNavigation& iNavigation) override;
    QWidget* Embed(QWidget* iParent, const Ref<IInstanceData>& iInstance,
        const Ref<IPlaylistItem>& iItem) override;
    void CloseAll() override;
    bool MassEdit(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IPlaylist>& iItems) override;

    // The first open dialog of the item, or none.
    static TEditPlaylistItemForm* Find(const Ref<IPlaylistItem>& iItem);
};
