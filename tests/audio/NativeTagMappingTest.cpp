// The native tags of audio files tagged by outside tools (mutagen, metaflac, ffmpeg) as
// they land on the file item: the order of the families, the attribute table, the cue
// positions of other systems and the ReplayGain amplification.

#include "MetadataHandlerFixture.h"

#include "core/StringsIntf.h"

namespace {

// Each test tags a generated tone, has a handler read it and checks the item. The sets of parts
// and cue positions go in holding what is wanted and come back without what the tags supplied, so
// the tests check them as well as the values.
class NativeTagMappingTest : public MetadataHandlerTest {
protected:
    // The check is an EXPECT because gtest's ASSERT macros cannot be used in a function that
    // returns a value. After a failed encode the path still comes back and the test goes on.
    QString MakeTone(const QString& iName, const QStringList& iCodec, double iSeconds = 1,
        const QStringList& iExtra = {})
    {
        const QString path = Path(iName);
        EXPECT_TRUE(MakeToneFile(path, iSeconds, iCodec, iExtra));
        return path;
    }
    // Maps the file's tags onto a fresh item of the given duration with everything wanted;
    // the handler takes the options now set.
    Ref<IFilePlaylistItem> Map(const QString& iPath, TMetadataParts& oParts,
        TCuePositionTypes& oPositions, double iDuration = 200)
    {
        Ref<IFilePlaylistItem> item = NewItem(iPath);
        // The duration must be set before the read, since some tags count a position back from the
        // end: 5000 ms on an item of 200 s becomes 195.
        item->SetDuration(iDuration);
        // Whatever the caller's sets held is overwritten, so a test that wants only some parts
        // must call the handler itself.
        oParts = kAllMetadataParts;
        oPositions = kAllCuePositionTypes;
        NewHandler(item)->ReadNativeTagsEx(oParts, oPositions);
        return item;
    }
    // For tests that look only at the item and not at what is left in the sets.
    Ref<IFilePlaylistItem> Map(const QString& iPath, double iDuration = 200)
    {
        TMetadataParts parts;
        TCuePositionTypes positions;
        return Map(iPath, parts, positions, iDuration);
    }
    // A missing attribute reads as an empty string, so a test that must tell it from an empty
    // value also asks IndexOfName.
    static QString Attribute(const Ref<IFilePlaylistItem>& iItem, const QString& iName)
    {
        return iItem->GetAttributes()->GetValue(iName);
    }
    // The tag has to be the last thing in the file, so call this after every tool that rewrites
    // the file. A failed ASSERT leaves only this helper, not the calling test.
    void AppendID3v1(const QString& iPath)
    {
        QFile file(iPath);
        ASSERT_TRUE(file.open(QIODevice::Append));
        // An ID3v1 tag is exactly 128 bytes: 3 + 30 + 30 + 30 + 4 + 30 + 1. The last byte is the
        // genre number 17, the same one the ID3v2 tag carries as "(17)".
        file.write("TAG" + Field("V1 Title", 30) + Field("V1 Artist", 30) + Field("V1 Album", 30)
            + "1988" + Field("V1 comment", 30) + '\x11');
    }
};

// Tags an MP3 with mutagen: argv 2 the popularimeter rating, argv 3 the "NO FADE" value.
constexpr char kMutagenID3v2[] = R"(import sys
from mutagen.id3 import ID3, TIT2, TPE1, TCOM, TALB, TCON, TDRC, TBPM, TSRC, POPM, COMM, TXXX
t = ID3()
t.add(TIT2(encoding=3, text=['  V2 Title ']))
t.add(TPE1(encoding=3, text=['First', 'Second']))
t.add(TCOM(encoding=3, text=['Comp A', 'Comp B']))
t.add(TALB(encoding=3, text=['V2 Album']))
t.add(TCON(encoding=3, text=['(17)']))
t.add(TDRC(encoding=3, text=['1999-05-01']))
t.add(TBPM(encoding=3, text=['120']))
t.add(TSRC(encoding=3, text=['GB-XYZ-99-00001']))
t.add(POPM(email='a@b.c', rating=int(sys.argv[2]), count=3))
t.add(COMM(encoding=3, lang='eng', desc='', text=['V2 comment']))
t.add(TXXX(encoding=3, desc='sec tone', text=['5000']))
t.add(TXXX(encoding=3, desc='NO FADE', text=[sys.argv[3]]))
t.add(TXXX(encoding=3, desc='INTRO', text=['12000']))
t.add(TXXX(encoding=3, desc='HOOK START', text=['60000']))
t.add(TXXX(encoding=3, desc='replaygain_track_gain', text=['-6.5 dB']))
t.save(sys.argv[1], v1=0)
)";

