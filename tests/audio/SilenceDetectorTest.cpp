// The silence detector: the detection on a state record (frames counted, the exact frame
// of the alarm, recovery on the first loud frame, the thresholds at the ends of the
// scale), and the plugin on a channel read by the test: its alarm and recovery actions
// run once each, a restart during an alarm carries it over, a detach ends it silently.

#include "DSPTestSupport.h"

#include "audio/SilenceDetectorDSPPlugin.h"
#include "audio/SilenceDetectorModule.h"
#include "app/ModuleList.h"
#include "app/actions/ActionList.h"

#include "core/ConfigIntf.h"
#include "core/TextRoutines.h"
#include "support/QueueBarrier.h"

#include <atomic>
#include <cmath>
#include <limits>

using namespace dsptest;

namespace {

// An action list that counts how often it was started.
class TCountingActionList : public TActionList {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TCountingActionList, TActionList>("TCountingActionList", Attributes());
        return sInfo;
    }
    using TActionList::TActionList;
    void ExecuteAsync(std::int32_t, std::int32_t) override { ++Runs; }
    std::atomic<int> Runs { 0 };
};

class TActionListFactory : public TFactoryStub {
public:
    const Ref<IInstanceData>* Instance = nullptr;
    Ref<IActionList> CreateActionList() override
    {
        return Ref<IActionList>(
            static_cast<IActionList*>(NewObject<TCountingActionList>(*Instance)));
    }
};

class TModulesInstance : public TInstanceStub<> {
public:
    Ref<IModuleList> GetModules() override { return Ref<IModuleList>(fModules.get()); }
    Ref<TModuleList> fModules { new TModuleList };
};

// Feeds the detection iFrames frames of one value on every channel.
void Feed(TSilenceDetectorState& ioState, float iValue, std::uint32_t iFrames)
{
    std::vector<float> buffer(std::size_t(iFrames) * ioState.Channels, iValue);
    TSilenceDetectorModule::Detect(
        ioState, buffer.data(), static_cast<std::uint32_t>(buffer.size()));
}

class SilenceDetectorTest : public ::testing::Test {
protected:
    SilenceDetectorTest()
    {
        fFactory.Instance = &fInstance.Instance();
        fInstance.UseFactory(&fFactory);
        fInstance.UseSystemLog(&fLog);
        fModule = Ref<TSilenceDetectorModule>(NewObject<TSilenceDetectorModule>(Instance()));
        fInstance.fModules->Add(Ref<IModule>(static_cast<IModule*>(fModule.get())));
        fChannel = fSource.Create();
    }
    ~SilenceDetectorTest() override
    {
        audiolib::FreeChannel(fChannel);
        fInstance.fModules->Clear();
    }
    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }

    // Reads iFrames frames of iValue through the channel (the detection runs in the read).
    void Play(float iValue, std::uint32_t iFrames)
    {
        fSource.Value = iValue;
        std::vector<float> buffer(std::size_t(iFrames) * 2);
        std::uint32_t done = 0;
        while (done < buffer.size() * 4) {
            const std::int32_t read = audiolib::ReadData(
                fChannel, reinterpret_cast<char*>(buffer.data()) + done, buffer.size() * 4 - done);
            ASSERT_GT(read, 0);
            done += static_cast<std::uint32_t>(read);
        }
    }
    static int Runs(const Ref<IActionList>& iList)
    {
        return dynamic_cast<TCountingActionList&>(*iList).Runs.load();
    }
    // Once every change the detection counted so far is posted and the plugin's queue has
    // handled it, the lists were started as often as they ever will be for it.
    void ExpectRuns(const Ref<ISilenceDetectorDSPPlugin>& iPlugin, int iAlarms, int iRecoveries)
    {
        fModule->PostPendingAlarms();
        EXPECT_TRUE(testsupport::PassQueues(
            fInstance.GetMessageDispatcher(), { Ref<IInterface>(iPlugin) }));
        EXPECT_EQ(Runs(iPlugin->GetSilenceActions()), iAlarms);
        EXPECT_EQ(Runs(iPlugin->GetRecoveryActions()), iRecoveries);
    }

    TActionListFactory fFactory;
    TMemorySystemLog fLog;
    TModulesInstance fInstance;
    Ref<TSilenceDetectorModule> fModule;
    TConstant fSource;
    audiolib::THandle fChannel = 0;
};

} // namespace

