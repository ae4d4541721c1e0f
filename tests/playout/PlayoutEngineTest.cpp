// The playout engine and module on a real central instance: how many playback controls
// the configuration gives, when a scheduled event runs, the list of playing players, and
// the order in which the module switches the services around the engine's life.

#include "playout/PlayoutEngine.h"
#include "playout/PlayoutModule.h"
#include "playout/PlayoutRoutines.h"
#include "playout/PlaylistContentIntf.h"
#include "playout/SourceControlIntf.h"

#include "app/InstanceFixture.h"

#include "app/DatabaseIntf.h"
#include "app/DatabaseListIntf.h"
#include "app/EventListIntf.h"
#include "app/LogInterfaceIntf.h"
#include "app/ModuleList.h"
#include "app/RemoteControllerIntf.h"
#include "core/BaseMessage.h"
#include "core/ConfigObject.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/LoggerIntf.h"
#include "core/ModuleListIntf.h"
#include "core/StandardAttributeIntf.h"
#include "core/UpdateScope.h"
#include "playlist/Playlist.h"
#include "support/PlaybackControlStub.h"

#include <gtest/gtest.h>

using instancetest::TInstanceFixture;

namespace {

// What the module and the engine did, in order.
QStringList& Journal()
{
    // Being static, the list outlives a single test, so SetUp clears it and a test clears it again
    // before each step it wants to look at on its own.
    static QStringList sJournal;
    return sJournal;
}

// A playback control with no players whose automation switch the test sets; its end is
// written into the journal.
class TFakePlaybackControl : public TPlaybackControlStub {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TFakePlaybackControl, TPlaylist>("TFakePlaybackControl", Attributes());
        return sInfo;
    }
    using TPlaybackControlStub::TPlaybackControlStub;

protected:
    // The destructor is protected, so outside code can neither delete a control nor keep one as a
    // local variable: it ends when its last reference goes. fIndex belongs to the base part and is
    // still valid here.
    ~TFakePlaybackControl() override
    {
        Journal() << QStringLiteral("playlist %1 freed").arg(fIndex);
    }
};

// It has the shape TPlaybackControlCreator wraps. MakeEngine hands it to the engine, which thereby
// gets fakes in place of real playback controls, each made with the index it is given.
Ref<IPlaybackControl> CreateFake(const Ref<IInstanceData>& iInstance, std::int32_t iIndex)
{
    return Ref<IPlaybackControl>(NewObject<TFakePlaybackControl>(iInstance, iIndex));
}

// Configuration objects that write their switching into the journal.
template <class I> class TJournalObject : public TConfigObject, public virtual I {
public:
    TJournalObject(const Ref<IInstanceData>& iInstance, QString iName)
        : TConfigObject(iInstance)
        , fName(std::move(iName))
    {
    }
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        if (QueryInterfaceOf<I>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TConfigObject::QueryInterface(iIID, oObject);
    }
    void SetActive(bool iValue) override
    {
        // The old state has to be compared before the base call below changes it. A switch to the
        // state the object is already in leaves no entry, so an output switched on twice in a row
        // shows up as one "log output on".
        if (iValue != GetActive())
            Journal() << fName + (iValue ? QStringLiteral(" on") : QStringLiteral(" off"));
        TConfigObject::SetActive(iValue);
    }

protected:
    QString fName;
};

class TJournalLogOutput : public TJournalObject<ILogInterface> {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TJournalLogOutput, TConfigObject>("TJournalLogOutput", Attributes());
        return sInfo;
    }
    explicit TJournalLogOutput(const Ref<IInstanceData>& iInstance)
        : TJournalObject(iInstance, QStringLiteral("log output"))
    {
    }
    TLoggingScopeOptions GetScope() override { return {}; }
    void SetScope(TLoggingScopeOptions) override { }
    TPlaylistItemTypes GetIncludeItemTypes() override { return {}; }
    void SetIncludeItemTypes(TPlaylistItemTypes) override { }
    TSetOfByte GetRegions() override { return {}; }
    void SetRegions(const TSetOfByte&) override { }
    TLogInterfaceOptions GetOptions() override { return {}; }
    void SetOptions(TLogInterfaceOptions) override { }
    // Events are dropped: the journal records how the output is switched, not what is logged
    // through it.
    void Log(const TLoggingEvent&) override { }
};

