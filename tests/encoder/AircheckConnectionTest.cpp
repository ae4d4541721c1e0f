// The aircheck connection on a real encoder and the manual clock: the file the template
// names with its cue sheet (read back by cuebreakpoints and ffprobe), splits at the limit
// into a new file that overwrites nothing, an encoder that dies at once (error state and
// retries at growing intervals), a folder that cannot be made, and the stored settings.

#include "EncoderTestSupport.h"
#include "support/ToolRunner.h"

#include "encoder/AircheckEncoderConnection.h"

#include "playlist/CueSheetLines.h"

#include "audio/BassFileEncoderSettingsIntf.h"
#include "core/ConfigIntf.h"
#include "core/DateTimeRoutines.h"
#include "core/EngineClock.h"
#include "core/FileRoutines.h"
#include "core/InstanceDataIntf.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace encodertest;

// Tests connect an encoder with an aircheck connection on it, push audio with Run, report titles
// with ItemStarted and then read back what lies on disk. Times are in milliseconds of pushed
// audio, so the place of an item in its file is the sum of the Run calls before it, less what went
// into an earlier file. The fixed clock supplies the date and time in the file names, which lets
// the tests spell them out. Files and sheets are examined after Disconnect, while states, names
// and retry delays are read from the live connection.
class AircheckConnectionTest : public EncoderTest {
protected:
    // The clock is replaced before a test body can create its encoder, so the first file name
    // already comes from fTime.
    AircheckConnectionTest() { TEngineClock::Set(&fTime); }
    ~AircheckConnectionTest() override
    {
        // A test that only looks at settings creates no encoder, hence the check. Connections are
        // stopped while the manual clock is still in place.
        if (fEncoder)
            fEncoder->Disconnect();
        // The engine clock holds the address of fTime, which is destroyed right after this body,
        // so the address has to be withdrawn here.
        TEngineClock::Set(nullptr);
    }
    // Gives a connection that writes to the temporary folder in the given format. It joins the
    // encoder unconnected, so a test can still change its settings before it calls Connect.
    Ref<TAircheckEncoderConnection> AddAircheck(TEncoderFileFormat iFormat)
    {
        Ref<TAircheckEncoderConnection> connection(
            NewObject<TAircheckEncoderConnection>(Instance()));
        connection->SetDirectory(fFolder.path());
        connection->GetEncoderSettings()->SetAudioFormat(iFormat);
        // The list takes an IInterface, and the cast selects the one reached through
        // IEncoderConnection.
        fEncoder->GetConnections()->Add(
            Ref<IInterface>(static_cast<IEncoderConnection*>(connection.get())));
        return connection;
    }
    Ref<IPlaylistItem> Item(const QString& iTitle, const QString& iArtist, TPlaylistItemType iType)
    {
        Ref<IPlaylistItem> item = fInstance.fFactory.CreateDummyPlaylistItem();
        item->SetArtist(iArtist);
        item->SetTitle(iTitle);
        item->SetItemType(iType);
        return item;
    }
    QString File(const QString& iName) { return fFolder.filePath(iName); }
    // A file that cannot be opened reads as empty, so a missing sheet shows up as a failed
    // comparison in the caller.
    static QByteArray Bytes(const QString& iFile)
    {
        QFile file(iFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Seconds as ffprobe reports them, printed as a bare number without section or key. A failed
    // probe gives -1, which no expected length can match.
    static double Duration(const QString& iFile)
    {
        const TToolResult probe = RunTool(QStringLiteral("ffprobe"),
            { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                QStringLiteral("format=duration"), QStringLiteral("-of"),
                QStringLiteral("default=nw=1:nk=1"), iFile });
        return probe.ExitCode == 0 ? probe.Output.trimmed().toDouble() : -1;
    }
    static QByteArray Breakpoints(const QString& iSheet)
    {
        const TToolResult tool = RunTool(QStringLiteral("cuebreakpoints"), { iSheet });
        EXPECT_EQ(tool.ExitCode, 0) << tool.Errors.constData();
        return tool.Output;
    }
    QString LogText()
    {
        QStringList lines;
        for (const auto& entry : fInstance.fLog.Entries())
            lines << entry.Message;
        return lines.join(u'\n');
    }

    TFixedEngineClock fTime;
    QTemporaryDir fFolder;
};

// Covers the item type filter and the index arithmetic. Only music is let into the sheet, so the
// jingle reported between the two titles takes neither an entry nor a track number.
TEST_F(AircheckConnectionTest, RecordsTheNamedFileWithItsCueSheet)
{
    NewEncoder();
    Ref<TAircheckEncoderConnection> aircheck = AddAircheck(effMP3);
    aircheck->SetCueSheetEnabled(true);
    TPlaylistItemTypes types;
    types.Include(pitMusic);
    aircheck->SetCueSheetItemTypes(types);
    fEncoder->Connect(false);
    ASSERT_EQ(aircheck->GetState(), ecsConnected) << LogText().toStdString();
    const QString file = File(QStringLiteral("Aircheck-2023-08-02-10-00-00.mp3"));
    EXPECT_EQ(aircheck->GetCurrentFilename(), file);

    Run(1000);
    // One second has been pushed, hence index 00:01:00. The quotes in the title must come out
    // escaped and the umlaut as two UTF-8 bytes.
    aircheck->ItemStarted(Item(QStringLiteral("Say \"Hi\""), QStringLiteral("Björk"), pitMusic), 0);
    aircheck->ItemStarted(Item(QStringLiteral("Jingle"), QStringLiteral("ID"), pitJingle), 0);
    Run(1500);
    // This is 2.5 s into the file. Cue sheets count 75 frames to the second, and half a second is
    // 37.5 frames, cut to 37: index 00:02:37.
    aircheck->ItemStarted(Item(QStringLiteral("Two"), QStringLiteral("B"), pitMusic), 0);
    Run(1000);
    fEncoder->Disconnect();
    EXPECT_EQ(aircheck->GetState(), ecsDisconnected);

    const QByteArray sheet = Bytes(file + QStringLiteral(".cue"));
    // The byte order mark stands in a literal of its own because the F of FILE is a hex digit and
    // would otherwise be read as part of the last escape.
    EXPECT_EQ(sheet,
        QByteArray("\xEF\xBB\xBF"
                   "FILE \"Aircheck-2023-08-02-10-00-00.mp3\" MP3\r\n"
                   "  TRACK 01 AUDIO\r\n"
                   "    TITLE \"Say \\\"Hi\\\"\"\r\n"
                   "    PERFORMER \"Bj\xC3\xB6rk\"\r\n"
                   "    INDEX 01 00:01:00\r\n"
                   "  TRACK 02 AUDIO\r\n"
                   "    TITLE \"Two\"\r\n"
                   "    PERFORMER \"B\"\r\n"
                   "    INDEX 01 00:02:37\r\n"));
    // The split points: where the second track begins.
    EXPECT_EQ(Breakpoints(file + QStringLiteral(".cue")), QByteArray("0:02.37\n"));
    // 1000 + 1500 + 1000 ms were pushed. The tolerance leaves room for the padding that MP3 frames
    // add.
    EXPECT_NEAR(Duration(file), 3.5, 0.1) << "every sample pushed reached the file";
}

// Follows the audio across the split. The first file must end exactly at the limit, and all that
// was pushed after that point must be in the second, even what came in before the second file was
// open.
TEST_F(AircheckConnectionTest, ASplitStartsANewFileAndSheetWithoutOverwriting)
{
    NewEncoder();
    Ref<TAircheckEncoderConnection> aircheck = AddAircheck(effWAV16);
    aircheck->SetCueSheetEnabled(true);
    // The limit is in minutes: the first file is expected to be 60 s long.
    aircheck->SetSplitDuration(1);
    // The backslash separates folders, so the year becomes a folder that the connection has to
    // make.
    aircheck->SetFilenameFormat(QStringLiteral("%Y\\%M%D-%h%m"));
    fEncoder->Connect(false);
    const QString first = File(QStringLiteral("2023/0802-1000.wav"));
    ASSERT_EQ(aircheck->GetCurrentFilename(), first) << LogText().toStdString();
    // The clock runs faster than the audio would; each step waits until the writer of an
    // open file has caught up, as it does at the audio's own pace.
    auto step = [&] {
        Run(100);
        // A connection that is not recording has no writer to wait for, so the wait ends at once
        // in that case.
        ASSERT_TRUE(
            WaitFor([&] { return !aircheck->IsRecording() || aircheck->GetBacklog() < 48000 * 2; },
                std::chrono::seconds(60)));
    };
    // 300 steps of 100 ms put item A at 30 s, index 00:30:00 of the first sheet.
    for (int i = 0; i < 300; ++i)
        step();
    aircheck->ItemStarted(Item(QStringLiteral("A"), QStringLiteral("X"), pitMusic), 0);
    // The next file starts within the same minute: the name is taken. What plays until
    // it starts waits for it, so its sheet counts from the 60 s mark.
    const QString second = File(QStringLiteral("2023/0802-1000 (1).wav"));
    // Milliseconds pushed so far. It is counted along because the step at which the second file
    // appears depends on how fast the real threads run.
    std::int64_t ran = 30000;
    // The condition does the work itself: each poll pushes another 100 ms until the new name is
    // reported.
    ASSERT_TRUE(WaitFor(
        [&] {
            step();
            ran += 100;
            return aircheck->GetCurrentFilename() == second;
        },
        std::chrono::seconds(120)))
        << aircheck->GetCurrentFilename().toStdString();
    EXPECT_EQ(aircheck->GetState(), ecsConnected);
    Run(500);
    aircheck->ItemStarted(Item(QStringLiteral("B"), QStringLiteral("Y"), pitMusic), 0);
    Run(1000);
    fEncoder->Disconnect();

    EXPECT_TRUE(Bytes(first + QStringLiteral(".cue")).contains("INDEX 01 00:30:00\r\n"));
    const QByteArray sheet = Bytes(second + QStringLiteral(".cue"));
    EXPECT_TRUE(sheet.contains("FILE \"0802-1000 (1).wav\" WAVE\r\n  TRACK 01 AUDIO\r\n"))
        << sheet.constData();
    // Item A belongs to the first file and is not carried over, and numbering starts again at 01.
    EXPECT_EQ(sheet.count("TRACK"), 1);
    EXPECT_DOUBLE_EQ(Duration(first), 60.0) << "the limit, to the sample";
    // If the switch was seen at ran = 60300, the second file holds 300 ms from before the switch
    // was seen plus the 1500 ms pushed after it, 1.8 s in all.
    EXPECT_NEAR(Duration(second), static_cast<double>(ran + 1500 - 60000) / 1000, 0.001)
        << "nothing lost between the files";
    // Item B came 500 ms after the switch was seen. With ran = 60300 that is 800 ms past the 60 s
    // mark, so 0.8 s into the second file.
    const QString index = CueIndexTime(static_cast<double>(ran + 500 - 60000) / 1000);
    EXPECT_TRUE(sheet.contains(("INDEX 01 " + index).toLatin1())) << sheet.constData();
}

// Each pass of the loop sees one failure through: error state, one delay waiting, its length, then
// the retry that fails again and doubles it.
TEST_F(AircheckConnectionTest, AnEncoderThatDiesAtOnceIsRetriedWithBackOff)
{
    // Held delays pass only through Advance, so a retry cannot start before the test has looked at
    // the state. This has to be set before the first failure.
    fInstance.fDelays.Hold = true;
    NewEncoder();
    Ref<TAircheckEncoderConnection> aircheck = AddAircheck(effCustom);
    // With the custom format the options are the whole command line, and the standard command
    // false exits at once without reading any audio.
    aircheck->GetEncoderSettings()->SetEncoderOptions(QStringLiteral("false"));
    fEncoder->Connect(false);
    for (std::int32_t delay : { 1000, 2000, 4000 }) {
        SCOPED_TRACE(delay);
        ASSERT_TRUE(RunUntil([&] { return aircheck->GetState() == ecsError; }))
            << "nothing is recorded, so the state says so";
        // The error state can be seen before the retry has been queued, so the test waits for the
        // delay itself before it reads its length.
        ASSERT_TRUE(RunUntil([&] { return fInstance.fDelays.Waiting() == 1; }));
        EXPECT_EQ(aircheck->GetRetryDelay(), delay);
        EXPECT_TRUE(LogText().contains(QStringLiteral("Aircheck: Encoder process died")));
        fInstance.fDelays.Advance(delay);
        // The retry runs the encoder again, which dies at once again: the next delay is twice
        // as long. (The empty queue of delays right after the retry is a moment that passes.)
        ASSERT_TRUE(RunUntil([&] { return aircheck->GetRetryDelay() == 2 * delay; }))
            << "retry delay " << aircheck->GetRetryDelay();
    }
    // The last pass leaves a retry of 8000 ms pending, and disconnecting must still end in the
    // disconnected state.
    fEncoder->Disconnect();
    EXPECT_EQ(aircheck->GetState(), ecsDisconnected);
}

TEST_F(AircheckConnectionTest, AFolderThatCannotBeMadeGivesTheErrorState)
{
    NewEncoder();
    // A plain file stands where a parent folder is needed. Making a folder below it fails for
    // every user, which missing permissions would not do for root.
    QFile blocker(File(QStringLiteral("taken")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Ref<TAircheckEncoderConnection> aircheck = AddAircheck(effWAV16);
    aircheck->SetDirectory(File(QStringLiteral("taken/sub")));
    fEncoder->Connect(false);
    // No audio has been pushed yet: the failure must be visible as soon as Connect returns.
    EXPECT_EQ(aircheck->GetState(), ecsError);
    EXPECT_TRUE(LogText().contains(QStringLiteral("taken/sub"))) << LogText().toStdString();
}

TEST_F(AircheckConnectionTest, ASheetThatCannotBeWrittenLeavesTheRecordingRunning)
{
    NewEncoder();
    Ref<TAircheckEncoderConnection> aircheck = AddAircheck(effWAV16);
    aircheck->SetCueSheetEnabled(true);
    // A folder where the sheet would go.
    ASSERT_TRUE(QDir().mkpath(File(QStringLiteral("Aircheck-2023-08-02-10-00-00.wav.cue/x"))));
    fEncoder->Connect(false);
    EXPECT_EQ(aircheck->GetState(), ecsConnected);
    const QString file = aircheck->GetCurrentFilename();
    // No recording of that name exists, only something at the path of its sheet. That is enough
    // for the name to count as taken, so recording and sheet move on to the number (1) together.
    EXPECT_TRUE(file.endsWith(QStringLiteral(" (1).wav"))) << "the sheet's name is taken too";
    EXPECT_EQ(aircheck->GetCueSheetFilename(), file + QStringLiteral(".cue"));
    fEncoder->Disconnect();
}

// Works on connections that belong to no encoder. The first part pins the defaults, the second
// copies settings through GetConfig and SetConfig into a new object.
TEST_F(AircheckConnectionTest, SettingsAreStoredWithTheEncoderFormat)
{
    Ref<TAircheckEncoderConnection> fresh(NewObject<TAircheckEncoderConnection>(Instance()));
    EXPECT_EQ(fresh->GetFilenameFormat(), QStringLiteral("Aircheck-%Y-%M-%D-%h-%m-%s"));
    EXPECT_EQ(fresh->GetDirectory(),
        IncludeTrailingPathDelimiterOrEmpty(Instance()->GetRootFolder())
            + QStringLiteral("Aircheck"));
    EXPECT_EQ(fresh->GetCaption(), QStringLiteral("Record to file"));

    fresh->SetSplitDuration(60);
    fresh->SetCueSheetEnabled(true);
    TPlaylistItemTypes types;
    types.Include(pitJingle);
    fresh->SetCueSheetItemTypes(types);
    fresh->GetEncoderSettings()->SetAudioFormat(effFLAC);
    fresh->GetEncoderSettings()->SetBitrate(192);
    Ref<IConfigValues> config = fresh->GetConfig();
    // A second object starts from the defaults, so the values checked below can only have come
    // through the stored form.
    Ref<TAircheckEncoderConnection> loaded(NewObject<TAircheckEncoderConnection>(Instance()));
    loaded->SetConfig(config);
    EXPECT_EQ(loaded->GetSplitDuration(), 60);
    EXPECT_TRUE(loaded->GetCueSheetEnabled());
    EXPECT_EQ(loaded->GetCueSheetItemTypes(), types);
    EXPECT_EQ(loaded->GetEncoderSettings()->GetAudioFormat(), effFLAC);
    EXPECT_EQ(loaded->GetEncoderSettings()->GetBitrate(), 192);
    EXPECT_EQ(loaded->GetDirectory(), fresh->GetDirectory());
}

} // namespace
