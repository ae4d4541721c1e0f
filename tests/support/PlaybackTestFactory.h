#pragma once

// The real class factory of a test instance with the playlist model's item and storage
// classes; it uses the instance until it is released (by its destructor). It is made in
// the test-support library, so that a test that merely holds one does not include the
// factory's interface; a test that calls the factory includes core/FactoryIntf.h.

#include "core/Interface.h"

#include <QString>

#include <memory>

class IFactory;
class IInstanceData;
class IPlaylist;
class IPlaylistItem;
class TFactory;
class TInstanceStubBase;
struct TGUID;

namespace testsupport {

class TPlaybackTestFactory {
public:
    explicit TPlaybackTestFactory(TInstanceStubBase& iInstance);
    ~TPlaybackTestFactory();
    TPlaybackTestFactory(const TPlaybackTestFactory&) = delete;
    TPlaybackTestFactory& operator=(const TPlaybackTestFactory&) = delete;

    const Ref<IFactory>& Get() const { return fFactoryIntf; }

    Ref<IPlaylistItem> CreateDummyPlaylistItem() const;
    Ref<IPlaylist> CreatePlaylist() const;
    // An object of the first storage class of the kind (an importer's or exporter's
    // interface) that handles the extension; null when none does.
    Ref<IInterface> CreateStorage(
        const TGUID& iKind, const QString& iExtension, const Ref<IInstanceData>& iInstance) const;

private:
    std::unique_ptr<TFactory> fFactory;
    Ref<IFactory> fFactoryIntf;
};

} // namespace testsupport
