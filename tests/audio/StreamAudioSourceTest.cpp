// Live stream sources and the test signals, measured through a manual-clock output: the
// sine's level and frequency, the pink noise's rate and amplitude, the source silent in
// the mixer until started and from the frame after a stop, its fade-in and delay, its
// end after a lost connection by the time-out, the stream titles it logs; and the title
// clean-up of internet streams.

#include "BassSourceTestSupport.h"

#include "audio/BassHTTPStreamData.h"
#include "audio/BassPinkNoiseStreamData.h"
#include "audio/BassSineStreamData.h"
#include "audio/BassStreamAudioSource.h"
#include "audio/SlaveAudioSource.h"

#include "playlist/InfiniteStreamPlaylistItem.h"

namespace {

using namespace basssourcetest;

// Sine stream data whose messages the test sends itself, as an internet stream would.
class TTalkingSineData : public TBassSineStreamData {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TTalkingSineData, TBassSineStreamData>(
            "TTalkingSineData", Attributes());
        return sInfo;
    }
    using TBassSineStreamData::TBassSineStreamData;
    bool HasDynamicTitle() override { return true; }
    QString GetDynamicTitle() override { return QStringLiteral("Now playing"); }
    void Send(const QString& iType, const QVariant& iValue)
    {
        NotifyObserversWithData(iType, { iValue });
    }
};

float Peak(const std::vector<float>& iSamples, std::size_t iFrom = 0)
{
    float peak = 0;
    for (std::size_t i = iFrom; i < iSamples.size(); ++i)
        peak = std::max(peak, std::abs(iSamples[i]));
    return peak;
}

class StreamAudioSourceTest : public ::testing::Test {
protected:
    StreamAudioSourceTest() { audiolib::SetClock(fClock); }
    ~StreamAudioSourceTest() override
    {
        audiolib::SetClock(std::make_shared<audiolib::TRealClock>());
    }
    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }
    Ref<TTalkingSineData> NewSine(std::int32_t iLevel = -6)
    {
        return Ref<TTalkingSineData>(NewObject<TTalkingSineData>(Instance(), 1000, iLevel, 48000));
    }
    Ref<TBassStreamAudioSource> NewSource(const Ref<IBassStreamData>& iData,
        std::int32_t iTimeout = 10, double iDelay = 0, double iFadeIn = 0)
    {
        Ref<TBassStreamAudioSource> source(NewObject<TBassStreamAudioSource>(Instance(), fItem,
            QStringLiteral("TEST"), fOutput.fMixer, iData, iTimeout, iDelay, iFadeIn));
        fMessages.Observe(Ref<IAudioSource>(source.get()));
        return source;
    }
    // The left channel of the next iMs of the output.
    std::vector<float> Play(std::int64_t iMs)
    {
        fOutput.Output.clear();
        fOutput.PlayDevice(static_cast<std::uint64_t>(iMs * 48));
        std::vector<float> left;
        for (std::size_t i = 0; i < fOutput.Output.size(); i += 2)
            left.push_back(fOutput.Output[i]);
        return left;
    }
    // Waits until the source's queue has handled what was sent before.
    void Settle(const Ref<TBassStreamAudioSource>& iSource)
    {
        EXPECT_TRUE(testsupport::PassQueues(
            fInstance.GetMessageDispatcher(), { Ref<IInterface>(iSource.get()) }));
    }

    std::shared_ptr<audiolib::TManualClock> fClock = std::make_shared<audiolib::TManualClock>();
    TBassSourceTestInstance fInstance;
    TMessageLog fMessages { fInstance.GetMessageDispatcher() };
    TManualOutput fOutput { Instance(), 48000, 2 };
    Ref<IPlaylistItem> fItem { static_cast<IPlaylistItem*>(
        NewObject<TInfiniteStreamPlaylistItem>(Instance())) };
};

