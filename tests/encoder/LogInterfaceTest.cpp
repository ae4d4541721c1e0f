// The item-log output base: which events an output takes, its delay, its settings and the
// texts its placeholders make.

#include "LogOutputTestSupport.h"

#include "encoder/HTTPPostLogInterface.h"
#include "encoder/LogInterfaceClasses.h"

#include "app/LogInterfaceList.h"
#include "core/ClassAttributes.h"
#include "core/ConfigStringListList.h"
#include "core/FileRoutines.h"

#include <gtest/gtest.h>

using namespace logtest;

namespace {

// An output that keeps what reaches DoLog: the title of entry 0 and of entry 1 of the
// item list.
class TRecordingOutput : public TBaseLogInterface {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TRecordingOutput, TBaseLogInterface>(
            "TRecordingOutput", Attributes(ClassIDAttribute("Recording")));
        return sInfo;
    }
    using TBaseLogInterface::TBaseLogInterface;

    QStringList Lines()
    {
        std::lock_guard guard(fLock);
        return fLines;
    }

protected:
    void DoLog(const TInternalLoggingEvent& iEvent) override
    {
        const QString line = FormatText(QStringLiteral("%b|%+b|%g|%T{hh:nn:ss}"), iEvent);
        std::lock_guard guard(fLock);
        fLines.append(line);
    }

private:
    std::mutex fLock;
    QStringList fLines;
};

class LogInterfaceTest : public ::testing::Test {
protected:
    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }
    TRecordingOutput* Make(const QStringList& iSettings)
    {
        Ref<ILogInterface> output = MakeOutput<TRecordingOutput>(Instance(), iSettings);
        fOutputs.push_back(output);
        return dynamic_cast<TRecordingOutput*>(output.get());
    }

    TLogTestInstance fInstance;
    std::vector<Ref<ILogInterface>> fOutputs;
};

TEST_F(LogInterfaceTest, SettingsChooseTheEventsAnOutputTakes)
{
    struct TCase {
        const char* Name;
        QStringList Settings;
        TLoggingScopeOption Scope;
        TPlaylistItemType Type;
        std::uint8_t Region;
        bool OnAir;
        bool Logged;
    };
    const QStringList none;
    const QStringList regions { "Regions=0, 2-4" };
    const TCase cases[] = {
        { "default start on air", none, lsoOnStart, pitMusic, 0, true, true },
        { "default stop", none, lsoOnStop, pitMusic, 0, true, false },
        { "default off air", none, lsoOnStart, pitMusic, 0, false, false },
        { "default region 1", none, lsoOnStart, pitMusic, 1, true, false },
        { "off air allowed", { "Options=-" }, lsoOnStart, pitMusic, 0, false, true },
        { "off-air stop, both scopes", { "Options=-", "Scope=All" }, lsoOnStop, pitMusic, 0, false,
            true },
        { "off-air stop, option on", { "Scope=All" }, lsoOnStop, pitMusic, 0, false, false },
        { "stops only, start", { "Scope=OnStop" }, lsoOnStart, pitMusic, 0, true, false },
        { "no scope", { "Scope=-" }, lsoOnStart, pitMusic, 0, true, false },
        { "region run inside", regions, lsoOnStart, pitMusic, 3, true, true },
        { "region run end", regions, lsoOnStart, pitMusic, 4, true, true },
        { "region outside", regions, lsoOnStart, pitMusic, 5, true, false },
        { "region gap", regions, lsoOnStart, pitMusic, 1, true, false },
        { "type left out", { "IncludeItemTypes=Music" }, lsoOnStart, pitJingle, 0, true, false },
        { "type taken", { "IncludeItemTypes=Music" }, lsoOnStart, pitMusic, 0, true, true },
        { "disabled", { "Enabled=off" }, lsoOnStart, pitMusic, 0, true, false },
    };
    for (const TCase& c : cases) {
        TRecordingOutput* output = Make(c.Settings);
        Ref<IPlaylistItem> item = MakeItem(Instance(), "A", "T", c.Type);
        output->Log(MakeEvent(item, fInstance.fNow, c.Scope, 0, c.Region, c.OnAir));
        EXPECT_EQ(output->Lines().size(), c.Logged ? 1 : 0) << c.Name;
    }
    // An output its list has not switched on writes nothing.
    Ref<ILogInterface> inactive(NewObject<TRecordingOutput>(Instance()));
    inactive->Log(MakeEvent(MakeItem(Instance(), "A", "T"), fInstance.fNow));
    EXPECT_TRUE(dynamic_cast<TRecordingOutput*>(inactive.get())->Lines().isEmpty());
}

