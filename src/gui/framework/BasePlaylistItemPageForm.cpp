/*
 * Keeps the item, its metadata and their originals for a properties page, and runs the DoLoad,
 * DoSave and DoRelease hooks around changes to them.
 */
#include "gui/framework/BasePlaylistItemPageForm.h"

const TFormClass& TBasePlaylistItemPageForm::Class()
{
    static const TFormClass sClass = [] {
        TFormClass c;
        c.TypeDescription = QStringLiteral("Playlist item properties page");
        return c;
    }();
    return sClass;
}

TBasePlaylistItemPageForm::TBasePlaylistItemPageForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, const TFormClass* iClass)
    : TBaseInstanceForm(iOwner, iInstance, iClass)
{
}

void TBasePlaylistItemPageForm::LoadItem(const Ref<IPlaylistItem>& iItem,
    const Ref<IPlaylistItemMetadata>& iMetadata, const Ref<IPlaylistItem>& iOriginalItem,
    const Ref<IPlaylistItemMetadata>& iOriginalMetadata)
{
    ReleaseItem();
    fItem = iItem;
    fMetadata = iMetadata;
    fOriginalItem = iOriginalItem;
    fOriginalMetadata = iOriginalMetadata;
    DoLoad();
}

void TBasePlaylistItemPageForm::SaveItem()
{
    // DoSave can rely on fItem being set.
    if (fItem)
        DoSave();
}

void TBasePlaylistItemPageForm::ReleaseItem()
{
    fItem = nullptr;
    fMetadata = nullptr;
    fOriginalItem = nullptr;
    fOriginalMetadata = nullptr;
    // The four references are already null here, so an override can't reach the old item through
    // them; LoadItem also comes through here before its first load.
    DoRelease();
}
