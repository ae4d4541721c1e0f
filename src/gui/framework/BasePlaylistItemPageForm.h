#pragma once

// TBasePlaylistItemPageForm: what every page of the item properties dialog is, whichever
// family makes it. The dialog hands a page the clone of the item (and of its metadata)
// that it edits, with the originals beside them; DoLoad fills the page from the clone,
// DoSave writes the page back into it when the dialog commits, DoRelease lets go of what
// the page held. Only the dialog calls the page protocol. A page class is described by a
// TFormClass (class ID, tab caption, priority, how to make a page) that
// RegisterEditPlaylistItemPage (gui/framework/EditPlaylistItemPageAdapter.h) hands to the
// class factory. The editors' pages add the dialog's preview on top
// (gui/editors/BaseEditPlaylistItemPageForm.h). Main thread.

#include "gui/framework/BaseInstanceForm.h"
#include "gui/framework/EditPlaylistItemPageProtocol.h"

#include "playlist/intf/PlaylistIntf.h"

#include <cstdint>

class TBasePlaylistItemPageForm : public TBaseInstanceForm, public TEditPlaylistItemPageProtocol {
    Q_OBJECT
public:
    // The class of the base ("Playlist item properties page"); pages name it as parent.
    static const TFormClass& Class();

    TBasePlaylistItemPageForm(
        QWidget* iOwner, const Ref<IInstanceData>& iInstance, const TFormClass* iClass = nullptr);

    // Drops what the page held, keeps the four references, then DoLoad.
    void LoadItem(const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>& iMetadata,
        const Ref<IPlaylistItem>& iOriginalItem,
        const Ref<IPlaylistItemMetadata>& iOriginalMetadata) override;
    void SaveItem() override;
    void ReleaseItem() override;
    void ItemChange(std::uint32_t /*iDetails*/) override { }
    bool HoldsItem() const override { return fItem != nullptr; }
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

// The class of a page type T with its kClassID and kPriority, the tab caption iDescription,
// made by T(owner, instance).
template <class T> TFormClass EditPlaylistItemPageClass(const char* iDescription)
{
    TFormClass c;
    c.ID = QLatin1String(T::kClassID);
    c.Description = QLatin1String(iDescription);
    c.Priority = T::kPriority;
    c.Parent = &TBasePlaylistItemPageForm::Class();
    c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance) -> TBaseInstanceForm* {
        return new T(iOwner, iInstance);
    };
    return c;
}