TEST_F(StreamAudioSourceTest, SineDataGivesAMonoToneAtItsLevelAndFrequency)
{
    Ref<TBassSineStreamData> data(NewObject<TBassSineStreamData>(Instance(), 1000, -6, 48000));
    EXPECT_EQ(data->GetDescription(), QStringLiteral("Sine Wave 1000 Hz"));
    EXPECT_FALSE(data->HasDynamicTitle());
    const audiolib::THandle client = data->CreateClientStream();
    audiolib::TChannelInfo info;
    ASSERT_TRUE(audiolib::GetChannelInfo(client, info));
    EXPECT_EQ(info.Channels, 1u);
    EXPECT_EQ(info.Rate, 48000u);
    const std::vector<float> samples = Pull(client, 1.0);
    ASSERT_EQ(samples.size(), 48000u);
    EXPECT_NEAR(Peak(samples), 0.501187f, 1e-4);
    EXPECT_EQ(samples[0], 0.0f) << "each client starts at phase 0";
    int rising = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        rising += samples[i - 1] < 0 && samples[i] >= 0 ? 1 : 0;
    EXPECT_NEAR(rising, 1000, 1);
    EXPECT_EQ(data->GetClientStreamCount(), 1);
    data->FreeClientStream(client);
    data->FreeClientStream(client);
    EXPECT_EQ(data->GetClientStreamCount(), 0);
    EXPECT_FALSE(audiolib::GetChannelInfo(client, info)) << "the stream is freed";

    for (const auto& [frequency, rate, error] : { std::tuple { 0, 48000, "Invalid frequency" },
             std::tuple { 440, 0, "Invalid sample rate" } }) {
        try {
            NewObject<TBassSineStreamData>(Instance(), frequency, 0, rate);
            FAIL() << error;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QString::fromLatin1(error));
        }
    }
}

TEST_F(StreamAudioSourceTest, PinkNoiseRunsAtTheSystemRateWithItsAmplitude)
{
    Ref<TBassPinkNoiseStreamData> data(NewObject<TBassPinkNoiseStreamData>(Instance(), 0, 22050));
    EXPECT_EQ(data->GetDescription(), QStringLiteral("Pink Noise"));
    const audiolib::THandle client = data->CreateClientStream();
    audiolib::TChannelInfo info;
    ASSERT_TRUE(audiolib::GetChannelInfo(client, info));
    EXPECT_EQ(info.Rate, static_cast<std::uint32_t>(fInstance.GetSystemSampleRate()));
    EXPECT_EQ(info.Channels, 1u);
    auto rmsOf = [](const std::vector<float>& iSamples, double& oMean) {
        double sum = 0, squares = 0;
        for (const float s : iSamples) {
            sum += s;
            squares += double(s) * s;
        }
        oMean = sum / iSamples.size();
        return std::sqrt(squares / iSamples.size());
    };
    double mean = 0;
    const double rms = rmsOf(Pull(client, 4.0), mean);
    // The filter's gain on uniform white noise is about 2 (RMS), so 0.129 brings the
    // noise to about 0.15 RMS: far below full scale, without a constant offset.
    EXPECT_GT(rms, 0.08);
    EXPECT_LT(rms, 0.3);
    EXPECT_NEAR(mean, 0.0, 0.05);
    data->FreeClientStream(client);

    Ref<TBassPinkNoiseStreamData> quiet(
        NewObject<TBassPinkNoiseStreamData>(Instance(), -20, 48000));
    const audiolib::THandle quietClient = quiet->CreateClientStream();
    EXPECT_NEAR(rmsOf(Pull(quietClient, 4.0), mean) / rms, 0.1, 0.01) << "-20 dB";
    quiet->FreeClientStream(quietClient);
    try {
        NewObject<TBassPinkNoiseStreamData>(Instance(), 0, 0);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Invalid sample rate"));
    }
}

