// The item logger: tickets, the system-log lines, the messages and the outputs, with real
// playlist items and the audio unit's playback device list.

#include "app/LogInterfaceList.h"
#include "app/Logger.h"
#include "app/LoggingTicketList.h"

#include "audio/PlaybackDeviceList.h"
#include "core/BaseMessage.h"
#include "core/ClassAttributes.h"
#include "core/ConfigObject.h"
#include "core/InterfacedObject.h"
#include "playlist/FilePlaylistItem.h"
#include "support/InstanceStub.h"
#include "support/MemorySystemLog.h"
#include "support/PlaybackDeviceStub.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <vector>

using testsupport::WaitFor;

namespace {

// Joins the object base and both device interfaces in one type, because TNoSourcesDevice takes a
// single class as its base.
class TTestDeviceBase : public TInterfacedObject, public IAudioDevice, public IPlaybackDevice { };

// A device that consists of its ID and a mute flag. The ID also serves as display name and
// summary.
class TTestDevice : public TNoSourcesDevice<TTestDeviceBase> {
public:
    TTestDevice(QString iID, bool iMuted)
        : fID(std::move(iID))
        , fMuted(iMuted)
    {
    }
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<IAudioDevice, IPlaybackDevice>(this, iIID, oObject);
    }
    // The class is the part before the first colon: "BASS:1" gives "BASS". An ID without a colon
    // is returned whole.
    QString GetDeviceClass() override { return fID.section(u':', 0, 0); }
    QString GetID() override { return fID; }
    QString GetDisplayName() override { return fID; }
    QString GetSummary() override { return fID; }
    std::int32_t GetSortOrder() override { return 0; }
    Ref<IInterface> GetLocker() override { return {}; }
    bool IsMuted() override { return fMuted; }

private:
    QString fID;
    bool fMuted;
};

// The instance: a memory system log, an on-air flag, a fixed time, playback devices
// "BASS:1" (playing) and "BASS:2" (muted), and every item message it broadcasts.
class TLoggerTestInstance : public TInstanceStub<> {
public:
    TLoggerTestInstance()
    {
        // fLog is constructed before this body runs, so its address can already be handed out
        // here.
        UseSystemLog(&fLog);
        fSubscriber = fDispatcher.CreateQueue(
            [this](const Ref<IBaseMessage>& iMessage) {
                // The callback and the test may run on different threads, so the vector is touched
                // only under fLock, here and in Messages().
                std::lock_guard guard(fLock);
                fMessages.push_back(iMessage);
            },
            false);
        // Other message types are not collected, so the tests can count on these three alone.
        for (const char* type : { "ITEM_START", "ITEM_STOP", "ITEM_CURRENTTITLE" })
            fDispatcher.SubscribeToMessage(fSubscriber, QString::fromUtf8(type));
    }
    ~TLoggerTestInstance() override
    {
        // The device list was made with this instance and is released while the instance is still
        // whole.
        fDevices = nullptr;
        // The queue's callback captures this. It has to go before fLock and fMessages are
        // destroyed.
        fDispatcher.DeleteQueue(fSubscriber);
    }
    void MakeDevices()
    {
        fDevices = Ref<IPlaybackDeviceList>(NewObject<TPlaybackDeviceList>(Instance()));
        // One device plays and one is muted. An ID that is not added here, such as "BASS:9", is
        // the unknown device of the tests.
        fDevices->Add(Ref<IAudioDevice>(new TTestDevice(QStringLiteral("BASS:1"), false)));
        fDevices->Add(Ref<IAudioDevice>(new TTestDevice(QStringLiteral("BASS:2"), true)));
    }

    Ref<IPlaybackDeviceList> GetPlaybackDevices() override { return fDevices; }
    TDateTime FakeNow() override { return fNow; }
    bool GetOnAir() override { return fOnAir; }

    // Returns a copy, so a test can walk through the messages while further ones arrive.
    std::vector<Ref<IBaseMessage>> Messages()
    {
        std::lock_guard guard(fLock);
        return fMessages;
    }

