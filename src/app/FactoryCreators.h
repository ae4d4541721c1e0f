#pragma once

// How the class factory makes the objects it creates by name rather than by registered
// class (playlists, the item classes of the playlist model, action and event lists): one
// creator per kind of object. The playlist model, the actions and the event scheduler
// install theirs as they are built; tests install their own. Until then the defaults make
// the stand-in playlist and file item, and a kind without a creator raises
// "%s cannot be created: it is not available".

#include "core/InstanceTypes.h"
#include "core/Interface.h"

#include <QString>

#include <array>
#include <functional>

class IFilePlaylistItem;
class IInstanceData;
class IItemLookup;
class IPlaylistItem;
class TFactory;

enum TFactoryObjectKind {
    fokPlaylist,
    fokTemporaryPlaylist,
    fokMultiPlaylist,
    fokActionList,
    fokEventList,
    fokLoggingTicketList,
    fokFilePlaylistItem,
    fokBreakPlaylistItem,
    fokCommandPlaylistItem,
    fokContainerPlaylistItem,
    fokRegionContainerPlaylistItem,
    fokAdContainerPlaylistItem,
    fokAdRegionContainerPlaylistItem,
    fokNewsContainerPlaylistItem,
    fokDummyPlaylistItem,
    fokSilencePlaylistItem,
    fokStreamPlaylistItem,
    fokHookContainerPlaylistItem,
    fokEmbeddedPlaylistPlaylistItem,
    fokCartwallPagePlaylistItem,
    fokEventListItem,
};
inline constexpr int FactoryObjectKindCount = fokEventListItem + 1;

// The class name a kind stands for, for messages.
QString FactoryObjectKindName(TFactoryObjectKind iKind);

struct TFactoryCreators {
    using TCreator = std::function<Ref<IInterface>(const Ref<IInstanceData>& iInstance)>;

    std::array<TCreator, FactoryObjectKindCount> Creators;

    // File import: the item any file becomes, and the file item of an audio file filled
    // from what can be learnt about the file. Without them the factory raises.
    using TFileImport = std::function<Ref<IPlaylistItem>(TFactory& iFactory,
        const QString& iFilename, TFileImportTasks iTasks, const Ref<IItemLookup>& iLookup)>;
    using TFileItemImport = std::function<Ref<IFilePlaylistItem>(
        TFactory& iFactory, const QString& iFilename, TFileImportTasks iTasks)>;
    TFileImport ImportFile;
    TFileItemImport ImportFileItem;

    TCreator& operator[](TFactoryObjectKind iKind) { return Creators[iKind]; }
    const TCreator& operator[](TFactoryObjectKind iKind) const { return Creators[iKind]; }

    // The playlist model's playlists and items (its simple and stream items, the stand-in
    // file item, the multi-playlist, the plain and hook containers, the embedded-playlist
    // and cartwall-page items) and its file import, the
    // logging ticket list, the action list, the event list and its events; nothing else.
    static TFactoryCreators Defaults();
};
