// Hook containers: the layout of opener, hooks, sweepers and closer in content order and
// reversed, the blacklist, the comment of hooked titles, the automatic container's
// SetCurrentItems by identity and its count, and the marker item.

#include "PlaylistTestSupport.h"

#include "playlist/AutoHookContainerMarkerPlaylistItem.h"
#include "playlist/AutoHookContainerPlaylistItem.h"
#include "playlist/FilePlaylistItem.h"
#include "playlist/HookContainerPlaylistItem.h"
#include "playlist/Playlist.h"
#include "playlist/StandInErrorPlaylistItem.h"

#include "core/SimpleXML.h"
#include "support/TestSupport.h"

#include <array>
#include <atomic>
#include <chrono>

namespace {

// An instance with the station's repository items and global options of the test's choice.
class THookInstance : public TInstanceStub<> {
public:
    Ref<IPlaylistItem> GetRepositoryItem(TRepositoryItem iItem) override
    {
        return fRepository[iItem];
    }
    TGlobalOptions GetOptions() override { return fOptions.load(); }

    std::array<Ref<IPlaylistItem>, 3> fRepository;
    // Read by layouts on the dispatcher's thread too.
    std::atomic<TGlobalOptions> fOptions { TGlobalOptions {} };
};

class HookContainerTest : public ::testing::Test {
protected:
    HookContainerTest()
    {
        fInstance.UseFactory(&fFactory);
        fFactory.Register<TFilePlaylistItem>(IPlaylistItem::IID);
    }
    ~HookContainerTest() override { fInstance.fRepository = {}; }

    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }
    Ref<IPlaylistItem> Item(const QString& iTitle, double iDuration = 200)
    {
        Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(Instance()));
        file->SetTitle(iTitle);
        file->SetFilename(QStringLiteral("/audio/%1.wav").arg(iTitle));
        file->SetDuration(iDuration);
        file->SetItemType(pitMusic);
        return Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(file.get()));
    }
    void UseRepository()
    {
        fInstance.fRepository = { Item("Opener", 5), Item("Sweeper", 3), Item("Closer", 4) };
    }
    Ref<IHookContainerPlaylistItem> NewHook()
    {
        return Ref<IHookContainerPlaylistItem>(static_cast<IHookContainerPlaylistItem*>(
            NewObject<THookContainerPlaylistItem>(Instance())));
    }
    Ref<IAutoHookContainerPlaylistItem> NewAutoHook()
    {
        return Ref<IAutoHookContainerPlaylistItem>(static_cast<IAutoHookContainerPlaylistItem*>(
            NewObject<TAutoHookContainerPlaylistItem>(Instance())));
    }
    Ref<IPlaylist> NewList(const QStringList& iTitles)
    {
        Ref<IPlaylist> list(static_cast<IPlaylist*>(NewObject<TPlaylist>(Instance())));
        for (const QString& title : iTitles)
            list->Add(Ref<IInterface>(Item(title)));
        return list;
    }
    static QStringList Titles(const Ref<IPlaylist>& iLayout)
    {
        QStringList titles;
        for (std::int32_t i = 0; i < iLayout->GetCount(); ++i)
            titles << iLayout->GetItem(i)->GetTitle();
        return titles;
    }
    static Ref<IMultiPlaylist> Layout(
        const Ref<IAggregatedPlaylistItem>& iItem, const Ref<IPlaylist>& iBlacklist = {})
    {
        std::int32_t errors = -1;
        Ref<IMultiPlaylist> layout = iItem->GetMultiPlaylist(iBlacklist, errors);
        EXPECT_EQ(errors, 0);
        return layout;
    }

    TFactoryStub fFactory;
    THookInstance fInstance;
};

