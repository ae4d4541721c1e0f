/*
 * Presents an iTunes library file as a song database. DoConnect parses the property list into two
 * vectors, songs and playlists, each with a hash from ID to position. Item creation, playlist
 * lookup, search and the browse tree work from these tables until DoDisconnect empties them.
 * Vectors and hashes must change together, and playlists may hold only the IDs of loaded songs,
 * because the lookups rely on both. The tree is filled one level at a time: a node's type and data
 * tell DoFillDatabaseTree what to put below it.
 */
#include "db/iTunesDatabase.h"

#include "db/intf/DatabaseSearchHandlerIntf.h"
#include "db/intf/DatabaseTreeIntf.h"
#include "db/SyncDatabaseSearchHandler.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "core/ClassAttributes.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceAccess.h"
#include "core/PersistentAttributes.h"
#include "core/PersistentStorageIntf.h"
#include "core/SimpleXMLIntf.h"
#include "core/StringsAdapter.h"
#include "core/SystemLogIntf.h"
#include "core/TextRoutines.h"
#include "core/TextTemplate.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <functional>

namespace {

// The node types of the library's browse tree.
enum : std::uint8_t {
    // The type decides how a node's Data is read: an ID for songs and playlists, a bare value for
    // ntArtist, ntAlbum, ntArtistAll, ntGenre, ntGenreArtists and ntGenreAll, and comma text of
    // two or three values for ntArtistAlbum, ntGenreArtist, ntGenreAlbum, ntGenreArtistAll and
    // ntGenreArtistAlbum.
    ntDatabase = 0,
    ntSong = 1,
    ntPlaylists = 2,
    ntPlaylist = 3,
    ntArtists = 129,
    ntArtist = 130,
    ntAlbums = 131,
    ntAlbum = 132,
    ntAllSongs = 133,
    ntArtistAll = 134,
    ntArtistAlbum = 135,
    ntGenres = 136,
    ntGenre = 137,
    ntGenreArtists = 138,
    ntGenreArtist = 139,
    ntGenreArtistAlbum = 140,
    ntGenreArtistAll = 141,
    ntGenreAll = 142,
    ntGenreAlbum = 143,
};

// The one library file the system's default names, where it is.
QString DefaultLibraryFile()
{
    const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    const QString file = music + QStringLiteral("/iTunes/iTunes Music Library.xml");
    // A missing file gives an empty path, so the constructor does not preset a library that is not
    // there.
    return !music.isEmpty() && QFileInfo::exists(file) ? file : QString();
}

// Both separators read; "/" written.
QString Slashed(QString iPath)
{
    return iPath.replace(u'\\', u'/');
}

// The local path of a song's location; empty for anything that is no file (a stream).
QString LocationPath(const QString& iLocation)
{
    static const QString kLocalhost = QStringLiteral("file://localhost/");
    static const QString kFile = QStringLiteral("file://");
    const QString decoded = QUrl::fromPercentEncoding(iLocation.toUtf8());
    QString path;
    // The longer prefix is tried first, as the shorter one matches too and would leave "localhost"
    // in the path. The slash at its end is kept as the start of the path.
    if (decoded.startsWith(kLocalhost))
        path = decoded.mid(kLocalhost.size() - 1);
    else if (decoded.startsWith(kFile))
        path = decoded.mid(kFile.size());
    else
        return {};
    // "/C:/Music/..." is a drive path of the machine that wrote the library.
    if (path.size() >= 3 && path[0] == u'/' && path[1].isLetter() && path[2] == u':')
        path.remove(0, 1);
    // Composed form, so that an accented letter stored as letter plus accent equals the single
    // character in later comparisons.
    return Slashed(path.normalized(QString::NormalizationForm_C));
}

std::int32_t IntegerOf(const Ref<IPersistentObject>& iObject, const QString& iName)
{
    // A missing number reads as 0, and the value is cut to 32 bits.
    return static_cast<std::int32_t>(iObject->FindInteger(iName, 0));
}

QString TextOf(const Ref<IPersistentObject>& iObject, const QString& iName)
{
    return iObject->FindString(iName, QString()).normalized(QString::NormalizationForm_C);
}

} // namespace

