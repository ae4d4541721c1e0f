// Marker lists: the track marker, the stored form and the readers of CUE sheets and of
// tab-separated marker lists.

#include "PlaylistTestSupport.h"

#include "playlist/CueData.h"
#include "playlist/TrackCueDataItem.h"

#include "core/SimpleXMLIntf.h"

#include "support/TestSupport.h"

namespace {

// Feeds the readers small files written on the spot, so each test shows its input next to the
// markers expected from it.
class CueDataTest : public PlaylistTest {
protected:
    Ref<ICueData> NewList()
    {
        return Ref<ICueData>(static_cast<ICueData*>(NewObject<TCueData>(Instance())));
    }
    // The tests use the result directly, so the index has to be in range and the entry a track
    // marker; they assert the count first.
    Ref<ITrackCueDataItem> Track(const Ref<ICueData>& iList, int iIndex)
    {
        return Supports<ITrackCueDataItem>(iList->GetItem(iIndex));
    }
    // Returns the full path, so that a call can stand as the argument of a load.
    QString WriteFile(const QString& iName, const QByteArray& iContent)
    {
        testsupport::WriteFileBytes(fDir.File(iName), iContent);
        return fDir.File(iName);
    }

    testsupport::TempDir fDir;
};

TEST_F(CueDataTest, CueSheetGivesOneTrackMarkerPerTrack)
{
    // Beyond plain tracks the sheet has a title ahead of the first track, quotes inside a quoted
    // name, two indexes on one track, and a second track with no index and an unknown item type.
    const QString file = WriteFile("show.cue",
        "TITLE \"The Show\"\r\n"
        "PERFORMER \"Sheet Artist\"\r\n"
        "FILE \"show.wav\" WAVE\r\n"
        "  TITLE \"Before any track\"\r\n"
        "  TRACK 01 AUDIO\r\n"
        "    TITLE \"Opener\"\r\n"
        "    PERFORMER \"The \"Quoted\" Band\"\r\n"
        "    REM FILENAME \"/music/opener.mp3\"\r\n"
        "    REM QUORVANE_ITEMTYPE \"Jingle\"\r\n"
        "    REM ID \"1234\"\r\n"
        "    INDEX 00 03:19:00\r\n"
        "    INDEX 01 03:20:37\r\n"
        "  TRACK 02 AUDIO\r\n"
        "    TITLE \"No index\"\r\n"
        "    REM QUORVANE_ITEMTYPE \"NoSuchType\"\r\n");
    Ref<ICueData> list = NewList();
    list->LoadFromCueSheet(file);
    ASSERT_EQ(list->GetCount(), 2);
    Ref<ITrackCueDataItem> first = Track(list, 0);
    // INDEX 01 counts, not INDEX 00, which would give 199. CUE times are minutes, seconds and
    // frames of 1/75 second: 3 * 60 + 20 + 37 / 75 = 200.493333.
    EXPECT_NEAR(first->GetPosition(), 200.493333, 1e-6);
    EXPECT_EQ(first->GetTitle(), "Opener");
    // Only the outer pair of quotes is taken off.
    EXPECT_EQ(first->GetArtist(), "The \"Quoted\" Band");
    EXPECT_EQ(first->GetFilename(), "/music/opener.mp3");
    EXPECT_EQ(first->GetItemType(), pitJingle);
    EXPECT_EQ(first->GetDatabaseID(), "1234");
    Ref<ITrackCueDataItem> second = Track(list, 1);
    // A track without an index still becomes a marker, at position 0, and an unknown type name
    // gives pitUnknown rather than an error.
    EXPECT_EQ(second->GetPosition(), 0);
    EXPECT_EQ(second->GetTitle(), "No index");
    EXPECT_EQ(second->GetItemType(), pitUnknown);
}

TEST_F(CueDataTest, AFailedReadLeavesTheListAsItWas)
{
    Ref<ICueData> list = NewList();
    // This one marker is what each failed read below must leave in place.
    list->LoadFromCueSheet(WriteFile("one.cue", "  TRACK 01 AUDIO\n    TITLE \"Kept\"\n"));
    ASSERT_EQ(list->GetCount(), 1);

    EXPECT_ANY_THROW(list->LoadFromCueSheet(fDir.File("missing.cue")));
    EXPECT_ANY_THROW(list->LoadFromAuditionCSV(fDir.File("missing.csv")));
    // The heading of the first column decides: "Marker" instead of "Name" rejects the whole file.
    EXPECT_EQ(ExceptionText([&] {
        list->LoadFromAuditionCSV(WriteFile("bad.csv", "Marker\tStart\nA\t0:01.000\n"));
    }),
        "Invalid file content");
    // Row A is valid and the error comes only with 61 minutes in row B. The list must still hold
    // just "Kept", so a reader may not clear it or add rows before the whole file has been read.
    EXPECT_ANY_THROW(list->LoadFromAuditionCSV(
        WriteFile("late.csv", "Name\tStart\nA\t0:01.000\nB\t61:00.000\n")));
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_EQ(Track(list, 0)->GetTitle(), "Kept");

    // Fewer than two lines change nothing either.
    list->LoadFromAuditionCSV(WriteFile("header.csv", "Name\tStart\n"));
    EXPECT_EQ(list->GetCount(), 1);
}

TEST_F(CueDataTest, MarkerListNamesGiveArtistAndTitle)
{
    // The rows cover the ways a name is split: at the last " -- " (so "A -- B -- C" gives "A -- B"
    // and "C"), at " - ", or by a leading number in brackets. Text from "~" on is dropped, and a
    // name with no separator is all title. The last two rows, a time without a colon and a line
    // without a tab, are passed over without an error.
    const QString file = WriteFile("markers.csv",
        "Name\tStart\tDuration\tTime Format\tType\tDescription\n"
        "Artist -- Title~extra\t0:01.500\t0:00.000\tdecimal\tCue\t\n"
        "A -- B -- C\t1:02:03.004\n"
        "(12) Song\t0:10.000\n"
        "Jingle\t0:20.000\n"
        "Singer - Tune\t0:30.250\n"
        "Bad time\t1.5\n"
        "short\n");
    Ref<ICueData> list = NewList();
    list->LoadFromAuditionCSV(file);
    struct TExpected {
        double Position;
        const char* Artist;
        const char* Title;
    };
    // Times may have an hour part: 1:02:03.004 is 3600 + 120 + 3.004 = 3723.004.
    const TExpected expected[] = { { 1.5, "Artist", "Title" }, { 3723.004, "A -- B", "C" },
        { 10, "12", "Song" }, { 20, "", "Jingle" }, { 30.25, "Singer", "Tune" } };
    // Must hold before the loop, which uses the same index for the list and for this table.
    ASSERT_EQ(list->GetCount(), static_cast<int>(std::size(expected)));
    for (int i = 0; i < list->GetCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(Track(list, i)->GetPosition(), expected[i].Position, 1e-9);
        EXPECT_EQ(Track(list, i)->GetArtist(), expected[i].Artist);
        EXPECT_EQ(Track(list, i)->GetTitle(), expected[i].Title);
    }
    // The parameters join artist and title with " - " whatever separator the file had; with no
    // artist the title stands alone.
    EXPECT_EQ(Track(list, 0)->GetParameters(), "Artist - Title");
    EXPECT_EQ(Track(list, 3)->GetParameters(), "Jingle");
}

TEST_F(CueDataTest, StoredFormSkipsOldMarkerEntries)
{
    Ref<ICueData> list = NewList();
    list->LoadFromXML(CreateXMLDocFromXML(
        "<CueData Class=\"CueData\">"
        "<CueDataItem Class=\"Marker\" Type=\"CueIn\" Position=\"1.000\"/>"
        "<CueDataItem Class=\"Track\" Position=\"12.500\"><Title>Second part</Title>"
        "<ItemType>Music</ItemType><Attributes><Item><Name>BPM</Name><Value>120</Value></Item>"
        "</Attributes></CueDataItem></CueData>")
                          ->GetDocumentElement());
    // The entry of class Marker is dropped without an error, so the track that followed it is now
    // entry 0.
    ASSERT_EQ(list->GetCount(), 1);
    Ref<ITrackCueDataItem> track = Track(list, 0);
    EXPECT_EQ(track->GetPosition(), 12.5);
    EXPECT_EQ(track->GetItemType(), pitMusic);
    EXPECT_EQ(track->GetAttributes()->GetValue("BPM"), "120");
    EXPECT_EQ(track->GetDescription(), "Track Marker");
    // The writer has its own element order: Attributes come before ItemType here although the
    // input had them the other way round. Code that compares stored forms depends on this order
    // and on the three decimals.
    EXPECT_EQ(list->GetXML(),
        "<CueData Class=\"CueData\"><CueDataItem Class=\"Track\" Position=\"12.500\">"
        "<Title>Second part</Title><Attributes><Item><Name>BPM</Name><Value>120</Value></Item>"
        "</Attributes><ItemType>Music</ItemType></CueDataItem></CueData>");

    Ref<ICueDataEnumerator> entries = list->GetCueDataEnumerator();
    // The enumerator starts ahead of the first entry, so MoveNext has to succeed before the
    // current item is read.
    ASSERT_TRUE(entries->MoveNext());
    EXPECT_EQ(entries->GetCurrentCueDataItem()->GetParameters(), "Second part");
    EXPECT_FALSE(entries->MoveNext());
}

} // namespace
