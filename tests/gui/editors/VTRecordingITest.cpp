// The voice-track recorder on a real microphone: a null sink of the test's own on the
// fixtures' PulseAudio server plays a tone (paplay), and its monitor is the record device
// of the audio module's native manager. A take recorded from it has the tone's level and
// the length the recorder counted (both measured by sox), and the microphone monitor plays
// the input on a second null sink, whose monitor parec records.

#include "../../audio/DeviceTestInstance.h"
#include "support/RequirePulseServer.h"

#include "gui/editors/VTGUITools.h"
#include "gui/editors/VTRecorderPresenter.h"
#include "gui/editors/VTTakeRecorder.h"

#include "audio/intf/AudioSourceIntf.h"
#include "audio/BassAudioModule.h"
#include "audio/BassRecordDeviceIntf.h"
#include "audio/intf/FileDataIntf.h"
#include "audio/intf/PlaybackDeviceIntf.h"
#include "playlist/DummyPlaylistItem.h"

#include "core/InstanceDataIntf.h"

#include "support/FactoryStub.h"
#include "support/PulseNullSink.h"
#include "support/SinkOutput.h"
#include "support/TestSupport.h"
#include "support/ToolRunner.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

using namespace std::chrono_literals;

// Shared by both devices, the tone and the arithmetic on the recorded bytes. The rate given to
// parec is written out there and must agree with this one.
constexpr int kRate = 44100;
constexpr double kAmplitude = 0.5;

class TDummyFactory : public TFactoryStub {
public:
    // Builds the item on fInstance, which therefore has to be set before anything asks the factory
    // for an item.
    Ref<IPlaylistItem> CreateDummyPlaylistItem() override
    {
        return Ref<IPlaylistItem>(
            static_cast<IPlaylistItem*>(NewObject<TDummyPlaylistItem>(fInstance)));
    }
    Ref<IInstanceData> fInstance;
};

// sox's "stat" value of that name.
double SoxStat(const QString& iFile, const char* iName)
{
    // The stat effect writes its figures to the error stream, so that is what gets searched. The
    // name goes into the pattern as it is: brackets must be escaped by the caller, and runs of
    // blanks need \s+. Without a match the result is -1, which fails the comparisons made here, as
    // they expect positive values.
    const TToolResult stat
        = RunTool(QStringLiteral("sox"), { iFile, QStringLiteral("-n"), QStringLiteral("stat") });
    const QRegularExpressionMatch match
        = QRegularExpression(QLatin1String(iName) + QStringLiteral(":\\s+(-?[0-9.]+)"))
              .match(QString::fromUtf8(stat.Errors));
    return match.hasMatch() ? match.captured(1).toDouble() : -1;
}

