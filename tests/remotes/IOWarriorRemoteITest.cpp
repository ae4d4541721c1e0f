// The IO-Warrior remote on a device of the tests' HID library: active-low input pins run
// their on and off commands once per change, reports too short for the model are ignored,
// pins driven as outputs go out as report 0 and post nothing, the device is opened by path
// before IDs, and a device that fails is logged and still lets the remote switch off.
// The race test lets reports and script calls meet under the thread sanitizer.

#include "FakeHIDLibrary.h"
#include "RemoteTestSupport.h"

#include "remotes/IOWarriorRemote.h"

#include "core/ConfigIntf.h"
#include "core/RuntimeExceptions.h"

#include <atomic>
#include <thread>

namespace {

using namespace remotetest;

class IOWarriorRemoteITest : public RemoteFixture {
protected:
    // A remote on the device with this product ID (serial "S1", path "/dev/hidraw-test"),
    // commands "ON <p>" and "OFF <p>" for every pin, switched on.
    Ref<TIOWarriorRemote> Remote(std::uint16_t iProductID, bool iActivate = true)
    {
        fDevice = fLibrary->AddDevice(
            TIOWarriorRemote::VendorID, iProductID, "S1", QStringLiteral("/dev/hidraw-test"));
        Ref<TIOWarriorRemote> remote(NewObject<TIOWarriorRemote>(&fInstance));
        remote->SetVendorID(TIOWarriorRemote::VendorID);
        remote->SetProductID(iProductID);
        remote->SetSerial(QStringLiteral("S1"));
        TIOWarriorRemoteConfigData data;
        for (int p = 0; p < IOWarriorMaxPinCount; ++p) {
            data.Commands[static_cast<std::size_t>(p)].On = QStringLiteral("ON %1").arg(p);
            data.Commands[static_cast<std::size_t>(p)].Off = QStringLiteral("OFF %1").arg(p);
        }
        remote->SetConfigData(data);
        fController->Add(Ref<IRemote>(remote.get()));
        remote->SetActive(iActivate);
        return remote;
    }
    // A report of iBytes bytes, all pins off (high) but those listed (low).
    static QByteArray Report(int iBytes, std::initializer_list<int> iLowPins = {})
    {
        QByteArray report(iBytes, static_cast<char>(0xFF));
        for (int p : iLowPins)
            report[p / 8] = static_cast<char>(report[p / 8] & ~(1 << (p % 8)));
        return report;
    }

    TFakeHIDInstall fLibrary;
    std::shared_ptr<TFakeHIDState> fDevice;
};

} // namespace

TEST_F(IOWarriorRemoteITest, InputPinsRunTheirCommandsOncePerChange)
{
    const Ref<TIOWarriorRemote> remote = Remote(0x1501); // 16 pins
    ASSERT_TRUE(remote->GetActive());
    EXPECT_EQ(remote->GetCaption(), "IO-Warrior (S1)");
    fDevice->Feed(Report(2, { 3 }));
    fDevice->Feed(Report(2, { 3 })); // no change
    fDevice->Feed(Report(2));
    ASSERT_TRUE(ExecutedAre({ "ON 3", "OFF 3" }));
    EXPECT_FALSE(remote->GetPort(3));
    fDevice->Feed(Report(2, { 0, 15 }));
    ASSERT_TRUE(ExecutedAre({ "ON 3", "OFF 3", "ON 0", "ON 15" }));
    EXPECT_TRUE(remote->GetPort(15));
    EXPECT_FALSE(remote->GetPort(14));
}

TEST_F(IOWarriorRemoteITest, AReportTooShortForTheModelIsIgnored)
{
    Remote(0x1506); // 90 pins: 12 bytes
    fDevice->Feed(Report(11, { 1 }));
    fDevice->Feed(Report(12, { 89 }));
    ASSERT_TRUE(ExecutedAre({ "ON 89" }));
}

TEST_F(IOWarriorRemoteITest, OutputPinsGoOutAsReportZeroAndPostNothing)
{
    const Ref<TIOWarriorRemote> remote = Remote(0x1500); // 32 pins: 4 bytes
    remote->SetPort(5, true);
    ASSERT_EQ(
        fDevice->WrittenReports(), std::vector<QByteArray>({ QByteArray::fromHex("00DFFFFFFF") }));
    fDevice->Feed(Report(4, { 5, 6 }));
    ASSERT_TRUE(ExecutedAre({ "ON 6" }));
    remote->SetPort(5, false);
    EXPECT_EQ(fDevice->WrittenReports().back(), QByteArray::fromHex("00FFFFFFFF"));

    // Switched off, the flag is kept and nothing is written; the next start writes it.
    remote->SetActive(false);
    remote->SetPort(31, true);
    EXPECT_EQ(fDevice->WrittenReports().size(), 2u);
    remote->SetActive(true);
    remote->SetPort(0, true);
    EXPECT_EQ(fDevice->WrittenReports().back(), QByteArray::fromHex("00FEFFFF7F"));

    EXPECT_THROW(remote->GetPort(90), ERangeError);
    EXPECT_THROW(remote->SetPort(-1, true), ERangeError);
}

