// The text playlist view over a 20-item playlist of a morning hour: start times from a
// base time, an underrun before a hard-timed news block, coloured jingles and one
// container opened into its content; and the region and news container pages of the
// item dialog, on an instance of their own with three regions and a playlist factory.

#include "../GuiFixture.h"
#include "support/PlaylistStorageFactory.h"

#include "gui/editors/NewsContainerEditPlaylistItemPageForm.h"
#include "gui/editors/RegionContainerEditPlaylistItemPageForm.h"
#include "gui/framework/TextPlaylistTreeView.h"

#include "playlist/ContainerPlaylistItem.h"
#include "playlist/FilePlaylistItem.h"
#include "playlist/NewsContainerPlaylistItem.h"
#include "playlist/Playlist.h"
#include "playlist/RegionContainerPlaylistItem.h"

#include "core/StringsIntf.h"

#include "core/InstanceDataIntf.h"

#include <QHeaderView>
#include <QTabWidget>

namespace {

// Builds a file item from a title, an artist and a duration in seconds. The file name is derived
// from the title, so "Tide Times" gives "/music/Tide Times.mp3", and items with the same title
// share one path. The file need not exist: title, artist and duration are set by hand here.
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

// Three regions, the shot program's modules (for the skin), a factory of playlists.
class TPagesInstance : public TGuiInstance {
public:
    // The base class takes its factory as a plain pointer. Members are constructed before this
    // body runs, so fFactory exists when its address is handed over, and as a member it lives as
    // long as the instance does.
    explicit TPagesInstance(const Ref<IInstanceData>& iShots)
        : fShots(iShots)
    {
        UseFactory(&fFactory);
        SetModules(iShots->GetModules());
    }
    // Makes a new list on each call, so a caller that changes its list does not change the next
    // one. The region page shot counts the regions from 1 in this order: 1 is North, 2 South, 3
    // Coast.
    Ref<IStrings> GetRegionNames() override
    {
        Ref<IStrings> names = CreateStrings();
        for (const char* name : { "North", "South", "Coast" })
            names->Add(QString::fromLatin1(name));
        return names;
    }
    // The flag makes no difference here: both queries give the same three names.
    Ref<IStrings> GetEffectiveRegionNames(bool) override { return GetRegionNames(); }

private:
    // Held so that the shots' instance, whose modules this one uses, stays referenced for as long
    // as this one lives.
    Ref<IInstanceData> fShots;
    // Bound to this very instance, so what it makes belongs here and not to the shots' instance.
    TStorageFactory fFactory { Instance() };
};

// Lives as long as the program: the pages keep references to it.
TPagesInstance& PagesInstance(const Ref<IInstanceData>& iShots)
{
    // Only the first call uses iShots; later calls get the instance made then, whatever they pass.
    static auto* sInstance = new TPagesInstance(iShots);
    return *sInstance;
}

} // namespace

// The regions' contents add up to 135 s for North, 60 s for South and 134.6 s for Coast, so the
// page has a clear difference and a very small one to show. The 120 s filler is longer than
// South's content and shorter than the other two.
QWidget* MakeRegionContainerPageShot(const Ref<IInstanceData>& iInstance)
{
    const Ref<IInstanceData> instance = PagesInstance(iInstance).Self();
    const Ref<IPlaylistItem> item(static_cast<IRegionContainerPlaylistItem*>(
        NewObject<TRegionContainerPlaylistItem>(instance)));
    // The same object through its other interface: title and page loading go through item, the
    // regions' contents and the filler through regions.
    const Ref<IRegionContainerPlaylistItem> regions = Supports<IRegionContainerPlaylistItem>(item);
    item->SetTitle(QStringLiteral("Regional News"));
    const struct {
        int Region;
        const char* Title;
        double Duration;
    } entries[] = {
        { 1, "North Headlines", 95 },
        { 1, "North Weather", 40 },
        { 2, "South Headlines", 60 },
        { 3, "Coast Headlines", 94.6 },
        { 3, "Tide Times", 40 },
    };
    // Region picks the content list, so entries with the same number follow each other in one
    // region in the order of the table.
    for (const auto& entry : entries)
        regions->GetContent(static_cast<std::uint8_t>(entry.Region))
            ->Add(Ref<IInterface>(
                ShotItem(instance, QString::fromUtf8(entry.Title), QString(), entry.Duration)
                    .get()));
    regions->SetAutoFillMethod(afmFillerFadeOut);
    regions->SetFiller(ShotItem(instance, QStringLiteral("News Bed"), QString(), 120));
    auto* page = new TRegionContainerEditPlaylistItemPageForm(nullptr, instance);
    // The item is complete before it is loaded: contents, fill method and filler are all set
    // above. The same item is passed in both item places.
    page->LoadItem(item, {}, item, {});
    page->resize(640, 460);
    return page;
}

