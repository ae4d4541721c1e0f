// The loudness analyzer and its meter: integrated loudness, loudness range and true peak
// of files made by the test beside ffmpeg's EBU R128 filter on the same files; the level
// position tables on silence and on a stereo file of known samples; the error of data
// that is no audio.

#include "PeakTestSupport.h"

#include "audio/BassLoudnessAnalyzer.h"
#include "audio/LoudnessMeter.h"
#include "audio/MemoryFileData.h"
#include "playlist/intf/PlaylistTypes.h"

#include "audio/AudioLibTypes.h"

#include "support/ToolRunner.h"

#include <QRegularExpression>

#include <cmath>
#include <optional>

using namespace peaktest;

namespace {

struct TReference {
    double Integrated = 0;
    double Range = 0;
    double SamplePeak = 0;
    double TruePeak = 0;
};

std::optional<double> Number(const QString& iText, const QString& iPattern)
{
    const QRegularExpressionMatch m = QRegularExpression(iPattern).match(iText);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toDouble();
}

// ffmpeg's summary of its ebur128 filter; a mono file counts as dual mono there too.
std::optional<TReference> Reference(const QString& iFile, bool iMono)
{
    const QString filter = QStringLiteral("ebur128=peak=sample+true%1")
                               .arg(iMono ? QStringLiteral(":dualmono=true") : QString());
    const TToolResult result = RunTool(
        "ffmpeg", { "-nostats", "-hide_banner", "-i", iFile, "-af", filter, "-f", "null", "-" });
    if (result.ExitCode != 0)
        return std::nullopt;
    const QString text = QString::fromUtf8(result.Errors);
    const QString summary = text.mid(text.lastIndexOf(QStringLiteral("Summary:")));
    const auto integrated = Number(summary, QStringLiteral("I:\\s+(-?[0-9.]+) LUFS"));
    const auto range = Number(summary, QStringLiteral("LRA:\\s+(-?[0-9.]+) LU"));
    const auto sample
        = Number(summary, QStringLiteral("Sample peak:\\s+Peak:\\s+(-?[0-9.]+) dBFS"));
    const auto truePeak
        = Number(summary, QStringLiteral("True peak:\\s+Peak:\\s+(-?[0-9.]+) dBFS"));
    if (!integrated || !range || !sample || !truePeak)
        return std::nullopt;
    return TReference { *integrated, *range, *sample, *truePeak };
}

// Makes a 32-bit float WAV file from an ffmpeg source expression.
bool MakeFile(const QString& iFile, const QString& iSource)
{
    return RunTool("ffmpeg",
               { "-v", "error", "-y", "-f", "lavfi", "-i", iSource, "-c:a", "pcm_f32le", iFile })
               .ExitCode
        == 0;
}

audiolib::THandle OpenDecoder(const QString& iFile)
{
    return audiolib::CreateFileStream(
        iFile, audiolib::flags::StreamDecode | audiolib::flags::SampleFloat);
}

class LoudnessAnalyzerTest : public ::testing::Test {
protected:
    Ref<ILoudnessAnalyzer> Analyzer()
    {
        return Ref<ILoudnessAnalyzer>(NewObject<TBassLoudnessAnalyzer>(fInstance.Self()));
    }
    TLoudnessInfo AnalyzeWav(
        std::uint32_t iRate, std::uint16_t iChannels, const std::vector<float>& iSamples)
    {
        const QString file = fInstance.fDir.File("known.wav");
        WriteFloatWav(file, iRate, iChannels, iSamples);
        const audiolib::THandle channel = OpenDecoder(file);
        EXPECT_NE(channel, 0u);
        TLoudnessInfo info;
        Analyzer()->AnalyzeChannel(channel, info, {});
        audiolib::FreeChannel(channel);
        return info;
    }
    static double At(const std::array<double, 101>& iTable, int iDB) { return iTable[iDB + 100]; }

    TPeakInstance fInstance;
};

} // namespace

