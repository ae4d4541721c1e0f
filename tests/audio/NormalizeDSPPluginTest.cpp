// The normalize plugins: the gain factor each hands the volume effect for measured levels
// (a table, with the levels of silence and the limit of the gain), the default target
// from the settings, and a preprocessing that measures a channel with the loudness
// analyzer.

#include "DSPTestSupport.h"

#include "audio/BassLoudnessAnalyzer.h"
#include "audio/NormalizeLoudnessDSPPlugin.h"
#include "audio/NormalizePeakDSPPlugin.h"
#include "audio/NormalizeTruePeakDSPPlugin.h"
#include "app/IniFileConfiguration.h"

#include "support/TestSupport.h"
#include "support/ToolRunner.h"

#include <cmath>
#include <string>
#include <typeinfo>

using namespace dsptest;

namespace {

// A plugin whose measured levels the test sets.
template <class T> class TWithLevels : public T {
public:
    static const TClassInfo& ClassInfo()
    {
        static const std::string sName = std::string("TWithLevels_") + typeid(T).name();
        static const TClassInfo sInfo = TClassInfo::Of<TWithLevels, T>(sName.c_str(), Attributes());
        return sInfo;
    }
    using T::T;
    void SetLevels(double iPeak, double iTruePeak, double iLoudness)
    {
        this->fLoudnessInfo.Levels = { iPeak, iTruePeak, iLoudness };
    }
};

// A factory that hands out the loudness analyzer.
class TAnalyzerFactory : public TFactoryStub {
public:
    const Ref<IInstanceData>* Instance = nullptr;
    Ref<IInterface> TryCreateObject(const TGUID& iGUID, std::int32_t) override
    {
        if (iGUID != ILoudnessAnalyzer::IID)
            return {};
        return Ref<IInterface>(
            static_cast<ILoudnessAnalyzer*>(NewObject<TBassLoudnessAnalyzer>(*Instance)));
    }
};

class NormalizeDSPPluginTest : public ::testing::Test {
protected:
    NormalizeDSPPluginTest()
        : fConfig(TIniFileConfiguration::Create(fDir.Path()))
    {
        fFactory.Instance = &fInstance.Instance();
        fInstance.UseFactory(&fFactory);
        fInstance.UseSystemLog(&fLog);
        fInstance.UseConfig(fConfig.get());
        TFXRecorder::Get().Wrap();
        TFXRecorder::Get().Clear();
        TFXRecorder::Get().Refuse(false);
        fChannel = fSource.Create();
    }
    ~NormalizeDSPPluginTest() override { audiolib::FreeChannel(fChannel); }

    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }
    // The factor the plugin hands its effect when it is turned on.
    float FactorOf(const Ref<IBassDSPPlugin>& iPlugin)
    {
        TFXRecorder::Get().Clear();
        iPlugin->Attach(fChannel, 0);
        iPlugin->SetActive(true);
        const auto calls = TFXRecorder::Get().Calls();
        iPlugin->SetActive(false);
        iPlugin->Detach();
        if (calls.empty() || calls.back().Cells.size() < 2)
            return -1;
        EXPECT_EQ(static_cast<std::int32_t>(calls.back().Cells[0]), -1);
        return CellFloat(calls.back().Cells[1]);
    }
    template <class T>
    Ref<IBassDSPPlugin> Make(std::optional<TLevelsByType> iLevels, double iTarget)
    {
        auto* plugin = NewObject<TWithLevels<T>>(Instance());
        Ref<IBassDSPPlugin> ref(static_cast<IBassDSPPlugin*>(plugin));
        if (iLevels)
            plugin->SetLevels((*iLevels)[0], (*iLevels)[1], (*iLevels)[2]);
        Supports<IParameterizedDSPPlugin>(ref)->SetParameter(0, iTarget);
        return ref;
    }

    testsupport::TempDir fDir;
    Ref<TIniFileConfiguration> fConfig;
    TAnalyzerFactory fFactory;
    TMemorySystemLog fLog;
    TInstanceStub<> fInstance;
    TConstant fSource;
    audiolib::THandle fChannel = 0;
};

float DB(double iDB)
{
    return static_cast<float>(std::pow(10.0, iDB / 20));
}

} // namespace

