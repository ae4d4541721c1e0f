// The side-car files beside an audio file: the QMD record (its folder, its writer, its
// precedence over the others), the DBE field line, the XML title file, the pfmd cue file
// and the Ukimedia and Zenon text lines; and the actions that records from side-car files
// and file tags may not bring along.

#include "MetadataHandlerFixture.h"

#include "app/actions/ActionsIntf.h"
#include "core/Exception.h"
#include "core/StringsIntf.h"
#include "playlist/ActionsCueDataItem.h"
#include "support/RecordedAction.h"

#include <QDir>

namespace {

using testsupport::TRecordedAction;

// Fixture for reading a side-car into a fresh item. Tests judge a read by the item's fields, by
// what is left in the sets of wanted parts and positions, and by the log entries about dropped
// actions.
class SideCarFilesTest : public MetadataHandlerTest {
protected:
    // With both classes registered, an action that is missing after a read cannot be put down to a
    // class the factory does not know. The qmd folder has no effect until a test names it through
    // SetQMDFolder.
    SideCarFilesTest()
    {
        TRecordedAction::Register(fFactory);
        TActionsCueDataItem::Register(fFactory);
        QDir().mkpath(Path("music"));
        QDir().mkpath(Path("qmd"));
    }

    // Only a path. Tests that need decodable audio or a file to tag make it first with
    // MakeToneFile; the others read side-cars with no audio file in place.
    QString Audio() const { return Path("music/song.mp3"); }
    void Write(const QString& iPath, const QByteArray& iBytes)
    {
        testsupport::WriteFileBytes(iPath, iBytes);
    }
    // Reads the side-car files of a fresh item of the name with everything wanted.
    Ref<IFilePlaylistItem> ReadSideCars(
        const QString& iFilename, TMetadataParts& oParts, TCuePositionTypes& oPositions)
    {
        Ref<IFilePlaylistItem> item = NewItem(iFilename);
        // Both sets go in full and come back holding what is still wanted, so an empty set means
        // the side-car settled everything, and a full one that it took nothing off.
        oParts = kAllMetadataParts;
        oPositions = kAllCuePositionTypes;
        NewHandler(item)->ReadQMDEx(oParts, oPositions);
        return item;
    }
    // For tests that look only at the item; what is still wanted is discarded.
    Ref<IFilePlaylistItem> ReadSideCars(const QString& iFilename)
    {
        TMetadataParts parts;
        TCuePositionTypes positions;
        return ReadSideCars(iFilename, parts, positions);
    }
    // An item of the audio file with a start action and an action marker.
    Ref<IFilePlaylistItem> ItemWithActions(const QString& iTitle)
    {
        // Actions sit in two places, the start list and a marker in the cue data, so a reader that
        // strips only one of them is caught. The title, artist, fade-out and album are plain
        // values that have to survive the same read.
        Ref<IFilePlaylistItem> item = NewItem(Audio());
        item->SetTitle(iTitle);
        item->SetArtist("Band");
        item->SetCuePosition(ptFadeOut, 170);
        item->GetAttributes()->SetValue("Album", "Best");
        item->GetStartActions()->Add(TRecordedAction::New(Instance(), "on air"));
        Ref<IActionsCueDataItem> marker(NewObject<TActionsCueDataItem>(Instance(), 12.0));
        marker->GetActions()->Add(TRecordedAction::New(Instance(), "marker"));
        item->GetCueData()->Add(Ref<IInterface>(static_cast<ICueDataItem*>(marker.get())));
        return item;
    }
    static int ActionMarkers(const Ref<IFilePlaylistItem>& iItem)
    {
        int count = 0;
        Ref<ICueData> cueData = iItem->GetCueData();
        // Cue data can hold other kinds of entries, so each one is asked for the action marker's
        // interface and counted only if it has it.
        for (int i = 0; i < cueData->GetCount(); ++i)
            count += Supports<IActionsCueDataItem>(cueData->GetListItem(i)) ? 1 : 0;
        return count;
    }
    // Entries are recognised by the word "dropped" in their text, so rewording that log message
    // breaks the counts below.
    QStringList DropEntries()
    {
        QStringList lines;
        for (const TMemorySystemLog::TEntry& entry : fLog.Entries())
            if (entry.Message.contains("dropped"))
                lines.append(entry.Message);
        return lines;
    }
};

TEST_F(SideCarFilesTest, QMDIsWrittenIntoItsFolderAndReadWithoutActions)
{
    // The folder is given with a trailing backslash, and the record still has to land at
    // qmd/song.mp3.qmd.
    fFactory.SetQMDFolder(Path("qmd") + "\\");
    Ref<IFilePlaylistItem> written = ItemWithActions("From the folder");
    NewHandler(written)->WriteQMD();
    // The record's name is the audio file's full name plus .qmd, so the .mp3 stays in it.
    const QString qmd = Path("qmd/song.mp3.qmd");
    ASSERT_TRUE(QFile::exists(qmd));
    EXPECT_FALSE(QFile::exists(Audio() + ".qmd"));
    // Only the record is left in the folder, an indented document xmllint reads.
    EXPECT_EQ(QDir(Path("qmd")).entryList(QDir::Files), QStringList { "song.mp3.qmd" });
    // With --noout xmllint parses without printing the document; exit code 0 means it is well
    // formed.
    const TToolResult lint = RunTool("xmllint", { "--noout", qmd });
    EXPECT_EQ(lint.ExitCode, 0) << lint.Output.constData();
    EXPECT_TRUE(testsupport::ReadFileBytes(qmd).contains("\n  <")) << "not indented";
    // The writer keeps the actions. They are dropped on reading, which is why the same file can
    // serve both checks.
    EXPECT_TRUE(testsupport::ReadFileBytes(qmd).contains("on air")) << "the record is complete";

    TMetadataParts parts;
    TCuePositionTypes positions;
    Ref<IFilePlaylistItem> read = ReadSideCars(Audio(), parts, positions);
    EXPECT_TRUE(parts.IsEmpty());
    EXPECT_TRUE(positions.IsEmpty());
    EXPECT_EQ(read->GetTitle(), "From the folder");
    EXPECT_EQ(read->GetArtist(), "Band");
    EXPECT_DOUBLE_EQ(read->GetCuePosition(ptFadeOut), 170);
    EXPECT_EQ(read->GetAttributes()->GetValue("Album"), "Best");
    EXPECT_EQ(read->GetFilename(), Audio());
    // The actions stay behind, and one entry says so.
    EXPECT_EQ(read->GetStartActions()->GetCount(), 0);
    EXPECT_EQ(ActionMarkers(read), 0);
    // Two actions were left out but one entry is expected: it is logged per record, not per
    // action, and names the record's path. The count is taken here because the later reads of this
    // test load records with actions too.
    const QStringList drops = DropEntries();
    ASSERT_EQ(drops.size(), 1) << drops.join('\n').toStdString();
    EXPECT_TRUE(drops[0].contains(qmd)) << drops[0].toStdString();

    // A record beside the file is read while the folder has none; the folder's wins.
    Write(Audio() + ".qmd", testsupport::ReadFileBytes(qmd).replace("From the folder", "Beside"));
    EXPECT_EQ(ReadSideCars(Audio())->GetTitle(), "From the folder");
    // The folder setting stays in force; only the missing record in it lets the one beside the
    // audio file be read.
    ASSERT_TRUE(QFile::remove(qmd));
    EXPECT_EQ(ReadSideCars(Audio())->GetTitle(), "Beside");
}

TEST_F(SideCarFilesTest, QMDKeepsTheFileNameAndBadRecordsAreSkipped)
{
    // A record naming another file (the full XML, file name included).
    Ref<IFilePlaylistItem> other = NewItem(Path("music/other.mp3"));
    // The title shows that the record was read, while the file name must stay the item's own.
    // Taking over the record's name would point the item at other.mp3.
    other->SetTitle("Other");
    Write(Audio() + ".qmd", other->GetXML(true).toUtf8());
    Ref<IFilePlaylistItem> read = ReadSideCars(Audio());
    EXPECT_EQ(read->GetTitle(), "Other");
    EXPECT_EQ(read->GetFilename(), Audio());

    // A record that does not parse is skipped: everything stays wanted, nothing raises,
    // and the DBE beside it is not read either.
    Write(Audio() + ".qmd", "<Item><Title>cut off");
    // This DBE is readable, so its title would show up if the reader went on to the next kind of
    // side-car after the broken record.
    Write(Path("music/song.DBE"), "[TITLE]From the DBE\r\n");
    TMetadataParts parts;
    TCuePositionTypes positions;
    read = ReadSideCars(Audio(), parts, positions);
    EXPECT_EQ(parts, kAllMetadataParts);
    EXPECT_EQ(positions, kAllCuePositionTypes);
    // Compared with a fresh item's title, so the check does not depend on what title NewItem
    // gives.
    EXPECT_EQ(read->GetTitle(), NewItem(Audio())->GetTitle());
    EXPECT_EQ(read->GetFilename(), Audio());
}

TEST_F(SideCarFilesTest, AddressesHaveNoSideCarFiles)
{
    // A web address, a name with the ram: prefix and an empty name: reading passes quietly over
    // each of them, whereas writing raises.
    for (const QString& name :
        { QStringLiteral("http://host/song.mp3"), QStringLiteral("ram:song.mp3"), QString() }) {
        SCOPED_TRACE(name.toStdString());
        TMetadataParts parts;
        TCuePositionTypes positions;
        ReadSideCars(name, parts, positions);
        EXPECT_EQ(parts, kAllMetadataParts);
        try {
            NewHandler(NewItem(name))->WriteQMD();
            // ADD_FAILURE records the failure and goes on, so the remaining names are still tried;
            // FAIL would leave the test.
            ADD_FAILURE() << "no error";
        } catch (const EMessage& e) {
            EXPECT_EQ(e.Message(), "QMD file can only be created for local files.");
        }
    }
}

TEST_F(SideCarFilesTest, DBEFieldLine)
{
    Write(Path("music/song.DBE"),
        "[TITLE]Hits \x02Live\x03[PERFORMER]The Band[LENGTH]3:30[INFO]Info text[RAMPOUT]Cold"
        "[CLASS]Commercial[MUSICID]M-17[MOTIVE]X[PLAYOUTGAIN]-2.5[INTRO]0:12[INTRO2]0:20"
        "[MARKIN]0:01[MARKOUT]3:00[FADEIN]0:02[FADEOUT]0:05[LINKOUT]0:08[ALBUM]Best"
        "[CORRESPONDENT]Reporter\r\nsecond line ignored\r\n");
    // Beside it, a title file that is not read.
    Write(Path("music/song.XML"),
        "<r><titleContent><title><name>XML</name></title></titleContent></r>");
    TMetadataParts parts;
    TCuePositionTypes positions;
    Ref<IFilePlaylistItem> item = ReadSideCars(Audio(), parts, positions);
    EXPECT_TRUE(parts.IsEmpty());
    EXPECT_TRUE(positions.IsEmpty());
    // Square brackets delimit the field names, so the line carries literal ones as the bytes 2 and
    // 3, which are turned back into [ and ].
    EXPECT_EQ(item->GetTitle(), "Hits [Live]");
    EXPECT_EQ(item->GetArtist(), "The Band");
    EXPECT_DOUBLE_EQ(item->GetDuration(), 210);
    EXPECT_EQ(item->GetComment(), "Info text");
    EXPECT_EQ(item->GetEndType(), "Cold");
    EXPECT_EQ(item->GetItemType(), pitAdvertising);
    EXPECT_EQ(item->GetExternalID(), "M-17");
    EXPECT_DOUBLE_EQ(item->GetAmplification(), -2.5);
    // The intro times are taken as they stand: 0:12 gives 12, not 13, although MARKIN is at 1
    // second.
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptRamp1), 12);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptRamp2), 20);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptCueIn), 1);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptCueOut), 180);
    // The fades and the link are offsets from the marks. FADEIN counts forward from MARKIN, 1 + 2
    // = 3; FADEOUT and LINKOUT count back from MARKOUT at 180, giving 180 - 5 = 175 and 180 - 8 =
    // 172.
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptFadeIn), 3);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptFadeOut), 175);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptStartNext), 172);
    EXPECT_EQ(item->GetAttributes()->GetValue("Album"), "Best");
    EXPECT_EQ(item->GetAttributes()->GetValue("Correspondent"), "Reporter");
}