class TJournalRemote : public TJournalObject<IRemote> {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TJournalRemote, TConfigObject>("TJournalRemote", Attributes());
        return sInfo;
    }
    explicit TJournalRemote(const Ref<IInstanceData>& iInstance)
        : TJournalObject(iInstance, QStringLiteral("remote"))
    {
    }
};

class TJournalDatabase : public TJournalObject<IDatabase> {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TJournalDatabase, TConfigObject>("TJournalDatabase", Attributes());
        return sInfo;
    }
    explicit TJournalDatabase(const Ref<IInstanceData>& iInstance)
        : TJournalObject(iInstance, QStringLiteral("database"))
    {
    }
    // The database has its own entry for the synchronous way of connecting. It calls
    // TConfigObject::SetActive directly and so passes by the journalling override, which would add
    // "database on" as a second entry. Unlike that override it does not look at the old state, so
    // a repeated call would be written again.
    void SetActiveSync() override
    {
        Journal() << QStringLiteral("database connected");
        TConfigObject::SetActive(true);
    }
    QString GetUniqueID() override { return QStringLiteral("journal"); }
    Ref<IPlaylistItem> CreatePlaylistItem(const QString&) override { return {}; }
    TDatabaseCapabilities GetCapabilities() override { return {}; }
    void SavePlaylistItem(const Ref<IPlaylistItem>&) override { }
    Ref<IPlaylistItem> ReverseLookup(const QString&) override { return {}; }
    Ref<IStandardAttributeList> GetStandardAttributes() override { return {}; }
};

class PlayoutEngineTest : public TInstanceFixture {
protected:
    void SetUp() override
    {
        TInstanceFixture::SetUp();
        // Entries left by an earlier test in the same process would otherwise break the exact
        // comparisons of the journal.
        Journal().clear();
    }
    void TearDown() override
    {
        // The engine was built on the instance, so the fixture gives up its reference to it before
        // the base class takes the instance down.
        fEngine = nullptr;
        TInstanceFixture::TearDown();
    }
    // The strings go below "[General]", and a later string may open another section. An empty list
    // writes nothing and leaves the configuration as it is. An existing instance is kept, so a
    // test can make several engines in turn on the same one.
    void MakeEngine(const QStringList& iGeneral = {})
    {
        if (!iGeneral.isEmpty())
            WriteConfig(
                QStringLiteral("Quorvane"), QStringList { QStringLiteral("[General]") } + iGeneral);
        if (!fInstance)
            CreateInstance();
        // The new engine is fully constructed before the assignment releases the old one, so for a
        // moment both exist. A test that needs the old one gone first must clear fEngine itself.
        fEngine = Ref<TPlayoutEngine>(NewObject<TPlayoutEngine>(
            Ref<IInstanceData>(fInstance.get()), TPlaybackControlCreator(CreateFake)));
    }
    // The result is a plain pointer, valid while the engine holds the control. It is null if the
    // control is not a fake, and an index out of range throws as GetPlaybackControl does.
    TFakePlaybackControl* Control(std::int32_t iIndex)
    {
        return dynamic_cast<TFakePlaybackControl*>(fEngine->GetPlaybackControl(iIndex).get());
    }

    Ref<TPlayoutEngine> fEngine;
};

} // namespace

