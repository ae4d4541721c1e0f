// The program itself in the playout run mode, started as a process on the display of the
// test's own (run-under-xvfb.sh): its default playlist holds three tones made by the test,
// the Startup action list switches automation on by command, and a recording of a null
// sink of the test's own hears the three play in order. A stop signal then closes the
// window: the program ends with status 0 and has saved the window's placement. A second start on
// the same root folder (another letter case, a trailing
// "/", the designer mode) ends at once and leaves the first running; a start on another
// root folder runs beside it.

#include "support/RequirePulseServer.h"
#include "ProgramPath.h"
#include "playout/ToneAnalysis.h"

#include "app/InstanceFixture.h"
#include "app/PasswordHash.h"

#include "app/ExecuteCommandAction.h"
#include "app/actions/ActionsIntf.h"
#include "playlist/FilePlaylistItem.h"
#include "playlist/PlaylistCreators.h"
#include "playlist/storage/PlaylistStorageClasses.h"

#include "support/PulseNullSink.h"
#include "support/SinkOutput.h"
#include "support/TestSupport.h"
#include "support/ToolRunner.h"

#include "core/FactoryIntf.h"
#include "core/UpdateScope.h"

#include "platform/audiolib/DeviceLib.h"
#include "platform/audiolib/DeviceManager.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>

#include <gtest/gtest.h>

#include <cstring>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using instancetest::TInstanceFixture;
using namespace tonetest;

namespace {

QString gProgram;

constexpr double kSeconds = 1.5;
constexpr int kTones = 3;

class PlayoutProgramITest : public TInstanceFixture {
protected:
    void SetUp() override
    {
        REQUIRE_PULSE_SERVER();
        ASSERT_FALSE(gProgram.isEmpty()) << "the program's path is the first argument";
        TInstanceFixture::SetUp();
        ASSERT_TRUE(fSink.Loaded()) << fSink.Failure().toStdString();
        fOutput = testsupport::NativeOutputOf(fSink);
        audiolib::SetDeviceBackends({});
        ASSERT_GT(fOutput, 0) << "the sink is a native output";
    }
    void TearDown() override
    {
        for (QProcess* process : { &fParec, &fSecond, &fFirst })
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
        TInstanceFixture::TearDown();
    }

    // The station: one playlist with one player pair on the sink, the default playlist of
    // three tones and a Startup action list that switches automation on by command.
    void MakeStation(bool iAutomation = true, bool iSaveConfirmation = false,
        const QStringList& iMoreSettings = {})
    {
        WriteConfig(QStringLiteral("Quorvane"),
            QStringList { QStringLiteral("[General]"), QStringLiteral("PlaylistCount=1"),
                QStringLiteral("[Cartwall]"), QStringLiteral("Enabled=0") }
                + iMoreSettings);
        WriteConfig(QStringLiteral("bass"),
            { QStringLiteral("[Device %1]").arg(fOutput),
                QStringLiteral("Samplerate=%1").arg(kRate) });
        WriteConfig(QStringLiteral("devices"),
            { QStringLiteral("[Playback]"), QStringLiteral("Default=BASS:%1").arg(fOutput) });
        // Played items change the playlist; the window would ask whether to save it.
        if (!iSaveConfirmation)
            WriteConfig(QStringLiteral("gui"),
                { QStringLiteral("[Playlist0]"), QStringLiteral("SaveConfirmation=off") });
        CreateInstance();
        RegisterPlaylistItemClasses(fInstance->GetFactory());
        RegisterPlaylistStorageClasses(*fInstance->GetFactory());
        const Ref<IInstanceData> instance(fInstance.get());

        Ref<IPlaylist> playlist = fInstance->GetFactory()->CreatePlaylist();
        for (int t = 0; t < kTones; ++t) {
            const QString path = fDir.File(QStringLiteral("tone%1.wav").arg(t));
            ASSERT_EQ(MakeToneFile(path, ToneFrequency(t), kSeconds), QString());
            Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(instance));
            TUpdateScope update(file.get());
            file->SetFilename(path);
            file->SetTitle(QStringLiteral("Tone %1").arg(t + 1));
            file->SetDuration(kSeconds);
            update.End();
            playlist->Add(Ref<IInterface>(static_cast<IPlaylistItem*>(file.get())));
        }
        playlist->SaveToFileWithFilter(fDir.File(QStringLiteral("config/default0.qvp")), QString());

