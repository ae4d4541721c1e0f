// The container pages of the item properties dialog on real container items: what each
// page shows of the clone it edits and what reaches the clone, the region tabs' captions
// and the filler box, the news imaging boxes.

#include "TextPlaylistFixture.h"

#include "gui/editors/AutoFileContainerEditPlaylistItemPageForm.h"
#include "gui/editors/ContainerEditPlaylistItemPageForm.h"
#include "gui/editors/NewsContainerEditPlaylistItemPageForm.h"
#include "gui/editors/PlaylistItemEdit.h"
#include "gui/editors/RegionContainerEditPlaylistItemPageForm.h"
#include "gui/editors/RegionTabCaptions.h"
#include "gui/framework/TextPlaylistTreeView.h"

#include "gui/framework/Clipboard.h"
#include "gui/framework/ListDragMimeData.h"

#include "playlist/AutoFileContainerPlaylistItem.h"
#include "playlist/HookContainerPlaylistItem.h"
#include "playlist/NewsContainerPlaylistItem.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QLineEdit>
#include <QMimeData>
#include <QTabBar>

namespace {

// Pages of the item properties dialog are loaded with real container items, changed through their
// controls or by drops, and compared with the item afterwards. They differ in when a change
// arrives: the region page works on copies until SaveItem, the news page's boxes write at once,
// and the plain container page shows the item's own playlist. Drops come in two kinds, from a view
// inside the program and as a playlist from outside. Where a test compares pointers, it is asking
// whether an item was cloned or taken itself.
class ContainerPagesTest : public TextPlaylistTest {
protected:
    void TearDown() override
    {
        // The runner is static and would stay set for later tests, so an empty one is put back
        // after each test.
        TContainerEditPlaylistItemPageForm::SetMixEditorRunner({});
        TextPlaylistTest::TearDown();
    }
    // Items from another playlist view inside the program, as a drag carries them.
    std::unique_ptr<TTextPlaylistTreeView> SourceView(const QStringList& iTitles)
    {
        // The source playlist is kept in a member so that tests can compare a dropped item with
        // the original. Another call replaces it.
        fSource = NewPlaylist();
        for (const QString& title : iTitles)
            fSource->Add(Ref<IInterface>(NewFile(title).get()));
        auto view = std::make_unique<TTextPlaylistTreeView>(
            nullptr, fSource, QString(), fInstance.Self());
        // A drag carries the selected items, so all of them are selected here.
        view->selectAll();
        return view;
    }
    static std::unique_ptr<QMimeData> DragFrom(QWidget* iSource)
    {
        // The data is made from the widget alone, so the caller must keep the source view alive
        // until the drop is done.
        auto mime = std::make_unique<TListDragMimeData>(iSource);
        return mime;
    }
    // A playlist from outside the program, in its clipboard format.
    std::unique_ptr<QMimeData> OutsideDrop(const QStringList& iTitles)
    {
        const Ref<IPlaylist> playlist = NewPlaylist();
        for (const QString& title : iTitles)
            playlist->Add(Ref<IInterface>(NewFile(title).get()));
        // This kind has no source view behind it: the playlist is written into the data, and the
        // local one may go. The caller owns the result.
        return std::unique_ptr<QMimeData>(CreatePlaylistMimeData(fInstance.Self(), playlist));
    }