TEST_F(LoudnessAnalyzerTest, LevelsMatchFFmpegOnTonesNoiseAndBursts)
{
    struct TCase {
        const char* Name;
        const char* Source;
        bool Mono;
    };
    // Noise from ffmpeg's random(); the bursts are noise syllables under an envelope with
    // pauses, 10 s loud and 10 s 12 dB quieter by turns, for a real loudness range.
    const TCase cases[] = {
        { "tone-48k-stereo", "aevalsrc=0.25*sin(2*PI*1000*t)|0.2*sin(2*PI*1000*t):s=48000:d=20",
            false },
        { "tone-44k-mono", "aevalsrc=0.5*sin(2*PI*997*t):s=44100:d=15", true },
        // A quarter of the rate at 45 degrees: the peaks lie between the samples, 3 dB above
        // them. Faded in and out, so that no edge rings.
        { "intersample-44k-stereo",
            "aevalsrc=0.9*sin(2*PI*11025*t+PI/4)*min(1\\,t)*min(1\\,10-t)|0.5*sin(2*PI*5000*t)*"
            "min(1\\,t):s=44100:d=10",
            false },
        { "white-noise-44k-stereo", "aevalsrc=0.3*(2*random(0)-1)|0.3*(2*random(1)-1):s=44100:d=20",
            false },
        { "white-noise-48k-mono", "aevalsrc=0.2*(2*random(0)-1):s=48000:d=15", true },
        { "pink-noise-44k-stereo",
            "anoisesrc=c=pink:r=44100:a=0.4:d=20:s=1[a];anoisesrc=c=pink:r=44100:a=0.4:d=20:s=2[b];"
            "[a][b]amerge",
            false },
        { "bursts-48k-stereo",
            "aevalsrc='0.2*(2*random(0)-1)*(0.6+0.4*sin(2*PI*4*t))*gt(sin(2*PI*0.37*t),-0.3)*(1+"
            "3*lt(mod(t,20),10))|0.2*(2*random(1)-1)*(0.6+0.4*sin(2*PI*3*t))*gt(sin(2*PI*0.41*"
            "t),-0.2)*(1+3*lt(mod(t,20),10))':s=48000:d=40",
            false },
        { "bursts-44k-mono",
            "aevalsrc='0.3*(2*random(0)-1)*gt(sin(2*PI*0.5*t),0)*(1+2*lt(mod(t,16),8))':s=44100:"
            "d=32",
            true },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString file = fInstance.fDir.File(QString::fromLatin1(c.Name) + ".wav");
        ASSERT_TRUE(MakeFile(file, QString::fromLatin1(c.Source)));
        const std::optional<TReference> reference = Reference(file, c.Mono);
        ASSERT_TRUE(reference);

        const audiolib::THandle channel = OpenDecoder(file);
        ASSERT_NE(channel, 0u);
        TLoudnessInfo info;
        Analyzer()->AnalyzeChannel(channel, info, {});
        audiolib::FreeChannel(channel);
        EXPECT_NEAR(info.Levels[ltLoudness], reference->Integrated, 0.1);
        EXPECT_NEAR(info.Levels[ltPeak], reference->SamplePeak, 0.1);
        EXPECT_NEAR(info.Levels[ltTruePeak], reference->TruePeak, 0.1);

        // The loudness range, from the meter itself.
        const audiolib::THandle decoder = OpenDecoder(file);
        audiolib::TChannelInfo channelInfo;
        ASSERT_TRUE(audiolib::GetChannelInfo(decoder, channelInfo));
        TLoudnessMeter meter(channelInfo.Rate, channelInfo.Channels);
        std::vector<float> block(4096 * channelInfo.Channels);
        std::int32_t read = 0;
        while ((read = audiolib::ReadData(decoder, block.data(), block.size() * 4)) > 0)
            meter.AddFrames(
                block.data(), static_cast<std::size_t>(read) / 4 / channelInfo.Channels);
        audiolib::FreeChannel(decoder);
        EXPECT_NEAR(meter.LoudnessRange(), reference->Range, 0.1);
        EXPECT_NEAR(meter.IntegratedLoudness(), info.Levels[ltLoudness], 1e-9);
    }
}

