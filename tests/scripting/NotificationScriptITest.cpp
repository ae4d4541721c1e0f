// Background scripts: loading and reloading an edited file, event procedures with their
// errors, timers on a clock of the test's own, and a script that never ends its event.

#include "ScriptTestFixture.h"

#include "scripting/CoreNotificationScriptPlugin.h"
#include "scripting/NotificationScript.h"

#include "app/DataWrapper.h"
#include "app/SystemLogIntf.h"
#include "core/BaseMessage.h"
#include "core/MessageDispatcherIntf.h"
#include "support/MemorySystemLog.h"

#include <QDateTime>
#include <QFile>

#include <map>
#include <mutex>

namespace scripttest {
namespace {

    // Each test writes a script file, starts it as a background script and judges it by what
    // reaches an in-memory system log. Scripts report through SystemLog with the prefix "said ",
    // which separates their own lines from those of the host. Events are posted to the script's
    // handle through the instance's dispatcher, so the tests wait for the expected lines before
    // they compare them. The timer test goes another way: it catches the ticks the script asks for
    // and hands them over by its own clock. Scripts are switched off before the instance is torn
    // down.
    class NotificationScriptTest : public ScriptFixture {
    protected:
        void SetUp() override
        {
            ScriptFixture::SetUp();
            // Has to come before Start: loading already writes to the log, and Said and Logged
            // read nothing but this one.
            fInstance.UseSystemLog(&fLog);
        }
        void TearDown() override
        {
            // The scripts are switched off and released while the instance they were created in
            // and the log they write to are still there.
            for (auto& script : fScripts)
                script->SetActive(false);
            fScripts.clear();
            ScriptFixture::TearDown();
        }
        // A background script of the file, switched on.
        TNotificationScript* Start(const QString& iFile, std::chrono::milliseconds iLimit = {})
        {
            Ref<TNotificationScript> script(NewObject<TNotificationScript>(&fInstance));
            // A limit of zero, the default, leaves the script's own limit untouched. It is set
            // before the script is switched on, so the first event already runs under it.
            if (iLimit.count())
                script->SetEventTimeLimit(iLimit);
            script->SetFilename(iFile);
            script->SetActive(true);
            // This reference keeps the script alive; the plain pointer handed back is good until
            // TearDown clears the list.
            fScripts.append(script);
            return script.get();
        }
        // The texts the scripts gave SystemLog, in order.
        QStringList Said()
        {
            QStringList said;
            // Entries without the prefix are passed over, and its five characters are cut off:
            // "said load 1" comes back as "load 1".
            for (const auto& entry : fLog.Entries())
                if (entry.Message.startsWith(QStringLiteral("said ")))
                    said.append(entry.Message.mid(5));
            return said;
        }
        bool Logged(const QString& iText)
        {
            // Either level will do, so a caller need not know whether the text was logged as an
            // error or as information.
            return fLog.Count(lcError, iText) + fLog.Count(lcInfo, iText) > 0;
        }
        void Send(TNotificationScript* iScript, const QString& iType, const QVariantList& iData)
        {
            // The values of iData go by position, so their order must be the one the message type
            // expects. The event's effect has to be waited for.
            fInstance.GetMessageDispatcher()->PostMessage(
                iScript->GetMessageHandle(), TBaseMessage::New(0, iType, iData));
        }

        // Declared before the script list, so it is destroyed after it.
        TMemorySystemLog fLog;
        QList<Ref<TNotificationScript>> fScripts;
    };

