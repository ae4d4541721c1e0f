// The multi-playlist: the layout of a sequential playlist (cue-ins, prerolls, padding),
// copies of other timelines into one region, nested containers expanded by level, the
// timeline's durations, and the CUE sheet it writes, read back by cuebreakpoints and by
// the marker list's own reader.

#include "PlaylistTestSupport.h"

#include "playlist/CommandPlaylistItem.h"
#include "playlist/ContainerPlaylistItem.h"
#include "playlist/CueData.h"
#include "playlist/FilePlaylistItem.h"
#include "playlist/MultiPlaylist.h"
#include "playlist/Playlist.h"
#include "playlist/TrackCueDataItem.h"

#include "core/StringsIntf.h"
#include "support/TestSupport.h"

namespace {

// Builds small timelines from items with chosen durations and cues, then compares offsets,
// regions, levels, durations and cue sheet lines with fixed figures. The fixture's helpers make
// the parts: file items go into lists or containers, and these are laid into a new timeline by
// AddItem, AddPlaylist or AddMultiPlaylist. An entry is read back in two halves under one index,
// the item through GetItem and its place through GetMultiMetadata. The cue sheet tests carry the
// timeline on to text and partly back through TCueData, which ties writer and reader to the same
// 75 frames a second.
class MultiPlaylistTest : public PlaylistTest {
protected:
    Ref<IMultiPlaylist> NewMulti()
    {
        return Ref<IMultiPlaylist>(
            static_cast<IMultiPlaylist*>(NewObject<TMultiPlaylist>(Instance())));
    }
    // The list holds the very objects passed in, so a test can later compare an entry's pointer
    // with its own handle.
    Ref<IPlaylist> NewList(const QList<Ref<IPlaylistItem>>& iItems)
    {
        Ref<IPlaylist> list(static_cast<IPlaylist*>(NewObject<TPlaylist>(Instance())));
        for (const Ref<IPlaylistItem>& item : iItems)
            list->Add(item);
        return list;
    }
    // A file item of iDuration seconds with the cue positions given.
    Ref<IPlaylistItem> Item(const QString& iTitle, double iDuration,
        std::initializer_list<std::pair<TCuePositionType, double>> iCues = {}, double iPadding = 0)
    {
        // The concrete type is held while the setters run; the returned interface reference then
        // keeps the object alive once this local one is gone.
        Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(Instance()));
        file->SetTitle(iTitle);
        // Derived from the title, so a sheet is expected to show "Show Artist" for the item "Show"
        // without a test setting it.
        file->SetArtist(iTitle + QStringLiteral(" Artist"));
        file->SetDuration(iDuration);
        for (const auto& [type, position] : iCues)
            file->SetCuePosition(type, position);
        if (iPadding > 0)
            file->SetPadding(iPadding);
        return Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(file.get()));
    }
    // The container brings its own inner playlist. Items are added to that one in the order given,
    // which is also their order once the container is expanded.
    Ref<IPlaylistItem> Container(const QList<Ref<IPlaylistItem>>& iContent)
    {
        Ref<TContainerPlaylistItem> container(NewObject<TContainerPlaylistItem>(Instance()));
        for (const Ref<IPlaylistItem>& item : iContent)
            container->GetPlaylist()->Add(item);
        return Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(container.get()));
    }
    // Gathers the strings in a Qt list, so that a whole sheet is compared in one step and a
    // failure prints all of its lines.
    static QStringList Lines(const Ref<IStrings>& iStrings)
    {
        QStringList result;
        for (std::int32_t i = 0; i < iStrings->GetCount(); ++i)
            result << iStrings->GetItem(i);
        return result;
    }
};