TEST_F(StreamAudioSourceTest, TheSourceIsSilentUntilStartedAndFadesIn)
{
    Ref<TTalkingSineData> data = NewSine();
    {
        Ref<TBassStreamAudioSource> source
            = NewSource(Ref<IBassStreamData>(data.get()), 10, 0, 1.0);
        EXPECT_EQ(data->GetClientStreamCount(), 1);
        EXPECT_EQ(
            audiolib::MixerChannelGetMixer(source->GetChannel()), fOutput.fMixer->GetChannel())
            << "in the mixer from the start";
        EXPECT_EQ(Peak(Play(200)), 0.0f);
        EXPECT_EQ(source->GetCapabilities(), TAudioSourceCapabilities { ascDynamicTitle });
        EXPECT_EQ(source->GetDynamicTitle(), QStringLiteral("Now playing"));
        EXPECT_THROW(source->GetDuration(), Exception);
        EXPECT_FALSE(source->CanChangeDevices(TPlaybackDeviceSet()));

        source->Start();
        EXPECT_TRUE(source->IsActive());
        // A one-second fade-in: about half way after 500 ms, full after the second.
        EXPECT_NEAR(Peak(Play(500)), 0.501187f * 0.5f, 0.02f);
        const std::vector<float> full = Play(1000);
        EXPECT_NEAR(Peak(full, full.size() / 2), 0.501187f, 1e-3);

        source->Pause();
        EXPECT_FALSE(source->IsActive());
        EXPECT_EQ(Peak(Play(100)), 0.0f);
        source->Start();
        EXPECT_NEAR(Peak(Play(1100), 1000 * 48), 0.501187f, 1e-3) << "every start fades in";
        source->Stop();
        EXPECT_EQ(Peak(Play(100)), 0.0f);
    }
    EXPECT_EQ(data->GetClientStreamCount(), 0) << "the client stream went back";
}

// A start lets the stream through and a stop silences it from the next frame the mix
// delivers, so that the stream enters exactly where the item before hands over and nothing
// of it sounds beside the item that follows; at another rate than the mixer's too, where
// the resampler has read the stream ahead. A fade-in rises from that frame.
TEST_F(StreamAudioSourceTest, AStartAndAStopActOnTheMixFromTheNextFrame)
{
    constexpr float kAmplitude = 0.501187f;
    for (const std::uint32_t rate : { 48000u, 44100u }) {
        SCOPED_TRACE(rate);
        Ref<TTalkingSineData> data(NewObject<TTalkingSineData>(Instance(), 1000, -6, rate));
        Ref<TBassStreamAudioSource> source = NewSource(Ref<IBassStreamData>(data.get()));
        EXPECT_EQ(Peak(Play(20)), 0.0f);
        for (int start = 1; start <= 2; ++start) {
            source->Start();
            const std::vector<float> heard = Play(100);
            // Of a sine, at most one sample in a row is 0.
            EXPECT_TRUE(heard[0] != 0.0f || heard[1] != 0.0f) << "start " << start;
            EXPECT_NEAR(
                Peak(std::vector<float>(heard.begin(), heard.begin() + 48)), kAmplitude, 0.02f)
                << "the first millisecond, start " << start;
            EXPECT_NEAR(Peak(heard, 50 * 48), kAmplitude, 2e-3);
            source->Stop();
            EXPECT_EQ(Peak(Play(20)), 0.0f) << "stop " << start;
        }
        // A 10 ms fade-in is half way up 5 ms after the start.
        Ref<TBassStreamAudioSource> fading
            = NewSource(Ref<IBassStreamData>(data.get()), 10, 0, 0.01);
        Play(10);
        fading->Start();
        const std::vector<float> rising = Play(20);
        EXPECT_NEAR(Peak(std::vector<float>(rising.begin() + 216, rising.begin() + 264)),
            kAmplitude / 2, kAmplitude * 0.07f);
        EXPECT_NEAR(Peak(rising, 480), kAmplitude, 2e-3) << "full after the fade";
        fading->Stop();
    }
}

