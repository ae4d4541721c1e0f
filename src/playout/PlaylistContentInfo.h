#pragma once

// TPlaylistContentInfo: what a playback control knows of its loaded content: the provider
// it came from, the base content (the playlist as last loaded or saved) with its version
// record, and the status flags. The base content and the version record share the content
// info's lock, and the playback control gives the content info its own lock, so reading
// any of them takes one lock. Posts "CONTENTINFO_CHANGE".
//
// Threads: any thread, under the (shared) lock.

#include "playout/PlaylistContentIntf.h"

#include "core/UpdateObject.h"

class TPlaylistContentInfo : public TUpdateObject, public virtual IPlaylistContentInfo {
public:
    static const TClassInfo& ClassInfo();

    // An untitled provider, an empty base content and an empty version record.
    explicit TPlaylistContentInfo(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IPlaylistContentInfo
    Ref<IPlaylistContentProvider> GetProvider() override;
    void SetProvider(const Ref<IPlaylistContentProvider>& iValue) override;
    Ref<IPlaylist> GetBaseContent() override;
    Ref<IPlaylistVersionInfo> GetBaseVersionInfo() override;
    TPlaylistContentStatusFlags GetStatusFlags() override { return ReadField(fStatusFlags); }
    void SetStatusFlags(TPlaylistContentStatusFlags iValue) override
    {
        UpdateFieldDefault(fStatusFlags, iValue);
    }

protected:
    ~TPlaylistContentInfo() override;

    // The base content and the version record follow the lock.
    void SetMutex(const Ref<IMutex>& iValue) override;

private:
    Ref<IPlaylistContentProvider> fProvider;
    Ref<IPlaylist> fBaseContent;
    Ref<IPlaylistVersionInfo> fBaseVersionInfo;
    TPlaylistContentStatusFlags fStatusFlags;
};
