// The legacy DSP plugin kind: on this platform installing one raises the "not supported"
// text and leaves the audio as it was; with a stand-in plugin layer, the registry refuses
// a second load of one file (in any letter case), starts the layer with the first load and
// stops it with the last release, and a new file restarts a running plugin.

#include "DSPTestSupport.h"

#include "audio/BassWADSPPlugin.h"
#include "audio/WADSPPluginRegistry.h"

#include "core/Exception.h"

#include "support/TestSupport.h"

using namespace dsptest;

namespace {

// The log lives in the test, not in the layer, because the registry takes ownership of the layer
// and the test still has to read the calls.
struct TLayerLog {
    QStringList Calls;
};

// Writes down the calls that matter as text, in order. Load hands out 1, 2, 3 and so on without
// starting again after Free, so a handle in the log identifies one particular load.
class TStandInLayer : public TWADSPBackend {
public:
    explicit TStandInLayer(TLayerLog& iLog)
        : fLog(iLog)
    {
    }
    void Init() override { fLog.Calls << QStringLiteral("Init"); }
    std::uint32_t Load(const QString& iFilename) override
    {
        fLog.Calls << QStringLiteral("Load ") + iFilename;
        return ++fNext;
    }
    void FreeDSP(std::uint32_t iHandle) override
    {
        fLog.Calls << QStringLiteral("FreeDSP %1").arg(iHandle);
    }
    void Free() override { fLog.Calls << QStringLiteral("Free"); }
    std::uint32_t Start(
        std::uint32_t iHandle, std::int32_t iModule, std::uint32_t, std::int32_t iPriority) override
    {
        fLog.Calls << QStringLiteral("Start %1 %2 %3").arg(iHandle).arg(iModule).arg(iPriority);
        // The result differs from the handles given by Load, so a test that finds 1 in GetHandle
        // knows it is the load handle and not this value.
        return 100 + iHandle;
    }
    void Config(std::uint32_t) override { }

private:
    TLayerLog& fLog;
    std::uint32_t fNext = 0;
};

// Plugins made here attach to a real decoding channel but load through the process-wide registry.
// A test either leaves the registry's backend as it is, to see the platform's refusal, or installs
// a TStandInLayer and compares the recorded calls.
class BassWADSPPluginTest : public ::testing::Test {
protected:
    BassWADSPPluginTest()
    {
        fInstance.UseFactory(&fFactory);
        fInstance.UseSystemLog(&fLog);
        fChannel = fSource.Create();
    }
    ~BassWADSPPluginTest() override
    {
        audiolib::FreeChannel(fChannel);
        TWADSPPluginRegistry::Instance().SetBackend(nullptr);
    }
    Ref<TBassWADSPPlugin> Make(const QString& iFilename)
    {
        Ref<TBassWADSPPlugin> plugin(NewObject<TBassWADSPPlugin>(fInstance.Instance()));
        plugin->SetFilename(iFilename);
        return plugin;
    }
    // What turning the plugin on logged as an error (the plugin logs, never raises).
    QString ActivationError(const Ref<TBassWADSPPlugin>& iPlugin)
    {
        const std::size_t before = fLog.Entries().size();
        iPlugin->SetActive(true);
        const auto entries = fLog.Entries();
        // With nothing logged the result is empty, which fails the endsWith checks of the callers.
        return entries.size() > before ? entries.back().Message : QString();
    }

    TFactoryStub fFactory;
    TMemorySystemLog fLog;
    TInstanceStub<> fInstance;
    TConstant fSource;
    audiolib::THandle fChannel = 0;
};

} // namespace