    TMemorySystemLog fLog;
    Ref<IPlaybackDeviceList> fDevices;
    // A date and time counted in days, so 3.0 / 86400 moves it by three seconds. It stands still
    // until a test changes it, and is atomic because other threads may read it meanwhile.
    std::atomic<TDateTime> fNow { EncodeDateTime(2023, 8, 2, 14, 3, 5) };
    std::atomic<bool> fOnAir = true;

private:
    TMessageHandle fSubscriber = 0;
    std::mutex fLock;
    std::vector<Ref<IBaseMessage>> fMessages;
};

// An item-log output that records the events it gets, or fails.
class TRecordingLogOutput : public TConfigObject, public virtual ILogInterface {
public:
    static const TClassInfo& ClassInfo()
    {
        // The description "Recorder" is the name that appears in the error line "Logging error
        // (Recorder): disk full".
        static const TClassInfo sInfo
            = TClassInfo::Of<TRecordingLogOutput, TConfigObject>("TRecordingLogOutput",
                Attributes(ClassIDAttribute("Recording"), ClassDescriptionAttribute("Recorder")));
        return sInfo;
    }
    TRecordingLogOutput(const Ref<IInstanceData>& iInstance, bool iFail)
        : TConfigObject(iInstance)
        , fFail(iFail)
    {
    }
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        // The log interface is tried first; whatever it does not answer goes on to the
        // configuration object.
        if (QueryInterfaceOf<ILogInterface>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TConfigObject::QueryInterface(iIID, oObject);
    }
    // The recorder takes every event: its settings are not asked.
    TLoggingScopeOptions GetScope() override { return {}; }
    void SetScope(TLoggingScopeOptions) override { }
    TPlaylistItemTypes GetIncludeItemTypes() override { return {}; }
    void SetIncludeItemTypes(TPlaylistItemTypes) override { }
    TSetOfByte GetRegions() override { return {}; }
    void SetRegions(const TSetOfByte&) override { }
    TLogInterfaceOptions GetOptions() override { return {}; }
    void SetOptions(TLogInterfaceOptions) override { }
    void Log(const TLoggingEvent& iEvent) override
    {
        // Throws before anything is stored, so a failing output keeps no events and shows up only
        // through the error lines in the system log.
        if (fFail)
            throw std::runtime_error("disk full");
        std::lock_guard guard(fLock);
        fEvents.push_back(iEvent);
    }
    std::vector<TLoggingEvent> Events()
    {
        std::lock_guard guard(fLock);
        return fEvents;
    }

private:
    bool fFail;
    std::mutex fLock;
    std::vector<TLoggingEvent> fEvents;
};

// Gives each test a fresh instance, logger and item. Two clocks are under its control:
// fInstance.fNow for the time of day and fTick for playing times.
class ItemLoggerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fInstance.MakeDevices();
        fLogger = Ref<ILogger>(NewObject<TLogger>(fInstanceRef));
        // The tick clock is set on the class, not through ILogger, hence the cast. The lambda
        // reads fTick at each call, so a test lets time pass by just raising it.
        dynamic_cast<TLogger*>(fLogger.get())->SetTickClock([this] { return fTick.load(); });
        fItem = Ref<IPlaylistItem>(NewObject<TFilePlaylistItem>(fInstanceRef));
        fItem->SetTitle(QStringLiteral("Morning Song"));
    }
    void TearDown() override
    {
        // Item and logger are released while fInstance and fTick, which they use, still exist.
        fItem = nullptr;
        fLogger = nullptr;
    }
    QStringList Lines() { return fInstance.fLog.Lines(); }
    TRecordingLogOutput* AddOutput(bool iFail = false)
    {
        auto* output = NewObject<TRecordingLogOutput>(fInstanceRef, iFail);
        // The list's reference keeps the output alive. The plain pointer returned is good only as
        // long as the logger's list holds the output.
        fLogger->GetLogInterfaces()->Add(Ref<ILogInterface>(output));
        return output;
    }

    TLoggerTestInstance fInstance;
    const Ref<IInstanceData>& fInstanceRef = &fInstance;
    // Milliseconds from an arbitrary start: raising it by 2900 gives a duration of 2.9 seconds.
    std::atomic<std::int64_t> fTick { 1'000'000 };
    Ref<ILogger> fLogger;
    Ref<IPlaylistItem> fItem;
};