// An item clock of a stream ends it in the mix after exactly its duration, counted from the
// frame from which the stream sounds, and a start tied to the clock's end follows with the
// next frame: the hand-over does not wait for the clock's timing thread (on the manual
// clock here it never runs). At another rate than the mixer's too, through the resampler.
TEST_F(StreamAudioSourceTest, AnItemClockEndsItsStreamInTheMixAfterItsDuration)
{
    constexpr float kAmplitude = 0.501187f;
    constexpr float kNext = 0.25f;
    constexpr std::size_t kDuration = 12000; // 0.25 s of the mixer
    for (const std::uint32_t rate : { 48000u, 44100u }) {
        SCOPED_TRACE(rate);
        Ref<TTalkingSineData> data(NewObject<TTalkingSineData>(Instance(), 1000, -6, rate));
        Ref<TBassStreamAudioSource> source = NewSource(Ref<IBassStreamData>(data.get()));
        Ref<TSlaveAudioSource> clock(NewObject<TSlaveAudioSource>(Instance(), fItem,
            QStringLiteral("TEST"), 0.25, QList { Ref<IAudioSource>(source.get()) }, true));
        fMessages.Observe(Ref<IAudioSource>(clock.get()));
        Ref<IBassScheduledStart> anchor = Supports<IBassScheduledStart>(clock);
        ASSERT_TRUE(anchor) << "a clock of a stream is an anchor";
        std::uint32_t mixer = 0;
        std::uint32_t channel = 0;
        std::int64_t bytes = 0;
        EXPECT_FALSE(anchor->GetAnchor(0, mixer, channel, bytes)) << "not before its start";
        Play(20);

        clock->Start();
        ASSERT_TRUE(anchor->GetAnchor(0, mixer, channel, bytes));

        EXPECT_EQ(channel, source->GetChannel());
        TConstantStream next(kNext, 48000, 2, 0);
        ASSERT_TRUE(audiolib::MixerAddChannel(mixer, next.Handle, audiolib::mixer::ChanPause));
        ASSERT_TRUE(
            audiolib::MixerChannelScheduleStartWith(next.Handle, channel, std::int64_t(1) << 60));
        const std::vector<float> heard = Play(400);
        EXPECT_NEAR(Peak(std::vector<float>(heard.begin(), heard.begin() + 48)), kAmplitude, 0.02f)
            << "the first millisecond";
        EXPECT_NEAR(
            Peak(std::vector<float>(heard.begin() + kDuration - 48, heard.begin() + kDuration)),
            kAmplitude, 0.02f)
            << "the last millisecond";
        std::size_t first = heard.size();
        for (std::size_t i = 0; i < heard.size() && first == heard.size(); ++i)
            if (heard[i] == kNext)
                first = i;
        EXPECT_EQ(first, kDuration) << "the next start";
        EXPECT_EQ(std::count(heard.begin() + std::ptrdiff_t(first), heard.end(), kNext),
            std::ptrdiff_t(heard.size() - first))
            << "nothing of the stream beside the next";
        EXPECT_TRUE(testsupport::WaitFor([&] {
            for (const TMessageLog::TEntry& entry : fMessages.Entries())
                if (entry.Sender == clock->GetObjectID() && entry.Type == "AUDIOSOURCE_EOF")
                    return true;
            return false;
        })) << "the clock ended with its stream";
        EXPECT_FALSE(clock->GetIsPlaying());
        audiolib::FreeChannel(next.Handle);

        // Stopped and started again, the stream sounds again, its end armed anew.
        clock->SetPosition(0);
        clock->Start();
        const std::vector<float> again = Play(100);
        EXPECT_NEAR(Peak(again), kAmplitude, 0.02f) << "the stream runs on underneath";
        clock->Stop();
        EXPECT_EQ(Peak(Play(20)), 0.0f);
    }
}

TEST_F(StreamAudioSourceTest, ADelayPlaysTheSignalThatLateWithoutDrySound)
{
    Ref<TTalkingSineData> data = NewSine();
    Ref<TBassStreamAudioSource> source = NewSource(Ref<IBassStreamData>(data.get()), 10, 0.25);
    source->Start();
    const std::vector<float> heard = Play(500);
    std::size_t first = 0;
    while (first < heard.size() && heard[first] == 0.0f)
        ++first;
    // The sine's own first sample is 0: the delayed signal sounds from the next one on.
    EXPECT_NEAR(static_cast<double>(first), 0.25 * 48000 + 1, 2);
    EXPECT_NEAR(Peak(heard, first), 0.501187f, 1e-3);
}

