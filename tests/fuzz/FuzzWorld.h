#pragma once

// What the targets that read playlists and items share: the tests' stand-in of the
// instance with the program's own class factory, which makes the playlist model's
// playlists and items and imports files as the program does, and knows every playlist
// importer. A target adds the classes of its own area to Factory.

#include "support/InstanceStub.h"

#include "app/Factory.h"
#include "playlist/PlaylistCreators.h"
#include "playlist/storage/PlaylistStorageClasses.h"
#include "playlist/storage/SchedulerImportClasses.h"

#include "core/InstanceDataIntf.h"
#include "core/InterfacedObject.h"

#include <QTemporaryDir>

namespace fuzz {

using TFuzzInstance = TInstanceStub<TMessageDispatcher, TInterfacedObject>;

// TInstance: the stand-in, or a target's own kind of it.
template <class TInstance = TFuzzInstance> struct TFuzzWorldOf {
    TFuzzWorldOf()
        : Stub(new TInstance)
        , Instance(Stub->Instance())
        , Factory(Instance, PlaylistFactoryCreators())
    {
        Stub->UseFactory(&Factory);
        RegisterPlaylistItemClasses(Ref<IFactory>(&Factory));
        RegisterPlaylistStorageClasses(Factory);
        RegisterSchedulerImportClasses(Factory);
    }
    ~TFuzzWorldOf() { Factory.ReleaseInstance(); }
    TFuzzWorldOf(const TFuzzWorldOf&) = delete;
    TFuzzWorldOf& operator=(const TFuzzWorldOf&) = delete;

    QTemporaryDir Folder;
    TInstance* Stub; // owned by Instance
    Ref<IInstanceData> Instance;
    TFactory Factory;
};
using TFuzzWorld = TFuzzWorldOf<>;

} // namespace fuzz