    TEST_F(NotificationScriptTest, AnEditedFileIsUnloadedAndLoadedAgain)
    {
        const QString file = WriteFile("bg.qvs",
            "procedure ONLOAD; begin SystemLog('said load 1'); end;\n"
            "procedure ONUNLOAD; begin SystemLog('said unload 1'); end;\n");
        // No wait follows: the test counts on the file being loaded by the time SetActive returns.
        TNotificationScript* script = Start(file);
        EXPECT_TRUE(script->IsLoaded());
        EXPECT_TRUE(Logged(QStringLiteral("Loaded background script ") + file));
        EXPECT_EQ(Said(), QStringList { "load 1" });

        // The new text has no ONUNLOAD, so "unload 1" can only come from the first version, run
        // before it is replaced.
        WriteFile("bg.qvs", "procedure ONLOAD; begin SystemLog('said load 2'); end;\n");
        // A time of its own, so the edit shows whatever the file system's granularity.
        QFile edited(file);
        // ReadWrite keeps the text just written, where WriteOnly would empty the file. The file
        // must be open for its time to be set.
        ASSERT_TRUE(edited.open(QIODevice::ReadWrite));
        edited.setFileTime(
            QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
        edited.close();
        // Three lines are one load, one unload and one more load. The wait only counts them; the
        // comparison below checks their order.
        EXPECT_TRUE(testsupport::WaitFor([&] { return Said().size() == 3; }))
            << Said().join('|').toStdString();
        EXPECT_EQ(Said(), (QStringList { "load 1", "unload 1", "load 2" }));
        EXPECT_TRUE(script->IsLoaded());
    }

    TEST_F(NotificationScriptTest, LoadFailuresAreLoggedAndLeaveNothingLoaded)
    {
        // With an empty name the log text has nothing between "script" and the colon, as expected
        // below.
        TNotificationScript* none = Start(QString());
        EXPECT_FALSE(none->IsLoaded());
        EXPECT_TRUE(
            Logged(QStringLiteral("Error loading background script : File name is not specified")));
        // The variable x is not declared, so compiling fails. Start still returns the script,
        // which is switched on but not loaded.
        const QString bad = WriteFile("bad.qvs", "procedure ONLOAD; begin x := 1; end;\n");
        EXPECT_FALSE(Start(bad)->IsLoaded());
        EXPECT_TRUE(Logged(QStringLiteral("Error loading background script ") + bad));
    }

    TEST_F(NotificationScriptTest, ErrorsInEventsAreLoggedWithTheirLineAndTheNextEventRuns)
    {
        const QString file = WriteFile("events.qvs",
            "var z: integer;\n"
            "procedure ONITEMSTART(iItem: IPlaylistItem; iRegion: integer; iOnAir: boolean; "
            "iID: string);\n"
            "begin\n"
            "  if iID = 'bad' then z := 1 div z;\n"
            "  SystemLog('said item ' + iID + ' ' + IntToStr(iRegion) + ' ' + BoolToStr(iOnAir, "
            "True));\n"
            "end;\n"
            "procedure ONPLAYERSTART(iPlaylist, iPlayer: integer; iItem: IPlaylistItem);\n"
            "begin SystemLog('said player ' + IntToStr(iPlaylist) + ' ' + IntToStr(iPlayer)); "
            "end;\n"
            "procedure ONEXECUTECOMMAND(iCommand: string);\n"
            "begin SystemLog('said command ' + iCommand); end;\n");
        TNotificationScript* script = Start(file);
        ASSERT_TRUE(script->IsLoaded());
        // The values are item, region, on-air flag and ID, as in the parameters of ONITEMSTART.
        // The item may be empty here because the script does not use it.
        Send(script, "ITEM_START", { QVariant(), 2, true, QStringLiteral("bad") });
        Send(script, "ITEM_START", { QVariant(), 1, false, QStringLiteral("ok") });
        // A PFL player (type 1) starts no player event; an ordinary one does.
        Send(script, "PLAYERCONTROL_START", { 1, 0, 0, QVariant() });
        // After the type come the playlist and the player, hence "player 0 1".
        Send(script, "PLAYERCONTROL_START", { 0, 0, 1, QVariant() });
        Send(script, "EXECUTE", { QStringLiteral("PLAYER 1-1 START") });
        // Five messages give three lines: the bad item fails and the PFL player is left out.
        EXPECT_TRUE(testsupport::WaitFor([&] { return Said().size() == 3; }))
            << Said().join('|').toStdString();
        EXPECT_EQ(
            Said(), (QStringList { "item ok 1 False", "player 0 1", "command PLAYER 1-1 START" }));
        // No further wait is needed: the failing event was posted first, and later ones have
        // already reported.
        QString error;
        for (const auto& entry : fLog.Entries())
            if (entry.Message.startsWith(QStringLiteral("Runtime error")))
                error = entry.Message;
        EXPECT_TRUE(
            error.contains(QStringLiteral("in background script ") + file + " (line 4, column"))
            << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("ITEM_START"))) << error.toStdString();
    }

