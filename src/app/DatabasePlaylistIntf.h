#pragma once

// What the database playlist actions ask of a database: the scheduled hours it hands out
// and, for the system's own library databases, the hours it takes back. A database offers
// them through its QueryInterface.

#include "core/DateTimeRoutines.h"
#include "core/Interface.h"

#include <cstdint>

class IPlaylist;

// A database that hands out its scheduled playlists: the hour that begins at iSlot, for
// sub-playlist iSubPlaylist of its default station. Database errors are raised.
class IDatabasePlaylistSource : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{0E84B6D3-27C9-4A1F-9B58-E3A6F40D7C21}");

    virtual Ref<IPlaylist> GetPlaylist(TDateTime iSlot, std::int32_t iSubPlaylist) = 0;
};

// A program database that takes an hour's playlist back: saves it as the playlist of the
// hour that begins at iSlot, for sub-playlist iSubPlaylist of its default station, through
// a new request access, with a new version record.
class IDatabasePlaylistStore : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{93D5A1F0-4C7E-4B82-A6D9-1E0F5B3C8A47}");

    virtual void SavePlaylist(
        TDateTime iSlot, std::int32_t iSubPlaylist, const Ref<IPlaylist>& iPlaylist)
        = 0;
};
