// The MIDI remote on a stand-in of the sequencer's input ports (this machine offers no
// ALSA sequencer): the matching of the commands' patterns, "$DATA2", the older stored
// form, the port held once per user, and the commands a port's messages run through the
// real remote controller.

#include "MidiTestSupport.h"
#include "RemoteTestSupport.h"

#include "remotes/MidiCommand.h"
#include "remotes/MidiModule.h"
#include "remotes/MidiRemote.h"

#include "core/ConfigIntf.h"
#include "core/Exception.h"

namespace {

using namespace remotetest;
using miditest::TFakeMidiInput;

// The module takes ownership of the fake input, while fInput stays a borrowed pointer for sending
// messages and looking at open ports. It is usable only as long as the module keeps the input.
class MidiRemoteTest : public RemoteFixture {
protected:
    MidiRemoteTest()
    {
        // The raw pointer has to be taken before the move, which leaves the unique_ptr empty.
        auto input = std::make_unique<TFakeMidiInput>(QStringList { "Keys", "Pads" });
        fInput = input.get();
        fModule = Ref<TMidiModule>(NewObject<TMidiModule>(&fInstance, std::move(input)));
        // A remote is created with nothing but the instance, so the module has to be registered
        // there before a remote is switched on.
        fInstance.fModules->Add(Ref<IModule>(fModule.get()));
    }
    ~MidiRemoteTest() override
    {
        // The remotes go first, because an active one still holds its port through the module;
        // only then is the module finalized and dropped from the instance.
        fController->SetActive(false);
        fController->Clear();
        fModule->Finalize();
        fInstance.fModules->Clear();
    }
    Ref<IMidiCommand> NewCommand(int iStatus, int iData1, TDataCondition iCondition, int iData2,
        const QString& iCommand = QString())
    {
        return miditest::NewMidiCommand(&fInstance, iStatus, iData1, iCondition, iData2, iCommand);
    }

    TFakeMidiInput* fInput = nullptr;
    Ref<TMidiModule> fModule;
};

} // namespace

TEST_F(MidiRemoteTest, PatternsMatchByStatusData1AndTheCondition)
{
    // Condition and Data2 belong to the pattern, whose status 0x90 and note 0x40 are the same in
    // each case. Status, Data1 and Received are the incoming message. The received value stands on
    // the left of the comparison: dcLess with 5 matches a received 4, but not 5.
    struct TCase {
        TDataCondition Condition;
        int Data2;
        int Status, Data1, Received;
        bool Matches;
    };
    const TCase cases[] = {
        // Key press and the release as a note-on of velocity 0.
        { dcGreater, 0, 0x90, 0x40, 100, true },
        { dcGreater, 0, 0x90, 0x40, 0, false },
        { dcEquals, 0, 0x90, 0x40, 0, true },
        { dcEquals, 0, 0x90, 0x40, 1, false },
        { dcNotEquals, 5, 0x90, 0x40, 6, true },
        { dcNotEquals, 5, 0x90, 0x40, 5, false },
        { dcLess, 5, 0x90, 0x40, 4, true },
        { dcLess, 5, 0x90, 0x40, 5, false },
        { dcLessOrEqual, 5, 0x90, 0x40, 5, true },
        { dcGreaterOrEqual, 5, 0x90, 0x40, 5, true },
        { dcGreaterOrEqual, 5, 0x90, 0x40, 4, false },
        { dcAny, 5, 0x90, 0x40, 127, true },
        // Another channel, another note.
        { dcAny, 0, 0x91, 0x40, 1, false },
        { dcAny, 0, 0x90, 0x41, 1, false },
    };
    for (const TCase& c : cases) {
        const Ref<IMidiCommand> command = NewCommand(0x90, 0x40, c.Condition, c.Data2);
        EXPECT_EQ(command->Matches(static_cast<std::uint8_t>(c.Status),
                      static_cast<std::uint8_t>(c.Data1), static_cast<std::uint8_t>(c.Received)),
            c.Matches)
            << EnumValueToCaption(&EnumTypeInfo<TDataCondition>(), c.Condition).toStdString() << " "
            << c.Data2 << " against " << c.Status << " " << c.Data1 << " " << c.Received;
    }
    // Each "$DATA2" is replaced by the value in decimal, also in the middle of a word, while the
    // lower-case "$data2" stays as it is.
    EXPECT_EQ(
        TMidiCommand::ExpandCommand("VOLUME $DATA2/127 $DATA2 $data2", 7), "VOLUME 7/127 7 $data2");
}