TEST_F(HookContainerTest, ANewHookContainerIsNotLoggedAndFadesInnerHooksInOneSecond)
{
    Ref<IHookContainerPlaylistItem> hook = NewHook();
    EXPECT_EQ(hook->GetTitle(), "Hook Container");
    EXPECT_EQ(hook->GetItemType(), pitContainer);
    EXPECT_TRUE(hook->GetOptions().Contains(pioNoLogging));
    EXPECT_EQ(hook->GetInnerFadeDuration(), 1.0);
    EXPECT_TRUE(Supports<IContainerPlaylistItem>(hook));
    EXPECT_TRUE(hook->IsContentEmpty());
}

TEST_F(HookContainerTest, HooksPlayBetweenOpenerSweepersAndCloserInContentOrderOrReversed)
{
    UseRepository();
    Ref<IHookContainerPlaylistItem> hook = NewHook();
    Ref<IPlaylist> content = hook->GetPlaylist();
    for (const char* title : { "A", "B", "C" })
        content->Add(Ref<IInterface>(Item(title)));

    Ref<IMultiPlaylist> layout = Layout(hook);
    EXPECT_EQ(Titles(layout),
        (QStringList {
            "Opener", "[HOOK] A", "Sweeper", "[HOOK] B", "Sweeper", "[HOOK] C", "Closer" }));
    EXPECT_EQ(hook->GetComment(), "A\r\nB\r\nC\r\n");
    // Each station item in the layout is a copy of its own.
    EXPECT_NE(layout->GetItem(2).get(), layout->GetItem(4).get());
    EXPECT_NE(layout->GetItem(0).get(), fInstance.fRepository[riHookOpener].get());
    // The hook excerpt: 60 s in, 10 s long (the defaults).
    EXPECT_DOUBLE_EQ(layout->GetItem(1)->GetCuePosition(ptCueIn), 60);
    // Each excerpt starts where the one before ends: the hook at its fade, 70 s.
    for (std::int32_t i = 1; i < layout->GetCount(); ++i)
        EXPECT_DOUBLE_EQ(layout->GetMultiMetadata(i)->GetOffset()
                + layout->GetItem(i)->GetEffectiveCuePosition(ptCueIn),
            layout->GetMultiMetadata(i - 1)->GetOffset()
                + layout->GetItem(i - 1)->GetEffectivePlaybackEnd())
            << i;
    EXPECT_DOUBLE_EQ(layout->GetMultiMetadata(2)->GetOffset(), 15);

    TGlobalOptions reversed = fInstance.fOptions.load();
    reversed.Include(goReverseHookContainers);
    fInstance.fOptions = reversed;
    EXPECT_EQ(Titles(Layout(hook)),
        (QStringList {
            "Opener", "[HOOK] C", "Sweeper", "[HOOK] B", "Sweeper", "[HOOK] A", "Closer" }));
    // The content's change reports lay the container out again on the dispatcher's thread;
    // one that began before the option changed may write its comment after the layout
    // above. Laid out once more after those, the comment follows the option.
    QString comment;
    EXPECT_TRUE(testsupport::WaitFor(
        [&] {
            Layout(hook);
            comment = hook->GetComment();
            return comment == QStringLiteral("C\r\nB\r\nA\r\n");
        },
        std::chrono::seconds(10)))
        << comment.toStdString();
}

TEST_F(HookContainerTest, StationItemsThatAreNotSetLeaveNoGaps)
{
    struct TCase {
        const char* Name;
        bool Opener, Sweeper, Closer;
        QStringList Content;
        QStringList Layout;
    };
    const TCase cases[] = {
        { "no sweeper", true, false, true, { "A", "B", "C" },
            { "Opener", "[HOOK] A", "[HOOK] B", "[HOOK] C", "Closer" } },
        { "one item, no sweeper played", false, true, false, { "A" }, { "[HOOK] A" } },
        { "no content plays opener and closer", true, true, true, {}, { "Opener", "Closer" } },
        { "nothing at all", false, false, false, {}, {} },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        UseRepository();
        if (!c.Opener)
            fInstance.fRepository[riHookOpener] = nullptr;
        if (!c.Sweeper)
            fInstance.fRepository[riHookSweeper] = nullptr;
        if (!c.Closer)
            fInstance.fRepository[riHookCloser] = nullptr;
        Ref<IHookContainerPlaylistItem> hook = NewHook();
        for (const QString& title : c.Content)
            hook->GetPlaylist()->Add(Ref<IInterface>(Item(title)));
        EXPECT_EQ(Titles(Layout(hook)), c.Layout);
    }
}

