// The native playlist files: .qvp and .qvpj round trips checked by xmllint and jq, desktop
// files, packages by hour and block, the playlist with its files, saving through a
// temporary file on a failing disk, and damaged input.

#include "StorageTestSupport.h"

#include "playlist/ContainerPlaylistItem.h"

#include "core/InterfacedObject.h"
#include "core/ProgressIndicatorIntf.h"
#include "core/StringsIntf.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

namespace {

// Saves playlists in the native formats, reads them back and compares the two, and feeds the
// readers hand-written, split and damaged files. The fixture builds a list that uses many item
// properties, loads files into fresh lists and compares two lists entry by entry. Files live under
// the test's own folder, and SaveToFile and LoadFromFile go by the extension, while the split,
// package and copy tests talk to importers and exporters directly. The order of calls within a
// test matters: several delete, move or overwrite a file between two steps to prove where the next
// result comes from.
class NativePlaylistFilesTest : public StorageTest {
protected:
    // A file item with cue data, markers, attributes and options, an error item, and
    // places with states, flags and IDs.
    Ref<IPlaylist> EveryKind()
    {
        Ref<IPlaylist> playlist = NewPlaylist();
        playlist->SetTitle(QString::fromUtf8("Früh & <spät>"));
        playlist->SetBaseTime(0.25);
        Ref<IFilePlaylistItem> file = NewFileItem("/music/ä b.mp3", "Track \"1\"");
        file->SetArtist("Artist");
        file->SetDuration(181.5);
        file->SetCuePosition(ptCueIn, 1.25);
        file->SetCuePosition(ptFadeOut, -3);
        file->SetLevel(ltLoudness, -14.5);
        file->SetTiming(timHard);
        file->SetFixTime(0.5);
        file->SetOptions({ pioNoLogging, pioLinked });
        file->GetAttributes()->SetValue("Genre", "Pop");
        file->GetVolumeEnvelope()->AddPoint(2, -6);
        file->SetDatabase("QuorvaneDB:1");
        file->SetDatabaseID("17");
        playlist->Add(file);
        playlist->Add(CreateError("Missing: x.mp3"));
        // States and flags belong to a place in the list, not to the item, so they can be set only
        // after both items are added.
        playlist->GetMetadata(0)->SetState(pisPlayed);
        playlist->GetMetadata(1)->SetFlags({ pifDummy });
        return playlist;
    }
    Ref<IPlaylistItem> CreateError(const QString& iTitle)
    {
        Ref<IPlaylistItem> item(
            static_cast<IErrorPlaylistItem*>(NewObject<TStandInErrorPlaylistItem>(Instance())));
        item->SetTitle(iTitle);
        return item;
    }
    // Starts from a new playlist each time, so nothing in the result can stem from an earlier
    // load.
    Ref<IPlaylist> Load(const QString& iPath)
    {
        Ref<IPlaylist> playlist = NewPlaylist();
        playlist->LoadFromFile(iPath);
        return playlist;
    }
    // The assertion on the count leaves only this helper, not the calling test, and keeps the loop
    // from running past the end of a shorter list. The index is printed to show which entry
    // differs.
    static void ExpectSame(const Ref<IPlaylist>& iSaved, const Ref<IPlaylist>& iLoaded)
    {
        EXPECT_TRUE(iSaved->Equals(iLoaded));
        EXPECT_EQ(iLoaded->GetTitle(), iSaved->GetTitle());
        EXPECT_DOUBLE_EQ(iLoaded->GetBaseTime(), iSaved->GetBaseTime());
        ASSERT_EQ(iLoaded->GetCount(), iSaved->GetCount());
        for (std::int32_t i = 0; i < iSaved->GetCount(); ++i) {
            EXPECT_TRUE(iSaved->GetItem(i)->Equals(iLoaded->GetItem(i))) << i;
            EXPECT_TRUE(iSaved->GetMetadata(i)->Equals(iLoaded->GetMetadata(i))) << i;
        }
    }
    // A package of playlists tagged with hours and blocks, one entry each.
    QString Package(const QList<std::pair<QString, QString>>& iTagsAndTitles)
    {
        // Tags and titles go into the XML as they are, so callers must pass well-formed attributes
        // and text without markup characters. Write returns the path of the finished file.
        QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Playlists>";
        for (const auto& [tags, title] : iTagsAndTitles)
            xml += QStringLiteral("<Playlist %1><PlaylistItem Class=\"File\"><Title>%2</Title>"
                                  "</PlaylistItem></Playlist>")
                       .arg(tags, title)
                       .toUtf8();
        return Write("day.qvpx", xml + "</Playlists>");
    }
};

TEST_F(NativePlaylistFilesTest, QVPRoundTripsEveryItemKindAndPassesXmllint)
{
    Ref<IPlaylist> playlist = EveryKind();
    playlist->SaveToFile(Path("list.qvp"));
    const QByteArray bytes = Read(Path("list.qvp"));
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"))
        << bytes.left(60).constData();
    EXPECT_TRUE(bytes.contains("\n<Playlist Title=")) << bytes.left(200).constData();
    EXPECT_TRUE(bytes.contains("\n  <PlaylistItem")) << "indented";

    // With --noout the tool only parses, so a zero exit code means that the file is well-formed to
    // a reader other than the program's own.
    const TToolResult lint = RunTool("xmllint", { "--noout", Path("list.qvp") });
    EXPECT_EQ(lint.ExitCode, 0) << lint.Errors.constData();

    ExpectSame(playlist, Load(Path("list.qvp")));
}

TEST_F(NativePlaylistFilesTest, QVPKeepsTextsOfBlanksOnly)
{
    Ref<IPlaylist> playlist = NewPlaylist();
    // The saved file is indented, so the reader meets blanks between elements as well as inside
    // them. It must drop the first kind and keep the second, or these three texts would come back
    // empty.
    Ref<IFilePlaylistItem> file = NewFileItem("/music/a.mp3", "   ");
    file->SetArtist(" ");
    file->SetComment(" \t ");
    playlist->Add(file);
    playlist->SaveToFile(Path("blanks.qvp"));

    const Ref<IPlaylist> loaded = Load(Path("blanks.qvp"));
    ASSERT_EQ(loaded->GetCount(), 1);
    EXPECT_EQ(loaded->GetItem(0)->GetTitle(), "   ");
    EXPECT_EQ(loaded->GetItem(0)->GetArtist(), " ");
    EXPECT_EQ(loaded->GetItem(0)->GetComment(), " \t ");
    ExpectSame(playlist, loaded);
}

TEST_F(NativePlaylistFilesTest, QVPJStartsWithABraceIsIndentedByTwoAndPassesJq)
{
    Ref<IPlaylist> playlist = EveryKind();
    playlist->SaveToFile(Path("list.qvpj"));
    const QByteArray bytes = Read(Path("list.qvpj"));
    EXPECT_TRUE(bytes.startsWith("{\r\n  \"Title\": ")) << bytes.left(40).constData();

    // With -r strings are printed without quotes, one result per line: the title, the number of
    // items, and the class of the second item, which is the error item.
    const TToolResult jq
        = RunTool("jq", { "-r", ".Title, (.Items | length), .Items[1].Class", Path("list.qvpj") });
    EXPECT_EQ(jq.ExitCode, 0) << jq.Errors.constData();
    EXPECT_EQ(QString::fromUtf8(jq.Output), QString::fromUtf8("Früh & <spät>\n2\nError\n"));

    ExpectSame(playlist, Load(Path("list.qvpj")));
}

TEST_F(NativePlaylistFilesTest, DesktopFilesGiveTheirFirstPlaylist)
{
    // The unrelated element before the first PlaybackControl has to be passed over, and the second
    // control's playlist must not be mixed in.
    Write("desk.qvd",
        "<Quorvane><Other/><PlaybackControl><Playlist Title=\"First\"><PlaylistItem "
        "Class=\"File\"><Title>A</Title></PlaylistItem></Playlist></PlaybackControl>"
        "<PlaybackControl><Playlist Title=\"Second\"/></PlaybackControl></Quorvane>");
    Ref<IPlaylist> playlist = Load(Path("desk.qvd"));
    EXPECT_EQ(playlist->GetTitle(), "First");
    EXPECT_EQ(Titles(playlist), QStringList({ "A" }));

    Write("empty.qvt", "<Quorvane><PlaybackControl/></Quorvane>");
    EXPECT_EQ(
        ExceptionText([&] { Load(Path("empty.qvt")); }), "Cannot find playlist in desktop file.");
}

TEST_F(NativePlaylistFilesTest, PackagesGiveTheirHoursAndBlocks)
{
    // Hour 5 is spread over two entries, so asking for the hour has to join A and B, while asking
    // for block 2 of it has to give B alone.
    const QString file = Package({ { "Hour=\"5\" Block=\"1\"", "A" },
        { "Hour=\"5\" Block=\"2\"", "B" }, { "Hour=\"6\" Block=\"1\"", "C" } });
    Ref<IPlaylistImporter> importer = Importer("QVPX");
    const auto hour = [&](int iHour) {
        return Titles(importer->LoadPlaylistHour(file, iHour, smAutomatic, {}, {}, {}, {}));
    };
    EXPECT_EQ(hour(5), QStringList({ "A", "B" }));
    EXPECT_EQ(hour(6), QStringList({ "C" }));
    // An hour that the package does not hold gives an empty list, not an error; the same goes for
    // block 2 of hour 6 below.
    EXPECT_EQ(hour(7), QStringList());
    EXPECT_EQ(Titles(importer->LoadPlaylist(file, {}, {}, {})), QStringList({ "A", "B", "C" }));
    EXPECT_EQ(Titles(importer->LoadPlaylistBlock(
                  file, 5, 2, smAutomatic, {}, smAutomatic, {}, {}, {}, {})),
        QStringList({ "B" }));
    EXPECT_EQ(Titles(importer->LoadPlaylistBlock(
                  file, 6, 2, smAutomatic, {}, smAutomatic, {}, {}, {}, {})),
        QStringList());
}

TEST_F(NativePlaylistFilesTest, SplitModesReadTheFileOnceForSeveralHoursAndBlocks)
{
    Ref<IPlaylist> playlist = NewPlaylist();
    // A star marks a title whose item gets a hard fixed time, and is removed from the title
    // itself. Under smFixedTime such an item opens a new part, so the list splits into A, then B
    // and C, then D. These are hours 0, 1 and 2.
    for (const char* title : { "A", "*B", "C", "*D" }) {
        Ref<IFilePlaylistItem> item = NewFileItem("/music/x.mp3", QString(title).remove('*'));
        if (title[0] == '*') {
            item->SetTiming(timHard);
            item->SetFixTime(0.5);
        }
        playlist->Add(item);
    }
    playlist->SaveToFile(Path("day.qvp"));
    Ref<IPlaylistImporter> importer = Importer("QVP");
    EXPECT_EQ(Titles(importer->LoadPlaylistHour(Path("day.qvp"), 0, smFixedTime, {}, {}, {}, {})),
        QStringList({ "A" }));
    // The parts are kept: the second hour comes from them, not from the (gone) file.
    ASSERT_TRUE(QFile::remove(Path("day.qvp")));
    EXPECT_EQ(Titles(importer->LoadPlaylistHour(Path("day.qvp"), 1, smFixedTime, {}, {}, {}, {})),
        QStringList({ "B", "C" }));
    EXPECT_EQ(Titles(importer->LoadPlaylistHour(Path("day.qvp"), 23, smFixedTime, {}, {}, {}, {})),
        QStringList());
    // Hour 1 is not divided further under smNone, so its block 1 is the whole hour.
    EXPECT_EQ(Titles(importer->LoadPlaylistBlock(
                  Path("day.qvp"), 1, 1, smFixedTime, {}, smNone, {}, {}, {}, {})),
        QStringList({ "B", "C" }));

    // The file is already gone here, yet the message concerns the mode: an unsupported mode is
    // refused before the file is opened.
    EXPECT_EQ(ExceptionText([&] {
        importer->LoadPlaylistHour(Path("day.qvp"), 1, smAutomatic, {}, {}, {}, {});
    }),
        "Automatic splitting of hours is not supported for this file type.");
    EXPECT_EQ(ExceptionText([&] {
        importer->LoadPlaylistBlock(Path("day.qvp"), 1, 1, smNone, {}, smAutomatic, {}, {}, {}, {});
    }),
        "Automatic splitting of blocks is not supported for this file type.");
}

// Every request below names the same file and differs in hour, block or mode, so parts kept from
// one request must not answer another that was split differently.
TEST_F(NativePlaylistFilesTest, SplitPartsAreReusedOnlyForTheSameInputs)
{
    Ref<IPlaylist> playlist = NewPlaylist();
    for (const char* title : { "A", "*B", "C", "*D" }) {
        Ref<IFilePlaylistItem> item = NewFileItem("/music/x.mp3", QString(title).remove('*'));
        if (title[0] == '*') {
            item->SetTiming(timHard);
            item->SetFixTime(0.5);
        }
        playlist->Add(item);
    }
    const QString file = Path("day.qvp");
    playlist->SaveToFile(file);
    Ref<IPlaylistImporter> importer = Importer("QVP");
    // A block of the whole file first, then an hour of it.
    EXPECT_EQ(
        Titles(importer->LoadPlaylistBlock(file, -1, 2, smNone, {}, smFixedTime, {}, {}, {}, {})),
        QStringList({ "B", "C" }));
    // Hours count from 0 and blocks from 1, so hour 1 here holds the same items as block 2 above,
    // although one comes from splitting by hours and the other by blocks.
    EXPECT_EQ(Titles(importer->LoadPlaylistHour(file, 1, smFixedTime, {}, {}, {}, {})),
        QStringList({ "B", "C" }));
    // Another split mode of the same file splits again.
    EXPECT_EQ(Titles(importer->LoadPlaylistHour(file, 0, smNone, {}, {}, {}, {})),
        QStringList({ "A", "B", "C", "D" }));
    // Going back to the fixed-time split must not return the undivided list from the call before.
    EXPECT_EQ(Titles(importer->LoadPlaylistHour(file, 0, smFixedTime, {}, {}, {}, {})),
        QStringList({ "A" }));
    EXPECT_EQ(
        Titles(importer->LoadPlaylistBlock(file, 0, 1, smFixedTime, {}, smNone, {}, {}, {}, {})),
        QStringList({ "A" }));
    EXPECT_EQ(Titles(importer->LoadPlaylistBlock(file, 0, 1, smNone, {}, smNone, {}, {}, {}, {})),
        QStringList({ "A", "B", "C", "D" }));
}

TEST_F(NativePlaylistFilesTest, ExportWithFilesCopiesAudioBesideAndPlaysFromTheNewFolder)
{
    QDir(fFolder.path()).mkpath("source");
    QDir(fFolder.path()).mkpath("export");
    // One file has to be copied, one already lies in the target folder, and the stream has no file
    // to copy. The three take different paths through the export.
    Write("source/a.mp3", "audio a");
    Write("export/b.mp3", "audio b");
    Ref<IPlaylist> playlist = NewPlaylist();
    playlist->Add(NewFileItem(Path("source/a.mp3"), "A"));
    playlist->Add(NewFileItem(Path("export/b.mp3"), "B"));
    playlist->Add(NewFileItem("http://radio.example/stream", "Stream"));
    playlist->GetItem(0)->SetDatabase("QuorvaneDB:1");
    playlist->GetItem(0)->SetDatabaseID("17");
    const QString target = Path("export/show.qvpe");
    playlist->SaveToFile(target);

    EXPECT_EQ(Read(Path("export/a.mp3")), "audio a");
    // b.mp3 was neither copied onto itself nor given a second name.
    EXPECT_EQ(QDir(Path("export")).entryList(QDir::Files),
        QStringList({ "a.mp3", "b.mp3", "show.qvpe" }));
    const QByteArray saved = Read(target);
    // Names of files in the folder are written without a path, which is what lets the folder move.
    // The stream keeps its full address, and the database link set on A is dropped from the saved
    // form.
    EXPECT_TRUE(saved.contains("<Filename>a.mp3</Filename>")) << saved.constData();
    EXPECT_TRUE(saved.contains("<Filename>b.mp3</Filename>"));
    EXPECT_TRUE(saved.contains("<Filename>http://radio.example/stream</Filename>"));
    EXPECT_FALSE(saved.contains("QuorvaneDB"));
    // The playlist itself keeps its names.
    EXPECT_EQ(playlist->GetItem(0)->AsFile()->GetFilename(), Path("source/a.mp3"));

    // Moved elsewhere, the folder's playlist names its own files.
    ASSERT_TRUE(QDir(fFolder.path()).rename("export", "moved"));
    Ref<IPlaylist> loaded = Load(Path("moved/show.qvpe"));
    ASSERT_EQ(loaded->GetCount(), 3);
    // Only the first two entries are files; their names must resolve against the folder the
    // playlist was loaded from, not the one it was saved to.
    for (int i = 0; i < 2; ++i) {
        const QString name = loaded->GetItem(i)->AsFile()->GetFilename();
        EXPECT_EQ(QFileInfo(name).absolutePath(), QFileInfo(Path("moved")).absoluteFilePath());
        EXPECT_TRUE(QFileInfo::exists(name)) << name.toStdString();
    }
    EXPECT_EQ(loaded->GetItem(2)->AsFile()->GetFilename(), "http://radio.example/stream");
}

TEST_F(NativePlaylistFilesTest, AFailedCopyStopsTheExportBeforeThePlaylistIsWritten)
{
    Ref<IPlaylist> playlist = NewPlaylist();
    playlist->Add(NewFileItem(Path("nowhere/gone.mp3"), "Gone"));
    // No progress display is passed, so there is nobody to ask and the first failed copy raises.
    // Copying comes before writing, hence no playlist file is left.
    const QString text = ExceptionText([&] { playlist->SaveToFile(Path("show.qvpe")); });
    EXPECT_TRUE(text.startsWith("Error saving playlist: Error copying ")) << text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Path("show.qvpe")));
}

