// Sessions: opening, closing, the keep-alive, the callback registration and the log file.

#include "SessionFixture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>

#include <chrono>
#include <cstdlib>
#include <thread>

#include <sys/stat.h>

using namespace lumetratest;
using testsupport::WaitFor;

namespace {

// The record is optional: with null the call still gives the text. The texts are compared by
// content, so the pointer may differ between calls. The date and time in the text are matched by
// their shape alone, while the version digits must agree with the record.
TEST(LumetraVersion, FillsTheRecordAndGivesTheText)
{
    lumetra_version version {};
    const char* text = lumetra_library_version(&version);
    EXPECT_EQ(version.major, 1);
    EXPECT_EQ(version.minor, 1);
    EXPECT_EQ(version.build, 88);
    EXPECT_EQ(version.revision, 0);
    ASSERT_NE(lumetra_library_version(nullptr), nullptr);
    EXPECT_EQ(std::string(lumetra_library_version(nullptr)), std::string(text));
    EXPECT_TRUE(QRegularExpression(
        R"(^Lumetra Library v1\.1\.88\.0 - \d{4}-\d\d-\d\d \(\d\d:\d\d:\d\d\) - K&V$)")
                    .match(QString::fromUtf8(text))
                    .hasMatch())
        << text;
}

// The host has to be a complete IPv4 address in dotted form. Names are not looked up, so even
// localhost is refused, as are an IPv6 address, a trailing space and an added port.
TEST(LumetraOpen, RejectsAHostThatIsNoDottedAddress)
{
    uint16_t port = FreePort();
    for (const char* host : { static_cast<const char*>(nullptr), "", "console", "localhost",
             "1.2.3", "256.0.0.1", "127.0.0.1 ", "::1", "127.0.0.1:19551" }) {
        // A null pointer cannot be printed as text, so it gets a label of its own.
        SCOPED_TRACE(host ? host : "(null)");
        lumetra_session* session = lumetra_open(host, port, 19551);
        EXPECT_EQ(session, nullptr);
        // Should an open succeed against expectation, closing it frees the port, so the next host
        // is judged by its address and not by a busy port.
        if (session)
            lumetra_close(session);
    }
}

TEST(LumetraOpen, FailsOnABusyPortAndCloseFreesItPromptly)
{
    TUdpPeer console;
    uint16_t port = FreePort();
    lumetra_session* first = lumetra_open("127.0.0.1", port, console.Port());
    ASSERT_NE(first, nullptr);
    // A new session reports an empty string as its last error, not null; null is the answer for a
    // null handle.
    EXPECT_STREQ(lumetra_get_last_error(first), "");
    EXPECT_EQ(lumetra_open("127.0.0.1", port, console.Port()), nullptr);

    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(lumetra_close(first), 0);
    // Well inside the keep-alive's ten seconds, which a close that waited would wait out.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));

    // Opening the same port again right away shows that it was released by the time close
    // returned.
    lumetra_session* second = lumetra_open("127.0.0.1", port, console.Port());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(lumetra_close(second), 0);
}

// Functions with a result answer -1 for a null handle, or null where they return text.
// lumetra_logging returns nothing, so for it the test is that both calls come back.
TEST(LumetraOpen, NullHandleIsRefusedEverywhere)
{
    EXPECT_EQ(lumetra_close(nullptr), -1);
    EXPECT_EQ(lumetra_register_callback(nullptr, &TRecorder::Callback, nullptr), -1);
    EXPECT_EQ(lumetra_unregister_callback(nullptr), -1);
    EXPECT_EQ(lumetra_get_last_error(nullptr), nullptr);
    EXPECT_EQ(lumetra_set_log_folder(nullptr, "/tmp"), -1);
    lumetra_logging(nullptr, 1);
    lumetra_logging(nullptr, 0);
}

class SessionTest : public TSessionFixture<> { };

// The first keep-alive goes out at once (its times after that: KeepAliveTest).
TEST_F(SessionTest, KeepAliveGoesOutAtOnce)
{
    Bytes data;
    // The 20 seconds are just an upper bound for a slow machine; Receive returns as soon as the
    // datagram is there.
    ASSERT_TRUE(fConsole.Receive(data, 20000)) << "no datagram from the session";
    // Compared as hex text so that a failure prints readable bytes.
    EXPECT_EQ(Hex(data), Hex(Datagram({ 'K', 'A' })));
}

TEST_F(SessionTest, CloseReturnsPromptlyWhileReportsArrive)
{
    std::atomic<bool> stop { false };
    std::thread console([&] {
        while (!stop)
            fConsole.SendTo(fReceivePort, Report(0xC0 | 32, { 1 }));
    });
    // More than ten recorded reports show that the reader thread is busy delivering when close is
    // called.
    ASSERT_TRUE(WaitFor([&] { return fRecorder.Count() > 10; }));
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(lumetra_close(fSession), 0);
    // TearDown closes any session that is not null, so the pointer is cleared to avoid a second
    // close.
    fSession = nullptr;
    // Well inside the keep-alive's ten seconds, which a close that waited would wait out.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    // Set after the close, so that reports keep arriving during all of it.
    stop = true;
    console.join();
}

// Here the user data is the session itself, not a recorder. Reports with other ids are left
// unanswered.
void SendFromCallback(lumetra_callback_data* iData, void* iUserData)
{
    if (iData->id == LUMETRA_CB_STATE_ON)
        lumetra_ctrl_led(static_cast<lumetra_session*>(iUserData), 1, LUMETRA_COLOR_GREEN);
}

TEST_F(SessionTest, TheCallbackMaySendCommands)
{
    ASSERT_EQ(lumetra_register_callback(fSession, &SendFromCallback, fSession), 0);
    fConsole.SendTo(fReceivePort, Report(0xC0 | 32, { 1 }));
    // The command is sent from inside the callback. If sending there blocked, NextCommand would
    // give up after five seconds and return an empty datagram. It also skips the keep-alive, which
    // may arrive first.
    EXPECT_EQ(Hex(NextCommand()), Hex(Datagram({ 0x04, 0x02, 0x01, 0x02 })));
}

class LoggingTest : public TSessionFixture<> {
protected:
    // The receive port is part of the file name, so sessions on different ports write to different
    // files in the same folder.
    QString LogPath(const QString& iFolder) const
    {
        return iFolder + QString("/logfile_(%1).txt").arg(fReceivePort);
    }
    QString LogText(const QString& iFolder) const
    {
        return QString::fromUtf8(testsupport::ReadFileBytes(LogPath(iFolder)));
    }
    // The session logs reports on its own thread, so the file is read again until the line appears
    // or the wait runs out.
    bool LogHas(const QString& iFolder, const QString& iLine) const
    {
        return WaitFor([&] { return LogText(iFolder).contains(iLine); });
    }