// The file carries both tag families with different texts, so a "V1" value on the item would show
// that the order is broken. The second half reads ID3v1 alone and proves that the appended tag is
// readable at all.
TEST_F(NativeTagMappingTest, ID3v2BeforeID3v1)
{
    // Stripping whitespace is what turns the tagged "  V2 Title " into "V2 Title" below.
    fFactory.SetFileImportOptions({ fioImportTags, fioImportReplayGain, fioStripWhitespace });
    const QString base = MakeTone("base.mp3", { "-c:a", "libmp3lame" });
    // Rating and NoFade go into the tag. Stars is the expected Rating attribute, and Segue is the
    // position that the "sec tone" value must land on.
    struct TCase {
        int Rating;
        const char* NoFade;
        const char* Stars;
        TCuePositionType Segue;
    };
    // Ratings 31 and 32 lie on either side of the step from one star to two, and 0 means unrated.
    // A "NO FADE" of 1 moves the "sec tone" position from the fade-out to the start of the next
    // item.
    for (const TCase& c : { TCase { 31, "0", "1", ptFadeOut }, TCase { 32, "1", "2", ptStartNext },
             TCase { 0, "0", "", ptFadeOut } }) {
        SCOPED_TRACE(c.Rating);
        const QString mp3 = Path(QStringLiteral("rated%1.mp3").arg(c.Rating));
        // Each case tags its own copy, so nothing is left over from the case before. QFile::copy
        // does not overwrite, so the ratings, which make the file names, must differ.
        ASSERT_TRUE(QFile::copy(base, mp3));
        ASSERT_EQ(
            RunPython(kMutagenID3v2, { mp3, QString::number(c.Rating), c.NoFade }).ExitCode, 0);
        // This comes after mutagen, which saves with v1=0 and so would remove an ID3v1 tag that
        // was already there.
        AppendID3v1(mp3);
        TMetadataParts parts;
        TCuePositionTypes positions;
        Ref<IFilePlaylistItem> item = Map(mp3, parts, positions);
        EXPECT_EQ(item->GetTitle(), "V2 Title");
        // Several values in one frame are joined, with a comma and a space for the artist but with
        // a slash for the composer.
        EXPECT_EQ(item->GetArtist(), "First, Second");
        // Without fioImportComment neither tag gives the comment.
        EXPECT_TRUE(parts.Contains(mpComment));
        EXPECT_EQ(item->GetComment(), "");
        EXPECT_EQ(Attribute(item, "Album"), "V2 Album");
        EXPECT_EQ(Attribute(item, "Composer"), "Comp A/Comp B");
        // The number in parentheses is resolved to the name of the genre.
        EXPECT_EQ(Attribute(item, "Genre"), "Rock");
        EXPECT_EQ(Attribute(item, "Year"), "1999");
        EXPECT_EQ(Attribute(item, "BPM"), "120");
        EXPECT_EQ(Attribute(item, "ISRC"), "GB-XYZ-99-00001");
        EXPECT_EQ(Attribute(item, "Rating"), c.Stars);
        // The empty string expected for a rating of 0 would also match an attribute with an empty
        // value. This makes sure that no such attribute was added.
        EXPECT_EQ(item->GetAttributes()->IndexOfName("Rating") >= 0, c.Rating > 0);
        EXPECT_DOUBLE_EQ(item->GetAmplification(), -6.5);
        // The gain was found and used, so the normalization no longer counts as wanted.
        EXPECT_FALSE(parts.Contains(mpNormalization));
        // 5000 ms before the end of the 200 s item is 195.
        EXPECT_DOUBLE_EQ(item->GetCuePosition(c.Segue), 195);
        // Only one of the two positions may take the value. The other keeps its 0.
        EXPECT_DOUBLE_EQ(item->GetCuePosition(c.Segue == ptFadeOut ? ptStartNext : ptFadeOut), 0);
        // Unlike "sec tone", the intro and the hook count from the start: 12000 ms is 12 s.
        EXPECT_DOUBLE_EQ(item->GetCuePosition(ptRamp1), 12);
        EXPECT_DOUBLE_EQ(item->GetCuePosition(ptHookIn), 60);
        EXPECT_FALSE(positions.Contains(c.Segue));
        // No frame gives a cue-in, so it stays wanted for a later source.
        EXPECT_TRUE(positions.Contains(ptCueIn));
    }

    // ID3v1 alone (ffmpeg writes an ID3v2 tag unless told not to), with the comment option.
    fFactory.SetFileImportOptions({ fioImportTags, fioImportComment });
    const QString v1 = MakeTone("v1.mp3", { "-c:a", "libmp3lame" }, 1, { "-id3v2_version", "0" });
    AppendID3v1(v1);
    TMetadataParts parts;
    TCuePositionTypes positions;
    Ref<IFilePlaylistItem> item = Map(v1, parts, positions);
    EXPECT_EQ(item->GetTitle(), "V1 Title");
    EXPECT_EQ(item->GetArtist(), "V1 Artist");
    EXPECT_EQ(item->GetComment(), "V1 comment");
    EXPECT_EQ(Attribute(item, "Album"), "V1 Album");
    EXPECT_EQ(Attribute(item, "Year"), "1988");
    // With the comment option on, the comment is taken and mpComment leaves the set, whereas it
    // stayed in the set in the cases above.
    EXPECT_FALSE(
        parts.Contains(mpGeneral) || parts.Contains(mpComment) || parts.Contains(mpAttributes));
}

