// The sound-processing plugins: attaching and turning on and off (the state table),
// re-attachment on the same channel, the parameter records each built-in plugin hands
// its effect (read by a recorder wrapped around the layer's effects), the configuration
// form, and the downmix matrices measured on a channel.

#include "DSPTestSupport.h"

#include "audio/AdvancedCompressorDSPPlugin.h"
#include "audio/AmplificationDSPPlugin.h"
#include "audio/CompressorDSPPlugin.h"
#include "audio/CustomDownmixDSPPlugin.h"
#include "audio/DynamicAmplificationDSPPlugin.h"
#include "audio/EchoDelayDSPPlugin.h"
#include "audio/LeftChannelOnlyDSPPlugin.h"
#include "audio/RightChannelOnlyDSPPlugin.h"
#include "audio/StereoToMonoDSPPlugin.h"

#include "core/ConfigStringList.h"
#include "core/RuntimeExceptions.h"
#include "core/UpdateScope.h"

#include <cmath>

using namespace dsptest;

namespace {

class DSPPluginTest : public ::testing::Test {
protected:
    DSPPluginTest()
    {
        fInstance.UseFactory(&fFactory);
        fInstance.UseSystemLog(&fLog);
        TFXRecorder::Get().Wrap();
        TFXRecorder::Get().Clear();
        TFXRecorder::Get().Refuse(false);
        fChannel = fSource.Create();
    }
    ~DSPPluginTest() override { audiolib::FreeChannel(fChannel); }

    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }
    template <class T> Ref<T> Make() { return Ref<T>(NewObject<T>(Instance())); }

    // The cells of every record given so far.
    std::vector<std::vector<std::uint32_t>> Records()
    {
        std::vector<std::vector<std::uint32_t>> out;
        for (const auto& call : TFXRecorder::Get().Calls())
            out.push_back(call.Cells);
        return out;
    }

    TFactoryStub fFactory;
    TMemorySystemLog fLog;
    TInstanceStub<> fInstance;
    TConstant fSource;
    audiolib::THandle fChannel = 0;
};

// A DSP procedure that notes the first sample it sees.
void Probe(audiolib::THandle, audiolib::THandle, float* ioSamples, std::uint32_t, void* iUser)
{
    *static_cast<float*>(iUser) = ioSamples[0];
}

} // namespace

TEST_F(DSPPluginTest, StateTableInstallsExactlyWhenAttachedAndTurnedOn)
{
    Ref<IBassDSPPlugin> plugin = Make<TAmplificationDSPPlugin>();
    Ref<IParameterizedDSPPlugin>(Supports<IParameterizedDSPPlugin>(plugin))->SetParameter(0, -6.0);
    struct TStep {
        const char* What;
        int Live; // effects installed after the step
        float Level; // the channel's output level after it
    };
    const float half = std::pow(10.0f, -6.0f / 20);
    const TStep table[] = {
        { "attach", 0, 1.0f }, // Idle -> Waiting: recorded, nothing installed
        { "activate", 1, half }, // Waiting -> Running
        { "deactivate", 0, 1.0f }, // Running -> Waiting
        { "detach", 0, 1.0f }, // Waiting -> Idle
        { "activate", 0, 1.0f }, // Idle -> Armed
        { "attach", 1, half }, // Armed -> Running
        { "attach0", 0, 1.0f }, // Running -> Armed
    };
    for (const TStep& step : table) {
        const std::string what = step.What;
        if (what == "attach")
            plugin->Attach(fChannel, 0);
        else if (what == "attach0")
            plugin->Attach(0, 0);
        else if (what == "detach")
            plugin->Detach();
        else
            plugin->SetActive(what == "activate");
        EXPECT_EQ(TFXRecorder::Get().Live(), step.Live) << what;
        EXPECT_NEAR(ReadFrame(fChannel, 2)[0], step.Level, 1e-6) << what;
    }
    // Parameters set while not running are only stored; they reach the effect at install.
    Supports<IParameterizedDSPPlugin>(plugin)->SetParameter(0, -12.0);
    plugin->Attach(fChannel, 0);
    EXPECT_NEAR(ReadFrame(fChannel, 2)[0], std::pow(10.0f, -12.0f / 20), 1e-6);
    plugin->SetActive(false);
    EXPECT_EQ(TFXRecorder::Get().Live(), 0);
}

