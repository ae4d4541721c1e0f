// The experiment-board remote on simulated boards behind the real board library: inputs
// run their commands as they switch (those on at the start at the first poll), output
// changes queued while off reach the board once on, two boards never mix their library
// calls, and a board that is missing or fails is tried again while the remote stays on.

#include "RemoteTestSupport.h"

#include "platform/k8055/K8055TestSupport.h"

#include "remotes/K8055Remote.h"

#include "core/ConfigIntf.h"

#include <atomic>
#include <map>
#include <thread>

namespace {

using namespace remotetest;
using namespace k8055test;

// The library as the remotes see it, watching that each group of calls from one
// SetCurrentDevice on comes from one thread and that no two calls overlap.
class TWatchedLibrary : public TK8055Library {
public:
    // Keeps a reference only, so the inner library must outlive this object.
    explicit TWatchedLibrary(TK8055Library& iInner)
        : fInner(iInner)
    {
    }

    std::int32_t OpenDevice(std::int32_t iAddress) override
    {
        // True marks a call that chooses the device; from here on the calling thread owns the
        // group of calls.
        return Call(true, [&] { return fInner.OpenDevice(iAddress); });
    }
    void CloseDevice() override
    {
        // The 0 is there only because Call hands on a number; calls without a result return it
        // unused.
        Call(false, [&] {
            fInner.CloseDevice();
            return 0;
        });
    }
    std::int32_t SetCurrentDevice(std::int32_t iAddress) override
    {
        return Call(true, [&] { return fInner.SetCurrentDevice(iAddress); });
    }
    std::int32_t ReadAllDigital() override
    {
        return Call(false, [&] {
            const std::int32_t mask = fInner.ReadAllDigital();
            // Taken only after the reading, so the lock guards the counter and does not itself
            // keep the library calls apart, which would hide an overlap.
            std::lock_guard guard(fLock);
            ++fReads[std::this_thread::get_id()];
            return mask;
        });
    }
    void SetDigitalChannel(std::int32_t iChannel) override
    {
        Call(false, [&] {
            fInner.SetDigitalChannel(iChannel);
            return 0;
        });
    }
    void ClearDigitalChannel(std::int32_t iChannel) override
    {
        Call(false, [&] {
            fInner.ClearDigitalChannel(iChannel);
            return 0;
        });
    }
    void ClearAllDigital() override
    {
        Call(false, [&] {
            fInner.ClearAllDigital();
            return 0;
        });
    }
    void OutputAnalogChannel(std::int32_t iChannel, std::int32_t iValue) override
    {
        Call(false, [&] {
            fInner.OutputAnalogChannel(iChannel, iValue);
            return 0;
        });
    }

    // Readings by the thread that read least, of iThreads threads.
    int LeastReads(std::size_t iThreads)
    {
        std::lock_guard guard(fLock);
        // A thread that has not read yet is missing from the map, so the minimum would leave it
        // out; 0 keeps the caller waiting.
        if (fReads.size() < iThreads)
            return 0;
        int least = std::numeric_limits<int>::max();
        for (const auto& [thread, count] : fReads)
            least = std::min(least, count);
        return least;
    }

    // Both flags are only ever set, so a single violation at any time is still seen at the end of
    // the test.
    std::atomic<bool> fOverlap { false };
    std::atomic<bool> fMixed { false };

private:
    // Every library call goes through here. iChooses tells whether the call selects a device or
    // depends on the one selected before it.
    template <class F> std::int32_t Call(bool iChooses, F iCall)
    {
        // fetch_add returns the count before the call: 0 when nobody is inside, 1 when another
        // thread still is.
        if (fInside.fetch_add(1) != 0)
            fOverlap = true;
        const std::thread::id self = std::this_thread::get_id();
        // If one thread selects board 0 and a second then selects board 1, the next read of the
        // first thread finds the second as chooser and sets fMixed, even though no two calls
        // overlapped.
        if (iChooses)
            fChooser = self;
        else if (fChooser.load() != self)
            fMixed = true;
        std::this_thread::yield(); // a wider window for another thread to come in
        const std::int32_t result = iCall();
        fInside.fetch_sub(1);
        return result;
    }

    TK8055Library& fInner;
    std::atomic<int> fInside { 0 };
    // Starts as the id of no thread, so a dependent call before any choosing call counts as mixed.
    std::atomic<std::thread::id> fChooser {};
    std::mutex fLock;
    std::map<std::thread::id, int> fReads;
};

class K8055RemoteTest : public RemoteFixture {
protected:
    // The library is set for the class as a whole, so it has to be in place before a test switches
    // a remote on.
    K8055RemoteTest() { TK8055Remote::SetLibrary(fWatched); }
    ~K8055RemoteTest() override
    {
        // The controller lets go of its remotes before the library they call is withdrawn.
        fController->Clear();
        TK8055Remote::SetLibrary(nullptr);
    }

