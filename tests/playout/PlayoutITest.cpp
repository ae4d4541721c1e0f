// A playlist plays on air in automation: an instance with the audio module and the
// playout module loads a native playlist (.qvp) of five tone files (MP3, FLAC, Ogg, WAV,
// M4A) with cue-in, fade-out and start-next points, switches automation on and plays it
// through the native device on a null sink of the test's own, on the PulseAudio server
// the test fixtures start. A recording of the sink's monitor shows each tone entering
// where the cue data says, the fades, no gap; the item log (a file output, as the
// program's configuration sets it up) and the system log name every item in order, the
// item log with start times at the onsets. Other kinds of items play in automation the
// same way: a container of three tones, an item of a music library on SQLite and a stream
// from the Icecast server of the test fixtures.

#include "support/RequirePulseServer.h"
#include "ToneAnalysis.h"

#include "playout/PlayoutEngine.h"
#include "playout/PlayoutModule.h"

#include "app/InstanceFixture.h"

#include "audio/AudioRoutingServices.h"
#include "audio/BassAudioModule.h"
#include "audio/FileManager.h"
#include "audio/ItemAudioServices.h"
#include "db/AuthTestSupport.h"
#include "db/DBClientDatabase.h"
#include "db/DBSimpleAuthManager.h"
#include "db/intf/DBTypes.h"
#include "db/PlaylistCacheWait.h"
#include "db/SQLMusicDatabases.h"
#include "db/server/DBServerSlot.h"
#include "app/PasswordHash.h"
#include "app/DatabaseListIntf.h"
#include "db/SQLDBAccess.h"
#include "db/SQLDBBackend.h"
#include "db/SchemaSetup.h"
#include "encoder/LogInterfaceClasses.h"
#include "playlist/ContainerPlaylistItem.h"
#include "playlist/FilePlaylistItem.h"
#include "playlist/PlaylistCreators.h"
#include "playlist/StreamPlaylistItem.h"
#include "playlist/storage/PlaylistStorageClasses.h"

#include "support/PulseNullSink.h"
#include "support/SinkOutput.h"

#include "audio/intf/AudioRoutingIntf.h"
#include "core/LoggerIntf.h"
#include "core/ModuleListIntf.h"
#include "core/StringsIntf.h"
#include "core/UpdateScope.h"

#include "platform/audiolib/DeviceLib.h"
#include "platform/audiolib/DeviceManager.h"
#include "platform/sql/SQLIntf.h"

#include <QFile>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTime>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <thread>

using instancetest::TInstanceFixture;
using namespace tonetest;

namespace {

// Each track: the file, cue-in, the fade from Fade Out to Fade End, Start Next; off the
// output's 10 ms blocks, so that a transition that waits for a block shows.
constexpr double kFileSeconds = 3.5;
constexpr double kCueIn = 0.504;
constexpr double kStartNext = 2.011;
constexpr double kFadeOut = 2.011;
constexpr double kFadeEnd = 2.607;
constexpr int kTracks = 5;
const char* const kExtensions[kTracks] = { "mp3", "flac", "ogg", "wav", "m4a" };

// How far from its cue point an item after a file enters, whose start the automation
// armed in the mixer, early or late.
constexpr double kScheduledEntryTolerance = 0.001;
// How far an item after a stream enters from the stream's first frame and duration, its
// start armed in the mixer at the stream's end: the stream's first frame is placed on the
// mixer's clock as the call to start it finds the clock, a pull in progress then moving
// it by a part of that pull.
constexpr double kStreamEntryTolerance = 0.002;
// The output's buffer, as the device's configuration sets it.
constexpr int kOutputBufferMs = 100;
// How far a start time in the item log may lie from the onset in the recording. The log
// has the clock frame at which the mixer delivered the item's first frame (where it took a
// scheduled start up, or where the data of an item that joined it first came), placed in
// time on the timeline of the mixer's pulls; the sink plays it a fixed latency later. A
// pull that comes late on a busy machine finds the buffer lower, and its frames play no
// later for that, so it does not move the timeline.
constexpr double kLogTimeTolerance = 0.010;
// The item log's line: the start time, the artist and the title.
const QString kItemLogFormat = QStringLiteral("%T{hh:nn:ss.zzz} %a - %b");

// A line of the item log: the start in seconds of the day and the text after the time.
struct TItemLogLine {
    double Seconds = -1;
    QString Text;
};

std::vector<TItemLogLine> ReadItemLog(const QString& iPath)
{
    std::vector<TItemLogLine> result;
    const QStringList lines = QString::fromUtf8(testsupport::ReadFileBytes(iPath))
                                  .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        TItemLogLine entry;
        const QTime time = QTime::fromString(line.left(12), QStringLiteral("hh:mm:ss.zzz"));
        if (time.isValid())
            entry.Seconds = time.msecsSinceStartOfDay() / 1000.0;
        entry.Text = line.mid(13);
        result.push_back(entry);
    }
    return result;
}