TEST_F(NormalizeDSPPluginTest, GainFactorsForMeasuredLevels)
{
    enum TKind { Peak, TruePeak, Loudness };
    struct TCase {
        const char* Title;
        TKind Kind;
        std::optional<TLevelsByType> Levels; // none: no preprocessing
        double Target;
        float Factor;
    };
    const TCase cases[] = {
        { "peak -6 dBFS to 0", Peak, TLevelsByType { -6, -5, -20 }, 0, DB(6) },
        { "no preprocessing: the peak counts as 0", Peak, std::nullopt, 0, 1.0f },
        { "silent peak: no gain", Peak, TLevelsByType { -999, -999, -1000 }, 0, 1.0f },
        { "unknown peak: no gain", Peak, TLevelsByType { -1000, -1000, -1000 }, 0, 1.0f },
        { "gain capped at +40 dB", Peak, TLevelsByType { -80, -80, -90 }, 0, DB(40) },
        { "true peak -4 dBTP to -1", TruePeak, TLevelsByType { -5, -4, -20 }, -1, DB(3) },
        { "silent true peak: no gain", TruePeak, TLevelsByType { -999, -999, -1000 }, -1, 1.0f },
        { "loudness -30 to -23 with -3 dBTP: the ceiling", Loudness,
            TLevelsByType { -3.5, -3, -30 }, -23, DB(2) },
        { "loudness -30 to -23 with -10 dBTP: the full gain", Loudness,
            TLevelsByType { -10.5, -10, -30 }, -23, DB(7) },
        { "gain equal to the ceiling", Loudness, TLevelsByType { -9, -8, -30 }, -23, DB(7) },
        { "no preprocessing: the target itself", Loudness, std::nullopt, -23, DB(-23) },
        { "silence: no gain", Loudness, TLevelsByType { -999, -999, -1000 }, -23, 1.0f },
        { "very quiet: capped at +40 dB", Loudness, TLevelsByType { -70, -69, -80 }, -23, DB(40) },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Title);
        Ref<IBassDSPPlugin> plugin = c.Kind == Peak
            ? Make<TNormalizePeakDSPPlugin>(c.Levels, c.Target)
            : c.Kind == TruePeak ? Make<TNormalizeTruePeakDSPPlugin>(c.Levels, c.Target)
                                 : Make<TNormalizeLoudnessDSPPlugin>(c.Levels, c.Target);
        const float factor = FactorOf(plugin);
        EXPECT_TRUE(std::isfinite(factor));
        EXPECT_NEAR(factor, c.Factor, c.Factor * 1e-5);
    }
}

TEST_F(NormalizeDSPPluginTest, TheTargetDefaultsToTheSettingWhenThePluginIsMade)
{
    const QString category = QStringLiteral("Quorvane");
    const QString section = QStringLiteral("Normalization");
    auto target = [&](Ref<IBassDSPPlugin> iPlugin) {
        return Supports<IParameterizedDSPPlugin>(iPlugin)->GetParameter(0).toDouble();
    };
    auto make = [&]<class T>() {
        return Ref<IBassDSPPlugin>(static_cast<IBassDSPPlugin*>(NewObject<T>(Instance())));
    };
    Ref<IBassDSPPlugin> before = make.operator()<TNormalizePeakDSPPlugin>();
    EXPECT_EQ(target(before), 0);
    EXPECT_EQ(target(make.operator()<TNormalizeTruePeakDSPPlugin>()), -1);
    EXPECT_EQ(target(make.operator()<TNormalizeLoudnessDSPPlugin>()), -23);
    fConfig->WriteFloat(category, section, QStringLiteral("PeakTargetLevel"), -3);
    fConfig->WriteFloat(category, section, QStringLiteral("LoudnessTargetLevel"), -16);
    EXPECT_EQ(target(make.operator()<TNormalizePeakDSPPlugin>()), -3);
    EXPECT_EQ(target(make.operator()<TNormalizeLoudnessDSPPlugin>()), -16);
    EXPECT_EQ(target(before), 0);
    const auto list = Supports<IParameterizedDSPPlugin>(before)->GetParameterList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Name, QStringLiteral("TargetLevel"));
    EXPECT_EQ(list[0].ParamType, ptDB);
    EXPECT_TRUE(before->GetCapabilities().Contains(pcNeedsPreprocessing));
    EXPECT_FALSE(before->GetCapabilities().Contains(pcHandleStream));
    EXPECT_FALSE(Supports<IBassStreamDSPPlugin>(before));
}

TEST_F(NormalizeDSPPluginTest, PreprocessingMeasuresTheChannel)
{
    // A -6 dBFS square wave, one second.
    const QString file = fDir.File("square.wav");
    {
        const QString source = QStringLiteral("aevalsrc=0.5*sgn(sin(2*PI*441*t)):s=44100:d=1");
        ASSERT_EQ(
            RunTool("ffmpeg",
                { "-v", "error", "-y", "-f", "lavfi", "-i", source, "-c:a", "pcm_f32le", file })
                .ExitCode,
            0);
    }
    const audiolib::THandle channel
        = audiolib::CreateFileStream(file, audiolib::flags::StreamDecode);
    ASSERT_NE(channel, 0u);
    Ref<IBassDSPPlugin> plugin(
        static_cast<IBassDSPPlugin*>(NewObject<TNormalizePeakDSPPlugin>(Instance())));
    Supports<IBassFileDSPPlugin>(plugin)->Preprocess(channel, {});
    audiolib::FreeChannel(channel);
    EXPECT_NEAR(FactorOf(plugin), 2.0f, 1e-3);

    // Without an analyzer the preprocessing fails and the levels stay.
    fInstance.UseFactory(nullptr);
    Ref<IBassDSPPlugin> other(
        static_cast<IBassDSPPlugin*>(NewObject<TNormalizePeakDSPPlugin>(Instance())));
    EXPECT_THROW(Supports<IBassFileDSPPlugin>(other)->Preprocess(fChannel, {}), Exception);
    EXPECT_FLOAT_EQ(FactorOf(other), 1.0f);
}
