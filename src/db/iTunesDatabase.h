#pragma once

// TiTunesDatabase (class ID "iTunes"): the browser of a music library kept as an XML
// property list ("MusicLibrary"). Connecting reads the whole file: the songs with a file
// location (web locations are left out), their paths decoded, put in composed Unicode
// form and mapped by the path substitution ("SubstPathFrom" to "SubstPathTo", either
// separator), and the playlists with the songs that were kept. A duplicate track or
// playlist ID is logged and the first one wins. Reconnecting reads the file again.
//
// Items are file items (the default import tasks without QMD and tilde data) named after
// the song; a search matches names and artists without regard to case; the playlist of an
// hour is the first library playlist whose name is "PlaylistPattern" expanded at the slot.
// The browse tree offers playlists, artists, albums, songs and genres. Every operation runs
// under the object's update lock while connected.

#include "db/BaseAutoLockingDatabase.h"
#include "app/ForeignDatabaseIntf.h"

#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>
#include <vector>

class TiTunesDatabase : public TBaseAutoLockingDatabase, public virtual IiTunesDatabase {
public:
    static const TClassInfo& ClassInfo();

    explicit TiTunesDatabase(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    QString GetUniqueID() override;
    QString GetFilename() override;
    void SetFilename(const QString& iValue) override;
    QString GetSubstPathFrom() override;
    void SetSubstPathFrom(const QString& iValue) override;
    QString GetSubstPathTo() override;
    void SetSubstPathTo(const QString& iValue) override;
    QString GetPlaylistPattern() override;
    void SetPlaylistPattern(const QString& iValue) override;

    // What a connection read (for tests and the benchmark): songs and playlists.
    std::size_t TrackCount();
    std::size_t PlaylistCount();

protected:
    ~TiTunesDatabase() override;

    QString GetDefaultCaption() override;
    void DoConnect() override;
    void DoDisconnect() override;
    Ref<IPlaylistItem> DoCreatePlaylistItem(const QString& iID) override;
    Ref<IPlaylist> DoGetPlaylist(TDateTime iSlot, int iSubPlaylist) override;
    Ref<IDatabaseSearchHandler> DoSearchItems(
        const TDatabaseSearchOptions& iOptions, const Ref<IPlaylist>& iResult) override;
    void DoFillDatabaseTree(
        IDatabaseTree& iTree, void* iParent, const TDatabaseNodeData& iParentData) override;

private:
    struct TTrack {
        std::int32_t TrackID = 0;
        QString Name;
        QString Artist;
        QString Album;
        std::int32_t DiscNumber = 0;
        std::int32_t TrackNumber = 0;
        std::int64_t TotalTime = 0;
        QString Filename;
        QString Genre;
    };
    struct TPlaylist {
        std::int32_t PlaylistID = 0;
        QString Name;
        std::vector<std::int32_t> Tracks;
    };
    enum TSongOrder { soName, soTrackNumber };

    Ref<IPlaylistItem> ItemOf(const TTrack& iTrack);
    Ref<IPlaylist> PlaylistOf(std::int32_t iPlaylistID);
    void AddSongs(
        IDatabaseTree& iTree, void* iParent, std::vector<const TTrack*> iSongs, TSongOrder iOrder);
    // Distinct non-empty values of iField among iSongs (equal but for case: the first),
    // sorted without regard to case.
    static QStringList Distinct(const std::vector<const TTrack*>& iSongs, QString TTrack::*iField);
    std::vector<const TTrack*> Songs(
        const std::function<bool(const TTrack&)>& iFilter = nullptr) const;

    QString fFilename;
    // Songs in the library's order, and their places by track ID.
    std::vector<TTrack> fTracks;
    QHash<std::int32_t, std::size_t> fTrackList;
    std::vector<TPlaylist> fPlaylistOrder;
    QHash<std::int32_t, std::size_t> fPlaylists;
    QString fSubstPathFrom;
    QString fSubstPathTo;
    QString fPlaylistPattern;
};