// A progress display that answers the copy questions from a list and notes them.
class TAnsweringProgress : public TInterfacedObject,
                           public IProgressIndicator,
                           public ISimpleProgressIndicatorAccess,
                           public IBaseProgressIndicatorAccess {
public:
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<IProgressIndicator, ISimpleProgressIndicatorAccess,
            IBaseProgressIndicatorAccess>(this, iIID, oObject);
    }
    Ref<IProgressIndicatorAccess> StartProgressWithCount(std::int32_t, TProgressRateMode) override
    {
        return {};
    }
    // Returns the object itself, so questions asked through the simple progress arrive here too.
    // This takes a counted reference, so an instance must be created with new and held by a Ref.
    Ref<ISimpleProgressIndicatorAccess> StartSimpleProgress(
        std::int64_t, TProgressRateMode) override
    {
        return Ref<ISimpleProgressIndicatorAccess>(this);
    }
    Ref<IProgressIndicatorAccess> StartProgressWithItems(const Ref<IStrings>&) override
    {
        return {};
    }
    void SetPosition(std::int64_t) override { }
    void StepIt() override { }
    // The question is noted first, then the hook runs, and the answer comes last, so a hook can
    // repair the cause before a retry starts. With no answers left it aborts, so an unexpected
    // question cannot lead to endless retries.
    TAbortRetryIgnore QueryAbortRetryIgnore(const QString& iMessage) override
    {
        fQuestions << iMessage;
        if (fOnQuestion)
            fOnQuestion();
        return fAnswers.isEmpty() ? ariAbort : fAnswers.takeFirst();
    }
    void SetResult(const QString&) override { }
    void SetError(const QString&) override { }
    void SetCurrentItem(const QString&) override { }

    QList<TAbortRetryIgnore> fAnswers;
    QStringList fQuestions;
    std::function<void()> fOnQuestion;
};