class PlayoutITest : public TInstanceFixture {
protected:
    void SetUp() override
    {
        REQUIRE_PULSE_SERVER();
        TInstanceFixture::SetUp();
        ASSERT_TRUE(fSink.Loaded());
        fOutput = testsupport::NativeOutputOf(fSink);
        ASSERT_GT(fOutput, 0) << "the sink is a native output";

        WriteConfig(QStringLiteral("Quorvane"),
            { QStringLiteral("[General]"), QStringLiteral("PlaylistCount=1"),
                QStringLiteral("[Cartwall]"), QStringLiteral("Enabled=0") });
        WriteConfig(QStringLiteral("bass"),
            { QStringLiteral("[Device %1]").arg(fOutput),
                QStringLiteral("Samplerate=%1").arg(kRate),
                QStringLiteral("MixerBufferSize=%1").arg(kOutputBufferMs) });
        WriteConfig(QStringLiteral("devices"),
            { QStringLiteral("[Playback]"), QStringLiteral("Default=BASS:%1").arg(fOutput) });
        // The item log as the program's configuration has it: a file output.
        fItemLog = fDir.File(QStringLiteral("items.log"));
        WriteConfig(QStringLiteral("logging"),
            { QStringLiteral("[LogInterface0]"), QStringLiteral("Type=File"),
                QStringLiteral("Filename=") + fItemLog, QStringLiteral("Format=") + kItemLogFormat,
                QStringLiteral("UTF8Encoding=1") });

        InstallAudioRoutingServices(fServices);
        InstallFileManagerService(fServices);
        InstallItemAudioCreators();
        CreateInstance({ &TBassAudioModule::ClassInfo(), &TPlayoutModule::ClassInfo() }, rmPlayout);
        RegisterLogInterfaceClasses(*fInstance->GetFactory());
        fInstance->Initialize();
        RegisterPlaylistItemClasses(fInstance->GetFactory());
        RegisterPlaylistStorageClasses(*fInstance->GetFactory());
        fModule
            = Supports<IPlayoutModule>(fInstance->GetModules()->Find(IPlayoutModule::IID, true));
        ASSERT_TRUE(fModule);
    }
    void TearDown() override
    {
        if (fParec.state() != QProcess::NotRunning) {
            fParec.kill();
            fParec.waitForFinished(5000);
        }
        if (fModule)
            fModule->FinalizePlayout();
        fModule = nullptr;
        TInstanceFixture::TearDown();
        audiolib::SetDeviceBackends({});
    }

    Ref<IInstanceData> Instance() { return Ref<IInstanceData>(fInstance.get()); }

    // A tone file of the test's own; empty when ffmpeg could not make it.
    QString ToneFile(const QString& iName, double iFrequency, double iSeconds)
    {
        const QString path = fDir.File(iName);
        const QString failure = MakeToneFile(path, iFrequency, iSeconds);
        EXPECT_EQ(failure, QString());
        return failure.isEmpty() ? path : QString();
    }

