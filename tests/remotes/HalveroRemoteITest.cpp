// The USB desk remote on a stand-in of its maker's library, built beside the tests and
// loaded by path: what the remote hands the library when it is switched on and off, the
// control signals and the encoder (fired from the library's own thread) as commands at
// the remote controller, the cart players' states as LED calls, and the switch-on that
// fails without the library or the desk.

#include "RemoteTestSupport.h"

#include "remotes/HalveroLibrary.h"
#include "remotes/HalveroRemote.h"

#include "core/BaseMessage.h"
#include "core/MessageDispatcherIntf.h"

#include <dlfcn.h>

namespace {

using namespace remotetest;

const QString kFakeLibrary = QStringLiteral("libfake_halvero.so");

class HalveroRemoteITest : public RemoteFixture {
protected:
    HalveroRemoteITest()
    {
        const QString path = testsupport::BesideExecutable(kFakeLibrary);
        THalveroLibrary::SetPath(path);
        // The same handle as the remote's: the steering exports reach its state.
        fLibrary = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
        EXPECT_TRUE(fLibrary) << dlerror();
        Fake("fake_halvero_set_open_result", fSetOpenResult);
        Fake("fake_halvero_take_calls", fTakeCalls);
        Fake("fake_halvero_signal", fSignal);
        Fake("fake_halvero_encoder", fEncoder);
        fInstance.fPlayoutConfig.CartPlayerCount = 16;
    }
    ~HalveroRemoteITest() override
    {
        if (fLibrary)
            dlclose(fLibrary);
    }
    template <class T> void Fake(const char* iName, T& oFunction)
    {
        oFunction = fLibrary ? reinterpret_cast<T>(dlsym(fLibrary, iName)) : nullptr;
        ASSERT_TRUE(oFunction) << iName;
    }

