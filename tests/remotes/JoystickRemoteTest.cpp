// The joystick remote on a backend of the test's own: button changes post their "Down" and
// "Up" commands, the device is chosen by its ID or is the first one, a failed reading does
// not stop the polling, and the commands are stored by button number.

#include "JoystickTestSupport.h"
#include "RemoteTestSupport.h"

#include "remotes/JoystickRemote.h"

#include "core/ConfigIntf.h"

namespace {

using namespace remotetest;
using namespace joysticktest;

class JoystickRemoteTest : public RemoteFixture {
protected:
    JoystickRemoteTest()
    {
        fPad = fBackend->Add(QStringLiteral("0003:046D:C216/usb-1"), QStringLiteral("Pad"), 12);
        fStick = fBackend->Add(QStringLiteral("0003:044F:B10A/usb-2"), QStringLiteral("Stick"), 4);
        TJoystickRemote::SetBackend(fBackend);
    }
    ~JoystickRemoteTest() override
    {
        fController->Clear();
        TJoystickRemote::SetBackend(nullptr);
    }

    // A remote with the commands of buttons 1 to 4 ("D1", "U1" ...), button 4 without a
    // release command.
    Ref<TJoystickRemote> MakeRemote(const QString& iID = QString())
    {
        Ref<TJoystickRemote> remote(NewObject<TJoystickRemote>(&fInstance));
        TJoystickRemoteConfigData data;
        for (int b = 0; b < 4; ++b)
            data.Commands[static_cast<std::size_t>(b)]
                = { QStringLiteral("U%1").arg(b + 1), QStringLiteral("D%1").arg(b + 1) };
        data.Commands[3].Up.clear();
        remote->SetConfigData(data);
        remote->SetGUID(iID);
        fController->Add(Ref<IRemote>(remote.get()));
        remote->SetActive(true);
        return remote;
    }
    // The device has been read iCount more times.
    static bool Polled(TFakeJoystickState& iState, int iCount)
    {
        const int target = iState.PollCount() + iCount;
        return testsupport::WaitFor([&] { return iState.PollCount() >= target; }, kWait);
    }

    std::shared_ptr<TFakeJoystickBackend> fBackend = std::make_shared<TFakeJoystickBackend>();
    std::shared_ptr<TFakeJoystickState> fPad;
    std::shared_ptr<TFakeJoystickState> fStick;
};

} // namespace

TEST_F(JoystickRemoteTest, PressAndReleasePostTheButtonsCommandsOnce)
{
    const Ref<TJoystickRemote> remote = MakeRemote();
    ASSERT_TRUE(remote->GetActive());
    fPad->Press(2, true);
    ASSERT_TRUE(ExecutedAre({ "D3" }));
    ASSERT_TRUE(Polled(*fPad, 5)); // held: nothing more
    fPad->Press(2, false);
    ASSERT_TRUE(ExecutedAre({ "D3", "U3" }));

    // Two buttons at once, in button order; a button without a release command posts
    // only when pressed; a button without commands posts nothing.
    {
        std::lock_guard guard(fPad->Lock);
        fPad->Buttons = TJoystickButtons((1ul << 3) | (1ul << 0) | (1ul << 9));
    }
    ASSERT_TRUE(ExecutedAre({ "D3", "U3", "D1", "D4" }));
    {
        std::lock_guard guard(fPad->Lock);
        fPad->Buttons.reset();
    }
    ASSERT_TRUE(ExecutedAre({ "D3", "U3", "D1", "D4", "U1" }));
    ASSERT_TRUE(Polled(*fPad, 3));
    ASSERT_TRUE(Settle(Ref<IInterface>(static_cast<IRemote*>(remote.get()))));
    EXPECT_EQ(Executed().size(), 5);
    EXPECT_EQ(fStick->PollCount(), 0); // the first device was taken
}

