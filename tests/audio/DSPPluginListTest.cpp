// The plugin chains: attaching a chain attaches plugin i at -3 × i, re-attachment on
// changes, failures logged once per installation, passive lists, loading by class
// identifier and kind; and rendering a file in stages, read back by ffprobe.

#include "DSPTestSupport.h"

#include "audio/AmplificationDSPPlugin.h"
#include "audio/BassFileDSPPluginList.h"
#include "audio/BassStreamDSPPluginList.h"
#include "audio/CompressorDSPPlugin.h"
#include "audio/DynamicAmplificationDSPPlugin.h"
#include "audio/MemoryFileData.h"
#include "audio/VirtualWAVFile.h"

#include "audio/AudioLibTypes.h"
#include "core/ConfigStringList.h"
#include "core/ConfigStringListList.h"
#include "audio/intf/FileDataIntf.h"

#include "core/TestInstance.h"
#include "support/TestSupport.h"
#include "support/ToolRunner.h"

#include <QFile>

#include <cmath>

using namespace dsptest;

namespace {

// The attachments every test plugin saw, as "tag channel priority".
QStringList& AttachLog()
{
    // One list serves all plugin objects, including the clones that rendering makes and a test
    // cannot reach. It is returned by reference so that tests can clear it.
    static QStringList log;
    return log;
}

// A file and stream plugin that writes its attachments down under its "Tag" and fails
// its installation while "Fail" is on; with "Analyse" it asks to analyse its input first
// and keeps the peak it saw there.
class TTestDSPPlugin : public TFileStreamDSPPlugin<TBaseParameterizedDSPPlugin> {
public:
    static const TClassInfo& ClassInfo()
    {
        // The description "Test" is the name by which the installation error in the log refers to
        // this plugin.
        static const TClassInfo sInfo
            = TClassInfo::Of<TTestDSPPlugin, TBaseParameterizedDSPPlugin>("TTestDSPPlugin",
                Attributes(ClassIDAttribute("TestPlugin"), ClassDescriptionAttribute("Test")));
        return sInfo;
    }
    using TFileStreamDSPPlugin::TFileStreamDSPPlugin;

    // These are static because rendering analyses with a clone, whose own fields the test could
    // not read.
    static inline std::vector<float> sPreprocessPeaks;
    static inline int sInstalls = 0;