TEST_F(HookContainerTest, AnErrorItemInTheContentFailsTheLayoutAfterTheComment)
{
    Ref<IHookContainerPlaylistItem> hook = NewHook();
    hook->GetPlaylist()->Add(Ref<IInterface>(Item("A")));
    Ref<IPlaylistItem> error(
        static_cast<IErrorPlaylistItem*>(NewObject<TStandInErrorPlaylistItem>(Instance())));
    error->SetTitle("Missing");
    hook->GetPlaylist()->Add(Ref<IInterface>(error));
    EXPECT_EQ(ExceptionText([&] { Layout(hook); }),
        "The item Missing is not cueable for this operation.");
    // A layout of the content as it was before the error item came, which the worker may
    // still make after the adds above, may come in between: the layout is made again then.
    EXPECT_TRUE(testsupport::WaitFor([&] {
        EXPECT_EQ(ExceptionText([&] { Layout(hook); }),
            "The item Missing is not cueable for this operation.");
        return hook->GetComment() == "A\r\nMissing\r\n";
    })) << hook->GetComment().toStdString();
}

TEST_F(HookContainerTest, BlacklistedItemsAndMissingStationItemsAreLeftOut)
{
    Ref<IHookContainerPlaylistItem> hook = NewHook();
    Ref<IPlaylist> content = hook->GetPlaylist();
    for (const char* title : { "A", "B", "C" })
        content->Add(Ref<IInterface>(Item(title)));
    // The cached layout follows the content: 3 hooks of 10 s, back to back.
    EXPECT_TRUE(testsupport::WaitFor([&] { return hook->GetDuration() == 30; }))
        << hook->GetDuration();
    Ref<IPlaylist> blacklist = NewList({});
    blacklist->Add(Ref<IInterface>(content->GetItem(1)));
    EXPECT_EQ(Titles(Layout(hook, blacklist)), (QStringList { "[HOOK] A", "[HOOK] C" }));
    // The comment is the last layout's: one of the whole content that the worker still
    // makes after the adds above may come in between, so the layout is made again then.
    EXPECT_TRUE(testsupport::WaitFor([&] {
        Layout(hook, blacklist);
        return hook->GetComment() == "A\r\nC\r\n";
    })) << hook->GetComment().toStdString();
    content->Clear();
    EXPECT_TRUE(testsupport::WaitFor([&] { return hook->GetComment().isEmpty(); }));
}

TEST_F(HookContainerTest, TheAutomaticContainerTakesNewItemsByIdentityAsCopies)
{
    Ref<IAutoHookContainerPlaylistItem> hook = NewAutoHook();
    EXPECT_EQ(hook->GetTitle(), "Automatic Hook Container");
    EXPECT_EQ(hook->GetCount(), 3);
    EXPECT_TRUE(Supports<IHookContainerPlaylistItem>(hook));

    Ref<IPlaylist> playlist = NewList({ "A", "B" });
    hook->SetCurrentItems(playlist);
    Ref<IPlaylist> content = hook->GetPlaylist();
    ASSERT_EQ(content->GetCount(), 2);
    EXPECT_EQ(content->GetItem(0)->GetTitle(), "A");
    EXPECT_NE(content->GetItem(0).get(), playlist->GetItem(0).get());

    // The same objects again change nothing: the content keeps its copies.
    IPlaylistItem* const copyOfA = content->GetItem(0).get();
    Ref<IPlaylist> sameObjects = NewList({});
    sameObjects->Assign(playlist);
    hook->SetCurrentItems(sameObjects);
    EXPECT_EQ(content->GetItem(0).get(), copyOfA);

    // Equal items that are other objects are a new list.
    hook->SetCurrentItems(NewList({ "A", "B" }));
    ASSERT_EQ(content->GetCount(), 2);
    EXPECT_NE(content->GetItem(0).get(), copyOfA);

    hook->SetCurrentItems(NewList({ "C" }));
    EXPECT_TRUE(testsupport::WaitFor([&] { return hook->GetComment() == "C\r\n"; }))
        << hook->GetComment().toStdString();
    hook->SetCurrentItems({});
    EXPECT_EQ(content->GetCount(), 0);
}

