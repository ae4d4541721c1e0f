/*
 * Supplies the text playlist view tests with real playlist objects. The instance hands its own
 * factory to the base class with UseFactory, and the fixture's helpers make playlists, file items
 * and containers through that same factory, so that view and test work on the same kinds of
 * object. Region containers are the exception and are created directly. The region names are
 * fixed, and their order decides which region number belongs to which name.
 */
#pragma once

// The setting of the text playlist view tests: the GUI test instance with three regions
// and a factory that makes real playlists, file items and containers.

#include "../ConfigGuiFixture.h"
#include "support/PlaylistStorageFactory.h"

#include "playlist/ContainerPlaylistItem.h"
#include "playlist/RegionContainerPlaylistItem.h"

#include "core/InstanceDataIntf.h"
#include "core/StringsIntf.h"

// The storage tests' factory, which also makes containers.
class TTextPlaylistFactory : public TStorageFactory {
public:
    // The address of the argument is kept, not a copy of the reference, so a temporary must not be
    // passed.
    explicit TTextPlaylistFactory(const Ref<IInstanceData>& iInstance)
        : TStorageFactory(iInstance)
        , fInstance(&iInstance)
    {
        Register<TContainerPlaylistItem>(IPlaylistItem::IID);
    }
    Ref<IPlaylistItem> CreateContainerPlaylistItem() override
    {
        return Ref<IPlaylistItem>(
            static_cast<IContainerPlaylistItem*>(NewObject<TContainerPlaylistItem>(*fInstance)));
    }

private:
    // The stand-in's handle of the instance, which outlives the factory.
    const Ref<IInstanceData>* fInstance;
};

class TTextPlaylistInstance : public TConfigGuiInstance {
public:
    // Members are built before the constructor body runs, so the factory exists by the time its
    // address is handed on.
    TTextPlaylistInstance() { UseFactory(&fPlaylists); }
    // A new list is made on each call, so a caller that changes its list does not affect the next
    // one.
    Ref<IStrings> GetRegionNames() override
    {
        Ref<IStrings> names = CreateStrings();
        for (const char* name : { "North", "South", "West" })
            names->Add(QString::fromLatin1(name));
        return names;
    }
    // The flag is ignored: the effective names are the full three in either case.
    Ref<IStrings> GetEffectiveRegionNames(bool) override { return GetRegionNames(); }

    TTextPlaylistFactory fPlaylists { Instance() };
};

class TextPlaylistTest : public ConfigGuiTest {
protected:
    Ref<IPlaylist> NewPlaylist() { return fInstance.fPlaylists.CreatePlaylist(); }
    // The title doubles as the file name, so "One" becomes /music/One.wav. Title, artist and
    // duration are set after creation and so do not depend on the file. The default of 180 seconds
    // shows as 3:00.
    Ref<IPlaylistItem> NewFile(
        const QString& iTitle, const QString& iArtist = {}, double iDuration = 180)
    {
        Ref<IPlaylistItem> item = fInstance.fPlaylists.CreatePlaylistItemFromFile(
            QStringLiteral("/music/") + iTitle + QStringLiteral(".wav"), {}, {});
        item->SetTitle(iTitle);
        item->SetArtist(iArtist);
        item->SetDuration(iDuration);
        return item;
    }
    // The content is filled through the container's own playlist, and no titles give an empty
    // container.
    Ref<IPlaylistItem> NewContainer(const QStringList& iTitles)
    {
        Ref<IPlaylistItem> item = fInstance.fPlaylists.CreateContainerPlaylistItem();
        item->SetTitle(QStringLiteral("Block"));
        Ref<IPlaylist> content = Supports<IContainerPlaylistItem>(item)->GetPlaylist();
        for (const QString& title : iTitles)
            content->Add(Ref<IInterface>(NewFile(title).get()));
        return item;
    }
    Ref<IPlaylistItem> NewRegionContainer()
    {
        return Ref<IPlaylistItem>(static_cast<IRegionContainerPlaylistItem*>(
            NewObject<TRegionContainerPlaylistItem>(fInstance.Self())));
    }

    TTextPlaylistInstance fInstance;
};