// A starts at -2 so that its cue-in at 2 falls on 0, and it ends at -2 + 102 = 100. B starts one
// second early for its preroll, at 99, and ends at 150. C is pushed back by its padding of 10 to
// 160 and ends at 190, which is the duration.
TEST_F(MultiPlaylistTest, AddPlaylistLaysItemsOutAsTheyPlay)
{
    Ref<IPlaylistItem> a = Item("A", 102, { { ptCueIn, 2 } });
    Ref<IPlaylistItem> b = Item("B", 51, { { ptPreroll, 1 } });
    Ref<IPlaylistItem> c = Item("C", 30, {}, 10);
    Ref<IPlaylistItem> d = Item("D", 20);
    Ref<IMultiPlaylist> multi = NewMulti();
    // The list starts at 0 with containers left unexpanded; each entry gets region 4 and level 2,
    // and the empty last argument excludes nothing.
    multi->AddPlaylist(NewList({ a, b, c, d }), 0, false, 4, 2, 0, {});

    ASSERT_EQ(multi->GetCount(), 4);
    const double offsets[] = { -2, 99, 160, 150 };
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(multi->GetMultiMetadata(i)->GetOffset(), offsets[i]) << i;
        EXPECT_EQ(multi->GetMultiMetadata(i)->GetRegion(), 4);
        EXPECT_EQ(multi->GetMultiMetadata(i)->GetLevel(), 2);
    }
    // The padded C lies over D, which starts where B ends.
    EXPECT_DOUBLE_EQ(multi->GetDuration(), 190);
    EXPECT_DOUBLE_EQ(multi->GetEffectiveDuration(), 190);

    // Blacklisted and error items are passed over; a non-cueable item raises after the
    // entries before it were added.
    Ref<IMultiPlaylist> second = NewMulti();
    Ref<IPlaylistItem> command(
        static_cast<IPlaylistItem*>(NewObject<TCommandPlaylistItem>(Instance())));
    EXPECT_EQ(ExceptionText([&] {
        second->AddPlaylist(NewList({ a, b, command, d }), 10, false, 0, 0, 5, NewList({ a }));
    }),
        QStringLiteral("Item '%1' is not cueable.").arg(command->GetSummary()));
    // A is blacklisted, B went in before the command item raised, and D was never reached, so
    // exactly one entry remains.
    ASSERT_EQ(second->GetCount(), 1);
    EXPECT_EQ(second->GetItem(0).get(), b.get());
    // B is not the list's first entry: its preroll counts.
    EXPECT_DOUBLE_EQ(second->GetMultiMetadata(0)->GetOffset(), 9);
}

TEST_F(MultiPlaylistTest, CopiesTakeOneRegionAndTheTimelineIsTheLatestEnd)
{
    Ref<IMultiPlaylist> source = NewMulti();
    source->AddItem(Item("A", 40), 0, false, 1, 0, {});
    source->AddItem(Item("B", 20), 30, false, 2, 0, {});
    // A ends at 40 and B at 30 + 20 = 50. The timeline is as long as its latest end, not the sum
    // of 60.
    EXPECT_DOUBLE_EQ(source->GetEffectiveDuration(), 50);
    EXPECT_DOUBLE_EQ(source->GetDuration(), 50);

    Ref<IMultiPlaylist> multi = NewMulti();
    EXPECT_TRUE(multi->GetRegions().none());
    multi->AddItem(Item("X", 5), 0, false, 0, 0, {});
    // The start of 100 is added to each source offset, giving 100 and 130, while region 3 and
    // level 1 replace what the source entries had.
    multi->AddMultiPlaylist(source, 100, false, 3, 1, {});
    ASSERT_EQ(multi->GetCount(), 3);
    EXPECT_DOUBLE_EQ(multi->GetMultiMetadata(1)->GetOffset(), 100);
    EXPECT_DOUBLE_EQ(multi->GetMultiMetadata(2)->GetOffset(), 130);
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(multi->GetMultiMetadata(i)->GetRegion(), 3);
        EXPECT_EQ(multi->GetMultiMetadata(i)->GetLevel(), 1);
    }
    // One bit per region in use: 0 from X and 3 from the copies. The source's own regions 1 and 2
    // must not show up.
    TSetOfByte expected;
    expected.set(0);
    expected.set(3);
    EXPECT_EQ(multi->GetRegions(), expected);
    EXPECT_DOUBLE_EQ(multi->GetEffectiveDuration(), 150);

    // A blacklisted item is not added.
    Ref<IPlaylistItem> y = Item("Y", 5);
    multi->AddItem(y, 0, false, 0, 0, NewList({ y }));
    EXPECT_EQ(multi->GetCount(), 3);
}

TEST_F(MultiPlaylistTest, ExpandedContainersGiveTheirContentOneLevelDeeper)
{
    // Each opened container adds one level and no entry of its own. O1 takes 100 to 105 at level
    // 1; the inner container follows it, so its items lie at 105 and 115 on level 2.
    Ref<IPlaylistItem> inner = Container({ Item("I1", 10), Item("I2", 10) });
    Ref<IPlaylistItem> outer = Container({ Item("O1", 5), inner });
    Ref<IMultiPlaylist> multi = NewMulti();
    multi->AddItem(outer, 100, true, 0, 0, {});
    ASSERT_EQ(multi->GetCount(), 3);
    const QString titles[] = { "O1", "I1", "I2" };
    const int levels[] = { 1, 2, 2 };
    const double offsets[] = { 100, 105, 115 };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(multi->GetItem(i)->GetTitle(), titles[i]);
        EXPECT_EQ(multi->GetMultiMetadata(i)->GetLevel(), levels[i]);
        EXPECT_DOUBLE_EQ(multi->GetMultiMetadata(i)->GetOffset(), offsets[i]);
    }

    // Without expanding, the container is an entry of its own.
    Ref<IMultiPlaylist> flat = NewMulti();
    flat->AddItem(outer, 0, false, 0, 0, {});
    EXPECT_EQ(flat->GetCount(), 1);
}