TEST_F(LogInterfaceTest, DelayIsSecondsOrMillisecondsAndTheItemsAreTakenAtOnce)
{
    TRecordingOutput* seconds = Make({ "Delay=5" });
    TRecordingOutput* milliseconds = Make({ "Delay=5", "DelayMilliseconds=on" });
    const Ref<IPlaylistItem> item = MakeItem(Instance(), "A", "First");
    seconds->Log(MakeEvent(item, fInstance.fNow));
    milliseconds->Log(MakeEvent(item, fInstance.fNow));
    item->SetTitle(QStringLiteral("Changed later"));

    const auto delayed = fInstance.fDispatcher.Delayed();
    ASSERT_EQ(delayed.size(), 2u);
    EXPECT_EQ(delayed[0].Delay, 5000);
    EXPECT_EQ(delayed[1].Delay, 5);
    EXPECT_EQ(delayed[0].Message->GetMessageType(), QStringLiteral("LOG_EVENT"));
    EXPECT_TRUE(seconds->Lines().isEmpty());
    EXPECT_TRUE(milliseconds->Lines().isEmpty());

    fInstance.fDispatcher.Release();
    ASSERT_TRUE(testsupport::WaitFor([&] { return seconds->Lines().size() == 1; }));
    ASSERT_TRUE(testsupport::WaitFor([&] { return milliseconds->Lines().size() == 1; }));
    // The item is the same object: its title is read when the line is written.
    EXPECT_EQ(seconds->Lines()[0], QStringLiteral("Changed later||{TICKET}|23:59:58"));
}

TEST_F(LogInterfaceTest, RegionsAreWrittenOnlyWhenNotRegionZero)
{
    TRecordingOutput* plain = Make({});
    EXPECT_FALSE(plain->GetConfig()->AsStrings()->GetText().contains(QLatin1String("Regions")));
    EXPECT_EQ(plain->GetScope(), TLoggingScopeOptions { lsoOnStart });
    EXPECT_EQ(plain->GetOptions(), TLogInterfaceOptions { lioDisableOffAir });
    EXPECT_EQ(plain->GetIncludeItemTypes(), TEnumSet<TPlaylistItemType>::AllValues());

    TRecordingOutput* some = Make({ "Regions=0, 2-4", "Scope=All" });
    const Ref<IConfigValues> config = some->GetConfig();
    EXPECT_EQ(config->ReadString(QStringLiteral("Regions"), QString()), QStringLiteral("0, 2-4"));
    EXPECT_EQ(config->ReadString(QStringLiteral("Scope"), QString()), QStringLiteral("All"));
    TSetOfByte expected;
    expected.set(0).set(2).set(3).set(4);
    EXPECT_EQ(some->GetRegions(), expected);

    // A configuration without the key takes region 0 again.
    some->SetConfig(CreateConfigValues());
    TSetOfByte zero;
    zero.set(0);
    EXPECT_EQ(some->GetRegions(), zero);
}

TEST_F(LogInterfaceTest, PlusSignsTakeTheUpcomingItemsOfTheFirstPlaybackControl)
{
    const Ref<IPlaylistItem> playing = MakeItem(Instance(), "A", "Playing");
    const Ref<IPlaylistItem> jingle = MakeItem(Instance(), "J", "Jingle", pitJingle);
    const Ref<IPlaylistItem> next = MakeItem(Instance(), "B", "Next");
    const Ref<IPlaylist> list = Supports<IPlaylist>(NewPlaylist(Instance()));
    for (const auto& item : { playing, jingle, next })
        list->Add(item);
    fInstance.fModules->Add(Ref<IModule>(NewObject<TPlayoutModuleStandIn>(Instance(),
        Ref<IPlayoutEngine>(NewObject<TOneControlEngine>(
            Instance(), Ref<IPlaybackControl>(NewObject<TNextItemsControl>(Instance(), list)))))));

    TRecordingOutput* music = Make({ "IncludeItemTypes=Music" });
    TRecordingOutput* all = Make({});
    music->Log(MakeEvent(playing, fInstance.fNow));
    all->Log(MakeEvent(playing, fInstance.fNow));
    music->Log(MakeEvent(next, fInstance.fNow));
    EXPECT_EQ(music->Lines(),
        QStringList({ "Playing|Next|{TICKET}|23:59:58", "Next||{TICKET}|23:59:58" }));
    EXPECT_EQ(all->Lines(), QStringList({ "Playing|Jingle|{TICKET}|23:59:58" }));
}