const TClassInfo& TiTunesDatabase::ClassInfo()
{
    // The default of the playlist pattern stands here and in the constructor, so a change has to
    // be made in both.
    static const TClassInfo sInfo = TClassInfo::Of<TiTunesDatabase, TBaseAutoLockingDatabase>(
        "TiTunesDatabase",
        Attributes(ClassIDAttribute("iTunes"), ClassDescriptionAttribute("iTunes"),
            PersistentFields(
                Field(&TiTunesDatabase::fFilename, PersistentStringAttribute("MusicLibrary", "")),
                Field(&TiTunesDatabase::fSubstPathFrom,
                    PersistentStringAttribute("SubstPathFrom", "")),
                Field(&TiTunesDatabase::fSubstPathTo, PersistentStringAttribute("SubstPathTo", "")),
                Field(&TiTunesDatabase::fPlaylistPattern,
                    PersistentStringAttribute("PlaylistPattern", "K&V STROVEL-%Y-%M-%D-%h")))));
    return sInfo;
}

TiTunesDatabase::TiTunesDatabase(const Ref<IInstanceData>& iInstance)
    : TBaseAutoLockingDatabase(iInstance)
    , fFilename(DefaultLibraryFile())
    , fPlaylistPattern(QStringLiteral("K&V STROVEL-%Y-%M-%D-%h"))
{
}

TiTunesDatabase::~TiTunesDatabase()
{
    // Has to happen in this body: once it ends, the track tables are destroyed and virtual calls
    // no longer reach DoConnect and DoDisconnect of this class.
    StopConnector();
}

HRESULT TiTunesDatabase::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IiTunesDatabase>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseAutoLockingDatabase::QueryInterface(iIID, oObject);
}

QString TiTunesDatabase::GetDefaultCaption()
{
    return QStringLiteral("iTunes");
}

QString TiTunesDatabase::GetUniqueID()
{
    // The file name is part of the ID, so the items marked by ItemOf carry the name of the library
    // they came from.
    return QStringLiteral("iTunes:") + GetFilename();
}

QString TiTunesDatabase::GetFilename()
{
    return ReadField(fFilename);
}

void TiTunesDatabase::SetFilename(const QString& iValue)
{
    UpdateField(fFilename, iValue, ALL_CHANGES);
}

QString TiTunesDatabase::GetSubstPathFrom()
{
    return ReadField(fSubstPathFrom);
}

void TiTunesDatabase::SetSubstPathFrom(const QString& iValue)
{
    UpdateField(fSubstPathFrom, iValue, ALL_CHANGES);
}

QString TiTunesDatabase::GetSubstPathTo()
{
    return ReadField(fSubstPathTo);
}

void TiTunesDatabase::SetSubstPathTo(const QString& iValue)
{
    UpdateField(fSubstPathTo, iValue, ALL_CHANGES);
}

QString TiTunesDatabase::GetPlaylistPattern()
{
    return ReadField(fPlaylistPattern);
}

void TiTunesDatabase::SetPlaylistPattern(const QString& iValue)
{
    UpdateField(fPlaylistPattern, iValue, ALL_CHANGES);
}

std::size_t TiTunesDatabase::TrackCount()
{
    TReadScope read(this);
    return fTracks.size();
}

std::size_t TiTunesDatabase::PlaylistCount()
{
    TReadScope read(this);
    return fPlaylistOrder.size();
}

