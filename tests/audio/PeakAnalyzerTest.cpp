// The peak analyzer over float WAV files whose samples the test knows, the analyzers
// without audio of their own, and the names under which peaks are cached.

#include "PeakTestSupport.h"

#include "audio/DummyPeakAnalyzer.h"
#include "audio/MultiPeakAnalyzer.h"
#include "audio/PeakAnalyzerRoutines.h"
#include "playlist/ContainerPlaylistItem.h"
#include "playlist/MultiPlaylist.h"

#include "core/TextRoutines.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace peaktest;

namespace {

constexpr std::uint32_t kPeakRate = 8000;

// Value j of a chunk: the largest absolute sample from Trunc(j × spv) to
// Ceil((j + 1) × spv) - 1, computed straight from the samples.
std::vector<float> DirectValues(const std::vector<float>& iSamples, std::size_t iBegin,
    std::size_t iCount, std::int32_t iValues)
{
    const double spv = static_cast<double>(iCount) / iValues;
    std::vector<float> values(static_cast<std::size_t>(iValues), 0.0f);
    for (std::int32_t j = 0; j < iValues; ++j) {
        const auto from = static_cast<std::size_t>(std::floor(j * spv));
        const auto to = static_cast<std::size_t>(std::ceil((j + 1) * spv)) - 1;
        for (std::size_t k = from; k <= to && iBegin + k < iSamples.size(); ++k)
            values[j] = std::max(values[j], std::fabs(iSamples[iBegin + k]));
    }
    return values;
}

class PeakAnalyzerTest : public ::testing::Test {
protected:
    Ref<IFilePlaylistItem> NewItem(const QString& iFilename, double iDuration)
    {
        Ref<IFilePlaylistItem> item(
            static_cast<IFilePlaylistItem*>(NewObject<TTestFileItem>(fInstance.Self())));
        item->SetFilename(iFilename);
        item->SetDuration(iDuration);
        return item;
    }
    Ref<TBassPeakAnalyzer> NewAnalyzer(const Ref<IFilePlaylistItem>& iItem)
    {
        Ref<TBassPeakAnalyzer> analyzer(NewObject<TBassPeakAnalyzer>(fInstance.Self()));
        fMessages.Observe(Ref<IObservable>(analyzer.get()));
        analyzer->Initialize(iItem);
        return analyzer;
    }
    QString Path(const QString& iName) { return fInstance.fDir.File(iName); }

