// Outside plug-ins in a chain: Debian's LADSPA amplifiers and its LV2 amplifier scale a
// constant signal by the stored gain; the stored values are the live ones (saved, and
// carried over a bypass); the parameters are written with "." whatever the locale; a
// plug-in that cannot be loaded or does not fit the channels is logged and leaves the
// audio alone.

#include "DSPTestSupport.h"

#include "audio/BassStreamDSPPluginList.h"
#include "audio/BassVSTPlugin.h"

#include "core/ConfigIntf.h"
#include "core/ConfigStringList.h"
#include "core/ConfigStringListList.h"

#include "platform/effects/PluginEffect.h"

#include <QLocale>

using namespace dsptest;

namespace {

// Most tests here follow one path. Make turns "Key=value" lines into a configured plug-in and
// creates the decoding channel, Run hooks the plug-in to that channel and turns it on, and Block
// reads the audio back. The source is a constant 1.0, so any sample read is directly the gain
// applied. Run and Block work on whatever fChannel holds, so Make, or a channel created by hand,
// has to come first.
class BassVSTPluginTest : public ::testing::Test {
protected:
    BassVSTPluginTest()
    {
        fInstance.UseFactory(&fFactory);
        fInstance.UseSystemLog(&fLog);
    }
    ~BassVSTPluginTest() override
    {
        // Zero means that the test never created a channel or has already freed it.
        if (fChannel)
            audiolib::FreeChannel(fChannel);
    }

    Ref<TBassVSTPlugin> Make(const QStringList& iLines, std::uint32_t iChannels = 2)
    {
        // The channel count is stored before Create, and Block sizes its buffer from the same
        // field.
        fSource.Channels = iChannels;
        fChannel = fSource.Create();
        Ref<TBassVSTPlugin> plugin(NewObject<TBassVSTPlugin>(fInstance.Instance()));
        Ref<IConfigValues> config = CreateConfigValues();
        // Only the first "=" splits a line, so a value may contain further ones. "Param0=0.5"
        // becomes key Param0 with value 0.5, and "Plugin=" becomes an empty value.
        for (const QString& line : iLines)
            config->WriteString(line.section(u'=', 0, 0), line.section(u'=', 1));
        plugin->SetConfig(config);
        return plugin;
    }
    void Run(const Ref<TBassVSTPlugin>& iPlugin)
    {
        // Installation happens in SetActive, which needs to know the channel by then.
        iPlugin->Attach(fChannel, 0);
        iPlugin->SetActive(true);
    }
    // Every sample of a block longer than the plug-in's own block.
    std::vector<float> Block()
    {
        // For two channels this is 6000 floats, requested as 24000 bytes because ReadData counts
        // bytes. The buffer starts as zeros, so a read that came up short would show as 0 in the
        // last sample.
        std::vector<float> block(3000 * fSource.Channels);
        audiolib::ReadData(fChannel, block.data(), static_cast<std::uint32_t>(block.size() * 4));
        return block;
    }
    static QString Config(const Ref<TBassVSTPlugin>& iPlugin, const QString& iKey)
    {
        // The default marks a key that is absent, which a stored "0" or an empty value would not.
        return iPlugin->GetConfig()->ReadString(iKey, QStringLiteral("(none)"));
    }

    // The factory and the log are declared before the instance that receives their addresses, so
    // they are destroyed after it.
    TFactoryStub fFactory;
    TMemorySystemLog fLog;
    TInstanceStub<> fInstance;
    TConstant fSource;
    audiolib::THandle fChannel = 0;
};

} // namespace

