// The database program's playlist view over a morning hour of a SQLite library made for the
// shot: the library's songs (one customized), an item from elsewhere, a hard-timed news
// container opened into its content with the underrun before it, the first songs played
// and one skipped.

#include "DBShotLibrary.h"

#include "gui/database/common/DBTextPlaylistTreeView.h"

#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/intf/PlaylistIntf.h"
#include "playlist/intf/PlaylistItemIntf.h"

#include "core/ListIntf.h"

namespace {

// The library is built on the first call and kept until the program ends, because the returned
// view goes on using its access object after the shot method has finished.
TShotMusicLibrary& PlaylistViewShotLibrary()
{
    static TShotMusicLibrary sLibrary;
    return sLibrary;
}

} // namespace

QWidget* MakeDBPlaylistViewShot(const Ref<IInstanceData>& iInstance)
{
    TShotMusicLibrary& library = PlaylistViewShotLibrary();
    const struct {
        const char* Title;
        const char* Artist;
        double Seconds;
    } songs[] = { { "Morning Light", "Harbour Lanes", 214 }, { "Paper Boats", "Juniper Row", 187 },
        { "Northern Wires", "The Quiet Engines", 243 }, { "Slow Tide", "Mara Ellis", 201 },
        { "Copper Sky", "Harbour Lanes", 228 }, { "Open Road", "Fenwick & Vale", 196 },
        { "Glass Houses", "Juniper Row", 209 }, { "Midday Trains", "The Quiet Engines", 254 } };
    const Ref<IPlaylist> playlist = library.Instance->Factory().CreatePlaylist();
    for (const auto& song : songs)
        playlist->Add(
            library.Access->CreatePlaylistItem(library.AddSong(QString::fromUtf8(song.Title),
                                                   QString::fromUtf8(song.Artist), song.Seconds),
                false));
    // Index 5 is "Open Road" only while the list holds just the eight songs. The insert at 4
    // further down moves it to 6, so this customizing has to come first.
    playlist->GetItem(5)->SetCustomized(true);
    playlist->GetItem(5)->SetTitle(QStringLiteral("Open Road (Radio Edit)"));
    Ref<IPersistentObject> record = CreatePersistentObject();
    record->SetString(QStringLiteral("Class"), QStringLiteral("File"));
    const Ref<IPlaylistItem> outside
        = library.Instance->Factory().CreatePlaylistItemFromPersistentObject(record);
    outside->SetTitle(QStringLiteral("Listener Voicemail"));
    outside->SetItemType(pitVoice);
    outside->SetDuration(42);
    outside->AsFile()->SetFilename(library.Folder.File(QStringLiteral("voicemail.wav")));
    playlist->Insert(4, outside);
    // The record from the voice item is reused. Changing its class is enough, as it holds no other
    // value.
    record->SetString(QStringLiteral("Class"), QStringLiteral("Container"));
    const Ref<IPlaylistItem> news
        = library.Instance->Factory().CreatePlaylistItemFromPersistentObject(record);
    news->SetTitle(QStringLiteral("News Block"));
    news->SetItemType(pitNews);
    for (const char* title : { "News Opener", "Headlines", "Traffic and Travel" })
        Supports<IContainerLikePlaylistItem>(news)->GetPlaylist()->Add(
            library.Access->CreatePlaylistItem(
                library.AddSong(QString::fromUtf8(title), QStringLiteral("Newsroom"), 45), false));
    news->SetTiming(timHard);
    // Times are fractions of a day: 7/24 is 07:00 and 1800/86400 adds half an hour, giving 07:30.
    news->SetFixTime(7.0 / 24 + 1800 / 86400.0);
    // With the voicemail already in place, index 7 lies between "Open Road" and "Glass Houses".
    // The seven items ahead last 1311 seconds, about 21:51 from the 07:00 base time, which leaves
    // roughly eight minutes of underrun before 07:30.
    playlist->Insert(7, news);
    playlist->SetBaseTime(7.0 / 24);
    for (int i = 0; i < 3; ++i)
        Supports<IPersistentPlaylistItemMetadata>(playlist->GetSerializableListMetadata(i))
            ->SetState(i == 1 ? pisSkipped : pisPlayed);

    auto* view = new TDBTextPlaylistTreeView(nullptr, iInstance, QString(), library.Access);
    view->setWindowTitle(QStringLiteral("Playlist"));
    view->SetList(Ref<IBaseList>(playlist.get()));
    view->UseColumns({ colNumber, colTime, colID, colTitle, colArtist, colDuration });
    // Expanding works on rows that exist, so it follows SetList; it opens the news container onto
    // its three entries.
    view->expandAll();
    view->resize(900, 520);
    return view;
}