// A container is never put inside itself, so the layout expands what it holds as ever.
TEST_F(MultiPlaylistTest, AContainerIsNotPutInsideItself)
{
    Ref<IPlaylistItem> inner = Container({ Item("I1", 10), Item("I2", 10) });
    Ref<IPlaylistItem> outer = Container({ Item("O1", 5), inner });
    // The refusal has to look through nested content, since outer is not inner itself but holds
    // it. The message names the container that was to receive the item.
    EXPECT_EQ(
        ExceptionText([&] { Supports<IContainerPlaylistItem>(inner)->GetPlaylist()->Add(outer); }),
        QStringLiteral(
            "The container '%1' cannot be put inside itself, nor can an item that holds it.")
            .arg(inner->GetSummary()));
    Ref<IMultiPlaylist> multi = NewMulti();
    multi->AddItem(outer, 0, true, 0, 0, {});
    // O1, I1 and I2: the refused Add left nothing behind in the inner container.
    EXPECT_EQ(multi->GetCount(), 3);
}

TEST_F(MultiPlaylistTest, TheCueSheetListsTracksAndMarkersInTimeOrder)
{
    Ref<IMultiPlaylist> multi = NewMulti();
    Ref<IPlaylistItem> show = Item("Show", 200, { { ptCueIn, 2 } });
    show->SetItemType(pitShow);
    // The position counts from the start of the item's file, not from its cue-in. With the item at
    // -2, the marker at 62 lands at 60 on the timeline, and the one at 1 lies before the cue-in at
    // 2.
    Ref<ITrackCueDataItem> marker(
        static_cast<ITrackCueDataItem*>(NewObject<TTrackCueDataItem>(Instance(), 62)));
    marker->SetTitle("Inside");
    marker->SetArtist("Guest");
    show->GetCueData()->Add(marker);
    // Outside the item's playback: left out.
    show->GetCueData()->Add(Ref<ICueDataItem>(
        static_cast<ITrackCueDataItem*>(NewObject<TTrackCueDataItem>(Instance(), 1))));
    multi->AddItem(show, -2, false, 0, 0, {});
    Ref<IPlaylistItem> late = Item("Late", 10);
    late->SetItemType(pitMusic);
    multi->AddItem(late, 3725.5, false, 0, 0, {});
    // Starts exactly where the marker does: replaces it.
    Ref<IPlaylistItem> same = Item("Same", 10);
    multi->AddItem(same, 60, false, 0, 0, {});
    // Another region: left out.
    multi->AddItem(Item("Regional", 10), 500, false, 2, 0, {});

    TSetOfByte regions;
    regions.set(0);
    // Same has no type set, so pitUnknown must be among the wanted types for it to be listed. Its
    // track also carries no REM line for a type.
    const TPlaylistItemTypes types { pitShow, pitMusic, pitUnknown };
    const QStringList lines
        = Lines(multi->CreateCueSheet(QStringLiteral("C:\\mixdowns\\show.wav"), 0, regions, types));
    // Index times are minutes, seconds and frames of 1/75 s, and minutes run on past 59. 3725.5 s
    // is 62 min 5.5 s; half a second is 37.5 frames, of which 37 are written. The FILE line keeps
    // only the name, even from a path with backslashes.
    const QStringList expected { "FILE \"show.wav\" WAVE", "  TRACK 01 AUDIO", "    TITLE \"Show\"",
        "    PERFORMER \"Show Artist\"", "    REM QUORVANE_ITEMTYPE \"Show\"",
        "    INDEX 01 00:00:00", "  TRACK 02 AUDIO", "    TITLE \"Same\"",
        "    PERFORMER \"Same Artist\"", "    INDEX 01 01:00:00", "  TRACK 03 AUDIO",
        "    TITLE \"Late\"", "    PERFORMER \"Late Artist\"",
        "    REM QUORVANE_ITEMTYPE \"Music\"", "    INDEX 01 62:05:37" };
    EXPECT_EQ(lines, expected);
    // An empty timeline still gives the FILE line, whose format word follows the extension.
    EXPECT_EQ(Lines(NewMulti()->CreateCueSheet("/out/show.mp3", 0, regions, types)),
        QStringList { "FILE \"show.mp3\" MP3" });

    // cuebreakpoints reads the sheet, and so does the marker list.
    testsupport::TempDir dir;
    const QString path = dir.File(QStringLiteral("show.wav.cue"));
    multi->CreateCueSheet(dir.File("show.wav"), 0, regions, types)->SaveToFile(path);
    const TToolResult tool = RunTool(QStringLiteral("cuebreakpoints"), { path });
    ASSERT_EQ(tool.ExitCode, 0) << tool.Errors.toStdString();
    // The tool prints the points between tracks, so three tracks give two lines and the first
    // track's 0 is absent.
    EXPECT_EQ(QString::fromUtf8(tool.Output).split(u'\n', Qt::SkipEmptyParts),
        (QStringList { "1:00.00", "62:05.37" }));
    Ref<TCueData> cues(NewObject<TCueData>(Instance()));
    cues->LoadFromCueSheet(path);
    ASSERT_EQ(cues->GetCount(), 3);
    Ref<ITrackCueDataItem> last = Supports<ITrackCueDataItem>(cues->GetItem(2));
    EXPECT_EQ(last->GetTitle(), "Late");
    EXPECT_EQ(last->GetItemType(), pitMusic);
    // 37 frames read back as 0.4933 s instead of 0.5, so the position may be off by less than one
    // frame.
    EXPECT_NEAR(last->GetPosition(), 3725.5, 1.0 / 75);
}

