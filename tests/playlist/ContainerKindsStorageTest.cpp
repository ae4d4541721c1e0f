// The hook, embedded-playlist, cartwall-page, multi-track and automatic file items in the
// native playlist files: each comes back from .qvp and .qvpj as it was saved.

#include "StorageTestSupport.h"
#include "support/TestSupport.h"

#include "playlist/AutoFileContainerPlaylistItem.h"
#include "playlist/AutoHookContainerMarkerPlaylistItem.h"
#include "playlist/AutoHookContainerPlaylistItem.h"
#include "playlist/CartwallPagePlaylistItem.h"
#include "playlist/EmbeddedPlaylistPlaylistItem.h"
#include "playlist/HookContainerPlaylistItem.h"
#include "playlist/MultiTrackContainerPlaylistItem.h"

#include "core/UpdateScope.h"

namespace {

// Fixture that builds one playlist holding each of the seven kinds, then compares a saved list
// with the one read back, first by XML and then through the typed interfaces.
class ContainerKindsStorageTest : public StorageTest {
protected:
    ContainerKindsStorageTest()
    {
        // Reading a file has to turn stored class names back into objects, so the kinds that
        // EveryKind puts in the list are registered here. A kind added there needs its line here
        // as well.
        fStorageFactory.Register<THookContainerPlaylistItem>(IPlaylistItem::IID);
        fStorageFactory.Register<TAutoHookContainerPlaylistItem>(IPlaylistItem::IID);
        fStorageFactory.Register<TAutoHookContainerMarkerPlaylistItem>(IPlaylistItem::IID);
        fStorageFactory.Register<TEmbeddedPlaylistPlaylistItem>(IPlaylistItem::IID);
        fStorageFactory.Register<TCartwallPagePlaylistItem>(IPlaylistItem::IID);
        fStorageFactory.Register<TMultiTrackContainerPlaylistItem>(IPlaylistItem::IID);
        fStorageFactory.Register<TAutoFileContainerPlaylistItem>(IPlaylistItem::IID);
    }
    template <class T, class I> Ref<I> New()
    {
        return Ref<I>(static_cast<I*>(NewObject<T>(Instance())));
    }
    Ref<IFilePlaylistItem> Song(const QString& iTitle)
    {
        Ref<IFilePlaylistItem> song = NewFileItem("/music/" + iTitle + ".mp3", iTitle);
        song->SetDuration(180);
        return song;
    }
    // The order of the Add calls is a contract: 0 hook, 1 automatic hook, 2 its marker, 3 embedded
    // playlist, 4 cartwall page, 5 multi-track, 6 automatic file. ExpectLaidOut, ExpectSame and
    // the class list at the end of the test all rely on these positions, so a new kind is best
    // appended.
    Ref<IPlaylist> EveryKind()
    {
        Ref<IPlaylist> playlist = NewPlaylist();
        auto hook = New<THookContainerPlaylistItem, IHookContainerPlaylistItem>();
        // The 180-second song gives the container something to work a duration out from; an empty
        // one would leave ExpectLaidOut waiting until it gives up.
        hook->GetPlaylist()->Add(Ref<IInterface>(Song("A")));
        playlist->Add(Ref<IInterface>(hook));
        auto autoHook = New<TAutoHookContainerPlaylistItem, IAutoHookContainerPlaylistItem>();
        autoHook->SetCount(5);
        playlist->Add(Ref<IInterface>(autoHook));
        playlist->Add(Ref<IInterface>(
            New<TAutoHookContainerMarkerPlaylistItem, IAutoHookContainerMarkerPlaylistItem>()));
        auto embedded = New<TEmbeddedPlaylistPlaylistItem, IEmbeddedPlaylistPlaylistItem>();
        embedded->GetPlaylist()->Add(Ref<IInterface>(Song("B")));
        playlist->Add(Ref<IInterface>(embedded));
        auto page = New<TCartwallPagePlaylistItem, ICartwallPagePlaylistItem>();
        page->SetFilename("/pages/Morning.qcp");
        playlist->Add(Ref<IInterface>(page));
        auto tracks = New<TMultiTrackContainerPlaylistItem, IMultiTrackContainerPlaylistItem>();
        // ExpectSame looks for 12.5 as the entry's offset and for 2 as its region.
        tracks->GetPlaylist()->AddItem(Song("C"), 12.5, false, 2, 1, {});
        playlist->Add(Ref<IInterface>(tracks));
        auto folder = New<TAutoFileContainerPlaylistItem, IAutoFileContainerPlaylistItem>();
        folder->SetFolder("/news");
        folder->SetPattern("news*.mp3");
        folder->SetItemCount(1);
        folder->SetSortKey(skName);
        folder->SetImportTasks({ fitTags });
        playlist->Add(Ref<IInterface>(folder));
        return playlist;
    }
    // The hook, embedded and multi-track containers work out their durations from their
    // content on the message worker; waits until they have.
    static void ExpectLaidOut(const Ref<IPlaylist>& iPlaylist)
    {
        EXPECT_TRUE(testsupport::WaitFor([&] {
            // Positions of the hook, embedded and multi-track containers in EveryKind. The other
            // four kinds are not waited for.
            for (std::int32_t i : { 0, 3, 5 })
                if (iPlaylist->GetItem(i)->GetDuration() <= 0)
                    return false;
            return true;
        })) << "the containers' durations";
    }
    void ExpectSame(const Ref<IPlaylist>& iSaved, const Ref<IPlaylist>& iLoaded)
    {
        // Both lists must settle before their XML is compared, otherwise a container still without
        // its duration could differ from one that already has it.
        ExpectLaidOut(iSaved);
        ExpectLaidOut(iLoaded);
        // A different count ends this method, as the loop below would index past the shorter list.
        // The calling test itself goes on with the next file format.
        ASSERT_EQ(iLoaded->GetCount(), iSaved->GetCount());
        for (std::int32_t i = 0; i < iSaved->GetCount(); ++i) {
            SCOPED_TRACE(iSaved->GetItem(i)->GetTitle().toStdString());
            // Compared as std::string so that a mismatch is printed as readable text.
            EXPECT_EQ(iLoaded->GetItem(i)->GetFilteredXML(0).toStdString(),
                iSaved->GetItem(i)->GetFilteredXML(0).toStdString());
        }
        // Equal XML alone would not notice a setting that the XML leaves out on both sides. From
        // here on the values set in EveryKind are therefore read back through each kind's own
        // interface.
        EXPECT_EQ(
            Supports<IHookContainerPlaylistItem>(iLoaded->GetItem(0))->GetPlaylist()->GetCount(),
            1);
        EXPECT_EQ(Supports<IAutoHookContainerPlaylistItem>(iLoaded->GetItem(1))->GetCount(), 5);
        EXPECT_TRUE(Supports<IAutoHookContainerMarkerPlaylistItem>(iLoaded->GetItem(2)));
        EXPECT_EQ(
            Titles(Supports<IEmbeddedPlaylistPlaylistItem>(iLoaded->GetItem(3))->GetPlaylist()),
            QStringList { "B" });
        EXPECT_EQ(Supports<ICartwallPagePlaylistItem>(iLoaded->GetItem(4))->GetFilename(),
            "/pages/Morning.qcp");
        Ref<IMultiPlaylist> tracks
            = Supports<IMultiTrackContainerPlaylistItem>(iLoaded->GetItem(5))->GetPlaylist();
        ASSERT_EQ(tracks->GetCount(), 1);
        EXPECT_DOUBLE_EQ(tracks->GetMultiMetadata(0)->GetOffset(), 12.5);
        EXPECT_EQ(tracks->GetMultiMetadata(0)->GetRegion(), 2);
        Ref<IAutoFileContainerPlaylistItem> folder
            = Supports<IAutoFileContainerPlaylistItem>(iLoaded->GetItem(6));
        // Stops here when item 6 came back as another kind, since the checks below go through this
        // reference.
        ASSERT_TRUE(folder);
        EXPECT_EQ(folder->GetPattern(), "news*.mp3");
        EXPECT_EQ(folder->GetSortKey(), skName);
        EXPECT_EQ(folder->GetImportTasks(), TFileImportTasks { fitTags });
    }
};

TEST_F(ContainerKindsStorageTest, EveryKindRoundTripsThroughQVPAndQVPJ)
{
    Ref<IPlaylist> playlist = EveryKind();
    // Both rounds save the original list, not the one loaded before, so a loss in the first format
    // cannot hide or cause one in the second.
    for (const char* name : { "kinds.qvp", "kinds.qvpj" }) {
        SCOPED_TRACE(name);
        ExpectLaidOut(playlist);
        playlist->SaveToFile(Path(name));
        Ref<IPlaylist> loaded = NewPlaylist();
        loaded->LoadFromFile(Path(name));
        ExpectSame(playlist, loaded);
    }
    // An outside JSON parser reads the .qvpj file, so the check does not depend on the program's
    // own reader. With -r the joined names come out without quotes, followed by the line break
    // that the expected text ends in.
    const TToolResult jq
        = RunTool("jq", { "-r", "[.Items[].Class] | join(\",\")", Path("kinds.qvpj") });
    EXPECT_EQ(jq.ExitCode, 0) << jq.Errors.constData();
    EXPECT_EQ(QString::fromUtf8(jq.Output),
        "HookContainer,AutoHookContainer,AutoHookContainerMarker,EmbeddedPlaylist,CartwallPage,"
        "MultiTrackContainer,AutoFileContainer\n");
}

} // namespace