TEST_F(MidiRemoteTest, TheOlderStoredFormIsReadAndTheCurrentOneWritten)
{
    struct TCase {
        const char* Value;
        int Status, Data1, Data2;
        TDataCondition Condition;
    };
    // Six hex digits hold status, data 1 and data 2. Data bytes need seven bits, so their top bits
    // carry the condition: neither set is equals, the one of data 1 is greater, the one of data 2
    // is less, both are any. In "90C005", 0xC0 is 0x40 with the top bit, hence note 0x40 with a
    // value greater than 5; in "b1078a", 0x8A gives less than 0x0A.
    const TCase cases[] = {
        { "90C080", 0x90, 0x40, 0, dcAny },
        { "90C005", 0x90, 0x40, 5, dcGreater },
        { "904000", 0x90, 0x40, 0, dcEquals },
        { "b1078a", 0xB1, 0x07, 0x0A, dcLess },
    };
    for (const TCase& c : cases) {
        TMidiRemote::TLegacyPattern pattern;
        ASSERT_TRUE(TMidiRemote::ParseLegacyMessage(QString::fromLatin1(c.Value), pattern));
        EXPECT_EQ(pattern.Status, c.Status) << c.Value;
        EXPECT_EQ(pattern.Data1, c.Data1) << c.Value;
        EXPECT_EQ(pattern.Data2, c.Data2) << c.Value;
        EXPECT_EQ(pattern.Condition, c.Condition) << c.Value;
    }
    TMidiRemote::TLegacyPattern pattern;
    // Two bytes are no complete pattern: the parser reports failure instead of assuming a value
    // for the third.
    EXPECT_FALSE(TMidiRemote::ParseLegacyMessage(QStringLiteral("90C0"), pattern));

    Ref<TMidiRemote> remote(NewObject<TMidiRemote>(&fInstance));
    Ref<IConfigValues> old = CreateConfigValues();
    old->WriteInteger(QStringLiteral("Device"), 1);
    old->WriteString(QStringLiteral("Message0"), QStringLiteral("90C005"));
    old->WriteString(QStringLiteral("Action0"), QStringLiteral("PLAYER 1-1 START"));
    old->WriteString(QStringLiteral("Message1"), QStringLiteral("904000"));
    // Reading stops at the first missing number: without a Message2 this entry is ignored, which
    // leaves two commands. Message1 has no action and still counts.
    old->WriteString(QStringLiteral("Message3"), QStringLiteral("904100")); // after a gap
    remote->SetConfig(old);
    EXPECT_EQ(remote->GetDevice(), 1);
    ASSERT_EQ(remote->GetCommands()->GetCount(), 2);
    const Ref<IMidiCommand> first = remote->GetCommands()->GetItem(0);
    EXPECT_EQ(first->GetData2Condition(), dcGreater);
    EXPECT_EQ(first->GetData2(), 5);
    EXPECT_EQ(first->GetCommand(), "PLAYER 1-1 START");

    // The current form spells the fields out: numbers in decimal (0x90 is "144", 0x40 is "64") and
    // the condition by its name. Message0 gives back the default "-", so the older keys are not
    // written along.
    const Ref<IConfigValues> saved = remote->GetConfig();
    EXPECT_EQ(saved->ReadString(QStringLiteral("Command0_Type"), {}), "MidiCommand");
    EXPECT_EQ(saved->ReadString(QStringLiteral("Command0_Status"), {}), "144");
    EXPECT_EQ(saved->ReadString(QStringLiteral("Command0_Data2Condition"), {}), "Greater");
    EXPECT_EQ(saved->ReadString(QStringLiteral("Command1_Data1"), {}), "64");
    EXPECT_EQ(saved->ReadString(QStringLiteral("Message0"), QStringLiteral("-")), "-");
    // A second remote reads what the first one wrote, so that writer and reader are checked
    // against each other.
    Ref<TMidiRemote> copy(NewObject<TMidiRemote>(&fInstance));
    copy->SetConfig(saved);
    ASSERT_EQ(copy->GetCommands()->GetCount(), 2);
    EXPECT_EQ(copy->GetCommands()->GetItem(0)->GetCommand(), "PLAYER 1-1 START");
    EXPECT_EQ(copy->GetCommands()->GetItem(1)->GetData2Condition(), dcEquals);
}

