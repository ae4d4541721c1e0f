// The UDP console remotes end to end: the remote drives the lumetra library itself (loaded
// by path, as the program loads it by name), whose session talks to a console simulated
// on loopback. The console's reports become commands at the remote controller, and the
// remote's lamps and switch-off come back to the console as datagrams.

#include "RemoteTestSupport.h"

#include "ConsolePeer.h"

#include "remotes/LumetraLibrary.h"
#include "remotes/LumetraRemote.h"
#include "remotes/MirapostelRemote.h"

#include "core/BaseMessage.h"
#include "core/MessageDispatcherIntf.h"

#include <algorithm>

namespace {

using namespace remotetest;
using lumetratest::Bytes;
using lumetratest::Datagram;
using lumetratest::Report;

constexpr std::uint8_t kEvent = 0xC0;
constexpr std::uint8_t kModuleReport = kEvent | 42;
constexpr std::uint8_t kCueReport = kEvent | 33;
constexpr std::uint8_t kSourceReport = kEvent | 36;
constexpr std::uint8_t kSwitchReport = kEvent | 4;
constexpr std::uint8_t kMicOnReport = kEvent | 38;

// The module report with the modules given (1-based) on.
Bytes Modules(std::initializer_list<int> iOn)
{
    std::vector<std::uint8_t> values(8, 0);
    for (int m : iOn)
        values[static_cast<std::size_t>(m - 1)] = 1;
    Bytes data = Report(kModuleReport);
    std::copy(values.begin(), values.end(), data.begin() + 4);
    return data;
}

class LumetraRemoteITest : public RemoteFixture {
protected:
    LumetraRemoteITest()
    {
        TLumetraLibrary::SetPath(
            testsupport::BesideExecutable(QStringLiteral(QUORVANE_LUMETRA_LIBRARY)));
    }

    // The remote on the simulated console, switched on with iData, after the datagrams
    // of its switch-on have arrived.
    template <class T = TLumetraRemote>
    Ref<T> Start(
        const TLumetraRemoteConfigData& iData = {}, TLumetraCartwallButtons iButtons = ccbAButtons)
    {
        Ref<T> remote(NewObject<T>(&fInstance));
        remote->SetSendPort(fConsole.Port());
        remote->SetReceivePort(lumetratest::FreePort());
        fReceivePort = static_cast<std::uint16_t>(remote->GetReceivePort());
        remote->SetCartwallButtons(iButtons);
        remote->SetConfigData(iData);
        fController->Add(Ref<IRemote>(remote.get()));
        remote->SetActive(true);
        EXPECT_TRUE(remote->GetActive()) << LogLines(lcError).join('\n').toStdString();
        fSwitchOn.clear();
        for (int i = 0; i < 7; ++i)
            fSwitchOn.push_back(Next());
        return remote;
    }
    // The next datagram from the session that is not a keep-alive; empty after the wait.
    Bytes Next()
    {
        Bytes data;
        while (fConsole.Receive(data, 20000))
            if (!lumetratest::IsKeepAlive(data))
                return data;
        return {};
    }
    void Send(const Bytes& iReport) { fConsole.SendTo(fReceivePort, iReport); }
    // Sends the reports, then the mic-on report whose command marks the end: the
    // commands the reports ran, without the marker's.
    QStringList CommandsOf(std::initializer_list<Bytes> iReports)
    {
        const qsizetype before = Executed().size();
        // The marker's report may be among the reports themselves: all its runs are waited
        // for, the last one the marker's own.
        const Bytes marker = Report(kMicOnReport, { 1 });
        const auto marks = 1 + std::count(iReports.begin(), iReports.end(), marker);
        for (const Bytes& report : iReports)
            Send(report);
        Send(marker);
        EXPECT_TRUE(testsupport::WaitFor(
            [&] { return Executed().mid(before).count(QStringLiteral("MARK")) >= marks; }, kWait));
        QStringList result = Executed().mid(before);
        result.removeAll(QStringLiteral("MARK"));
        return result;
    }
    static TLumetraRemoteConfigData WithMarker(TLumetraRemoteConfigData iData = {})
    {
        iData.SwitchCommands[lusMicOn][1] = QStringLiteral("MARK");
        return iData;
    }