// Sets up the whole path from a playing tone to an open record device before each test, so the
// tests start with a microphone that already hears the voice.
class VTRecordingITest : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_PULSE_SERVER();
        ASSERT_TRUE(fMic.Loaded()) << fMic.Failure().toStdString();
        ASSERT_TRUE(fMonitorSink.Loaded()) << fMonitorSink.Failure().toStdString();
        fMonitorOutput = testsupport::NativeOutputOf(fMonitorSink);
        ASSERT_GT(fMonitorOutput, 0) << "the monitor sink is a native output";
        audiolib::TDeviceInfo info;
        // Stops at the first match or at the end of the device list. The driver is compared as
        // well as the name, so that only the PulseAudio entry for the sink's monitor counts.
        for (int n = 0; fInput < 0 && audiolib::RecordGetDeviceInfo(n, info); ++n)
            if (info.Driver == QLatin1String("PulseAudio") && info.Id == fMic.Monitor())
                fInput = n;
        ASSERT_GE(fInput, 0) << "the microphone sink's monitor is a native input";
        const QString rate = QString::number(kRate);
        // The settings are stored under the device numbers, so they can be written only after both
        // numbers are known, and they have to be in place before the module is initialized.
        fInstance.fConfig->WriteString(QStringLiteral("bass"),
            QStringLiteral("Device %1").arg(fMonitorOutput), QStringLiteral("Samplerate"), rate);
        fInstance.fConfig->WriteString(QStringLiteral("bass"),
            QStringLiteral("Record Device %1").arg(fInput), QStringLiteral("Samplerate"), rate);
        // Order matters: the factory needs the instance before it is put to use, and the services
        // must exist before the module is created and initialized. The record device can be looked
        // up only after that.
        fFactory.fInstance = fInstance.Instance();
        fInstance.UseFactory(&fFactory);
        fInstance.CreateServices();
        fModule = Ref<TBassAudioModule>(NewObject<TBassAudioModule>(&fInstance));
        fInstance.fModules->Add(Ref<IModule>(fModule.get()));
        fModule->Initialize();

        // sox makes the voice, PulseAudio's own client speaks it into the microphone.
        const QString tone = fInstance.fDir.File(QStringLiteral("voice.wav"));
        // Thirty seconds of a 1 kHz sine in 16-bit stereo, scaled to a peak of 0.5.
        ASSERT_EQ(
            RunTool(QStringLiteral("sox"),
                { QStringLiteral("-n"), QStringLiteral("-r"), rate, QStringLiteral("-c"),
                    QStringLiteral("2"), QStringLiteral("-b"), QStringLiteral("16"), tone,
                    QStringLiteral("synth"), QStringLiteral("30"), QStringLiteral("sine"),
                    QStringLiteral("1000"), QStringLiteral("vol"), QString::number(kAmplitude) })
                .ExitCode,
            0);
        fSpeaker.start(
            QStringLiteral("paplay"), { QStringLiteral("--device=") + fMic.fName, tone });
        ASSERT_TRUE(fSpeaker.waitForStarted(5000));
        fDevice = Supports<IBassRecordDevice>(
            fInstance.fRecordDevices->FindByID(QStringLiteral("BASS:%1").arg(fInput)));
        ASSERT_TRUE(fDevice);
        // Matched by the Release in TearDown.
        fDevice->Acquire();
        // Waits until the tone has come all the way through, so that a take does not begin with
        // silence, which would lower its RMS value. The size is checked before the first level is
        // read.
        ASSERT_TRUE(testsupport::WaitFor(
            [&] {
                const std::vector<float> levels = fDevice->GetLevelInfo()->GetLevels();
                return levels.size() == 2 && std::fabs(levels[0] - kAmplitude) < 0.02;
            },
            30s))
            << "the microphone hears the voice";
    }
    void TearDown() override
    {
        // This also runs after SetUp has failed half way, hence the checks for processes that do
        // not run and for a missing device or module. The device is released before its module is
        // finalized, and the services go last.
        for (QProcess* process : { &fSpeaker, &fListener })
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
        if (fDevice)
            fDevice->Release();
        fDevice = nullptr;
        if (fModule)
            fModule->Finalize();
        fModule = nullptr;
        fInstance.fModules->Clear();
        fInstance.ReleaseServices();
        audiolib::SetDeviceBackends({});
    }

    // Two separate sinks keep what the monitor plays out of the microphone. Declared first, they
    // are destroyed last, after the instance and the processes that use them.
    testsupport::TPulseNullSink fMic { QStringLiteral("quorvane_vtmic") };
    testsupport::TPulseNullSink fMonitorSink { QStringLiteral("quorvane_vtmonitor") };
    devicetest::TDeviceTestInstance fInstance;
    TDummyFactory fFactory;
    int fMonitorOutput = -1;
    int fInput = -1;
    Ref<TBassAudioModule> fModule;
    Ref<IBassRecordDevice> fDevice;
    QProcess fSpeaker;
    QProcess fListener;
};