TEST_F(DSPPluginTest, ReattachOnTheSameChannelOnlyMovesThePriority)
{
    Ref<IBassDSPPlugin> plugin = Make<TAmplificationDSPPlugin>();
    Supports<IParameterizedDSPPlugin>(plugin)->SetParameter(0, -6.0);
    plugin->SetActive(true);
    float seen = 0;
    ASSERT_NE(audiolib::AddDSP(fChannel, &Probe, &seen, -2), 0u);
    plugin->Attach(fChannel, 0); // before the probe
    ReadFrame(fChannel, 2);
    EXPECT_NEAR(seen, std::pow(10.0f, -6.0f / 20), 1e-6);
    const int created = TFXRecorder::Get().Created();
    const std::size_t records = Records().size();
    plugin->Attach(fChannel, -6); // after the probe now
    ReadFrame(fChannel, 2);
    EXPECT_FLOAT_EQ(seen, 1.0f);
    // The same effect, moved: nothing made anew, no parameters sent again.
    EXPECT_EQ(TFXRecorder::Get().Created(), created);
    EXPECT_EQ(TFXRecorder::Get().Live(), 1);
    EXPECT_EQ(Records().size(), records);
    // A reinstallation (off and on) keeps the new priority.
    plugin->SetActive(false);
    plugin->SetActive(true);
    ReadFrame(fChannel, 2);
    EXPECT_FLOAT_EQ(seen, 1.0f);
    // Another channel: the effect leaves the old one first.
    TConstant other;
    const audiolib::THandle second = other.Create();
    plugin->Attach(second, 0);
    EXPECT_EQ(TFXRecorder::Get().Live(), 1);
    EXPECT_NEAR(ReadFrame(fChannel, 2)[0], 1.0f, 1e-6);
    EXPECT_NEAR(ReadFrame(second, 2)[0], std::pow(10.0f, -6.0f / 20), 1e-6);
    // Meters: none unattached; attached, they measure.
    EXPECT_TRUE(plugin->GetLevelBefore());
    plugin->Detach();
    EXPECT_FALSE(plugin->GetLevelBefore());
    EXPECT_FALSE(plugin->GetLevelAfter());
    audiolib::FreeChannel(second);
}

