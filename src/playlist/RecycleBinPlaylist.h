#pragma once

// TRecycleBinPlaylist: the entries the playout engine took out of its playlists, so that a
// presenter can find and reuse them. One per running program, made empty by the central
// instance and never stored. The engine inserts at the top, so the newest entries stand
// first; at the end of every update that changed something the list is cut to its size
// limit from the bottom, the oldest first. The limit is "Options"/"RecycleBinSize" of the
// main configuration (default 100), read once at creation; 0 or less keeps every entry.
//
// Threads: any thread, under the list's lock (the engine inserts from its update threads,
// the browser reads from the main thread).

#include "playlist/Playlist.h"

class TRecycleBinPlaylist : public TPlaylist, public IRecycleBinPlaylist {
public:
    static constexpr std::int32_t DefaultMaxSize = 100;

    static const TClassInfo& ClassInfo();

    explicit TRecycleBinPlaylist(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IRecycleBinPlaylist
    std::int32_t GetMaxSize() override { return ReadField(fMaxSize); }
    void SetMaxSize(std::int32_t iValue) override;

protected:
    ~TRecycleBinPlaylist() override = default;

    void DoEndUpdate() override;

private:
    std::int32_t fMaxSize = DefaultMaxSize;
};
