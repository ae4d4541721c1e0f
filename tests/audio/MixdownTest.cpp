// The mixdown of a playlist into a file, checked by measurement on what ffmpeg decodes of
// the file: its length against the playlist's computed duration, and the sample where
// each item's tone starts against the cue sheet written beside it; a mono mix of a region
// container with only some regions included; and an encoder that dies in the middle,
// beside an output that plays on.

#include "BassSourceTestSupport.h"

#include "audio/intf/FileEncoderIntf.h"
#include "audio/Mixdown.h"
#include "playlist/CommandPlaylistItem.h"
#include "playlist/FilePlaylistItem.h"
#include "playlist/Playlist.h"
#include "playlist/RegionContainerPlaylistItem.h"
#include "support/FactoryStub.h"
#include "support/MemorySystemLog.h"

#include "core/StringsIntf.h"

#include <QFile>
#include <QRegularExpression>

namespace {

using namespace basssourcetest;

constexpr std::uint32_t kMixRate = 44100;

// Two regions, each playing its own content.
class TMixdownInstance : public TBassRegionsTestInstance {
public:
    TMixdownInstance()
    {
        fActiveRegions = 2;
        fMapping[1] = 1;
        fMapping[2] = 2;
    }
    std::int32_t GetSystemSampleRate() override { return kMixRate; }
};

class MixdownTest : public ::testing::Test {
protected:
    MixdownTest()
    {
        InstallItemAudioCreators();
        fInstance.UseFactory(&fFactory);
        fInstance.UseSystemLog(&fLog);
    }
    ~MixdownTest() override { ItemAudioCreators() = TItemAudioCreators(); }

    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }

    // A file item: silence until iStart seconds, then a sine tone of amplitude 0.25 up to
    // iSeconds.
    Ref<IPlaylistItem> Tone(const QString& iTitle, int iHertz, double iStart, double iSeconds,
        std::initializer_list<std::pair<TCuePositionType, double>> iCues = {})
    {
        const QString path = fDir.File(iTitle + QStringLiteral(".wav"));
        const QString tone = QStringLiteral("if(gte(t\\,%1)\\,0.25*sin(2*PI*%2*(t-%1))\\,0)")
                                 .arg(iStart)
                                 .arg(iHertz);
        const TToolResult made = RunTool(QStringLiteral("ffmpeg"),
            { "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                QStringLiteral("aevalsrc=%1|%1:s=%2:d=%3").arg(tone).arg(kMixRate).arg(iSeconds),
                "-c:a", "pcm_f32le", path });
        EXPECT_EQ(made.ExitCode, 0) << made.Errors.toStdString();
        Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(Instance()));
        file->SetFilename(path);
        file->SetTitle(iTitle);
        file->SetArtist(QStringLiteral("Artist ") + iTitle);
        file->SetDuration(iSeconds);
        for (const auto& [type, position] : iCues)
            file->SetCuePosition(type, position);
        return Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(file.get()));
    }
    Ref<IPlaylist> List(std::initializer_list<Ref<IPlaylistItem>> iItems)
    {
        Ref<IPlaylist> list(static_cast<IPlaylist*>(NewObject<TPlaylist>(Instance())));
        for (const Ref<IPlaylistItem>& item : iItems)
            list->Add(Ref<IInterface>(item));
        return list;
    }
    TMixdownOptions Options(
        TEncoderFileFormat iFormat, TEncoderStereoMode iMode, const QString& iEncoderOptions = {})
    {
        TMixdownOptions options = DefaultMixdownOptions(Instance());
        options.EncoderSettings->SetAudioFormat(iFormat);
        options.EncoderSettings->SetMode(iMode);
        options.EncoderSettings->SetEncoderOptions(iEncoderOptions);
        return options;
    }
    // The file's first channel as ffmpeg decodes it, float samples.
    static std::vector<float> Decode(const QString& iPath)
    {
        const TToolResult decoded = RunTool(QStringLiteral("ffmpeg"),
            { "-v", "error", "-i", iPath, "-af", "pan=mono|c0=c0", "-f", "f32le", "-" });
        EXPECT_EQ(decoded.ExitCode, 0) << decoded.Errors.toStdString();
        std::vector<float> samples(static_cast<std::size_t>(decoded.Output.size()) / 4);
        std::memcpy(samples.data(), decoded.Output.constData(), samples.size() * 4);
        return samples;
    }
    static constexpr std::size_t kWindow = 441; // 10 ms: a tone of a multiple of 100 Hz fills it
    // The tone's amplitude in the window from iFrame on.
    static double Amplitude(const std::vector<float>& iSamples, std::size_t iFrame, int iHertz)
    {
        double re = 0;
        double im = 0;
        for (std::size_t i = 0; i < kWindow && iFrame + i < iSamples.size(); ++i) {
            const double phase = 2 * M_PI * iHertz * double(i) / kMixRate;
            re += iSamples[iFrame + i] * std::cos(phase);
            im += iSamples[iFrame + i] * std::sin(phase);
        }
        return 2 * std::hypot(re, im) / kWindow;
    }
    // The frame where the tone first sounds at more than half of iLevel (the window that
    // holds half of it or more); -1 when it never does.
    static std::int64_t Onset(const std::vector<float>& iSamples, int iHertz, double iLevel)
    {
        for (std::size_t f = 0; f + kWindow <= iSamples.size(); f += 22)
            if (Amplitude(iSamples, f, iHertz) > iLevel / 2)
                return static_cast<std::int64_t>(f + kWindow / 2);
        return -1;
    }
    // The INDEX times of the cue sheet, in seconds.
    static std::vector<double> CueTimes(const QString& iPath)
    {
        QFile file(iPath);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        std::vector<double> times;
        static const QRegularExpression index(QStringLiteral("INDEX 01 (\\d+):(\\d+):(\\d+)"));
        for (auto it = index.globalMatch(QString::fromUtf8(file.readAll())); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            times.push_back(
                m.captured(1).toInt() * 60 + m.captured(2).toInt() + m.captured(3).toInt() / 75.0);
        }
        return times;
    }

    testsupport::TempDir fDir;
    TFactoryStub fFactory;
    TMemorySystemLog fLog;
    TMixdownInstance fInstance;
};