// Builds a line in the form that Lines() returns: the category's number, a blank, then the text.
QString Line(TLogCategory iCategory, const QString& iText)
{
    return QString::number(int(iCategory)) + ' ' + iText;
}

TEST_F(ItemLoggerTest, ATicketLogsItsStartAndItsStopWithThePlayingTime)
{
    TRecordingLogOutput* output = AddOutput();
    const QString summary = fItem->GetSummary();
    Ref<ILoggingTicket> ticket = fLogger->StartLog(fItem, 3, QStringLiteral("BASS:1"));
    ASSERT_TRUE(ticket);
    const QString id = ticket->GetUniqueID();
    // A GUID has 32 hexadecimal digits and 4 hyphens; the two braces make it 38 characters.
    EXPECT_EQ(id.size(), 38);
    EXPECT_EQ(id, id.toUpper());
    EXPECT_EQ(ticket->GetItem(), fItem);
    EXPECT_EQ(Lines(), QStringList { Line(lcPlaylist, "Start: " + summary) });

    // The two clocks move by different amounts, 2.9 and 3 seconds, so the checks below tell them
    // apart: the duration must follow the ticks, the timestamp the time of day.
    fTick += 2900;
    fInstance.fNow = fInstance.fNow + 3.0 / 86400;
    // Changed before the stop to show that the stop event repeats the on-air state of the start.
    fInstance.fOnAir = false;
    // Releasing the last reference is what logs the stop. The line is expected at once and cuts
    // 2.9 down to whole seconds.
    ticket = nullptr;
    EXPECT_EQ(Lines().last(), Line(lcPlaylist, "Stop: " + summary + " (2 seconds)"));

    // Outputs may get their events later than the system log gets its line, so the test waits for
    // both before it copies them.
    ASSERT_TRUE(WaitFor([&] { return output->Events().size() == 2; }));
    const auto events = output->Events();
    EXPECT_EQ(events[0].Scope, lsoOnStart);
    EXPECT_EQ(events[0].Duration, 0);
    // The tolerance is in days: 1e-9 is a little under a tenth of a millisecond.
    EXPECT_NEAR(events[0].Timestamp, EncodeDateTime(2023, 8, 2, 14, 3, 5), 1e-9);
    EXPECT_EQ(events[1].Scope, lsoOnStop);
    EXPECT_DOUBLE_EQ(events[1].Duration, 2.9);
    EXPECT_NEAR(events[1].Timestamp, EncodeDateTime(2023, 8, 2, 14, 3, 8), 1e-9);
    // Item, region, on-air state and ID of the stop are those of the start.
    for (const TLoggingEvent& e : events) {
        EXPECT_EQ(e.Item, fItem);
        EXPECT_EQ(e.Region, 3);
        EXPECT_TRUE(e.OnAir);
        EXPECT_EQ(e.UniqueID, id);
    }

    ASSERT_TRUE(WaitFor([&] { return fInstance.Messages().size() == 2; }));
    const auto messages = fInstance.Messages();
    EXPECT_EQ(messages[0]->GetMessageType(), QStringLiteral("ITEM_START"));
    EXPECT_EQ(messages[0]->GetDataCount(), 5);
    // The message carries the item as a plain IInterface reference, so fItem is converted before
    // the comparison.
    EXPECT_EQ(messages[0]->GetData(0).value<Ref<IInterface>>(), Ref<IInterface>(fItem));
    EXPECT_EQ(messages[0]->GetData(1).toInt(), 3);
    EXPECT_TRUE(messages[0]->GetData(2).toBool());
    EXPECT_EQ(messages[0]->GetData(3).toString(), id);
    EXPECT_NEAR(messages[0]->GetData(4).toDouble(), EncodeDateTime(2023, 8, 2, 14, 3, 5), 1e-9);
    EXPECT_EQ(messages[1]->GetMessageType(), QStringLiteral("ITEM_STOP"));
    EXPECT_EQ(messages[1]->GetDataCount(), 5);
    // The fifth value depends on the type: the time of the start in ITEM_START, the playing time
    // in seconds in ITEM_STOP.
    EXPECT_DOUBLE_EQ(messages[1]->GetData(4).toDouble(), 2.9);
    EXPECT_EQ(messages[1]->GetSender(), fLogger->GetObjectID());
}

