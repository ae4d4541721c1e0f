/*
 * Registers the page classes that make up the item dialog with the factory passed in, four through
 * their own class descriptors and the container pages through a shared function.
 */
#include "gui/editors/EditPlaylistItemPages.h"

#include "gui/editors/AttributesEditPlaylistItemPageForm.h"
#include "gui/editors/CartwallPageEditPlaylistItemPageForm.h"
#include "gui/editors/ContainerEditPlaylistItemPages.h"
#include "gui/editors/GeneralEditPlaylistItemPageForm.h"
#include "gui/editors/PlaybackEditPlaylistItemPageForm.h"

#include "gui/framework/EditPlaylistItemPageAdapter.h"

void RegisterEditPlaylistItemPages(IFactory& iFactory)
{
    RegisterEditPlaylistItemPage(iFactory, TGeneralEditPlaylistItemPageForm::Class());
    RegisterEditPlaylistItemPage(iFactory, TAttributesEditPlaylistItemPageForm::Class());
    RegisterEditPlaylistItemPage(iFactory, TPlaybackEditPlaylistItemPageForm::Class());
    RegisterEditPlaylistItemPage(iFactory, TCartwallPageEditPlaylistItemPageForm::Class());
    // A new container page belongs in that function, not in this list.
    RegisterContainerEditPlaylistItemPages(iFactory);
}