TEST_F(MixdownTest, APlaylistWithCrossfadesBecomesAnMP3WhoseTracksStartWhereTheCueSheetSays)
{
    // A plays until 5 s and fades out over 2 s under B, whose tone starts at its cue-in;
    // B hands over to C the same way.
    Ref<IPlaylist> list = List({
        Tone("A", 500, 0, 8, { { ptStartNext, 5 }, { ptFadeOut, 5 }, { ptFadeEnd, 7 } }),
        Tone("B", 1500, 1, 9,
            { { ptCueIn, 1 }, { ptStartNext, 6 }, { ptFadeOut, 6 }, { ptFadeEnd, 8 } }),
        // Its decoded length lies a fraction of a millisecond below its stored duration.
        Tone("C", 3000, 0, 6.0006, { { ptFadeOut, 5.5 } }),
    });
    EXPECT_NEAR(list->GetDuration(), 16, 0.002);
    TMixdownOptions options = Options(effMP3, esmStereo, QStringLiteral("--quiet"));
    options.CreateCueSheet = true;
    QString name = fDir.File("mix");
    RenderMixdown(Instance(), list, name, {}, options);

    EXPECT_EQ(name, fDir.File("mix.mp3"));
    const TToolResult probe = RunTool(QStringLiteral("ffprobe"),
        { "-v", "error", "-show_entries", "stream=codec_name,channels,sample_rate", "-of",
            "csv=p=0", name });
    EXPECT_TRUE(probe.Output.trimmed().startsWith("mp3,44100,2")) << probe.Output.toStdString();
    const std::vector<float> mix = Decode(name);
    EXPECT_NEAR(double(mix.size()) / kMixRate, list->GetDuration(), 0.05);

    ASSERT_TRUE(QFile::exists(name + ".cue"));
    QFile sheet(name + ".cue");
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(sheet.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("FILE \"mix.mp3\" MP3"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("PERFORMER \"Artist B\""))) << text.toStdString();
    const std::vector<double> cues = CueTimes(name + ".cue");
    ASSERT_EQ(cues.size(), 3u);
    EXPECT_DOUBLE_EQ(cues[1], 5);
    EXPECT_DOUBLE_EQ(cues[2], 10);
    // Each tone starts within a cue-sheet frame (1/75 s) of the position the sheet names.
    const int hertz[] = { 500, 1500, 3000 };
    for (std::size_t t = 0; t < 3; ++t) {
        SCOPED_TRACE(hertz[t]);
        EXPECT_NEAR(double(Onset(mix, hertz[t], 0.25)) / kMixRate, cues[t], 1.0 / 75);
    }
    // A fades out under B: half way through the fade it is down by 6 dB or more.
    EXPECT_NEAR(Amplitude(mix, 4 * kMixRate, 500), 0.25, 0.03);
    EXPECT_LT(Amplitude(mix, 6 * kMixRate, 500), 0.25 / 2 + 0.02);
    EXPECT_LT(Amplitude(mix, 8 * kMixRate, 500), 0.01);
}