TEST_F(HookContainerTest, AutomaticContainersTakeUnplayedMusicAfterThemOrAfterTheMarker)
{
    Ref<IPlaylist> playlist(static_cast<IPlaylist*>(NewObject<TPlaylist>(Instance(), true)));
    Ref<IAutoHookContainerPlaylistItem> first = NewAutoHook();
    first->SetCount(2);
    Ref<IAutoHookContainerPlaylistItem> second = NewAutoHook();
    second->SetCount(2);
    Ref<IPlaylistItem> jingle = Item("J");
    jingle->SetItemType(pitJingle);
    // first, X (played), J (jingle), A, second, marker, B, C, D
    const QList<Ref<IPlaylistItem>> places { first, Item("X"), jingle, Item("A"), second,
        Ref<IPlaylistItem>(static_cast<IAutoHookContainerMarkerPlaylistItem*>(
            NewObject<TAutoHookContainerMarkerPlaylistItem>(Instance()))),
        Item("B"), Item("C"), Item("D") };
    for (const Ref<IPlaylistItem>& place : places)
        playlist->Add(Ref<IInterface>(place));
    playlist->GetMetadata(1)->SetState(pisPlayed);

    UpdateAutoHookContainers(playlist);
    // The second container comes before any marker: the first one starts right after itself.
    EXPECT_EQ(Titles(first->GetPlaylist()), (QStringList { "A", "B" }));
    // The second one finds the marker first.
    EXPECT_EQ(Titles(second->GetPlaylist()), (QStringList { "B", "C" }));
    Ref<IPlaylist> items = CollectAutoHookItems(playlist, 4, 2);
    EXPECT_EQ(items->GetItem(0).get(), places[6].get()) << "the playlist's own objects";

    // A container that is no longer in the normal state keeps what it has.
    playlist->GetMetadata(4)->SetState(pisPlaying);
    playlist->GetMetadata(6)->SetState(pisPlayed);
    UpdateAutoHookContainers(playlist);
    EXPECT_EQ(Titles(first->GetPlaylist()), (QStringList { "A", "C" }));
    EXPECT_EQ(Titles(second->GetPlaylist()), (QStringList { "B", "C" }));
}

TEST_F(HookContainerTest, TheCountIsStoredUnlessItIsTheDefault)
{
    Ref<IAutoHookContainerPlaylistItem> hook = NewAutoHook();
    EXPECT_FALSE(hook->GetFilteredXML(0).contains("<Count>"));
    hook->SetCount(5);
    const QString xml = hook->GetFilteredXML(0);
    EXPECT_TRUE(xml.contains("<Count>5</Count>")) << xml.toStdString();
    Ref<IAutoHookContainerPlaylistItem> read = NewAutoHook();
    read->LoadFromXML(CreateXMLDocFromXML(xml)->GetDocumentElement());
    EXPECT_EQ(read->GetCount(), 5);
}

TEST_F(HookContainerTest, TheMarkerIsADummyThatDoesNotPlay)
{
    Ref<IPlaylistItem> marker(static_cast<IAutoHookContainerMarkerPlaylistItem*>(
        NewObject<TAutoHookContainerMarkerPlaylistItem>(Instance())));
    EXPECT_EQ(marker->GetTitle(), "Automatic Hook Container Marker");
    EXPECT_EQ(marker->GetItemType(), pitDummy);
    EXPECT_FALSE(marker->IsPlayable());
    EXPECT_FALSE(marker->IsCueable());
}

} // namespace