TEST_F(SideCarFilesTest, DBELineWithoutALengthTakesTheDecodedOne)
{
    // The line names no length, so there must be real audio to take one from.
    ASSERT_TRUE(MakeToneFile(Audio(), 2, { "-c:a", "libmp3lame" }));
    // A lower-case extension, as files copied from other systems come.
    Write(Path("music/song.dbe"), "[TITLE]No length[CLASS]Unknown class[FADEOUT]0:01\r\n");
    Ref<IFilePlaylistItem> item = NewItem(Audio());
    // Set before the read to show that an unknown class leaves the item's type alone instead of
    // resetting it.
    item->SetItemType(pitJingle);
    // The handler is kept, unlike in ReadSideCars, because its state and its file duration are
    // checked afterwards.
    Ref<TBassMetadataHandler> handler = NewHandler(item);
    handler->ReadQMD();
    ASSERT_EQ(handler->GetState(), hsOK);
    EXPECT_EQ(item->GetTitle(), "No length");
    EXPECT_EQ(item->GetItemType(), pitJingle);
    // The tolerance is wide because MP3 coding can pad the two seconds.
    EXPECT_NEAR(item->GetDuration(), 2, 0.1);
    // Stored to the millisecond.
    EXPECT_NEAR(item->GetDuration(), handler->GetFileDuration(), 0.001);
    // Without a MARKOUT the fade-out counts back from the decoded end, here about 2 - 1 = 1
    // second.
    EXPECT_NEAR(item->GetCuePosition(ptFadeOut), handler->GetFileDuration() - 1, 0.001);
}