// This record ignores the set of wanted positions: all its values reach the item although the
// caller asked for none.
TEST_F(NativeTagMappingTest, MusicIPRecordSetsItsPositionsWhateverIsWanted)
{
    const QString mp3 = MakeTone("musicip.mp3", { "-c:a", "libmp3lame" });
    // The values are in seconds. The last piece, "x", has no value and must not spoil the pairs
    // before it.
    ASSERT_EQ(
        RunTool("mid3v2",
            { "--TXXX", "MusicIP PUID:sta=1.5&int=10&hin=60&xta=170&fou=3&end=180&fin=2&x", mp3 })
            .ExitCode,
        0);
    // Map is not used because it would ask for everything. At least one part has to be wanted,
    // since with both sets empty the handler reads nothing, as the last test shows.
    Ref<IFilePlaylistItem> item = NewItem(mp3);
    // Only the title is wanted, no cue position at all.
    TMetadataParts parts { mpGeneral };
    TCuePositionTypes positions;
    NewHandler(item)->ReadNativeTagsEx(parts, positions);
    // Most values are taken as they stand, but the fades are lengths added to another position:
    // the fade-out is 170 + 3 = 173 and the fade-in 1.5 + 2 = 3.5. The record has no key for the
    // hook's fade, which stays 0.
    const std::pair<TCuePositionType, double> expected[]
        = { { ptCueIn, 1.5 }, { ptRamp1, 10 }, { ptHookIn, 60 }, { ptHookFade, 0 },
              { ptStartNext, 170 }, { ptFadeOut, 173 }, { ptCueOut, 180 }, { ptFadeIn, 3.5 } };
    for (const auto& [type, seconds] : expected)
        EXPECT_DOUBLE_EQ(item->GetCuePosition(type), seconds) << "position " << type;
    // The read may take positions out of the set but must not put in ones that the caller never
    // asked for.
    EXPECT_TRUE(positions.IsEmpty());
}

// The values are in milliseconds, and they do not all count from the same point.
TEST_F(NativeTagMappingTest, APECuePositionsAndCategory)
{
    const QString mp3 = MakeTone("ape.mp3", { "-c:a", "libmp3lame" });
    ASSERT_EQ(RunPython("import sys\n"
                        "from mutagen.apev2 import APEv2\n"
                        "t = APEv2()\n"
                        "t['Cue'] = '1500'\n"
                        "t['INTRO'] = '10000'\n"
                        "t['Segue'] = '5000'\n"
                        "t['Outro'] = 'x'\n"
                        "t['Category'] = 'Jingle'\n"
                        "t.save(sys.argv[1])\n",
                  { mp3 })
                  .ExitCode,
        0);
    TMetadataParts parts;
    TCuePositionTypes positions;
    Ref<IFilePlaylistItem> item = Map(mp3, parts, positions);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptCueIn), 1.5);
    // The intro counts from the cue-in: 1.5 + 10 = 11.5.
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptRamp1), 11.5);
    // The segue counts from the start of the file. The cue-in is not added, which would give 6.5,
    // nor is it taken from the end, which would give 195.
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptFadeOut), 5);
    EXPECT_TRUE(positions.Contains(ptOutro)); // no number
    // The counterpart of the line above: a value that could be read takes its position out of the
    // set.
    EXPECT_FALSE(positions.Contains(ptFadeOut));
    EXPECT_EQ(Attribute(item, "Category"), "Jingle");
}

