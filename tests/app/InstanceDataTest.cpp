/*
 * Runs a real central instance over a temporary folder and checks how it reads its settings, what
 * it announces, how it walks its table of services and which tables it refuses. A test first
 * writes its ini files and adjusts fServices, then calls CreateInstance, which hands over a copy
 * of the table. After that, broadcasts come back through the fixture's observer, and standard
 * action lists through a callback that only notes their keys. Tests that need the real system log
 * or a table of their own call TInstanceData::Create directly and must finalize that instance
 * themselves, since TearDown knows only fInstance.
 */
#include "InstanceFixture.h"
#include "SystemLogFixture.h"

#include "app/InstanceService.h"
#include "app/Module.h"
#include "app/ModuleAttributes.h"
#include "app/SystemLogIntf.h"
#include "audio/FileManager.h"
#include "audio/SerialPortManager.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "core/StringsIntf.h"
#include "core/StandardAttributeIntf.h"
#include "core/SystemRoutines.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

using instancetest::TInstanceFixture;

namespace {

class InstanceDataTest : public TInstanceFixture {
protected:
    void SetUp() override
    {
        TInstanceFixture::SetUp();
        // Set before CreateInstance copies fServices; a callback assigned later would not reach
        // the instance. Noting the key stands in for running a list, so the tests need no list
        // files.
        fServices.RunStandardActionList
            = [this](const Ref<IInstanceData>&, TStandardActionList iList) {
                  // This is the fixture's lock, which also guards the recorded messages. It is not
                  // recursive, so Messages() or LastData() must not be called while it is held.
                  std::lock_guard guard(fLock);
                  fListsRun.append(StandardActionListKey(iList));
              };
    }
    QStringList ListsRun()
    {
        std::lock_guard guard(fLock);
        return fListsRun;
    }