QWidget* MakeNewsContainerPageShot(const Ref<IInstanceData>& iInstance)
{
    const Ref<IInstanceData> instance = PagesInstance(iInstance).Self();
    // Made in the pages' instance, like the items put into it, so that the page and its items
    // share one factory and one set of regions.
    const Ref<IPlaylistItem> item(
        static_cast<INewsContainerPlaylistItem*>(NewObject<TNewsContainerPlaylistItem>(instance)));
    const Ref<INewsContainerPlaylistItem> news = Supports<INewsContainerPlaylistItem>(item);
    news->SetItem(ncirOpener,
        ShotItem(instance, QStringLiteral("News Opener"), QStringLiteral("Station"), 8));
    news->SetItem(ncirMusicBed, ShotItem(instance, QStringLiteral("News Bed"), QString(), 240));
    news->SetItem(ncirCloser,
        ShotItem(instance, QStringLiteral("News Closer"), QStringLiteral("Station"), 5));
    auto* page = new TNewsContainerEditPlaylistItemPageForm(nullptr, instance);
    page->LoadItem(item, {}, item, {});
    // Index 1 is the second tab. The tab widget is looked up by its type, so the page must contain
    // one, and a second one added to the page could change which is found.
    page->findChild<QTabWidget*>()->setCurrentIndex(1);
    page->resize(680, 260);
    return page;
}

// The table gives 18 items and two more are inserted below, the news block and the promo.
// Positions matter: the second insertion counts the first one, so changing their order moves the
// promo.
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
        // An empty artist marks the entries that are not songs: both "Station ID" items and
        // "Weather Bed" get the colour, the others keep their default.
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
    // Times are fractions of a day: 7/24 is 07:00 and 1200/86400 adds 20 minutes, so the news is
    // due at 07:20. The five items before it last 214 + 8 + 187 + 243 + 201 = 853 s, which from
    // the base time of 07:00 ends at 07:14:13 and leaves about 347 s uncovered. Longer items
    // before the news would shrink that underrun or remove it.
    news->SetFixTime(7.0 / 24 + 1200 / 86400.0);
    playlist->Insert(5, Ref<IInterface>(static_cast<IPlaylistItem*>(news.get())));
    // Index 12 counts the news block already at 5, so the promo lands between "Lanterns" and the
    // second "Station ID".
    playlist->Insert(12,
        Ref<IInterface>(
            ShotItem(iInstance, QStringLiteral("Promo Drive Time"), QString(), 25).get()));
    playlist->SetBaseTime(7.0 / 24);

    auto* view = new TTextPlaylistTreeView(nullptr, playlist, QString(), iInstance);
    view->setWindowTitle(QStringLiteral("Playlist"));
    // The two options are added to the view's own defaults, which stay on: one for the gap before
    // the news, one for the content of the news block.
    view->SetPlaylistOptions(
        view->PlaylistOptions() | TTextPlaylistTreeViewOptions { poUnderruns, poExpandContainers });
    view->UseColumns({ colNumber, colTime, colTitle, colArtist, colDuration, colFilename });
    view->resize(900, 620);
    return view;
}
