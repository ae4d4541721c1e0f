#pragma once

// How the playlist model offers its classes to the class factory: one maker per kind the
// factory makes by name (the playlists, the file item, the simple and stream items, the
// containers, the embedded-playlist and cartwall-page items), and the item classes that stored
// items are read by (their class identifiers). The file import (playlist/FileImport.h) is the
// factory's as well.

#include "playlist/FileImport.h"

#include "app/FactoryCreators.h"
#include "app/InstanceServices.h"

#include "core/Interface.h"

class IFactory;
class IInstanceData;

Ref<IInterface> NewPlaylist(const Ref<IInstanceData>& iInstance);
Ref<IInterface> NewTemporaryPlaylist(const Ref<IInstanceData>& iInstance);
Ref<IInterface> NewMultiPlaylist(const Ref<IInstanceData>& iInstance);
Ref<IInterface> NewContainerPlaylistItem(const Ref<IInstanceData>& iInstance);
Ref<IInterface> NewRegionContainerPlaylistItem(const Ref<IInstanceData>& iInstance);
Ref<IInterface> NewAdContainerPlaylistItem(const Ref<IInstanceData>& iInstance);
Ref<IInterface> NewAdRegionContainerPlaylistItem(const Ref<IInstanceData>& iInstance);
Ref<IInterface> NewNewsContainerPlaylistItem(const Ref<IInstanceData>& iInstance);
Ref<IInterface> NewFilePlaylistItem(const Ref<IInstanceData>& iInstance);
Ref<IInterface> NewBreakPlaylistItem(const Ref<IInstanceData>& iInstance);
Ref<IInterface> NewCommandPlaylistItem(const Ref<IInstanceData>& iInstance);
Ref<IInterface> NewDummyPlaylistItem(const Ref<IInstanceData>& iInstance);
Ref<IInterface> NewSilencePlaylistItem(const Ref<IInstanceData>& iInstance);
Ref<IInterface> NewStreamPlaylistItem(const Ref<IInstanceData>& iInstance);
Ref<IInterface> NewHookContainerPlaylistItem(const Ref<IInstanceData>& iInstance);
Ref<IInterface> NewEmbeddedPlaylistPlaylistItem(const Ref<IInstanceData>& iInstance);
Ref<IInterface> NewCartwallPagePlaylistItem(const Ref<IInstanceData>& iInstance);

// Registers every item class of this unit under the item kind.
void RegisterPlaylistItemClasses(const Ref<IFactory>& iFactory);

// Installs the makers above and the file import among the factory's creators.
void InstallPlaylistCreators(TFactoryCreators& ioCreators);
// The application core's default creators with this unit's installed.
TFactoryCreators PlaylistFactoryCreators();

// Fills the places of this unit's services in the instance's table: the recycle bin.
void InstallPlaylistServices(TInstanceServices& ioServices);
// The application core's default services with this unit's installed.
TInstanceServices PlaylistInstanceServices();