    TEST_F(NotificationScriptTest, AnErrorInOnSystemLogDoesNotFeedItself)
    {
        // The script first repeats the entry and then fails, so each entry it handles leaves one
        // said line and one runtime error to count.
        const QString file = WriteFile("log.qvs",
            "var z: integer;\n"
            "procedure ONSYSTEMLOG(iCategory: TLogCategory; iMessage: string);\n"
            "begin SystemLog('said ' + iMessage); z := 1 div z; end;\n");
        TNotificationScript* script = Start(file);
        ASSERT_TRUE(script->IsLoaded());
        // Posts a log entry to the script by hand, wrapped as the message carries it, so the test
        // decides which entries arrive and when.
        auto entry = [&](const QString& iText) {
            TSystemLogEntry data;
            data.LogLevel = lcError;
            data.LogMessage = iText;
            fInstance.GetMessageDispatcher()->PostMessage(script->GetMessageHandle(),
                TBaseMessage::New(0, kSystemLogMessage,
                    Ref<IInterface>(new TDataWrapper<TSystemLogEntry>(data))));
        };
        entry(QStringLiteral("disk full"));
        EXPECT_TRUE(
            testsupport::WaitFor([&] { return fLog.Count(lcError, "Runtime error") == 1; }));
        // The script's own error report comes back as an entry, and goes no further.
        for (const auto& logged : fLog.Entries())
            if (logged.Message.startsWith(QStringLiteral("Runtime error")))
                entry(logged.Message);
        // A marker posted behind the error report: once it has been said, the report has had its
        // turn.
        entry(QStringLiteral("end"));
        EXPECT_TRUE(testsupport::WaitFor([&] { return Said().contains(QStringLiteral("end")); }));
        EXPECT_EQ(Said(), (QStringList { "disk full", "end" }));
        // The "end" run's own error comes after what it said.
        EXPECT_TRUE(
            testsupport::WaitFor([&] { return fLog.Count(lcError, "Runtime error") >= 2; }));
        // One error for "disk full" and one for "end". A third would mean that the script had
        // handled its own report.
        EXPECT_EQ(fLog.Count(lcError, "Runtime error"), 2);
    }

    // Ticks wait on the test's clock; each due one is handed to the script at once.
    class TManualTicks {
    public:
        TManualTicks()
        {
            // Replaces the function that posts timer ticks and keeps the former one for the
            // destructor. The message handle is ignored, so all caught ticks go to the one script
            // given to AdvanceTo.
            fPrevious = SetScriptTimerPost(
                [this](TMessageHandle, std::int32_t iDelay, const Ref<IBaseMessage>& iMessage) {
                    std::lock_guard guard(fLock);
                    // The key is the moment the tick is due, not the delay: a delay of 1000 asked
                    // for at 3000 is stored under 4000.
                    fPending.emplace(fNow + iDelay, iMessage);
                });
        }
        ~TManualTicks() { SetScriptTimerPost(fPrevious); }
        // Moves the clock to iTime, handing every tick due by then to the script in order.
        void AdvanceTo(std::int64_t iTime, TNotificationScript& ioScript)
        {
            for (;;) {
                Ref<IBaseMessage> tick;
                {
                    std::lock_guard guard(fLock);
                    // A tick due exactly at iTime is still handed over.
                    if (fPending.empty() || fPending.begin()->first > iTime)
                        break;
                    // The clock stands at the tick's own time while the script handles it, so a
                    // repeat is reckoned from there and not from iTime.
                    fNow = fPending.begin()->first;
                    tick = fPending.begin()->second;
                    fPending.erase(fPending.begin());
                }
                // Called without the lock: the script may ask for its next tick in here, which
                // takes the same mutex and would block for good. A new tick due by iTime is picked
                // up by the next round.
                ioScript.ProcessMessage(tick);
            }
            // Leaving the loop has released the inner guard, so the lock can be taken again.
            std::lock_guard guard(fLock);
            fNow = iTime;
        }
        std::int64_t Now()
        {
            std::lock_guard guard(fLock);
            return fNow;
        }