    // A file item with its cue points (0: not set).
    Ref<IPlaylistItem> FileItem(const QString& iPath, int iNumber, double iDuration,
        double iStartNext, double iCueIn = 0, double iFadeOut = 0, double iFadeEnd = 0)
    {
        Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(Instance()));
        TUpdateScope update(file.get());
        file->SetFilename(iPath);
        file->SetTitle(QStringLiteral("Tone %1").arg(iNumber));
        file->SetArtist(QStringLiteral("Artist %1").arg(iNumber));
        file->SetDuration(iDuration);
        file->SetCuePosition(ptCueIn, iCueIn);
        file->SetCuePosition(ptStartNext, iStartNext);
        file->SetCuePosition(ptFadeOut, iFadeOut);
        file->SetCuePosition(ptFadeEnd, iFadeEnd);
        update.End();
        return Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(file.get()));
    }

    // The playlist saved by the playlist's own exporter as a native playlist, loaded into
    // the one playback control of the engine the playout starts.
    Ref<IPlaybackControl> LoadIntoPlayout(const QList<Ref<IPlaylistItem>>& iItems)
    {
        Ref<IPlaylist> playlist = fInstance->GetFactory()->CreatePlaylist();
        for (const Ref<IPlaylistItem>& item : iItems)
            playlist->Add(Ref<IInterface>(item));
        const QString path = fDir.File(QStringLiteral("on-air.qvp"));
        playlist->SaveToFileWithFilter(path, QString());

        // On air, as the station is: the item log leaves out what plays off air.
        fInstance->SetOnAir(true);
        fModule->InitializePlayout();
        Ref<IPlayoutEngine> engine = fModule->GetEngine();
        EXPECT_EQ(engine->GetPlaybackControlCount(), 1);
        Ref<IPlaybackControl> control = engine->GetPlaybackControl(0);
        control->ContentLoadFile(path, {});
        EXPECT_EQ(control->GetCount(), iItems.size());
        // The history keeps every played item, to be looked at after the run.
        control->SetMaxHistoryCount(static_cast<std::int32_t>(iItems.size()));
        return control;
    }

    // Plays the control's playlist in automation to its end while the sink's monitor is
    // recorded; false when not every item played in time. The recording: fRecording.
    bool PlayAndRecord(const Ref<IPlaybackControl>& iControl, std::chrono::seconds iTimeout,
        const std::function<void()>& iWhilePlaying = {})
    {
        const QString recorded = fDir.File(QStringLiteral("recorded.raw"));
        fParec.setStandardOutputFile(recorded);
        fParec.start(QStringLiteral("parec"),
            { QStringLiteral("--device=") + fSink.Monitor(), QStringLiteral("--raw"),
                QStringLiteral("--format=float32le"), QStringLiteral("--rate=%1").arg(kRate),
                QStringLiteral("--channels=2"), QStringLiteral("--latency-msec=20") });
        EXPECT_TRUE(fParec.waitForStarted(5000));
        EXPECT_TRUE(testsupport::WaitFor([&] { return QFileInfo(recorded).size() > 0; }));

        iControl->SetAutomation(true);
        iControl->AutomationPlay();
        if (iWhilePlaying)
            iWhilePlaying();
        const std::int32_t count = iControl->GetCount();
        const bool done = testsupport::WaitFor(
            [&] {
                for (std::int32_t i = 0; i < count; ++i)
                    if (iControl->GetMetadata(i)->GetState() != pisPlayed)
                        return false;
                return true;
            },
            iTimeout);
        // The recording runs on until it holds 300 ms more than when the last item ended,
        // so that the output's tail is in it however late the recorder runs.
        const qint64 tail = QFileInfo(recorded).size() + qint64(kRate) * 2 * 4 * 3 / 10;
        EXPECT_TRUE(testsupport::WaitFor(
            [&] { return QFileInfo(recorded).size() >= tail; }, std::chrono::seconds(30)))
            << QFileInfo(recorded).size() << " bytes recorded, " << tail << " awaited";
        fParec.terminate();
        fParec.waitForFinished(5000);

        const QByteArray bytes = testsupport::ReadFileBytes(recorded);
        fRecording.assign(static_cast<std::size_t>(bytes.size()) / 4, 0.0f);
        std::memcpy(fRecording.data(), bytes.constData(), fRecording.size() * 4);
        return done;
    }

    // The onset of each tone in the recording; -1 where one was not heard.
    std::vector<std::int64_t> Onsets(const std::vector<double>& iFrequencies, double iAmplitude)
    {
        std::vector<std::int64_t> result;
        for (double frequency : iFrequencies)
            result.push_back(ToneOnset(ToneLevel(fRecording, frequency), iAmplitude));
        return result;
    }

    // The item log names iTexts in order ("Artist n - Tone n"), each logged at the onset
    // of its tone in the recording (where one is given: not -1). The log's times are the wall
    // clock's and the recording's are the sink's: with the one offset between them that fits best,
    // each start lies at its onset.
    void ExpectItemLog(const QStringList& iTexts, const std::vector<std::int64_t>& iOnsets,
        double iTolerance = kLogTimeTolerance)
    {
        std::vector<TItemLogLine> logged;
        EXPECT_TRUE(testsupport::WaitFor([&] {
            logged = ReadItemLog(fItemLog);
            return logged.size() >= std::size_t(iTexts.size());
        }));
        QStringList texts;
        for (const TItemLogLine& line : logged)
            texts << line.Text;
        ASSERT_EQ(texts, iTexts) << testsupport::ReadFileBytes(fItemLog).toStdString();
        std::vector<double> offsets;
        std::vector<std::size_t> timed;
        for (std::size_t i = 0; i < logged.size(); ++i) {
            ASSERT_GE(logged[i].Seconds, 0) << "a start time in line " << i + 1;
            if (iOnsets[i] < 0)
                continue;
            timed.push_back(i);
            double offset = logged[i].Seconds - double(iOnsets[i]) / kRate;
            // Around midnight the clock starts over.
            if (!offsets.empty())
                offset -= 86400 * std::floor((offset - offsets[0]) / 86400 + 0.5);
            offsets.push_back(offset);
        }
        // The offset that fits best: midway between the extremes.
        const auto [low, high] = std::minmax_element(offsets.begin(), offsets.end());
        const double mean = (*low + *high) / 2;
        for (std::size_t k = 0; k < offsets.size(); ++k) {
            const QString& text = iTexts[qsizetype(timed[k])];
            SCOPED_TRACE(text.toStdString());
            std::printf("%s logged %.1f ms from its onset\n", qPrintable(text),
                1000.0 * (offsets[k] - mean));
            EXPECT_NEAR(offsets[k], mean, iTolerance);
        }
    }

    // iLater entered iStep after iEarlier: at most 1 ms early, at most iTolerance late.
    // Returns how late, in seconds.
    static double ExpectEntry(
        std::int64_t iEarlier, std::int64_t iLater, double iStep, double iTolerance)
    {
        const std::int64_t late = iLater - iEarlier - std::llround(iStep * kRate);
        std::printf("entered %.1f ms after its cue point\n", 1000.0 * late / kRate);
        EXPECT_GE(late, -kRate / 1000);
        EXPECT_LE(late, std::llround(iTolerance * kRate));
        return double(late) / kRate;
    }

    // A music library on SQLite of the test's own, through the database access object: the
    // storage "Music" in the folder Library, the administrator with a password of the
    // test's own.
    Ref<IDBAccess> MakeLibrary()
    {
        const QString password
            = QStringLiteral("library-admin-%1").arg(QCoreApplication::applicationPid());
        fLibrary = fDir.File(QStringLiteral("Library"));
        QDir().mkpath(fLibrary);
        SQLConnectionPtr connection = CreateSQLConnection(
            QStringLiteral("DriverID=SQLite;Database=\"%1\";OpenMode=CreateUTF8;"
                           "StringFormat=Unicode;DateTimeFormat=String;")
                .arg(fDir.File(QStringLiteral("library.qvdb"))));
        SetupDatabase(connection, stSQLite, {}, password);
        SQLStatementPtr storage = connection->PrepareStatement(QStringLiteral(
            "INSERT INTO storages (name, defaultLocation) VALUES (:name, :location)"));
        storage->SetStringByName(QStringLiteral("name"), QStringLiteral("Music"));
        storage->SetStringByName(QStringLiteral("location"), fLibrary);
        storage->ExecuteUpdatePrepared();
        TDBAccessConfig config;
        config.DefaultStation = QStringLiteral("1");
        config.OverrideLocations = CreateStrings();
        config.BackupLocations = CreateStrings();
        config.CacheLocations = CreateStrings();
        return Ref<IDBAccess>(NewObject<TSQLDBAccess>(Instance(), config, true, stSQLite,
            connection, TDBAuthData::NewCredentials(QStringLiteral("admin"), password),
            TSQLDBBackend::kUserTablesSchemaVersion));
    }

    testsupport::TPulseNullSink fSink { QStringLiteral("quorvane_playout"), kRate };
    int fOutput = -1;
    QString fItemLog;
    QString fLibrary;
    Ref<IPlayoutModule> fModule;
    QProcess fParec;
    std::vector<float> fRecording;
};

} // namespace

