// The plugin of the outside sound processor on a stand-in library built beside the tests:
// the audio through it, the preset at the first installation only, the FM output with its
// prefill and a library that claims more output than its buffer; without the library,
// or with one that lacks an export, the audio passes unchanged. The library is loaded
// once per process, and each test runs in a process of its own.

#include "DSPTestSupport.h"

#include "audio/StereoToolDSPPlugin.h"
#include "audio/StereoToolLibrary.h"

#include "support/TestSupport.h"

#include <dlfcn.h>

using namespace dsptest;

namespace {

class StereoToolDSPPluginTest : public ::testing::Test {
protected:
    StereoToolDSPPluginTest()
    {
        fInstance.UseFactory(&fFactory);
        fInstance.UseSystemLog(&fLog);
        fChannel = fSource.Create();
    }
    ~StereoToolDSPPluginTest() override { audiolib::FreeChannel(fChannel); }

    // The plugin, with the library of that name beside the tests (loaded by the first).
    Ref<TStereoToolDSPPlugin> Make(const char* iLibrary = "libfake_stereo_tool_complete.so")
    {
        fPath = testsupport::BesideExecutable(QString::fromLatin1(iLibrary));
        TStereoToolLibrary::Load(fPath);
        return Ref<TStereoToolDSPPlugin>(NewObject<TStereoToolDSPPlugin>(fInstance.Instance()));
    }
    // A stand-in export, from the library the plugin loaded.
    template <class T> T Fake(const char* iName)
    {
        void* library = dlopen(fPath.toLocal8Bit().constData(), RTLD_NOW | RTLD_NOLOAD);
        EXPECT_TRUE(library);
        T function = library ? reinterpret_cast<T>(dlsym(library, iName)) : nullptr;
        if (library)
            dlclose(library);
        return function;
    }
    int State(const char* iWhat) { return Fake<int (*)(const char*)>("fake_State")(iWhat); }
    void SetConfig(const Ref<TStereoToolDSPPlugin>& iPlugin, const QStringList& iLines)
    {
        Ref<IConfigValues> config = CreateConfigValues();
        for (const QString& line : iLines)
            config->WriteString(line.section(u'=', 0, 0), line.section(u'=', 1));
        iPlugin->SetConfig(config);
    }
    std::vector<float> Block(std::uint32_t iFrames)
    {
        std::vector<float> block(iFrames * 2);
        audiolib::ReadData(fChannel, block.data(), static_cast<std::uint32_t>(block.size() * 4));
        return block;
    }

    TFactoryStub fFactory;
    TMemorySystemLog fLog;
    TInstanceStub<> fInstance;
    TConstant fSource;
    audiolib::THandle fChannel = 0;
    QString fPath;
};

} // namespace

TEST_F(StereoToolDSPPluginTest, TheAudioGoesThroughTheProcessorAndThePresetOnlyAtFirst)
{
    Ref<TStereoToolDSPPlugin> plugin = Make();
    ASSERT_TRUE(plugin->GetHandle()) << TStereoToolLibrary::Error().toStdString();
    SetConfig(plugin, { "LoadPreset=on", "BuiltInPreset=2" });
    plugin->Attach(fChannel, 0);
    plugin->SetActive(true);
    EXPECT_NEAR(ReadFrame(fChannel, 2)[0], 0.5f, 1e-6) << "halved by the processor";
    EXPECT_EQ(State("builtin"), 2);
    plugin->SetActive(false);
    EXPECT_NEAR(ReadFrame(fChannel, 2)[0], 1.0f, 1e-6);
    plugin->SetActive(true);
    EXPECT_EQ(State("presetcalls"), 1) << "no preset at a later installation";

    // A settings file goes with the value of the part to load; a refusal is a warning.
    Ref<TStereoToolDSPPlugin> second = Make();
    SetConfig(second,
        { "LoadPreset=on", "PresetFilename=/presets/bad.sts", "PresetFileSettings=TotalIni" });
    second->Attach(fChannel, 1);
    second->SetActive(true);
    EXPECT_EQ(State("settings"), 10387);
    EXPECT_EQ(
        fLog.Count(lcWarning, QStringLiteral("Error loading Stereo Tool preset, returned false.")),
        1)
        << fLog.Lines().join(u'\n').toStdString();
    second = nullptr;
    plugin = nullptr;
    EXPECT_EQ(State("deleted"), 2) << "each processor instance freed with its plugin";
}