// The count is held between 0 and 8, and a missing key means 1. With PlaylistCount=12 the engine
// has controls 0 to 7, and asking for 8 throws; with -2 it has none, and already 0 throws.
TEST_F(PlayoutEngineTest, PlaylistCountIsLimitedToEight)
{
    struct TCase {
        QStringList General;
        std::int32_t Count;
    };
    const TCase cases[] = {
        { {}, 1 },
        { { QStringLiteral("PlaylistCount=0") }, 0 },
        { { QStringLiteral("PlaylistCount=3") }, 3 },
        { { QStringLiteral("PlaylistCount=12") }, 8 },
        { { QStringLiteral("PlaylistCount=-2") }, 0 },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.General.join(u' ').toStdString());
        // The engine goes first, then the instance. MakeEngine creates an instance only when
        // fInstance is null, so without this the next case would run on the instance of the case
        // before.
        fEngine = nullptr;
        if (fInstance) {
            fInstance->Finalize();
            fInstance = nullptr;
        }
        // MakeEngine skips writing for an empty list. An unrelated key makes it write a
        // configuration that really lacks PlaylistCount.
        MakeEngine(c.General.isEmpty() ? QStringList { QStringLiteral("Other=1") } : c.General);
        // A wrong count ends the test here, as the index checks below are built on it.
        ASSERT_EQ(fEngine->GetPlaybackControlCount(), c.Count);
        for (std::int32_t p = 0; p < c.Count; ++p)
            EXPECT_EQ(fEngine->GetPlaybackControl(p)->GetIndex(), p);
        EXPECT_THROW(fEngine->GetPlaybackControl(c.Count), ERangeError);
        EXPECT_THROW(fEngine->GetPlaybackControl(-1), ERangeError);
        EXPECT_TRUE(fEngine->GetCartwallControl()); // "Cartwall"/"Enabled" is on by default
    }
    const QStringList status = LogOf(lcStatus);
    EXPECT_TRUE(status.contains(QStringLiteral("Starting Engine...")));
    EXPECT_TRUE(status.contains(QStringLiteral("Initializing Players...")));
    EXPECT_TRUE(status.contains(QStringLiteral("Initializing Cartwall...")));
}

TEST_F(PlayoutEngineTest, NoCartwallControlWhenTheCartwallIsOff)
{
    // MakeEngine puts these lines after "[General]", so PlaylistCount belongs to that section and
    // Enabled to the cartwall's.
    MakeEngine({ QStringLiteral("PlaylistCount=1"), QStringLiteral("[Cartwall]"),
        QStringLiteral("Enabled=off") });
    EXPECT_EQ(fEngine->GetCartwallControl(), nullptr);
    EXPECT_FALSE(LogOf(lcStatus).contains(QStringLiteral("Initializing Cartwall...")));
}

// Two conditions must both hold. The event's on-air or off-air flag has to match the instance, and
// its mode flag has to match the playlist's automation switch. Force waives the mode condition but
// not the on-air one, and a playlist number without a control, such as 5 or -1 here, leaves no
// mode to match.
TEST_F(PlayoutEngineTest, AnEventRunsUnderItsModeAndOnAirConditions)
{
    MakeEngine({ QStringLiteral("PlaylistCount=2") });
    // Playlist 1 is put into automation and playlist 0 left in assist, so the same event flags can
    // be tried against both modes.
    Control(1)->fAutomation = true;
    struct TCase {
        const char* Name;
        std::int32_t Playlist;
        // The rows below fill these fields by position, so their order matters. In the first row
        // Force and RunInAutomation are false, RunInAssist is true, OnAir and RunOnAir are false,
        // RunOffAir is true, and the event runs.
        bool Force, RunInAutomation, RunInAssist, OnAir, RunOnAir, RunOffAir, Runs;
    };
    const TCase cases[] = {
        { "assist playlist, assist event", 0, false, false, true, false, false, true, true },
        { "assist playlist, automation event", 0, false, true, false, false, false, true, false },
        { "automation playlist, automation event", 1, false, true, false, false, false, true,
            true },
        { "automation playlist, assist event", 1, false, false, true, false, false, true, false },
        { "force skips the mode", 1, true, false, false, false, false, true, true },
        { "no such playlist", 5, false, false, false, false, false, true, true },
        { "playlist -1", -1, false, false, false, false, false, true, true },
        { "on air, runs on air", 0, false, false, true, true, true, false, true },
        { "on air, runs off air only", 0, false, false, true, true, false, true, false },
        { "off air, runs on air only", 0, false, false, true, false, true, false, false },
        { "force never skips the on-air test", 1, true, true, true, true, false, true, false },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh event for each case keeps flags from carrying over; the on-air state lives in
        // the shared instance and is therefore set anew each time.
        Ref<IEventListItem> event = fInstance->GetFactory()->CreateEventListItem();
        event->SetPlaylist(c.Playlist);
        event->SetRunInAutomation(c.RunInAutomation);
        event->SetRunInAssist(c.RunInAssist);
        event->SetRunOnAir(c.RunOnAir);
        event->SetRunOffAir(c.RunOffAir);
        fInstance->SetOnAir(c.OnAir);
        EXPECT_EQ(fEngine->EventMayRun(event, c.Force), c.Runs);
    }
}