TEST_F(ItemLoggerTest, AStartThatTookEffectEarlierIsLoggedAtItsTime)
{
    TRecordingLogOutput* output = AddOutput();
    // Starting at a given time belongs to an interface of its own, which the logger is asked for.
    const Ref<ITimedStartLogger> timed = Supports<ITimedStartLogger>(fLogger);
    ASSERT_TRUE(timed);
    // 25 ms ago: the start and the playing time count from then; a time ahead of now is
    // taken as now.
    const TDateTime now = fInstance.fNow;
    Ref<ILoggingTicket> early
        = timed->StartLogAt(fItem, 0, QStringLiteral("BASS:1"), now - 0.025 / kSecondsPerDay);
    Ref<ILoggingTicket> ahead
        = timed->StartLogAt(fItem, 0, QStringLiteral("BASS:1"), now + 1.0 / kSecondsPerDay);
    ASSERT_TRUE(early && ahead);
    // Only the ticks move on, by one second. The early ticket adds its 25 ms to that and gets
    // 1.025; the other one, set back to now, gets 1.0.
    fTick += 1000;
    // The order of release fixes the order of the stop events: events[2] belongs to early,
    // events[3] to ahead.
    early = nullptr;
    ahead = nullptr;
    ASSERT_TRUE(WaitFor([&] { return output->Events().size() == 4; }));
    const auto events = output->Events();
    EXPECT_NEAR(events[0].Timestamp, now - 0.025 / kSecondsPerDay, 1e-10);
    EXPECT_NEAR(events[1].Timestamp, now, 1e-10);
    EXPECT_DOUBLE_EQ(events[2].Duration, 1.025);
    EXPECT_DOUBLE_EQ(events[3].Duration, 1.0);
    EXPECT_TRUE(events[0].OnAir) << "the instance's on-air state";
}

TEST_F(ItemLoggerTest, TheDeviceDecidesWhetherAnItemIsLogged)
{
    struct TCase {
        const char* Device;
        bool Logged;
        // Fragments, one for each expected line and in order. An empty list means that nothing may
        // be logged, not even a warning.
        QStringList Lines;
    };
    const TCase cases[] = {
        { "", true, { "Start: " } },
        { "BASS:1", true, { "Start: " } },
        { "BASS:2", false, {} },
        { "BASS:9", false, { "Item not logged: the playback device \"BASS:9\" is not known (" } },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Device);
        // The ticket of the previous round was released at the end of its block and wrote a "Stop:
        // " line after the checks. Clearing here keeps it out of this round.
        fInstance.fLog.Clear();
        Ref<ILoggingTicket> ticket
            = fLogger->StartLogEx(fItem, 0, QString::fromUtf8(c.Device), false);
        EXPECT_EQ(bool(ticket), c.Logged);
        const QStringList lines = Lines();
        // Stops the test when the counts differ, so the index below stays within both lists.
        ASSERT_EQ(lines.size(), c.Lines.size());
        for (int i = 0; i < lines.size(); ++i)
            EXPECT_TRUE(lines[i].contains(c.Lines[i])) << lines[i].toStdString();
        if (!c.Logged && !c.Lines.isEmpty()) {
            EXPECT_TRUE(lines[0].startsWith(QString::number(int(lcWarning))));
        }
    }
    // A title change is only posted, and only for a device that plays.
    fLogger->CurrentTitleLog(fItem, QStringLiteral("BASS:2"), 1, QStringLiteral("muted"));
    fLogger->CurrentTitleLog(fItem, QStringLiteral("BASS:9"), 1, QStringLiteral("unknown"));
    fLogger->CurrentTitleLog(fItem, QStringLiteral("BASS:1"), 1, QStringLiteral("News at ten"));
    // The two titles that must be dropped were given first. Had one been posted, it would stand in
    // the list before or beside "News at ten" and the comparison below would fail.
    ASSERT_TRUE(WaitFor([&] {
        for (const auto& m : fInstance.Messages())
            if (m->GetMessageType() == "ITEM_CURRENTTITLE")
                return true;
        return false;
    }));
    QStringList titles;
    // The starts and stops from the loop above are in the same list and are filtered out by type.
    for (const auto& m : fInstance.Messages())
        if (m->GetMessageType() == "ITEM_CURRENTTITLE")
            titles.append(m->GetData(2).toString());
    EXPECT_EQ(titles, QStringList { "News at ten" });
}

