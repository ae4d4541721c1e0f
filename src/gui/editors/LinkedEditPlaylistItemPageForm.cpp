#include "gui/editors/LinkedEditPlaylistItemPageForm.h"

#include "playlist/PlaylistIntf.h"

void TLinkedEditPlaylistItemPageForm::DoLoad()
{
    BindLinkToControlsLoad(fLinks, fItem);
}

void TLinkedEditPlaylistItemPageForm::DoSave()
{
    BindLinkToControlsSave(fLinks, fItem);
}