    // Logs the call before passing it on. The handle value varies between runs, so it is reduced
    // to "ch", or "0" for letting go: the plugin with tag 2 in second place gives "2 ch -3" on
    // attaching and "2 0 -3" on detaching.
    void Attach(std::uint32_t iChannel, std::int32_t iPriority) override
    {
        AttachLog().append(QStringLiteral("%1 %2 %3")
                               .arg(GetParameter(0).toInt())
                               .arg(iChannel != 0 ? QStringLiteral("ch") : QStringLiteral("0"))
                               .arg(iPriority));
        TFileStreamDSPPlugin::Attach(iChannel, iPriority);
    }
    TBassDSPPluginCapabilities GetCapabilities() override
    {
        TBassDSPPluginCapabilities caps = TFileStreamDSPPlugin::GetCapabilities();
        // This capability makes file rendering end a stage before the plugin and run DoPreprocess
        // on the audio produced so far.
        if (GetParameter(2).toBool())
            caps.Include(pcNeedsPreprocessing);
        return caps;
    }

protected:
    // Turning off has to happen in this destructor: once the base destructors run, virtual calls
    // no longer reach the overrides of this class.
    ~TTestDSPPlugin() override { TurnOff(); }
    void DefineParameters() override
    {
        // The order fixes the indexes used throughout: 0 is Tag, 1 is Fail, 2 is Analyse.
        // TestPlugin passes its values in the same order.
        fParameterList = { Parameter("Tag", "Tag", ptLinear, 0.0, 100.0, 0.0),
            Parameter("Fail", "Fail", ptBool, {}, {}, false),
            Parameter("Analyse", "Analyse", ptBool, {}, {}, false) };
    }
    void InstallDSP() override
    {
        // Counted before the possible throw, so failed attempts are included.
        ++sInstalls;
        if (fParameters[1].toBool())
            throw EBassAudio(QStringLiteral("BASS_ChannelSetFX: refused"));
    }
    void DoPreprocess(std::uint32_t iChannel, const Ref<IProgressIndicator>&) override
    {
        // Reads the channel to its end in blocks of 8192 floats. ReadData takes and returns bytes,
        // hence the factor of 4, and a result of zero or less ends the loop.
        std::vector<float> block(8192);
        float peak = 0;
        for (;;) {
            const std::int32_t got = audiolib::ReadData(iChannel, block.data(), 8192 * 4);
            if (got <= 0)
                break;
            for (std::int32_t i = 0; i < got / 4; ++i)
                peak = std::max(peak, std::fabs(block[static_cast<std::size_t>(i)]));
        }
        // Adds one entry per analysis, so the size of the list tells how many analyses ran.
        sPreprocessPeaks.push_back(peak);
    }
};

// Builds plugins and lists directly or through the factory. What happened is then read from the
// attachment log, the system log, the static counters of TTestDSPPlugin or the audio itself.
class DSPPluginListTest : public ::testing::Test {
protected:
    DSPPluginListTest()
    {
        fInstance.UseFactory(&fFactory);
        fInstance.UseSystemLog(&fLog);
        fFactory.Register<TAmplificationDSPPlugin>(IBassStreamDSPPlugin::IID);
        fFactory.Register<TAmplificationDSPPlugin>(IBassFileDSPPlugin::IID);
        // Registered for streams only, which is why a file list given the same configuration ends
        // up without it.
        fFactory.Register<TDynamicAmplificationDSPPlugin>(IBassStreamDSPPlugin::IID);
        fFactory.Register<TTestDSPPlugin>(IBassStreamDSPPlugin::IID);
        fFactory.Register<TTestDSPPlugin>(IBassFileDSPPlugin::IID);
        // The log and the counters are static and would otherwise carry over from the previous
        // test.
        AttachLog().clear();
        TTestDSPPlugin::sPreprocessPeaks.clear();
        TTestDSPPlugin::sInstalls = 0;
        fChannel = fSource.Create();
    }
    ~DSPPluginListTest() override { audiolib::FreeChannel(fChannel); }

    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }
    Ref<IBassDSPPlugin> TestPlugin(int iTag, bool iFail = false, bool iAnalyse = false)
    {
        Ref<IParameterizedDSPPlugin> p(NewObject<TTestDSPPlugin>(Instance()));
        p->SetAllParameters({ double(iTag), iFail, iAnalyse });
        return p;
    }
    Ref<IBassDSPPlugin> Amplification(double iDB)
    {
        Ref<IParameterizedDSPPlugin> p(NewObject<TAmplificationDSPPlugin>(Instance()));
        p->SetParameter(0, iDB);
        return p;
    }
    // The interface chosen as T decides which list class is created: the file list for
    // IBassFileDSPPluginList, the stream list for anything else.
    template <class T> Ref<T> List(bool iOwns = true)
    {
        if constexpr (std::is_same_v<T, IBassFileDSPPluginList>)
            return Ref<T>(NewObject<TBassFileDSPPluginList>(Instance(), iOwns));
        else
            return Ref<T>(NewObject<TBassStreamDSPPluginList>(Instance(), iOwns));
    }

    TFactoryStub fFactory;
    TMemorySystemLog fLog;
    // Messages are kept, not delivered: the plugins' change reports do not re-attach the
    // chain behind the test's back.
    TInstanceStub<TTestDispatcher> fInstance;
    TConstant fSource;
    audiolib::THandle fChannel = 0;
};

} // namespace

