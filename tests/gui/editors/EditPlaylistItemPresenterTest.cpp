// The item dialog's presenter without widgets: the tab order its pages take by priority,
// which pages load the item, the metadata clone a commit copies back, and the clone's
// changes reaching the pages that hold it.

#include "gui/editors/EditPlaylistItemPresenter.h"

#include "playlist/BreakPlaylistItem.h"
#include "playlist/FilePlaylistItem.h"
#include "playlist/PlaylistItemMetadata.h"

#include "support/InstanceStub.h"
#include "support/TestSupport.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <deque>

namespace {

// Stands in for a dialog page and records what the presenter asks of it. The fields are public so
// that the tests can read them and can edit the item and metadata as a real page would.
class TFakePage : public TEditPlaylistItemPageProtocol {
public:
    explicit TFakePage(bool iFilesOnly = false)
        : fFilesOnly(iFilesOnly)
    {
    }
    bool SupportsItem(const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>&) override
    {
        // Without fFilesOnly the item isn't looked at, so such a page takes any item, even a
        // break.
        return !fFilesOnly || iItem->IsFile();
    }
    void LoadItem(const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>& iMetadata,
        const Ref<IPlaylistItem>&, const Ref<IPlaylistItemMetadata>&) override
    {
        fItem = iItem;
        fMetadata = iMetadata;
    }
    void SaveItem() override { ++fSaves; }
    // Only the item is dropped. fMetadata keeps its reference, and HoldsItem goes by the item
    // alone.
    void ReleaseItem() override { fItem = nullptr; }
    void ItemChange(std::uint32_t iDetails) override { fChanges.push_back(iDetails); }
    bool HoldsItem() const override { return fItem != nullptr; }

    bool fFilesOnly;
    Ref<IPlaylistItem> fItem;
    Ref<IPlaylistItemMetadata> fMetadata;
    int fSaves = 0;
    std::vector<std::uint32_t> fChanges;
};

class EditPlaylistItemPresenterTest : public ::testing::Test {
protected:
    // Runs once before the suite's first test. Qt allows one application object per process, so an
    // existing one is kept. QCoreApplication keeps referring to argc and argv for its whole life,
    // hence the statics.
    static void SetUpTestSuite()
    {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "guieditors_tests";
            static char* argv[] = { name, nullptr };
            new QCoreApplication(argc, argv);
        }
    }
    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }
    // The presenter is given this raw pointer while later calls add more pages. A deque's
    // emplace_back leaves earlier elements where they are; a vector could move them and leave the
    // pointers dangling.
    TFakePage* Page(bool iFilesOnly = false) { return &fPages.emplace_back(iFilesOnly); }

    // Declared before fPages and so destroyed after it: pages may still hold items created from
    // this instance.
    TInstanceStub<> fInstance;
    std::deque<TFakePage> fPages;
};

TEST_F(EditPlaylistItemPresenterTest, PagesStandInAscendingPriorityLaterEqualsFirst)
{
    TEditPlaylistItemPresenter presenter(Instance(), omFirst, false, false);
    // As the factory lists them: General, Attributes, File, Playback, CueEditor,
    // Container, AutoHookContainer; then two pages of other families.
    const struct {
        const char* Caption;
        int Priority;
    } pages[] = { { "General", 0 }, { "Attributes", 2 }, { "Audio File", 1 }, { "Playback", 2 },
        { "Cue Editor", 100 }, { "Content", 1 }, { "Hook Container", 1 }, { "Late One", 1 },
        { "Ninety-Nine", 99 } };
    for (const auto& page : pages)
        presenter.AddPage({ QLatin1String(page.Caption), QLatin1String(page.Caption), page.Priority,
            Page(), false });
    QStringList order;
    for (const TEditPlaylistItemPageEntry& entry : presenter.Pages())
        order << entry.Caption;
    // A new page goes in front of the first one whose priority is not lower than its own. Audio
    // File (1) lands before Attributes (2), then Content, Hook Container and Late One (all 1) each
    // go directly behind General (0), which reverses their order of adding. Ninety-Nine, added
    // last, still stands before Cue Editor (100).
    EXPECT_EQ(order,
        QStringList({ "General", "Late One", "Hook Container", "Content", "Audio File", "Playback",
            "Attributes", "Ninety-Nine", "Cue Editor" }));
}