        if (!iAutomation)
            return;
        // The action list as the program writes it, with the command filled in.
        const QString actions = fDir.File(QStringLiteral("config/StartupActions.qva"));
        Ref<IActionList> list = fInstance->GetFactory()->CreateActionList();
        Ref<TExecuteCommandAction> action(NewObject<TExecuteCommandAction>(instance));
        list->Add(Ref<IInterface>(static_cast<IAction*>(action.get())));
        list->SaveToFile(actions);
        QString text = QString::fromUtf8(testsupport::ReadFileBytes(actions));
        text.replace(QStringLiteral("<Action Class=\"ExecuteCommand\" />"),
            QStringLiteral("<Action Class=\"ExecuteCommand\"><Command>AUTOMATION 1 ON;AUTOMATION 1 "
                           "PLAY</Command></Action>"));
        testsupport::WriteFileBytes(actions, text.toUtf8());
        ASSERT_TRUE(text.contains(QStringLiteral("AUTOMATION 1 PLAY"))) << text.toStdString();
    }

    void Start(QProcess& ioProcess, const QString& iRoot, const QStringList& iMore = {})
    {
        ioProcess.setProcessChannelMode(QProcess::MergedChannels);
        ioProcess.start(gProgram, QStringList { QStringLiteral("-rootfolder"), iRoot } + iMore);
        ASSERT_TRUE(ioProcess.waitForStarted(10000));
    }

    // A start of the program is work for the processor (about a second alone, up to 15 s
    // at 20 runnable tasks a core): the bounds of its waits leave it four times that.
    static constexpr int kStartMilliseconds = 60000;

    // The program ends by itself within the bound; its status, -1 when it did not.
    static int Ended(QProcess& ioProcess, int iMilliseconds = kStartMilliseconds)
    {
        if (ioProcess.state() != QProcess::NotRunning && !ioProcess.waitForFinished(iMilliseconds))
            return -1;
        return ioProcess.exitStatus() == QProcess::NormalExit ? ioProcess.exitCode() : -2;
    }

    // Whether the process still runs, looked at now (no event loop runs meanwhile).
    static bool Running(QProcess& ioProcess)
    {
        return ioProcess.state() == QProcess::Running && !ioProcess.waitForFinished(0);
    }
    // The process started on iRoot logs that its engine starts within the bound; when it
    // does not, or ends before, what it printed and logged.
    static ::testing::AssertionResult EngineStarts(QProcess& ioProcess, const QString& iRoot)
    {
        const bool started = testsupport::WaitFor(
            [&] { return !Running(ioProcess) || Logged(iRoot, "Starting Engine"); },
            std::chrono::milliseconds(kStartMilliseconds));
        if (started && Running(ioProcess))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
            << (started ? "the program ended before its engine started, status "
                        : "no engine start within the bound, status ")
            << Ended(ioProcess, 0) << "; it printed:\n"
            << ioProcess.readAll().toStdString() << "\nits log:\n"
            << LogText(iRoot).toStdString();
    }
    static bool Logged(const QString& iRoot, const char* iText)
    {
        return LogText(iRoot).contains(iText);
    }
    static QByteArray LogText(const QString& iRoot)
    {
        const QDir logs(iRoot + QStringLiteral("/Log"));
        QByteArray text;
        for (const QString& log : logs.entryList({ QStringLiteral("*.log") }))
            text += testsupport::ReadFileBytes(logs.filePath(log));
        return text;
    }