TEST_F(MixdownTest, AMonoMixTakesOnlyTheIncludedRegionsOfARegionContainer)
{
    Ref<IRegionContainerPlaylistItem> regions(static_cast<IRegionContainerPlaylistItem*>(
        NewObject<TRegionContainerPlaylistItem>(Instance())));
    regions->GetContent(1)->Add(Tone("North", 500, 0, 3));
    regions->GetContent(2)->Add(Tone("South", 1500, 0, 3));
    Ref<IPlaylist> list = List({ Tone("Common", 3000, 0, 2),
        Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(regions.get())) });

    struct TCase {
        int Region; // included beside region 0
        int Heard;
        int NotHeard;
    };
    for (const TCase& c : { TCase { 1, 500, 1500 }, TCase { 2, 1500, 500 } }) {
        SCOPED_TRACE(c.Region);
        TMixdownOptions options = Options(effWAV32, esmMono);
        options.IncludedRegions.reset();
        options.IncludedRegions.set(0);
        options.IncludedRegions.set(static_cast<std::size_t>(c.Region));
        QString name = fDir.File(QStringLiteral("regions%1").arg(c.Region));
        RenderMixdown(Instance(), list, name, {}, options);

        const TToolResult probe = RunTool(QStringLiteral("ffprobe"),
            { "-v", "error", "-show_entries", "stream=codec_name,channels", "-of", "csv=p=0",
                name });
        EXPECT_EQ(probe.Output.trimmed().toStdString(), "pcm_f32le,1");
        const std::vector<float> mix = Decode(name);
        EXPECT_NEAR(double(mix.size()) / kMixRate, 5, 0.05);
        EXPECT_EQ(Onset(mix, 3000, 0.25), std::int64_t(kWindow / 2));
        EXPECT_NEAR(double(Onset(mix, c.Heard, 0.25)) / kMixRate, 2, 0.002);
        EXPECT_NEAR(Amplitude(mix, 3 * kMixRate, c.Heard), 0.25, 0.001);
        EXPECT_EQ(Onset(mix, c.NotHeard, 0.25), -1);
    }
}

TEST_F(MixdownTest, AnEncoderThatDiesLeavesAnErrorNoFileAndTheOutputPlaysOn)
{
    // A device output playing a constant signal beside the mixdown.
    TManualOutput output(Instance(), kMixRate, 2);
    TConstantStream constant(0.25f, kMixRate, 2, 0);
    ASSERT_TRUE(audiolib::MixerAddChannel(output.fMixer->GetChannel(), constant.Handle, 0));
    output.Play(kMixRate / 10);

    Ref<IPlaylist> list = List({ Tone("A", 500, 0, 6), Tone("B", 1500, 0, 6) });
    TMixdownOptions options = Options(effCustom, esmStereo,
        QStringLiteral("dd of=$FILENAME bs=1000 count=10 iflag=fullblock status=none"));
    options.CreateCueSheet = true;
    QString name = fDir.File("mix.raw");
    const QString error
        = ExceptionText([&] { RenderMixdown(Instance(), list, name, {}, options); });
    EXPECT_TRUE(
        error.startsWith(QStringLiteral("Error encoding %1: the encoder program dd").arg(name)))
        << error.toStdString();
    EXPECT_FALSE(QFile::exists(name));
    EXPECT_FALSE(QFile::exists(name + ".part"));
    EXPECT_FALSE(QFile::exists(name + ".cue"));

    output.Play(kMixRate / 10);
    ASSERT_EQ(output.Output.size(), std::size_t(kMixRate / 10 * 2 * 2));
    EXPECT_TRUE(std::all_of(
        output.Output.begin(), output.Output.end(), [](float v) { return v == 0.25f; }));
    audiolib::FreeChannel(constant.Handle);
}

TEST_F(MixdownTest, ItemsThatCannotBeMixedAreLoggedAndLeftOut)
{
    Ref<IPlaylistItem> command(
        static_cast<IPlaylistItem*>(NewObject<TCommandPlaylistItem>(Instance())));
    Ref<IPlaylist> list = List({ Tone("A", 500, 0, 1), command, Tone("B", 1500, 0, 1) });
    QString name = fDir.File("two.wav");
    RenderMixdown(Instance(), list, name, {}, Options(effWAV16, esmStereo));
    const std::vector<float> mix = Decode(name);
    EXPECT_NEAR(double(mix.size()) / kMixRate, 2, 0.01);
    EXPECT_NEAR(double(Onset(mix, 1500, 0.25)) / kMixRate, 1, 0.002);
    const auto entries = fLog.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Message,
        QStringLiteral("The following items cannot be mixed down and will be ignored:"));
    EXPECT_EQ(entries[1].Message, command->GetSummary());
}

} // namespace