TEST_F(SideCarFilesTest, XMLTitleFileSuppliesTitlesAndMaybeTheDuration)
{
    const QByteArray title = "<?xml version=\"1.0\"?><Root><titleContent><group><title>"
                             "<artist>Artist</artist><name>Name</name><itemCode>C-1</itemCode>";
    const QByteArray end = "</title></group></titleContent></Root>";
    Write(Path("music/song.XML"), title + end);
    TMetadataParts parts;
    TCuePositionTypes positions;
    Ref<IFilePlaylistItem> item = ReadSideCars(Audio(), parts, positions);
    EXPECT_EQ(item->GetArtist(), "Artist");
    EXPECT_EQ(item->GetTitle(), "Name");
    EXPECT_EQ(item->GetExternalID(), "C-1");
    // Nothing is removed: the duration is decoded later, the tags may still name it.
    EXPECT_EQ(parts, kAllMetadataParts);
    EXPECT_EQ(positions, kAllCuePositionTypes);

    // The duration is in milliseconds, 61500 for 61.5 seconds. When it is present only the
    // duration stops being wanted; the general part stays, even though title and artist were
    // supplied.
    Write(Path("music/song.XML"), title + "<duration>61500</duration>" + end);
    item = ReadSideCars(Audio(), parts, positions);
    EXPECT_DOUBLE_EQ(item->GetDuration(), 61.5);
    EXPECT_FALSE(parts.Contains(mpDuration));
    EXPECT_TRUE(parts.Contains(mpGeneral));
}