    QStringList fListsRun;
};

struct TPlayoutCase {
    const char* Name;
    QStringList Lines;
    TPlayoutConfig Expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in a
// failure instead of the raw bytes of the struct.
void PrintTo(const TPlayoutCase& iCase, std::ostream* oStream)
{
    *oStream << iCase.Name;
}

// Places left out of iPlayers are zero: { 2 } means two players in the first playlist and none in
// the other seven.
TPlayoutConfig Playout(int iPlaylists, std::array<int, 8> iPlayers, int iCart)
{
    TPlayoutConfig c;
    c.PlaybackControlCount = iPlaylists;
    for (std::size_t i = 0; i < 8; ++i)
        c.PlayerCount[i] = iPlayers[i];
    c.CartPlayerCount = iCart;
    return c;
}

class PlayoutConfigTest : public TInstanceFixture,
                          public ::testing::WithParamInterface<TPlayoutCase> { };

TEST_P(PlayoutConfigTest, IsReadWithinItsLimits)
{
    // Even with no lines a file is written, holding just the byte-order mark and a line end, so
    // "Defaults" covers an empty file and not a missing one.
    WriteConfig("Quorvane", GetParam().Lines);
    CreateInstance();
    TPlayoutConfig actual = fInstance->GetPlayoutConfig();
    EXPECT_EQ(actual.PlaybackControlCount, GetParam().Expected.PlaybackControlCount);
    EXPECT_EQ(actual.PlayerCount, GetParam().Expected.PlayerCount);
    EXPECT_EQ(actual.CartPlayerCount, GetParam().Expected.CartPlayerCount);
}

// Shows the limits by example. Twelve playlists become 8; player counts of 0, 20 and 4 become 1, 8
// and 4; a cartwall of 40 by 40 would be 1600 players but gives 1024. Switching something off wins
// over its details: with no playlists the 5 players of Playlist0 are not counted, and a disabled
// cartwall has 0 players despite its 4 by 4. The case names become test names, so they must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PlayoutConfigTest,
    ::testing::Values(TPlayoutCase { "Defaults", {}, Playout(1, { 2 }, 3) },
        TPlayoutCase { "NoPlaylists",
            { "[General]", "PlaylistCount=0", "[Playlist0]", "PlayerCount=5" }, Playout(0, {}, 3) },
        TPlayoutCase { "TwelvePlaylistsGiveEight", { "[General]", "PlaylistCount=12" },
            Playout(8, { 2, 2, 2, 2, 2, 2, 2, 2 }, 3) },
        TPlayoutCase { "PlayerCountsLimited",
            { "[General]", "PlaylistCount=3", "[Playlist0]", "PlayerCount=0", "[Playlist1]",
                "PlayerCount=20", "[Playlist2]", "PlayerCount=4" },
            Playout(3, { 1, 8, 4 }, 3) },
        TPlayoutCase { "CartwallOff",
            { "[Cartwall]", "Enabled=off", "PlayerCountX=4", "PlayerCountY=4" },
            Playout(1, { 2 }, 0) },
        TPlayoutCase { "CartwallLimited", { "[Cartwall]", "PlayerCountX=40", "PlayerCountY=40" },
            Playout(1, { 2 }, 1024) }),
    [](const auto& iInfo) { return std::string(iInfo.param.Name); });

TEST_F(InstanceDataTest, SettingsAreReadFromTheQuorvaneCategory)
{
    WriteConfig("Quorvane",
        { "[Instance]", "Name=Studio A", "[General]", "InstanceName=Radio One",
            "Description=Main studio", "[Options]", "EndMonDuration=5000", "FadeOutDuration=1500",
            "SystemSampleRate=44100", "TempDir=" + fDir.File("tmp"), "DebugMode=on",
            "StartOnAir=off", "[Regions]", "ActiveCount=3", "Item1=North", "[EnabledFeatures]",
            "Mixdown=off" });
    WriteConfig("runtimedata", { "[Init]", "Show=Breakfast" });
    CreateInstance();
    // Two different names: this one comes from Name in [Instance], while GetName reads
    // InstanceName in [General].
    EXPECT_EQ(fInstance->GetInstanceName(), "Studio A");
    EXPECT_EQ(fInstance->GetName(), "Radio One");
    EXPECT_EQ(fInstance->GetDescription(), "Main studio");
    // Durations in the file may be milliseconds and are returned in seconds: 5000 gives 5.0 and
    // 1500 gives 1.5.
    EXPECT_EQ(fInstance->GetEndMonDuration(), 5.0);
    EXPECT_EQ(fInstance->GetDefaultFadeDuration(), 1.5);
    EXPECT_EQ(fInstance->GetSystemSampleRate(), 44100);
    EXPECT_TRUE(fInstance->GetOptions().Contains(goDebugMode));
    EXPECT_FALSE(fInstance->GetOptions().Contains(goStartOnAir));
    // Not in the file, so this is the default, as are the two features checked last below: the
    // directory context menu is off and padding is on.
    EXPECT_TRUE(fInstance->GetOptions().Contains(goOutroEOFWarning));
    EXPECT_FALSE(fInstance->GetFeatures().Contains(mfMixdown));
    EXPECT_FALSE(fInstance->GetFeatures().Contains(mfDirectoryContextMenu));
    EXPECT_TRUE(fInstance->GetFeatures().Contains(mfPadding));
    EXPECT_EQ(fInstance->GetRuntimeData("Show"), "Breakfast");
    // Three regions are active but only Item1 has a name, so the other two are filled in with
    // their numbers.
    EXPECT_EQ(fInstance->GetEffectiveRegionNames(false)->ToStringArray(),
        QStringList({ "North", "Region 2", "Region 3" }));
    EXPECT_EQ(fInstance->GetEffectiveRegionNames(true)->GetCount(), 255);
    EXPECT_EQ(fInstance->GetConfigFolder(), fDir.Path() + "/config");
    // The instance's own user and token store lies beside its configuration.
    EXPECT_TRUE(fInstance->GetAuthDatabaseConnection());
    EXPECT_TRUE(QFile::exists(fDir.File("config/auth.db")));
    EXPECT_TRUE(fInstance->GetRootFolder().endsWith('/'));
    EXPECT_EQ(fInstance->GetProductName(), "K&V STROVEL");
    // value(0) returns an empty string when nothing was logged, so a missing line fails the check
    // instead of going out of range.
    EXPECT_TRUE(LogOf(lcInfo).value(0).startsWith("K&V STROVEL Version "));
}

TEST_F(InstanceDataTest, SmallValuesAreSecondsAndRegionNamesStopAtTheFirstGap)
{
    WriteConfig("Quorvane",
        { "[Options]", "EndMonDuration=999", "TimeOffset=3600", "[Regions]",
            "Item1=", "Item2=South" });
    CreateInstance();
    // 999 is taken as seconds already, unlike the 5000 of the test above, which was divided by
    // 1000.
    EXPECT_EQ(fInstance->GetEndMonDuration(), 999.0);
    // The empty Item1 ends the list at once, so Item2 is never reached and the count is 0, not 1.
    EXPECT_EQ(fInstance->GetRegionNames()->GetCount(), 0);
    // The file gives seconds, the instance keeps a fraction of a day: 3600 / 86400 is one hour.
    EXPECT_DOUBLE_EQ(fInstance->GetTimeCorrection(), 3600.0 / 86400.0);
    // The corrected clock runs one hour ahead (a generous margin for the two clock reads).
    double aheadHours = (fInstance->FakeNow() - Now()) * 24;
    // The tolerance of 0.01 hours is 36 seconds.
    EXPECT_NEAR(aheadHours, 1.0, 0.01);
}

TEST_F(InstanceDataTest, AnUnknownPriorityClassLeavesThePriorityAlone)
{
    WriteConfig("Quorvane", { "[Options]", "PriorityClass=9" });
    // Read before the instance exists, because creating it is what would change the priority of
    // the whole test process.
    int before = GetProcessPriorityIndex();
    CreateInstance();
    EXPECT_EQ(fInstance->RequestedPriorityClass(), -1);
    EXPECT_EQ(GetProcessPriorityIndex(), before);
    EXPECT_EQ(LogOf(lcWarning).size(), 1);
}

TEST_F(InstanceDataTest, OnAirTwiceBroadcastsOnceAndRunsTheListOnce)
{
    CreateInstance();
    fInstance->SetOnAir(true);
    fInstance->SetOnAir(true);
    EXPECT_TRUE(fInstance->GetOnAir());
    EXPECT_EQ(CountOf("INSTANCE_ONAIRCHANGE"), 1);
    // The data are the new state and who asked for it; SetOnAir names nobody, so the second value
    // is empty.
    EXPECT_EQ(LastData(), QVariantList({ true, QString() }));
    EXPECT_EQ(ListsRun(), QStringList({ "OnAir" }));

    fInstance->SetOnAirEx(false, "Console");
    EXPECT_EQ(CountOf("INSTANCE_ONAIRCHANGE"), 2);
    EXPECT_EQ(LastData(), QVariantList({ false, QString("Console") }));
    EXPECT_EQ(ListsRun(), QStringList({ "OnAir", "OffAir" }));
}

TEST_F(InstanceDataTest, PFLCountsAnnounceOnlyTheFirstStartAndTheLastEnd)
{
    CreateInstance();
    QList<int> counts;
    for (int i = 0; i < 3; ++i)
        counts.append(fInstance->IncPFLCount());
    for (int i = 0; i < 3; ++i)
        counts.append(fInstance->DecPFLCount());
    // Only the steps from 0 to 1 and from 1 to 0 are announced. The four steps between them change
    // the count silently, which is why six calls leave two messages.
    EXPECT_EQ(counts, QList<int>({ 1, 2, 3, 2, 1, 0 }));
    EXPECT_EQ(Messages(), QStringList({ "INSTANCE_PFLON", "INSTANCE_PFLOFF" }));
    EXPECT_EQ(ListsRun(), QStringList({ "PFLOn", "PFLOff" }));

    // The extra-PFL count is counted apart.
    fInstance->IncPFLCount();
    EXPECT_EQ(fInstance->IncExtPFLCount(), 1);
    EXPECT_EQ(fInstance->DecExtPFLCount(), 0);
    EXPECT_EQ(CountOf("INSTANCE_EXTPFLON"), 1);
    EXPECT_EQ(CountOf("INSTANCE_EXTPFLOFF"), 1);
    EXPECT_EQ(fInstance->GetPFLCount(), 1);
}

TEST_F(InstanceDataTest, PFLTransitionsAreAnnouncedOncePerTransitionAcrossThreads)
{
    CreateInstance();
    // One count held throughout: no other thread's pairs may announce anything.
    fInstance->IncPFLCount();
    std::vector<std::thread> threads;
    // With one count held and at most one more from each of the four threads, the count moves
    // between 1 and 5 and never touches 0.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([this] {
            for (int i = 0; i < 500; ++i) {
                fInstance->IncPFLCount();
                fInstance->DecPFLCount();
            }
        });
    for (auto& thread : threads)
        thread.join();
    // The 2000 pairs cancel out, so a lost update in either direction would show up here as a
    // count other than 1.
    EXPECT_EQ(fInstance->GetPFLCount(), 1);
    EXPECT_EQ(fInstance->DecPFLCount(), 0);
    EXPECT_EQ(Messages(), QStringList({ "INSTANCE_PFLON", "INSTANCE_PFLOFF" }));
}

