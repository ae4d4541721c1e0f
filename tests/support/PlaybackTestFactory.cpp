/*
 * Builds a factory for the instance given, hands it to that instance and fills it with the
 * playlist classes. The create methods then go through the interface reference that shares the one
 * factory object, and the destructor undoes the links in reverse.
 */
#include "support/PlaybackTestFactory.h"

#include "support/InstanceStub.h"

#include "app/Factory.h"
#include "playlist/PlaylistCreators.h"
#include "playlist/storage/PlaylistStorageClasses.h"

#include "playlist/intf/PlaylistIntf.h"
#include "playlist/intf/PlaylistItemIntf.h"
#include "playlist/intf/PlaylistStorageIntf.h"

#include "core/FactoryIntf.h"
#include "core/InstanceObjectIntf.h"

namespace testsupport {

TPlaybackTestFactory::TPlaybackTestFactory(TInstanceStubBase& iInstance)
    : fFactory(std::make_unique<TFactory>(iInstance.Instance(), PlaylistFactoryCreators()))
    , fFactoryIntf(fFactory.get())
{
    iInstance.UseFactory(fFactory.get());
    RegisterPlaylistItemClasses(fFactoryIntf);
    RegisterPlaylistStorageClasses(*fFactoryIntf);
}

TPlaybackTestFactory::~TPlaybackTestFactory()
{
    // The interface reference goes first, while the factory object is still whole; the object
    // itself is deleted later, with the unique_ptr member.
    fFactoryIntf = nullptr;
    fFactory->ReleaseInstance();
}

Ref<IPlaylistItem> TPlaybackTestFactory::CreateDummyPlaylistItem() const
{
    return fFactoryIntf->CreateDummyPlaylistItem();
}

Ref<IPlaylist> TPlaybackTestFactory::CreatePlaylist() const
{
    return fFactoryIntf->CreatePlaylist();
}

Ref<IInterface> TPlaybackTestFactory::CreateStorage(
    const TGUID& iKind, const QString& iExtension, const Ref<IInstanceData>& iInstance) const
{
    // Classes without IFileStorageClass are passed over. If two classes take the extension, the
    // order of GetClasses decides.
    for (const Ref<IFactoryClass>& factoryClass : fFactoryIntf->GetClasses(iKind))
        if (const Ref<IFileStorageClass> storage = Supports<IFileStorageClass>(factoryClass))
            if (storage->SupportsExtension(iExtension))
                return factoryClass->CreateInstance(iInstance);
    return {};
}

} // namespace testsupport
