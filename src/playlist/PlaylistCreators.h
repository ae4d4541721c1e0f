#pragma once

// How the playlist model offers its classes to the class factory: the creators of the
// kinds the factory makes by name (the playlists, the file item, the simple and stream
// items) and the item classes that items are read by (class identifier of the stored
// form).

#include "core/Interface.h"

struct TFactoryCreators;
class IFactory;

// Fills the creators of the playlists and of the items this unit builds.
void InstallPlaylistCreators(TFactoryCreators& ioCreators);
// Registers every item class of this unit under the item kind.
void RegisterPlaylistItemClasses(const Ref<IFactory>& iFactory);
