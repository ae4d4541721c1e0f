// The reference items: the embedded playlist (its duration follows its playlist and the
// changes inside its items, its error check, its stored form) and the cartwall page item.

#include "PlaylistTestSupport.h"

#include "playlist/CartwallPagePlaylistItem.h"
#include "playlist/DummyPlaylistItem.h"
#include "playlist/EmbeddedPlaylistPlaylistItem.h"
#include "playlist/FilePlaylistItem.h"

#include "core/SimpleXML.h"
#include "support/TestSupport.h"

#include <QRegularExpression>

namespace {

class ReferenceItemsTest : public PlaylistTest {
protected:
    // Reading a stored playlist back creates its items through the factory, which has to know
    // their class.
    ReferenceItemsTest() { fFactory.Register<TDummyPlaylistItem>(IPlaylistItem::IID); }

    Ref<IEmbeddedPlaylistPlaylistItem> NewEmbedded()
    {
        return Ref<IEmbeddedPlaylistPlaylistItem>(static_cast<IEmbeddedPlaylistPlaylistItem*>(
            NewObject<TEmbeddedPlaylistPlaylistItem>(Instance())));
    }
    Ref<ICartwallPagePlaylistItem> NewPage()
    {
        return Ref<ICartwallPagePlaylistItem>(static_cast<ICartwallPagePlaylistItem*>(
            NewObject<TCartwallPagePlaylistItem>(Instance())));
    }
    // With iError set, the item carries the option that makes its error check fail, so a test gets
    // a predictable message without a broken file.
    Ref<IPlaylistItem> Dummy(const QString& iTitle, double iDuration, bool iError = false)
    {
        Ref<IPlaylistItem> item(
            static_cast<IDummyPlaylistItem*>(NewObject<TDummyPlaylistItem>(Instance())));
        item->SetTitle(iTitle);
        item->SetDuration(iDuration);
        if (iError)
            item->SetOptions({ pioErrorCheckError });
        return item;
    }
    static bool HasPlaylist(const QString& iXML)
    {
        // The character after the name has to be a space, a slash or a closing bracket. Without
        // it, every "<PlaylistItem" would count as a playlist.
        return iXML.contains(QRegularExpression(QStringLiteral("<Playlist[ />]")));
    }
};

TEST_F(ReferenceItemsTest, TheEmbeddedDurationFollowsItsPlaylist)
{
    Ref<IEmbeddedPlaylistPlaylistItem> embedded = NewEmbedded();
    EXPECT_EQ(embedded->GetTitle(), "Embedded Playlist");
    EXPECT_EQ(embedded->GetItemType(), pitPlaylist);
    EXPECT_TRUE(Supports<IContainerLikePlaylistItem>(embedded));
    // The item is a container, so it can be neither played nor cued itself.
    EXPECT_FALSE(embedded->IsPlayable());
    EXPECT_FALSE(embedded->IsCueable());

    Ref<IPlaylist> playlist = embedded->GetPlaylist();
    playlist->Add(Ref<IInterface>(Dummy("A", 30)));
    // The new duration may arrive only after the change to the playlist has returned, so each step
    // waits for the value instead of reading it once.
    EXPECT_TRUE(testsupport::WaitFor([&] { return embedded->GetDuration() == 30; }))
        << embedded->GetDuration();
    Ref<IPlaylistItem> b = Dummy("B", 20);
    playlist->Add(Ref<IInterface>(b));
    EXPECT_TRUE(testsupport::WaitFor([&] { return embedded->GetDuration() == 50; }))
        << embedded->GetDuration();
    // Removes A with its 30 seconds and leaves the 20 of B.
    playlist->Delete(0);
    EXPECT_TRUE(testsupport::WaitFor([&] { return embedded->GetDuration() == 20; }))
        << embedded->GetDuration();
    // Changes to the content never swap the playlist object, so a reference obtained once stays
    // good.
    EXPECT_EQ(embedded->GetPlaylist().get(), playlist.get());

    // A change inside an item of the playlist: its duration, a cue-out moved.
    b->SetDuration(25);
    EXPECT_TRUE(testsupport::WaitFor([&] { return embedded->GetDuration() == 25; }))
        << embedded->GetDuration();
    // Kept as the concrete class because the test needs its file name and cue positions. The file
    // doesn't have to exist, as the duration is set by hand.
    Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(Instance()));
    file->SetFilename(QStringLiteral("/audio/c.wav"));
    file->SetDuration(60);
    playlist->Add(Ref<IInterface>(static_cast<IPlaylistItem*>(file.get())));
    // 25 s of B and 60 s of the file.
    EXPECT_TRUE(testsupport::WaitFor([&] { return embedded->GetDuration() == 85; }))
        << embedded->GetDuration();
    // The sum uses the effective playback durations. Ending at 40 the file counts 40 s, so 25 + 40
    // = 65, and the cue-in at 10 below leaves 30 s of it, so 25 + 30 = 55.
    file->SetCuePosition(ptCueOut, 40);
    EXPECT_TRUE(testsupport::WaitFor([&] { return embedded->GetDuration() == 65; }))
        << embedded->GetDuration();
    file->SetCuePosition(ptCueIn, 10);
    EXPECT_TRUE(testsupport::WaitFor([&] { return embedded->GetDuration() == 55; }))
        << embedded->GetDuration();
}

