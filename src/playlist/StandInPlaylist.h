#pragma once

// A small playlist standing in for the playlist model's playlists and recycle bin: an
// ordered list of items in memory. It reads no playlist files (LoadFromFile raises) and
// keeps no per-place metadata.
//
// Threads: any thread, under the playlist's lock.

#include "playlist/PlaylistIntf.h"

#include "core/UpdateObject.h"

#include <QList>

class TStandInPlaylist : public TUpdateObject, public IRecycleBinPlaylist {
public:
    static const TClassInfo& ClassInfo();

    explicit TStandInPlaylist(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    std::int32_t GetCount() override;
    Ref<IPlaylistItem> GetItem(std::int32_t iIndex) override;
    void Add(const Ref<IPlaylistItem>& iItem) override;
    void Clear() override;
    void LoadFromFile(const QString& iFilename) override;
    void LoadFromFileEx(
        const QString& iFilename, const Ref<IItemLookup>& iLookup, std::int32_t iFlags) override;
    std::int32_t GetErrorCount() override { return 0; }
    std::int32_t GetUnderrunCount() override { return 0; }
    void SetBaseTime(double iValue) override { UpdateFieldDefault(fBaseTime, iValue); }
    Ref<IPlaylistItemMetadata> GetMetadata(std::int32_t iIndex) override;

protected:
    ~TStandInPlaylist() override = default;

private:
    QList<Ref<IPlaylistItem>> fItems;
    double fBaseTime = 0;
};
