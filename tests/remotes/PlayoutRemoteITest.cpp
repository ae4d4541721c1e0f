// Remotes drive a real playback control on the manual clock, through the remote
// controller as in the program: the line "PLAYER 1-1 START" on a pseudo terminal, and a
// note-on from a MIDI port (a stand-in of the sequencer's: this machine has none), start
// the first player of the first playlist.

#include "MidiTestSupport.h"
#include "RemoteTestSupport.h"

#include "remotes/MidiCommand.h"
#include "remotes/MidiModule.h"
#include "remotes/MidiRemote.h"

#include "remotes/SerialRemote.h"

#include "playout/PlaybackControlTestSupport.h"
#include "playout/ToneAnalysis.h"

#include "audio/ItemAudioServices.h"
#include "playlist/FilePlaylistItem.h"
#include "playout/PlaybackControl.h"

namespace {

using namespace remotetest;

// The instance hands out the port manager that the fixture puts into fPorts, so a serial remote
// opens its port through a real manager. The reference is null until the fixture has set it.
class TPlayoutInstance : public playbacktest::TPlaybackTestInstance {
public:
    Ref<ISerialPortManager> GetSerialPortManager() override { return fPorts; }

    Ref<ISerialPortManager> fPorts;
};

class PlayoutRemoteITest : public ::testing::Test {
protected:
    PlayoutRemoteITest()
    {
        // The creators are shared by the whole process, which is why the destructor puts back an
        // empty set.
        InstallItemAudioCreators();
        fInstance.CreateServices();
        fDevice = playbacktest::AddManualOutput(fInstance);
        // The configuration maps the name COM1 to the path "line" in the test's directory, the
        // same path given to the pseudo terminal. A remote set to COM1 therefore talks to fPty.
        fInstance.fConfig->WriteString(QStringLiteral("serial"), QStringLiteral("COM1"),
            QStringLiteral("Device"), fInstance.fDir.File(QStringLiteral("line")));
        fPty = std::make_unique<TPty>(fInstance.fDir.File(QStringLiteral("line")));
        fInstance.fPorts
            = Ref<ISerialPortManager>(NewObject<TSerialPortManager>(fInstance.Instance()));
        fController
            = Ref<IRemoteController>(NewObject<TRemoteController>(fInstance.Instance(), false));
        fInstance.fRemoteController = fController;
        fControl = Ref<TPlaybackControl>(NewObject<TPlaybackControl>(fInstance.Instance(), 0));
    }
    ~PlayoutRemoteITest() override
    {
        // The remotes are switched off and dropped while the terminal, the port manager and the
        // control still exist. The services go after the objects created on the instance.
        fController->SetActive(false);
        fController->Clear();
        fControl = nullptr;
        fInstance.fRemoteController = nullptr;
        fController = nullptr;
        fInstance.fPorts = nullptr;
        fPty.reset();
        fInstance.ReleaseServices();
        ItemAudioCreators() = TItemAudioCreators();
    }

    Ref<IPlaylistItem> NewToneItem(double iSeconds)
    {
        const QString path = fInstance.fDir.File(QStringLiteral("tone.wav"));
        // MakeToneFile answers with an error text; an empty one means the file was written. The
        // name is fixed, so another call in the same test would write to the same path.
        EXPECT_EQ(tonetest::MakeToneFile(path, 440, iSeconds, playertest::kRate), QString());
        Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(fInstance.Instance()));
        // The scope spans the three setters and is ended before the item is handed out.
        TUpdateScope update(file.get());
        file->SetFilename(path);
        file->SetTitle(QStringLiteral("Tone"));
        file->SetDuration(iSeconds);
        update.End();
        return Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(file.get()));
    }
    // The first player, loaded with a tone of four seconds.
    Ref<IPlaylistPlayerControl> LoadPlayer()
    {
        fControl->Add(Ref<IInterface>(NewToneItem(4).get()));
        const Ref<IPlaylistPlayerControl> player = fControl->GetPlayer(0);
        // OpenSync returns with the player loaded, so the state can be checked at once without a
        // wait.
        player->OpenSync(fControl->GetItem(0), fControl->GetMetadata(0), {});
        EXPECT_EQ(player->GetState(), psLoaded);
        return player;
    }
    // Used as the first half of the wait conditions: each poll passes the control's queues before
    // the player's state is read.
    bool Settled()
    {
        return playbacktest::PassControlQueues(fInstance.GetMessageDispatcher(), *fControl);
    }

    TPlayoutInstance fInstance;
    Ref<playertest::TManualFileDevice> fDevice;
    std::unique_ptr<TPty> fPty;
    Ref<IRemoteController> fController;
    Ref<TPlaybackControl> fControl;
};

} // namespace