    // Records the sink from now on, into recorded.raw.
    void StartRecording()
    {
        fRecorded = fDir.File(QStringLiteral("recorded.raw"));
        fParec.setStandardOutputFile(fRecorded);
        fParec.start(QStringLiteral("parec"),
            { QStringLiteral("--device=") + fSink.Monitor(), QStringLiteral("--raw"),
                QStringLiteral("--format=float32le"), QStringLiteral("--rate=%1").arg(kRate),
                QStringLiteral("--channels=2"), QStringLiteral("--latency-msec=20") });
        ASSERT_TRUE(fParec.waitForStarted(5000));
        ASSERT_TRUE(testsupport::WaitFor([&] { return QFileInfo(fRecorded).size() > 0; }));
    }
    // Where each tone begins in the recording so far (-1: not heard); oFrames: how many
    // frames it holds.
    std::vector<std::int64_t> Onsets(std::int64_t* oFrames = nullptr) const
    {
        const QByteArray bytes = testsupport::ReadFileBytes(fRecorded);
        std::vector<float> samples(static_cast<std::size_t>(bytes.size()) / 4);
        std::memcpy(samples.data(), bytes.constData(), samples.size() * 4);
        if (oFrames)
            *oFrames = std::int64_t(samples.size() / 2);
        std::vector<std::int64_t> onsets;
        for (int t = 0; t < kTones; ++t)
            onsets.push_back(ToneOnset(ToneLevel(samples, ToneFrequency(t)), kToneAmplitude));
        return onsets;
    }
    // The files of the root folder's Recovery folder.
    QStringList RecoveryCopies() const
    {
        return QDir(fDir.File(QStringLiteral("Recovery"))).entryList(QDir::Files);
    }

    // What a tool of the display prints.
    static QString Output(const QString& iProgram, const QStringList& iArguments)
    {
        QProcess tool;
        tool.start(iProgram, iArguments);
        tool.waitForFinished(10000);
        return QString::fromUtf8(tool.readAllStandardOutput());
    }
    // The windows on the display, one line each.
    static QString WindowList()
    {
        return Output(
            QStringLiteral("xwininfo"), { QStringLiteral("-root"), QStringLiteral("-tree") });
    }
    // The program's windows on top of the root (its menus show as one more).
    static int TopWindowsOfTheProgram()
    {
        return int(Output(
            QStringLiteral("xwininfo"), { QStringLiteral("-root"), QStringLiteral("-children") })
                       .count(QStringLiteral("(\"quorvane\" \"quorvane\")")));
    }

    QString fRecorded;
    testsupport::TPulseNullSink fSink { QStringLiteral("quorvane_program"), kRate };
    int fOutput = -1;
    QProcess fFirst;
    QProcess fSecond;
    QProcess fParec;
};

} // namespace

TEST_F(PlayoutProgramITest, PlaysItsDefaultPlaylistInAutomationAndSavesOnClose)
{
    ASSERT_NO_FATAL_FAILURE(MakeStation());
    ASSERT_NO_FATAL_FAILURE(StartRecording());
    Start(fFirst, fDir.Path());
    // Every tone heard: the recording holds the three, one after the other.
    std::vector<std::int64_t> onsets;
    const bool heard = testsupport::WaitFor(
        [&] {
            std::int64_t frames = 0;
            onsets = Onsets(&frames);
            return onsets.back() >= 0 && frames > onsets.back() + std::int64_t(kSeconds * kRate);
        },
        std::chrono::seconds(60));
    fFirst.waitForReadyRead(1000);
    ASSERT_TRUE(heard) << fFirst.readAll().toStdString();
    for (int t = 0; t < kTones; ++t)
        ASSERT_GE(onsets[std::size_t(t)], 0) << "tone " << t + 1 << " was heard";
    for (int t = 1; t < kTones; ++t) {
        EXPECT_GT(onsets[std::size_t(t)], onsets[std::size_t(t - 1)])
            << "tone " << t + 1 << " after the one before";
        // Within half a second of its turn: one after the other, none skipped.
        EXPECT_NEAR(
            double(onsets[std::size_t(t)] - onsets[std::size_t(t - 1)]) / kRate, kSeconds, 0.5);
    }

    // Once the playlist has run empty, nothing is on air: closing asks nothing.
    ASSERT_TRUE(testsupport::WaitFor(
        [&] { return Logged(fDir.Path(), "ran empty"); }, std::chrono::seconds(30)));
    fFirst.terminate();
    EXPECT_EQ(Ended(fFirst), 0) << fFirst.readAll().toStdString();
    const QSettings position(
        fDir.File(QStringLiteral("config/position.ini")), QSettings::IniFormat);
    EXPECT_TRUE(position.contains(QStringLiteral("MainWindow/Width")))
        << testsupport::ReadFileBytes(fDir.File(QStringLiteral("config/position.ini")))
               .toStdString();
}

