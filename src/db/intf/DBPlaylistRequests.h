#pragma once

// TDBPlaylistRequests: the hour playlists of a database access
// ("/playlists/<yyyy>/<mm>/<dd>/<hh>/<sub-playlist>"): loaded with their version (items of
// the database marked as its, file names translated to this computer's), saved against the
// version they were loaded with (items of another database lose their database IDs; the
// saved version goes to the network as "DB_PLAYLIST_CHANGE"), and their attributes.
//
// Threads: any, as the access it asks through.

#include "core/DateTimeRoutines.h"
#include "core/Interface.h"

#include <QString>

#include <vector>

class IDBAccess;
class IInstanceData;
class IPersistentObject;
class IPlaylist;
class IPlaylistVersionInfo;
class IStrings;

// One hour of a save of several: VersionInfo (never null) is the version saved against
// and, after, the one saved; Force saves over a newer one.
struct TDBPlaylistSave {
    TDateTime Slot = 0;
    Ref<IPlaylist> Playlist;
    Ref<IPlaylistVersionInfo> VersionInfo;
    bool Force = false;
};

class TDBPlaylistRequests {
public:
    TDBPlaylistRequests(IDBAccess& iAccess, const Ref<IInstanceData>& iInstance)
        : fAccess(iAccess)
        , fInstance(iInstance)
    {
    }

    Ref<IPlaylist> Get(TDateTime iSlot, const QString& iStation, int iSubPlaylist,
        Ref<IPlaylistVersionInfo>& oVersionInfo);
    Ref<IPlaylistVersionInfo> GetVersionInfo(
        const QString& iStation, TDateTime iSlot, int iSubPlaylist);
    // ioVersionInfo (a new one when null) is the version saved against and, after, the one
    // saved; iForce saves over a newer one.
    void Save(const QString& iStation, TDateTime iSlot, int iSubPlaylist,
        const Ref<IPlaylist>& iPlaylist, const Ref<IPlaylistVersionInfo>& ioVersionInfo,
        bool iForce);
    // The hours of one station in one request and one transaction: all are stored or
    // none (the first refusal raises, 409 when a newer version stands in a slot whose
    // save is not forced).
    void SaveSeveral(
        const QString& iStation, int iSubPlaylist, const std::vector<TDBPlaylistSave>& iSaves);
    Ref<IStrings> GetAttributes(const QString& iStation, TDateTime iSlot);
    void SaveAttributes(const QString& iStation, TDateTime iSlot, const Ref<IStrings>& iAttributes);

    // An empty version of the instance.
    static Ref<IPlaylistVersionInfo> NewVersionInfo(const Ref<IInstanceData>& iInstance);

private:
    // The body of a save: a copy of the playlist without other databases' items, its file
    // names as the database stores them, with the version.
    Ref<IPersistentObject> Upload(
        const Ref<IPlaylist>& iPlaylist, const Ref<IPlaylistVersionInfo>& iVersionInfo);
    // "DB_PLAYLIST_CHANGE" of a stored version.
    void Announce(TDateTime iSlot, int iSubPlaylist, const Ref<IPlaylistVersionInfo>& iVersionInfo);

    IDBAccess& fAccess;
    const Ref<IInstanceData>& fInstance;
};