TEST_F(PlayoutEngineTest, ADueEventIsLoggedAndRunByTheEngine)
{
    MakeEngine();
    EXPECT_TRUE(fEngine->GetEventList()->GetEnabled());
    Ref<IEventListItem> event = fInstance->GetFactory()->CreateEventListItem();
    {
        // The event gets its times and flags before it is added below, so the enabled list does
        // not meet a half-filled one.
        TUpdateScope update(event.get());
        // The three ranges cover the whole day, which makes the event due at any second and keeps
        // the wait short whatever the time of the run.
        event->SetHour(QStringLiteral("0-23"));
        event->SetMinute(QStringLiteral("0-59"));
        event->SetSecond(QStringLiteral("0-59"));
        event->SetDescription(QStringLiteral("hourly news"));
        // The test leaves the playlist in assist and the instance off air, so the event needs both
        // of these flags to be allowed to run.
        event->SetRunInAssist(true);
        event->SetRunOffAir(true);
        update.End();
    }
    fEngine->GetEventList()->Add(event);
    // The test does not start the event itself: the entry shows that the list found it due and the
    // engine ran it. As it is due again each second, the check asks for the entry's presence, not
    // for a count.
    EXPECT_TRUE(testsupport::WaitFor(
        [&] { return LogOf(lcInfo).contains(QStringLiteral("Executing event hourly news")); }));
}

TEST_F(PlayoutEngineTest, TheEventFileFallsBackToTheStandardFilesOnlyWhenMissing)
{
    WriteConfig(QStringLiteral("Quorvane"), { QStringLiteral("[General]") });
    // The instance is created ahead of the engine, because the standard file must lie in its root
    // folder before the first engine loads its events.
    CreateInstance();
    const QString root = fInstance->GetRootFolder();
    Ref<IEventList> standard = fInstance->GetFactory()->CreateEventList();
    Ref<IEventListItem> event = fInstance->GetFactory()->CreateEventListItem();
    event->SetDescription(QStringLiteral("from standard"));
    standard->Add(event);
    standard->SaveToFile(root + QStringLiteral("standard.qve"));

    MakeEngine();
    ASSERT_EQ(fEngine->GetEventList()->GetCount(), 1);
    EXPECT_EQ(
        fEngine->GetEventList()->GetItem(0)->GetDescription(), QStringLiteral("from standard"));
    // Saving writes events.qve, which wins from then on.
    fEngine->GetEventList()->GetItem(0)->SetDescription(QStringLiteral("saved"));
    fEngine->SaveEventList();
    // No error may have been logged up to here; otherwise the check for one after the corrupt file
    // would prove nothing.
    EXPECT_TRUE(LogOf(lcError).isEmpty());
    // A new engine on the same instance loads the events again. Had it read standard.qve, the
    // description would be "from standard" once more.
    MakeEngine();
    EXPECT_EQ(fEngine->GetEventList()->GetItem(0)->GetDescription(), QStringLiteral("saved"));

    // A corrupt events.qve is an error, and the standard files are not tried.
    testsupport::WriteFileBytes(
        fInstance->GetConfigFolder() + QStringLiteral("/events.qve"), "<EventList><Event");
    MakeEngine();
    // standard.qve still holds one event, so a count of 0 shows that it was not used as a
    // substitute.
    EXPECT_EQ(fEngine->GetEventList()->GetCount(), 0);
    ASSERT_FALSE(LogOf(lcError).isEmpty());
    // Just the beginning is compared, since the rest of the message depends on what the parser
    // reports.
    EXPECT_TRUE(LogOf(lcError).last().startsWith(QStringLiteral("Error loading event list: ")));
}