TEST_F(InstanceDataTest, AnUnbalancedPFLEndStaysAtZeroWithAWarning)
{
    CreateInstance();
    // An end without a start leaves the count at 0, sends no message and logs one warning, hence
    // the two warnings below for the two counters.
    EXPECT_EQ(fInstance->DecPFLCount(), 0);
    EXPECT_EQ(fInstance->DecExtPFLCount(), 0);
    EXPECT_EQ(fInstance->GetPFLCount(), 0);
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(LogOf(lcWarning).size(), 2);
    // The next start is still announced.
    EXPECT_EQ(fInstance->IncPFLCount(), 1);
    EXPECT_EQ(Messages(), QStringList({ "INSTANCE_PFLON" }));
}

TEST_F(InstanceDataTest, ChangesAreAnnouncedOnlyWhenSomethingChanged)
{
    WriteConfig("Quorvane", { "[General]", "InstanceName=Radio One" });
    CreateInstance();
    fInstance->SetName("Radio One");
    // No description is configured, so an empty one is no change. The same goes for "Show", which
    // has no value yet and already reads as empty.
    fInstance->SetDescription("");
    fInstance->SetRuntimeData("Show", "");
    EXPECT_TRUE(Messages().isEmpty());

    fInstance->SetName("Radio Two");
    fInstance->SetDescription("Night");
    // Name and description share one message type, so the two changes count as 2.
    EXPECT_EQ(CountOf("INSTANCE_CHANGE"), 2);
    fInstance->SetRuntimeData("Show", "Late");
    EXPECT_EQ(LastData(), QVariantList({ QString("Show"), QString("Late") }));
    fInstance->SetRuntimeData("Show", "Late");
    EXPECT_EQ(CountOf("RUNTIMEDATA_CHANGE"), 1);
    // Every time correction is announced, also an unchanged one.
    fInstance->SetTimeCorrection(0);
    fInstance->SetTimeCorrection(0);
    EXPECT_EQ(CountOf("INSTANCE_TIMECORRECTION_CHANGE"), 2);

    fInstance->Startup();
    fInstance->Shutdown();
    // The earlier changes are still in the recorded list, so only its last two entries are
    // compared.
    EXPECT_EQ(Messages().mid(Messages().size() - 2),
        QStringList({ "INSTANCE_STARTUP", "INSTANCE_SHUTDOWN" }));
}