    Ref<THalveroRemote> Start(
        const THalveroRemoteConfigData& iData, THalveroCartwallButtons iButtons = ccbAButtons)
    {
        Ref<THalveroRemote> remote(NewObject<THalveroRemote>(&fInstance));
        remote->SetCartwallButtons(iButtons);
        remote->SetConfigData(iData);
        fController->Add(Ref<IRemote>(remote.get()));
        remote->SetActive(true);
        return remote;
    }
    // The library calls noted since the last look.
    QStringList Calls()
    {
        char text[4096] = {};
        fTakeCalls(text, sizeof text);
        return QString::fromLatin1(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // Waits until the calls noted from now on include iLast, and gives them.
    QStringList CallsUntil(const QString& iLast)
    {
        QStringList calls;
        testsupport::WaitFor(
            [&] {
                calls += Calls();
                return calls.contains(iLast);
            },
            kWait);
        return calls;
    }
    // Fires the signals, then the encoder push whose command marks the end: the commands
    // the signals ran, without the marker's.
    QStringList CommandsOf(std::initializer_list<std::pair<int, bool>> iSignals)
    {
        const qsizetype before = Executed().size();
        for (const auto& [signal, pressed] : iSignals)
            fSignal(signal, pressed ? 1 : 0);
        fSignal(25, 1);
        EXPECT_TRUE(testsupport::WaitFor(
            [&] { return Executed().mid(before).contains(QStringLiteral("MARK")); }, kWait));
        QStringList result = Executed().mid(before);
        result.removeAll(QStringLiteral("MARK"));
        return result;
    }
    static THalveroRemoteConfigData WithMarker()
    {
        THalveroRemoteConfigData data;
        data.SwitchCommands[24][1] = QStringLiteral("MARK");
        return data;
    }

    void* fLibrary = nullptr;
    void (*fSetOpenResult)(std::int32_t) = nullptr;
    void (*fTakeCalls)(char*, std::int32_t) = nullptr;
    void (*fSignal)(std::int32_t, std::uint8_t) = nullptr;
    void (*fEncoder)(std::int32_t, std::uint8_t) = nullptr;
};

TEST_F(HalveroRemoteITest, SwitchingOnAndOffHandsTheLibraryItsSettings)
{
    Calls();
    Ref<THalveroRemote> remote(NewObject<THalveroRemote>(&fInstance));
    remote->SetReadMode(250);
    remote->SetEnableLogging(true);
    remote->SetActive(true);
    ASSERT_TRUE(remote->GetActive()) << LogLines(lcError).join('\n').toStdString();
    EXPECT_EQ(Calls(),
        QStringList({ "open", "logging 1", "readmode 250", "set signal callback",
            "set encoder callback", "led 255 0" }));
    remote->SetLEDBlink(HalveroAllLEDs, hcYellow, hcNone, hbsSlow);
    EXPECT_EQ(Calls(), QStringList({ "blink 255 3 0 0" }));
    remote->SetActive(false);
    EXPECT_EQ(Calls(),
        QStringList({ "led 255 0", "clear signal callback", "clear encoder callback", "close" }));
}

TEST_F(HalveroRemoteITest, FaderStartAndCueDriveThePlayersOfTheirChannel)
{
    THalveroRemoteConfigData data = WithMarker();
    // The first player of each playlist is on USB 1; the second playlist's stops rather
    // than pauses and has no automatic PFL.
    data.PlayerConfig[0][0] = { 1, { cpoPFL, cpoUsePause } };
    data.PlayerConfig[1][0] = { 1, {} };
    data.SwitchCommands[26] = { QStringLiteral("SW27 OFF"), QStringLiteral("SW27 ON") };
    const Ref<THalveroRemote> remote = Start(data);

    EXPECT_EQ(CommandsOf({ { 27, true } }),
        QStringList({ "SW27 ON", "PLAYER 1-1 START", "PLAYER 2-1 START" }));
    EXPECT_EQ(CommandsOf({ { 29, true }, { 28, true } }), QStringList({ "PLAYER 1-1 PFL ON" }));
    EXPECT_EQ(CommandsOf({ { 27, false } }),
        QStringList({ "SW27 OFF", "PLAYER 1-1 PAUSE/STOP", "PLAYER 2-1 STOP" }));
    EXPECT_EQ(CommandsOf({ { 29, false } }), QStringList({ "PLAYER 1-1 PFL OFF" }));
    // USB 2's fader start touches none of them.
    EXPECT_EQ(CommandsOf({ { 30, true }, { 30, false } }), QStringList());
}

TEST_F(HalveroRemoteITest, ButtonsClickTheCartwallAndTheEncoderFillsInItsValue)
{
    THalveroRemoteConfigData data = WithMarker();
    data.SwitchCommands[38]
        = { QStringLiteral("VOLUME -$VALUE ($VALUE)"), QStringLiteral("VOLUME +$VALUE") };
    const Ref<THalveroRemote> remote = Start(data);

    // With the "A" buttons, signal 3 is cartwall button 2 and signal 4 none.
    EXPECT_EQ(CommandsOf({ { 3, true }, { 3, false }, { 4, true } }),
        QStringList({ "CARTWALL 2 CLICK" }));

    fEncoder(-1, 7);
    fEncoder(0, 9);
    fEncoder(1, 200);
    EXPECT_TRUE(ExecutedAre({ "CARTWALL 2 CLICK", "MARK", "VOLUME -7 (7)", "VOLUME +200" }))
        << Executed().join(", ").toStdString();
}

TEST_F(HalveroRemoteITest, CartPlayersLightTheirButtons)
{
    const Ref<THalveroRemote> remote = Start({}, ccbAandBButtonsVertical);
    Calls();
    const auto cartState = [&](int iPlayer, TPlayerState iState) {
        fInstance.GetMessageDispatcher()->BroadcastMessage(NewMessage(0,
            QStringLiteral("CARTWALL_PLAYERSTATECHANGE"), { iPlayer, int(psLoaded), int(iState) }));
    };
    // Top to bottom, cartwall button 9 is the first B button: LED 2. Button 17 lies beyond
    // the 16 cart players and lights nothing.
    cartState(9, psPlaying);
    cartState(17, psPlaying);
    cartState(1, psError);
    EXPECT_EQ(
        CallsUntil(QStringLiteral("blink 1 1 0 2")), QStringList({ "led 2 1", "blink 1 1 0 2" }));
}

TEST_F(HalveroRemoteITest, ADeskThatDoesNotOpenLeavesTheRemoteOff)
{
    fSetOpenResult(5);
    const Ref<THalveroRemote> remote = Start({});
    EXPECT_FALSE(remote->GetActive());
    ASSERT_EQ(LogLines(lcError).size(), 1);
    EXPECT_TRUE(LogLines(lcError)[0].endsWith("halveroOpen: error 5"))
        << LogLines(lcError)[0].toStdString();
    fSetOpenResult(0);
    remote->SetActive(true);
    EXPECT_TRUE(remote->GetActive());
}

TEST_F(HalveroRemoteITest, WithoutTheLibraryTheRemoteReportsItAndStaysOff)
{
    THalveroLibrary::SetPath(fInstance.fDir.File(QStringLiteral("libhalvero.so")));
    if (THalveroLibrary::Load())
        GTEST_SKIP() << "the library was bound by an earlier test of this process";
    const Ref<THalveroRemote> remote = Start({});
    EXPECT_FALSE(remote->GetActive());
    ASSERT_EQ(LogLines(lcError).size(), 1);
    EXPECT_TRUE(LogLines(lcError)[0].contains("Error loading libhalvero.so"))
        << LogLines(lcError)[0].toStdString();
    remote->SetLED(1, hcRed); // does nothing, and does not fail
}

} // namespace