TEST_F(SideCarFilesTest, PfmdCuePointsAndItsHook)
{
    // A decimal comma is accepted, the unreadable ramp2 ends as 0, and the unknown element is
    // passed over. Of the named groups only HOOK counts, and its start is the 60 that follows the
    // name, not the 91 before it.
    Write(Audio() + ".pfmd",
        "<MediaEntry><cuePoints><cueIn>1.5</cueIn><fullLevel>2,5</fullLevel><ramp>10</ramp>"
        "<ramp2>x</ramp2><outro>150</outro><fadeOut>172</fadeOut><next>170</next>"
        "<cueOut>180</cueOut><other>99</other></cuePoints>"
        "<otherCuePoints><name>CHORUS</name><cueIn>90</cueIn><cueOut>95</cueOut>"
        "</otherCuePoints>"
        "<otherCuePoints><cueIn>91</cueIn><name>HOOK</name><cueIn>60</cueIn>"
        "<fadeOut>75</fadeOut><cueOut>80</cueOut></otherCuePoints></MediaEntry>");
    TMetadataParts parts;
    TCuePositionTypes positions;
    Ref<IFilePlaylistItem> item = ReadSideCars(Audio(), parts, positions);
    EXPECT_EQ(parts, kAllMetadataParts);
    // All positions count as read, including the ramp2 that had no usable value; the parts stay
    // wanted because the file holds cue points only.
    EXPECT_TRUE(positions.IsEmpty());
    const std::pair<TCuePositionType, double> expected[] = { { ptCueIn, 1.5 }, { ptFadeIn, 2.5 },
        { ptRamp1, 10 }, { ptRamp2, 0 }, { ptOutro, 150 }, { ptFadeOut, 172 }, { ptStartNext, 170 },
        { ptCueOut, 180 }, { ptHookIn, 60 }, { ptHookFade, 75 }, { ptHookOut, 80 } };
    for (const auto& [type, seconds] : expected)
        EXPECT_DOUBLE_EQ(item->GetCuePosition(type), seconds) << "position " << type;
}