TEST_F(InstanceDataTest, TemporaryNamesAreUniqueInTheTemporaryFolder)
{
    WriteConfig("Quorvane", { "[Options]", "TempDir=" + fDir.File("tmp") });
    CreateInstance();
    QString first = fInstance->GetTempFilename(".wav");
    QString second = fInstance->GetTempFilename(".wav");
    EXPECT_NE(first, second);
    // The folder is escaped because a path may hold characters with a meaning in a pattern. The
    // rest asks for a GUID in braces with capital hex digits, followed by the given extension at
    // the very end.
    QRegularExpression pattern(QRegularExpression::escape(fDir.File("tmp") + "/Quorvane-")
        + "\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}\\.wav$");
    EXPECT_TRUE(pattern.match(first).hasMatch()) << first.toStdString();
}

TEST_F(InstanceDataTest, RepositoryItemsAreMadeFromTheirConfiguredFiles)
{
    WriteConfig("Quorvane", { "[Repository]", "HookOpener=/jingles/opener.mp3" });
    CreateInstance();
    Ref<IFilePlaylistItem> opener
        = Supports<IFilePlaylistItem>(fInstance->GetRepositoryItem(riHookOpener));
    ASSERT_TRUE(opener);
    EXPECT_EQ(opener->GetFilename(), "/jingles/opener.mp3");
    // Without a configured file there is no item at all, not an item with an empty file name.
    EXPECT_FALSE(fInstance->GetRepositoryItem(riHookCloser));
}

