// A file item plays to its end-of-file through a logical device of the audio module's
// native manager on a null sink of the test's own, on the PulseAudio server the test
// fixtures start (tests/fixtures/server-pulseaudio.sh); the sink's monitor, recorded by
// parec and by the manager's own input, has the file's level and length. Afterwards the
// card and the input are closed again. A file-data recorder on the monitor's logical
// record device writes a file that ffprobe and sox measure.

#include "support/RequirePulseServer.h"
#include "DeviceTestInstance.h"
#include "SourceTestSupport.h"
#include "support/ToolRunner.h"

#include "audio/BassAudioModule.h"
#include "audio/BassMixerIntf.h"
#include "audio/BassNativeAudioManager.h"
#include "audio/BassNativePhysicalPlaybackDevice.h"
#include "audio/BassNativePhysicalRecordDevice.h"
#include "audio/BassPlaybackDevice.h"
#include "audio/BassRecordDevice.h"
#include "audio/StreamFileData.h"
#include "audio/VirtualWAVFile.h"

#include "playlist/FilePlaylistItem.h"

#include "audio/intf/AudioSourceIntf.h"
#include "support/PulseNullSink.h"

#include "platform/audiolib/MixerLib.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <unistd.h>

namespace {

using namespace devicetest;
using testsupport::WaitFor;

// The WAV writer, the device settings and the expected values all use these three constants. The
// parec arguments, the sox tone and the ffprobe check repeat 44100 and 0.5 as literals, so a new
// rate or amplitude has to be entered there too.
constexpr int kNativeRate = 44100;
constexpr double kSeconds = 1.5;
constexpr double kNativeAmplitude = 0.5;

// A stereo 16-bit WAV file of a 1 kHz tone.
void WriteToneFile(const QString& iPath)
{
    // 44100 * 1.5 gives 66150 frames, which at four bytes a frame is 264600 bytes of sample data.
    const std::uint32_t frames = static_cast<std::uint32_t>(kNativeRate * kSeconds);
    QByteArray data;
    for (std::uint32_t i = 0; i < frames; ++i) {
        // The peak is 32767 * 0.5, about 16384, and both channels get the same value, so a check
        // may look at either one.
        const auto sample = static_cast<std::int16_t>(
            std::lround(32767 * kNativeAmplitude * std::sin(2 * M_PI * 1000.0 * i / kNativeRate)));
        for (int channel = 0; channel < 2; ++channel)
            data.append(reinterpret_cast<const char*>(&sample), 2);
    }
    // These copy a value's bytes in memory order. WAV fields are little-endian, so the header
    // relies on a little-endian host.
    auto u32 = [](std::uint32_t v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::uint16_t v) { return QByteArray(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size counts what follows its own eight bytes: 36 header bytes plus 264600 of data
    // make 264636. The format fields say PCM, two channels, 44100 frames and 176400 bytes a
    // second, four bytes a frame and 16 bits a sample.
    QByteArray file = "RIFF" + u32(36 + static_cast<std::uint32_t>(data.size())) + "WAVEfmt "
        + u32(16) + u16(1) + u16(2) + u32(kNativeRate) + u32(kNativeRate * 4) + u16(4) + u16(16)
        + "data" + u32(static_cast<std::uint32_t>(data.size())) + data;
    // The file is flushed and closed when out leaves scope, so it is complete once this function
    // returns.
    QFile out(iPath);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(file);
}

// The frames from the first to the last loud one, the quiet frames after it, and the RMS
// between them (both channels, a quarter second in from each end).
struct TToneCheck {
    // Stays 0 when no sample was loud, which the callers take as "no tone yet".
    std::int64_t SoundFrames = 0;
    std::int64_t QuietAfter = 0;
    // Stays 0 as well when the tone is no longer than the two quarter seconds cut from its ends.
    double Rms = 0;
};

// The left channel alone decides what is loud, at half the tone's peak of 0.5. Quiet stretches
// between the first and last loud frame count as sound, so a dropout inside the tone makes
// SoundFrames larger instead of splitting it.
TToneCheck CheckTone(const std::vector<float>& iSamples)
{
    TToneCheck r;
    const std::int64_t frames = static_cast<std::int64_t>(iSamples.size()) / 2;
    std::int64_t first = -1, last = -1;
    for (std::int64_t i = 0; i < frames; ++i)
        if (std::fabs(iSamples[2 * i]) > 0.25f) {
            if (first < 0)
                first = i;
            last = i;
        }
    if (first < 0)
        return r;
    r.SoundFrames = last - first + 1;
    r.QuietAfter = frames - 1 - last;
    double sum = 0;
    // The cut of 11025 frames at each end keeps the tone's edges out of the level. Of 66150 frames
    // about 44100 remain.
    const std::int64_t from = first + kNativeRate / 4, to = last - kNativeRate / 4;
    for (std::int64_t i = from; i < to; ++i)
        sum += double(iSamples[2 * i]) * iSamples[2 * i]
            + double(iSamples[2 * i + 1]) * iSamples[2 * i + 1];
    // The sum holds two samples per frame, hence the factor 2. A sine with a peak of 0.5 gives 0.5
    // / sqrt(2), about 0.354.
    r.Rms = to > from ? std::sqrt(sum / double(2 * (to - from))) : 0;
    return r;
}

// SetUp finds the null sink among the native outputs and its monitor among the native inputs,
// configures both by number, then starts the audio module and picks out the physical and logical
// devices. PlayTheFile and CheckRecording do the work the first two tests share; how the monitor
// is recorded is left to the test. TearDown drops the device references before it finalizes the
// module.
class NativeDeviceITest : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_PULSE_SERVER();
        ASSERT_TRUE(fSink.Loaded()) << fSink.Failure().toStdString();
        // The backends are chosen before the devices are enumerated below. TearDown sets an empty
        // list again.
        audiolib::SetDeviceBackends(audiolib::TDeviceManager::SystemBackends());
        audiolib::TDeviceInfo info;
        // The loop ends at the first match or at the first number without a device. In the second
        // case fOutput keeps its -1 and the assertion below stops the test.
        for (int n = 1; fOutput < 0 && audiolib::GetDeviceInfo(n, info); ++n)
            if (info.Driver == QLatin1String("PulseAudio") && info.Id == fSink.fName)
                fOutput = n;
        // Inputs are numbered from 0 and outputs from 1, so the assertion for the monitor accepts
        // 0 while the one for the sink does not.
        for (int n = 0; fMonitor < 0 && audiolib::RecordGetDeviceInfo(n, info); ++n)
            if (info.Driver == QLatin1String("PulseAudio") && info.Id == fSink.Monitor())
                fMonitor = n;
        ASSERT_GT(fOutput, 0) << "the sink is a native output";
        ASSERT_GE(fMonitor, 0) << "its monitor is a native input";

        // Both devices run at the file's rate so that recorded frames compare directly with file
        // frames. An input delivering 48000 a second would turn 1.5 seconds into 72000 frames
        // instead of 66150.
        const QString rate = QString::number(kNativeRate);
        fInstance.fConfig->WriteString(QStringLiteral("bass"),
            QStringLiteral("Device %1").arg(fOutput), QStringLiteral("Samplerate"), rate);
        fInstance.fConfig->WriteString(QStringLiteral("bass"),
            QStringLiteral("Record Device %1").arg(fMonitor), QStringLiteral("Samplerate"), rate);
        // The settings above are written before the services and the module exist, so they are in
        // place when Initialize runs.
        fInstance.CreateServices();
        fModule = Ref<TBassAudioModule>(NewObject<TBassAudioModule>(&fInstance));
        fInstance.fModules->Add(Ref<IModule>(fModule.get()));
        fModule->Initialize();
        fManager = Ref<TBassNativeAudioManager>(
            dynamic_cast<TBassNativeAudioManager*>(fModule->GetNativeAudioManager()));
        ASSERT_TRUE(fManager);
        fCard = fManager->FindPlaybackDevice(fOutput);
        fInput = fManager->FindRecordDevice(fMonitor);
        // The logical device of a stereo output has the plain ID with the output's number, for
        // example BASS:2 for output 2.
        Ref<IAudioDevice> found
            = fInstance.fPlaybackDevices->FindByID(QStringLiteral("BASS:%1").arg(fOutput));
        // The cast yields null for a device of another class, which the assertion below reports.
        fDevice = Ref<TBassPlaybackDevice>(dynamic_cast<TBassPlaybackDevice*>(found.get()));
        ASSERT_TRUE(fCard && fInput && fDevice);
        fPath = fInstance.fDir.File(QStringLiteral("tone.wav"));
        WriteToneFile(fPath);
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even after a failed assertion in SetUp, so these references
        // may still be null, and the module is finalized only if it was created.
        fDevice = nullptr;
        fCard = nullptr;
        fInput = nullptr;
        fManager = nullptr;
        if (fModule)
            fModule->Finalize();
        fModule = nullptr;
        // The module list was given a reference of its own in SetUp, so clearing fModule is not
        // enough to let the module go.
        fInstance.fModules->Clear();
        fInstance.ReleaseServices();
        audiolib::SetDeviceBackends({});
    }

    // Whether a recording holds the tone's end: a tenth of a second of quiet after it.
    static bool ToneEnded(const std::vector<float>& iSamples)
    {
        const TToneCheck check = CheckTone(iSamples);
        // The tenth of a second is 4410 frames. Within the tone the signal stays below the
        // threshold for about 7 frames around each zero crossing, so a recording that stops in
        // mid-tone is not taken for a finished one.
        return check.SoundFrames > 0 && check.QuietAfter >= kNativeRate / 10;
    }
    // Plays the file item from the start to its end-of-file and until what the device had
    // buffered has played out, which iPlayedOut tells from the recording (within 10 s in
    // all); iWhilePlaying runs every few milliseconds meanwhile. Afterwards the card is
    // closed.
    void PlayTheFile(
        const std::function<void()>& iWhilePlaying, const std::function<bool()>& iPlayedOut)
    {
        {
            // The inner block ends the life of the source and the playlist item, so the checks
            // after it see the device without this user.
            Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(&fInstance));
            file->SetFilename(fPath);
            file->SetDuration(kSeconds);
            Ref<IAudioSource> source = fDevice->BuildFileSource(
                Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(file.get())), fPath);
            // Building the source already opens the mixer; it does not wait for Start.
            EXPECT_EQ(fCard->GetMixerUseCount(), 1);
            // Observing starts before playback so that no message of the source is missed.
            fMessages.Observe(Ref<IObservable>(source.get()));
            source->Start();
            bool playedOut = false;
            // iWhilePlaying runs first, so a recording it collects is up to date when iPlayedOut
            // looks at it. The recording is not examined until the end-of-file message has
            // arrived, because && stops at the first false part.
            WaitFor(
                [&] {
                    iWhilePlaying();
                    playedOut
                        = fMessages.CountOf(QStringLiteral("AUDIOSOURCE_EOF")) > 0 && iPlayedOut();
                    return playedOut;
                },
                std::chrono::seconds(10));
            // The count must be exactly 1, so a repeated end-of-file message fails here as well as
            // a missing one.
            EXPECT_EQ(fMessages.CountOf(QStringLiteral("AUDIOSOURCE_EOF")), 1)
                << "the item played to its end-of-file";
            EXPECT_TRUE(playedOut) << "the tone's end reached the recording";
            EXPECT_FALSE(source->GetIsPlaying());
        }
        // With the source gone, the logical device has freed its sub-mixer, the card its device
        // mixer, and the driver opening is given back.
        EXPECT_EQ(fDevice->GetMixerChannel(), 0u);
        EXPECT_EQ(fCard->GetMixerUseCount(), 0);
        EXPECT_EQ(fCard->GetUseCount(), 0) << "the card is closed after the last user";
    }
    void CheckRecording(const std::vector<float>& iSamples)
    {
        const TToneCheck check = CheckTone(iSamples);
        ASSERT_GT(check.SoundFrames, 0) << "the tone reached the sink";
        // The tolerance is 882 frames, or 20 ms, around the expected 66150. The threshold itself
        // costs only a few frames at the tone's ends.
        EXPECT_NEAR(check.SoundFrames, kNativeRate * kSeconds, kNativeRate / 50)
            << "the whole file, without gaps";
        EXPECT_NEAR(check.Rms, kNativeAmplitude / std::sqrt(2.0), 0.01);
    }

    // Members are destroyed in reverse order, so the sink outlives the audio services and devices
    // that use it.
    testsupport::TPulseNullSink fSink { QStringLiteral("quorvane_native") };
    TDeviceTestInstance fInstance;
    // -1 means not found yet; the search loops in SetUp run only while the value is negative.
    int fOutput = -1;
    int fMonitor = -1;
    // Takes its dispatcher from fInstance and therefore has to be declared after it.
    sourcetest::TMessageLog fMessages { fInstance.GetMessageDispatcher() };
    Ref<TBassAudioModule> fModule;
    Ref<TBassNativeAudioManager> fManager;
    Ref<TBassNativePhysicalPlaybackDevice> fCard;
    Ref<TBassNativePhysicalRecordDevice> fInput;
    Ref<TBassPlaybackDevice> fDevice;
    QString fPath;
};