TEST_F(DSPPluginTest, EveryBuiltInPluginHandsItsEffectTheRecordItExpects)
{
    // The records of fresh plugins: the selector -1 at its place, factors for dB values
    // that the effect takes as factors.
    struct TCase {
        Ref<IBassDSPPlugin> Plugin;
        std::vector<float> Cells; // NAN: the selector -1
        std::vector<int> Ints; // indexes of integer cells (the selector, booleans)
    };
    const float all = NAN;
    std::vector<TCase> cases = {
        { Make<TAmplificationDSPPlugin>(), { all, 1.0f }, { 0 } },
        { Make<TDynamicAmplificationDSPPlugin>(),
            { std::pow(10.0f, -0.5f / 20), std::pow(10.0f, -30.0f / 20), 0.01f, 1.0f, 0.35f, all },
            { 5 } },
        { Make<TCompressorDSPPlugin>(), { std::pow(10.0f, -15.0f / 20), 10.0f, 50.0f, all },
            { 3 } },
        { Make<TAdvancedCompressorDSPPlugin>(), { 0.0f, -15.0f, 3.0f, 10.0f, 50.0f, all }, { 5 } },
        { Make<TEchoDelayDSPPlugin>(), { 0.0f, 1.0f, 0.0f, 2.0f, 0.0f, all }, { 4, 5 } },
    };
    for (TCase& c : cases) {
        TFXRecorder::Get().Clear();
        c.Plugin->SetActive(true);
        c.Plugin->Attach(fChannel, 0);
        const auto records = Records();
        ASSERT_EQ(records.size(), 1u) << c.Plugin->GetCaption().toStdString();
        const std::vector<std::uint32_t>& cells = records[0];
        ASSERT_EQ(cells.size(), c.Cells.size());
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const bool isInt = std::find(c.Ints.begin(), c.Ints.end(), int(i)) != c.Ints.end();
            if (std::isnan(c.Cells[i]))
                EXPECT_EQ(static_cast<std::int32_t>(cells[i]), -1) << i;
            else if (isInt)
                EXPECT_EQ(cells[i], static_cast<std::uint32_t>(c.Cells[i])) << i;
            else
                EXPECT_NEAR(CellFloat(cells[i]), c.Cells[i], 1e-5)
                    << c.Plugin->GetCaption().toStdString() << " " << i;
        }
        c.Plugin->Detach();
    }
    // ptDBAsLinear at and below -999 dB is factor 0; -200 dB is 1e-10; booleans are 1.
    Ref<IBassDSPPlugin> amp = Make<TAmplificationDSPPlugin>();
    amp->SetActive(true);
    amp->Attach(fChannel, 0);
    auto params = Supports<IParameterizedDSPPlugin>(amp);
    TFXRecorder::Get().Clear();
    params->SetParameter(0, -200.0);
    params->SetParameter(0, -999.0);
    params->SetParameter(0, -1200.0);
    Ref<IBassDSPPlugin> echo = Make<TEchoDelayDSPPlugin>();
    echo->SetActive(true);
    echo->Attach(fChannel, -3);
    Supports<IParameterizedDSPPlugin>(echo)->SetParameter(4, true);
    const auto records = Records();
    ASSERT_EQ(records.size(), 5u);
    EXPECT_NEAR(CellFloat(records[0][1]), 1e-10f, 1e-15f);
    EXPECT_EQ(CellFloat(records[1][1]), 0.0f);
    EXPECT_EQ(CellFloat(records[2][1]), 0.0f);
    EXPECT_EQ(records[4][4], 1u);
}

TEST_F(DSPPluginTest, AnEqualValueChangesNothingAndIndexesAreChecked)
{
    Ref<IBassDSPPlugin> plugin = Make<TCompressorDSPPlugin>();
    plugin->SetActive(true);
    plugin->Attach(fChannel, 0);
    auto params = Supports<IParameterizedDSPPlugin>(plugin);
    TFXRecorder::Get().Clear();
    params->SetParameter(1, 10.0); // the default
    EXPECT_TRUE(Records().empty());
    params->SetAllParameters({ -15.0, 10.0, 50.0, 99.0 }); // extra values are ignored
    EXPECT_TRUE(Records().empty());
    EXPECT_THROW(params->GetParameter(3), ERangeError);
    EXPECT_THROW(params->SetParameter(-1, 1.0), ERangeError);
    // A short array raises, after the values before the gap were taken and applied.
    EXPECT_THROW(params->SetAllParameters({ -20.0, 20.0 }), ERangeError);
    EXPECT_DOUBLE_EQ(params->GetParameter(1).toDouble(), 20.0);
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_NEAR(CellFloat(Records()[0][1]), 20.0f, 1e-6);
    // The list of definitions is that of the effect.
    const TDSPParameterList list = params->GetParameterList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].Name, QStringLiteral("Threshold"));
    EXPECT_EQ(list[0].ParamType, ptDBAsLinear);
    EXPECT_DOUBLE_EQ(list[2].MaxValue.toDouble(), 5000.0);
}