    // A remote with the commands "<prefix><input> on" and "... off" of every input.
    Ref<TK8055Remote> MakeRemote(
        std::int32_t iAddress, const QString& iPrefix = QStringLiteral("I"))
    {
        Ref<TK8055Remote> remote(NewObject<TK8055Remote>(&fInstance));
        TK8055RemoteConfigData data;
        // The braces fill Off first and On second.
        for (int i = 0; i < K8055InputCount; ++i)
            data.Commands[static_cast<std::size_t>(i)]
                = { QStringLiteral("%1%2 off").arg(iPrefix).arg(i + 1),
                      QStringLiteral("%1%2 on").arg(iPrefix).arg(i + 1) };
        remote->SetConfigData(data);
        remote->SetDeviceAddress(iAddress);
        // Well below the default of 50, so the tests see changes soon.
        remote->SetUpdateInterval(5);
        // Left switched off, so a test can queue outputs or change settings before the start.
        fController->Add(Ref<IRemote>(remote.get()));
        return remote;
    }
    // iDigital has one bit per output, output 1 in bit 0. The call waits, because a change may
    // reach the board some time after the script call returns.
    bool Outputs(TBoardState& iBoard, std::uint8_t iDigital)
    {
        return testsupport::WaitFor([&] { return iBoard.Outputs() == iDigital; }, kWait);
    }

    // The order of these three members matters: the library is built on the boards' opener and the
    // watcher refers to the library, so each is created after what it uses and destroyed before
    // it.
    TSimulatedBoards fBoards;
    TK8055HidLibrary fLibrary { fBoards.Opener() };
    std::shared_ptr<TWatchedLibrary> fWatched = std::make_shared<TWatchedLibrary>(fLibrary);
};

} // namespace

TEST_F(K8055RemoteTest, InputsRunTheirCommandsAsTheySwitch)
{
    const auto board = fBoards.Attach(0);
    board->SetInputs(0x04); // input 3 on before the start
    const Ref<TK8055Remote> remote = MakeRemote(0);
    remote->SetActive(true);
    ASSERT_TRUE(remote->GetActive());
    ASSERT_TRUE(ExecutedAre({ "I3 on" }));
    // 0x06 is 0x04 and 0x02: input 3 stays on and input 2 joins it, so only input 2 posts a
    // command.
    board->SetInputs(0x06);
    ASSERT_TRUE(ExecutedAre({ "I3 on", "I2 on" }));
    board->SetInputs(0x04);
    ASSERT_TRUE(ExecutedAre({ "I3 on", "I2 on", "I2 off" }));
    ASSERT_TRUE(testsupport::WaitFor([&] { return remote->ReadAllDigital() == 0x04; }, kWait));
    EXPECT_TRUE(LogLines(lcInfo).contains("Velleman K8055/K8055N (0): Remote command: I2 off"));

    // An output is not an input: reading input 3 after setting output 3 reads the input.
    remote->SetDigitalChannel(3);
    EXPECT_TRUE(remote->ReadDigitalChannel(3));
    EXPECT_FALSE(remote->ReadDigitalChannel(2));
    // The board has five digital inputs; number 6 reads as off and does not throw.
    EXPECT_FALSE(remote->ReadDigitalChannel(6));
    ASSERT_TRUE(Outputs(*board, 0x04));

    remote->SetActive(false);
    EXPECT_FALSE(board->IsOpen());
    // Switching off posts no "off" command for input 3, which is still on.
    EXPECT_EQ(Executed().size(), 3);
}

TEST_F(K8055RemoteTest, OutputChangesQueuedWhileOffReachTheBoardOnceOn)
{
    const auto board = fBoards.Attach(1);
    const Ref<TK8055Remote> remote = MakeRemote(1);
    remote->SetDigitalChannel(1);
    remote->SetDigitalChannel(5);
    remote->OutputAnalogChannel(2, 200);
    remote->ClearDigitalChannel(1);
    EXPECT_EQ(board->WriteCount(), 0);
    remote->SetActive(true);
    // The queue sets bit 0, then bit 4, and finally clears bit 0: 0x01, 0x11, 0x10.
    ASSERT_TRUE(Outputs(*board, 0x10));
    // One write for each of the four queued calls: they are not merged, although the last undoes
    // the first.
    EXPECT_EQ(board->WriteCount(), 4); // in the order given
    EXPECT_EQ(board->AnalogOutput(2), 200);
    remote->ClearAllDigital();
    ASSERT_TRUE(Outputs(*board, 0x00));
}