TEST_F(PlayoutITest, APlaylistPlaysOnAirInAutomation)
{
    QList<Ref<IPlaylistItem>> items;
    QStringList files;
    for (int t = 0; t < kTracks; ++t) {
        files << ToneFile(
            QStringLiteral("tone%1.%2").arg(t).arg(kExtensions[t]), ToneFrequency(t), kFileSeconds);
        ASSERT_FALSE(files.back().isEmpty());
        items << FileItem(
            files.back(), t + 1, kFileSeconds, kStartNext, kCueIn, kFadeOut, kFadeEnd);
    }
    Ref<IPlaybackControl> control = LoadIntoPlayout(items);
    ASSERT_EQ(control->GetCount(), kTracks);
    ASSERT_TRUE(PlayAndRecord(control, std::chrono::seconds(30))) << "every item played";
    EXPECT_EQ(LogOf(lcWarning).count(QStringLiteral("Playlist 0 ran empty.")), 1);
    const std::vector<float>& samples = fRecording;

    // Each tone enters one Start Next after the one before it.
    const double amplitude = kToneAmplitude;
    std::vector<std::vector<double>> levels;
    std::vector<std::int64_t> onsets;
    for (int t = 0; t < kTracks; ++t) {
        levels.push_back(ToneLevel(samples, ToneFrequency(t)));
        onsets.push_back(ToneOnset(levels.back(), amplitude));
        ASSERT_GE(onsets.back(), 0) << "tone " << t + 1 << " was heard";
    }
    // The next item's start is placed on the mixer's clock at the frame where the item
    // before reaches Start Next: it enters within 1 ms of it, early or late.
    for (int t = 1; t < kTracks; ++t) {
        SCOPED_TRACE(t + 1);
        ExpectEntry(onsets[t - 1], onsets[t], kStartNext - kCueIn, kScheduledEntryTolerance);
    }
    // The fades: each tone is at full level before its Fade Out point, below half a
    // quarter of the way after the middle of the fade, and gone at its Fade End.
    const std::int64_t fadeStart = std::llround((kFadeOut - kCueIn) * kRate);
    const std::int64_t fadeEnd = std::llround((kFadeEnd - kCueIn) * kRate);
    for (int t = 0; t + 1 < kTracks; ++t) {
        SCOPED_TRACE(t + 1);
        const std::vector<double>& level = levels[t];
        auto at = [&](std::int64_t iFrame) {
            return level[static_cast<std::size_t>(onsets[t] + iFrame)];
        };
        EXPECT_NEAR(at(fadeStart - Window(kRate)), amplitude, amplitude * 0.05);
        EXPECT_LT(at((fadeStart + fadeEnd) / 2 + Window(kRate)), amplitude * 0.75);
        EXPECT_LT(at(fadeEnd + Window(kRate)), amplitude * 0.05);
    }
    // No gap: some tone sounds at every moment from the first onset to the last tone's
    // fade.
    const std::int64_t last = onsets[kTracks - 1] + fadeStart;
    std::int64_t gapFrames = 0;
    for (std::int64_t n = onsets[0] + Window(kRate); n < last; ++n) {
        double sum = 0;
        for (int t = 0; t < kTracks; ++t)
            sum += levels[static_cast<std::size_t>(t)][static_cast<std::size_t>(n)];
        gapFrames += sum < amplitude * 0.5;
    }
    EXPECT_EQ(gapFrames, 0) << "frames without a tone";

    // The item log and the system log name every item, in order.
    QStringList expected;
    for (int t = 0; t < kTracks; ++t)
        expected << QStringLiteral("Artist %1 - Tone %1").arg(t + 1);
    ExpectItemLog(expected, onsets);
    QStringList started;
    for (const QString& line : LogOf(lcPlaylist))
        if (line.startsWith(QStringLiteral("Start: ")))
            started << line;
    ASSERT_EQ(started.size(), kTracks);
    for (int t = 0; t < kTracks; ++t)
        EXPECT_EQ(started[t], QStringLiteral("Start: ") + files[t]);
}

