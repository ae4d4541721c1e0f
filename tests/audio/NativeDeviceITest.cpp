// A file plays to its end through the native manager's logical device on a null sink of
// the test's own, on the PulseAudio server the test fixtures start
// (tests/fixtures/server-pulseaudio.sh); parec records the sink's monitor, and the
// recording has the file's level and length. Afterwards the card is closed again.

#include "DeviceTestInstance.h"

#include "audio/BassMixerIntf.h"
#include "audio/BassNativeAudioManager.h"
#include "audio/BassNativePhysicalPlaybackDevice.h"
#include "audio/BassPlaybackDevice.h"

#include "core/AudioSourceIntf.h"

#include "platform/audiolib/MixerLib.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>
#include <unistd.h>

namespace {

using namespace devicetest;
using testsupport::WaitFor;

constexpr int kRate = 44100;
constexpr double kSeconds = 1.5;
constexpr double kAmplitude = 0.5;

// A stereo 16-bit WAV file of a 1 kHz tone.
void WriteToneFile(const QString& iPath)
{
    const std::uint32_t frames = static_cast<std::uint32_t>(kRate * kSeconds);
    QByteArray data;
    for (std::uint32_t i = 0; i < frames; ++i) {
        const auto sample = static_cast<std::int16_t>(
            std::lround(32767 * kAmplitude * std::sin(2 * M_PI * 1000.0 * i / kRate)));
        for (int channel = 0; channel < 2; ++channel)
            data.append(reinterpret_cast<const char*>(&sample), 2);
    }
    auto u32 = [](std::uint32_t v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::uint16_t v) { return QByteArray(reinterpret_cast<const char*>(&v), 2); };
    QByteArray file = "RIFF" + u32(36 + static_cast<std::uint32_t>(data.size())) + "WAVEfmt "
        + u32(16) + u16(1) + u16(2) + u32(kRate) + u32(kRate * 4) + u16(4) + u16(16) + "data"
        + u32(static_cast<std::uint32_t>(data.size())) + data;
    QFile out(iPath);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(file);
}

class TOwnNullSink {
public:
    TOwnNullSink()
        : fName(QStringLiteral("quorvane_native_%1").arg(static_cast<long>(getpid())))
    {
        QProcess pactl;
        pactl.start(QStringLiteral("pactl"),
            { QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                QStringLiteral("sink_name=") + fName });
        if (pactl.waitForFinished(10000) && pactl.exitCode() == 0)
            fModule = QString::fromUtf8(pactl.readAllStandardOutput()).trimmed();
    }
    ~TOwnNullSink()
    {
        if (!fModule.isEmpty())
            QProcess::execute(
                QStringLiteral("pactl"), { QStringLiteral("unload-module"), fModule });
    }
    bool Loaded() const { return !fModule.isEmpty(); }
    QString fName;
    QString fModule;
};

TEST(NativeDeviceITest, FilePlaysToItsEndOnTheNullSink)
{
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER")) {
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            FAIL() << "PULSE_SERVER is not set: the PulseAudio fixture did not start";
        GTEST_SKIP() << "PULSE_SERVER is not set (run through scripts/run-tests.sh)";
    }
    TOwnNullSink sink;
    ASSERT_TRUE(sink.Loaded());
    audiolib::SetDeviceBackends(audiolib::TDeviceManager::SystemBackends());
    int number = -1;
    audiolib::TDeviceInfo info;
    for (int n = 1; number < 0 && audiolib::GetDeviceInfo(n, info); ++n)
        if (info.Driver == QLatin1String("PulseAudio") && info.Id == sink.fName)
            number = n;
    ASSERT_GT(number, 0) << "the sink is a native output";

    TDeviceTestInstance instance;
    instance.fConfig->WriteString(QStringLiteral("bass"), QStringLiteral("Device %1").arg(number),
        QStringLiteral("Samplerate"), QString::number(kRate));
    instance.CreateServices();
    Ref<TBassNativeAudioManager> manager(
        NewObject<TBassNativeAudioManager>(Ref<IInstanceData>(&instance)));
    Ref<TBassNativePhysicalPlaybackDevice> card = manager->FindPlaybackDevice(number);
    Ref<IAudioDevice> found
        = instance.fPlaybackDevices->FindByID(QStringLiteral("BASS:%1").arg(number));
    auto* device = dynamic_cast<TBassPlaybackDevice*>(found.get());
    ASSERT_TRUE(card && device);