TEST_F(DSPPluginListTest, ChainAttachesByPositionAndReattachesOnChanges)
{
    Ref<IBassStreamDSPPluginList> list = List<IBassStreamDSPPluginList>();
    list->Add(TestPlugin(1));
    list->Add(TestPlugin(2));
    list->Add(TestPlugin(3));
    // Drops whatever adding the plugins logged, so that only the lines of Attach remain.
    AttachLog().clear();
    // The level meters exist only while the chain is attached: absent here, present after Attach
    // and gone again after Detach.
    EXPECT_FALSE(list->GetLevelBefore());
    list->Attach(fChannel);
    EXPECT_EQ(AttachLog(), QStringList({ "1 ch 0", "2 ch -3", "3 ch -6" }));
    EXPECT_TRUE(list->GetLevelBefore());
    EXPECT_TRUE(list->GetLevelAfter());
    // The same channel again re-attaches nothing.
    AttachLog().clear();
    list->Attach(fChannel);
    EXPECT_TRUE(AttachLog().isEmpty());
    // Deleting the first: it is detached, the others move up to 0 and -3.
    list->Delete(0);
    // Plugin 1 leaves no line of its own, so its removal does not go through Attach; only the two
    // that moved are logged.
    EXPECT_EQ(AttachLog(), QStringList({ "2 ch 0", "3 ch -3" }));
    // Moving re-attaches every plugin at its new priority.
    AttachLog().clear();
    // Takes plugin 3 from index 1 to index 0. Both plugins change place, so both get a new
    // priority.
    list->Move(1, 0);
    EXPECT_EQ(AttachLog(), QStringList({ "3 ch 0", "2 ch -3" }));
    // Detach: every plugin lets go of the channel.
    AttachLog().clear();
    list->Detach();
    // Detaching passes channel 0 but keeps the priority that belongs to each position.
    EXPECT_EQ(AttachLog(), QStringList({ "3 0 0", "2 0 -3" }));
    EXPECT_FALSE(list->GetLevelAfter());
}

TEST_F(DSPPluginListTest, AFailedInstallationIsLoggedOnceAndTheOthersRun)
{
    Ref<IBassStreamDSPPluginList> list = List<IBassStreamDSPPluginList>();
    // The failing plugin comes first, so the next one runs only if the chain carries on after the
    // error.
    list->Add(TestPlugin(1, true));
    list->Add(Amplification(-6));
    list->Attach(fChannel);
    const auto entries = fLog.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Category, lcError);
    EXPECT_EQ(entries[0].Message,
        QStringLiteral(
            "Error initializing sound processing plugin Test: BASS_ChannelSetFX: refused"));
    // -6 dB is 10^(-6/20), about 0.501, so the second plugin is at work and the failed one changes
    // nothing.
    EXPECT_NEAR(ReadFrame(fChannel, 2)[0], std::pow(10.0f, -6.0f / 20), 1e-6);
    // A later re-attachment on the same channel only re-prioritises: no new entry.
    list->Insert(0, Amplification(0));
    EXPECT_EQ(fLog.Entries().size(), 1u);
    EXPECT_EQ(TTestDSPPlugin::sInstalls, 1);
}

TEST_F(DSPPluginListTest, APassiveListNeverAttachesOrDetaches)
{
    Ref<IBassStreamDSPPluginList> list = List<IBassStreamDSPPluginList>();
    list->Add(TestPlugin(1));
    Ref<IBassStreamDSPPluginList> copy(
        TConfigObjectList::NewPassive<TBassStreamDSPPluginList>(Instance()));
    // Both lists now hold the same plugin object, so any attachment made through the copy would
    // show in the log.
    copy->Add(list->GetItem(0));
    AttachLog().clear();
    copy->Attach(fChannel);
    // Removing the plugin from the copy must not detach it either, since the first list still
    // holds it.
    copy->Delete(0);
    EXPECT_TRUE(AttachLog().isEmpty());
}

