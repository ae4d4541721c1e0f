#pragma once

// The playlists of the clipboard tests: a factory that makes playlists, file items and
// stream items, shared by the test and the second process that pastes.

#include "../GuiFixture.h"
#include "support/FactoryStub.h"

#include "playlist/FilePlaylistItem.h"
#include "playlist/Playlist.h"
#include "playlist/StreamPlaylistItem.h"

class TClipboardFactory : public TFactoryStub {
public:
    explicit TClipboardFactory(const Ref<IInstanceData>& iInstance)
        : fInstance(&iInstance)
    {
        Register<TFilePlaylistItem>(IPlaylistItem::IID);
        Register<TStreamPlaylistItem>(IPlaylistItem::IID);
    }
    Ref<IPlaylist> CreatePlaylist() override
    {
        return Ref<IPlaylist>(static_cast<IPlaylist*>(NewObject<TPlaylist>(Instance())));
    }
    Ref<IFilePlaylistItem> NewFile(const QString& iFilename, const QString& iTitle)
    {
        Ref<IFilePlaylistItem> item(
            static_cast<IFilePlaylistItem*>(NewObject<TFilePlaylistItem>(Instance())));
        item->SetFilename(iFilename);
        item->SetTitle(iTitle);
        return item;
    }
    Ref<IPlaylistItem> NewStream(const QString& iURL)
    {
        Ref<IFiniteStreamPlaylistItem> item(
            static_cast<IFiniteStreamPlaylistItem*>(NewObject<TStreamPlaylistItem>(Instance())));
        item->SetURL(iURL);
        return item;
    }

private:
    const Ref<IInstanceData>& Instance() { return *fInstance; }
    const Ref<IInstanceData>* fInstance;
};

// A GUI instance whose factory makes the playlists above.
class TClipboardInstance : public TGuiInstance {
public:
    TClipboardInstance() { UseFactory(&fFactory); }
    TClipboardFactory fFactory { Instance() };
};