TEST_F(BassWADSPPluginTest, InstallingOneHereSaysItIsNotSupportedAndTheAudioPasses)
{
    Ref<TBassWADSPPlugin> plugin = Make(QStringLiteral("C:\\Program Files\\DSP\\dsp_stereo.dll"));
    plugin->Attach(fChannel, 0);
    EXPECT_TRUE(ActivationError(plugin).endsWith(TWADSPBackend::UnsupportedMessage()))
        << fLog.Lines().join(u'\n').toStdString();
    EXPECT_TRUE(TWADSPBackend::UnsupportedMessage().contains(
        QStringLiteral("not supported on this platform")));
    EXPECT_EQ(plugin->GetHandle(), 0u);
    // A failed installation must not leave an entry behind, or the file would count as in use from
    // then on.
    EXPECT_EQ(TWADSPPluginRegistry::Instance().Count(), 0u);
    EXPECT_NEAR(ReadFrame(fChannel, 2)[0], 1.0f, 1e-6);
    EXPECT_EQ(plugin->GetCaption(), QStringLiteral("Winamp DSP Plugin (dsp_stereo.dll)"))
        << "the file name without its folder, from a Windows path too";
    Ref<IConfigValues> config = plugin->GetConfig();
    // The configuration keeps the whole path although the caption shows only the file name.
    EXPECT_EQ(config->ReadString(QStringLiteral("Filename"), {}),
        QStringLiteral("C:\\Program Files\\DSP\\dsp_stereo.dll"));
}

TEST_F(BassWADSPPluginTest, OneFileRunsOnceAndTheLayerLivesWhileAnyIsLoaded)
{
    TLayerLog layer;
    TWADSPPluginRegistry::Instance().SetBackend(std::make_unique<TStandInLayer>(layer));
    Ref<TBassWADSPPlugin> first = Make(QStringLiteral("/plugins/Echo.dll"));
    // Only the letter case differs from the first path, so both must count as one file.
    Ref<TBassWADSPPlugin> second = Make(QStringLiteral("/PLUGINS/echo.DLL"));
    first->Attach(fChannel, -3);
    first->SetActive(true);
    second->Attach(fChannel, -6);
    EXPECT_TRUE(ActivationError(second).endsWith(QStringLiteral(": Plugin is already in use.")))
        << fLog.Lines().join(u'\n').toStdString();
    EXPECT_EQ(first->GetHandle(), 1u) << "the first keeps running";
    EXPECT_EQ(second->GetHandle(), 0u);

    // The old file is released before the new one is loaded. It was the only one loaded, so the
    // log shows FreeDSP 1, Free, Init, Load: the layer stops and starts again.
    first->SetFilename(QStringLiteral("/plugins/other.dll"));
    EXPECT_EQ(first->GetHandle(), 2u) << "a new file restarts it at once";
    // The second plugin is still switched on after its refusal, so it has to go off and on again
    // to make another attempt.
    second->SetActive(false);
    second->SetActive(true);
    EXPECT_EQ(second->GetHandle(), 3u) << "the file is free again";
    // The two plugins let go in different ways, one by being turned off and one by losing its
    // channel; both must release their file.
    first->SetActive(false);
    second->Detach();
    EXPECT_EQ(TWADSPPluginRegistry::Instance().Count(), 0u);
    // The first plugin kept its channel and priority while off, so it starts again at -3 with the
    // new handle 4.
    first->SetActive(true);
    // The refused attempt appears nowhere in this list: the registry turned it down before calling
    // the layer. Free comes only after the last handle is released, so FreeDSP 2 is followed by
    // FreeDSP 3 and not by Free.
    EXPECT_EQ(layer.Calls,
        QStringList({ "Init", "Load /plugins/Echo.dll", "Start 1 0 -3", "FreeDSP 1", "Free", "Init",
            "Load /plugins/other.dll", "Start 2 0 -3", "Load /PLUGINS/echo.DLL", "Start 3 0 -6",
            "FreeDSP 2", "FreeDSP 3", "Free", "Init", "Load /plugins/other.dll", "Start 4 0 -3" }));
    // Released here, while the log that the layer writes to still exists.
    first->SetActive(false);
}

TEST_F(BassWADSPPluginTest, ReleasingAHandleThatIsNotLoadedRaises)
{
    try {
        TWADSPPluginRegistry::Instance().Release(42);
        // Reached only when Release returns normally. The exception is caught by hand because its
        // text is checked too.
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("ReleaseWADSPPlugin: Invalid handle"));
    }
}
