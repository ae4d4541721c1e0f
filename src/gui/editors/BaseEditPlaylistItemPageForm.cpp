#include "gui/editors/BaseEditPlaylistItemPageForm.h"

const TFormClass& TBaseEditPlaylistItemPageForm::Class()
{
    static const TFormClass sClass = [] {
        TFormClass c;
        c.TypeDescription = QStringLiteral("Playlist item properties page");
        return c;
    }();
    return sClass;
}

TBaseEditPlaylistItemPageForm::TBaseEditPlaylistItemPageForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, const TFormClass* iClass)
    : TBaseInstanceForm(iOwner, iInstance, iClass)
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
    fSourceControl = nullptr;
    DoRelease();
}

void TBaseEditPlaylistItemPageForm::SetSourceControl(const Ref<ISourceControl>& iValue)
{
    fSourceControl = iValue;
}