TEST_F(PlayoutEngineTest, APlayerMessageFromAnotherPlayerTypeIsAnInvalidSender)
{
    MakeEngine();
    const Ref<IMessageDispatcher> dispatcher = fInstance->GetMessageDispatcher();
    // A PFL player's start is refused; the engine goes on handling messages.
    dispatcher->PostMessage(fEngine->GetMessageHandle(),
        NewMessage(
            0, QStringLiteral("PLAYERCONTROL_START"), QVariantList { int(ptPFLPlayer), 0, 0 }));
    dispatcher->PostMessage(fEngine->GetMessageHandle(),
        NewMessage(0, QStringLiteral("PLAYERCONTROL_START"),
            QVariantList { int(ptOrdinaryPlayer), 3, 0 }));
    Ref<IEventListItem> event = fInstance->GetFactory()->CreateEventListItem();
    event->SetDescription(QStringLiteral("later"));
    event->SetRunOffAir(true);
    // This event serves as a marker. Its message is posted after the two player starts, and its
    // log entry shows that the engine still works after them.
    fEngine->GetEventList()->Add(event);
    dispatcher->PostMessage(fEngine->GetMessageHandle(),
        NewMessage(0, QStringLiteral("EVENTLIST_EVENT"),
            QVariantList { QVariant::fromValue<qint64>(event->GetObjectID()), true }));
    EXPECT_TRUE(testsupport::WaitFor(
        [&] { return LogOf(lcInfo).contains(QStringLiteral("Executing event later")); }));
    // Neither of the two start messages may have put a player on the list of active ones.
    EXPECT_TRUE(fEngine->GetActivePlayers().empty());
}

TEST_F(PlayoutEngineTest, TheModuleSwitchesTheServicesAroundTheEngine)
{
    // The module creates the engine itself here, without CreateFake. With a count of 0 no real
    // playback control is needed.
    WriteConfig(QStringLiteral("Quorvane"),
        { QStringLiteral("[General]"), QStringLiteral("PlaylistCount=0") });
    CreateInstance({ &TPlayoutModule::ClassInfo() });
    fInstance->Initialize();
    Ref<IPlayoutModule> module
        = Supports<IPlayoutModule>(fInstance->GetModules()->Find(IPlayoutModule::IID, true));
    ASSERT_TRUE(module);
    EXPECT_EQ(module->GetEngine(), nullptr);
    const Ref<IInstanceData> instance(fInstance.get());
    // Before InitializePlayout there is no engine: the Try function answers with null, while
    // GetPlayoutEngine throws.
    EXPECT_EQ(TryGetPlayoutEngine(instance), nullptr);
    EXPECT_THROW(GetPlayoutEngine(instance), Exception);

    fInstance->GetLogger()->GetLogInterfaces()->Add(
        Ref<IInterface>(static_cast<ILogInterface*>(NewObject<TJournalLogOutput>(instance))));
    fInstance->GetRemoteController()->Add(
        Ref<IInterface>(static_cast<IRemote*>(NewObject<TJournalRemote>(instance))));
    fInstance->GetDatabases()->Add(
        Ref<IInterface>(static_cast<IDatabase*>(NewObject<TJournalDatabase>(instance))));
    // Whatever the objects wrote while they were being added is not part of the start order
    // checked below.
    Journal().clear();

    module->InitializePlayout();
    Ref<IPlayoutEngine> engine = module->GetEngine();
    ASSERT_TRUE(engine);
    EXPECT_EQ(GetPlayoutEngine(instance), engine);
    EXPECT_EQ(engine->GetPlaybackControlCount(), 0);
    EXPECT_TRUE(engine->GetEventList()->GetEnabled());
    // The engine switches the log outputs on as it starts; the module's step finds them on.
    EXPECT_EQ(Journal(),
        (QStringList { QStringLiteral("log output on"), QStringLiteral("remote on"),
            QStringLiteral("database connected") }));
    Journal().clear();
    // The test drops its own reference, so that it does not keep the engine alive past
    // FinalizePlayout.
    engine = nullptr;

    module->FinalizePlayout();
    EXPECT_EQ(module->GetEngine(), nullptr);
    EXPECT_EQ(TryGetPlayoutEngine(instance), nullptr);
    // The services go off in the same order as they came on, not in reverse. The database now goes
    // through the ordinary SetActive, which writes "off" because SetActiveSync had left it active.
    EXPECT_EQ(Journal(),
        (QStringList { QStringLiteral("log output off"), QStringLiteral("remote off"),
            QStringLiteral("database off") }));
}
