#pragma once

// A plain playlist standing in for the recycle bin until the bin is built.

#include "playlist/Playlist.h"

class TStandInRecycleBin : public TPlaylist, public IRecycleBinPlaylist {
public:
    static const TClassInfo& ClassInfo();

    using TPlaylist::TPlaylist;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

protected:
    ~TStandInRecycleBin() override = default;
};