// A container plays in automation like a file: it enters at the Start Next of the item
// before it, its three tones follow each other without a gap, and the next item enters
// at the container's own Start Next, inside its third tone. The item before it plays
// long enough for the container's source to be built (its content's sources first).
TEST_F(PlayoutITest, AContainerPlaysInAutomationLikeAFile)
{
    constexpr double kBefore = 2.5, kBeforeStartNext = 2.0;
    constexpr double kPart = 0.6, kContainerStartNext = 1.5;
    constexpr double kAfter = 1.0;
    const QString before = ToneFile(QStringLiteral("before.wav"), ToneFrequency(0), kBefore);
    const QString after = ToneFile(QStringLiteral("after.flac"), ToneFrequency(5), kAfter);
    ASSERT_FALSE(before.isEmpty() || after.isEmpty());
    Ref<TContainerPlaylistItem> container(NewObject<TContainerPlaylistItem>(Instance()));
    for (int k = 0; k < 3; ++k) {
        const QString part
            = ToneFile(QStringLiteral("part%1.flac").arg(k + 1), ToneFrequency(2 + k), kPart);
        ASSERT_FALSE(part.isEmpty());
        container->GetPlaylist()->Add(Ref<IInterface>(FileItem(part, 11 + k, kPart, 0)));
    }
    container->SetTitle(QStringLiteral("Container"));
    container->SetArtist(QStringLiteral("Various"));
    container->SetCuePosition(ptStartNext, kContainerStartNext);
    Ref<IPlaybackControl> control
        = LoadIntoPlayout({ FileItem(before, 1, kBefore, kBeforeStartNext),
            Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(container.get())),
            FileItem(after, 2, kAfter, 0) });
    ASSERT_EQ(control->GetCount(), 3);
    Ref<IContainerPlaylistItem> loaded = Supports<IContainerPlaylistItem>(control->GetItem(1));
    ASSERT_TRUE(loaded) << "the container came back from the native playlist";
    ASSERT_EQ(loaded->GetPlaylist()->GetCount(), 3);

    ASSERT_TRUE(PlayAndRecord(control, std::chrono::seconds(20))) << "every item played";
    const std::vector<std::int64_t> onsets
        = Onsets({ ToneFrequency(0), ToneFrequency(2), ToneFrequency(3), ToneFrequency(4),
                     ToneFrequency(5) },
            kToneAmplitude);
    for (std::size_t i = 0; i < onsets.size(); ++i)
        ASSERT_GE(onsets[i], 0) << "tone " << i << " was heard";
    double containerLate = 0;
    {
        SCOPED_TRACE("the container");
        // Its start is armed in the mixer as a file's.
        containerLate
            = ExpectEntry(onsets[0], onsets[1], kBeforeStartNext, kScheduledEntryTolerance);
    }
    // Inside the container the tones join on one source, to the sample (within the
    // analysis' resolution), the first one included.
    EXPECT_NEAR(double(onsets[3] - onsets[2]), kPart * kRate, kRate / 1000.0);
    EXPECT_NEAR(double(onsets[2] - onsets[1]), kPart * kRate, kRate / 1000.0);
    {
        SCOPED_TRACE("after the container");
        // Tied to the container's end in the mixer, as after a file.
        ExpectEntry(onsets[2] - std::llround(kPart * kRate), onsets[4], kContainerStartNext,
            kScheduledEntryTolerance);
    }
    // The item log names the container and each tone in it as it starts; the container at
    // the start of its timeline, which the first tone or the second one less a part's
    // length show (a tone may sound late, never early).
    const std::int64_t containerStart
        = std::min<std::int64_t>(onsets[1], onsets[2] - std::llround(kPart * kRate));
    ExpectItemLog({ QStringLiteral("Artist 1 - Tone 1"), QStringLiteral("Various - Container"),
                      QStringLiteral("Artist 11 - Tone 11"), QStringLiteral("Artist 12 - Tone 12"),
                      QStringLiteral("Artist 13 - Tone 13"), QStringLiteral("Artist 2 - Tone 2") },
        { onsets[0], containerStart, -1, -1, -1, onsets[4] },
        // When the container enters late because the sink fell behind between the items (a
        // loaded machine), the recording is shifted against the wall clock by that much from
        // there on.
        kLogTimeTolerance + std::max(containerLate, 0.0));
}

