#pragma once

// A factory for tests and benchmarks that read and write playlist files: it makes real
// playlists, knows file items and the stand-in error item, and the native importers and
// exporters. File items are named by the file and titled with its base name.

#include "support/FactoryStub.h"

#include "playlist/FilePlaylistItem.h"
#include "playlist/Playlist.h"
#include "playlist/StandInErrorPlaylistItem.h"
#include "playlist/storage/PlaylistStorageClasses.h"

#include "core/InstanceObjectIntf.h"

#include <QFileInfo>

class TStorageFactory : public TFactoryStub {
public:
    explicit TStorageFactory(const Ref<IInstanceData>& iInstance)
        : fInstance(&iInstance)
    {
        Register<TFilePlaylistItem>(IPlaylistItem::IID);
        Register<TStandInErrorPlaylistItem>(IPlaylistItem::IID);
        RegisterPlaylistStorageClasses(*this);
    }
    Ref<IPlaylist> CreatePlaylist() override
    {
        return Ref<IPlaylist>(static_cast<IPlaylist*>(NewObject<TPlaylist>(Instance())));
    }
    // A stand-in file item named by the file, titled with its base name.
    Ref<IPlaylistItem> CreatePlaylistItemFromFile(
        const QString& iFilename, TFileImportTasks, const Ref<IItemLookup>&) override
    {
        Ref<IFilePlaylistItem> item(
            static_cast<IFilePlaylistItem*>(NewObject<TFilePlaylistItem>(Instance())));
        item->SetFilename(iFilename);
        item->SetTitle(QFileInfo(iFilename).completeBaseName());
        return Ref<IPlaylistItem>(item.get());
    }
    Ref<IPlaylist> CreatePlaylistFromFile(const QString& iFilename) override
    {
        Ref<IPlaylist> playlist = CreatePlaylist();
        playlist->LoadFromFile(iFilename);
        return playlist;
    }
    // The first class of the kind with the class ID.
    Ref<IInterface> CreateObjectByClassID(const TGUID& iGUID, const QString& iClassID) override
    {
        for (const Ref<IFactoryClass>& factoryClass : GetClasses(iGUID))
            if (factoryClass->GetClassID() == iClassID)
                return factoryClass->CreateInstance(Instance());
        return {};
    }

private:
    const Ref<IInstanceData>& Instance() { return *fInstance; }

    // The stand-in's handle of the instance, which outlives the factory.
    const Ref<IInstanceData>* fInstance;
};