TEST_F(NativePlaylistFilesTest, ExportWithFilesKeepsFilesOfOneNameApartAndAsksOnAFailedCopy)
{
    for (const char* folder : { "one", "two", "export" })
        QDir(fFolder.path()).mkpath(folder);
    Write("one/a.mp3", "audio one");
    Write("two/a.mp3", "audio two");
    // Differs from a.mp3 only in case, yet counts as the same name, and it is taken although its
    // item comes last in the list. The other two therefore become a (2).mp3 and a (3).mp3, in list
    // order.
    Write("export/A.MP3", "audio there");
    Ref<IPlaylist> playlist = NewPlaylist();
    playlist->Add(NewFileItem(Path("one/a.mp3"), "One"));
    playlist->Add(NewFileItem(Path("two/a.mp3"), "Two"));
    playlist->Add(NewFileItem(Path("export/A.MP3"), "There"));
    Ref<IPlaylistExporter> exporter = Exporter("QVPEExport");
    exporter->SavePlaylist(playlist, Path("export/show.qvpe"), {});
    EXPECT_EQ(Read(Path("export/A.MP3")), "audio there");
    EXPECT_EQ(Read(Path("export/a (2).mp3")), "audio one");
    EXPECT_EQ(Read(Path("export/a (3).mp3")), "audio two");
    Ref<IPlaylist> loaded = Load(Path("export/show.qvpe"));
    ASSERT_EQ(loaded->GetCount(), 3);
    EXPECT_EQ(loaded->GetItem(0)->AsFile()->GetFilename(), Path("export/a (2).mp3"));
    EXPECT_EQ(loaded->GetItem(1)->AsFile()->GetFilename(), Path("export/a (3).mp3"));
    EXPECT_EQ(loaded->GetItem(2)->AsFile()->GetFilename(), Path("export/A.MP3"));

    // A file that is missing: retry (it is there by then), ignore, abort.
    Ref<IPlaylist> missing = NewPlaylist();
    missing->Add(NewFileItem(Path("late/b.mp3"), "Late"));
    missing->Add(NewFileItem(Path("one/a.mp3"), "One"));
    Ref<TAnsweringProgress> ask(new TAnsweringProgress);
    ask->fAnswers = { ariRetry };
    // Creates the missing file while the question is open, so that the retry finds it.
    ask->fOnQuestion = [&] {
        QDir(fFolder.path()).mkpath("late");
        Write("late/b.mp3", "audio late");
    };
    QDir(fFolder.path()).mkpath("retry");
    exporter->SavePlaylist(missing, Path("retry/show.qvpe"), Ref<IProgressIndicator>(ask.get()));
    // Exactly one question: the retry succeeded, and the second file was copied without asking.
    ASSERT_EQ(ask->fQuestions.size(), 1);
    EXPECT_TRUE(ask->fQuestions[0].startsWith("Error copying " + Path("late/b.mp3") + " to "));
    EXPECT_EQ(Read(Path("retry/b.mp3")), "audio late");
    EXPECT_TRUE(QFileInfo::exists(Path("retry/show.qvpe")));

    // Takes the file away again and clears the hook, which would otherwise put it back during the
    // next question.
    ASSERT_TRUE(QFile::remove(Path("late/b.mp3")));
    ask->fQuestions.clear();
    ask->fOnQuestion = nullptr;
    ask->fAnswers = { ariIgnore };
    QDir(fFolder.path()).mkpath("ignore");
    exporter->SavePlaylist(missing, Path("ignore/show.qvpe"), Ref<IProgressIndicator>(ask.get()));
    EXPECT_EQ(ask->fQuestions.size(), 1);
    // Ignoring skips just the one file: the next is still copied, and the playlist is written.
    EXPECT_EQ(Read(Path("ignore/a.mp3")), "audio one");
    EXPECT_TRUE(QFileInfo::exists(Path("ignore/show.qvpe")));

    ask->fAnswers = { ariAbort };
    QDir(fFolder.path()).mkpath("abort");
    // The missing file comes first, so the abort raises before the playlist is written.
    EXPECT_EQ(ExceptionText([&] {
        exporter->SavePlaylist(
            missing, Path("abort/show.qvpe"), Ref<IProgressIndicator>(ask.get()));
    }),
        "Process aborted.");
    EXPECT_FALSE(QFileInfo::exists(Path("abort/show.qvpe")));
}