    private:
        std::mutex fLock;
        std::int64_t fNow = 0;
        // Several ticks may be due at the same moment; a multimap keeps them all, in the order
        // they were added.
        std::multimap<std::int64_t, Ref<IBaseMessage>> fPending;
        TScriptTimerPost fPrevious;
    };

    TEST_F(NotificationScriptTest, ARestartedTimerTicksOnlyAtItsNewInterval)
    {
        // Must be in place before Start, because ONLOAD enables the timers while the script is
        // loading.
        TManualTicks clock;
        // If the replaced 5000 timer still ticked, n would go from 4 to 6 at time 5000 and the
        // timer would be disabled there, so 6000 would be missing from the list.
        const QString file = WriteFile("timer.qvs",
            "var n: integer;\n"
            "procedure ONLOAD; begin EnableTimer(5000); EnableTimer(1000); "
            "EnableTimerEx('other', 1500); end;\n"
            "procedure ONTIMER; begin n := n + 1; SystemLog('said tick'); "
            "if n = 6 then DisableTimer; end;\n"
            "procedure ONTIMEREX(iID: string); begin SystemLog('said ' + iID); "
            "DisableTimerEx(iID); end;\n");
        TNotificationScript* script = Start(file);
        ASSERT_TRUE(script->IsLoaded());
        QList<std::int64_t> ticks;
        // Runs four seconds past the last expected tick, so a tick after DisableTimer would show.
        // The steps of 100 give each tick its time.
        for (std::int64_t t = 100; t <= 10000; t += 100) {
            const qsizetype before = Said().count(QStringLiteral("tick"));
            clock.AdvanceTo(t, *script);
            if (Said().count(QStringLiteral("tick")) > before)
                ticks.append(t);
        }
        EXPECT_EQ(ticks, (QList<std::int64_t> { 1000, 2000, 3000, 4000, 5000, 6000 }));
        // Ticks at 1500 and disables itself; without that it would be due again at 3000.
        EXPECT_EQ(Said().count(QStringLiteral("other")), 1);
    }

    TEST_F(NotificationScriptTest, AnEventThatNeverEndsIsStoppedAndTheNextOneRuns)
    {
        const QString file = WriteFile("loop.qvs",
            "procedure ONEXECUTECOMMAND(iCommand: string);\n"
            "begin\n"
            "  if iCommand = 'loop' then while True do ;\n"
            "  if iCommand = 'sleep' then Sleep(600000);\n"
            "  SystemLog('said ' + iCommand);\n"
            "end;\n");
        TNotificationScript* script = Start(file, std::chrono::milliseconds(300));
        ASSERT_TRUE(script->IsLoaded());
        Send(script, "EXECUTE", { QStringLiteral("loop") });
        // The wait is ten minutes, far beyond the 300 ms limit, so it has to be broken off for the
        // next event to run.
        Send(script, "EXECUTE", { QStringLiteral("sleep") });
        Send(script, "EXECUTE", { QStringLiteral("after") });
        EXPECT_TRUE(testsupport::WaitFor([&] { return Said().contains(QStringLiteral("after")); }))
            << fLog.Lines().join('\n').toStdString();
        // Neither stopped event got as far as its SystemLog.
        EXPECT_EQ(Said(), QStringList { "after" });
        // The loop meets the statement budget or the time limit, whichever comes first;
        // the wait, only the time limit.
        EXPECT_EQ(fLog.Count(lcError, QStringLiteral("Runtime error \"The script ")), 2)
            << fLog.Lines().join('\n').toStdString();
        // The wait gives this entry for certain; the loop adds a second only when the time limit
        // catches it before the statement budget.
        EXPECT_GE(fLog.Count(lcError,
                      QStringLiteral("Background script %1 ran longer than 300 ms and was stopped")
                          .arg(file)),
            1)
            << fLog.Lines().join('\n').toStdString();
        // Stopping an event ends that event only; the script stays loaded.
        EXPECT_TRUE(script->IsLoaded());
    }

} // namespace
} // namespace scripttest