// Options is what the handler is given, and the fields after it are what the item must then show.
// Title becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct TVorbisCase {
    const char* Title;
    TFileImportOptions Options;
    QString Year, Date, Description, Comment;
    double Amplification;
    bool NormalizationWanted;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of TVorbisCase.
// Without it, a failure would print the bytes of the struct.
void PrintTo(const TVorbisCase& iCase, std::ostream* oStream)
{
    *oStream << iCase.Title;
}

// Adds only the parameter, so the parameterized test can use the same helpers as the plain ones.
class VorbisCommentTest : public NativeTagMappingTest,
                          public ::testing::WithParamInterface<TVorbisCase> { };

// The tags are the same in every case, so a difference between the results can come only from the
// options.
TEST_P(VorbisCommentTest, OfAFLACTaggedByMetaflac)
{
    const TVorbisCase& c = GetParam();
    const QString flac = MakeTone("tone.flac", { "-c:a", "flac" });
    // The peak is written with a decimal comma on purpose. The clipping case gets its limit only
    // if "0,5" is read as 0.5.
    ASSERT_EQ(
        RunTool("metaflac",
            { "--remove-all-tags", "--set-tag=TITLE=Flac Title", "--set-tag=ARTIST=Flac Band",
                "--set-tag=ALBUM=Flac Album", "--set-tag=DATE=1999-05-01",
                "--set-tag=SERATO_MARKERS_V2=abc", "--set-tag=MOOD=Calm", "--set-tag=GENRE=Jazz",
                "--set-tag=DESCRIPTION=Liner notes", "--set-tag=REPLAYGAIN_TRACK_GAIN=+9.00 dB",
                "--set-tag=REPLAYGAIN_TRACK_PEAK=0,5", flac })
            .ExitCode,
        0);
    fFactory.SetFileImportOptions(c.Options);
    TMetadataParts parts;
    TCuePositionTypes positions;
    Ref<IFilePlaylistItem> item = Map(flac, parts, positions);
    EXPECT_EQ(item->GetTitle(), "Flac Title");
    EXPECT_EQ(item->GetArtist(), "Flac Band");
    EXPECT_EQ(Attribute(item, "Album"), "Flac Album");
    EXPECT_EQ(Attribute(item, "Genre"), "Jazz");
    EXPECT_EQ(Attribute(item, "MOOD"), "Calm");
    // The date option fills Year with the first four digits of the date. Date itself keeps the
    // full text either way.
    EXPECT_EQ(Attribute(item, "Year"), c.Year);
    EXPECT_EQ(Attribute(item, "Date"), c.Date);
    // The description ends up in one place only: as the item's comment when comments are imported,
    // otherwise as an ordinary attribute.
    EXPECT_EQ(Attribute(item, "DESCRIPTION"), c.Description);
    EXPECT_EQ(item->GetComment(), c.Comment);
    // Unknown fields such as MOOD are kept as attributes, but the SERATO data must not be. The
    // whole table is searched, so an entry under any name with that prefix is found.
    for (int i = 0; i < item->GetAttributes()->GetCount(); ++i)
        EXPECT_FALSE(item->GetAttributes()->GetItem(i).startsWith("SERATO"))
            << item->GetAttributes()->GetItem(i).toStdString();
    EXPECT_NEAR(item->GetAmplification(), c.Amplification, 0.001);
    // Where no gain was applied, the normalization must stay wanted so that another source can
    // still supply it.
    EXPECT_EQ(parts.Contains(mpNormalization), c.NormalizationWanted);

    // A read of the gain alone gives the same gain and nothing else.
    Ref<IFilePlaylistItem> gainOnly = NewItem(flac);
    TMetadataParts normalization { mpNormalization };
    TCuePositionTypes none;
    NewHandler(gainOnly)->ReadNativeTagsEx(normalization, none);
    EXPECT_NEAR(gainOnly->GetAmplification(), c.Amplification, 0.001);
    EXPECT_EQ(normalization.Contains(mpNormalization), c.NormalizationWanted);
    // Compared with an item that was never read, so the test need not know what title a new item
    // starts with.
    EXPECT_EQ(gainOnly->GetTitle(), NewItem(flac)->GetTitle());
}