TEST_F(K8055RemoteTest, TwoBoardsNeverInterleaveTheirLibraryCalls)
{
    const auto board0 = fBoards.Attach(0);
    const auto board1 = fBoards.Attach(1);
    board0->SetInputs(0x01);
    board1->SetInputs(0x02);
    // The prefix shows in each command which board it came from.
    const Ref<TK8055Remote> a = MakeRemote(0, QStringLiteral("A"));
    const Ref<TK8055Remote> b = MakeRemote(1, QStringLiteral("B"));
    a->SetUpdateInterval(0); // polls on and on
    b->SetUpdateInterval(0);
    a->SetActive(true);
    b->SetActive(true);
    // Board 0 gathers outputs 1 to 8 and ends at 0xFF. Board 1 is cleared before each set, so only
    // the last round counts: 9 - 8 is output 1, or 0x01. A call sent to the wrong board would
    // spoil these masks.
    for (int n = 1; n <= 8; ++n) {
        a->SetDigitalChannel(n);
        b->ClearAllDigital();
        b->SetDigitalChannel(9 - n);
    }
    // Both polling threads must have read 200 times, so that their calls had many chances to meet.
    ASSERT_TRUE(testsupport::WaitFor([&] { return fWatched->LeastReads(2) >= 200; }, kWait));
    ASSERT_TRUE(Outputs(*board0, 0xFF));
    ASSERT_TRUE(Outputs(*board1, 0x01));
    a->SetActive(false);
    b->SetActive(false);
    EXPECT_FALSE(fWatched->fOverlap);
    EXPECT_FALSE(fWatched->fMixed);
    // The commands reach the recorder through the controller's queue.
    ASSERT_TRUE(testsupport::WaitFor([&] { return Executed().size() >= 2; }, kWait));
    // Lets the queue run empty, so a surplus command would show in the comparison below.
    ASSERT_TRUE(Settle(Ref<IInterface>(static_cast<IRemote*>(a.get()))));
    QStringList executed = Executed();
    // The order between the two boards is open; sorting makes the comparison independent of it.
    executed.sort();
    EXPECT_EQ(executed, QStringList({ "A1 on", "B2 on" }));
}

TEST_F(K8055RemoteTest, AMissingOrFailingBoardIsTriedAgainWhileOn)
{
    // No board is attached at address 2 yet, so the first attempt to open it fails.
    const Ref<TK8055Remote> remote = MakeRemote(2);
    remote->SetActive(true);
    ASSERT_TRUE(testsupport::WaitFor([&] { return !LogLines(lcError).isEmpty(); }, kWait));
    EXPECT_EQ(LogLines(lcError)[0],
        "Velleman K8055/K8055N (2): K8055 error: OpenDevice(2): -1; trying again in 500 ms");
    EXPECT_TRUE(remote->GetActive());

    const auto board = fBoards.Attach(2);
    board->SetInputs(0x01);
    // The board was attached after the start, so this command proves that a later attempt opened
    // it.
    ASSERT_TRUE(ExecutedAre({ "I1 on" }));

    // The board fails; meanwhile an output change waits and input 2 goes on.
    const auto errors = LogLines(lcError).size();
    board->SetFailing(true);
    // Waits until the remote has noticed the failure, so the changes below fall into the time the
    // board is down.
    ASSERT_TRUE(testsupport::WaitFor([&] { return LogLines(lcError).size() > errors; }, kWait));
    EXPECT_TRUE(LogLines(lcError).last().contains("K8055 error: HID "))
        << LogLines(lcError).last().toStdString();
    remote->SetDigitalChannel(2);
    board->SetInputs(0x03);
    board->SetFailing(false);
    // The last known inputs outlive the failure: going from 0x01 to 0x03 changes bit 1 only, so
    // "I1 on" is not posted again.
    ASSERT_TRUE(ExecutedAre({ "I1 on", "I2 on" })); // input 1 did not change
    ASSERT_TRUE(Outputs(*board, 0x02));
    EXPECT_TRUE(LogLines(lcInfo).contains("Velleman K8055/K8055N (2): the board answers again"));
}

TEST_F(K8055RemoteTest, SettingsAreStoredByInputNumber)
{
    const Ref<TK8055Remote> remote = MakeRemote(3);
    TK8055RemoteConfigData data;
    // The array counts from 0 and the stored keys from 1, so index 1 becomes Port2.
    data.Commands[1] = { QStringLiteral("PLAYER 1-1 STOP"), QStringLiteral("PLAYER 1-1 START") };
    data.Commands[4].Off = QStringLiteral("AUTOMATION 1 OFF");
    remote->SetConfigData(data);
    const Ref<IConfigValues> config = remote->GetConfig();
    EXPECT_EQ(config->ReadString(QStringLiteral("Port2on"), QString()), "PLAYER 1-1 START");
    EXPECT_EQ(config->ReadString(QStringLiteral("Port2off"), QString()), "PLAYER 1-1 STOP");
    EXPECT_EQ(config->ReadString(QStringLiteral("Port5off"), QString()), "AUTOMATION 1 OFF");
    // An empty command writes no key at all.
    EXPECT_LT(config->IndexOfName(QStringLiteral("Port5on")), 0);
    EXPECT_EQ(config->ReadInteger(QStringLiteral("DeviceAddress"), -1), 3);
    EXPECT_EQ(config->ReadInteger(QStringLiteral("UpdateInterval"), -1), 5);

    Ref<TK8055Remote> copy(NewObject<TK8055Remote>(&fInstance));
    // Checked before SetConfig, so the 5 found afterwards can only come from the configuration.
    EXPECT_EQ(copy->GetUpdateInterval(), 50);
    copy->SetConfig(config);
    EXPECT_EQ(copy->GetConfigData(), data);
    EXPECT_EQ(copy->GetDeviceAddress(), 3);
    EXPECT_EQ(copy->GetUpdateInterval(), 5);
}
