// The multi-track container: its duration is the stored timeline's, its built timeline is
// the stored one less the blacklisted tracks, it does not start the next item by itself,
// and its stored form.

#include "PlaylistTestSupport.h"

#include "playlist/FilePlaylistItem.h"
#include "playlist/MultiTrackContainerPlaylistItem.h"
#include "playlist/Playlist.h"

#include "core/SimpleXML.h"
#include "core/UpdateScope.h"
#include "support/TestSupport.h"

namespace {

class MultiTrackContainerTest : public PlaylistTest {
protected:
    MultiTrackContainerTest() { fFactory.Register<TFilePlaylistItem>(IPlaylistItem::IID); }

    Ref<IMultiTrackContainerPlaylistItem> NewContainer()
    {
        return Ref<IMultiTrackContainerPlaylistItem>(static_cast<IMultiTrackContainerPlaylistItem*>(
            NewObject<TMultiTrackContainerPlaylistItem>(Instance())));
    }
    // A file item of 60 s whose fade lies at iFadeEnd.
    Ref<IPlaylistItem> Item(const QString& iTitle, double iFadeEnd)
    {
        Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(Instance()));
        file->SetTitle(iTitle);
        file->SetFilename(QStringLiteral("/audio/%1.wav").arg(iTitle));
        file->SetDuration(60);
        file->SetCuePosition(ptFadeOut, iFadeEnd);
        return Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(file.get()));
    }
    // Two tracks: B at 10 s in region 2, level 1 (fade at 40 s), A at 0 s (fade at 30 s).
    Ref<IMultiTrackContainerPlaylistItem> TwoTracks()
    {
        Ref<IMultiTrackContainerPlaylistItem> container = NewContainer();
        Ref<IMultiPlaylist> tracks = container->GetPlaylist();
        TUpdateScope update(tracks.get());
        tracks->AddItem(Item("B", 40), 10, false, 2, 1, {});
        tracks->AddItem(Item("A", 30), 0, false, 0, 0, {});
        update.End();
        return container;
    }
};

TEST_F(MultiTrackContainerTest, TheDurationIsTheLatestEndOverTheTracks)
{
    Ref<IMultiTrackContainerPlaylistItem> container = TwoTracks();
    EXPECT_EQ(container->GetTitle(), "Multi-Track Container");
    EXPECT_EQ(container->GetItemType(), pitContainer);
    EXPECT_TRUE(testsupport::WaitFor([&] { return container->GetDuration() == 50; }))
        << container->GetDuration();
    // No start-next of its own: the next item is not started at the end of the content.
    EXPECT_DOUBLE_EQ(container->GetEffectiveCuePosition(ptStartNext), 0);

    // A track moved later lengthens the container.
    container->GetPlaylist()->GetMultiMetadata(1)->SetOffset(25);
    EXPECT_TRUE(testsupport::WaitFor([&] { return container->GetDuration() == 55; }))
        << container->GetDuration();
}

TEST_F(MultiTrackContainerTest, TheBuiltTimelineIsTheStoredOneLessTheBlacklistedItems)
{
    Ref<IMultiTrackContainerPlaylistItem> container = TwoTracks();
    Ref<IPlaylist> blacklist(static_cast<IPlaylist*>(NewObject<TPlaylist>(Instance())));
    std::int32_t errors = -1;
    Ref<IMultiPlaylist> layout
        = Supports<IAggregatedPlaylistItem>(container)->GetMultiPlaylist(blacklist, errors);
    EXPECT_EQ(errors, 0);
    ASSERT_EQ(layout->GetCount(), 2);
    EXPECT_NE(layout.get(), container->GetPlaylist().get());
    EXPECT_EQ(layout->GetItem(0)->GetTitle(), "B");
    EXPECT_DOUBLE_EQ(layout->GetMultiMetadata(0)->GetOffset(), 10);
    EXPECT_EQ(layout->GetMultiMetadata(0)->GetRegion(), 2);
    EXPECT_EQ(layout->GetMultiMetadata(0)->GetLevel(), 1);
    EXPECT_DOUBLE_EQ(layout->GetMultiMetadata(1)->GetOffset(), 0);
    EXPECT_EQ(layout->GetMultiMetadata(1)->GetRegion(), 0);

    // A track that failed to open is left out; the other keeps its place.
    blacklist->Add(Ref<IInterface>(container->GetPlaylist()->GetItem(0)));
    layout = Supports<IAggregatedPlaylistItem>(container)->GetMultiPlaylist(blacklist, errors);
    ASSERT_EQ(layout->GetCount(), 1);
    EXPECT_EQ(layout->GetItem(0)->GetTitle(), "A");
    EXPECT_DOUBLE_EQ(layout->GetMultiMetadata(0)->GetOffset(), 0);
    EXPECT_EQ(container->GetPlaylist()->GetCount(), 2);
}

TEST_F(MultiTrackContainerTest, TheTracksAreStoredWithTheirPlacesUnlessEmpty)
{
    Ref<IMultiTrackContainerPlaylistItem> empty = NewContainer();
    EXPECT_FALSE(empty->GetFilteredXML(0).contains("<Items"))
        << empty->GetFilteredXML(0).toStdString();

    const QString xml = TwoTracks()->GetFilteredXML(0);
    Ref<IMultiTrackContainerPlaylistItem> read = NewContainer();
    Ref<IMultiPlaylist> own = read->GetPlaylist();
    read->LoadFromXML(CreateXMLDocFromXML(xml)->GetDocumentElement());
    EXPECT_EQ(read->GetPlaylist().get(), own.get()) << "filled in place";
    ASSERT_EQ(own->GetCount(), 2) << xml.toStdString();
    EXPECT_DOUBLE_EQ(own->GetMultiMetadata(0)->GetOffset(), 10);
    EXPECT_EQ(own->GetMultiMetadata(0)->GetRegion(), 2);
    EXPECT_EQ(own->GetMultiMetadata(0)->GetLevel(), 1);
    EXPECT_TRUE(testsupport::WaitFor([&] { return read->GetDuration() == 50; }))
        << read->GetDuration();

    // A stored form without tracks empties the container.
    read->LoadFromXML(CreateXMLDocFromXML(empty->GetFilteredXML(0))->GetDocumentElement());
    EXPECT_EQ(own->GetCount(), 0);
}

} // namespace
