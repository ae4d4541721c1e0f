/*
 * Registers the item dialog's container pages with the given factory, handing over the class
 * description that each page supplies through its own Class().
 */
#include "gui/editors/ContainerEditPlaylistItemPages.h"

#include "gui/editors/AutoFileContainerEditPlaylistItemPageForm.h"
#include "gui/editors/AutoHookContainerEditPlaylistItemPageForm.h"
#include "gui/editors/ContainerEditPlaylistItemPageForm.h"
#include "gui/framework/EditPlaylistItemPageAdapter.h"
#include "gui/editors/MultiTrackContainerEditPlaylistItemPageForm.h"
#include "gui/editors/NewsContainerEditPlaylistItemPageForm.h"
#include "gui/editors/RegionContainerEditPlaylistItemPageForm.h"
#include "core/FactoryIntf.h"

void RegisterContainerEditPlaylistItemPages(IFactory& iFactory)
{
    // This page's SupportsItem turns down region containers although they may hold a content list,
    // so a region item is not offered the plain content page registered here.
    RegisterEditPlaylistItemPage(iFactory, TContainerEditPlaylistItemPageForm::Class());
    RegisterEditPlaylistItemPage(iFactory, TMultiTrackContainerEditPlaylistItemPageForm::Class());
    RegisterEditPlaylistItemPage(iFactory, TNewsContainerEditPlaylistItemPageForm::Class());
    RegisterEditPlaylistItemPage(iFactory, TAutoFileContainerEditPlaylistItemPageForm::Class());
    RegisterEditPlaylistItemPage(iFactory, TRegionContainerEditPlaylistItemPageForm::Class());
    RegisterEditPlaylistItemPage(iFactory, TAutoHookContainerEditPlaylistItemPageForm::Class());
}