TEST_F(NativeDeviceITest, FilePlaysToItsEndAtItsLevelAndLength)
{
    const QString recorded = fInstance.fDir.File(QStringLiteral("recorded.raw"));
    QProcess parec;
    parec.setStandardOutputFile(recorded);
    parec.start(QStringLiteral("parec"),
        { QStringLiteral("--device=") + fSink.Monitor(), QStringLiteral("--raw"),
            QStringLiteral("--format=float32le"), QStringLiteral("--rate=44100"),
            QStringLiteral("--channels=2"), QStringLiteral("--latency-msec=20") });
    ASSERT_TRUE(parec.waitForStarted(5000));
    // The first bytes in the file prove that parec is recording. Without this wait the start of
    // the tone could be lost and the length check would fail.
    ASSERT_TRUE(WaitFor([&] { return QFileInfo(recorded).size() > 0; }));

    // The card's meter shows the tone's peak while it plays.
    bool peakSeen = false;
    // Reads the whole file anew on each call, as parec keeps appending. The divisions by 4 drop a
    // sample that is only partly written at that moment.
    const auto samples = [&] {
        const QByteArray bytes = testsupport::ReadFileBytes(recorded);
        std::vector<float> result(static_cast<std::size_t>(bytes.size()) / 4);
        std::memcpy(result.data(), bytes.constData(), result.size() * 4);
        return result;
    };
    PlayTheFile(
        [&] {
            // The meter is fetched anew on each round and may be null while the card is closed,
            // which then counts as no levels. One reading between 0.48 and 0.52 is enough, since
            // peakSeen never goes back to false.
            Ref<ILevelInfo> meter = fManager->GetPlaybackLevelInfo(fOutput);
            const std::vector<float> levels = meter ? meter->GetLevels() : std::vector<float>();
            peakSeen = peakSeen
                || (levels.size() == 2 && std::fabs(levels[0] - kNativeAmplitude) < 0.02);
        },
        [&] { return ToneEnded(samples()); });
    EXPECT_TRUE(peakSeen);

    // parec has to be gone before the last read, so that the checked samples are its final output.
    parec.terminate();
    parec.waitForFinished(5000);
    CheckRecording(samples());
}

