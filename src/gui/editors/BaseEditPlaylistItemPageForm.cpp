#include "gui/editors/BaseEditPlaylistItemPageForm.h"

TBaseEditPlaylistItemPageForm::TBaseEditPlaylistItemPageForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : TBaseInstanceForm(iOwner, iInstance)
{
}

void TBaseEditPlaylistItemPageForm::LoadItem(const Ref<IPlaylistItem>& iItem,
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

void TBaseEditPlaylistItemPageForm::SaveItem()
{
    if (fItem)
        DoSave();
}

void TBaseEditPlaylistItemPageForm::ReleaseItem()
{
    fItem = nullptr;
    fMetadata = nullptr;
    fOriginalItem = nullptr;
    fOriginalMetadata = nullptr;
    DoRelease();
}