TEST_F(JoystickRemoteTest, TheDeviceIsChosenByItsID)
{
    const Ref<TJoystickRemote> remote = MakeRemote(QStringLiteral("0003:044F:B10A/usb-2"));
    ASSERT_TRUE(remote->GetActive());
    EXPECT_EQ(remote->GetCaption(), "Joystick/Gamepad (0003:044F:B10A/usb-2)");
    fPad->Press(0, true);
    fStick->Press(1, true);
    ASSERT_TRUE(ExecutedAre({ "D2" }));

    // Another device while on: the remote moves to it.
    remote->SetGUID(QStringLiteral("0003:046D:C216/usb-1"));
    ASSERT_TRUE(ExecutedAre({ "D2", "D1" })); // held at the first reading

    // A device that is not attached, and none at all: the remote stays off.
    remote->SetActive(false);
    remote->SetGUID(QStringLiteral("0003:0000:0000/usb-9"));
    remote->SetActive(true);
    EXPECT_FALSE(remote->GetActive());
    TJoystickRemote::SetBackend(std::make_shared<TFakeJoystickBackend>());
    remote->SetGUID(QString());
    remote->SetActive(true);
    EXPECT_FALSE(remote->GetActive());
    const QStringList errors = LogLines(lcError);
    ASSERT_EQ(errors.size(), 2);
    EXPECT_TRUE(errors[0].contains("no joystick 0003:0000:0000/usb-9 is attached"))
        << errors[0].toStdString();
    EXPECT_TRUE(errors[1].contains("No joystick found")) << errors[1].toStdString();
}

TEST_F(JoystickRemoteTest, FailedOrMissingReadingsDoNotStopThePolling)
{
    const Ref<TJoystickRemote> remote = MakeRemote();
    {
        std::lock_guard guard(fPad->Lock);
        fPad->Failures = 3;
    }
    ASSERT_TRUE(Polled(*fPad, 4));
    fPad->Press(0, true);
    ASSERT_TRUE(ExecutedAre({ "D1" }));
    const QStringList errors = LogLines(lcError);
    ASSERT_EQ(errors.size(), 1); // once for the three
    EXPECT_EQ(errors[0], "Joystick/Gamepad: reading the joystick failed: the device stalled");

    // Unplugged: the release is seen once it answers again.
    {
        std::lock_guard guard(fPad->Lock);
        fPad->Answering = false;
        fPad->Buttons.reset();
    }
    ASSERT_TRUE(Polled(*fPad, 3));
    EXPECT_EQ(Executed(), QStringList({ "D1" }));
    {
        std::lock_guard guard(fPad->Lock);
        fPad->Answering = true;
    }
    ASSERT_TRUE(ExecutedAre({ "D1", "U1" }));

    // Switched off, it reads no more.
    remote->SetActive(false);
    const int polls = fPad->PollCount();
    ASSERT_TRUE(Settle(Ref<IInterface>(static_cast<IRemote*>(remote.get()))));
    EXPECT_LE(fPad->PollCount(), polls + 1);
}

TEST_F(JoystickRemoteTest, CommandsAreStoredByButtonNumber)
{
    Ref<TJoystickRemote> remote(NewObject<TJoystickRemote>(&fInstance));
    TJoystickRemoteConfigData data;
    data.Commands[2] = { QStringLiteral("PLAYER 1-1 STOP"), QStringLiteral("PLAYER 1-1 START") };
    data.Commands[255].Up = QStringLiteral("AUTOMATION 1 OFF");
    remote->SetConfigData(data);
    remote->SetGUID(QStringLiteral("0003:046D:C216/usb-1"));
    const Ref<IConfigValues> config = remote->GetConfig();
    EXPECT_EQ(config->ReadString(QStringLiteral("Down3"), QString()), "PLAYER 1-1 START");
    EXPECT_EQ(config->ReadString(QStringLiteral("Up3"), QString()), "PLAYER 1-1 STOP");
    EXPECT_EQ(config->ReadString(QStringLiteral("Up256"), QString()), "AUTOMATION 1 OFF");
    EXPECT_EQ(config->ReadString(QStringLiteral("JoystickID"), QString()), "0003:046D:C216/usb-1");
    EXPECT_EQ(config->ReadInteger(QStringLiteral("PollInterval"), 0), 10);
    EXPECT_LT(config->IndexOfName(QStringLiteral("Down256")), 0);

    Ref<TJoystickRemote> copy(NewObject<TJoystickRemote>(&fInstance));
    copy->SetConfig(config);
    EXPECT_EQ(copy->GetConfigData(), data);
    EXPECT_EQ(copy->GetGUID(), "0003:046D:C216/usb-1");
}