TEST_F(PlayoutProgramITest, ServesItsPlaylistsAndTheEncoderBehindTheLogin)
{
    // A port free a moment ago.
    const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t size = sizeof address;
    ASSERT_EQ(getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size), 0);
    const int port = ntohs(address.sin_port);
    ::close(probe);
    ASSERT_NO_FATAL_FAILURE(MakeStation(false, false,
        { QStringLiteral("[RESTServer]"), QStringLiteral("Enabled=1"),
            QStringLiteral("Port=%1").arg(port), QStringLiteral("User=studio"),
            QStringLiteral("Password=") + TPasswordHash::Hash(QStringLiteral("Secret"), 1000) }));
    Start(fFirst, fDir.Path());
    ASSERT_TRUE(EngineStarts(fFirst, fDir.Path()));

    const auto get = [&](const char* iPath, const QStringList& iLogin) {
        return RunTool(QStringLiteral("curl"),
            QStringList { QStringLiteral("-s"), QStringLiteral("--max-time"), QStringLiteral("30"),
                QStringLiteral("-w"), QStringLiteral("\n%{http_code}") }
                + iLogin
                + QStringList { QStringLiteral("http://127.0.0.1:%1%2")
                                    .arg(port)
                                    .arg(QString::fromLatin1(iPath)) })
            .Output;
    };
    const QStringList login { QStringLiteral("-u"), QStringLiteral("studio:Secret") };
    ASSERT_TRUE(
        testsupport::WaitFor([&] { return !get("/playlist/0/content", {}).endsWith("\n000"); },
            std::chrono::milliseconds(kStartMilliseconds)))
        << fFirst.readAll().toStdString();
    for (const char* path : { "/playlist/0/content", "/encoder/summary" }) {
        EXPECT_TRUE(get(path, {}).endsWith("\n401")) << path;
        EXPECT_TRUE(
            get(path, { QStringLiteral("-u"), QStringLiteral("studio:wrong") }).endsWith("\n401"))
            << path;
    }
    const QByteArray playlist = get("/playlist/0/content", login);
    EXPECT_TRUE(playlist.endsWith("\n200")) << playlist.toStdString();
    EXPECT_TRUE(playlist.contains("Tone 2")) << playlist.toStdString();
    const QByteArray encoder = get("/encoder/summary", login);
    EXPECT_TRUE(encoder.endsWith("\n200")) << encoder.toStdString();
    EXPECT_TRUE(encoder.contains("\"Connections\"")) << encoder.toStdString();

    fFirst.terminate();
    EXPECT_EQ(Ended(fFirst), 0) << fFirst.readAll().toStdString();
}