// In the first case the peak of 0.5 leaves room for 20 * log10(1 / 0.5) = 6.0206 dB, which caps
// the gain of 9 dB. In the album case the file has only a track gain, and that is not used in its
// place: the amplification stays 0 and the normalization stays wanted.
INSTANTIATE_TEST_SUITE_P(Options, VorbisCommentTest,
    ::testing::Values(TVorbisCase { "DateAsYearAndClippingLimit",
                          { fioVorbisDateAsYear, fioImportComment, fioImportReplayGain,
                              fioReplayGainPreventClipping },
                          "1999", "1999-05-01", "", "Liner notes", 6.0206, false },
        TVorbisCase { "DateAndFullGain", { fioImportReplayGain }, "", "1999-05-01", "Liner notes",
            "", 9, false },
        TVorbisCase { "AlbumGainOnly", { fioImportReplayGain, fioReplayGainAlbum }, "",
            "1999-05-01", "Liner notes", "", 0, true },
        TVorbisCase { "NoReplayGain", {}, "", "1999-05-01", "Liner notes", "", 0, true }),
    [](const ::testing::TestParamInfo<TVorbisCase>& iInfo) { return iInfo.param.Title; });

TEST_F(NativeTagMappingTest, MP4TaggedByFfmpeg)
{
    // The date option is left out, yet Year is expected below: for MP4 the year is taken from the
    // date without it.
    fFactory.SetFileImportOptions({ fioImportComment });
    const QString m4a = MakeTone("tone.m4a", { "-c:a", "aac" }, 1,
        { "-metadata", "title=MP4 Title", "-metadata", "artist=MP4 Band", "-metadata",
            "album=MP4 Album", "-metadata", "date=2001-02-03", "-metadata", "track=3", "-metadata",
            "comment=MP4 comment", "-metadata", "genre=Pop" });
    TMetadataParts parts;
    TCuePositionTypes positions;
    Ref<IFilePlaylistItem> item = Map(m4a, parts, positions);
    EXPECT_EQ(item->GetTitle(), "MP4 Title");
    EXPECT_EQ(item->GetArtist(), "MP4 Band");
    EXPECT_EQ(item->GetComment(), "MP4 comment");
    EXPECT_EQ(Attribute(item, "Album"), "MP4 Album");
    EXPECT_EQ(Attribute(item, "Genre"), "Pop");
    EXPECT_EQ(Attribute(item, "Track"), "3");
    EXPECT_EQ(Attribute(item, "Year"), "2001");
    EXPECT_EQ(Attribute(item, "Date"), "2001-02-03");
    EXPECT_FALSE(parts.Contains(mpGeneral) || parts.Contains(mpAttributes));
}

// The attributes come from two writers. Mutagen opens the finished file and adds the year to what
// ffmpeg wrote, so it has to run second.
TEST_F(NativeTagMappingTest, WMATaggedByFfmpeg)
{
    const QString wma = MakeTone("tone.wma", { "-c:a", "wmav2" }, 1,
        { "-metadata", "title=WMA Title", "-metadata", "artist=WMA Author", "-metadata",
            "genre=Rock", "-metadata", "album=WMA Album", "-metadata", "track=4", "-metadata",
            "composer=WMA Composer", "-metadata", "publisher=WMA Publisher" });
    // ffmpeg names the year "date"; the standard attribute comes from mutagen.
    ASSERT_EQ(RunPython("import sys\n"
                        "from mutagen.asf import ASF\n"
                        "f = ASF(sys.argv[1])\n"
                        "f['WM/Year'] = '2003'\n"
                        "f.save()\n",
                  { wma })
                  .ExitCode,
        0);
    Ref<IFilePlaylistItem> item = Map(wma);
    EXPECT_EQ(item->GetTitle(), "WMA Title");
    EXPECT_EQ(item->GetArtist(), "WMA Author");
    const std::pair<const char*, const char*> attributes[]
        = { { "Genre", "Rock" }, { "Album", "WMA Album" }, { "Track", "4" }, { "Year", "2003" },
              { "Composer", "WMA Composer" }, { "Publisher", "WMA Publisher" } };
    for (const auto& [name, value] : attributes)
        EXPECT_EQ(Attribute(item, name), value) << name;
}