TEST_F(ReferenceItemsTest, TheEmbeddedErrorCheckNamesEveryItemWithAnError)
{
    Ref<IEmbeddedPlaylistPlaylistItem> embedded = NewEmbedded();
    Ref<IPlaylist> playlist = embedded->GetPlaylist();
    Ref<IPlaylistItem> bad1 = Dummy("Bad 1", 1, true);
    playlist->Add(Ref<IInterface>(bad1));
    // A single error stands without a separator.
    EXPECT_EQ(
        embedded->ErrorCheck(), bad1->GetSummary() + ": " + "Item marked as erroneous in options");
    playlist->Add(Ref<IInterface>(Dummy("Fine", 1)));
    Ref<IPlaylistItem> bad2 = Dummy("Bad 2", 1, true);
    playlist->Add(Ref<IInterface>(bad2));
    // Errors appear in playlist order, each behind the summary of its item and joined by a comma.
    // The item in between that has no error leaves no trace in the text.
    EXPECT_EQ(embedded->ErrorCheck(),
        bad1->GetSummary() + ": Item marked as erroneous in options, " + bad2->GetSummary()
            + ": Item marked as erroneous in options");
}

TEST_F(ReferenceItemsTest, TheEmbeddedPlaylistIsStoredUnlessEmptyOrFiltered)
{
    Ref<IEmbeddedPlaylistPlaylistItem> embedded = NewEmbedded();
    // An empty playlist isn't written at all, so reading has to treat a missing element as an
    // empty playlist; the last step of this test relies on that.
    EXPECT_FALSE(HasPlaylist(embedded->GetFilteredXML(0)));
    embedded->GetPlaylist()->Add(Ref<IInterface>(Dummy("A", 30)));
    const QString xml = embedded->GetFilteredXML(0);
    EXPECT_TRUE(HasPlaylist(xml)) << xml.toStdString();
    EXPECT_FALSE(HasPlaylist(embedded->GetFilteredXML(pidContainerContent)));

    Ref<IEmbeddedPlaylistPlaylistItem> read = NewEmbedded();
    // Held before loading, to compare the object afterwards. Loading must fill this playlist, or
    // references held elsewhere would point to an abandoned one.
    Ref<IPlaylist> own = read->GetPlaylist();
    read->LoadFromXML(CreateXMLDocFromXML(xml)->GetDocumentElement());
    EXPECT_EQ(read->GetPlaylist().get(), own.get()) << "filled in place";
    ASSERT_EQ(own->GetCount(), 1);
    EXPECT_EQ(own->GetItem(0)->GetTitle(), "A");
    // The filtered form has no playlist element, and reading it removes the item loaded before.
    read->LoadFromXML(
        CreateXMLDocFromXML(embedded->GetFilteredXML(pidContainerContent))->GetDocumentElement());
    EXPECT_EQ(own->GetCount(), 0);
}

TEST_F(ReferenceItemsTest, TheCartwallPageItemStoresOnlyAFileNameThatIsSet)
{
    Ref<ICartwallPagePlaylistItem> page = NewPage();
    EXPECT_EQ(page->GetTitle(), "Cartwall Page");
    EXPECT_EQ(page->GetItemType(), pitCartwallPage);
    EXPECT_FALSE(page->IsPlayable());
    EXPECT_FALSE(page->IsCueable());
    EXPECT_FALSE(page->GetFilteredXML(0).contains("Filename"));

    TChangeRecorder changes(page.get());
    page->SetFilename("/pages/Morning.qcp");
    page->SetFilename("/pages/Morning.qcp");
    // The second call sets the same name and reports nothing. The one change that is reported has
    // all bits set, so listeners for any kind of data react to it.
    EXPECT_EQ(changes.fChanges, (std::vector<std::uint32_t> { 0xFFFFFFFFu }));
    const QString xml = page->GetFilteredXML(0);
    EXPECT_TRUE(xml.contains("<Filename>/pages/Morning.qcp</Filename>")) << xml.toStdString();
    Ref<ICartwallPagePlaylistItem> read = NewPage();
    read->LoadFromXML(CreateXMLDocFromXML(xml)->GetDocumentElement());
    EXPECT_EQ(read->GetFilename(), "/pages/Morning.qcp");
}

} // namespace