// A folder on a 64 KiB file system; skipped where it cannot be mounted.
class FullDiskTest : public NativePlaylistFilesTest {
protected:
    // Mounting usually needs special rights, so a failed mount skips the test instead of failing
    // it.
    void SetUp() override
    {
        fDisk = Path("disk");
        QDir().mkpath(fDisk);
        fMounted
            = RunTool("mount", { "-t", "tmpfs", "-o", "size=64k", "tmpfs", fDisk }).ExitCode == 0;
        if (!fMounted)
            GTEST_SKIP() << "cannot mount a small file system here";
    }
    void TearDown() override
    {
        // TearDown runs after a skip as well, so only a mount that succeeded is undone.
        if (fMounted)
            RunTool("umount", { fDisk });
    }
    QString fDisk;
    bool fMounted = false;
};

TEST_F(FullDiskTest, ASaveThatRunsOutOfSpaceKeepsTheOldFileWhole)
{
    for (const char* name : { "/list.qvp", "/list.qvpj" }) {
        const QString file = fDisk + name;
        Ref<IPlaylist> small = NewPlaylist();
        small->Add(NewFileItem("/music/a.mp3", "A"));
        small->SaveToFile(file);
        const QByteArray before = Read(file);

        // 2000 file names of about 20 characters come to some 40 KB, and the markup around each
        // takes the file past the 64 KiB of the disk.
        Ref<IPlaylist> large = NewPlaylist();
        large->BeginUpdate();
        for (int i = 0; i < 2000; ++i)
            large->Add(NewFileItem(QStringLiteral("/music/track %1.mp3").arg(i), "T"));
        large->EndUpdate();
        const QString text = ExceptionText([&] { large->SaveToFile(file); });
        EXPECT_TRUE(text.startsWith("Error saving playlist: Cannot create file"))
            << text.toStdString();
        // The old bytes must survive even though the new content got partly written before space
        // ran out, which is why saving goes through a temporary file.
        EXPECT_EQ(Read(file), before) << name;
        // Hidden files are counted so that a leftover cannot escape notice. In the second round
        // list.qvp from the first is still there, hence two files.
        EXPECT_EQ(QDir(fDisk).entryList(QDir::Files | QDir::Hidden).size(),
            QString(name).endsWith("qvpj") ? 2 : 1)
            << "no temporary file is left";
    }
}