TEST_F(EditPlaylistItemPresenterTest, PagesThatDeclineTheItemAreHiddenAndNeverSaved)
{
    TEditPlaylistItemPresenter presenter(Instance(), omFirst, false, false);
    TFakePage* general = Page();
    TFakePage* file = Page(true);
    presenter.AddPage({ QStringLiteral("General"), QStringLiteral("General"), 0, general, false });
    presenter.AddPage({ QStringLiteral("File"), QStringLiteral("Audio File"), 1, file, false });

    Ref<TFilePlaylistItem> song(NewObject<TFilePlaylistItem>(Instance()));
    song->SetFilename(QStringLiteral("/music/song.wav"));
    presenter.LoadItem(Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(song.get())), {});
    EXPECT_EQ(presenter.VisibleCaptions(), QStringList({ "General", "Audio File" }));
    EXPECT_EQ(file->fItem.get(), presenter.ClonedItem().get());
    // The cast brings both sides to the same interface pointer, so that this compares objects: the
    // page was given a clone, not the song itself.
    EXPECT_NE(presenter.ClonedItem().get(), static_cast<IPlaylistItem*>(song.get()));
    // Makes the Audio File tab the active one, so that the next load has to hide it.
    presenter.SetActivePage(1);

    Ref<TBreakPlaylistItem> pause(NewObject<TBreakPlaylistItem>(Instance()));
    presenter.LoadItem(Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(pause.get())), {});
    EXPECT_EQ(presenter.VisibleCaptions(), QStringList({ "General" }));
    EXPECT_FALSE(file->HoldsItem()) << "a hidden page lets go of the item before";
    EXPECT_EQ(presenter.ActivePage(), 0) << "a hidden active tab gives way to the first";
    EXPECT_TRUE(presenter.Commit());
    // One save after two loads: loading another item doesn't save the pages, only the commit does.
    EXPECT_EQ(general->fSaves, 1);
    EXPECT_EQ(file->fSaves, 0);
}

TEST_F(EditPlaylistItemPresenterTest, ACommitCopiesTheMetadataCloneAndChangesReachTheHolders)
{
    TEditPlaylistItemPresenter presenter(Instance(), omFirst, false, false);
    TFakePage* general = Page();
    TFakePage* file = Page(true);
    presenter.AddPage({ QStringLiteral("General"), QStringLiteral("General"), 0, general, false });
    presenter.AddPage({ QStringLiteral("File"), QStringLiteral("Audio File"), 1, file, false });
    int captions = 0;
    presenter.SetOnCaptionChange([&] { ++captions; });

    Ref<TBreakPlaylistItem> pause(NewObject<TBreakPlaylistItem>(Instance()));
    pause->SetTitle(QStringLiteral("Pause"));
    Ref<TPlaylistItemMetadata> metadata(NewObject<TPlaylistItemMetadata>(Instance()));
    metadata->SetUniqueID(QStringLiteral("one"));
    presenter.LoadItem(Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(pause.get())),
        Ref<IPlaylistItemMetadata>(static_cast<IPlaylistItemMetadata*>(metadata.get())));
    // Fatal on failure, because the next line dereferences it.
    ASSERT_TRUE(general->fMetadata);
    general->fMetadata->SetUniqueID(QStringLiteral("two"));
    EXPECT_EQ(metadata->GetUniqueID(), QStringLiteral("one"));

    general->fItem->SetTitle(QStringLiteral("Long Pause"));
    // The predicate runs the event loop itself, so a change notice queued to this thread can be
    // delivered while waiting. The twenty seconds are only an upper limit.
    EXPECT_TRUE(testsupport::WaitFor(
        [&] {
            QCoreApplication::processEvents();
            return !general->fChanges.empty();
        },
        std::chrono::seconds(20)));
    // Checked only after the general page has been told, so the list isn't empty merely because no
    // notice had gone out yet.
    EXPECT_TRUE(file->fChanges.empty()) << "the page holds no item";
    // At least one, as the number of notices for a single title change isn't fixed here.
    EXPECT_GE(captions, 1);
    EXPECT_EQ(presenter.Caption(), QStringLiteral("Long Pause"));
    EXPECT_EQ(pause->GetTitle(), QStringLiteral("Pause"));

    EXPECT_TRUE(presenter.Commit());
    // The fake's SaveItem only counts, so the new title and ID can reach the originals only
    // through the presenter copying its clones back.
    EXPECT_EQ(pause->GetTitle(), QStringLiteral("Long Pause"));
    EXPECT_EQ(metadata->GetUniqueID(), QStringLiteral("two"));
}

} // namespace