    Ref<IPlaylist> fSource;
};

TEST(RegionTabCaptionsTest, CaptionsTellTheDurationOrTheShortfallBeyondTheGracePeriod)
{
    // The longest region, North with 300 seconds, is the measure. South lacks 120 seconds, more
    // than the grace period of 1, and shows "- 2:00". West lacks only 0.5 seconds and shows its
    // own duration, rounded to 5:00. East, whose flag is false, shows just its name.
    const std::vector<TRegionTabInfo> regions = {
        { "North", 300, true },
        { "South", 180, true },
        { "West", 299.5, true },
        { "East", 0, false },
    };
    EXPECT_EQ(RegionTabCaptions(regions, 1.0),
        (QStringList { "North (5:00)", "South (- 2:00)", "West (5:00)", "East" }));
    // With a grace period of 200 seconds South's missing 120 are tolerated, so its duration of 180
    // seconds is shown.
    EXPECT_EQ(RegionTabCaptions(regions, 200)[1], QStringLiteral("South (3:00)"));
}

TEST_F(ContainerPagesTest, TheRegionPageShowsATabPerRegionAndSavesContentAndFiller)
{
    const Ref<IPlaylistItem> item = NewRegionContainer();
    const Ref<IRegionContainerPlaylistItem> regions = Supports<IRegionContainerPlaylistItem>(item);
    // Regions are numbered from 1 and tabs from 0, so region 3 is found at tab 2 further down.
    regions->GetContent(1)->Add(Ref<IInterface>(NewFile(QStringLiteral("Long"), {}, 300).get()));
    regions->GetContent(2)->Add(Ref<IInterface>(NewFile(QStringLiteral("Short"), {}, 180).get()));
    regions->SetAutoFillMethod(afmSilence);
    TRegionContainerEditPlaylistItemPageForm page(nullptr, fInstance.Self());
    ASSERT_TRUE(page.SupportsItem(item, {}));
    page.LoadItem(item, {}, item, {});
    ASSERT_EQ(page.Tabs()->count(), 3);
    EXPECT_EQ(page.Tabs()->tabText(0), QStringLiteral("North (5:00)"));
    EXPECT_EQ(page.Tabs()->tabText(1), QStringLiteral("South (- 2:00)"));
    EXPECT_EQ(page.Tabs()->tabText(2), QStringLiteral("West"));
    EXPECT_EQ(page.ContentView()->Model()->rowCount(), 1);
    EXPECT_EQ(page.AutoFillMethod()->currentIndex(), 1);

    // The page edits its own copies; a change of one renames its tab.
    page.Content(3)->Add(Ref<IInterface>(NewFile(QStringLiteral("Extra"), {}, 300).get()));
    // The caption follows the change with a delay, so the test waits for it. With 300 seconds West
    // is now as long as North and has no shortfall to show.
    EXPECT_TRUE(
        ServeUntil([&] { return page.Tabs()->tabText(2) == QStringLiteral("West (5:00)"); }));
    // HasContent is asked first, so GetContent is not called for a region that has none. Either
    // way the item must not know the new entry before SaveItem.
    EXPECT_FALSE(regions->HasContent(3) && regions->GetContent(3)->GetCount() > 0);
    page.Tabs()->setCurrentIndex(2);
    // Changing the tab puts the page's own copy into the view, not the playlist of the item.
    EXPECT_EQ(page.ContentView()->Playlist().get(), page.Content(3).get());

    // A drag of two items from a playlist view gives a clone of the first as the filler;
    // from outside only a playlist of one item is taken.
    auto source = SourceView({ "Filler A", "Filler B" });
    const auto drag = DragFrom(source.get());
    ASSERT_TRUE(page.DropFiller(drag.get()));
    ASSERT_TRUE(page.Filler());
    EXPECT_EQ(page.Filler()->GetTitle(), QStringLiteral("Filler A"));
    EXPECT_NE(page.Filler().get(), fSource->GetItem(0).get()) << "a clone";
    EXPECT_EQ(page.FillerBox()->text(), QStringLiteral("Filler A"));
    // A refused drop must leave the present filler as it is, which the next check confirms.
    EXPECT_FALSE(page.DropFiller(OutsideDrop({ "One", "Two" }).get()));
    EXPECT_EQ(page.Filler()->GetTitle(), QStringLiteral("Filler A"));
    EXPECT_TRUE(page.DropFiller(OutsideDrop({ "Bed" }).get()));
    EXPECT_EQ(page.Filler()->GetTitle(), QStringLiteral("Bed"));

    page.AutoFillMethod()->setCurrentIndex(2);
    // SaveItem carries the copies, the fill method and the filler to the item together: index 2 of
    // the box arrives as afmFillerFadeOut, as index 1 stood for afmSilence after loading.
    page.SaveItem();
    EXPECT_EQ(regions->GetContent(3)->GetCount(), 1);
    EXPECT_EQ(regions->GetAutoFillMethod(), afmFillerFadeOut);
    ASSERT_TRUE(regions->GetFiller());
    EXPECT_EQ(regions->GetFiller()->GetTitle(), QStringLiteral("Bed"));

    // Clearing brings the hint back into the box, and the next SaveItem has to remove the filler
    // from the item too, not just skip an empty one.
    page.btnFillerClearClick();
    EXPECT_EQ(page.FillerBox()->text(), QStringLiteral("(Drag and drop an item here)"));
    page.SaveItem();
    EXPECT_FALSE(regions->GetFiller());
}

TEST_F(ContainerPagesTest, ClearingANewsImagingItemReachesTheCloneAtOnce)
{
    const Ref<IPlaylistItem> item(static_cast<INewsContainerPlaylistItem*>(
        NewObject<TNewsContainerPlaylistItem>(fInstance.Self())));
    const Ref<INewsContainerPlaylistItem> news = Supports<INewsContainerPlaylistItem>(item);
    news->SetItem(ncirOpener, NewFile(QStringLiteral("News Opener"), QStringLiteral("Station")));
    news->GetContent()->Add(Ref<IInterface>(NewFile(QStringLiteral("Headline")).get()));
    TNewsContainerEditPlaylistItemPageForm page(nullptr, fInstance.Self());
    ASSERT_TRUE(page.SupportsItem(item, {}));
    page.LoadItem(item, {}, item, {});
    TPlaylistItemEdit* opener = page.ItemBox(ncirOpener);
    EXPECT_EQ(opener->text(), QStringLiteral("Station - News Opener"));
    EXPECT_TRUE(opener->ClearAction()->isEnabled());
    EXPECT_FALSE(page.ItemBox(ncirCloser)->ClearAction()->isEnabled()) << "nothing to clear";
    EXPECT_EQ(page.ContentView()->Model()->rowCount(), 1);

    // SaveItem is not called anywhere in this test, so whatever changes in the item was written by
    // the box itself.
    opener->ClearClick();
    EXPECT_FALSE(news->GetItem(ncirOpener)) << "without a save of the page";
    EXPECT_EQ(opener->text(), QString());
    EXPECT_FALSE(opener->EditAction()->isEnabled());

    // A drop from a playlist view takes the first item itself, again at once.
    auto source = SourceView({ "Closer", "Other" });
    EXPECT_TRUE(page.ItemBox(ncirCloser)->DropData(DragFrom(source.get()).get()));
    // Equal pointers show that the item is taken as it is, unlike the region page's filler, which
    // is a clone.
    EXPECT_EQ(news->GetItem(ncirCloser).get(), fSource->GetItem(0).get());
    // An empty playlist has no first item to take, so the drop is refused.
    EXPECT_FALSE(page.ItemBox(ncirBumper)->DropData(OutsideDrop({}).get())) << "an empty playlist";
}

TEST_F(ContainerPagesTest, TheContainerPageEditsTheContentInPlace)
{
    const Ref<IPlaylistItem> container = NewContainer({ "A", "B" });
    const Ref<IPlaylistItem> hooks(static_cast<IHookContainerPlaylistItem*>(
        NewObject<THookContainerPlaylistItem>(fInstance.Self())));
    // The runner does nothing, so the mix editor can be on offer without a window being opened. It
    // is installed before the page is made and loaded.
    TContainerEditPlaylistItemPageForm::SetMixEditorRunner(
        [](QWidget*, const Ref<IPlaylist>&, bool) {});
    TContainerEditPlaylistItemPageForm page(nullptr, fInstance.Self());
    EXPECT_TRUE(page.SupportsItem(container, {}));
    EXPECT_FALSE(page.SupportsItem(NewRegionContainer(), {}));
    EXPECT_FALSE(page.SupportsItem(NewFile(QStringLiteral("Song")), {}));

    page.LoadItem(container, {}, container, {});
    EXPECT_TRUE(page.MixEditorAction()->isEnabled());
    EXPECT_TRUE(page.ContainerContent()->PlaylistOptions().Contains(poEditItemOnDblClick));
    const Ref<IPlaylist> content = Supports<IContainerPlaylistItem>(container)->GetPlaylist();
    // The view holds the container's own playlist and no copy, so an edit in it changes the item
    // without a save.
    EXPECT_EQ(page.ContainerContent()->Playlist().get(), content.get());
    EXPECT_EQ(page.MixEditorPlaylist().get(), content.get()) << "nothing selected: everything";
    // Row 1 is "B". As soon as something is selected, the mix editor gets a playlist of just the
    // selected items instead of the whole content.
    page.ContainerContent()->selectionModel()->select(page.ContainerContent()->Model()->index(1, 0),
        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_EQ(page.MixEditorPlaylist()->GetCount(), 1);
    EXPECT_EQ(page.MixEditorPlaylist()->GetItem(0)->GetTitle(), QStringLiteral("B"));
    // The page lets go of the first item before it is loaded with another one.
    page.ReleaseItem();

    page.LoadItem(hooks, {}, hooks, {});
    EXPECT_FALSE(page.MixEditorAction()->isEnabled()) << "no mix editor for hook containers";
}

TEST_F(ContainerPagesTest, AnAutoFileContainerWithoutLimitShowsAnEmptyLimit)
{
    const Ref<IPlaylistItem> item(static_cast<IAutoFileContainerPlaylistItem*>(
        NewObject<TAutoFileContainerPlaylistItem>(fInstance.Self())));
    const Ref<IAutoFileContainerPlaylistItem> files
        = Supports<IAutoFileContainerPlaylistItem>(item);
    files->SetFolder(QStringLiteral("/music/jingles"));
    // A count of 0 stands for "no limit", and the page shows it as an empty box and not as "0".
    files->SetItemCount(0);
    files->SetImportTasks({ fitTags });
    TAutoFileContainerEditPlaylistItemPageForm page(nullptr, fInstance.Self());
    page.LoadItem(item, {}, item, {});
    EXPECT_EQ(page.ItemCountBox()->text(), QString());
    EXPECT_EQ(page.FolderBox()->text(), QStringLiteral("/music/jingles"));
    // The task's enum value serves as the row number, so the rows of the list must stay in the
    // order of the enum.
    EXPECT_EQ(page.ImportTasks()->item(fitTags)->checkState(), Qt::Checked);

    page.ItemCountBox()->setText(QStringLiteral("12"));
    page.ImportTasks()->item(fitDuration)->setCheckState(Qt::Checked);
    page.SaveItem();
    EXPECT_EQ(files->GetItemCount(), 12);
    // The task that was already checked has to survive the save beside the new one, so the whole
    // set is compared.
    EXPECT_EQ(files->GetImportTasks(), (TFileImportTasks { fitTags, fitDuration }));
}

} // namespace