    // Destroyed after TearDown, so the session is closed before its folder object goes away.
    testsupport::TempDir fFolder;
};

TEST_F(LoggingTest, WritesHeaderCommandsAndReportsToTheConfiguredFolder)
{
    const QString folder = fFolder.Path();
    // The folder is set before logging is switched on, since switching on is what starts the file.
    ASSERT_EQ(lumetra_set_log_folder(fSession, folder.toUtf8().constData()), 0);
    lumetra_logging(fSession, 1);

    EXPECT_EQ(lumetra_ctrl_led(fSession, 255, 0), 0);
    // The negative threshold is logged as a 32-bit pattern: -40 becomes 0xffffffd8.
    EXPECT_EQ(lumetra_config_silence_detection(fSession, -40, 0x1E, 1, 2, 3), 0);
    EXPECT_EQ(lumetra_config_cue_reset(fSession, 1, 0xA5), 0);
    // The expected log line ends after the mode, so the last two arguments, 4 and 5, do not show
    // in it.
    EXPECT_EQ(lumetra_config_gpo(fSession, 1, 2, 3, 4, 5), 0);
    EXPECT_EQ(lumetra_request(fSession, 109), 0);
    ReportsOf(Datagram({ 0x0A, 0x81, 0x02, 0x05 }));
    ReportsOf(Report(0xC0 | 48, { 0x32 }));
    ASSERT_TRUE(LogHas(folder, "[EVENT]: id: 0x65(101)")); // the marker, logged last

    const QString text = LogText(folder);
    EXPECT_TRUE(
        text.startsWith(QString("********** LOGFILE: %1 **********\n\n").arg(LogPath(folder))))
        << text.toStdString();
    // The fragments below begin with the bracket that closes the timestamp, which ties them to the
    // start of an entry without fixing the time. Those with a line break also pin the end of the
    // entry.
    const QString dashes(52, '-');
    for (const QString& line : { QString("] ") + dashes, QString("] HANDLE              : 0x"),
             QString("] UDP RECEIVE PORT    : %1\n").arg(fReceivePort),
             QString("] UDP SEND PORT       : %1\n").arg(fConsole.Port()),
             QString("] REMOTE HOST         : 127.0.0.1\n"),
             QString("] lumetra_ctrl_led(): id: 0xff, color: 0x00\n"),
             QString("] lumetra_config_silence_detection(): threshold: 0xffffffd8, interval: 0x1e, "
                     "interval_unit: 0x01, source: 0x02, config: 0x03\n"),
             QString("] lumetra_config_cue_reset(): module: 0x01, flags: 0xa5\n"),
             QString("] lumetra_config_gpo(): gpo: 0x01, trigger: 0x02, mode: 0x03\n"),
             QString("] [REQUEST]: id: 0x6d(109)\n"), QString("] [REPLY]: id: 0x00(0)\n") })
        EXPECT_TRUE(text.contains(line)) << line.toStdString() << "\n---\n" << text.toStdString();
    // The levels report sent above has id 128 and is left out of the log, although DecodeTest
    // shows that such a report reaches the callback.
    EXPECT_FALSE(text.contains("id: 0x80(128)"));
    EXPECT_TRUE(QRegularExpression(R"(\n\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\] lumetra_ctrl_led\(\))")
                    .match(text)
                    .hasMatch());

    // Off twice does nothing more; on again starts a fresh file.
    lumetra_logging(fSession, 0);
    lumetra_logging(fSession, 0);
    // Sent while logging is off: the command itself succeeds, and its name must be missing from
    // the next file.
    EXPECT_EQ(lumetra_remote_cue_reset(fSession), 0);
    lumetra_logging(fSession, 1);
    EXPECT_EQ(lumetra_config_save(fSession), 0);
    ASSERT_TRUE(LogHas(folder, "lumetra_config_save()"));
    const QString fresh = LogText(folder);
    EXPECT_TRUE(fresh.startsWith("********** LOGFILE: "));
    // The path is the same as before, so the missing line shows that the old content was replaced
    // and not appended to.
    EXPECT_FALSE(fresh.contains("lumetra_ctrl_led"));
    EXPECT_FALSE(fresh.contains("lumetra_remote_cue_reset"));
}

TEST_F(LoggingTest, AfterUnregisterReportsAreLoggedButCallNothing)
{
    const QString folder = fFolder.Path();
    lumetra_set_log_folder(fSession, folder.toUtf8().constData());
    lumetra_logging(fSession, 1);
    // Shows that the recorder gets reports while it is registered, which gives the zero at the end
    // its meaning.
    ASSERT_EQ(ReportsOf(Report(0xC0 | 32, { 1 })).size(), 1u);

    ASSERT_EQ(lumetra_unregister_callback(fSession), 0);
    fRecorder.Clear();
    // ReportsOf cannot be used from here on, because its marker would no longer reach the
    // recorder; the log tells when the reports were handled. Sending replies keeps their lines
    // apart from the event with id 96 logged earlier.
    fConsole.SendTo(fReceivePort, Report(0x80 | 32, { 1 }));
    fConsole.SendTo(fReceivePort, Report(0x80 | 42, { 1 }));
    EXPECT_TRUE(LogHas(folder, "] [REPLY]: id: 0x60(96)\n"));
    EXPECT_TRUE(LogHas(folder, "] [REPLY]: id: 0x6a(106)\n")); // the last one sent
    EXPECT_TRUE(LogText(folder).contains("] lumetra_unregister_callback(): handle: 0x"));
    EXPECT_EQ(fRecorder.Count(), 0u);
}

TEST_F(LoggingTest, DefaultsToAFolderOfTheUserAlone)
{
    const char* previous = std::getenv("XDG_STATE_HOME");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = previous ? previous : "";
    const QString state = fFolder.File("state");
    setenv("XDG_STATE_HOME", state.toUtf8().constData(), 1);
    lumetra_logging(fSession, 1);
    // Restored before the checks, so a failure leaves the environment as it was. An unset variable
    // is unset again, which differs from setting it to an empty string. The file is still expected
    // under the temporary state folder, as that was in force when logging began.
    if (previous)
        setenv("XDG_STATE_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_STATE_HOME");
    EXPECT_TRUE(QFile::exists(LogPath(state + "/lumetra")));
    // In Qt's permission flags, 0x0070 covers the group and 0x0007 everyone else.
    EXPECT_EQ(QFile::permissions(state + "/lumetra") & 0x0077, 0); // no group, no other
    lumetra_logging(fSession, 0);
}

TEST_F(LoggingTest, NeverLogsIntoASharedFolderOrThroughALink)
{
    // A folder everyone may write to, like the shared temporary folder: nothing is made.
    const QString shared = fFolder.File("shared");
    ASSERT_TRUE(QDir().mkpath(shared));
    // Set explicitly because the umask limits what mkpath grants. The leading 1 is the sticky bit,
    // as shared temporary folders have it.
    ASSERT_EQ(::chmod(shared.toUtf8().constData(), 01777), 0);
    lumetra_set_log_folder(fSession, shared.toUtf8().constData());
    lumetra_logging(fSession, 1);
    lumetra_logging(fSession, 0);
    // The System filter also lists entries that are not regular files, such as broken links, so
    // those count as well.
    EXPECT_TRUE(QDir(shared).entryList(QDir::Files | QDir::System).isEmpty());

    // A link planted in place of the log file is not followed, so its target stays whole.
    const QString own = fFolder.File("own");
    const QString victim = fFolder.File("victim.txt");
    testsupport::WriteFileBytes(victim, "precious");
    ASSERT_TRUE(QDir().mkpath(own));
    ASSERT_TRUE(QFile::link(victim, LogPath(own)));
    lumetra_set_log_folder(fSession, own.toUtf8().constData());
    lumetra_logging(fSession, 1);
    // The command has to succeed even though its log file could not be opened through the link.
    EXPECT_EQ(lumetra_ctrl_led(fSession, 1, 0), 0);
    lumetra_logging(fSession, 0);
    EXPECT_EQ(testsupport::ReadFileBytes(victim), "precious");
}

TEST_F(LoggingTest, SwitchingOffWhileReportsArriveIsSafe)
{
    const QString folder = fFolder.Path();
    lumetra_set_log_folder(fSession, folder.toUtf8().constData());
    std::atomic<bool> stop { false };
    std::thread console([&] {
        while (!stop)
            fConsole.SendTo(fReceivePort, Report(0xC0 | 32, { 1 }));
    });
    // Each round starts and ends a log file while the reader thread may be writing a report to it.
    for (int i = 0; i < 100; ++i) {
        lumetra_logging(fSession, 1);
        lumetra_logging(fSession, 0);
    }
    // Left on after the loop, so that an arriving report has to show up in the file and the close
    // below happens with logging active.
    lumetra_logging(fSession, 1);
    EXPECT_TRUE(LogHas(folder, "[EVENT]: id: 0x60(96)"));
    EXPECT_EQ(lumetra_close(fSession), 0);
    fSession = nullptr;
    stop = true;
    console.join();
}

} // namespace
