// The serial remotes on a real pseudo terminal: lines become commands, noise without line
// ends neither runs nor grows the buffer, the allow-list refuses texts with other command
// words, a line that goes away is reported once and taken up again when it is back, and
// the console remote runs its configured commands.

#include "RemoteTestSupport.h"

#include "remotes/SerialRemote.h"
#include "remotes/TandriRemote.h"

#include "core/ConfigIntf.h"

#include <algorithm>

namespace {

using namespace remotetest;

class SerialRemoteITest : public RemoteFixture { };

} // namespace

TEST_F(SerialRemoteITest, LinesEndedByCarriageReturnAreCommands)
{
    const Ref<TSerialRemote> remote = AddRemote<TSerialRemote>();
    EXPECT_EQ(remote->GetCaption(), "Serial port (COM1)");
    fPty->Write("A\r\nB\r");
    ASSERT_TRUE(ExecutedAre({ "A", "B" }));

    // A text in two bursts; a line feed that comes only with the next burst begins the
    // next text; an empty line; the legacy code page.
    fPty->Write("PLAYER 1-1 ");
    ASSERT_TRUE(testsupport::WaitFor([&] { return remote->GetPendingSize() == 11; }, kWait));
    fPty->Write("START\r");
    ASSERT_TRUE(ExecutedAre({ "A", "B", "PLAYER 1-1 START" }));
    fPty->Write("\nC\r\rCaf\xE9\r");
    // (The controller trims what it runs.)
    ASSERT_TRUE(ExecutedAre({ "A", "B", "PLAYER 1-1 START", "C", QStringLiteral("Caf\u00E9") }));
    EXPECT_TRUE(LogLines(lcInfo).contains("Serial port (COM1): Remote command: \nC"));
    EXPECT_TRUE(LogLines(lcInfo).contains("Serial port (COM1): Remote command: PLAYER 1-1 START"));
}

TEST_F(SerialRemoteITest, NoiseWithoutLineEndsKeepsTheBufferSmall)
{
    const Ref<TSerialRemote> remote = AddRemote<TSerialRemote>();
    const QByteArray noise(64 * 1024, 'x');
    qsizetype largest = 0;
    for (int i = 0; i < 16; ++i) { // 1 MiB
        fPty->Write(noise);
        largest = std::max(largest, remote->GetPendingSize());
    }
    fPty->Write("\rB\r");
    ASSERT_TRUE(ExecutedAre({ "B" }));
    EXPECT_LE(largest, 2 * TSerialRemote::MaxLineLength);
    EXPECT_EQ(remote->GetPendingSize(), 0);
    EXPECT_EQ(LogLines(lcWarning),
        QStringList({ "Serial port (COM1): a received line of more than 4096 bytes was dropped" }));

    // A line of the longest length still runs.
    fPty->Write(QByteArray(TSerialRemote::MaxLineLength, 'y') + "\r");
    ASSERT_TRUE(testsupport::WaitFor([&] { return Executed().size() == 2; }, kWait));
    EXPECT_EQ(Executed().last().size(), TSerialRemote::MaxLineLength);
}

TEST_F(SerialRemoteITest, TheAllowListRefusesTextsWithOtherCommandWords)
{
    struct TCase {
        const char* Text;
        bool Allowed;
    };
    const QStringList allowed = TSerialRemote::ParseAllowedCommands(" player, automation ;SLEEP");
    EXPECT_EQ(allowed, QStringList({ "PLAYER", "AUTOMATION", "SLEEP" }));
    const TCase cases[] = {
        { "PLAYER 1-1 START", true },
        { "PLAYER 1-1 START; SLEEP 10 ; AUTOMATION 1 ON", true },
        { "NOVT PLAYER 1-1 START", true },
        { "PLAYER 1-1 START; RUNSCRIPT evil.qvs", false },
        { "ISVT NOVT RUNSCRIPT evil.qvs", false },
        { "runscript evil.qvs", false },
    };
    for (const TCase& c : cases) {
        QString word;
        EXPECT_EQ(TSerialRemote::IsAllowed(QString::fromLatin1(c.Text), allowed, word), c.Allowed)
            << c.Text << " refused at " << word.toStdString();
    }
    QString word;
    EXPECT_TRUE(TSerialRemote::IsAllowed(QStringLiteral("RUNSCRIPT x"), {}, word));

    const Ref<TSerialRemote> remote = AddRemote<TSerialRemote>();
    remote->SetAllowedCommands(QStringLiteral("PLAYER"));
    fPty->Write("RUNSCRIPT evil.qvs\rPLAYER 1-2 STOP\r");
    ASSERT_TRUE(ExecutedAre({ "PLAYER 1-2 STOP" }));
    EXPECT_EQ(LogLines(lcWarning),
        QStringList(
            { "Serial port (COM1): refused \"RUNSCRIPT evil.qvs\": the command RUNSCRIPT is "
              "not allowed" }));
    EXPECT_EQ(remote->GetConfig()->ReadString(QStringLiteral("AllowedCommands"), {}), "PLAYER");
}

