/*
 * Runs the bindings in fLinks against fItem, one direction per method.
 */
#include "gui/editors/LinkedEditPlaylistItemPageForm.h"

void TLinkedEditPlaylistItemPageForm::DoLoad()
{
    BindLinkToControlsLoad(fLinks, fItem);
}

void TLinkedEditPlaylistItemPageForm::DoSave()
{
    BindLinkToControlsSave(fLinks, fItem);
}