TEST_F(DSPPluginListTest, ConfigurationCreatesPluginsOfTheListsKind)
{
    Ref<IConfigValuesList> config(TConfigStringListList::Create());
    for (const char* type : { "Amplification", "DynamicAmplification" }) {
        Ref<IConfigValues> values(TConfigStringList::Create());
        values->WriteString(QStringLiteral("Type"), QString::fromLatin1(type));
        values->WriteFloat(QStringLiteral("Volume"), -3);
        config->Add(values);
    }
    Ref<IBassStreamDSPPluginList> streams = List<IBassStreamDSPPluginList>();
    streams->SetConfig(config);
    ASSERT_EQ(streams->GetCount(), 2);
    // The first dash is the separator and the second is the minus sign of the volume.
    EXPECT_EQ(streams->GetStreamItem(0)->GetCaption(), QStringLiteral("Amplification - -3.00 dB"));
    EXPECT_EQ(streams->GetSectionPrefix(), QStringLiteral("DSPPlugin"));
    // A file list makes no AGC (a stream plugin only).
    Ref<IBassFileDSPPluginList> files = List<IBassFileDSPPluginList>();
    files->SetConfig(config);
    // The entry that cannot be created for this kind of list is skipped without an error, and the
    // other one is kept.
    EXPECT_EQ(files->GetCount(), 1);
    // The written form names each plugin's type.
    EXPECT_EQ(streams->GetConfig()->GetItem(1)->ReadString(QStringLiteral("Type"), {}),
        QStringLiteral("DynamicAmplification"));
}

namespace {

// File data of a stereo float WAV at 44.1 kHz whose every sample is iValue.
Ref<IFileData> ConstantWAV(const Ref<IInstanceData>& iInstance, float iValue, int iFrames)
{
    Ref<IWritableFileData> samples(NewObject<TMemoryFileData>(iInstance));
    // Samples are interleaved, so 44100 frames make 88200 floats, or 352800 bytes at 4 bytes each.
    std::vector<float> data(static_cast<std::size_t>(iFrames) * 2, iValue);
    samples->Append(data.data(), static_cast<std::int32_t>(data.size() * 4));
    return Ref<IFileData>(NewObject<TVirtualWAVFile>(
        iInstance, 44100, 2, TSampleFormat::sfFloat, Ref<IFileData>(samples)));
}

QByteArray ReadWholeFile(const Ref<IFileData>& iFile)
{
    // The size covers the WAV header as well as the samples, so the bytes can be written out as a
    // complete file.
    QByteArray bytes(static_cast<qsizetype>(iFile->GetSize()), '\0');
    iFile->Read(0, bytes.data(), static_cast<std::int32_t>(bytes.size()));
    return bytes;
}

} // namespace

TEST_F(DSPPluginListTest, RenderingRunsInStagesAtEachAnalysingPlugin)
{
    Ref<IBassFileDSPPluginList> list = List<IBassFileDSPPluginList>();
    list->Add(Amplification(-6)); // A
    list->Add(TestPlugin(1, false, true)); // N: analyses first
    list->Add(Amplification(-6)); // B
    // At -40 dB this plugin would pull the result far below the expected level if it were run by
    // mistake.
    Ref<IBassDSPPlugin> disabled = Amplification(-40);
    disabled->SetEnabled(false);
    list->Add(disabled);
    const Ref<IFileData> input = ConstantWAV(Instance(), 1.0f, 44100);
    Ref<TProgressLog> progress(new TProgressLog);
    const Ref<IFileData> output = list->ProcessFile(input, Ref<IProgressIndicator>(progress.get()));
    ASSERT_TRUE(output);
    // Three steps are announced: rendering A, analysing for N, then rendering N and B together.
    // Each opens a "sub" line, and only the two renderings add a "simple" line.
    EXPECT_EQ(progress->Lines,
        QStringList({ "count 3 3", "sub Processing... 1 2", "simple 2", "sub Processing... 1 2",
            "sub Processing... 1 2", "simple 2" }));
    // N saw A's output.
    ASSERT_EQ(TTestDSPPlugin::sPreprocessPeaks.size(), 1u);
    EXPECT_NEAR(TTestDSPPlugin::sPreprocessPeaks[0], std::pow(10.0f, -6.0f / 20), 1e-5);
    // The live list was left alone.
    EXPECT_EQ(AttachLog().filter(QStringLiteral("ch")).size(), 1); // the clone's stage only

    testsupport::TempDir dir;
    const QString path = dir.Path() + QStringLiteral("/out.wav");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray bytes = ReadWholeFile(output);
    file.write(bytes);
    // Closing writes out what is still buffered, so the external tool sees the whole file.
    file.close();
    const TToolResult probe = RunTool(QStringLiteral("ffprobe"),
        { "-v", "error", "-show_entries", "stream=codec_name,channels,sample_rate,duration_ts",
            "-of", "csv=p=0", path });
    ASSERT_EQ(probe.ExitCode, 0) << probe.Errors.toStdString();
    // The last number is the length in sample frames: as many as went in, so no stage lost or
    // added any.
    EXPECT_EQ(probe.Output.trimmed(), QByteArray("pcm_f32le,44100,2,44100"));
    // -12 dB over all: A and B.
    float sample = 0;
    // The last four bytes of the file are its final float sample. They are copied because a byte
    // array promises no alignment for a float. Two times -6 dB gives 10^(-12/20), about 0.251.
    std::memcpy(&sample, bytes.constData() + bytes.size() - 4, 4);
    EXPECT_NEAR(sample, std::pow(10.0f, -12.0f / 20), 1e-5);
}