void TiTunesDatabase::DoConnect()
{
    // Separators are unified as in LocationPath, so that a prefix given with backslashes can
    // match.
    const QString substFrom = Slashed(fSubstPathFrom);
    const QString substTo = Slashed(fSubstPathTo);
    const Ref<ISXMLDocument> document = CreateXMLDocFromFile(fFilename);
    const Ref<ISXMLNode> root = document->GetDocumentElement();
    if (!root || root->GetNodeName() != u"plist")
        throw Exception(QStringLiteral("Not a property list file"));
    Ref<ISXMLNode> top;
    // Text and comment nodes have names that begin with "#"; the first other child is the top
    // value of the list.
    const Ref<ISXMLNodeList> children = root->GetChildNodes();
    for (int i = 0; i < children->GetCount() && !top; ++i)
        if (!children->GetItem(i)->GetNodeName().startsWith(u'#'))
            top = children->GetItem(i);
    if (!top)
        throw Exception(QStringLiteral("Property list is empty"));
    // A top value that is no dictionary gives no object here, which the next check reports as
    // missing tracks.
    const Ref<IPersistentObject> library = PlistNodeToPersistent(top)->AsObject();
    Ref<IPersistentObject> tracks;
    Ref<IPersistentArray> playlists;
    if (!library || !library->FindObject(QStringLiteral("Tracks"), tracks))
        throw Exception(QStringLiteral("The library has no Tracks dictionary"));
    if (!library->FindArray(QStringLiteral("Playlists"), playlists))
        throw Exception(QStringLiteral("The library has no Playlists array"));

    // Everything is gathered in local tables first, so that an exception on the way leaves the
    // members as they were.
    std::vector<TTrack> songs;
    QHash<std::int32_t, std::size_t> byID;
    // The dictionary's keys are not used; the ID is taken from each song's own "Track ID".
    const Ref<IPersistentArray> values = tracks->GetValues();
    songs.reserve(static_cast<std::size_t>(values->GetCount()));
    byID.reserve(values->GetCount());
    const Ref<ISystemLog> log = InstanceSystemLog(fInstance);
    for (int i = 0; i < values->GetCount(); ++i) {
        const Ref<IPersistentObject> song = values->GetItem(i)->AsObject();
        if (!song)
            continue;
        // Entries without a file, such as streams, are left out here, and through the check of IDs
        // below also from the playlists.
        QString path = LocationPath(song->FindString(QStringLiteral("Location"), QString()));
        if (path.isEmpty())
            continue;
        // Replaces the start of the path only: with "/Volumes/Music" to "D:/Music",
        // "/Volumes/Music/a.mp3" becomes "D:/Music/a.mp3". The comparison heeds case. An empty
        // prefix would match every path, so it is ruled out first.
        if (!substFrom.isEmpty() && path.startsWith(substFrom))
            path = substTo + path.mid(substFrom.size());
        TTrack track;
        track.TrackID = IntegerOf(song, QStringLiteral("Track ID"));
        track.Name = TextOf(song, QStringLiteral("Name"));
        track.Artist = TextOf(song, QStringLiteral("Artist"));
        track.Album = TextOf(song, QStringLiteral("Album"));
        track.DiscNumber = IntegerOf(song, QStringLiteral("Disc Number"));
        track.TrackNumber = IntegerOf(song, QStringLiteral("Track Number"));
        track.TotalTime = song->FindInteger(QStringLiteral("Total Time"), 0);
        track.Filename = path;
        track.Genre = TextOf(song, QStringLiteral("Genre"));
        // The first song with an ID stays. Songs without an ID read as 0, so they collide with
        // each other here.
        if (byID.contains(track.TrackID)) {
            if (log)
                log->Log(lcWarning,
                    QStringLiteral("iTunes: duplicate track ID: %1").arg(track.TrackID), {}, false);
            continue;
        }
        // The size before the push is the position the song is about to take, so the insert must
        // come first.
        byID.insert(track.TrackID, songs.size());
        songs.push_back(std::move(track));
    }

    std::vector<TPlaylist> lists;
    QHash<std::int32_t, std::size_t> listsByID;
    for (int i = 0; i < playlists->GetCount(); ++i) {
        const Ref<IPersistentObject> entry = playlists->GetItem(i)->AsObject();
        if (!entry)
            continue;
        TPlaylist list;
        list.PlaylistID = IntegerOf(entry, QStringLiteral("Playlist ID"));
        list.Name = TextOf(entry, QStringLiteral("Name"));
        Ref<IPersistentArray> items;
        // A playlist without items is kept, as an empty one.
        if (entry->FindArray(QStringLiteral("Playlist Items"), items))
            for (int k = 0; k < items->GetCount(); ++k)
                if (const Ref<IPersistentObject> item = items->GetItem(k)->AsObject()) {
                    const std::int32_t id = IntegerOf(item, QStringLiteral("Track ID"));
                    // IDs that were not loaded are dropped. Later code looks tracks up with
                    // fTrackList.value(), which for an unknown ID would give 0 and thus the first
                    // song.
                    if (byID.contains(id))
                        list.Tracks.push_back(id);
                }
        if (listsByID.contains(list.PlaylistID)) {
            if (log)
                log->Log(lcWarning,
                    QStringLiteral("iTunes: duplicate playlist ID: %1").arg(list.PlaylistID), {},
                    false);
            continue;
        }
        listsByID.insert(list.PlaylistID, lists.size());
        lists.push_back(std::move(list));
    }
    // The four members are replaced together, since the hashes hold positions in the vectors.
    fTracks = std::move(songs);
    fTrackList = std::move(byID);
    fPlaylistOrder = std::move(lists);
    fPlaylists = std::move(listsByID);
}

