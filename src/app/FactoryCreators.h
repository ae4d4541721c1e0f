#pragma once

// How the class factory makes the objects it creates by name rather than by registered
// class (playlists, the item classes of the playlist model, action and event lists): one
// creator per kind of object. The application core's defaults make its own kinds; the
// playlist model installs its playlists, items and file import on top
// (playlist/PlaylistCreators.h), and tests install their own. A kind without a creator
// raises "%s cannot be created: it is not available".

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

    // The application core's own kinds: the logging ticket list, the action list, the
    // event list and its events; nothing else.
    static TFactoryCreators Defaults();
};