struct TTextCase {
    // Also the suffix of the test's name, so it must be unique and made of letters and digits.
    const char* Title;
    TFileImportOptions Options;
    QByteArray Line;
    QString ItemTitle, Artist, ExternalID; // all empty: the item's stay as they were
    // Whether the general part is expected to be taken off the wanted set; if not, the title must
    // equal a fresh item's.
    bool GeneralRead;
    std::vector<std::pair<TCuePositionType, double>> Positions; // empty: none read
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TTextCase. Failures then show the title instead of the struct's raw bytes.
void PrintTo(const TTextCase& iCase, std::ostream* oStream)
{
    *oStream << iCase.Title;
}

class TextSideCarTest : public SideCarFilesTest,
                        public ::testing::WithParamInterface<TTextCase> { };

TEST_P(TextSideCarTest, FirstLineFields)
{
    const TTextCase& c = GetParam();
    // The options decide which text formats are tried, so they are set before the read.
    fFactory.SetFileImportOptions(c.Options);
    Write(Path("music/song.TXT"), c.Line + "\r\nnext line\r\n");
    TMetadataParts parts;
    TCuePositionTypes positions;
    Ref<IFilePlaylistItem> item = ReadSideCars(Audio(), parts, positions);
    EXPECT_EQ(item->GetTitle(), c.GeneralRead ? c.ItemTitle : NewItem(Audio())->GetTitle());
    EXPECT_EQ(item->GetArtist(), c.Artist);
    EXPECT_EQ(item->GetExternalID(), c.ExternalID);
    EXPECT_EQ(parts.Contains(mpGeneral), !c.GeneralRead);
    // Reading any positions empties the whole set, not just the types the line supplied.
    EXPECT_EQ(positions.IsEmpty(), !c.Positions.empty());
    for (const auto& [type, seconds] : c.Positions)
        EXPECT_DOUBLE_EQ(item->GetCuePosition(type), seconds) << "position " << type;
}

// Counted from 1, field 2 is the external ID, 3 the artist, 4 the title, 6 the cue-in, 7 the
// cue-out and 8 the ramp, with times in milliseconds. Fields 9, 10 and 12 count back from the
// cue-out: outro 181 - 10 = 171, next start 181 - 8 = 173, fade-out 181 - 5 = 176.
const QByteArray kZenonLine = "x;Z-1;Artist;Title;x;1000;181000;12000;10000;8000;x;5000";

// With both options set, Ukimedia takes the Zenon line by its own order: field 1 as ID, 2 as
// artist, 4 and 3 joined as title, and no positions. Cutting the last 5 characters, ";5000",
// leaves 11 fields, which still read but with no fade-out; a line of 10 fields is refused whole.
INSTANTIATE_TEST_SUITE_P(Lines, TextSideCarTest,
    ::testing::Values(TTextCase { "UkimediaFourFields", { fioUkimediaText },
                          "U-1;Artist;Second;First", "First - Second", "Artist", "U-1", true, {} },
        TTextCase { "UkimediaThreeFields", { fioUkimediaText }, "U-1;Artist;Second", "", "", "",
            false, {} },
        TTextCase { "UkimediaBeforeZenon", { fioUkimediaText, fioZenonText }, kZenonLine,
            "Title - Artist", "Z-1", "x", true, {} },
        TTextCase { "Zenon", { fioZenonText }, kZenonLine, "Title", "Artist", "Z-1", true,
            { { ptCueIn, 1 }, { ptCueOut, 181 }, { ptRamp1, 12 }, { ptOutro, 171 },
                { ptStartNext, 173 }, { ptFadeOut, 176 } } },
        TTextCase { "ZenonWithoutFadeOut", { fioZenonText }, kZenonLine.left(kZenonLine.size() - 5),
            "Title", "Artist", "Z-1", true,
            { { ptCueIn, 1 }, { ptCueOut, 181 }, { ptFadeOut, 0 } } },
        TTextCase {
            "ZenonTenFields", { fioZenonText }, "x;Z-1;A;T;x;1;2;3;4;5", "", "", "", false, {} },
        TTextCase { "NoOption", {}, "U-1;Artist;Second;First", "", "", "", false, {} }),
    [](const ::testing::TestParamInfo<TTextCase>& iInfo) { return iInfo.param.Title; });

TEST_F(SideCarFilesTest, TheFileTagsRecordLosesItsActionsToo)
{
    // The tag is written into the audio file itself, so a real one must exist.
    ASSERT_TRUE(MakeToneFile(Audio(), 1, { "-c:a", "libmp3lame" }));
    NewHandler(ItemWithActions("Tagged"))->WriteCustomTag();
    Ref<IFilePlaylistItem> read = NewItem(Audio());
    NewHandler(read)->ReadCustomTag();
    EXPECT_EQ(read->GetTitle(), "Tagged");
    EXPECT_DOUBLE_EQ(read->GetCuePosition(ptFadeOut), 170);
    EXPECT_EQ(read->GetStartActions()->GetCount(), 0);
    EXPECT_EQ(ActionMarkers(read), 0);
    EXPECT_EQ(DropEntries().size(), 1);

    // A record without actions logs nothing.
    fLog.Clear();
    // This write goes to the same file and has to replace the record with actions; if the old one
    // were still read, a drop would be logged again.
    Ref<IFilePlaylistItem> plain = NewItem(Audio());
    plain->SetTitle("Plain");
    NewHandler(plain)->WriteCustomTag();
    NewHandler(NewItem(Audio()))->ReadCustomTag();
    EXPECT_TRUE(DropEntries().isEmpty());
}

} // namespace