TEST_F(BassVSTPluginTest, DebiansAmplifiersScaleTheSignalByTheStoredGain)
{
    struct TCase {
        const char* Filename;
        const char* Plugin;
        const char* Gain;
        float Level;
    };
    // The LADSPA plug-ins take a plain factor, the LV2 one takes decibels: -6.0206 dB is
    // 10^(-6.0206/20), about 0.5, and 6.0206 dB is about 2. The last two rows reach the LV2
    // plug-in once by its URI and once by its bundle directory.
    const TCase cases[] = {
        { "/usr/lib/ladspa/amp.so", "amp_mono", "0.5", 0.5f },
        { "/usr/lib/ladspa/amp.so", "amp_stereo", "0.25", 0.25f },
        { "/usr/lib/ladspa/amp.so", "", "2", 2.0f }, // the library's first plug-in
        { "http://plugin.org.uk/swh-plugins/amp", "", "-6.0206", 0.5f },
        { "/usr/lib/lv2/amp-swh.lv2", "", "6.0206", 2.0f }, // the bundle's plug-in
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Filename) + " " + c.Plugin);
        Ref<TBassVSTPlugin> plugin = Make({ QStringLiteral("Filename=%1").arg(c.Filename),
            QStringLiteral("Plugin=%1").arg(c.Plugin), QStringLiteral("Param0=%1").arg(c.Gain) });
        Run(plugin);
        // Without a loaded plug-in the levels below would mean nothing, so the test stops here and
        // prints the log to show why loading failed.
        ASSERT_NE(plugin->GetHandle(), 0u) << fLog.Lines().join(u'\n').toStdString();
        const std::vector<float> block = Block();
        EXPECT_NEAR(block.front(), c.Level, 1e-3);
        EXPECT_NEAR(block.back(), c.Level, 1e-3) << "past the plug-in's own block";
        EXPECT_FALSE(plugin->GetCaption().isEmpty());
        // The plug-in is turned off while its channel still exists, and only then is the channel
        // freed.
        plugin->SetActive(false);
        audiolib::FreeChannel(fChannel);
        // After the last case the destructor would otherwise free the same handle a second time.
        fChannel = 0;
    }
}

TEST_F(BassVSTPluginTest, TheLiveValuesAreSavedAndCarriedOverABypass)
{
    Ref<TBassVSTPlugin> plugin = Make({ "Filename=/usr/lib/ladspa/amp.so", "Plugin=amp_stereo",
        "Param0=0.5", "Param1=7", "Param2=9" });
    Run(plugin);
    // amp_stereo has one parameter, so the configured values for Param1 and Param2 have nothing to
    // apply to and disappear from the saved configuration.
    ASSERT_EQ(plugin->GetParameterInfo().size(), 1u);
    EXPECT_EQ(Config(plugin, "Param1"), "(none)") << "as many values as the plug-in has";
    plugin->SetParam(0, 1.5f);
    EXPECT_NEAR(Block()[0], 1.5f, 1e-6) << "heard at once";
    EXPECT_EQ(Config(plugin, "Param0"), "1.5");

    plugin->SetParam(0, 0.75f);
    // No audio is read and no configuration is saved between setting 0.75 and the bypass. Hearing
    // 0.75 afterwards therefore shows that the live value was kept, not the configured 0.5 or the
    // earlier 1.5.
    plugin->SetEnabled(false);
    EXPECT_NEAR(Block()[0], 1.0f, 1e-6) << "bypassed";
    plugin->SetEnabled(true);
    EXPECT_NEAR(Block()[0], 0.75f, 1e-6) << "the value set before the bypass";
}

TEST_F(BassVSTPluginTest, ParametersUseAPointInEveryLocaleAndStopAtAGap)
{
    const QLocale saved;
    // The default locale holds for the whole process, which is why the saved one is put back
    // before the test ends.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Ref<TBassVSTPlugin> plugin
        = Make({ "Filename=/usr/lib/ladspa/amp.so", "Plugin=amp_mono", "Param0=0,25", "Param2=4" });
    // These two checks come before Run, so they cover reading and writing the configuration
    // without a loaded plug-in.
    EXPECT_EQ(Config(plugin, "Param0"), "0.25") << "a comma is read, a point is written";
    EXPECT_EQ(Config(plugin, "Param1"), "(none)") << "the values after a gap are lost";
    Run(plugin);
    EXPECT_NEAR(Block()[0], 0.25f, 1e-6);
    QLocale::setDefault(saved);

    // This plug-in is never attached; only the reading of its text matters.
    Ref<TBassVSTPlugin> other = Make({ "Filename=/usr/lib/ladspa/amp.so", "Param0=loud" });
    EXPECT_EQ(Config(other, "Param0"), "0") << "text that is not a number";
}