// A RIFF chunk, padded to an even size.
QByteArray Chunk(const char* iID, const QByteArray& iContent)
{
    // The size field gives the content without the padding byte. "Rock" with its terminator is
    // stored as size 5 followed by 6 bytes, which keeps the next chunk at an even offset.
    return iID + LE32(iContent.size()) + iContent
        + (iContent.size() % 2 ? QByteArray(1, '\0') : QByteArray());
}

// Both chunks carry a title and an artist, and those of the broadcast chunk must win. All the
// other values exist only in the INFO list.
TEST_F(NativeTagMappingTest, BroadcastDescriptionBeforeRiffInfo)
{
    // Comments are not switched on here, but the ICMT text is still expected on the item.
    fFactory.SetFileImportOptions({ fioVorbisDateAsYear });
    // These switches keep ffmpeg from writing metadata of its own, so the list added below is the
    // only one in the file.
    const QString wav = MakeTone(
        "tone.wav", { "-c:a", "pcm_s16le" }, 1, { "-map_metadata", "-1", "-fflags", "+bitexact" });
    QByteArray bytes = testsupport::ReadFileBytes(wav);
    QByteArray info = "INFO";
    // IMED counts back from the end, and the BFAD of -1 sends it to the start of the next item and
    // not to the fade-out. The hook values are milliseconds from the start.
    const std::pair<const char*, QByteArray> fields[]
        = { { "INAM", "Info Title" }, { "IART", "Info Artist" }, { "ICMT", "Info comment" },
              { "IMED", "5000" }, { "BFAD", "-1" }, { "HKST", "30000" }, { "HKEN", "35000" },
              { "IGRE", "Rock" }, { "ICRD", "2001" }, { "IPRD", "Info Album" }, { "BKEY", "Am" } };
    for (const auto& [id, value] : fields)
        info += Chunk(id, value + '\0');
    // The fixed part of a bext chunk is 602 bytes. The two texts fill the first 288, zeros follow
    // up to 412, and the reserved 190 bytes end it.
    const QByteArray bext = Field("Bext title", 256) + Field("Bext originator", 32)
        + QByteArray(412 - 288, '\0') + QByteArray(190, '\0');
    // The list stands first in the file, so the broadcast texts cannot win merely by being read
    // first.
    bytes += Chunk("LIST", info) + Chunk("bext", bext);
    // The RIFF size at offset 4 covers everything after the first 8 bytes. It must be set anew
    // after the chunks are added, or a reader that goes by it would stop before them.
    bytes.replace(4, 4, LE32(bytes.size() - 8));
    testsupport::WriteFileBytes(wav, bytes);

    TMetadataParts parts;
    TCuePositionTypes positions;
    Ref<IFilePlaylistItem> item = Map(wav, parts, positions);
    EXPECT_EQ(item->GetTitle(), "Bext title");
    EXPECT_EQ(item->GetArtist(), "Bext originator");
    EXPECT_EQ(item->GetComment(), "Info comment");
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptStartNext), 195);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptFadeOut), 0);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptHookIn), 30);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptHookFade), 35);
    EXPECT_EQ(Attribute(item, "Genre"), "Rock");
    EXPECT_EQ(Attribute(item, "Year"), "2001");
    EXPECT_EQ(Attribute(item, "Album"), "Info Album");
    EXPECT_EQ(Attribute(item, "Key"), "Am");
}