TEST_F(InstanceDataTest, ServicesComeFromTheSeamAndGoWithFinalize)
{
    CreateInstance();
    EXPECT_TRUE(fInstance->GetConfig());
    EXPECT_TRUE(fInstance->GetFactory());
    EXPECT_TRUE(fInstance->GetSystemLog());
    EXPECT_TRUE(fInstance->GetRecycleBin());
    EXPECT_TRUE(fInstance->GetModules());
    // Every module is loaded: none is switched off, and scripts can count that.
    const Ref<IModuleList> disabled = fInstance->GetDisabledModules();
    ASSERT_TRUE(disabled);
    EXPECT_EQ(disabled->GetCount(), 0);
    // The fixture installs a service without a creator here: the table is complete, yet the getter
    // returns nothing.
    EXPECT_FALSE(fInstance->GetFileManager());
    EXPECT_FALSE(fInstance->GetAudioDevices(adtPlayback));

    // The queue is removed by hand because the instance is finalized inside the test. Setting the
    // handle to 0 keeps TearDown from deleting the queue a second time.
    fInstance->GetMessageDispatcher()->DeleteQueue(fObserver);
    fObserver = 0;
    fInstance->Finalize();
    EXPECT_FALSE(fInstance->GetConfig());
    EXPECT_FALSE(fInstance->GetFactory());
    EXPECT_FALSE(fInstance->GetSystemLog());
    EXPECT_FALSE(fInstance->GetRecycleBin());
    EXPECT_FALSE(fInstance->GetModules());
    // The dispatcher is the one object checked here that is still there after Finalize.
    EXPECT_TRUE(fInstance->GetMessageDispatcher());
    // Finalize twice does nothing more.
    fInstance->Finalize();
}

// A service that notes each step it takes, with its name, in a shared list.
class TProbeService : public TInstanceService<IInterface> {
public:
    // Keeps a reference to ioSteps, not a copy, so the list must outlive the last call the
    // instance makes into the service.
    TProbeService(const TGUID& iIID, QString iName, QStringList& ioSteps)
        : TInstanceService("probe", {})
        , fIID(iIID)
        , fName(std::move(iName))
        , fSteps(ioSteps)
    {
    }
    TGUID GetServiceIID() override { return fIID; }
    // Creates nothing; the probe is there for the order of the calls, and the instance accepts an
    // empty result from it.
    Ref<IInterface> Create(const Ref<IInstanceData>&) override
    {
        Note("create");
        return {};
    }
    void SetUp(const Ref<IInstanceData>&) override { Note("set up"); }
    void Load(const Ref<IInstanceData>&) override { Note("load"); }
    void Activate(const Ref<IInstanceData>&) override { Note("activate"); }
    void Deactivate(const Ref<IInstanceData>& iInstance) override
    {
        // The services still exist while the lists go inactive.
        Note(iInstance->GetRecycleBin() ? "deactivate" : "deactivate too late");
    }
    void Free(const Ref<IInstanceData>& iInstance) override
    {
        Note(iInstance->GetRecycleBin() ? "free" : "free too late");
    }

private:
    void Note(const QString& iStep) { fSteps.append(fName + " " + iStep); }

    TGUID fIID;
    QString fName;
    QStringList& fSteps;
};

TEST_F(InstanceDataTest, TheServiceTableIsWalkedForwardsAndBackwards)
{
    QStringList steps;
    // The two probes need different identifiers, because installing a service under one already in
    // the table replaces the earlier entry.
    fServices.Install(Ref<IInstanceService>(new TProbeService(
        TGUID::FromString("{6E0C3B37-1F49-4B7E-A2A4-0C2A9E1B5D01}"), "a", steps)));
    fServices.Install(Ref<IInstanceService>(new TProbeService(
        TGUID::FromString("{6E0C3B37-1F49-4B7E-A2A4-0C2A9E1B5D02}"), "b", steps)));
    CreateInstance();
    // Creation makes two full passes: "b" is created before "a" is set up, so a SetUp can count on
    // services that come later in the table.
    EXPECT_EQ(steps, QStringList({ "a create", "b create", "a set up", "b set up" }));
    steps.clear();
    fInstance->Initialize();
    // Initialize adds two more passes in the same direction, and again the second starts only when
    // the first is through.
    EXPECT_EQ(steps, QStringList({ "a load", "b load", "a activate", "b activate" }));
    steps.clear();
    fInstance->GetMessageDispatcher()->DeleteQueue(fObserver);
    fObserver = 0;
    // Finalized here and not left to TearDown, since the services write into steps, which is gone
    // once the test body ends. The second Finalize from TearDown adds no steps.
    fInstance->Finalize();
    // Going down runs from the back, and both services are inactive before the first one is freed,
    // so neither loses the other while still active.
    EXPECT_EQ(steps, QStringList({ "b deactivate", "a deactivate", "b free", "a free" }));
}