TEST_F(IOWarriorRemoteITest, APathWinsOverTheIDsAndAMissingDeviceKeepsTheRemoteOff)
{
    const auto byIDs = fLibrary->AddDevice(TIOWarriorRemote::VendorID, 0x1501, "S1", "/dev/a");
    const Ref<TIOWarriorRemote> remote = Remote(0x1501, false);
    remote->SetPath(QStringLiteral("/dev/hidraw-test"));
    remote->SetActive(true);
    ASSERT_TRUE(remote->GetActive());
    EXPECT_EQ(fDevice->Opens, 1);
    EXPECT_EQ(byIDs->Opens, 0);

    // A path that is not there: the start fails, is logged, and the remote stays off.
    remote->SetActive(false);
    remote->SetPath(QStringLiteral("/dev/gone"));
    remote->SetActive(true);
    EXPECT_FALSE(remote->GetActive());
    const QStringList errors = LogLines(lcError);
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_TRUE(errors.last().contains("hid_open_path: no such device"))
        << errors.last().toStdString();

    // An unknown model is opened all the same, with a warning, and handles no pin.
    remote->SetPath(QString());
    remote->SetProductID(0x1234);
    fLibrary->AddDevice(TIOWarriorRemote::VendorID, 0x1234, "S1", "/dev/b");
    remote->SetActive(true);
    ASSERT_TRUE(remote->GetActive());
    EXPECT_TRUE(LogLines(lcWarning).contains(
        "IO-Warrior (S1): Unable to identify IOWarrior model 07c0/1234"))
        << LogLines(lcWarning).join('\n').toStdString();
}

TEST_F(IOWarriorRemoteITest, AFailingDeviceIsLoggedAndTheRemoteStillSwitchesOff)
{
    const Ref<TIOWarriorRemote> remote = Remote(0x1501);
    {
        std::lock_guard guard(fDevice->Lock);
        fDevice->Failing = true;
    }
    fDevice->Changed.notify_all();
    ASSERT_TRUE(testsupport::WaitFor(
        [&] {
            return LogLines(lcError).contains(
                "IO-Warrior (S1): HID Read error: hid_read_timeout: device disconnected");
        },
        kWait));
    remote->SetActive(false); // the thread's pause ends at once
    EXPECT_FALSE(remote->GetActive());
}

TEST_F(IOWarriorRemoteITest, TheCommandsPersistAsOnAndOffKeysPerPin)
{
    const Ref<TIOWarriorRemote> remote = Remote(0x1501, false);
    TIOWarriorRemoteConfigData data;
    data.Commands[0].On = QStringLiteral("PLAYER 1-1 START");
    data.Commands[89].Off = QStringLiteral("PLAYER 1-1 STOP");
    remote->SetConfigData(data);
    const Ref<IConfigValues> config = remote->GetConfig();
    EXPECT_EQ(config->ReadString(QStringLiteral("On0"), QString()), "PLAYER 1-1 START");
    EXPECT_EQ(config->ReadString(QStringLiteral("Off89"), QString()), "PLAYER 1-1 STOP");
    EXPECT_EQ(config->ReadString(QStringLiteral("Off0"), QStringLiteral("none")), "none");
    EXPECT_EQ(config->ReadInteger(QStringLiteral("VendorID"), 0), 0x07C0);

    const Ref<TIOWarriorRemote> copy(NewObject<TIOWarriorRemote>(&fInstance));
    copy->SetConfig(config);
    EXPECT_EQ(copy->GetConfigData(), data);
    EXPECT_EQ(copy->GetSerial(), "S1");
}

// Reports and script calls on other threads; run under the thread sanitizer
// (scripts/tsan.sh remotes_tests 'IOWarrior*').
TEST_F(IOWarriorRemoteITest, ReportsAndScriptCallsMeetUnderTheLock)
{
    const Ref<TIOWarriorRemote> remote = Remote(0x1501);
    std::atomic<bool> stop { false };
    std::thread script([&] {
        for (int i = 0; !stop.load(); ++i) {
            remote->SetPort(8 + i % 8, i % 2 == 0);
            (void)remote->GetPort(i % 8);
        }
    });
    for (int i = 0; i < 200; ++i)
        fDevice->Feed(Report(2, { i % 8 }));
    const bool taken = testsupport::WaitFor(
        [&] {
            std::lock_guard guard(fDevice->Lock);
            return fDevice->ReportsTaken == 200;
        },
        kWait);
    stop = true;
    script.join();
    ASSERT_TRUE(taken);
    ASSERT_TRUE(Settle(Ref<IInterface>(remote.get())));
    // Pin 0 went on with the first report; each report after it let one pin go off and
    // the next go on.
    EXPECT_EQ(Executed().size(), 1 + 2 * 199);
    EXPECT_EQ(Executed().first(), "ON 0");
}