TEST_F(MidiRemoteTest, APortsMessagesRunEveryMatchingCommandInOrder)
{
    Ref<TMidiRemote> remote(NewObject<TMidiRemote>(&fInstance));
    const Ref<IMidiCommandList> commands = remote->GetCommands();
    // The order in the list is the order of execution. Velocity 0x64 (100) satisfies the first two
    // patterns, velocity 0 the last two, so "VOLUME 0" runs before the stop.
    commands->Add(Ref<IInterface>(NewCommand(0x90, 0x24, dcGreater, 0, "PLAYER 1-1 START").get()));
    commands->Add(Ref<IInterface>(NewCommand(0x90, 0x24, dcAny, 0, "VOLUME $DATA2").get()));
    commands->Add(Ref<IInterface>(NewCommand(0x90, 0x24, dcEquals, 0, "PLAYER 1-1 STOP").get()));
    fController->Add(Ref<IRemote>(remote.get()));
    remote->SetActive(true);
    ASSERT_TRUE(remote->GetActive());
    EXPECT_TRUE(fInput->IsOpen(0));

    // Send joins the thread that calls the handler, so one message has been handed over before the
    // next is sent and the expected order is fixed.
    fInput->Send(0, { 0x90, 0x24, 0x64 });
    fInput->Send(1, { 0x90, 0x24, 0x64 }); // another port: not this remote's
    fInput->Send(0, { 0x91, 0x24, 0x64 }); // another channel
    fInput->Send(0, { 0xF0, 0x7E, 0x7F, 0xF7 }); // system exclusive: no command
    fInput->Send(0, { 0x90, 0x24, 0x00 });
    // The exact list also shows that the three messages in the middle ran nothing, not even the
    // dcAny pattern.
    ASSERT_TRUE(ExecutedAre({ "PLAYER 1-1 START", "VOLUME 100", "VOLUME 0", "PLAYER 1-1 STOP" }));
    EXPECT_TRUE(LogLines(lcInfo).contains("MIDI: Remote command: VOLUME 100"));
}

TEST_F(MidiRemoteTest, APortIsHeldOncePerUser)
{
    Ref<TMidiRemote> remote(NewObject<TMidiRemote>(&fInstance));
    fController->Add(Ref<IRemote>(remote.get()));
    remote->SetActive(true);
    fModule->AcquireInputDevice(0); // a dialog's monitor on the same port
    // The second user shares the port already open: the user count rises to 2, the number of opens
    // stays 1.
    EXPECT_EQ(fModule->GetInputDeviceUsers(0), 2);
    EXPECT_EQ(fInput->fOpens, 1);

    // A running remote moved to another port holds exactly one port.
    remote->SetDevice(1);
    // The move gives up only the remote's own hold: port 0 goes from 2 users to 1, the monitor's,
    // and port 1 gets its first.
    EXPECT_EQ(fModule->GetInputDeviceUsers(0), 1);
    EXPECT_EQ(fModule->GetInputDeviceUsers(1), 1);
    fModule->ReleaseInputDevice(0);
    // The last release closes the port; one more has no hold to give back and throws.
    EXPECT_FALSE(fInput->IsOpen(0));
    EXPECT_THROW(fModule->ReleaseInputDevice(0), Exception);
    remote->SetActive(false);
    EXPECT_FALSE(fInput->IsOpen(1));

    // A port that does not exist, or does not open, leaves the remote off.
    remote->SetDevice(5);
    remote->SetActive(true);
    EXPECT_FALSE(remote->GetActive());
    fInput->fBroken.insert(0);
    remote->SetDevice(0);
    remote->SetActive(true);
    EXPECT_FALSE(remote->GetActive());
    // The failed open must not count as a user, or the port would seem held with nobody left to
    // release it.
    EXPECT_EQ(fModule->GetInputDeviceUsers(0), 0);
    const QStringList errors = LogLines(lcError);
    ASSERT_EQ(errors.size(), 2);
    EXPECT_TRUE(errors[0].contains("No MIDI input device 5")) << errors[0].toStdString();
    EXPECT_TRUE(errors[1].contains("the port is busy")) << errors[1].toStdString();
}