TEST_F(InstanceDataTest, AServiceInstalledAgainKeepsItsPlaceAndATableWithoutOneIsRefused)
{
    TInstanceServices services = TInstanceServices::Defaults();
    const std::size_t count = services.Items().size();
    // The index of the file manager's entry, taken before the replacement so that the same place
    // can be looked at afterwards.
    const std::size_t place
        = static_cast<std::size_t>(std::find(services.Items().begin(), services.Items().end(),
                                       services.Find(IFileManager::IID))
            - services.Items().begin());
    Ref<IInstanceService> replacement = MakeInstanceService<IFileManager>("IFileManager");
    services.Install(replacement);
    // An unchanged count shows that the new service took over the old entry and was not appended.
    ASSERT_EQ(services.Items().size(), count);
    EXPECT_EQ(services.Items()[place], replacement);

    // Rebuilt entry by entry from the full table, in the same order, leaving out just the standard
    // attributes.
    TInstanceServices incomplete;
    for (const Ref<IInstanceService>& service : services.Items())
        if (!(service->GetServiceIID() == IStandardAttributeList::IID))
            incomplete.Install(service);
    try {
        TInstanceData::Create(fDir.Path(), "", "", rmOther, AllInstanceConfigParts, incomplete,
            TFactoryCreators::Defaults(), {});
        // Reached only if Create returned without throwing.
        FAIL() << "an incomplete table was accepted";
    } catch (const Exception& e) {
        // This table also still has the default entry for the serial ports, which the next test
        // shows to fail when the instance is made. That the missing attribute list is reported
        // instead shows that completeness is checked first.
        EXPECT_EQ(e.Message(),
            QStringLiteral("The central instance's service table lacks IStandardAttributeList"));
    }
}

// The audio unit's places: an instance of the defaults alone is not made, and says which
// service is missing; once the unit's services are installed it is.
TEST_F(InstanceDataTest, TheDefaultsAloneLackTheAudioUnitsServices)
{
    // Turns one attempt into text: the error message if creation throws, an empty string if it
    // succeeds. A created instance is finalized at once, so the attempts do not overlap.
    const auto creationError = [this](const TInstanceServices& iServices) {
        try {
            Ref<TInstanceData> instance = TInstanceData::Create(fDir.Path(), "", "", rmOther,
                AllInstanceConfigParts, iServices, TFactoryCreators::Defaults(), {});
            instance->Finalize();
            return QString();
        } catch (const Exception& e) {
            return e.Message();
        }
    };
    TInstanceServices services = TInstanceServices::Defaults();
    // Only the first missing service is reported. Installing it moves the error on to the next
    // one, and the empty string at the end means the instance was made.
    EXPECT_EQ(creationError(services),
        QStringLiteral("The central instance has no ISerialPortManager: its unit's service is "
                       "not installed (InstallSerialPortService)"));
    InstallSerialPortService(services);
    EXPECT_EQ(creationError(services),
        QStringLiteral("The central instance has no IFileManager: its unit's service is not "
                       "installed (InstallFileManagerService)"));
    InstallFileManagerService(services);
    EXPECT_EQ(creationError(services), QString());
}

TEST_F(InstanceDataTest, TheDefaultServicesHaveTheSystemLog)
{
    Ref<TInstanceData> instance = TInstanceData::Create(fDir.Path(), "", "", rmOther,
        AllInstanceConfigParts, WithoutAudioServices(), TFactoryCreators::Defaults(), {});
    Ref<ISystemLogService> log = Supports<ISystemLogService>(instance->GetSystemLog());
    ASSERT_TRUE(log);
    EXPECT_EQ(log->GetDefaultFileLogFolder(), fDir.Path() + "/Log");
    instance->Finalize();
}