TEST_F(ItemLoggerTest, AFailingOutputDoesNotStopTheNext)
{
    // The failing output is added first, so the healthy one comes after the exception.
    AddOutput(true);
    TRecordingLogOutput* healthy = AddOutput();
    // The ticket returned is not kept and ends with this statement. One call thus yields a start
    // and a stop, the two events awaited below.
    fLogger->StartLog(fItem, 0, {});
    ASSERT_TRUE(WaitFor([&] { return healthy->Events().size() == 2; }));
    // One error line per failing output and event, local only.
    ASSERT_TRUE(WaitFor([&] {
        return fInstance.fLog.Count(lcError, QStringLiteral("Logging error (Recorder): disk full"))
            == 2;
    }));
    for (const auto& entry : fInstance.fLog.Entries())
        EXPECT_EQ(entry.LocalOnly, entry.Category == lcError) << entry.Message.toStdString();
}

TEST_F(ItemLoggerTest, ATicketHeldTwiceStopsWithItsLastHolder)
{
    Ref<ILoggingTicketList> list(NewObject<TLoggingTicketList>(fInstanceRef));
    Ref<ILoggingTicket> ticket = fLogger->StartLog(fItem, 0, {});
    const QString id = ticket->GetUniqueID();
    list->Add(ticket);
    // The list is now the only holder, and the ticket must go on running.
    ticket = nullptr;
    EXPECT_EQ(Lines().filter("Stop: ").size(), 0);
    // The same ID again replaces the old ticket, which nobody else holds: its stop.
    Ref<ILoggingTicket> other = fLogger->StartLog(fItem, 0, {});
    list->Add(other);
    // The list already holds this ticket under its ID. The variable other keeps it alive as well,
    // so replacing it ends nothing.
    list->Add(other);
    EXPECT_EQ(Lines().filter("Stop: ").size(), 0);
    // This drops the last reference to the first ticket, which logs its stop.
    list->RemoveByUniqueID(id);
    EXPECT_EQ(Lines().filter("Stop: ").size(), 1);
    // An ID that is not in the list is ignored. The next call takes out the second ticket, but
    // other still holds it, so the count stays at 1.
    list->RemoveByUniqueID(QStringLiteral("{00000000-0000-0000-0000-000000000000}"));
    list->RemoveByUniqueID(other->GetUniqueID());
    EXPECT_EQ(Lines().filter("Stop: ").size(), 1);
    other = nullptr;
    EXPECT_EQ(Lines().filter("Stop: ").size(), 2);
}

TEST_F(ItemLoggerTest, ATicketThatOutlivesItsLoggerLogsNothing)
{
    Ref<ILoggingTicket> ticket = fLogger->StartLog(fItem, 0, {});
    const int lines = Lines().size();
    // The logger goes first. The ticket's release afterwards must cope without it and leave the
    // number of lines as it was.
    fLogger = nullptr;
    ticket = nullptr;
    EXPECT_EQ(Lines().size(), lines);
}

} // namespace