TEST_F(NativePlaylistFilesTest, DamagedFilesRaiseAndTheLoadedPlaylistStays)
{
    Ref<IPlaylist> playlist = EveryKind();
    playlist->SaveToFile(Path("good.qvp"));
    playlist->SaveToFile(Path("good.qvpj"));
    const QByteArray xml = Read(Path("good.qvp"));
    const QByteArray json = Read(Path("good.qvpj"));
    // Half of a file ends inside open elements or braces, so both parsers meet an early end. The
    // other inputs fail for other reasons: 42 is valid JSON but no object, and Hologram is no
    // known class.
    Write("cut.qvp", xml.left(xml.size() / 2));
    Write("cut.qvpj", json.left(json.size() / 2));
    Write("unknown.qvp", "<Playlist><PlaylistItem Class=\"Hologram\"/></Playlist>");
    Write("unknown.qvpj", "{\"Items\": [{\"Class\": \"Hologram\"}]}");
    Write("scalar.qvpj", "42");
    Write("empty.qvp", "");

    Ref<IPlaylist> loaded = Load(Path("good.qvp"));
    // The same playlist takes each failed load in turn, so a reader that cleared it before it had
    // parsed the new content would show a count other than 2.
    for (const char* name : { "cut.qvp", "cut.qvpj", "unknown.qvp", "unknown.qvpj", "scalar.qvpj",
             "empty.qvp", "missing.qvp" }) {
        EXPECT_FALSE(ExceptionText([&] { loaded->LoadFromFile(Path(name)); }).isEmpty()) << name;
        EXPECT_EQ(loaded->GetCount(), 2) << name;
    }
    EXPECT_EQ(ExceptionText([&] { loaded->LoadFromFile(Path("unknown.qvp")); }),
        "Unknown class: Hologram");
}