TEST_F(NativeDeviceITest, TheMonitorInputRecordsWhatPlayed)
{
    // This use keeps the input open during the whole test, independently of the card that
    // PlayTheFile opens and closes.
    const audiolib::THandle record = fInput->AcquireRecordDevice();
    ASSERT_NE(record, 0u);
    // A client reads what the recording callback has moved through the split buffer.
    const audiolib::THandle client
        = audiolib::SplitStreamCreate(record, audiolib::split::Slave, nullptr);
    ASSERT_NE(client, 0u);
    std::vector<float> samples;
    std::vector<float> block(4096);
    // ReadData counts bytes, so the result is divided by 4 to get floats. Zero, meaning nothing is
    // waiting, and a negative error both end the loop.
    auto drain = [&] {
        for (;;) {
            const std::int32_t got
                = audiolib::ReadData(client, block.data(), std::uint32_t(block.size() * 4));
            if (got <= 0)
                break;
            samples.insert(samples.end(), block.begin(), block.begin() + got / 4);
        }
    };
    // Playback starts only after samples have arrived, so the beginning of the tone falls inside
    // the recording.
    ASSERT_TRUE(WaitFor([&] {
        drain();
        return !samples.empty();
    })) << "the recording runs";
    // drain doubles as the action run while playing: it empties the split buffer every few
    // milliseconds and supplies the samples ToneEnded examines.
    PlayTheFile(drain, [&] { return ToneEnded(samples); });
    drain();
    // The client is freed before the recording stream it was split from is released.
    audiolib::FreeChannel(client);
    fInput->ReleaseRecordDevice();
    EXPECT_EQ(fInput->GetUseCount(), 0);
    EXPECT_FALSE(fManager->GetRecordLevelInfo(fMonitor));
    CheckRecording(samples);
}