TEST_F(DSPPluginTest, ConfigurationKeepsParametersUnderTheirNames)
{
    Ref<IBassDSPPlugin> echo = Make<TEchoDelayDSPPlugin>();
    Supports<IParameterizedDSPPlugin>(echo)->SetParameter(4, true);
    Supports<IParameterizedDSPPlugin>(echo)->SetParameter(3, 0.5);
    Ref<IConfigValues> written = echo->GetConfig();
    EXPECT_EQ(written->ReadString(QStringLiteral("Stereo"), {}), QStringLiteral("on"));
    EXPECT_EQ(written->ReadString(QStringLiteral("Delay"), {}), QStringLiteral("0.5"));
    EXPECT_EQ(written->ReadString(QStringLiteral("Enabled"), {}), QStringLiteral("on"));
    // Loading: a missing key keeps the default; "off" reads as false.
    Ref<IBassDSPPlugin> loaded = Make<TEchoDelayDSPPlugin>();
    Ref<IConfigValues> config(TConfigStringList::Create());
    config->WriteOnOff(QStringLiteral("Stereo"), false);
    config->WriteFloat(QStringLiteral("Feedback"), 0.25);
    loaded->SetConfig(config);
    const TDSPParameterValues values
        = Supports<IParameterizedDSPPlugin>(loaded)->GetAllParameters();
    EXPECT_DOUBLE_EQ(values[2].toDouble(), 0.25);
    EXPECT_DOUBLE_EQ(values[3].toDouble(), 2.0);
    EXPECT_EQ(values[4].typeId(), QMetaType::Bool);
    EXPECT_FALSE(values[4].toBool());
    // The amplification's caption carries its volume.
    Ref<IBassDSPPlugin> amp = Make<TAmplificationDSPPlugin>();
    EXPECT_EQ(amp->GetCaption(), QStringLiteral("Amplification - 0.00 dB"));
    Supports<IParameterizedDSPPlugin>(amp)->SetParameter(0, -6.5);
    EXPECT_EQ(amp->GetCaption(), QStringLiteral("Amplification - -6.50 dB"));
    // Capabilities: the AGC is for streams only.
    EXPECT_FALSE(Make<TDynamicAmplificationDSPPlugin>()->GetCapabilities().Contains(pcHandleFile));
    EXPECT_FALSE(Supports<IBassFileDSPPlugin>(Make<TDynamicAmplificationDSPPlugin>()));
    EXPECT_TRUE(Supports<IBassFileDSPPlugin>(Make<TCompressorDSPPlugin>()));
}

TEST_F(DSPPluginTest, ARefusedRecordIsLoggedWithItsCellsAndTheEffectStays)
{
    Ref<IBassDSPPlugin> plugin = Make<TCompressorDSPPlugin>();
    plugin->SetActive(true);
    plugin->Attach(fChannel, 0);
    fLog.Clear();
    TFXRecorder::Get().Refuse(true);
    Supports<IParameterizedDSPPlugin>(plugin)->SetParameter(2, 75.5);
    TFXRecorder::Get().Refuse(false);
    const auto entries = fLog.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Category, lcError);
    EXPECT_TRUE(entries[0].Message.startsWith(QStringLiteral("BASS_FXSetParameters: ")))
        << entries[0].Message.toStdString();
    EXPECT_TRUE(
        entries[0].Message.endsWith(QStringLiteral("(Compressor). Parameters: -15 10 75.5 -1")))
        << entries[0].Message.toStdString();
    EXPECT_EQ(TFXRecorder::Get().Live(), 1);
}