TEST_F(LoudnessAnalyzerTest, SilenceHasNoLoudnessAndEverySampleInTheLowestBucket)
{
    const std::uint32_t frames = 44100;
    const TLoudnessInfo info = AnalyzeWav(44100, 2, std::vector<float>(frames * 2, 0.0f));
    EXPECT_DOUBLE_EQ(info.Duration, 1.0);
    EXPECT_EQ(info.Levels[ltPeak], -999);
    EXPECT_EQ(info.Levels[ltTruePeak], -999);
    EXPECT_EQ(info.Levels[ltLoudness], LevelNotMeasured);
    // Every sample counts from -100 dB up to about -90.3 dB (bucket 0).
    for (int d : { -100, -91 }) {
        EXPECT_DOUBLE_EQ(At(info.FirstSampleValuePosition, d), 0);
        // The last sample is the second channel's of the last frame: half a frame later.
        EXPECT_DOUBLE_EQ(At(info.LastSampleValuePosition, d), (frames - 0.5) / 44100);
    }
    for (int d = -90; d <= 0; ++d) {
        EXPECT_EQ(At(info.FirstSampleValuePosition, d), -1) << d;
        EXPECT_EQ(At(info.LastSampleValuePosition, d), -1) << d;
    }
}

TEST_F(LoudnessAnalyzerTest, PositionsCountTheSamplesOfAllChannels)
{
    // Right channel full scale at frame 1000, left channel 0.5 at frame 2000.
    std::vector<float> samples(44100 * 2, 0.0f);
    samples[2 * 1000 + 1] = 1.0f;
    samples[2 * 2000] = 0.5f;
    const TLoudnessInfo info = AnalyzeWav(44100, 2, samples);
    EXPECT_NEAR(info.Levels[ltPeak], 0, 1e-6);
    EXPECT_DOUBLE_EQ(At(info.FirstSampleValuePosition, 0), 1000.5 / 44100);
    EXPECT_DOUBLE_EQ(At(info.LastSampleValuePosition, 0), 1000.5 / 44100);
    // -7 dB (0.447): both samples reach it; the levels below it include the first.
    EXPECT_DOUBLE_EQ(At(info.FirstSampleValuePosition, -7), 1000.5 / 44100);
    EXPECT_DOUBLE_EQ(At(info.LastSampleValuePosition, -7), 2000.0 / 44100);
    for (int d = -100; d < 0; ++d)
        EXPECT_LE(At(info.FirstSampleValuePosition, d), 1000.5 / 44100) << d;
    // -6 dB is 0.501: the 0.5 sample stays below it.
    EXPECT_DOUBLE_EQ(At(info.LastSampleValuePosition, -6), 1000.5 / 44100);
}

TEST_F(LoudnessAnalyzerTest, DataThatIsNoAudioRaisesAndAFileIsAnalyzedThroughItsData)
{
    Ref<IWritableFileData> junk(NewObject<TMemoryFileData>(fInstance.Self()));
    const QByteArray bytes(4096, 'x');
    junk->Append(bytes.constData(), bytes.size());
    TLoudnessInfo info;
    try {
        Analyzer()->AnalyzeFile(Ref<IFileData>(junk), info, {});
        FAIL() << "no error";
    } catch (const EBassAudio& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("BASS_StreamCreateFile: Error")))
            << e.Message().toStdString();
    }

    // A -6 dBFS square wave through the file data: the peak, and its loudness beside the
    // analysis of the channel.
    std::vector<float> samples(48000);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = (i / 24) % 2 ? 0.5f : -0.5f;
    const TLoudnessInfo byChannel = AnalyzeWav(48000, 1, samples);
    QFile file(fInstance.fDir.File("known.wav"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray wav = file.readAll();
    Ref<IWritableFileData> data(NewObject<TMemoryFileData>(fInstance.Self()));
    data->Append(wav.constData(), static_cast<std::int32_t>(wav.size()));
    Analyzer()->AnalyzeFile(Ref<IFileData>(data), info, {});
    EXPECT_NEAR(info.Levels[ltPeak], -6.0206, 1e-3);
    EXPECT_DOUBLE_EQ(info.Levels[ltLoudness], byChannel.Levels[ltLoudness]);
    EXPECT_DOUBLE_EQ(info.Duration, 1.0);
}
