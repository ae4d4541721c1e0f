#pragma once

// The editors' pages of the item properties dialog, filed with the class factory
// (gui/framework/EditPlaylistItemPageAdapter.h). Main thread only.

class IFactory;

// General, Attributes, the playback and cartwall pages, then the container pages.
void RegisterEditPlaylistItemPages(IFactory& iFactory);