TEST_F(StereoToolDSPPluginTest, TheFMOutputReplacesTheAudioBehindItsPrefill)
{
    Ref<TStereoToolDSPPlugin> plugin = Make();
    ASSERT_TRUE(plugin->GetHandle());
    const auto setFM = Fake<void (*)(std::int32_t, std::int32_t)>("fake_SetFM");

    // No prefill, less output than the buffer: right-aligned behind zeros.
    SetConfig(plugin, { "ProcessFM=on", "ProcessFMBufferSize=0" });
    setFM(8, 1);
    plugin->Attach(fChannel, 0);
    plugin->SetActive(true);
    std::vector<float> block = Block(64);
    EXPECT_EQ(block[0], 0.0f);
    EXPECT_EQ(block[block.size() - 8], 1.0f);
    EXPECT_EQ(block.back(), 8.0f);

    // A prefill larger than one buffer: silence until it has played.
    plugin->SetActive(false);
    SetConfig(plugin, { "ProcessFM=on", "ProcessFMBufferSize=2048" });
    setFM(-1, 1);
    plugin->SetActive(true);
    block = Block(128); // 1,024 bytes
    EXPECT_TRUE(std::all_of(block.begin(), block.end(), [](float f) { return f == 0.0f; }));
    block = Block(128);
    EXPECT_TRUE(std::all_of(block.begin(), block.end(), [](float f) { return f == 0.0f; }));
    block = Block(128);
    EXPECT_EQ(block[0], 1.0f) << "the FM output after 2,048 bytes of prefill";

    // A status other than 1 leaves the audio as the library left it.
    setFM(8, 0);
    block = Block(16);
    EXPECT_EQ(block[0], 1.0f);

    // A library that claims a billion values: the plugin takes what fits its buffer.
    setFM(1000000000, 1);
    for (int i = 0; i < 4; ++i)
        block = Block(4096);
    EXPECT_GT(block.back(), 0.0f);
}

TEST_F(StereoToolDSPPluginTest, WithoutTheLibraryTheAudioPassesUnchanged)
{
    Ref<TStereoToolDSPPlugin> plugin = Make("libno_such_stereo_tool.so");
    EXPECT_FALSE(plugin->GetHandle());
    EXPECT_TRUE(TStereoToolLibrary::Path().endsWith(QStringLiteral("/libno_such_stereo_tool.so")));
    EXPECT_FALSE(TStereoToolLibrary::Error().isEmpty());
    SetConfig(plugin, { "ProcessFM=on", "LoadPreset=on" });
    plugin->Attach(fChannel, 0);
    plugin->SetActive(true);
    EXPECT_NEAR(ReadFrame(fChannel, 2)[0], 1.0f, 1e-6);
}

TEST_F(StereoToolDSPPluginTest, ALibraryThatLacksAnExportIsAbsent)
{
    Ref<TStereoToolDSPPlugin> plugin = Make("libfake_stereo_tool_incomplete.so");
    EXPECT_FALSE(plugin->GetHandle());
    EXPECT_EQ(TStereoToolLibrary::Error(),
        QStringLiteral("The library does not export stereoTool_GUI_Delete"));
    plugin->Attach(fChannel, 0);
    plugin->SetActive(true);
    EXPECT_NEAR(ReadFrame(fChannel, 2)[0], 1.0f, 1e-6);
}