TEST_F(DSPPluginListTest, RenderingCountsEveryAnalysisAndSkipsWhatIsOff)
{
    const Ref<IFileData> input = ConstantWAV(Instance(), 0.5f, 4410);
    // Two analysing plugins in a row: two stages, four steps.
    Ref<IBassFileDSPPluginList> list = List<IBassFileDSPPluginList>();
    list->Add(TestPlugin(1, false, true));
    list->Add(TestPlugin(2, false, true));
    Ref<TProgressLog> progress(new TProgressLog);
    ASSERT_TRUE(list->ProcessFile(input, Ref<IProgressIndicator>(progress.get())));
    // Each plugin needs one analysis and one rendering, which makes 4. Nothing is rendered before
    // the first analysis, because no plugin stands in front of it.
    EXPECT_EQ(progress->Lines.first(), QStringLiteral("count 4 3"));
    // An exact comparison works here: 0.5 has an exact float form and the test plugin does not
    // change the samples.
    EXPECT_EQ(TTestDSPPlugin::sPreprocessPeaks, std::vector<float>({ 0.5f, 0.5f }));
    // One stage without analysis renders on the caller's indicator.
    Ref<IBassFileDSPPluginList> single = List<IBassFileDSPPluginList>();
    single->Add(Amplification(0));
    Ref<TProgressLog> direct(new TProgressLog);
    ASSERT_TRUE(single->ProcessFile(input, Ref<IProgressIndicator>(direct.get())));
    // With a single step there is neither a "count" nor a "sub" line.
    EXPECT_EQ(direct->Lines, QStringList({ "simple 2" }));
    // Nothing enabled: the input itself, no progress.
    Ref<IBassFileDSPPluginList> off = List<IBassFileDSPPluginList>();
    Ref<IBassDSPPlugin> disabled = Amplification(-6);
    disabled->SetEnabled(false);
    off->Add(disabled);
    Ref<TProgressLog> none(new TProgressLog);
    // Compares the pointers: with nothing to do, the same object comes back, not a copy with equal
    // content.
    EXPECT_EQ(off->ProcessFile(input, Ref<IProgressIndicator>(none.get())).get(), input.get());
    EXPECT_TRUE(none->Lines.isEmpty());
    // An empty list behaves the same way, here with no progress indicator at all.
    EXPECT_EQ(List<IBassFileDSPPluginList>()->ProcessFile(input, {}).get(), input.get());
}

TEST_F(DSPPluginListTest, RenderingAnUnreadableFileRaisesAndLeavesNothingAttached)
{
    Ref<IWritableFileData> junk(NewObject<TMemoryFileData>(Instance()));
    const char text[] = "no audio here, just text";
    // sizeof counts the terminating zero as well, which does not matter for data that is not audio
    // anyway.
    junk->Append(text, sizeof text);
    Ref<IBassFileDSPPluginList> list = List<IBassFileDSPPluginList>();
    list->Add(TestPlugin(1));
    AttachLog().clear();
    EXPECT_THROW(list->ProcessFile(Ref<IFileData>(junk), {}), EBassAudio);
    // Only lines with "ch" would mean that a plugin was given a channel; lines with "0" are
    // allowed.
    EXPECT_TRUE(AttachLog().filter(QStringLiteral("ch")).isEmpty());
}