void TiTunesDatabase::DoDisconnect()
{
    fTracks.clear();
    fTrackList.clear();
    fPlaylistOrder.clear();
    fPlaylists.clear();
}

Ref<IPlaylistItem> TiTunesDatabase::ItemOf(const TTrack& iTrack)
{
    const Ref<IFactory> factory = InstanceFactory(fInstance);
    TFileImportTasks tasks = factory->GetDefaultImportTasks();
    tasks.Exclude(fitQMD).Exclude(fitTilde);
    const Ref<IPlaylistItem> item
        = factory->CreatePlaylistItemFromFile(iTrack.Filename, tasks, Ref<IItemLookup>());
    // Set after the import, so that the library's title, artist and duration replace what the file
    // gave. Total Time is in milliseconds: 215000 becomes 215.0 seconds.
    item->SetTitle(iTrack.Name);
    item->SetArtist(iTrack.Artist);
    item->SetDuration(static_cast<double>(iTrack.TotalTime) / 1000.0);
    item->SetDatabase(GetUniqueID());
    item->SetDatabaseID(QString::number(iTrack.TrackID));
    return item;
}

Ref<IPlaylistItem> TiTunesDatabase::DoCreatePlaylistItem(const QString& iID)
{
    bool ok = false;
    const std::int32_t id = iID.toInt(&ok);
    // Text that is no number and a number that is unknown both end as cend() and raise the same
    // exception.
    const auto found = ok ? fTrackList.constFind(id) : fTrackList.cend();
    if (found == fTrackList.cend())
        throw Exception(QStringLiteral("Invalid id: %1").arg(iID));
    return ItemOf(fTracks[*found]);
}

Ref<IPlaylist> TiTunesDatabase::PlaylistOf(std::int32_t iPlaylistID)
{
    const auto found = fPlaylists.constFind(iPlaylistID);
    if (found == fPlaylists.cend())
        throw Exception(QStringLiteral("Invalid playlist id: %1").arg(iPlaylistID));
    const Ref<IPlaylist> playlist = InstanceFactory(fInstance)->CreatePlaylist();
    // DoConnect let only loaded IDs into the list, so value() finds a position. A track listed
    // twice gives two items.
    for (std::int32_t id : fPlaylistOrder[*found].Tracks)
        playlist->Add(Ref<IInterface>(ItemOf(fTracks[fTrackList.value(id)])));
    return playlist;
}

Ref<IPlaylist> TiTunesDatabase::DoGetPlaylist(TDateTime iSlot, int)
{
    // The pattern is expanded for the slot's time and must equal a playlist's name exactly, case
    // included; of several with that name the first in the file wins.
    const QString name = ExpandTextTemplate(fPlaylistPattern, fInstance, 0, QString(), iSlot, 0);
    for (const TPlaylist& list : fPlaylistOrder)
        if (list.Name == name)
            return PlaylistOf(list.PlaylistID);
    // No matching playlist is no error here: the caller gets an empty one, while PlaylistOf throws
    // for an unknown ID.
    return InstanceFactory(fInstance)->CreatePlaylist();
}

Ref<IDatabaseSearchHandler> TiTunesDatabase::DoSearchItems(
    const TDatabaseSearchOptions& iOptions, const Ref<IPlaylist>& iResult)
{
    // An empty term returns the whole library. Otherwise the title or the artist has to contain
    // the term, whatever its case; the album is not searched.
    for (const TTrack& track : fTracks)
        if (iOptions.Term.isEmpty() || track.Name.contains(iOptions.Term, Qt::CaseInsensitive)
            || track.Artist.contains(iOptions.Term, Qt::CaseInsensitive))
            iResult->Add(Ref<IInterface>(ItemOf(track)));
    // The songs are all added by now; the base class supplies the handler that is returned.
    return TBaseAutoLockingDatabase::DoSearchItems(iOptions, iResult);
}

std::vector<const TiTunesDatabase::TTrack*> TiTunesDatabase::Songs(
    const std::function<bool(const TTrack&)>& iFilter) const
{
    // The pointers lead into fTracks and hold only as long as that vector is not changed. A null
    // filter lets all songs through.
    std::vector<const TTrack*> songs;
    for (const TTrack& track : fTracks)
        if (!iFilter || iFilter(track))
            songs.push_back(&track);
    return songs;
}