TEST_F(VTRecordingITest, ATakeFromTheMicrophoneHasItsLevelAndLength)
{
    // A take needs no player, so both slots stay empty.
    TVTRecorderPresenter recorder(fInstance.Instance(), nullptr, nullptr);
    TVTTakeRecorder takes(fInstance.Instance(), recorder);
    Ref<IFileDataRecorder> running;
    // The take recorder gets the device's format and a function that starts recording into the
    // data it is handed. The test keeps the returned recorder as well, to watch its progress.
    takes.SetRecordDevice(
        { fDevice->GetSamplerate(), fDevice->GetChannelCount(), fDevice->GetSampleFormat() },
        [&](const Ref<IWritableFileData>& iData) {
            running = fDevice->RecordToFileData(iData);
            return running;
        });
    recorder.ExecuteAction(raRecordStart);
    ASSERT_TRUE(running);
    // Three seconds, however long they take to arrive on a busy machine.
    EXPECT_TRUE(testsupport::WaitFor(
        [&] { return running->IsFailed() || running->GetDuration() >= 3.0; }, 60s));
    EXPECT_FALSE(running->IsFailed());
    // Gives up the test's own reference before the take is ended.
    running = nullptr;
    recorder.ExecuteAction(raRecordStop);

    ASSERT_EQ(takes.Takes().size(), 1U);
    const Ref<IFilePlaylistItem> mic = takes.Takes().front()->ItemMic;
    // At least the three seconds waited for; the upper limit leaves room for a slow machine.
    EXPECT_GE(mic->GetDuration(), 3.0);
    EXPECT_LT(mic->GetDuration(), 10.0);
    // The take is held in memory, so it is written to a file for sox to measure independently of
    // the recorder's own count.
    const Ref<IFileData> wav = mic->GetRAMFileData();
    QByteArray bytes(static_cast<qsizetype>(wav->GetSize()), '\0');
    wav->Read(0, bytes.data(), static_cast<std::int32_t>(bytes.size()));
    const QString file = fInstance.fDir.File(QStringLiteral("take.wav"));
    testsupport::WriteFileBytes(file, bytes);
    EXPECT_NEAR(SoxStat(file, "Length \\(seconds\\)"), mic->GetDuration(), 0.001);
    EXPECT_NEAR(SoxStat(file, "Maximum amplitude"), kAmplitude, 0.02);
    // The RMS value of a sine is its peak divided by the square root of 2: 0.5 gives about 0.354.
    // Gaps or distortion would shift it even with the right peak.
    EXPECT_NEAR(SoxStat(file, "RMS\\s+amplitude"), kAmplitude / std::sqrt(2.0), 0.02);
}

TEST_F(VTRecordingITest, TheMonitorPlaysTheMicrophoneOnItsOutput)
{
    const Ref<IPlaybackDevice> output = Supports<IPlaybackDevice>(
        fInstance.fPlaybackDevices->FindByID(QStringLiteral("BASS:%1").arg(fMonitorOutput)));
    ASSERT_TRUE(output);
    const Ref<IAudioSource> monitor
        = StartVTMicMonitor(fInstance.Instance(), output, Ref<IRecordDevice>(fDevice.get()));
    ASSERT_TRUE(monitor);
    const QString heard = fInstance.fDir.File(QStringLiteral("heard.raw"));
    fListener.setStandardOutputFile(heard);
    // Raw output has no header, so the file can be read as samples from its first byte.
    fListener.start(QStringLiteral("parec"),
        { QStringLiteral("--device=") + fMonitorSink.Monitor(), QStringLiteral("--raw"),
            QStringLiteral("--format=s16le"), QStringLiteral("--rate=44100"),
            QStringLiteral("--channels=2") });
    ASSERT_TRUE(fListener.waitForStarted(5000));
    // The loudest of the last second parec wrote, until it is the voice's.
    double peak = 0;
    const bool heardIt = testsupport::WaitFor(
        [&] {
            const QByteArray raw = testsupport::ReadFileBytes(heard);
            // Two channels of two bytes make 4 bytes a frame, so one second is 176400 bytes.
            const qsizetype second = kRate * 4;
            if (raw.size() < second)
                return false;
            // Reset in each poll, so that a loud moment in the past cannot decide the result.
            peak = 0;
            // parec is still writing, and the file may end within a frame. Rounding down keeps the
            // reading on whole samples: 176402 bytes become 176400.
            const qsizetype end = raw.size() / 4 * 4;
            for (qsizetype at = end - second; at < end; at += 2) {
                std::int16_t sample;
                std::memcpy(&sample, raw.constData() + at, 2);
                // Scales 16-bit samples to the range of kAmplitude, where 16384 is 0.5. Steps of
                // two bytes take in both channels.
                peak = std::max(peak, std::abs(sample / 32768.0));
            }
            return std::fabs(peak - kAmplitude) < 0.03;
        },
        60s);
    EXPECT_TRUE(heardIt) << "the monitor's loudest: " << peak;
    // Stopped here, while the record device it listens to is still held.
    monitor->Stop();
}

} // namespace