TEST_F(MultiPlaylistTest, LineBreaksInTitlesAndPerformersAddNoLinesToTheCueSheet)
{
    Ref<IMultiPlaylist> multi = NewMulti();
    // Text that would pass for a second track if its line breaks reached the sheet.
    Ref<IPlaylistItem> item = Item("Evil\r\n  TRACK 02 AUDIO\n    INDEX 01 10:00:00", 100);
    item->SetArtist("A\rB\u2028C");
    multi->AddItem(item, 0, false, 0, 0, {});
    TSetOfByte regions;
    regions.set(0);
    const Ref<IStrings> sheet
        = multi->CreateCueSheet(QStringLiteral("/out/show.wav"), 0, regions, { pitUnknown });
    // Each break character becomes one space: CR, LF and the two blanks after them make four. The
    // lone CR and the Unicode line separator in the performer are treated alike.
    EXPECT_EQ(Lines(sheet),
        (QStringList { "FILE \"show.wav\" WAVE", "  TRACK 01 AUDIO",
            "    TITLE \"Evil    TRACK 02 AUDIO     INDEX 01 10:00:00\"", "    PERFORMER \"A B C\"",
            "    INDEX 01 00:00:00" }));

    // The marker list reads one track back.
    testsupport::TempDir dir;
    const QString path = dir.File(QStringLiteral("show.wav.cue"));
    sheet->SaveToFile(path);
    Ref<TCueData> cues(NewObject<TCueData>(Instance()));
    cues->LoadFromCueSheet(path);
    EXPECT_EQ(cues->GetCount(), 1);
}

TEST_F(MultiPlaylistTest, CueSheetTimesKeepTheFrameTheyWereReadWith)
{
    // A sheet's time is frames / 75, mostly no whole number of milliseconds.
    testsupport::TempDir dir;
    const QString path = dir.File(QStringLiteral("in.cue"));
    testsupport::WriteFileBytes(path,
        "FILE \"in.wav\" WAVE\r\n  TRACK 01 AUDIO\r\n    INDEX 01 00:00:00\r\n"
        "  TRACK 02 AUDIO\r\n    INDEX 01 04:17:52\r\n  TRACK 03 AUDIO\r\n"
        "    INDEX 01 71:59:74\r\n");
    // 52 frames are 0.69333 s. Rounded to 0.693 s they would be 51.975 frames, and cutting that to
    // whole frames would write 51, so positions have to keep their full precision from reading to
    // writing.
    Ref<TCueData> cues(NewObject<TCueData>(Instance()));
    cues->LoadFromCueSheet(path);
    ASSERT_EQ(cues->GetCount(), 3);
    Ref<IMultiPlaylist> multi = NewMulti();
    for (std::int32_t i = 0; i < cues->GetCount(); ++i)
        multi->AddItem(Item(QStringLiteral("T%1").arg(i), 1),
            Supports<ITrackCueDataItem>(cues->GetItem(i))->GetPosition(), false, 0, 0, {});
    TSetOfByte regions;
    regions.set(0);
    QStringList indexes;
    // Only the index lines matter here; the titles T0 to T2 cannot match the filter.
    for (const QString& line :
        Lines(multi->CreateCueSheet(QStringLiteral("out.wav"), 0, regions, { pitUnknown })))
        if (line.contains(QStringLiteral("INDEX")))
            indexes << line.trimmed();
    EXPECT_EQ(
        indexes, QStringList({ "INDEX 01 00:00:00", "INDEX 01 04:17:52", "INDEX 01 71:59:74" }));
}

} // namespace
