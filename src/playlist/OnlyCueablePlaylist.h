#pragma once

// The base of the content lists of containers: it takes only cueable items and error
// items; any other item raises EMessage and leaves the list unchanged.

#include "playlist/Playlist.h"

class TOnlyCueablePlaylist : public TPlaylist {
public:
    static const TClassInfo& ClassInfo();

    using TPlaylist::TPlaylist;

protected:
    ~TOnlyCueablePlaylist() override = default;

    void BeforeAdd(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
        std::int32_t iIndex) override;
};