TEST_F(NativeTagMappingTest, RadiohostCueBlock)
{
    const QString mp3 = MakeTone("radiohost.mp3", { "-c:a", "libmp3lame" });
    // Cut start 1 s, cut end 20 s, fade-out 1 (0 s), overlap 3 s, intro 1 s.
    const QByteArray head = Field("HEAD" + LE32(21) + LE32(401) + LE32(1) + LE32(1) + LE32(61), 44);
    QFile file(mp3);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(Field(head, 107) + "00000021" + QByteArray(3, '\0') + "xTCH" + QByteArray(4, '\0'));
    // The file object is still alive when Map reads the file, so it must be closed here to get the
    // buffered bytes to disk.
    file.close();
    TMetadataParts parts;
    TCuePositionTypes positions;
    Ref<IFilePlaylistItem> item = Map(mp3, parts, positions);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptCueIn), 1);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptFadeIn), 1);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptCueOut), 20);
    // The overlap counts back from the end of the cut: 20 - 3 = 17.
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptStartNext), 17);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptRamp1), 1);
    // A fade-out of 0 s writes nothing, and is handled all the same.
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptFadeOut), 0);
    EXPECT_FALSE(positions.Contains(ptFadeOut));
}

TEST_F(NativeTagMappingTest, DigasCueList)
{
    const QString mpeg = MakeTone("digas.mp2", { "-c:a", "mp2" }, 2);
    // 100 frames; ramps at frames 25 and 40, the outro at 75, an unknown type and an
    // empty entry.
    const QByteArray header = DigasHeader("Digas Ver  1.00", 1, 100,
        { { 25, 0, 1, "Ramp" }, { 40, 0, 2, "Ramp 2" }, { 0x80000000, 0, 3, "empty" },
            { 75, 0, 4, "Outro" }, { 90, 0, 9, "other" } });
    // The header goes in front of the MPEG data, so the file is rewritten and not appended to.
    testsupport::WriteFileBytes(mpeg, header + testsupport::ReadFileBytes(mpeg));
    // The same file is read with and without the option, which decides only where the outro goes.
    for (const bool asFadeOut : { false, true }) {
        SCOPED_TRACE(asFadeOut);
        fFactory.SetFileImportOptions(
            asFadeOut ? TFileImportOptions { fioMP2OutroAsFadeOut } : TFileImportOptions {});
        Ref<IFilePlaylistItem> item = NewItem(mpeg);
        // The handler is kept, which Map does not allow, because the test also needs the tag types
        // it found and the duration it measured.
        Ref<TBassMetadataHandler> handler = NewHandler(item);
        TMetadataParts parts = kAllMetadataParts;
        TCuePositionTypes positions = kAllCuePositionTypes;
        handler->ReadNativeTagsEx(parts, positions);
        ASSERT_TRUE(handler->GetTagDataTypes().Contains(tdtDigas));
        // The header counts in frames, and its 100 frames span the whole file. For exactly 2 s a
        // frame would be 0.02 s and the ramp at frame 25 would lie at 0.5 s. The measured duration
        // is used because an encoder may make the file slightly longer.
        const double frame = handler->GetFileDuration() / 100;
        EXPECT_NEAR(item->GetCuePosition(ptRamp1), 25 * frame, 0.001);
        EXPECT_NEAR(item->GetCuePosition(ptRamp2), 40 * frame, 0.001);
        EXPECT_DOUBLE_EQ(item->GetCuePosition(ptRamp3), 0);
        // The empty entry sets nothing and does not count as handled.
        EXPECT_TRUE(positions.Contains(ptRamp3));
        EXPECT_NEAR(item->GetCuePosition(asFadeOut ? ptFadeOut : ptOutro), 75 * frame, 0.001);
        EXPECT_DOUBLE_EQ(item->GetCuePosition(asFadeOut ? ptOutro : ptFadeOut), 0);
    }
}

TEST_F(NativeTagMappingTest, NothingIsReadWhenNothingIsWanted)
{
    const QString mp3 = MakeTone("none.mp3", { "-c:a", "libmp3lame" });
    // Gives the file a title that a read could find, so an unchanged title below means something.
    AppendID3v1(mp3);
    Ref<IFilePlaylistItem> item = NewItem(mp3);
    const QString title = item->GetTitle();
    Ref<TBassMetadataHandler> handler = NewHandler(item);
    TMetadataParts parts;
    TCuePositionTypes positions;
    handler->ReadNativeTagsEx(parts, positions);
    // The handler must return before it even initializes itself.
    EXPECT_EQ(handler->GetState(), hsUninitialized);
    EXPECT_EQ(item->GetTitle(), title);
}

} // namespace
