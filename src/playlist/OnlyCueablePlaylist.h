#pragma once

// The base of the content lists of containers: it takes only cueable items and error
// items, and never the container it belongs to or an item that holds that container (the
// two would hold each other); any other item raises EMessage and leaves the list unchanged.

#include "playlist/Playlist.h"

class TOnlyCueablePlaylist : public TPlaylist {
public:
    static const TClassInfo& ClassInfo();

    using TPlaylist::TPlaylist;

    // The container whose content this is, or null. Not held: the container clears it
    // before it goes.
    void SetContainer(IPlaylistItem* iContainer);

protected:
    ~TOnlyCueablePlaylist() override = default;

    void BeforeAdd(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
        std::int32_t iIndex) override;
    void AfterRemove(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
        std::int32_t iIndex, bool iClearing) override;
    // Content that would put the container inside itself is refused before the list
    // lets its own content go.
    void DoAssign(const Ref<ISerializable>& iSource, bool iCopy) override;

private:
    // The item as the nesting of containers knows it: null for an item that holds nothing.
    static IInterface* Nested(const Ref<IInterface>& iItem);
    // Raises EMessage when iItem is the container or holds it.
    void CheckNotHoldingContainer(const Ref<IInterface>& iItem);

    IPlaylistItem* fContainer = nullptr;
};