// A playlist item that refers to an item of the music library resolves through the
// database access object as the playlist loaders look items up, carries its database
// reference through the native playlist, builds and plays in automation; the next item
// enters at its Start Next.
TEST_F(PlayoutITest, ALibraryItemPlaysInAutomation)
{
    constexpr double kSong = 1.5, kSongStartNext = 1.004, kAfter = 1.0;
    Ref<IDBAccess> library = MakeLibrary();
    const QString folder = library->CreateFolder(QStringLiteral("Tones"), QString());
    QDir().mkpath(fLibrary + QStringLiteral("/Tones"));
    const QString song
        = ToneFile(QStringLiteral("Library/Tones/song.ogg"), ToneFrequency(1), kSong);
    const QString after = ToneFile(QStringLiteral("after.wav"), ToneFrequency(5), kAfter);
    ASSERT_FALSE(song.isEmpty() || after.isEmpty());
    const QString id = library->AddPlaylistItem(FileItem(song, 1, kSong, kSongStartNext), folder);
    ASSERT_FALSE(id.isEmpty());

    Ref<IPlaylistItem> resolved = Supports<IItemLookup>(library)->LookupByID(id);
    ASSERT_TRUE(resolved && resolved->IsFile());
    EXPECT_EQ(resolved->GetDatabase(), library->GetDatabaseUniqueID());
    EXPECT_EQ(QFileInfo(resolved->AsFile()->GetFilename()).canonicalFilePath(),
        QFileInfo(song).canonicalFilePath());
    EXPECT_DOUBLE_EQ(resolved->GetCuePosition(ptStartNext), kSongStartNext);

    Ref<IPlaybackControl> control = LoadIntoPlayout({ resolved, FileItem(after, 2, kAfter, 0) });
    ASSERT_EQ(control->GetCount(), 2);
    EXPECT_EQ(control->GetItem(0)->GetDatabaseID(), id) << "the reference came back";
    EXPECT_EQ(control->GetItem(0)->GetDatabase(), library->GetDatabaseUniqueID());

    ASSERT_TRUE(PlayAndRecord(control, std::chrono::seconds(20))) << "every item played";
    const std::vector<std::int64_t> onsets
        = Onsets({ ToneFrequency(1), ToneFrequency(5) }, kToneAmplitude);
    ASSERT_GE(onsets[0], 0) << "the library item was heard";
    ASSERT_GE(onsets[1], 0) << "the item after it was heard";
    ExpectEntry(onsets[0], onsets[1], kSongStartNext, kScheduledEntryTolerance);
    ExpectItemLog({ QStringLiteral("Artist 1 - Tone 1"), QStringLiteral("Artist 2 - Tone 2") },
        { onsets[0], onsets[1] });
}