namespace {

    // Escaping the name makes its spaces literal, so the caller must pass the padding sox prints.
    // For "Maximum amplitude:     0.500000" it returns 0.5. A missing line gives -1, which is far
    // from the expected levels and fails the comparison.
    double SoxStatValue(const QString& iStat, const QString& iName)
    {
        const QRegularExpression line(
            QRegularExpression::escape(iName) + QStringLiteral(":\\s*(\\S+)"));
        const QRegularExpressionMatch match = line.match(iStat);
        return match.hasMatch() ? match.captured(1).toDouble() : -1;
    }

} // namespace

TEST_F(NativeDeviceITest, TheRecorderWritesTheMonitorIntoAFile)
{
    // sox makes the tone, PulseAudio's own client plays it into the sink.
    const QString tone = fInstance.fDir.File(QStringLiteral("long-tone.wav"));
    // The 12 seconds have to cover the wait for the meter and the five seconds of recording. If
    // the tone ran out earlier, silence would pull the measured RMS down.
    ASSERT_EQ(RunTool(QStringLiteral("sox"),
                  { QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("44100"),
                      QStringLiteral("-c"), QStringLiteral("2"), QStringLiteral("-b"),
                      QStringLiteral("16"), tone, QStringLiteral("synth"), QStringLiteral("12"),
                      QStringLiteral("sine"), QStringLiteral("1000"), QStringLiteral("vol"),
                      QStringLiteral("0.5") })
                  .ExitCode,
        0);
    QProcess player;
    player.start(QStringLiteral("paplay"), { QStringLiteral("--device=") + fSink.fName, tone });
    ASSERT_TRUE(player.waitForStarted(5000));

    Ref<IAudioDevice> found
        = fInstance.fRecordDevices->FindByID(QStringLiteral("BASS:%1").arg(fMonitor));
    Ref<IBassRecordDevice> device = Supports<IBassRecordDevice>(found);
    ASSERT_TRUE(device);
    // The input runs and carries the tone before the recording starts.
    device->Acquire();
    EXPECT_EQ(fInput->GetUseCount(), 1);
    EXPECT_TRUE(WaitFor([&] {
        const std::vector<float> levels = device->GetLevelInfo()->GetLevels();
        return levels.size() == 2 && std::fabs(levels[0] - kNativeAmplitude) < 0.02;
    })) << "the monitor hears the tone";

    const QString raw = fInstance.fDir.File(QStringLiteral("recorded.raw"));
    auto* file = new QFile(raw);
    // The recorder writes to this file and the WAV wrapper later reads it back, so it is opened
    // for both.
    ASSERT_TRUE(file->open(QIODevice::ReadWrite | QIODevice::Truncate));
    Ref<IWritableFileData> data(NewObject<TStreamFileData>(&fInstance, file, true));
    double duration = 0;
    std::int32_t rate = 0, channels = 0;
    {
        // The recorder lives in this block only; its rate and channel count are copied out because
        // they are needed after it is gone.
        Ref<IFileDataRecorder> recorder = device->RecordToFileData(data);
        rate = recorder->GetSamplerate();
        channels = recorder->GetChannelCount();
        EXPECT_EQ(recorder->GetSampleFormat(), TSampleFormat::sfFloat);
        // Five seconds of recording, however long they take to arrive on a busy machine.
        EXPECT_TRUE(testsupport::WaitFor(
            [&] { return recorder->IsFailed() || recorder->GetDuration() >= 5.0; },
            std::chrono::seconds(60)))
            << "recorded " << recorder->GetDuration() << " s";
        duration = recorder->GetDuration();
        EXPECT_FALSE(recorder->IsFailed());
        // The recorder goes before the device's own use is released, so the count checked below
        // can reach 0.
        recorder = nullptr;
    }
    device->Release();
    EXPECT_EQ(fInput->GetUseCount(), 0) << "the input stops with its last user";
    // The tone may have seconds left, so the player is stopped rather than waited for.
    player.kill();
    player.waitForFinished(5000);
    EXPECT_EQ(rate, kNativeRate);
    EXPECT_EQ(channels, 2);
    EXPECT_GE(duration, 5.0);

    // The raw samples as a WAV file, by the system's own virtual WAV file.
    const QString wav = fInstance.fDir.File(QStringLiteral("recorded.wav"));
    {
        Ref<IFileData> wave(NewObject<TVirtualWAVFile>(
            &fInstance, rate, channels, TSampleFormat::sfFloat, Ref<IFileData>(data.get())));
        // The size includes the header the wrapper puts before the samples. Five seconds of stereo
        // floats at 44100 are 1764000 bytes, read in one call that must return them all.
        QByteArray bytes(static_cast<int>(wave->GetSize()), '\0');
        ASSERT_EQ(
            wave->Read(0, bytes.data(), static_cast<std::int32_t>(bytes.size())), bytes.size());
        testsupport::WriteFileBytes(wav, bytes);
    }
    const TToolResult probe = RunTool(QStringLiteral("ffprobe"),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
            QStringLiteral("stream=duration,sample_rate,channels"), QStringLiteral("-of"),
            QStringLiteral("default=nw=1"), wav });
    ASSERT_EQ(probe.ExitCode, 0) << "ffprobe reads the file: " << probe.Errors.toStdString();
    const QString probed = QString::fromUtf8(probe.Output);
    EXPECT_TRUE(probed.contains(QStringLiteral("sample_rate=44100"))) << probed.toStdString();
    EXPECT_TRUE(probed.contains(QStringLiteral("channels=2"))) << probed.toStdString();
    const QRegularExpressionMatch length
        = QRegularExpression(QStringLiteral("duration=([0-9.]+)")).match(probed);
    ASSERT_TRUE(length.hasMatch()) << probed.toStdString();
    // Within one recording period of what the recorder reported.
    EXPECT_NEAR(length.captured(1).toDouble(), duration, 0.01);

    const TToolResult sox
        = RunTool(QStringLiteral("sox"), { wav, QStringLiteral("-n"), QStringLiteral("stat") });
    ASSERT_EQ(sox.ExitCode, 0) << "sox reads the file: " << sox.Errors.toStdString();
    // sox writes its statistics to standard error.
    const QString stat = QString::fromUtf8(sox.Errors);
    // The five spaces belong to the name as sox prints it; with a single one the lookup would
    // return -1.
    EXPECT_NEAR(SoxStatValue(stat, QStringLiteral("RMS     amplitude")),
        kNativeAmplitude / std::sqrt(2.0), 0.01)
        << stat.toStdString();
    EXPECT_NEAR(SoxStatValue(stat, QStringLiteral("Maximum amplitude")), kNativeAmplitude, 0.01);
}

} // namespace