TEST_F(PlayoutRemoteITest, ASerialLineStartsAPlayer)
{
    const Ref<IPlaylistPlayerControl> player = LoadPlayer();

    Ref<TSerialRemote> remote(NewObject<TSerialRemote>(fInstance.Instance()));
    remote->SetPort(QStringLiteral("COM1"));
    remote->SetAllowedCommands(QStringLiteral("PLAYER"));
    fController->Add(Ref<IRemote>(remote.get()));
    // Switching the controller on switches on the remotes added to it; the remote itself is never
    // activated directly here.
    fController->SetActive(true);
    ASSERT_TRUE(remote->GetActive());

    fPty->Write("PLAYER 1-1 START\r\n");
    ASSERT_TRUE(
        testsupport::WaitFor([&] { return Settled() && player->GetState() == psPlaying; }, kWait));
    // The device plays only what the test asks for. Half a second is played, and the position is
    // expected to reach 0.49, which leaves 10 ms of tolerance.
    fDevice->PlaySeconds(0.5);
    ASSERT_TRUE(testsupport::WaitFor(
        [&] { return Settled() && player->GetOnAirSourceControl()->GetPosition() >= 0.49; },
        kWait));
    // The command addressed player 1-1 alone, so its neighbour is still empty.
    EXPECT_EQ(fControl->GetPlayer(1)->GetState(), psEmpty);
}

TEST_F(PlayoutRemoteITest, ANoteOnStartsAPlayer)
{
    auto input = std::make_unique<miditest::TFakeMidiInput>(QStringList { "Keys" });
    // The pointer is kept for sending, since the module takes over the input itself.
    miditest::TFakeMidiInput* keys = input.get();
    Ref<TMidiModule> module(NewObject<TMidiModule>(fInstance.Instance(), std::move(input)));
    fInstance.fModules->Add(Ref<IModule>(module.get()));
    const Ref<IPlaylistPlayerControl> player = LoadPlayer();

    Ref<TMidiRemote> remote(NewObject<TMidiRemote>(fInstance.Instance()));
    // With dcGreater and 0 the velocity decides: 0x00 does not match, 0x50 (80) does and starts
    // the player.
    remote->GetCommands()->Add(Ref<IInterface>(miditest::NewMidiCommand(
        fInstance.Instance(), 0x90, 0x24, dcGreater, 0, QStringLiteral("PLAYER 1-1 START"))
                                                   .get()));
    fController->Add(Ref<IRemote>(remote.get()));
    fController->SetActive(true);
    ASSERT_TRUE(remote->GetActive());

    keys->Send(0, { 0x90, 0x24, 0x00 }); // a release: nothing
    keys->Send(0, { 0x90, 0x24, 0x50 });
    ASSERT_TRUE(
        testsupport::WaitFor([&] { return Settled() && player->GetState() == psPlaying; }, kWait));
    // The module is local to this test, so the remote has to let go of its port before the module
    // is finalized here. The fixture's destructor then finds the controller already off and empty.
    fController->SetActive(false);
    fController->Clear();
    module->Finalize();
}