// A station whose library is on a database server plays the hours of its playlists while
// the server is stopped and started again: the playlists come from the client's playlist
// cache, and a file the stopped server cannot send from the storage's backup location (a
// local copy); the hour changed behind the stopped server arrives once it is back, and
// its file comes from the server again.
TEST_F(PlayoutITest, ADatabasePlaylistPlaysOnWhileItsServerRestarts)
{
    constexpr double kSeconds = 1.5;
    // The hour from the cache plays long enough for the client to see the hour changed
    // behind the stopped server, however long that takes; it is cut short once that hour
    // is in the list.
    constexpr double kCacheSeconds = 60;
    const QString admin = QStringLiteral("server-admin-%1").arg(QCoreApplication::applicationPid());
    const QString password = QStringLiteral("studio-password");
    const QString music = fDir.File(QStringLiteral("music"));
    const QString mirror = fDir.File(QStringLiteral("mirror"));
    QDir().mkpath(music);
    QDir().mkpath(mirror);
    TSQLMusicDatabase db(QStringLiteral("SQLite"), fDir.Path());
    db.Setup(admin, music);
    {
        const SQLConnectionPtr c = db.Connect();
        TDBSimpleAuthManager(Instance(), c);
        AddUser(c, ScopeID(c, QStringLiteral("")), QStringLiteral("studio"), QStringLiteral("-"),
            TPasswordHash::Hash(password, 1000), LevelText(Instance(), ulManager));
    }
    const Ref<TBaseSQLDBConnection> connection = db.Configured(Instance(), admin);
    Ref<TDBServerSlot> server(NewObject<TDBServerSlot>(Instance(), connection));
    server->SetPort(0);
    server->SetEnabled(true);
    server->SetActive(true);
    ASSERT_NE(server->BoundPort(), 0) << server->GetLog().join(u'\n').toStdString();
    const std::uint16_t port = server->BoundPort();
    const auto serverLog = [&] { return server->GetLog().join(u'\n'); };

    // Tones 1, 3 and 4 in the storage; the backup location holds copies.
    const QStringList names
        = { QStringLiteral("a.wav"), QStringLiteral("c.wav"), QStringLiteral("d.wav") };
    const int tones[] = { 1, 3, 4 };
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(MakeToneFile(music + u'/' + names[i], ToneFrequency(tones[i]),
                      i == 1 ? kCacheSeconds : kSeconds),
            QString());
        ASSERT_TRUE(QFile::copy(music + u'/' + names[i], mirror + u'/' + names[i]));
    }
    const TDateTime eleven = EncodeDateTime(2026, 12, 19, 11, 0);
    const TDateTime twelve = EncodeDateTime(2026, 12, 19, 12, 0);
    const TDateTime thirteen = EncodeDateTime(2026, 12, 19, 13, 0);
    const Ref<IDBAccess> onServer = connection->CreateAccess(false);
    const auto save = [&](TDateTime iHour, const QString& iFile, int iTone) {
        Ref<IPlaylist> playlist = fInstance->GetFactory()->CreatePlaylist();
        playlist->Add(Ref<IInterface>(FileItem(QStringLiteral("/storages/1/files/") + iFile, iTone,
            iTone == 3 ? kCacheSeconds : kSeconds, 0)));
        onServer->SavePlaylist(onServer->GetDefaultStation(), iHour, 0, playlist);
    };
    save(eleven, names[0], 1);
    save(twelve, names[1], 3);
    save(thirteen, names[0], 1);

    // The station's database is the client.
    Ref<TDBClientDatabase> client(NewObject<TDBClientDatabase>(Instance()));
    client->SetHost(QStringLiteral("127.0.0.1"));
    client->SetPort(port);
    client->SetAuthUser(QStringLiteral("studio"));
    client->SetAuthPassword(password);
    client->SetDatabaseID(connection->GetDatabaseID());
    client->SetBackupLocations(CreateStrings()->AddValue(QStringLiteral("1"), mirror));
    client->SetClock([] { return EncodeDateTime(2026, 12, 19, 10, 20); });
    client->SetPlaylistCacheHours(4);
    fInstance->GetDatabases()->Add(Ref<IInterface>(static_cast<IDatabase*>(client.get())));
    client->SetActive(true);
    ASSERT_TRUE(WaitForPlaylistCachePass(*client));
    const Ref<IPlaylist> hourEleven = client->GetPlaylist(eleven, 0);
    ASSERT_EQ(hourEleven->GetCount(), 1);
    EXPECT_TRUE(
        hourEleven->GetItem(0)->AsFile()->GetFilename().startsWith(QStringLiteral("dbserver:")));

    Ref<IPlaybackControl> control = LoadIntoPlayout({ hourEleven->GetItem(0) });
    const auto append = [&](const Ref<IPlaylist>& iHour) {
        for (int i = 0; i < iHour->GetCount(); ++i)
            control->Add(Ref<IInterface>(Supports<ISerializable>(iHour->GetItem(i))->Clone()));
        control->SetMaxHistoryCount(control->GetCount());
    };
    ASSERT_TRUE(PlayAndRecord(control, std::chrono::seconds(60), [&] {
        // On air from the server, its file all sent, when the server stops.
        ASSERT_TRUE(testsupport::WaitFor([&] {
            return control->GetMetadata(0)->GetState() == pisPlaying
                && serverLog().contains(
                    QStringLiteral("/files/a.wav?quality=default HTTP/1.1\" 200"));
        })) << serverLog().toStdString();
        server->SetActive(false);
        // The next hour from the cache; its file from the backup location.
        append(client->GetPlaylist(twelve, 0));
        // Changed behind the stopped server.
        save(thirteen, names[2], 4);
        server->SetPort(port);
        server->SetActive(true);
        ASSERT_EQ(server->BoundPort(), port);
        ASSERT_TRUE(testsupport::WaitFor(
            [&] {
                try {
                    return client->GetPlaylist(thirteen, 0)
                        ->GetItem(0)
                        ->AsFile()
                        ->GetFilename()
                        .endsWith(names[2]);
                } catch (const std::exception&) {
                    return false;
                }
            },
            std::chrono::seconds(50)));
        append(client->GetPlaylist(thirteen, 0));
        // The hour from the cache, heard for a second of the recording, makes way.
        ASSERT_TRUE(testsupport::WaitFor(
            [&] { return control->GetMetadata(1)->GetState() == pisPlaying; }));
        const QString recorded = fDir.File(QStringLiteral("recorded.raw"));
        const qint64 heard = QFileInfo(recorded).size() + qint64(kRate) * 2 * 4;
        ASSERT_TRUE(testsupport::WaitFor(
            [&] { return QFileInfo(recorded).size() >= heard; }, std::chrono::seconds(30)));
        control->AutomationNext();
    })) << "every item played";
    EXPECT_EQ(control->GetCount(), 3);
    const std::vector<std::int64_t> onsets
        = Onsets({ ToneFrequency(1), ToneFrequency(3), ToneFrequency(4) }, kToneAmplitude);
    EXPECT_GE(onsets[0], 0) << "the first hour was heard";
    EXPECT_GE(onsets[1], 0) << "the hour from the cache was heard";
    EXPECT_GE(onsets[2], 0) << "the hour changed behind the stopped server was heard";
    EXPECT_TRUE(serverLog().contains(QStringLiteral("/api/v1/storages/1/files/d.wav")))
        << "after the restart the file came from the server";
    const QStringList warnings = LogOf(lcWarning);
    EXPECT_EQ(
        warnings.filter(QStringLiteral("Trying backup file: ") + mirror + u'/' + names[1]).size(),
        1)
        << warnings.join(u'\n').toStdString();
    EXPECT_TRUE(warnings.filter(QStringLiteral("Trying backup file")).size() == 1)
        << "only the file of the hour without its server: " << warnings.join(u'\n').toStdString();
    ExpectItemLog({ QStringLiteral("Artist 1 - Tone 1"), QStringLiteral("Artist 3 - Tone 3"),
                      QStringLiteral("Artist 4 - Tone 4") },
        onsets);
    EXPECT_FALSE(serverLog().contains(password)) << "no password in the server's log";
    client->SetActive(false);
    server->SetActive(false);
}