TEST_F(SerialRemoteITest, ALineThatGoesAwayIsTakenUpAgain)
{
    const Ref<TSerialRemote> remote = AddRemote<TSerialRemote>();
    fPty->Write("A\r");
    ASSERT_TRUE(ExecutedAre({ "A" }));

    fPty->Close();
    const auto errors = [&] { return LogLines(lcError); };
    ASSERT_TRUE(testsupport::WaitFor([&] { return errors().size() == 1; }, kWait));
    EXPECT_TRUE(errors()[0].startsWith("Serial port (COM1): the serial line went away"))
        << errors()[0].toStdString();
    EXPECT_TRUE(remote->GetActive());

    // Retries while the line is gone neither log nor spin; a new line behind the name is
    // taken up.
    fPty->Open();
    ASSERT_TRUE(testsupport::WaitFor(
        [&] { return LogLines(lcInfo).contains("Serial port (COM1): the serial line is back"); },
        kWait));
    fPty->Write("B\r");
    ASSERT_TRUE(ExecutedAre({ "A", "B" }));
    EXPECT_EQ(errors().size(), 1);
}

TEST_F(SerialRemoteITest, AnUnknownPortLeavesTheRemoteOff)
{
    Ref<TSerialRemote> remote(NewObject<TSerialRemote>(&fInstance));
    remote->SetPort(QStringLiteral("COM7"));
    remote->SetActive(true);
    EXPECT_FALSE(remote->GetActive());
    ASSERT_EQ(LogLines(lcError).size(), 1);
    EXPECT_TRUE(LogLines(lcError)[0].contains("Invalid serial port: COM7"))
        << LogLines(lcError)[0].toStdString();
}

TEST_F(SerialRemoteITest, TheConsoleRemoteRunsItsConfiguredCommands)
{
    const Ref<TTandriRemote> remote = AddRemote<TTandriRemote>();
    TTandriRemoteConfigData data;
    data.ChannelCommands[3][1] = QStringLiteral("PLAYER 1-1 START");
    data.ChannelCommands[3][0] = QStringLiteral("PLAYER 1-1 STOP");
    data.OnAirCommands[0][1] = QStringLiteral("ON AIR");
    remote->SetConfigData(data);
    fPty->Write(QByteArray("\x82\x03", 2));
    fPty->Write(QByteArray("\x00\x41\x84\x00\x01\x84\x00\x02\x85\x00\x01\x83\x03\x00", 14));
    ASSERT_TRUE(ExecutedAre({ "PLAYER 1-1 START", "ON AIR", "PLAYER 1-1 STOP" }));

    // Only the commands that are set are written; every key is read.
    const Ref<IConfigValues> config = remote->GetConfig();
    EXPECT_EQ(config->ReadString(QStringLiteral("Port"), {}), "COM1");
    EXPECT_EQ(config->ReadString(QStringLiteral("Channel4On"), {}), "PLAYER 1-1 START");
    EXPECT_EQ(config->ReadString(QStringLiteral("OnAir1On"), {}), "ON AIR");
    EXPECT_EQ(config->ReadString(QStringLiteral("Channel1On"), QStringLiteral("-")), "-");
    Ref<TTandriRemote> copy(NewObject<TTandriRemote>(&fInstance));
    copy->SetConfig(config);
    EXPECT_EQ(copy->GetConfigData(), data);
}