// Containers in containers, iDepth of them, a file item at the bottom.
QByteArray NestedContainers(int iDepth)
{
    // Every level has the same closing text, so both halves can grow by appending. A depth of 2
    // opens two containers inside the outer playlist, which makes three lists in all.
    QByteArray open;
    QByteArray close;
    for (int i = 0; i < iDepth; ++i) {
        open += "<PlaylistItem Class=\"Container\"><Playlist>";
        close += "</Playlist></PlaylistItem>";
    }
    return "<Playlist>" + open + "<PlaylistItem Class=\"File\"><Title>deep</Title></PlaylistItem>"
        + close + "</Playlist>";
}

TEST_F(NativePlaylistFilesTest, ContainersNestedTooDeepFailWithTheReason)
{
    // Must come before the first load, so that the factory can make the Container items named in
    // the files.
    fStorageFactory.Register<TContainerPlaylistItem>(IPlaylistItem::IID);
    // The playlist and 255 containers in it are 256 lists: they load.
    Ref<IPlaylist> loaded = Load(Write("deepest.qvp", NestedContainers(255)));
    int depth = 0;
    // Each list on the way down holds one item. The counter goes up only after stepping into a
    // container, and the break at the file item skips it, so depth ends as the number of
    // containers.
    for (Ref<IPlaylist> list = loaded; list->GetCount() == 1; ++depth) {
        Ref<IContainerPlaylistItem> container = Supports<IContainerPlaylistItem>(list->GetItem(0));
        if (!container) {
            EXPECT_EQ(list->GetItem(0)->GetTitle(), "deep");
            break;
        }
        list = container->GetPlaylist();
    }
    EXPECT_EQ(depth, 255);
    // One more level, and thousands (once beyond the stack), fail with the reason and
    // leave the playlist as it was.
    for (int levels : { 256, 6000 }) {
        // 256 containers in the outer playlist are 257 lists, the first number over the limit. The
        // trace names the level count if a check fails.
        SCOPED_TRACE(levels);
        EXPECT_EQ(ExceptionText(
                      [&] { loaded->LoadFromFile(Write("deeper.qvp", NestedContainers(levels))); }),
            "Lists are nested deeper than 256 levels");
        EXPECT_EQ(loaded->GetCount(), 1);
    }
}

} // namespace
