// The text playlist view over a 20-item playlist of a morning hour: start times from a
// base time, an underrun before a hard-timed news block, coloured jingles and one
// container opened into its content.

#include "gui/editors/TextPlaylistTreeView.h"

#include "playlist/ContainerPlaylistItem.h"
#include "playlist/FilePlaylistItem.h"
#include "playlist/Playlist.h"

#include "core/InstanceDataIntf.h"

#include <QHeaderView>

namespace {

Ref<IPlaylistItem> ShotItem(const Ref<IInstanceData>& iInstance, const QString& iTitle,
    const QString& iArtist, double iDuration)
{
    Ref<IFilePlaylistItem> item(
        static_cast<IFilePlaylistItem*>(NewObject<TFilePlaylistItem>(iInstance)));
    item->SetFilename(QStringLiteral("/music/%1.mp3").arg(iTitle));
    item->SetTitle(iTitle);
    item->SetArtist(iArtist);
    item->SetDuration(iDuration);
    return Ref<IPlaylistItem>(item.get());
}

} // namespace

QWidget* MakeTextPlaylistShot(const Ref<IInstanceData>& iInstance)
{
    const Ref<IPlaylist> playlist(static_cast<IPlaylist*>(NewObject<TPlaylist>(iInstance)));
    const struct {
        const char* Title;
        const char* Artist;
        double Duration;
    } songs[] = {
        { "Morning Light", "Harbour Lanes", 214 },
        { "Station ID", "", 8 },
        { "Paper Boats", "Juniper Row", 187 },
        { "Northern Wires", "The Quiet Engines", 243 },
        { "Slow Tide", "Mara Ellis", 201 },
        { "Weather Bed", "", 30 },
        { "Copper Sky", "Harbour Lanes", 228 },
        { "Open Road", "Fenwick & Vale", 196 },
        { "Glass Houses", "Juniper Row", 209 },
        { "Midday Trains", "The Quiet Engines", 254 },
        { "Lanterns", "Mara Ellis", 181 },
        { "Station ID", "", 8 },
        { "Second Wind", "Fenwick & Vale", 232 },
        { "Blue Hour", "Harbour Lanes", 219 },
        { "Small Hours", "Juniper Row", 205 },
        { "Long Way Home", "Mara Ellis", 238 },
        { "Evergreen", "The Quiet Engines", 192 },
        { "Last Light", "Fenwick & Vale", 226 },
    };
    for (const auto& song : songs) {
        const Ref<IPlaylistItem> item = ShotItem(iInstance, QString::fromUtf8(song.Title),
            QString::fromUtf8(song.Artist), song.Duration);
        if (!*song.Artist)
            item->SetColor(0x9CD8F4);
        playlist->Add(Ref<IInterface>(item.get()));
    }
    // The news at a hard time after the fifth song, as a container of three items.
    Ref<IContainerPlaylistItem> news(
        static_cast<IContainerPlaylistItem*>(NewObject<TContainerPlaylistItem>(iInstance)));
    news->SetTitle(QStringLiteral("News Block"));
    for (const char* title : { "News Opener", "Headlines", "Traffic and Travel" })
        news->GetPlaylist()->Add(
            Ref<IInterface>(ShotItem(iInstance, QString::fromUtf8(title), QString(), 45).get()));
    news->SetTiming(timHard);
    news->SetFixTime(7.0 / 24 + 1200 / 86400.0);
    playlist->Insert(5, Ref<IInterface>(static_cast<IPlaylistItem*>(news.get())));
    playlist->Insert(12,
        Ref<IInterface>(
            ShotItem(iInstance, QStringLiteral("Promo Drive Time"), QString(), 25).get()));
    playlist->SetBaseTime(7.0 / 24);

    auto* view = new TTextPlaylistTreeView(nullptr, playlist, QString(), iInstance);
    view->setWindowTitle(QStringLiteral("Playlist"));
    view->SetPlaylistOptions(
        view->PlaylistOptions() | TTextPlaylistTreeViewOptions { poUnderruns, poExpandContainers });
    view->UseColumns({ colNumber, colTime, colTitle, colArtist, colDuration, colFilename });
    view->resize(900, 620);
    return view;
}
