// The playback device selection's test tone, heard: the tone is played on an output of
// the audio module (a manual-clock card of the test's own, so that the test pulls what
// the card would play), the frames go into a WAV file, and sox measures a 1000 Hz tone in
// it. When the test stops, the card plays silence again.

#include "../../../audio/DeviceTestInstance.h"

#include "gui/config/audio/PlaybackDeviceTest.h"

#include "audio/BassAudioModule.h"

#include "playlist/StreamPlaylistItem.h"

#include "core/InstanceDataIntf.h"

#include "support/FactoryStub.h"
#include "support/TestSupport.h"
#include "support/ToolRunner.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace devicetest;

// The test cards, keeping the output it opened.
class TKeepingBackend : public TTestBackend {
public:
    using TTestBackend::TTestBackend;
    std::unique_ptr<audiolib::TOutputDevice> OpenOutput(const QString& iId,
        const audiolib::TDeviceSettings& iSettings, audiolib::TErrorCode& oError,
        QString& oText) override
    {
        auto device = TTestBackend::OpenOutput(iId, iSettings, oError, oText);
        Opened = dynamic_cast<audiolib::TManualClockDevice*>(device.get());
        return device;
    }
    static inline audiolib::TManualClockDevice* Opened = nullptr;
};

class TStreamItemFactory : public TFactoryStub {
public:
    explicit TStreamItemFactory(IInstanceData* iInstance)
        : fInstance(iInstance)
    {
    }
    Ref<IStreamPlaylistItem> CreateStreamPlaylistItem() override
    {
        return Ref<IStreamPlaylistItem>(static_cast<IStreamPlaylistItem*>(
            NewObject<TStreamPlaylistItem>(Ref<IInstanceData>(fInstance))));
    }

private:
    IInstanceData* fInstance;
};

void WriteWav(const QString& iPath, const std::vector<float>& iStereo, std::uint32_t iRate)
{
    auto u32 = [](std::uint32_t v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::uint16_t v) { return QByteArray(reinterpret_cast<const char*>(&v), 2); };
    QByteArray data;
    for (float s : iStereo)
        data += u16(static_cast<std::uint16_t>(
            static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767))));
    QFile out(iPath);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("RIFF" + u32(36 + data.size()) + "WAVEfmt " + u32(16) + u16(1) + u16(2) + u32(iRate)
        + u32(iRate * 4) + u16(4) + u16(16) + "data" + u32(data.size()) + data);
}

class DeviceTestToneTest : public ::testing::Test {
protected:
    DeviceTestToneTest()
    {
        std::vector<std::unique_ptr<audiolib::TDeviceBackend>> backends;
        backends.push_back(std::make_unique<TKeepingBackend>(
            std::vector<TTestBackend::TCard> { { QStringLiteral("Desk"), 2 } },
            std::vector<TTestBackend::TCard> {}));
        audiolib::SetDeviceBackends(std::move(backends));
        TKeepingBackend::Opened = nullptr;
        fInstance.UseFactory(&fFactory);
        fInstance.CreateServices();
        fModule = Ref<TBassAudioModule>(NewObject<TBassAudioModule>(fInstance.Instance()));
        fInstance.fModules->Add(Ref<IModule>(fModule.get()));
        fModule->InitializeClasses();
        fModule->Initialize();
    }
    ~DeviceTestToneTest() override
    {
        fModule->Finalize();
        fModule = nullptr;
        fInstance.fModules->Clear();
        fInstance.ReleaseServices();
        audiolib::SetDeviceBackends({});
        TKeepingBackend::Opened = nullptr;
    }
    Ref<IAudioDevice> Card()
    {
        for (std::int32_t i = 0; i < fInstance.fPlaybackDevices->GetCount(); ++i) {
            Ref<IAudioDevice> device = fInstance.fPlaybackDevices->GetAudioDevice(i);
            if (device->GetDisplayName().contains(QStringLiteral("Desk")))
                return device;
        }
        return {};
    }
    // Pulls frames until iFrames of them have sound (within 20 s). The card is pulled
    // faster than real time, so the stream's reader may fall behind and the card play
    // silence meanwhile; the tone resumes where it stopped, so the sounding frames in a
    // row are the tone as the source made it.
    std::vector<float> Sounding(std::uint64_t iFrames)
    {
        std::vector<float> sound;
        std::vector<float> block(2 * 480);
        testsupport::WaitFor(
            [&] {
                TKeepingBackend::Opened->Advance(480, block.data());
                for (std::size_t i = 0; i + 1 < block.size() && sound.size() < 2 * iFrames; i += 2)
                    if (block[i] != 0 || block[i + 1] != 0)
                        sound.insert(sound.end(), { block[i], block[i + 1] });
                return sound.size() >= 2 * iFrames;
            },
            std::chrono::seconds(20));
        return sound;
    }

    TDeviceTestInstance fInstance;
    TStreamItemFactory fFactory { fInstance.Instance().get() };
    Ref<TBassAudioModule> fModule;
};

TEST_F(DeviceTestToneTest, TheToneOfTheHighlightedOutputMeasuresAsOneKilohertz)
{
    const Ref<IAudioDevice> card = Card();
    ASSERT_TRUE(card) << "the module lists the test card";
    TPlaybackDeviceTest test { fInstance.Instance() };
    test.StartTest(card);
    ASSERT_TRUE(test.Source());
    ASSERT_TRUE(TKeepingBackend::Opened) << "the tone opened the card";
    const std::uint32_t rate = 48000;
    const std::vector<float> sound = Sounding(rate);
    ASSERT_EQ(sound.size(), 2u * rate) << "a second of the tone reached the card";

    const QString wav = fInstance.fDir.File(QStringLiteral("tone.wav"));
    WriteWav(wav, sound, rate);
    // sox measures each channel on its own (its rough frequency of the two together is
    // not the tone's).
    for (const char* channel : { "1", "2" }) {
        SCOPED_TRACE(channel);
        const TToolResult sox = RunTool(QStringLiteral("sox"),
            { wav, QStringLiteral("-n"), QStringLiteral("remix"), QString::fromLatin1(channel),
                QStringLiteral("stat") });
        ASSERT_EQ(sox.ExitCode, 0) << sox.Errors.toStdString();
        const QString stat = QString::fromUtf8(sox.Errors);
        const QRegularExpressionMatch frequency
            = QRegularExpression(QStringLiteral("Rough\\s+frequency:\\s+(\\d+)")).match(stat);
        ASSERT_TRUE(frequency.hasMatch()) << stat.toStdString();
        EXPECT_NEAR(frequency.captured(1).toInt(), 1000, 10) << stat.toStdString();
        const QRegularExpressionMatch amplitude
            = QRegularExpression(QStringLiteral("Maximum amplitude:\\s+([0-9.]+)")).match(stat);
        ASSERT_TRUE(amplitude.hasMatch());
        EXPECT_GT(amplitude.captured(1).toDouble(), 0.1) << "an audible tone";
    }

    test.StopTest();
    EXPECT_FALSE(test.Source());
    std::vector<float> after(2 * 4800);
    if (TKeepingBackend::Opened) {
        // What was buffered before the stop may still play; a tenth of a second later the
        // card is silent.
        for (int i = 0; i < 50; ++i)
            TKeepingBackend::Opened->Advance(4800, after.data());
        EXPECT_TRUE(std::all_of(after.begin(), after.end(), [](float s) { return s == 0; }));
    }
}

} // namespace