TEST_F(BassVSTPluginTest, APlugInThatCannotRunIsLoggedAndLeavesTheAudioAlone)
{
    struct TCase {
        QStringList Lines;
        std::uint32_t Channels;
        const char* Error;
    };
    // The last row fails because a stereo plug-in meets one channel. The reverse works: the gain
    // test runs amp_mono on two channels.
    const TCase cases[] = {
        { { "Filename=/nowhere/missing.so" }, 2, "missing.so" },
        { { "Filename=/usr/lib/ladspa/amp.so", "Plugin=amp_quad" }, 2, "no plug-in labelled" },
        { { "Filename=http://example.invalid/no-such-plugin" }, 2, "no LV2 plug-in" },
        { { "Filename=/usr/lib/ladspa/amp.so", "Plugin=amp_stereo" }, 1, "do not fit 1 channels" },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Error);
        Ref<TBassVSTPlugin> plugin = Make(c.Lines, c.Channels);
        plugin->Attach(fChannel, 0);
        // Counted after Attach, so that the new entry must come from SetActive.
        const std::size_t before = fLog.Entries().size();
        plugin->SetActive(true);
        const auto entries = fLog.Entries();
        ASSERT_GT(entries.size(), before) << "the failure is logged";
        EXPECT_TRUE(entries.back().Message.contains(QLatin1String(c.Error)))
            << entries.back().Message.toStdString();
        EXPECT_EQ(plugin->GetHandle(), 0u);
        EXPECT_NEAR(Block()[0], 1.0f, 1e-6);
        // The first line of each case has to be the Filename line, because its value is the
        // expected caption.
        EXPECT_EQ(plugin->GetCaption(), c.Lines[0].section(u'=', 1)) << "the path, when not loaded";
        audiolib::FreeChannel(fChannel);
        fChannel = 0;
    }
}

TEST(PluginEffectListTest, TheInstalledPlugInsAreListed)
{
    const std::vector<effects::TPluginInfo> list = effects::ListPluginEffects();
    // A LADSPA plug-in is found by library path and label, an LV2 plug-in by its URI with an empty
    // label. The display name only has to be present; its text is not fixed.
    auto has = [&](const char* iFilename, const char* iPlugin, const char* iKind) {
        return std::any_of(list.begin(), list.end(), [&](const effects::TPluginInfo& p) {
            return p.Filename == iFilename && p.Plugin == iPlugin && p.Kind == iKind
                && !p.Name.empty();
        });
    };
    EXPECT_TRUE(has("/usr/lib/ladspa/amp.so", "amp_mono", "LADSPA"));
    EXPECT_TRUE(has("http://plugin.org.uk/swh-plugins/amp", "", "LV2"));
}

TEST_F(BassVSTPluginTest, AChainMadeFromItsConfigurationRunsThePlugIn)
{
    // The chain creates its plug-ins through the factory, so "Type=VST" yields nothing unless the
    // class is registered for the stream plug-in interface.
    fFactory.Register<TBassVSTPlugin>(IBassStreamDSPPlugin::IID);
    fChannel = fSource.Create();
    Ref<IConfigValuesList> config(TConfigStringListList::Create());
    Ref<IConfigValues> values(TConfigStringList::Create());
    for (const char* line :
        { "Type=VST", "Filename=http://plugin.org.uk/swh-plugins/amp", "Param0=-6.0206" })
        values->WriteString(QString::fromLatin1(line).section(u'=', 0, 0),
            QString::fromLatin1(line).section(u'=', 1));
    config->Add(values);
    Ref<IBassStreamDSPPluginList> chain(
        NewObject<TBassStreamDSPPluginList>(fInstance.Instance(), true));
    chain->SetConfig(config);
    ASSERT_EQ(chain->GetCount(), 1);
    // Here activation comes before Attach, the opposite order to Run, and the plug-in must still
    // end up installed.
    chain->SetActive(true);
    chain->Attach(fChannel);
    EXPECT_NEAR(Block()[0], 0.5f, 1e-3) << fLog.Lines().join(u'\n').toStdString();
    // A plug-in that failed to load would show its path here, so the name also proves that it was
    // loaded.
    EXPECT_EQ(chain->GetStreamItem(0)->GetCaption(), QStringLiteral("Simple amplifier"));
    chain->Detach();
}