QStringList TiTunesDatabase::Distinct(
    const std::vector<const TTrack*>& iSongs, QString TTrack::*iField)
{
    QStringList values;
    QSet<QString> seen;
    for (const TTrack* track : iSongs) {
        const QString& value = track->*iField;
        if (value.isEmpty())
            continue;
        // Values that differ only in case share one entry, spelled as first met: "ABBA" followed
        // by "Abba" gives "ABBA". Empty values add none.
        const QString key = value.toCaseFolded();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        values.append(value);
    }
    std::stable_sort(values.begin(), values.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return values;
}

void TiTunesDatabase::AddSongs(
    IDatabaseTree& iTree, void* iParent, std::vector<const TTrack*> iSongs, TSongOrder iOrder)
{
    // iSongs is this method's own copy, so sorting it leaves the caller's list and fTracks as they
    // are.
    if (iOrder == soName)
        std::stable_sort(iSongs.begin(), iSongs.end(),
            [](const TTrack* a, const TTrack* b) { return a->Name < b->Name; });
    else
        std::stable_sort(iSongs.begin(), iSongs.end(), [](const TTrack* a, const TTrack* b) {
            // Disc goes before track: disc 1, track 9 precedes disc 2, track 1. Missing numbers
            // are 0 and come first; ties are settled by name.
            if (a->DiscNumber != b->DiscNumber)
                return a->DiscNumber < b->DiscNumber;
            if (a->TrackNumber != b->TrackNumber)
                return a->TrackNumber < b->TrackNumber;
            return a->Name < b->Name;
        });
    const Ref<IDatabase> self(static_cast<IDatabase*>(this));
    for (const TTrack* track : iSongs) {
        TDatabaseNodeData node;
        node.Database = self;
        node.NodeType = ntSong;
        // A track number of 0 means that none was given, so the bare name is shown; track 7 gives
        // "7 - " and the name.
        node.Caption = iOrder == soTrackNumber && track->TrackNumber > 0
            ? QStringLiteral("%1 - %2").arg(track->TrackNumber).arg(track->Name)
            : track->Name;
        node.Duration = static_cast<double>(track->TotalTime) / 1000.0;
        // The track ID as text, the form that DoCreatePlaylistItem parses.
        node.Data = QString::number(track->TrackID);
        iTree.AddNode(iParent, node);
    }
}

void TiTunesDatabase::DoFillDatabaseTree(
    IDatabaseTree& iTree, void* iParent, const TDatabaseNodeData& iParentData)
{
    const Ref<IDatabase> self(static_cast<IDatabase*>(this));
    // Adds a node that can be opened; its own children come from a later call that has this node
    // as the parent.
    auto folder = [&](std::uint8_t iType, const QString& iCaption, const QString& iData) {
        TDatabaseNodeData node;
        node.Database = self;
        node.NodeType = iType;
        node.Caption = iCaption;
        node.Data = iData;
        node.ExpectChildren = true;
        iTree.AddNode(iParent, node);
    };
    // One node per distinct value, its data the values that lead to it.
    auto folders
        = [&](std::uint8_t iType, const QStringList& iValues, const QStringList& iPrefix = {}) {
              for (const QString& value : iValues)
                  folder(iType, value,
                      iPrefix.isEmpty()
                          ? value
                          : TStringsAdapter::LinesToCommaText(iPrefix + QStringList { value }));
          };
    // Split for every node, but used only for types that hold several values. A bare value may
    // contain commas itself, so those cases compare iParentData.Data as a whole.
    const QStringList data = TStringsAdapter::CommaTextToLines(iParentData.Data);
    // Guards the indexing of data below: with another number of values the node gets no children.
    auto needs = [&](int iCount) { return data.size() == iCount; };
    const QString all = _("All");
    switch (iParentData.NodeType) {
    case ntDatabase:
        folder(ntPlaylists, _("Playlists"), {});
        folder(ntArtists, _("Artists"), {});
        folder(ntAlbums, _("Albums"), {});
        folder(ntAllSongs, _("Songs"), {});
        folder(ntGenres, _("Genres"), {});
        break;
    case ntPlaylists:
        for (const TPlaylist& list : fPlaylistOrder)
            folder(ntPlaylist, list.Name, QString::number(list.PlaylistID));
        break;
    case ntPlaylist: {
        const auto found = fPlaylists.constFind(iParentData.Data.toInt());
        if (found == fPlaylists.cend())
            break;
        for (std::int32_t id : fPlaylistOrder[*found].Tracks) {
            const TTrack& track = fTracks[fTrackList.value(id)];
            TDatabaseNodeData node;
            node.Database = self;
            node.NodeType = ntSong;
            // Songs of a playlist keep its order and show the artist, which is why AddSongs, which
            // sorts, is not used.
            node.Caption = QStringLiteral("%1 - %2").arg(track.Artist, track.Name);
            node.Duration = static_cast<double>(track.TotalTime) / 1000.0;
            node.Data = QString::number(track.TrackID);
            iTree.AddNode(iParent, node);
        }
        break;
    }
    case ntArtists:
        folder(ntAllSongs, all, {});
        folders(ntArtist, Distinct(Songs(), &TTrack::Artist));
        break;
    case ntArtist: {
        // Caption and Data are the same for this node, as folders() got no prefix for it.
        const QString artist = iParentData.Caption;
        // Gets the bare artist, since ntArtistAll compares its whole Data; the album nodes beside
        // it carry artist and album.
        folder(ntArtistAll, all, artist);
        folders(ntArtistAlbum,
            Distinct(Songs([&](const TTrack& t) { return t.Artist == artist; }), &TTrack::Album),
            { artist });
        break;
    }
    case ntAlbums:
        folder(ntAllSongs, all, {});
        folders(ntAlbum, Distinct(Songs(), &TTrack::Album));
        break;
    case ntAlbum:
        AddSongs(iTree, iParent,
            Songs([&](const TTrack& t) { return t.Album == iParentData.Data; }), soTrackNumber);
        break;
    case ntAllSongs:
        AddSongs(iTree, iParent, Songs(), soName);
        break;
    case ntArtistAll:
        AddSongs(iTree, iParent,
            Songs([&](const TTrack& t) { return t.Artist == iParentData.Data; }), soName);
        break;
    case ntArtistAlbum:
        if (needs(2))
            AddSongs(iTree, iParent,
                Songs([&](const TTrack& t) { return t.Artist == data[0] && t.Album == data[1]; }),
                soTrackNumber);
        break;
    case ntGenres:
        // "All" leads to the artists of the whole library, so no genre is handed on.
        folder(ntArtists, all, {});
        folders(ntGenre, Distinct(Songs(), &TTrack::Genre));
        break;
    case ntGenre: {
        const QString genre = iParentData.Data;
        const auto ofGenre = Songs([&](const TTrack& t) { return t.Genre == genre; });
        folder(ntGenreArtists, all, genre);
        folders(ntGenreArtist, Distinct(ofGenre, &TTrack::Artist), { genre });
        break;
    }
    case ntGenreArtists: {
        const QString genre = iParentData.Data;
        // This type is reached through "All" below a genre and lists that genre's albums over all
        // artists, not its artists.
        folder(ntGenreAll, all, genre);
        folders(ntGenreAlbum,
            Distinct(Songs([&](const TTrack& t) { return t.Genre == genre; }), &TTrack::Album),
            { genre });
        break;
    }
    case ntGenreArtist:
        if (needs(2)) {
            // Hands on the genre and artist pair as it stands, for ntGenreArtistAll to split
            // again.
            folder(ntGenreArtistAll, all, iParentData.Data);
            folders(ntGenreArtistAlbum,
                Distinct(Songs([&](const TTrack& t) {
                    return t.Genre == data[0] && t.Artist == data[1];
                }),
                    &TTrack::Album),
                { data[0], data[1] });
        }
        break;
    case ntGenreArtistAlbum:
        if (needs(3))
            AddSongs(iTree, iParent, Songs([&](const TTrack& t) {
                return t.Genre == data[0] && t.Artist == data[1] && t.Album == data[2];
            }),
                soTrackNumber);
        break;
    case ntGenreArtistAll:
        if (needs(2))
            AddSongs(iTree, iParent,
                Songs([&](const TTrack& t) { return t.Genre == data[0] && t.Artist == data[1]; }),
                soTrackNumber);
        break;
    case ntGenreAll:
        AddSongs(iTree, iParent,
            Songs([&](const TTrack& t) { return t.Genre == iParentData.Data; }), soName);
        break;
    case ntGenreAlbum:
        if (needs(2))
            AddSongs(iTree, iParent,
                Songs([&](const TTrack& t) { return t.Genre == data[0] && t.Album == data[1]; }),
                soTrackNumber);
        break;
    // Songs and unknown types get nothing below them.
    default:
        break;
    }
}