// A stream item plays in automation for its duration and hands over to the next item:
// the Icecast server of the test fixtures sends a sine of 1 kHz at -6 dB, fed by ffmpeg.
TEST_F(PlayoutITest, AStreamPlaysInAutomationUntilItsDuration)
{
    const QString url = qEnvironmentVariable("QUORVANE_ICECAST_URL");
    if (url.isEmpty()) {
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            FAIL() << "QUORVANE_ICECAST_URL is not set: the Icecast fixture did not start";
        GTEST_SKIP() << "QUORVANE_ICECAST_URL is not set (run through scripts/run-tests.sh)";
    }
    constexpr double kStream = 2.0, kAfter = 1.0;
    constexpr double kStreamFrequency = 1000, kStreamAmplitude = 0.501187;
    const QString after = ToneFile(QStringLiteral("after.wav"), ToneFrequency(5), kAfter);
    ASSERT_FALSE(after.isEmpty());
    Ref<TStreamPlaylistItem> stream(NewObject<TStreamPlaylistItem>(Instance()));
    stream->SetURL(url);
    stream->SetTitle(QStringLiteral("Sine"));
    stream->SetArtist(QStringLiteral("Icecast"));
    stream->SetDuration(kStream);
    Ref<IPlaybackControl> control
        = LoadIntoPlayout({ Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(stream.get())),
            FileItem(after, 2, kAfter, 0) });
    ASSERT_EQ(control->GetCount(), 2);
    ASSERT_TRUE(Supports<IStreamPlaylistItem>(control->GetItem(0)));

    ASSERT_TRUE(PlayAndRecord(control, std::chrono::seconds(20))) << "every item played";
    const std::vector<double> level = ToneLevel(fRecording, kStreamFrequency);
    // The edges at half the level the stream has in the recording, which the encoder and
    // the resampler leave a little off the source's.
    const std::int64_t heard = ToneOnset(level, kStreamAmplitude);
    ASSERT_GE(heard, 0) << "the stream was heard";
    const std::size_t middle = static_cast<std::size_t>(heard + std::llround(kStream / 2 * kRate));
    ASSERT_LT(middle, level.size());
    const double streamLevel = level[middle];
    EXPECT_NEAR(streamLevel, kStreamAmplitude, kStreamAmplitude * 0.05);
    const std::int64_t streamOnset = ToneOnset(level, streamLevel);
    const std::int64_t afterOnset = Onsets({ ToneFrequency(5) }, kToneAmplitude)[0];
    ASSERT_GE(afterOnset, 0) << "the item after it was heard";
    ASSERT_LT(static_cast<std::size_t>(afterOnset + Window(kRate)), level.size());
    std::printf("stream at %.3f from %.3f s, next at %.3f s\n", streamLevel,
        double(streamOnset) / kRate, double(afterOnset) / kRate);
    // It sounds at its level for its duration, counted from its first frame: its item clock
    // armed its end in the mixer, and the automation the next item's start there. The window
    // that ends where the next item enters holds the stream, the one after it nothing of it.
    EXPECT_NEAR(double(afterOnset - streamOnset) / kRate, kStream, kStreamEntryTolerance);
    EXPECT_GT(level[static_cast<std::size_t>(afterOnset - 1)], streamLevel * 0.8);
    EXPECT_LT(level[static_cast<std::size_t>(afterOnset + Window(kRate))], streamLevel * 0.2);
    // The stream's line has the frame where the mix delivered its first frame, as the
    // file's has: the stream, connected as its item starts, sounds from that frame.
    ExpectItemLog({ QStringLiteral("Icecast - Sine"), QStringLiteral("Artist 2 - Tone 2") },
        { streamOnset, afterOnset });
}