TEST_F(InstanceDataTest, OnlyThePlayoutRunModesSystemLogWritesTheDailyFiles)
{
    for (TInstanceRunMode mode : { rmPlayout, rmOther }) {
        // A new folder for each run mode, so the file written in the playout round cannot be taken
        // for one from the other round.
        testsupport::TempDir root;
        Ref<TInstanceData> instance = TInstanceData::Create(root.Path(), "", "", mode,
            AllInstanceConfigParts, WithoutAudioServices(), TFactoryCreators::Defaults(), {});
        // The start-up line ("... is starting...") reaches today's file in the playout run
        // mode only.
        auto files = [&] { return QDir(root.Path() + "/Log").entryList({ "*.log" }, QDir::Files); };
        if (mode == rmPlayout) {
            // The file may appear only after Create has returned, so the test waits for it instead
            // of looking once.
            EXPECT_TRUE(testsupport::WaitFor([&] { return files().size() == 1; }));
        }
        instance->Finalize();
        // Looked at only after Finalize, so that a line written late would still be caught.
        if (mode != rmPlayout) {
            EXPECT_TRUE(files().isEmpty()) << files().join(' ').toStdString();
        }
    }
}

// Offers the recording system-log output to the factory, as the core module offers the
// real ones.
class TOutputModule : public TModule {
public:
    static const TClassInfo& ClassInfo()
    {
        // Ties the recording output class to the log-output interface, which is how the factory
        // can find it once this class info is passed to Create as a module.
        static const TClassInfo sInfo = TClassInfo::Of<TOutputModule, TModule>("TOutputModule",
            Attributes(ClassIDAttribute("Outputs"),
                ProvidesClassAttribute(
                    ISystemLogInterface::IID, systemlogtest::TRecordingOutput::ClassInfo(), 0)));
        return sInfo;
    }
    using TModule::TModule;
};

TEST_F(InstanceDataTest, TheSystemLogsOutputsAreLoadedAtStartAndStopWithTheSystemLog)
{
    // The first section names a type that TOutputModule makes available; the second names one that
    // nothing offers, to show that a bad section does not stop a good one from loading.
    WriteConfig("systemlog",
        { "[SystemLogInterface0]", "Type=Recording", "Categories=Info", "[SystemLogInterface1]",
            "Type=Nowhere" });
    Ref<TInstanceData> instance
        = TInstanceData::Create(fDir.Path(), "", "", rmPlayout, AllInstanceConfigParts,
            WithoutAudioServices(), TFactoryCreators::Defaults(), { &TOutputModule::ClassInfo() });
    instance->Initialize();
    Ref<ISystemLogService> log = Supports<ISystemLogService>(instance->GetSystemLog());
    ASSERT_TRUE(log);
    // Two sections but one output: the unknown type is left out and logged as an error.
    ASSERT_EQ(log->GetLogInterfaces()->GetCount(), 1);
    Ref<ISystemLogInterface> output = log->GetLogInterfaces()->GetItem(0);
    // A plain pointer into the object that output holds, so it stays valid as long as output does.
    auto* recorder = dynamic_cast<systemlogtest::TRecordingOutput*>(output.get());
    ASSERT_TRUE(recorder);
    EXPECT_TRUE(output->GetActive());

    log->Log(lcInfo, QStringLiteral("on air"), {}, false);
    // The message may reach the output later than the call to Log returns, hence the wait.
    EXPECT_TRUE(testsupport::WaitFor([&] { return recorder->Messages().contains("on air"); }));
    // The section whose type no class offers was logged, and the output (Info only) did
    // not pass that error on.
    bool logged = false;
    for (const TSystemLogEntry& entry : log->GetEntries(0))
        logged
            = logged || entry.LogMessage == "Error creating object Nowhere: Unknown class: Nowhere";
    EXPECT_TRUE(logged);
    // The output takes the Info category alone, so the error has to be found in the log's own
    // entries and must be absent here.
    for (const QString& message : recorder->Messages())
        EXPECT_FALSE(message.startsWith(QStringLiteral("Error creating object")))
            << message.toStdString();

    // The test gives up its own reference to the log before the instance takes it down, but keeps
    // the output to question it afterwards.
    log = nullptr;
    instance->Finalize();
    // The output is inactive although the test still holds it, so it was stopped by Finalize and
    // not merely by being destroyed.
    EXPECT_FALSE(output->GetActive());
    instance = nullptr;
}

} // namespace