TEST_F(StreamAudioSourceTest, ALostConnectionEndsTheSourceByItsTimeout)
{
    struct TCase {
        std::int32_t Timeout;
        std::vector<qint64> Reports; // milliseconds without connection, in order
        int EndsAfter; // reports until AUDIOSOURCE_EOF; -1 never
    };
    for (const TCase& c :
        { TCase { -1, { 0, 1000 }, 1 }, TCase { 10, { 0, 1000, 9999, 10000, 11000 }, 4 },
            TCase { 0, { 0, 60000, 600000 }, -1 } }) {
        SCOPED_TRACE(testing::Message() << "time-out " << c.Timeout);
        Ref<TTalkingSineData> data = NewSine();
        TMessageLog messages(fInstance.GetMessageDispatcher());
        Ref<TBassStreamAudioSource> source = NewSource(Ref<IBassStreamData>(data.get()), c.Timeout);
        messages.Observe(Ref<IAudioSource>(source.get()));
        source->Start();
        int sent = 0;
        for (const qint64 report : c.Reports) {
            data->Send(QStringLiteral("STREAMDATA_CONNECTIONLOST"), QVariant::fromValue(report));
            ++sent;
            Settle(source);
            const bool ended = messages.CountOf(QStringLiteral("AUDIOSOURCE_EOF")) > 0;
            EXPECT_EQ(ended, c.EndsAfter >= 0 && sent >= c.EndsAfter)
                << "after " << report << " ms";
        }
        EXPECT_LE(messages.CountOf(QStringLiteral("AUDIOSOURCE_EOF")), 1) << "one end per start";
        EXPECT_EQ(source->GetIsPlaying(), c.EndsAfter < 0);
    }
}

TEST_F(StreamAudioSourceTest, StreamTitlesAreLoggedOnlyWhilePlayingAndLogging)
{
    Ref<TTalkingSineData> data = NewSine();
    Ref<TBassStreamAudioSource> source = NewSource(Ref<IBassStreamData>(data.get()));
    auto send = [&](const char* iTitle) {
        data->Send(QStringLiteral("STREAMDATA_SONGTITLE"), QString::fromUtf8(iTitle));
        Settle(source);
    };
    source->SetOptions({ asoLogging });
    send("Before the start");
    source->Start();
    send("Artist - Title");
    source->SetOptions({});
    send("Not logged");
    source->SetOptions({ asoLogging });
    fItem->SetOptions({ pioNoLogging });
    send("Item not logged");
    fItem->SetOptions({});
    source->Stop();
    send("After the stop");
    EXPECT_EQ(fInstance.fLogger->CurrentTitles(), QStringList { QStringLiteral("Artist - Title") });
}

TEST(StreamTitleTest, TitlesAreTakenFromTheMetadataCappedAndWithoutControlCharacters)
{
    struct TCase {
        QByteArray Meta;
        bool Found;
        QString Title;
    };
    const QString longTitle(2000, u'x');
    for (const TCase& c : {
             TCase { "StreamTitle='Artist - Title';StreamUrl='';", true, "Artist - Title" },
             TCase { "StreamTitle='';", true, "" },
             TCase { "StreamUrl='x';", false, "" },
             TCase { "StreamTitle='Caf\xc3\xa9 \xe2\x80\x93 Song';", true,
                 QString::fromUtf8("Café – Song") },
             TCase { "StreamTitle='Caf\xe9';", true, QString::fromUtf8("Café") },
             TCase { "StreamTitle='A\x1b[2J\rB\nC\x7f';", true, "A[2JBC" },
             TCase { "StreamTitle='" + longTitle.toLatin1() + "';", true,
                 longTitle.left(kMaxStreamTitleLength) },
         }) {
        SCOPED_TRACE(c.Meta.left(60).toStdString());
        QString title;
        EXPECT_EQ(ParseStreamTitle(c.Meta, title), c.Found);
        if (c.Found) {
            EXPECT_EQ(title, c.Title);
        }
    }
}

} // namespace