TEST_F(LogInterfaceTest, FileNamesLoseWhatItemDataSaysOfFolders)
{
    TRecordingOutput* output = Make({});
    TInternalLoggingEvent event;
    event.Event = MakeEvent(MakeItem(Instance(), "../../etc", "a\\b/c..d"), fInstance.fNow);
    event.Items = Supports<IPlaylist>(NewPlaylist(Instance()));
    event.Items->Add(event.Event.Item);
    EXPECT_EQ(output->FormatFileName(QStringLiteral("/var/log/../x/%a-%b-%Y.log"), event),
        QStringLiteral("/var/log/../x/etc-abcd-2024.log"));
    EXPECT_EQ(
        TBaseLogInterface::StripPathParts(QStringLiteral("....//x...")), QStringLiteral("x."));
}

TEST_F(LogInterfaceTest, TheOutputListMakesEachOutputByItsType)
{
    testsupport::TempDir dir;
    RegisterLogInterfaceClasses(fInstance.fFactory);
    QStringList ids;
    for (const Ref<IFactoryClass>& c : fInstance.fFactory.GetClasses(ILogInterface::IID))
        ids.append(c->GetClassID());
    EXPECT_EQ(ids,
        QStringList(
            { "File", "XML", "Database", "Email", "HTTPGET", "HTTPPOST", "HTTPPOSTMultipart",
                "Shoutcast", "Icecast2", "TuneIn", "Radioplayer", "Radioplayer2" }));

    // A file output from a configuration section, as the item logger's list loads it.
    const Ref<TConfigStringListList> sections = TConfigStringListList::Create();
    Ref<IConfigValues> section(CreateConfigValues());
    for (const QString& line : { QStringLiteral("Type=File"), "Filename=" + dir.File("items.log"),
             QStringLiteral("Format=%T{hh:nn:ss.zzz} %a - %b") })
        section->Add(line);
    sections->Add(section);
    const Ref<ILogInterfaceList> list(NewObject<TLogInterfaceList>(Instance(), true));
    list->SetConfig(Ref<IConfigValuesList>(sections.get()));
    list->SetActive(true);
    ASSERT_EQ(list->GetCount(), 1);
    list->GetItem(0)->Log(
        MakeEvent(MakeItem(Instance(), "A", "T"), fInstance.fNow + SecondsToDateTime(0.25)));
    EXPECT_EQ(LoadFileBytes(dir.File("items.log")), QByteArray("23:59:58.250 A - T\r\n"));
}

TEST_F(LogInterfaceTest, WebOutputsKeepTheirParametersAndReadTheOldScopeKeys)
{
    struct TCase {
        QStringList Lines;
        TLoggingScopeOptions Scope;
    };
    for (const TCase& c : std::initializer_list<TCase> {
             { {}, { lsoOnStart } },
             { { "OnStart=off", "OnStop=on" }, { lsoOnStop } },
             { { "Scope=OnStop", "OnStart=on" }, { lsoOnStart, lsoOnStop } },
             { { "Scope=All", "OnStop=maybe" }, { lsoOnStart, lsoOnStop } },
         }) {
        Ref<IConfigValues> config(CreateConfigValues());
        for (const QString& line : c.Lines
                + QStringList { "BaseURL=https://np.example/in", "Param0=song", "Value0=%b",
                    "Param1=by", "Value1=%a - %+a", "Param3=gap" })
            config->Add(line);
        const Ref<IBaseHTTPLogInterface> output(NewObject<THTTPPostLogInterface>(Instance()));
        EXPECT_TRUE(output->GetUTF8Encoding());
        output->SetConfig(config);
        EXPECT_EQ(output->GetScope(), c.Scope) << c.Lines.join(' ').toStdString();
        // Reading stops at the first missing pair.
        EXPECT_EQ(output->GetParameters()->GetText(), QStringLiteral("song=%b\r\nby=%a - %+a\r\n"));
        const Ref<IConfigValues> written = output->GetConfig();
        EXPECT_EQ(written->ReadString("Value1", ""), QStringLiteral("%a - %+a"));
        EXPECT_EQ(written->IndexOfName("OnStart"), -1);
        EXPECT_EQ(written->IndexOfName("OnStop"), -1);
        EXPECT_EQ(output->GetCaption(), QStringLiteral("HTTP POST - https://np.example/in"));
        // Credentials written into the address stay out of the caption the log shows.
        output->SetBaseURL(QStringLiteral("https://u:s3cret@np.example/in?apikey=k&x=1"));
        EXPECT_EQ(output->GetCaption(), QStringLiteral("HTTP POST - https://np.example/in?x=1"));
    }
}

} // namespace