// A stop signal while automation plays, with the playlist changed by what has played and
// the window set to ask about it and about the player on air: nothing is asked, the
// changed playlist goes to a recovery copy (the default playlist's file stays as it was),
// and the program ends with status 0.
TEST_F(PlayoutProgramITest, AStopSignalOnAirSavesARecoveryCopyAndEndsWithoutAsking)
{
    ASSERT_NO_FATAL_FAILURE(MakeStation(true, true));
    const QString defaults = fDir.File(QStringLiteral("config/default0.qvp"));
    const QByteArray before = testsupport::ReadFileBytes(defaults);
    ASSERT_NO_FATAL_FAILURE(StartRecording());
    Start(fFirst, fDir.Path());
    // The second tone is on air: the first has played.
    ASSERT_TRUE(testsupport::WaitFor([&] { return Onsets()[1] >= 0; }, std::chrono::seconds(60)))
        << fFirst.readAll().toStdString() << LogText(fDir.Path()).toStdString();
    fFirst.terminate();
    EXPECT_EQ(Ended(fFirst), 0) << fFirst.readAll().toStdString()
                                << LogText(fDir.Path()).toStdString();

    const QStringList copies = RecoveryCopies();
    ASSERT_EQ(copies.size(), 1) << copies.join(QLatin1Char(' ')).toStdString()
                                << LogText(fDir.Path()).toStdString();
    EXPECT_TRUE(copies[0].startsWith(QStringLiteral("Playlist1 "))) << copies[0].toStdString();
    EXPECT_TRUE(copies[0].endsWith(QStringLiteral(".qvp"))) << copies[0].toStdString();
    const Ref<IPlaylist> saved = fInstance->GetFactory()->CreatePlaylist();
    saved->LoadFromFile(fDir.File(QStringLiteral("Recovery/") + copies[0]));
    ASSERT_EQ(saved->GetCount(), kTones);
    for (int t = 0; t < kTones; ++t)
        EXPECT_EQ(saved->GetItem(t)->GetTitle(), QStringLiteral("Tone %1").arg(t + 1));
    EXPECT_EQ(saved->GetMetadata(0)->GetState(), pisPlayed) << "as it stood";
    EXPECT_EQ(testsupport::ReadFileBytes(defaults), before);
    EXPECT_TRUE(Logged(fDir.Path(), "saved to")) << LogText(fDir.Path()).toStdString();
}

// With a helper window open (the Remote Control Console, opened from the window's menu with
// the mouse and the keys), closing the playout window through the window manager
// (Alt+F4) ends the program with status 0.
TEST_F(PlayoutProgramITest, ClosingTheWindowEndsTheProgramWithAHelperWindowOpen)
{
    ASSERT_NO_FATAL_FAILURE(MakeStation());
    Start(fFirst, fDir.Path());
    // Once the playlist has run empty, nothing is on air: closing asks nothing.
    ASSERT_TRUE(testsupport::WaitFor(
        [&] { return Logged(fDir.Path(), "ran empty"); }, std::chrono::seconds(60)))
        << fFirst.readAll().toStdString() << LogText(fDir.Path()).toStdString();
    const QString window = Output(QStringLiteral("xdotool"),
        { QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"),
            QStringLiteral("quorvane") })
                               .section(QLatin1Char('\n'), 0, 0)
                               .trimmed();
    // The only window of the program shown yet.
    ASSERT_FALSE(window.isEmpty()) << WindowList().toStdString();

    // The menu button is the toolbar's last: clicked from the right along the toolbar in
    // steps narrower than a button, the first click that opens a menu found it (the empty
    // toolbar does nothing). Each click is given a second to open it, so that a late menu
    // is not closed by the next click.
    const int before = TopWindowsOfTheProgram();
    bool menu = false;
    for (int x = 960; x > 0 && !menu; x -= 24) {
        Output(QStringLiteral("xdotool"),
            { QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("--window"),
                window, QString::number(x), QStringLiteral("14"), QStringLiteral("click"),
                QStringLiteral("1") });
        menu = testsupport::WaitFor(
            [&] { return TopWindowsOfTheProgram() > before; }, std::chrono::seconds(1));
    }
    ASSERT_TRUE(menu) << WindowList().toStdString();
    // Its last entry is About; the one above it the console.
    Output(QStringLiteral("xdotool"),
        { QStringLiteral("key"), QStringLiteral("Up"), QStringLiteral("Up"),
            QStringLiteral("Return") });
    ASSERT_TRUE(testsupport::WaitFor(
        [&] { return WindowList().contains(QStringLiteral("\"Remote Control Console")); },
        std::chrono::seconds(30)))
        << WindowList().toStdString();

    // The console takes the focus when the window manager maps it: only once it holds it
    // can the playout window take it back for good (else the keys close the console).
    const auto activeName = [] {
        return Output(QStringLiteral("xdotool"),
            { QStringLiteral("getactivewindow"), QStringLiteral("getwindowname") });
    };
    ASSERT_TRUE(testsupport::WaitFor(
        [&] { return activeName().contains(QStringLiteral("Remote Control Console")); },
        std::chrono::seconds(30)))
        << activeName().toStdString() << WindowList().toStdString();
    ASSERT_TRUE(testsupport::WaitFor(
        [&] {
            Output(QStringLiteral("xdotool"),
                { QStringLiteral("windowactivate"), QStringLiteral("--sync"), window });
            return Output(QStringLiteral("xdotool"), { QStringLiteral("getactivewindow") })
                       .trimmed()
                == window;
        },
        std::chrono::seconds(30)))
        << activeName().toStdString() << WindowList().toStdString();
    Output(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("alt+F4") });
    EXPECT_EQ(Ended(fFirst), 0) << fFirst.readAll().toStdString() << WindowList().toStdString();
}