    TPeakInstance fInstance;
    sourcetest::TMessageLog fMessages { fInstance.GetMessageDispatcher() };
};

TEST_F(PeakAnalyzerTest, FirstRequestIsProvisionalThenExactAfterOneDataReady)
{
    // 3 s of stereo noise: 48,000 samples in level 0's one chunk.
    const std::vector<float> samples = NoiseSamples(3 * kPeakRate * 2);
    const QString path = Path("noise.wav");
    WriteFloatWav(path, kPeakRate, 2, samples);
    Ref<IFilePlaylistItem> item = NewItem(path, 2.5);
    Ref<TBassPeakAnalyzer> analyzer = NewAnalyzer(item);

    // 3,000 values at 1,000 per second: level 0, two level values behind each.
    TSingleArray data(3000, -1.0f);
    EXPECT_FALSE(analyzer->GetData(0, 1000, data));
    EXPECT_EQ(data, TSingleArray(3000, 0.0f));
    ASSERT_TRUE(fMessages.WaitFor("DATA_READY"));
    EXPECT_DOUBLE_EQ(item->GetDuration(), 3.0);

    ASSERT_TRUE(analyzer->GetData(0, 1000, data));
    EXPECT_EQ(fMessages.CountOf("DATA_READY"), 1);
    const std::vector<float> level0 = DirectValues(samples, 0, samples.size(), kPeakDataFloats);
    for (int i = 0; i < 3000; ++i) {
        const auto start = static_cast<std::int64_t>(std::trunc(i / 3000.0 * 4096));
        const float expected = (level0[start] + (start + 1 < 4096 ? level0[start + 1] : 0.0f)) / 2;
        ASSERT_FLOAT_EQ(data[i], expected) << "value " << i;
    }
    // Level 0 is cached under the file's address.
    EXPECT_EQ(fInstance.Cache().Keys(), QStringList { "file://" + path + " 0/0" });

    // Before the start and past the end: zeros.
    TSingleArray edge(4);
    EXPECT_TRUE(analyzer->GetData(-0.002, 1000, edge));
    EXPECT_FLOAT_EQ(edge[0], 0.0f);
    EXPECT_FLOAT_EQ(edge[2], data[0]);
    EXPECT_TRUE(analyzer->GetData(2.999, 1000, edge));
    EXPECT_FLOAT_EQ(edge[3], 0.0f);

    // Zooming in: level 0 repeated until the finer chunks arrive.
    TSingleArray fine(8, -1.0f);
    EXPECT_FALSE(analyzer->GetData(1.0, 3000, fine));
    EXPECT_FLOAT_EQ(fine[0], level0[static_cast<std::size_t>(1.0 * 3000 / 9000 * 4096)]);
    ASSERT_TRUE(WaitForData(Ref<IPeakAnalyzer>(analyzer.get()), 1.0, 3000, fine));
}

TEST_F(PeakAnalyzerTest, PartsOfAChunkComputedApartEqualTheWholeChunk)
{
    // Seven channels and a length that splits neither into frames nor into values evenly.
    const std::vector<float> samples = NoiseSamples(7 * 5003);
    const QString path = Path("seven.wav");
    WriteFloatWav(path, kPeakRate, 7, samples);
    const audiolib::THandle channel
        = audiolib::CreateFileStream(path, audiolib::flags::StreamDecode);
    ASSERT_NE(channel, 0u);
    std::atomic<bool> abort { false };
    const std::int64_t begin = 7 * 1001 * 4;
    const std::size_t count = samples.size() - 7 * 1001;
    const double spv = static_cast<double>(count) / kPeakDataFloats;
    std::vector<float> whole(kPeakDataFloats), parts(kPeakDataFloats);
    ASSERT_TRUE(TBassPeakAnalyzer::ComputeValues(
        channel, begin, 7, spv, 0, kPeakDataFloats, whole.data(), abort, 4096));
    for (const auto& [first, last] : { std::pair { 0, 1365 }, { 1365, 2731 }, { 2731, 4096 } })
        ASSERT_TRUE(TBassPeakAnalyzer::ComputeValues(
            channel, begin, 7, spv, first, last, parts.data() + first, abort, 40960));
    audiolib::FreeChannel(channel);
    EXPECT_EQ(whole, DirectValues(samples, 7 * 1001, count, kPeakDataFloats));
    EXPECT_EQ(parts, whole);
}

TEST_F(PeakAnalyzerTest, AFileThatFailsIsNotCachedAndIsReadAgainLater)
{
    const QString path = Path("late.wav");
    Ref<IFilePlaylistItem> item = NewItem(path, 1.0);
    Ref<TBassPeakAnalyzer> analyzer = NewAnalyzer(item);
    TSingleArray data(100);
    EXPECT_FALSE(analyzer->GetData(0, 100, data));
    ASSERT_TRUE(fMessages.WaitFor("DATA_READY"));
    ASSERT_TRUE(analyzer->GetData(0, 100, data));
    EXPECT_EQ(data, TSingleArray(100, 1.0f));
    EXPECT_EQ(analyzer->GetState(), pasError);
    EXPECT_TRUE(fInstance.Cache().Keys().isEmpty());

    // The file appears; once the retry interval has passed it is read.
    WriteFloatWav(path, kPeakRate, 1, std::vector<float>(kPeakRate, 0.25f));
    analyzer->SetRetryInterval(0);
    ASSERT_TRUE(WaitForData(Ref<IPeakAnalyzer>(analyzer.get()), 0, 100, data));
    EXPECT_EQ(analyzer->GetState(), pasReady);
    EXPECT_FLOAT_EQ(data[50], 0.25f);
    EXPECT_EQ(fInstance.Cache().Keys().size(), 1);
}

TEST_F(PeakAnalyzerTest, CachedBlocksAnswerWithoutDecoding)
{
    const QString path = Path("cached.wav");
    TPeakData block;
    block.fill(0.5f);
    fInstance.Cache().SetPeakData("file://" + path, 0, 0, block);
    // No such file: only the cache can answer.
    Ref<TBassPeakAnalyzer> analyzer = NewAnalyzer(NewItem(path, 10));
    TSingleArray data(10);
    EXPECT_TRUE(analyzer->GetData(0, 1, data));
    EXPECT_EQ(data, TSingleArray(10, 0.5f));
    EXPECT_EQ(analyzer->GetState(), pasUninitialized);
}

TEST(PeakCacheURLTest, AddressesLoseTheirCredentials)
{
    const std::vector<std::pair<QString, QString>> cases {
        { "/music/a.mp3", "file:///music/a.mp3" },
        { "https://user:secret@host.example/x.mp3?token=abc&id=5#part",
            "https://host.example/x.mp3?id=5" },
        { "http://h.example/a.mp3?X-Amz-Signature=1&X-Amz-Credential=2&access_token=3",
            "http://h.example/a.mp3" },
        { "ftp://u:p@ftp.example/b.mp3", "ftp://ftp.example/b.mp3" },
        { "ram:", "" },
        { "", "" },
    };
    for (const auto& [url, key] : cases)
        EXPECT_EQ(PeakCacheURL(url), key) << url.toStdString();
    EXPECT_EQ(ShownPeakURL("https://u:pw@h.example/a.mp3?apikey=k"), "https://h.example/a.mp3");
}

class PeakAnalyzersTest : public PeakAnalyzerTest {
protected:
    // A timeline of (item, offset, region).
    Ref<IMultiPlaylist> Timeline(
        std::initializer_list<std::tuple<Ref<IPlaylistItem>, double, int>> iEntries)
    {
        Ref<IMultiPlaylist> multi(
            static_cast<IMultiPlaylist*>(NewObject<TMultiPlaylist>(fInstance.Self())));
        for (const auto& [item, offset, region] : iEntries)
            multi->AddItem(item, offset, false, static_cast<std::uint8_t>(region), 0, {});
        return multi;
    }
    // A file of constant amplitude.
    Ref<IFilePlaylistItem> ConstantItem(const QString& iName, double iSeconds, float iValue)
    {
        const QString path = Path(iName);
        WriteFloatWav(path, kPeakRate, 1,
            std::vector<float>(static_cast<std::size_t>(iSeconds * kPeakRate), iValue));
        return NewItem(path, iSeconds);
    }
};

TEST_F(PeakAnalyzersTest, TheDummyIsFullScaleAndTheFileItemGetsTheRegisteredClass)
{
    Ref<IPeakAnalyzer> dummy(NewObject<TDummyPeakAnalyzer>(fInstance.Self()));
    TSingleArray data(100);
    EXPECT_TRUE(dummy->GetData(3, 10, data));
    EXPECT_EQ(data, TSingleArray(100, 1.0f));

    Ref<IPlaylistItem> file(ConstantItem("a.wav", 1, 0.5f));
    EXPECT_TRUE(Supports<IBassPeakAnalyzer>(CreatePeakAnalyzer(fInstance.Self(), file)));
}

TEST_F(PeakAnalyzersTest, MultiTakesTheLouderEntryScaledByItsAmplification)
{
    Ref<IFilePlaylistItem> song = ConstantItem("song.wav", 20, 0.3f);
    Ref<IFilePlaylistItem> jingle = ConstantItem("jingle.wav", 5, 0.9f);
    jingle->SetAmplification(-6);
    Ref<IFilePlaylistItem> silent = ConstantItem("silent.wav", 20, 1.0f);
    silent->SetAmplification(-999);
    Ref<IFilePlaylistItem> other = ConstantItem("other.wav", 20, 1.0f);
    Ref<IMultiPlaylist> list
        = Timeline({ { Ref<IPlaylistItem>(song), 0, 0 }, { Ref<IPlaylistItem>(jingle), 10, 0 },
            { Ref<IPlaylistItem>(silent), 0, 0 }, { Ref<IPlaylistItem>(other), 0, 1 } });
    Ref<IPeakAnalyzer> multi(NewObject<TMultiPeakAnalyzer>(fInstance.Self(), 0, list));
    fMessages.Observe(Ref<IObservable>(multi));

    // From 12 s, ten values a second for 5 s: the jingle until 15 s, then the song.
    TSingleArray data(50);
    EXPECT_FALSE(multi->GetData(12, 10, data));
    ASSERT_TRUE(fMessages.WaitFor("DATA_READY"));
    ASSERT_TRUE(WaitForData(multi, 12, 10, data));
    const float jingleLevel = 0.9f * DBToFactor(-6);
    EXPECT_NEAR(DBToFactor(-6), 0.501, 0.001);
    EXPECT_FLOAT_EQ(data[5], jingleLevel);
    EXPECT_FLOAT_EQ(data[25], jingleLevel);
    EXPECT_FLOAT_EQ(data[40], 0.3f);

    // The song's peaks are cached now, a new file's are not: the ready entry's values are
    // there at once, the answer is false until the new one reports, which is passed on.
    Ref<IFilePlaylistItem> late = ConstantItem("late.wav", 5, 0.6f);
    Ref<IPeakAnalyzer> second(NewObject<TMultiPeakAnalyzer>(fInstance.Self(), 0,
        Timeline({ { Ref<IPlaylistItem>(song), 0, 0 }, { Ref<IPlaylistItem>(late), 14, 0 } })));
    sourcetest::TMessageLog secondMessages { fInstance.GetMessageDispatcher() };
    secondMessages.Observe(Ref<IObservable>(second));
    TSingleArray mixed(50, -1.0f);
    EXPECT_FALSE(second->GetData(12, 10, mixed));
    EXPECT_FLOAT_EQ(mixed[5], 0.3f);
    EXPECT_FLOAT_EQ(mixed[40], 0.3f);
    ASSERT_TRUE(secondMessages.WaitFor("DATA_READY"));
    ASSERT_TRUE(WaitForData(second, 12, 10, mixed));
    EXPECT_FLOAT_EQ(mixed[5], 0.3f);
    EXPECT_FLOAT_EQ(mixed[40], 0.6f);

    Ref<IPeakAnalyzer> empty(NewObject<TMultiPeakAnalyzer>(fInstance.Self(), 7, list));
    TSingleArray zeros(5, -1.0f);
    EXPECT_TRUE(empty->GetData(0, 10, zeros));
    EXPECT_EQ(zeros, TSingleArray(5, 0.0f));
}

TEST_F(PeakAnalyzersTest, AContainerGetsAMultiAnalyzerOverItsContent)
{
    Ref<TContainerPlaylistItem> container(NewObject<TContainerPlaylistItem>(fInstance.Self()));
    container->GetPlaylist()->Add(Ref<IPlaylistItem>(ConstantItem("first.wav", 2, 0.3f)));
    container->GetPlaylist()->Add(Ref<IPlaylistItem>(ConstantItem("second.wav", 2, 0.8f)));
    Ref<IPeakAnalyzer> analyzer = CreatePeakAnalyzer(
        fInstance.Self(), Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(container.get())));
    // The content one after the other (a dummy would answer full scale).
    TSingleArray data(40);
    ASSERT_TRUE(WaitForData(analyzer, 0, 10, data));
    EXPECT_FLOAT_EQ(data[5], 0.3f);
    EXPECT_FLOAT_EQ(data[30], 0.8f);
}

} // namespace