    const QString path = instance.fDir.File(QStringLiteral("tone.wav"));
    WriteToneFile(path);
    const QString recorded = instance.fDir.File(QStringLiteral("recorded.raw"));
    QProcess parec;
    parec.setStandardOutputFile(recorded);
    parec.start(QStringLiteral("parec"),
        { QStringLiteral("--device=") + sink.fName + QStringLiteral(".monitor"),
            QStringLiteral("--raw"), QStringLiteral("--format=float32le"),
            QStringLiteral("--rate=44100"), QStringLiteral("--channels=2"),
            QStringLiteral("--latency-msec=20") });
    ASSERT_TRUE(parec.waitForStarted(5000));
    ASSERT_TRUE(WaitFor([&] { return QFileInfo(recorded).size() > 0; }));

    {
        Ref<IBassMixer> mixer = device->GetMixer();
        EXPECT_EQ(card->GetMixerUseCount(), 1);
        const audiolib::THandle stream
            = audiolib::CreateFileStream(path, audiolib::flags::StreamDecode);
        ASSERT_NE(stream, 0u);
        std::atomic<bool> ended { false };
        ASSERT_TRUE(audiolib::MixerAddChannel(mixer->GetChannel(), stream, 0));
        audiolib::MixerChannelSetSync(
            stream, audiolib::sync::End, 0,
            [](audiolib::THandle, audiolib::THandle, std::uint32_t, void* iUser) {
                static_cast<std::atomic<bool>*>(iUser)->store(true);
            },
            &ended);
        mixer->SourceAdded(stream);
        // The card's meter shows the tone's peak while it plays.
        EXPECT_TRUE(WaitFor([&] {
            Ref<ILevelInfo> meter = manager->GetPlaybackLevelInfo(number);
            const std::vector<float> levels = meter ? meter->GetLevels() : std::vector<float>();
            return levels.size() == 2 && std::fabs(levels[0] - kAmplitude) < 0.02;
        }));
        EXPECT_TRUE(WaitFor([&] { return ended.load(); }, std::chrono::seconds(10)))
            << "the end of the file was reached";
        // What the device had buffered plays out.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        mixer->SourceRemoved(stream);
        audiolib::FreeChannel(stream);
    }
    EXPECT_EQ(device->GetMixerChannel(), 0u);
    EXPECT_EQ(card->GetMixerUseCount(), 0);
    EXPECT_EQ(card->GetUseCount(), 0) << "the card is closed after the last user";

    parec.terminate();
    parec.waitForFinished(5000);
    const QByteArray bytes = testsupport::ReadFileBytes(recorded);
    std::vector<float> samples(static_cast<std::size_t>(bytes.size()) / 4);
    std::memcpy(samples.data(), bytes.constData(), samples.size() * 4);
    const std::int64_t frames = static_cast<std::int64_t>(samples.size()) / 2;
    std::int64_t first = -1, last = -1;
    for (std::int64_t i = 0; i < frames; ++i)
        if (std::fabs(samples[2 * i]) > 0.25f) {
            if (first < 0)
                first = i;
            last = i;
        }
    ASSERT_GE(first, 0) << "the tone reached the sink";
    EXPECT_NEAR(last - first + 1, kRate * kSeconds, kRate / 50) << "the whole file, without gaps";
    double sum = 0;
    const std::int64_t from = first + kRate / 4, to = last - kRate / 4;
    for (std::int64_t i = from; i < to; ++i)
        sum += double(samples[2 * i]) * samples[2 * i]
            + double(samples[2 * i + 1]) * samples[2 * i + 1];
    EXPECT_NEAR(std::sqrt(sum / double(2 * (to - from))), kAmplitude / std::sqrt(2.0), 0.01);

    manager = nullptr;
    instance.ReleaseServices();
    audiolib::SetDeviceBackends({});
}

} // namespace