TEST_F(DSPPluginTest, DownmixMatricesFoldPairsOnTheChannel)
{
    // Stereo: left 0.25, right 0.5.
    struct TSamples {
        static std::uint32_t Proc(audiolib::THandle, void* oBuffer, std::uint32_t iLength, void*)
        {
            auto* f = static_cast<float*>(oBuffer);
            for (std::uint32_t i = 0; i < iLength / 4; ++i)
                f[i] = (i % 6 + 1) * 0.125f; // channel c of six: (c + 1) / 8
            return iLength;
        }
    };
    const audiolib::THandle six = audiolib::CreateProcStream(44100, 6,
        audiolib::flags::SampleFloat | audiolib::flags::StreamDecode, &TSamples::Proc, nullptr);
    struct TCase {
        Ref<IBassDSPPlugin> Plugin;
        std::vector<float> Out;
    };
    const float a = 0.125f, b = 0.25f, c = 0.375f, d = 0.5f, e = 0.625f, f = 0.75f;
    std::vector<TCase> cases = {
        { Make<TLeftChannelOnlyDSPPlugin>(), { a, a, c, c, e, e } },
        { Make<TRightChannelOnlyDSPPlugin>(), { b, b, d, d, f, f } },
        { Make<TStereoToMonoDSPPlugin>(), { a + b, a + b, c + d, c + d, e + f, e + f } },
        { Make<TCustomDownmixDSPPlugin>(), { a, b, c, d, e, f } },
    };
    for (TCase& t : cases) {
        t.Plugin->SetActive(true);
        t.Plugin->Attach(six, 0);
        const std::vector<float> frame = ReadFrame(six, 6);
        for (std::size_t i = 0; i < 6; ++i)
            EXPECT_FLOAT_EQ(frame[i], t.Out[i]) << t.Plugin->GetCaption().toStdString() << " " << i;
        t.Plugin->Detach();
    }
    audiolib::FreeChannel(six);
    // The masks handed over: 3, 3, 12, 12 ... for stereo to mono.
    TFXRecorder::Get().Clear();
    Ref<IBassDSPPlugin> mono = Make<TStereoToMonoDSPPlugin>();
    mono->SetActive(true);
    mono->Attach(fChannel, 0);
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(Records()[0][0], 3u);
    EXPECT_EQ(Records()[0][1], 3u);
    EXPECT_EQ(Records()[0][2], 12u);
    EXPECT_EQ(Records()[0][29], 3u << 28);
}

TEST_F(DSPPluginTest, CustomDownmixStoresMasksAndAlwaysHandsOverASetMatrix)
{
    Ref<IBassDSPPlugin> plugin = Make<TCustomDownmixDSPPlugin>();
    Ref<IConfigValues> config = plugin->GetConfig();
    for (int k = 1; k <= 30; ++k)
        EXPECT_EQ(config->ReadInteger(QStringLiteral("Channel%1").arg(k), -7),
            static_cast<std::int32_t>(1u << (k - 1)))
            << k;
    plugin->SetActive(true);
    plugin->Attach(fChannel, 0);
    auto custom = Supports<ICustomDownmixDSPPlugin>(plugin);
    TFXRecorder::Get().Clear();
    custom->SetMatrix(custom->GetMatrix()); // unchanged, still handed over
    ASSERT_EQ(Records().size(), 1u);
    TDownmixMatrix matrix {};
    matrix[0][0] = matrix[0][1] = true; // left out: both inputs; right out: nothing
    custom->SetMatrix(matrix);
    EXPECT_EQ(Records().back()[0], 3u);
    EXPECT_EQ(Records().back()[1], 0u);
    EXPECT_EQ(plugin->GetConfig()->ReadInteger(QStringLiteral("Channel2"), -7), 0);
    fSource.Value = 0.25f;
    const std::vector<float> frame = ReadFrame(fChannel, 2);
    EXPECT_FLOAT_EQ(frame[0], 0.5f);
    EXPECT_FLOAT_EQ(frame[1], 0.0f);
    // Loading restarts and hands the stored matrix over; a missing key keeps the entry.
    Ref<IConfigValues> stored(TConfigStringList::Create());
    stored->WriteInteger(QStringLiteral("Channel1"), 2);
    plugin->SetConfig(stored);
    EXPECT_EQ(Records().back()[0], 2u);
    EXPECT_EQ(Records().back()[1], 0u);
}