    lumetratest::TUdpPeer fConsole;
    std::uint16_t fReceivePort = 0;
    std::vector<Bytes> fSwitchOn;
};

TEST_F(LumetraRemoteITest, SwitchingOnAsksForTheStatesAndSwitchingOffPutsTheLampsOut)
{
    TLumetraRemoteConfigData data;
    data.PlayerConfig[0][0].USBChannel = 1;
    data.PlayerConfig[0][0].Options.Include(cpoTrackState);
    const Ref<TLumetraRemote> remote = Start(data);
    // Source selection, all LEDs off, then module, fader, on, cue and voice-track states.
    EXPECT_EQ(fSwitchOn,
        (std::vector<Bytes> { Datagram({ 0x00, 0x64 }), Datagram({ 0x04, 0x02, 0xFF, 0x00 }),
            Datagram({ 0x00, 0x6A }), Datagram({ 0x00, 0x62 }), Datagram({ 0x00, 0x60 }),
            Datagram({ 0x00, 0x61 }), Datagram({ 0x00, 0x4D }) }));

    EXPECT_EQ(remote->RemoteAutoCueCRM(luaToggle), 0);
    EXPECT_EQ(Next(), Datagram({ 0x03, 0x09, 0x02 }));

    // USB 1 of the Lumetra is module 4, index 3 for the library.
    remote->SetActive(false);
    EXPECT_EQ(Next(), Datagram({ 0x04, 0x2C, 0x03, 0x00 }));
    EXPECT_EQ(Next(), Datagram({ 0x04, 0x02, 0xFF, 0x00 }));
    EXPECT_EQ(remote->RemoteAutoCueCRM(luaToggle), -1);
}

// Module 5 of the Lumetra is USB 2, which the second player of the first playlist uses.
struct TModuleCase {
    const char* Name;
    TLumetraPlayerOptions Options;
    bool SourceUSB;
    QStringList On;
    QStringList Off;
};

class LumetraModuleITest : public LumetraRemoteITest,
                           public ::testing::WithParamInterface<TModuleCase> { };

const TModuleCase kModuleCases[] = {
    { "Pause", { cpoPFL, cpoUsePause }, true, { "START 5", "PLAYER 1-2 START" },
        { "STOP 5", "PLAYER 1-2 PAUSE/STOP" } },
    { "Stop", { cpoPFL }, true, { "START 5", "PLAYER 1-2 START" },
        { "STOP 5", "PLAYER 1-2 STOP" } },
    { "NoVoiceTracking", { cpoDisableDuringVT }, true, { "START 5", "NOVT PLAYER 1-2 START" },
        { "STOP 5", "NOVT PLAYER 1-2 STOP" } },
    { "LineSourceDisabled", { cpoDisableLine }, false, { "START 5" }, { "STOP 5" } },
    { "USBSourceWithLineDisabled", { cpoDisableLine }, true, { "START 5", "PLAYER 1-2 START" },
        { "STOP 5", "PLAYER 1-2 STOP" } },
};

TEST_P(LumetraModuleITest, AModuleReportStartsAndStopsItsPlayers)
{
    const TModuleCase& c = GetParam();
    TLumetraRemoteConfigData data = WithMarker();
    data.PlayerConfig[0][1] = { 2, c.Options };
    data.ModuleCommands[4][lmcStart] = { QStringLiteral("STOP 5"), QStringLiteral("START 5") };
    const Ref<TLumetraRemote> remote = Start(data);
    std::vector<std::uint8_t> source(8, 0);
    source[4] = c.SourceUSB ? 1 : 0;
    Bytes sourceReport = Report(kSourceReport);
    std::copy(source.begin(), source.end(), sourceReport.begin() + 4);

    // The first report only tells the states.
    EXPECT_EQ(CommandsOf({ sourceReport, Modules({ 1 }) }), QStringList());
    EXPECT_EQ(CommandsOf({ Modules({ 1, 5 }) }), c.On);
    EXPECT_EQ(CommandsOf({ Modules({ 1, 5 }) }), QStringList()) << "a repeated state";
    EXPECT_EQ(CommandsOf({ Modules({ 1 }) }), c.Off);
}

INSTANTIATE_TEST_SUITE_P(Cases, LumetraModuleITest, ::testing::ValuesIn(kModuleCases),
    [](const auto& iInfo) { return std::string(iInfo.param.Name); });

TEST_F(LumetraRemoteITest, CueAndControlSwitchesRunTheirCommands)
{
    TLumetraRemoteConfigData data = WithMarker();
    data.PlayerConfig[0][1].USBChannel = 2;
    data.ModuleCommands[4][lmcCue] = { QStringLiteral("CUE 5 OFF"), QStringLiteral("CUE 5 ON") };
    data.SwitchCommands[lusButton1A]
        = { QStringLiteral("BUTTON 1A OFF"), QStringLiteral("BUTTON 1A ON") };
    data.SwitchCommands[lusMicOn][0] = QStringLiteral("MIC OFF");
    const Ref<TLumetraRemote> remote = Start(data);

    EXPECT_EQ(CommandsOf({ Report(kCueReport, { 0x00, 0x00 }) }), QStringList());
    // Cue bits 8-10 are aux, non-stop and air: no module of the remote.
    EXPECT_EQ(CommandsOf({ Report(kCueReport, { 0x00, 0x07 }) }), QStringList());
    EXPECT_EQ(CommandsOf({ Report(kCueReport, { 0x10, 0x07 }) }),
        QStringList({ "CUE 5 ON", "PLAYER 1-2 PFL ON" }));

    EXPECT_EQ(CommandsOf({ Report(kSwitchReport, { 0x01, 0x00 }) }),
        QStringList({ "CARTWALL 1 CLICK", "BUTTON 1A ON" }));
    EXPECT_EQ(
        CommandsOf({ Report(kSwitchReport, { 0x00, 0x00 }) }), QStringList({ "BUTTON 1A OFF" }));

    // The mic-on report runs its command every time, without change detection.
    EXPECT_EQ(CommandsOf({ Report(kMicOnReport, { 1 }), Report(kMicOnReport, { 0 }) }),
        QStringList({ "MIC OFF" }));
}

TEST_F(LumetraRemoteITest, CartPlayersLightTheButtonsAndPlayersTheirModules)
{
    TLumetraRemoteConfigData data;
    data.PlayerConfig[1][0] = { 3, { cpoPFL, cpoTrackState } };
    const Ref<TMirapostelRemote> remote = Start<TMirapostelRemote>(data, ccbAandBButtonsVertical);
    const Ref<IMessageDispatcher> dispatcher = fInstance.GetMessageDispatcher();
    const auto broadcast = [&](const char* iType, const QVariantList& iValues) {
        dispatcher->BroadcastMessage(NewMessage(0, QString::fromLatin1(iType), iValues));
    };

    // Cart player 7 of the Mirapostel's top-to-bottom layout is button 1B: LED id 8.
    broadcast("CARTWALL_PLAYERSTATECHANGE", { 7, int(psLoaded), int(psError) });
    EXPECT_EQ(Next(), Datagram({ 0x06, 0x03, 0x08, 0x01, 0x00, 0x02 }));
    broadcast("CARTWALL_PLAYERSTATECHANGE", { 1, int(psLoaded), int(psPlaying) });
    EXPECT_EQ(Next(), Datagram({ 0x04, 0x02, 0x00, 0x01 }));

    // The first player of the second playlist is on USB 3, module 5 (index 4).
    broadcast("PLAYERCONTROL_STATECHANGE",
        { int(ptOrdinaryPlayer), 1, 0, int(psLoaded), int(psPlaying), QVariant(), true });
    EXPECT_EQ(Next(), Datagram({ 0x04, 0x2C, 0x04, 0x02 }));
    broadcast("PLAYERCONTROL_PFLON", { int(ptOrdinaryPlayer), 1, 0 });
    EXPECT_EQ(Next(), Datagram({ 0x04, 0x06, 0x04, 0x01 }));
}

TEST_F(LumetraRemoteITest, ASessionThatCannotOpenLeavesTheRemoteOff)
{
    Ref<TLumetraRemote> remote(NewObject<TLumetraRemote>(&fInstance));
    remote->SetHost(QStringLiteral("console.example"));
    remote->SetActive(true);
    EXPECT_FALSE(remote->GetActive());
    ASSERT_EQ(LogLines(lcError).size(), 1);
    EXPECT_TRUE(LogLines(lcError)[0].contains("Unable to open the console session"))
        << LogLines(lcError)[0].toStdString();

    remote->SetHost(QStringLiteral("127.0.0.1"));
    remote->SetSendPort(70000);
    remote->SetActive(true);
    EXPECT_FALSE(remote->GetActive());
    ASSERT_EQ(LogLines(lcError).size(), 2);
    EXPECT_TRUE(LogLines(lcError)[1].contains("out of range"))
        << LogLines(lcError)[1].toStdString();
}

TEST_F(LumetraRemoteITest, WithoutTheLibraryTheRemoteStaysOff)
{
    TLumetraLibrary::SetPath(fInstance.fDir.File(QStringLiteral("liblumetra.so.1")));
    if (TLumetraLibrary::Load())
        GTEST_SKIP() << "the library was bound by an earlier test of this process";
    Ref<TLumetraRemote> remote(NewObject<TLumetraRemote>(&fInstance));
    remote->SetActive(true);
    EXPECT_FALSE(remote->GetActive());
    ASSERT_EQ(LogLines(lcError).size(), 1);
    EXPECT_TRUE(LogLines(lcError)[0].contains("Error loading liblumetra.so.1"))
        << LogLines(lcError)[0].toStdString();
    EXPECT_EQ(remote->RemoteCueReset(), -1);
}

} // namespace
