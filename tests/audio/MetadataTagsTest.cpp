// The program's own record in an MP3 file's ID3v2 tag (written beside mutagen's reader,
// read back), album art of MP3, M4A and FLAC files, raw tag queries, and the tag
// families of small byte fixtures.

#include "MetadataHandlerFixture.h"

#include "core/StringsIntf.h"

#include <QDir>

namespace {

// An array and not a pointer, so that sizeof gives its length. Only the eight-byte signature is
// real PNG; the rest is text, as the tests compare bytes and decode no picture.
constexpr char kPNG[] = "\x89PNG\r\n\x1a\n-a small cover-";
// Starts with the JPEG start-of-image and APP0 markers, again followed by plain text, which keeps
// it distinguishable from the PNG bytes.
constexpr char kJPEG[] = "\xFF\xD8\xFF\xE0-a small cover-";

// Takes the array's sizeof and drops the literal's terminator: kJPEG has 4 + 15 characters, sizeof
// gives 20, and 19 bytes result. Passing the size also keeps zero bytes inside the text.
QByteArray Bytes(const char* iText, std::size_t iSize)
{
    return QByteArray(iText, static_cast<qsizetype>(iSize - 1));
}

// The description=value pairs of the file's TXXX frames as mutagen reads them.
QByteArray MutagenUserTexts(const QString& iPath)
{
    // The exit code is not looked at. A failing script gives empty text, so a check that something
    // is absent proves little unless another one finds text that must be there.
    return RunPython("import sys\n"
                     "from mutagen.id3 import ID3\n"
                     "for f in ID3(sys.argv[1]).getall('TXXX'):\n"
                     "    sys.stdout.write(f.desc + '=' + f.text[0] + '\\n')\n",
        { iPath })
        .Output;
}

class MetadataTagsTest : public MetadataHandlerTest {
protected:
    // Uses EXPECT because GoogleTest's ASSERT macros return without a value and cannot stand in a
    // function that returns one. After a failure the path is still returned and the test goes on.
    QString MakeMP3(const QString& iName)
    {
        const QString path = Path(iName);
        EXPECT_TRUE(MakeToneFile(path, 1, { "-c:a", "libmp3lame" }));
        return path;
    }
};

TEST_F(MetadataTagsTest, CustomTagIsWrittenForOutsideReadersAndReadBackWithItsName)
{
    const QString path = MakeMP3("song.mp3");
    // Two user texts to start from: one under the record's own description, which writing must
    // replace, and a foreign one, which must survive.
    ASSERT_EQ(RunTool("mid3v2", { "--TXXX", "Quorvane:old record", "--TXXX", "Other:kept", path })
                  .ExitCode,
        0);
    Ref<IFilePlaylistItem> item = NewItem(path);
    // The dash lies outside Latin-1, so the title comes back intact only if both the tag frame and
    // the record keep Unicode text.
    item->SetTitle(QStringLiteral("Sommer – Lied"));
    item->SetArtist("The Band");
    item->SetDuration(183.25);
    item->GetAttributes()->SetValue("Year", "1999");
    NewHandler(item)->WriteCustomTag();

    const QByteArray texts = MutagenUserTexts(path);
    EXPECT_FALSE(texts.contains("old record")) << texts.constData();
    EXPECT_TRUE(texts.contains("Other=kept")) << texts.constData();
    // The record's text starts directly with markup under the description "Quorvane".
    EXPECT_TRUE(texts.contains("Quorvane=<")) << texts.constData();
    // Title and artist are also written as the standard frames TIT2 and TPE1, so that readers
    // which know nothing of the record can show them.
    const TToolResult list = RunTool("mid3v2", { "--list", path });
    EXPECT_TRUE(QString::fromUtf8(list.Output).contains(QStringLiteral("TIT2=Sommer – Lied")))
        << list.Output.constData();
    EXPECT_TRUE(list.Output.contains("TPE1=The Band")) << list.Output.constData();
    // Only the new file is left: the copy was renamed into place.
    EXPECT_EQ(QDir(fDir.Path()).entryList(QDir::Files), QStringList { "song.mp3" });

    // A fresh item of another name reads the record and keeps its own name.
    const QString moved = Path("moved.mp3");
    // Renaming puts the file under another name than the one the writing item had, so a name taken
    // over from the record would be noticed below.
    ASSERT_TRUE(QFile::rename(path, moved));
    Ref<IFilePlaylistItem> read = NewItem(moved);
    Ref<TBassMetadataHandler> handler = NewHandler(read);
    TMetadataParts parts = kAllMetadataParts;
    TCuePositionTypes positions = kAllCuePositionTypes;
    handler->ReadCustomTagEx(parts, positions);
    // A complete record answers all requests: both sets started full and end empty.
    EXPECT_TRUE(parts.IsEmpty());
    EXPECT_TRUE(positions.IsEmpty());
    EXPECT_EQ(read->GetTitle(), QStringLiteral("Sommer – Lied"));
    EXPECT_EQ(read->GetArtist(), "The Band");
    // The tone lasts one second, so 183.25 can come only from the record and not from the audio.
    EXPECT_DOUBLE_EQ(read->GetDuration(), 183.25);
    EXPECT_EQ(read->GetAttributes()->GetValue("Year"), "1999");
    EXPECT_EQ(read->GetFilename(), moved);
}

TEST_F(MetadataTagsTest, CustomRecordsMatchTheirNameInAnyCaseAndLoseTheirDeclaration)
{
    const QString path = MakeMP3("song.mp3");
    // Both descriptions differ from "Quorvane" in case, and the second record opens with an XML
    // declaration. Its title and artist are the ones expected below, so it must be recognised,
    // parsed and given the last word.
    ASSERT_EQ(RunTool("mid3v2",
                  { "--TXXX", "QUORVANE:<Item Class=\"File\"><Title>First</Title></Item>", "--TXXX",
                      "quorvane:<?xml version=\"1.0\"?><Item Class=\"File\"><Title>Second</Title>"
                      "<Artist>Later</Artist></Item>",
                      path })
                  .ExitCode,
        0);
    Ref<IFilePlaylistItem> item = NewItem(path);
    Ref<TBassMetadataHandler> handler = NewHandler(item);
    // Just the general part is wanted here, so an empty set afterwards shows that the record
    // supplied it.
    TMetadataParts parts { mpGeneral };
    TCuePositionTypes positions;
    handler->ReadCustomTagEx(parts, positions);
    EXPECT_EQ(item->GetTitle(), "Second");
    EXPECT_EQ(item->GetArtist(), "Later");
    EXPECT_TRUE(parts.IsEmpty());
    EXPECT_EQ(item->GetFilename(), path);
}

TEST_F(MetadataTagsTest, MalformedRecordRaisesAndKeepsTheFileName)
{
    const QString path = MakeMP3("song.mp3");
    // Neither element is closed, so the record is found by its description and then fails in
    // parsing.
    ASSERT_EQ(RunTool("mid3v2", { "--TXXX", "Quorvane:<Item><Title>open", path }).ExitCode, 0);
    Ref<IFilePlaylistItem> item = NewItem(path);
    Ref<TBassMetadataHandler> handler = NewHandler(item);
    TMetadataParts parts = kAllMetadataParts;
    TCuePositionTypes positions;
    // The exception's type is left open. What counts is the state afterwards: the item keeps its
    // file name and all parts stay wanted, so a caller can go on to other sources.
    EXPECT_ANY_THROW(handler->ReadCustomTagEx(parts, positions));
    EXPECT_EQ(item->GetFilename(), path);
    EXPECT_EQ(parts, kAllMetadataParts);
}

TEST_F(MetadataTagsTest, CustomTagIsWrittenOnlyIntoLocalMP3Files)
{
    const QString flac = Path("song.flac");
    ASSERT_TRUE(MakeToneFile(flac, 1, { "-c:a", "flac" }));
    const QByteArray before = testsupport::ReadFileBytes(flac);
    // Each name breaks one condition: the first is local but no MP3, the second has the MP3 suffix
    // but is not a local file.
    for (const QString& name : { flac, QStringLiteral("http://example.org/song.mp3") }) {
        SCOPED_TRACE(name.toStdString());
        try {
            NewHandler(NewItem(name))->WriteCustomTag();
            // Reached only if no exception came. An exception of another type is not caught here
            // and fails the test by itself.
            ADD_FAILURE() << "written";
        } catch (const EMessage& e) {
            EXPECT_EQ(
                e.Message(), "Writing file tag not supported for this file type or location.");
        }
    }
    EXPECT_EQ(testsupport::ReadFileBytes(flac), before);
    // metaflac still reads the file, without a record of ours.
    const TToolResult tags = RunTool("metaflac", { "--export-tags-to=-", flac });
    EXPECT_EQ(tags.ExitCode, 0);
    // Upper-cased first, so that a record is noticed in whatever case its name was written.
    EXPECT_FALSE(tags.Output.toUpper().contains("QUORVANE"));
}

TEST_F(MetadataTagsTest, FailedWriteLeavesTheFileAsItWas)
{
    const QString path = MakeMP3("song.mp3");
    const QByteArray before = testsupport::ReadFileBytes(path);
    Ref<IFilePlaylistItem> item = NewItem(path);
    item->SetTitle("A title");
    // 20000 characters need far more than the 512 spare bytes allowed below, so the write must
    // fail while the tag grows and not while the file is copied.
    item->SetComment(QString(20000, u'c'));
    Ref<TBassMetadataHandler> handler = NewHandler(item);
    {
        // The copy fits, the larger tag does not.
        testsupport::FileSizeLimit limit(before.size() + 512);
        // The limit is lifted at the end of this block, before the files are examined.
        EXPECT_ANY_THROW(handler->WriteCustomTag());
    }
    EXPECT_EQ(testsupport::ReadFileBytes(path), before);
    // The half-written copy must be gone as well, with the original as the only file in the
    // folder.
    EXPECT_EQ(QDir(fDir.Path()).entryList(QDir::Files), QStringList { "song.mp3" });
}

// --- Album art -----------------------------------------------------------------------

TEST_F(MetadataTagsTest, AlbumArtOfMP3M4AAndFLAC)
{
    const QString cover = Path("cover.png");
    testsupport::WriteFileBytes(cover, Bytes(kPNG, sizeof(kPNG)));
    const QString jpeg = Path("cover.jpg");
    testsupport::WriteFileBytes(jpeg, Bytes(kJPEG, sizeof(kJPEG)));

    // MP3: the picture of the lowest type wins; its MIME type stays empty.
    const QString mp3 = MakeMP3("song.mp3");
    // The argument reads file, description, picture type, MIME type. This is the back cover, type
    // 4, and holds the PNG bytes.
    ASSERT_EQ(RunTool("mid3v2", { "-p", cover + ":back:4:image/png", mp3 }).ExitCode, 0);
    // The front cover has type 3, below the back cover's 4, but is added later. The JPEG bytes
    // must therefore come back although the PNG went in first.
    ASSERT_EQ(RunPython("import sys\n"
                        "from mutagen.id3 import ID3, APIC\n"
                        "t = ID3(sys.argv[1])\n"
                        "t.add(APIC(encoding=3, mime='image/jpeg', type=3, desc='front',"
                        " data=open(sys.argv[2], 'rb').read()))\n"
                        "t.save()\n",
                  { mp3, jpeg })
                  .ExitCode,
        0);
    // M4A: a PNG cover and a JPEG one by their type indicator.
    const QString m4a = Path("song.m4a");
    ASSERT_TRUE(MakeToneFile(m4a, 1, { "-c:a", "aac" }));
    const QString m4aJpeg = Path("song2.m4a");
    // Copied before either script runs, so both files start without a cover and each gets exactly
    // one.
    ASSERT_TRUE(QFile::copy(m4a, m4aJpeg));
    // The third argument selects the type indicator: "png" writes the PNG one and anything else
    // writes 0, for which the table below expects "image/jpeg".
    const char* coverScript = "import sys\n"
                              "from mutagen.mp4 import MP4, MP4Cover\n"
                              "f = MP4(sys.argv[1])\n"
                              "fmt = MP4Cover.FORMAT_PNG if sys.argv[3] == 'png' else 0\n"
                              "f['covr'] = [MP4Cover(open(sys.argv[2], 'rb').read(), fmt)]\n"
                              "f.save()\n";
    ASSERT_EQ(RunPython(coverScript, { m4a, cover, "png" }).ExitCode, 0);
    ASSERT_EQ(RunPython(coverScript, { m4aJpeg, jpeg, "other" }).ExitCode, 0);
    // FLAC: the first picture with its MIME type, beside metaflac's export.
    const QString flac = Path("song.flac");
    ASSERT_TRUE(MakeToneFile(flac, 1, { "-c:a", "flac" }));
    ASSERT_EQ(RunPython("import sys\n"
                        "from mutagen.flac import FLAC, Picture\n"
                        "f = FLAC(sys.argv[1])\n"
                        "p = Picture()\n"
                        "p.type = 3\n"
                        "p.mime = 'image/png'\n"
                        "p.data = open(sys.argv[2], 'rb').read()\n"
                        "f.add_picture(p)\n"
                        "f.save()\n",
                  { flac, cover })
                  .ExitCode,
        0);
    // The expected FLAC picture is taken from metaflac's export, so the handler is compared with a
    // second reader and not just with the bytes put in.
    const QString exported = Path("exported.bin");
    ASSERT_EQ(RunTool("metaflac", { "--export-picture-to=" + exported, flac }).ExitCode, 0);

    const struct {
        QString File;
        const char* Mime;
        QByteArray Data;
    } cases[] = {
        { mp3, "", Bytes(kJPEG, sizeof(kJPEG)) },
        { m4a, "image/png", Bytes(kPNG, sizeof(kPNG)) },
        { m4aJpeg, "image/jpeg", Bytes(kJPEG, sizeof(kJPEG)) },
        { flac, "image/png", testsupport::ReadFileBytes(exported) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File.toStdString());
        // Old content in both results shows that they are overwritten, including the MIME type
        // that has to become empty for the MP3.
        QString mime = "stale";
        QByteArray data = "stale";
        EXPECT_TRUE(NewHandler(NewItem(c.File))->ReadAlbumArt(mime, data));
        EXPECT_EQ(mime, c.Mime);
        EXPECT_EQ(data, c.Data);
    }
    QString mime = "stale";
    QByteArray data = "stale";
    const QString wav = Path("tone.wav");
    ASSERT_TRUE(MakeToneFile(wav, 1, { "-c:a", "pcm_s16le" }));
    // With no picture the call returns false and also clears both results, so a caller cannot
    // mistake an earlier picture for this file's.
    EXPECT_FALSE(NewHandler(NewItem(wav))->ReadAlbumArt(mime, data));
    EXPECT_TRUE(mime.isEmpty());
    EXPECT_TRUE(data.isEmpty());
}

// --- Raw tag queries -----------------------------------------------------------------

TEST_F(MetadataTagsTest, TagDataOfID3v2FramesByIdentifierAndDescription)
{
    const QString mp3 = MakeMP3("song.mp3");
    // Starts from an empty tag, so the frames below are the ones the queries can find. The two
    // comments share their language and differ in description only.
    ASSERT_EQ(RunPython("import sys\n"
                        "from mutagen.id3 import ID3, TIT2, TBPM, COMM, WOAR, TCOM, POPM\n"
                        "t = ID3()\n"
                        "t.add(TIT2(encoding=3, text='Title'))\n"
                        "t.add(TBPM(encoding=3, text='128'))\n"
                        "t.add(COMM(encoding=3, lang='eng', desc='', text='plain'))\n"
                        "t.add(COMM(encoding=3, lang='eng', desc='Mood', text='happy'))\n"
                        "t.add(WOAR(url='http://example.org/'))\n"
                        "t.add(TCOM(encoding=3, text=['A', 'B']))\n"
                        "t.add(POPM(email='x@example.org', rating=200, count=3))\n"
                        "t.save(sys.argv[1])\n",
                  { mp3 })
                  .ExitCode,
        0);
    // One handler answers all queries, so no answer may depend on those asked before it.
    Ref<TBassMetadataHandler> handler = NewHandler(NewItem(mp3));
    // Text after the comma selects a frame by description: "COMM,Mood" gives "happy", "COMM," the
    // one with an empty description, and "COMM,None" matches nothing and gives empty text. Several
    // values in a frame are joined by a slash, as in "A/B". An unsupported frame yields a message
    // as its value and raises nothing.
    const struct {
        const char* Name;
        QString Value;
    } cases[] = {
        { "TIT2", "Title" },
        { "TBPM", "128" },
        { "COMM,Mood", "happy" },
        { "COMM,", "plain" },
        { "COMM,None", "" },
        { "WOAR", "http://example.org/" },
        { "TCOM", "A/B" },
        { "TALB", "" },
        { "POPM", "Unsupported ID3v2 frame type: POPM, popularimeter" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(handler->GetTagData(c.Name), c.Value) << c.Name;
}

TEST_F(MetadataTagsTest, TagDataOfVorbisCommentsAndMP4)
{
    const QString ogg = Path("song.ogg");
    ASSERT_TRUE(MakeToneFile(ogg, 1, { "-c:a", "libvorbis" }, { "-metadata", "title=Ogg Title" }));
    const QString m4a = Path("song.m4a");
    ASSERT_TRUE(MakeToneFile(m4a, 1, { "-c:a", "aac" }, { "-metadata", "title=MP4 Title" }));
    Ref<TBassMetadataHandler> oggHandler = NewHandler(NewItem(ogg));
    // The query comes first because it opens the file; the tag types are asked for afterwards.
    EXPECT_EQ(oggHandler->GetTagData("TITLE"), "Ogg Title");
    EXPECT_TRUE(oggHandler->GetTagDataTypes().Contains(tdtOgg));
    Ref<TBassMetadataHandler> mp4Handler = NewHandler(NewItem(m4a));
    // The same name "TITLE" works for MP4, so callers need not know how that format names its
    // title.
    EXPECT_EQ(mp4Handler->GetTagData("TITLE"), "MP4 Title");
    EXPECT_TRUE(mp4Handler->GetTagDataTypes().Contains(tdtMP4));
}

// --- Tag families from byte fixtures --------------------------------------------------

TEST_F(MetadataTagsTest, ID3v1AndAPETagsOfAnMP3)
{
    const QString mp3 = MakeMP3("song.mp3");
    // The APE tag is written before the ID3v1 block is appended, because ID3v1 has to be the very
    // last thing in the file.
    ASSERT_EQ(RunPython("import sys\n"
                        "from mutagen.apev2 import APEv2\n"
                        "t = APEv2()\n"
                        "t['Cue'] = '1500'\n"
                        "t['Category'] = 'Jingle'\n"
                        "t.save(sys.argv[1])\n",
                  { mp3 })
                  .ExitCode,
        0);
    // An ID3v1 block has exactly 128 bytes: 3 for "TAG", three fields of 30, 4 for the year, 30
    // for the comment and 1 for the genre. A wrong total would move "TAG" away from where readers
    // look for it.
    QByteArray id3v1 = "TAG" + Field("V1 Title", 30) + Field("V1 Artist", 30) + Field("Album", 30)
        + "1999" + Field("Comment", 30) + '\x11';
    QFile file(mp3);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(id3v1);
    // Closing flushes the block to disk before the handler opens the file.
    file.close();

    Ref<TBassMetadataHandler> handler = NewHandler(NewItem(mp3));
    // The answer is empty although the ID3v1 block has a title: a query by ID3v2 identifier does
    // not fall back on it.
    ASSERT_EQ(handler->GetTagData("TIT2"), ""); // opens
    EXPECT_TRUE(handler->GetTagDataTypes().Contains(tdtID3v1));
    EXPECT_TRUE(handler->GetTagDataTypes().Contains(tdtAPE));
    EXPECT_EQ(FieldText(handler->GetID3v1().Title, 30), "V1 Title");
    // The year fills its four bytes and leaves no room for a terminator, so the width must be
    // passed when the field is read.
    EXPECT_EQ(FieldText(handler->GetID3v1().Year, 4), "1999");
    EXPECT_EQ(handler->GetTagDataList()->GetValue("Category"), "Jingle");
    EXPECT_EQ(handler->GetTagDataList()->GetValue("Cue"), "1500");
}

TEST_F(MetadataTagsTest, RiffInfoDispAndBroadcastDescriptionOfAWav)
{
    const QString wav = Path("tone.wav");
    ASSERT_TRUE(MakeToneFile(wav, 1, { "-c:a", "pcm_s16le" }, { "-metadata", "title=Info Title" }));
    QByteArray bytes = testsupport::ReadFileBytes(wav);
    // The fixed part of a broadcast chunk: 256 + 32 + 32 for the texts, 10 + 8 for date and time,
    // 4 + 4 for the time reference with its low half first, 2 for the version, then 64 and 190
    // bytes of zeros. Together that is 602 bytes.
    const QByteArray bext = Field("A description", 256) + Field("Originator", 32) + Field("Ref", 32)
        + "2024-01-02" + "10:11:12" + LE32(48000) + LE32(0) + LE16(1) + QByteArray(64, '\0')
        + QByteArray(190, '\0');
    QByteArray disp = LE32(1) + "Display title" + '\0';
    bytes += "bext" + LE32(bext.size()) + bext;
    // RIFF chunks start at even offsets, and the padding byte is not counted in the chunk's size.
    // This one has 4 + 13 + 1 = 18 bytes and needs none, but a title of another length could.
    bytes += "DISP" + LE32(disp.size()) + disp
        + (disp.size() % 2 ? QByteArray(1, '\0') : QByteArray());
    // The RIFF size at offset 4 counts everything after the first eight bytes. It is set once both
    // chunks are appended; with the old value they would lie outside the RIFF data.
    bytes.replace(4, 4, LE32(bytes.size() - 8));
    testsupport::WriteFileBytes(wav, bytes);

    Ref<TBassMetadataHandler> handler = NewHandler(NewItem(wav));
    // Opens the file, which is what fills the tag types and blocks examined below.
    handler->ReadDuration();
    ASSERT_EQ(handler->GetState(), hsOK);
    const TTagDataTypes types = handler->GetTagDataTypes();
    EXPECT_TRUE(types.Contains(tdtRiffInfo));
    EXPECT_TRUE(types.Contains(tdtRiffDisp));
    EXPECT_TRUE(types.Contains(tdtBEXT));
    EXPECT_EQ(handler->GetTagDataList()->GetValue("INAM"), "Info Title");
    EXPECT_EQ(handler->GetRiffDisp(), "Display title");
    EXPECT_EQ(FieldText(handler->GetBext().Description, 256), "A description");
    EXPECT_EQ(FieldText(handler->GetBext().OriginationDate, 10), "2024-01-02");
    // The low half holds 48000 and the high half 0, so swapped halves would give a far larger
    // number.
    EXPECT_EQ(handler->GetBext().TimeReference, 48000u);
}

TEST(TagBlocksTest, DigasHeaderWithItsCueList)
{
    TDigasData data;
    // The 100 bytes behind the header stand for the audio, so reading must not rely on the stream
    // ending with the header.
    Ref<IStream> good(
        new TByteStream(DigasHeader("Digas Ver  1.00", 1, 400) + QByteArray(100, 'x')));
    ASSERT_TRUE(ReadDigasData(*good, data));
    EXPECT_EQ(data.FrameCount, 400u);
    ASSERT_EQ(data.Locations.size(), 2u);
    // The highest bit is set, so the frame number has to be held and compared as unsigned.
    EXPECT_EQ(data.Locations[0].pos.frame, 0x80000000u);
    EXPECT_EQ(data.Locations[1].pos.frame, 38u);
    EXPECT_EQ(data.Locations[1].pos.offset, 5);
    EXPECT_EQ(FieldText(data.Locations[1].name, 32), "Intro");

    // Each header differs from the accepted one in a single point, so a refusal can be traced to
    // that point.
    const QByteArray bad[] = {
        DigasHeader("Digas Ver 1.00", 1, 400), // one blank less
        DigasHeader("Digas Ver  1.00", 0, 400), // no location data
        DigasHeader("Digas Ver  1.00", 1, 400).left(700), // cue list cut off
    };
    for (const QByteArray& bytes : bad) {
        Ref<IStream> stream(new TByteStream(bytes));
        // Only the return value is checked: "data" still holds what the successful read left, or
        // whatever a refused one put there.
        EXPECT_FALSE(ReadDigasData(*stream, data));
    }
}

QByteArray RadiohostHead()
{
    // The two numbers are the cut's start and end in twentieths of a second counted from 1: 21
    // gives (21 - 1) / 20 = 1.0 seconds and 401 gives 20.0.
    QByteArray head = "HEAD" + LE32(21) + LE32(401);
    return Field(head, 44);
}

TEST(TagBlocksTest, RadiohostTrailerOfBothLengths)
{
    const QByteArray audio(500, 'a');
    // Eight bytes that close the trailer. The block before them is found from the end of the
    // stream, whatever the length of the audio.
    const QByteArray marker = "xTCH" + QByteArray(4, '\0');
    // The long block: the intro digits at 107.
    QByteArray longBlock = Field(RadiohostHead(), 107) + "00000021" + QByteArray(3, '\0');
    // The long block has 107 + 8 + 3 = 118 bytes between audio and marker.
    Ref<IStream> longStream(new TByteStream(audio + longBlock + marker));
    TRadiohostHead head {};
    // A value no read would produce, so the checks show that the intro was really set.
    double intro = -1;
    ASSERT_TRUE(ReadRadiohostData(*longStream, head, intro));
    // The intro is stored as decimal digits but counts like the cut times: "00000021" is again 1.0
    // seconds.
    EXPECT_DOUBLE_EQ(intro, 1.0);
    EXPECT_DOUBLE_EQ(RadiohostTime(head.CutStart), 1.0);
    EXPECT_DOUBLE_EQ(RadiohostTime(head.CutEnd), 20.0);
    // Zero gives 0 and not the -0.05 seconds that the formula alone would.
    EXPECT_DOUBLE_EQ(RadiohostTime(0), 0);

    Ref<IStream> shortStream(new TByteStream(audio + Field(RadiohostHead(), 75) + marker));
    // Set back to -1 because the short block has no intro digits, and the read must then store 0
    // and not leave the old value.
    intro = -1;
    ASSERT_TRUE(ReadRadiohostData(*shortStream, head, intro));
    EXPECT_DOUBLE_EQ(intro, 0);

    // A marker with nothing in front of it: there is no room for either block, so the read must
    // refuse and not step before the start.
    Ref<IStream> tiny(new TByteStream(marker));
    EXPECT_FALSE(ReadRadiohostData(*tiny, head, intro));
    // The block is complete, but zeros stand where the marker belongs, so its content alone does
    // not make a trailer.
    Ref<IStream> noMarker(new TByteStream(audio + longBlock + QByteArray(8, '\0')));
    EXPECT_FALSE(ReadRadiohostData(*noMarker, head, intro));
}

QByteArray Atom(const char* iType, const QByteArray& iContent)
{
    QByteArray size(4, '\0');
    // An atom's size includes its own eight header bytes: the four bytes "M4A " make an atom of
    // 12.
    const auto total = static_cast<std::uint32_t>(iContent.size() + 8);
    // Written high byte first: the shift runs 24, 16, 8, 0.
    for (int i = 0; i < 4; ++i)
        size[i] = char((total >> (24 - 8 * i)) & 0xFF);
    return size + iType + iContent;
}

TEST(TagBlocksTest, MP4AtomPathIsFoundWithinItsParents)
{
    // Twelve bytes of content, eight of them before the picture bytes "PNG!", so the whole atom
    // has 20.
    const QByteArray data = Atom("data", QByteArray("\0\0\0\x0E\0\0\0\0PNG!", 12));
    // Two obstacles lie on the path: "trak" stands before "udta" and has to be skipped, and "meta"
    // has four bytes of its own before its first child.
    const QByteArray file = Atom("ftyp", "M4A ")
        + Atom("moov",
            Atom("trak", "xxxx")
                + Atom(
                    "udta", Atom("meta", QByteArray(4, '\0') + Atom("ilst", Atom("covr", data)))));
    Ref<IStream> stream(new TByteStream(file));
    std::uint32_t size = 0;
    ASSERT_TRUE(FindMP4Atom(*stream, "moov.udta.meta.ilst.covr.data", stream->GetSize(), size));
    // The size reported is the whole atom's, header included: 12 + 8 = 20.
    EXPECT_EQ(size, 20u);
    char rest[12];
    // After a hit the stream stands just behind the atom's header, so the next read delivers its
    // content.
    ASSERT_EQ(stream->Read(rest, 12), 12);
    EXPECT_EQ(QByteArray(rest + 8, 4), "PNG!");

    // Not there, cut off, and an atom whose size is below its header.
    stream->Seek(0, TSeekOrigin::soBeginning);
    // A search begins at the stream's current position, which is why the stream was rewound after
    // the reading above.
    EXPECT_FALSE(FindMP4Atom(*stream, "moov.udta.meta.ilst.trkn", stream->GetSize(), size));
    // Forty bytes end right behind the header of "udta": 12 for "ftyp", 8 for the header of
    // "moov", 12 for "trak" and 8 more. Running out of data means not found and raises nothing.
    Ref<IStream> cut(new TByteStream(file.left(40)));
    EXPECT_FALSE(FindMP4Atom(*cut, "moov.udta.meta.ilst.covr.data", cut->GetSize(), size));
    // The first atom claims 4 bytes, less than its own header of 8. Stepping on by such a size
    // would land inside the header, so the search raises an exception.
    Ref<IStream> broken(new TByteStream(QByteArray("\0\0\0\x04moov", 8) + file));
    EXPECT_THROW(FindMP4Atom(*broken, "moov.udta", broken->GetSize(), size), Exception);

    // An atom with the 64-bit size before "moov", and a last atom sized 0 (to the end).
    const QByteArray moov = file.mid(Atom("ftyp", "M4A ").size());
    // A size field of 1 means that the real size follows the type as a 64-bit number. Here it is
    // 0x14 = 20: 16 bytes of header and 4 of content.
    const QByteArray large = QByteArray("\0\0\0\x01mdat\0\0\0\0\0\0\0\x14", 16) + "aacs";
    // Replaces just the size field by 0, which is allowed for the last atom and makes it reach to
    // the end of the stream.
    const QByteArray toTheEnd = QByteArray(4, '\0') + moov.mid(4);
    for (const QByteArray& layout :
        { Atom("ftyp", "M4A ") + large + moov, Atom("ftyp", "M4A ") + large + toTheEnd }) {
        Ref<IStream> wide(new TByteStream(layout));
        // Cleared in each round, so a size left by the previous search cannot satisfy the check.
        size = 0;
        ASSERT_TRUE(FindMP4Atom(*wide, "moov.udta.meta.ilst.covr.data", wide->GetSize(), size));
        EXPECT_EQ(size, 20u);
        ASSERT_EQ(wide->Read(rest, 12), 12);
        EXPECT_EQ(QByteArray(rest + 8, 4), "PNG!");
    }
    // The 64-bit size of 8 would do for a normal header but is below the 16 bytes this form needs.
    // "mdat" is not on the path, yet its size must be valid because the search has to step over
    // it.
    Ref<IStream> tooSmall(
        new TByteStream(QByteArray("\0\0\0\x01mdat\0\0\0\0\0\0\0\x08", 16) + moov));
    EXPECT_THROW(FindMP4Atom(*tooSmall, "moov.udta", tooSmall->GetSize(), size), Exception);
}

} // namespace