TEST_F(PlayoutProgramITest, OneProcessPerRootFolder)
{
    ASSERT_NO_FATAL_FAILURE(MakeStation(false));
    Start(fFirst, fDir.Path());
    // The process lock is taken before the engine starts.
    ASSERT_TRUE(EngineStarts(fFirst, fDir.Path()));

    // A second start on the same root folder, in any spelling and in the designer mode,
    // finds the first and ends; the first plays on.
    const QString root = fDir.Path();
    const QString upper
        = QFileInfo(root).path() + QLatin1Char('/') + QFileInfo(root).fileName().toUpper();
    const QString variants[] = { upper, root + QStringLiteral("/"), root };
    for (const QString& variant : variants) {
        SCOPED_TRACE(variant.toStdString());
        // Letter case names another folder on this file system; the lock does not care.
        QDir().mkpath(variant + QStringLiteral("/config"));
        Start(fSecond, variant);
        EXPECT_EQ(Ended(fSecond), 0) << fSecond.readAll().toStdString();
        EXPECT_TRUE(Running(fFirst)) << fFirst.readAll().toStdString();
    }
    Start(fSecond, root, { QStringLiteral("-mode"), QStringLiteral("designer") });
    EXPECT_EQ(Ended(fSecond), 0) << fSecond.readAll().toStdString();
    QDir(upper).removeRecursively();

    // Another root folder runs beside it.
    testsupport::TempDir other;
    QDir().mkpath(other.File(QStringLiteral("config")));
    Start(fSecond, other.Path());
    EXPECT_TRUE(EngineStarts(fSecond, other.Path())) << "a second station runs";
    fSecond.kill();

    fFirst.terminate();
    EXPECT_EQ(Ended(fFirst), 0) << fFirst.readAll().toStdString();
    const QSettings position(
        fDir.File(QStringLiteral("config/position.ini")), QSettings::IniFormat);
    EXPECT_TRUE(position.contains(QStringLiteral("MainWindow/Width")))
        << testsupport::ReadFileBytes(fDir.File(QStringLiteral("config/position.ini")))
               .toStdString();
}

// The designer run mode opens the playout window with the layout designer beside it, and
// a stop signal ends it cleanly.
TEST_F(PlayoutProgramITest, TheDesignerModeOpensTheLayoutDesigner)
{
    ASSERT_NO_FATAL_FAILURE(MakeStation(false));
    Start(fFirst, fDir.Path(), { QStringLiteral("-mode"), QStringLiteral("designer") });
    QString windows;
    const bool shown = testsupport::WaitFor(
        [&] {
            QProcess list;
            list.start(
                QStringLiteral("xwininfo"), { QStringLiteral("-root"), QStringLiteral("-tree") });
            list.waitForFinished(5000);
            windows = QString::fromUtf8(list.readAllStandardOutput());
            return windows.contains(QStringLiteral("\"Layout Designer"));
        },
        std::chrono::seconds(60));
    ASSERT_TRUE(shown) << windows.toStdString() << fFirst.readAll().toStdString();
    fFirst.terminate();
    EXPECT_EQ(Ended(fFirst), 0) << fFirst.readAll().toStdString();
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (argc > 1)
        gProgram = QString::fromLocal8Bit(argv[1]);
    ProgramPath() = gProgram;
    return RUN_ALL_TESTS();
}
