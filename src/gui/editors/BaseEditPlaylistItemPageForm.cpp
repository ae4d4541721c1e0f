/*
 * Keeps the preview control handed in for the page's item and lets go of it before the base class
 * releases the item itself.
 */
#include "gui/editors/BaseEditPlaylistItemPageForm.h"

TBaseEditPlaylistItemPageForm::TBaseEditPlaylistItemPageForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, const TFormClass* iClass)
    : TBasePlaylistItemPageForm(iOwner, iInstance, iClass)
{
}

void TBaseEditPlaylistItemPageForm::ReleaseItem()
{
    fSourceControl = nullptr;
    TBasePlaylistItemPageForm::ReleaseItem();
}

void TBaseEditPlaylistItemPageForm::SetSourceControl(const Ref<ISourceControl>& iValue)
{
    fSourceControl = iValue;
}