TEST_F(SilenceDetectorTest, DetectionCountsFramesFromTheLastLoudOne)
{
    struct TStep {
        float Value;
        std::uint32_t Frames;
        std::uint64_t Changes; // state changes after the step
    };
    struct TCase {
        const char* Title;
        std::uint32_t Channels;
        float ThresholdDB;
        std::vector<TStep> Steps;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::uint32_t d = 1000;
    const TCase cases[] = {
        { "silent from the start: the alarm at frame d exactly, once", 2, -20,
            { { 0, d, 0 }, { 0, 1, 1 }, { 0, 5 * d, 1 } } },
        { "mono counts the same frames", 1, -20, { { 0, d, 0 }, { 0, 1, 1 } } },
        { "six channels count the same frames", 6, -20, { { 0, d, 0 }, { 0, 1, 1 } } },
        { "a dip shorter than the duration, measured from the last loud frame", 2, -20,
            { { 0.5f, 10, 0 }, { 0.01f, d - 1, 0 }, { 0.5f, 1, 0 }, { 0.01f, d - 1, 0 },
                { 0.01f, 1, 1 } } },
        { "the first loud frame recovers at once", 2, -20,
            { { 0, d + 1, 1 }, { 0.2f, 1, 2 }, { 0.2f, d, 2 }, { 0, d - 1, 2 }, { 0, 1, 3 } } },
        { "threshold 0 dBFS: everything below full scale is quiet", 2, 0,
            { { 0.999f, d + 1, 1 }, { 1.0f, 1, 2 } } },
        { "threshold -999 dB: every value is loud", 2, -999, { { 0, 10 * d, 0 } } },
        { "NaN counts as loud", 2, -20, { { 0, d + 1, 1 }, { nan, 1, 2 } } },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Title);
        TSilenceDetectorState state;
        state.Channels = c.Channels;
        state.ThresholdLevelLinear = DBToFactor(c.ThresholdDB);
        state.AlarmDurationFrames = d;
        for (const TStep& step : c.Steps) {
            Feed(state, step.Value, step.Frames);
            EXPECT_EQ(state.Changes.load(), step.Changes);
        }
    }
    // A loud sample on one channel of the frame makes the frame loud.
    TSilenceDetectorState state;
    state.Channels = 2;
    state.ThresholdLevelLinear = DBToFactor(-20);
    state.AlarmDurationFrames = d;
    Feed(state, 0, d + 1);
    const float frame[2] = { 0.0f, -0.5f };
    TSilenceDetectorModule::Detect(state, frame, 2);
    EXPECT_EQ(state.Changes.load(), 2u);
    EXPECT_EQ(state.Position, d + 2);
    EXPECT_EQ(state.LastOverPosition, d + 1);
}

TEST_F(SilenceDetectorTest, AlarmAndRecoveryActionsRunOnceEach)
{
    Ref<ISilenceDetectorDSPPlugin> plugin(
        static_cast<ISilenceDetectorDSPPlugin*>(NewObject<TSilenceDetectorDSPPlugin>(Instance())));
    EXPECT_EQ(plugin->GetThreshold(), -20);
    EXPECT_EQ(plugin->GetDuration(), 10);
    plugin->SetDuration(0.01); // 441 frames at 44.1 kHz
    plugin->Attach(fChannel, 0);
    plugin->SetActive(true);
    Play(0, 441);
    Play(0, 1);
    Play(0, 4410);
    ExpectRuns(plugin, 1, 0);
    Play(0.5f, 1);
    Play(0.5f, 4410);
    ExpectRuns(plugin, 1, 1);

    // A restart during an alarm (a new threshold) carries the alarm over: no new alarm
    // while it stays silent, and one recovery when the sound comes back.
    Play(0, 442);
    ExpectRuns(plugin, 2, 1);
    plugin->SetThreshold(-30);
    Play(0.02f, 2000); // -34 dBFS: quiet for both thresholds
    ExpectRuns(plugin, 2, 1);
    Play(0.05f, 1); // -26 dBFS: loud for the new threshold only
    ExpectRuns(plugin, 2, 2);

    // A detach during an alarm ends it without a recovery; attached again, a silent
    // channel raises a new alarm after the full duration.
    Play(0, 442);
    ExpectRuns(plugin, 3, 2);
    plugin->Detach();
    Play(0.5f, 100);
    plugin->Attach(fChannel, 0);
    Play(0, 441);
    ExpectRuns(plugin, 3, 2);
    Play(0, 1);
    ExpectRuns(plugin, 4, 2);
    plugin->SetActive(false);
}

TEST_F(SilenceDetectorTest, SettingsPersistUnderTheirKeys)
{
    Ref<ISilenceDetectorDSPPlugin> plugin(
        static_cast<ISilenceDetectorDSPPlugin*>(NewObject<TSilenceDetectorDSPPlugin>(Instance())));
    plugin->SetThreshold(-35);
    plugin->SetDuration(2.5);
    Ref<IConfigValues> config = plugin->GetConfig();
    EXPECT_EQ(config->ReadInteger(QStringLiteral("Threshold"), 0), -35);
    EXPECT_EQ(config->ReadFloat(QStringLiteral("Duration"), 0), 2.5);
    Ref<ISilenceDetectorDSPPlugin> copy(
        static_cast<ISilenceDetectorDSPPlugin*>(NewObject<TSilenceDetectorDSPPlugin>(Instance())));
    copy->SetConfig(config);
    EXPECT_EQ(copy->GetThreshold(), -35);
    EXPECT_EQ(copy->GetDuration(), 2.5);
    EXPECT_EQ(copy->GetObjectClassID(), QStringLiteral("SilenceDetector"));
}
