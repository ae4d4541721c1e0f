// The player command vocabulary: compound commands resolved by state, and the command
// texts a player answers (addressing by command ID, the VOLUME forms with the range they
// are held to, OPTION), through a real playlist player and its message queue.

#include "PlayerTestSupport.h"

#include "playout/PlayerCommands.h"

#include "core/TextRoutines.h"

namespace {

using namespace playertest;

// Calls ResolvePlayerCommand directly, with no player behind it: the result depends only on the
// command, the state and whether PFL is on.
TEST(PlayerCommandsTest, CompoundCommandsResolveByState)
{
    struct TCase {
        TPlayerCommand Command;
        TPlayerState State;
        bool PFL;
        TPlayerCommand Result;
    };
    // The same state can resolve differently per command: at psEOF START/PAUSE still gives a
    // pause, but PAUSE/PAUSE/STOP gives the stop. In psPaused the latter gives pcNone, so a
    // repeated press does nothing, and START/FADEOUT fades out instead of resuming. pcClose is no
    // compound and comes back unchanged.
    const TCase cases[] = {
        { pcStartPause, psPlaying, false, pcPause },
        { pcStartPause, psEOF, false, pcPause },
        { pcStartPause, psPaused, false, pcStart },
        { pcPauseStop, psPlaying, false, pcPause },
        { pcPauseStop, psFading, false, pcStop },
        { pcPausePauseStop, psPlaying, false, pcPause },
        { pcPausePauseStop, psPaused, false, pcNone },
        { pcPausePauseStop, psEOF, false, pcStop },
        { pcStartPauseStop, psEmpty, false, pcStart },
        { pcStartPauseStop, psPaused, false, pcStart },
        { pcStartPauseStop, psPlaying, false, pcPause },
        { pcStartPauseStop, psFading, false, pcStop },
        { pcStartStop, psError, false, pcStop },
        { pcStartStop, psFading, false, pcStart },
        { pcStartFadeOut, psPaused, false, pcFadeOut },
        { pcStartFadeOut, psLoaded, false, pcStart },
        { pcPFLOnOff, psLoaded, true, pcPFLOff },
        { pcPFLOnOff, psLoaded, false, pcPFLOn },
        { pcClose, psPlaying, false, pcClose },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ResolvePlayerCommand(c.Command, c.State, c.PFL), c.Result)
            << PlayerCommandToString(c.Command).toStdString() << " in state " << int(c.State);
    // Words are matched in their exact upper-case spelling; an unknown word gives pcNone.
    EXPECT_EQ(PlayerCommandFromWord("PAUSE/PAUSE/STOP"), pcPausePauseStop);
    EXPECT_EQ(PlayerCommandFromWord("pause"), pcNone);
}

// ParseVolumeCommand gets the volume in force as its second argument, which the signed percent
// forms need: at 0 dB the factor is 1, so "+10%" gives 1.1, or 20·log10(1.1) = 0.83 dB. "100%" is
// absolute and gives 0 dB even from -10.
TEST(PlayerCommandsTest, VolumeFormsAndTheirRange)
{
    // Lies above the +6.02 dB ceiling, so no parsed volume can equal it and the loop can derive
    // the expected Matched from it.
    const float unset = 123; // the volume when a text sets none
    struct TCase {
        const char* Text;
        float Current;
        float Volume;
        bool Clamped;
    };
    // A fader form scales position/maximum onto its range: 64/127 is 0.504, so plain dB gives
    // 0.504 * 60 - 60 = -29.76 and the range -40 to -10 gives 0.504 * 30 - 40 = -24.88. Percent
    // ranges give a factor first: 0 to 200 makes 1.008, about 0.07 dB. A factor of zero or less
    // ends at -999 without a clamp note, whereas "-5000" is brought up to -999 with one.
    const TCase cases[] = {
        { "VOLUME 50%", 0, -6.0206f, false },
        { "VOLUME 100%", -10, 0, false },
        { "VOLUME +10%", 0, 0.8279f, false },
        { "VOLUME -10%", 0, -0.9151f, false },
        { "VOLUME -200%", 0, -999, false },
        { "VOLUME 0%", 0, -999, false },
        { "VOLUME -6.5", 0, -6.5f, false },
        { "VOLUME 3", 0, 3, false },
        { "VOLUME -6,5", 0, unset, false },
        { "VOLUME 64/127", 0, float(MeterPositionToDB(0, 64.0 / 127)), false },
        { "VOLUME 64/127/dB", 0, float(64.0 / 127 * 60 - 60), false },
        { "VOLUME 64/127/dB/-40/-10", 0, float(64.0 / 127 * 30 - 40), false },
        // The unit is "%" or "dB" as written; anything else reads as the percent fader.
        { "VOLUME 64/127/DB/-40/-10", 0, FactorToDB(float(64.0 / 127)), false },
        { "VOLUME 64/127/%/0/200", 0, FactorToDB(float(64.0 / 127 * 2)), false },
        { "VOLUME 64/127/%", 0, FactorToDB(float(64.0 / 127)), false },
        { "VOLUME 5/0", 0, unset, false },
        { "VOLUME 5/0/dB", 0, unset, false },
        { "volume 50%", 0, unset, false },
        // Held to what a player can give: +6.02 dB (200 %), a fader to its end.
        { "VOLUME 50", 0, PLAYER_MAX_GAIN_DB, true },
        { "VOLUME -5000", 0, -999, true },
        { "VOLUME 300%", 0, PLAYER_MAX_GAIN_DB, true },
        { "VOLUME +150%", 0, PLAYER_MAX_GAIN_DB, true },
        { "VOLUME 254/127", 0, 0, true },
        { "VOLUME 254/127/dB", 0, 0, true },
        { "VOLUME 127/127/dB/-60/20", 0, PLAYER_MAX_GAIN_DB, true },
        { "VOLUME 127/127/%/0/1000", 0, PLAYER_MAX_GAIN_DB, true },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        const TVolumeCommandResult r = ParseVolumeCommand(c.Text, c.Current);
        EXPECT_EQ(r.Matched, c.Volume != unset);
        if (r.Matched) {
            // The tolerance covers the four decimals of the literals and the float arithmetic.
            EXPECT_NEAR(r.Volume, c.Volume, 0.01);
        }
        // Checked for unmatched texts too: they must leave no note behind.
        EXPECT_EQ(!r.ClampNote.isEmpty(), c.Clamped) << qPrintable(r.ClampNote);
    }
    // The note opens with the text exactly as it was passed in, followed by the volume asked for
    // and the one given.
    EXPECT_EQ(
        ParseVolumeCommand("VOLUME 50", 0).ClampNote, "VOLUME 50: +50.00 dB clamped to +6.02 dB");
}

class PlayerCommandTextTest : public PlayerFixture { };

// Playlist 0, player 0 answers to "PLAYER 1-1", as the IDs count from one.
TEST_F(PlayerCommandTextTest, TextsReachOnlyTheirPlayer)
{
    TOwned<TOrdinaryPlayerControl> player = NewPlayer(0, 0);
    std::vector<TPlayerCommand> commands;
    // The callback sees commands after they are resolved, so a compound text shows up as the plain
    // command it became.
    player->SetOnPlayerCommand(
        [&](TPlayerControl*, TPlayerCommand iCommand) { commands.push_back(iCommand); });
    // "PLAYER 1-10" begins with this player's whole ID, so comparing the prefix alone would
    // wrongly accept it; the space after the ID is part of the match, and so is the case.
    player->ExecuteCommand("PLAYER 1-10 START");
    player->ExecuteCommand("PLAYER 1-1START");
    player->ExecuteCommand("player 1-1 START");
    player->ExecuteCommand("PLAYER 2-1 START");
    EXPECT_TRUE(commands.empty());
    player->ExecuteCommand("PLAYER 1-1 START");
    player->ExecuteCommand("PLAYER 1-1 START/PAUSE");
    player->ExecuteCommand("PLAYER 1-1 PFL ON/OFF");
    player->ExecuteCommand("PLAYER 1-1 start");
    // Four texts give three commands: with no item loaded START/PAUSE becomes a start, PFL ON/OFF
    // becomes PFL on, and the lower-case "start" is dropped.
    EXPECT_EQ(commands, (std::vector<TPlayerCommand> { pcStart, pcStart, pcPFLOn }));

    // As the remote controller hands them on: "EXECUTE" on the player's queue.
    commands.clear();
    fInstance.GetMessageDispatcher()->PostMessage(player->GetMessageHandle(),
        NewMessage(0, QStringLiteral("EXECUTE"), { QStringLiteral("PLAYER 1-1 VOLUME 50%") }));
    // The posted text takes effect only when the queue is handled, so the volume is read after
    // that.
    Settle(player.get());
    EXPECT_NEAR(player->GetVolume(), -6.02, 0.01);
}

TEST_F(PlayerCommandTextTest, VolumeReachesTheSourceControlsAndClampsAreLogged)
{
    TOwned<TOrdinaryPlayerControl> player = NewPlayer();
    player->OpenSync(NewItem(), {}, {});
    ASSERT_EQ(player->GetState(), psLoaded);
    player->ExecuteCommand("PLAYER 1-1 VOLUME 64/127/dB");
    EXPECT_NEAR(player->GetOnAirSourceControl()->GetVolume(), 64.0 / 127 * 60 - 60, 0.01);
    // PFL comes on after the volume was set, so its source control has to take over the player's
    // present volume.
    player->SetPFL(true);
    EXPECT_NEAR(player->GetPFLSourceControl()->GetVolume(), 64.0 / 127 * 60 - 60, 0.01);
    // A volume within range logs nothing, so the single entry expected below can come only from
    // the clamp.
    EXPECT_TRUE(fInstance.fLog.Entries().empty());

    // Both source controls exist by now, and the one command must reach the two of them with the
    // clamped value, not with 50 dB.
    player->ExecuteCommand("PLAYER 1-1 VOLUME 50");
    EXPECT_NEAR(player->GetVolume(), PLAYER_MAX_GAIN_DB, 0.001);
    EXPECT_NEAR(player->GetOnAirSourceControl()->GetVolume(), PLAYER_MAX_GAIN_DB, 0.001);
    EXPECT_NEAR(player->GetPFLSourceControl()->GetVolume(), PLAYER_MAX_GAIN_DB, 0.001);
    const auto entries = fInstance.fLog.Entries();
    // One command makes one warning, although two source controls receive the volume.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Category, lcWarning);
    EXPECT_EQ(entries[0].Message, "PLAYER 1-1 VOLUME 50: +50.00 dB clamped to +6.02 dB");
}

TEST_F(PlayerCommandTextTest, OptionTextsSwitchRuntimeOptions)
{
    TOwned<TOrdinaryPlayerControl> player = NewPlayer();
    player->OpenSync(NewItem(), {}, {});
    struct TCase {
        const char* Text;
        bool Loop;
    };
    // The rows run in order on one player, and Loop is the state after each text, so a text that
    // is ignored repeats the value before it. The option's name may be in any case, but OPTION, ON
    // and OFF must be upper case: rows four and five leave the loop on, and so does the unknown
    // name.
    const TCase cases[] = {
        { "PLAYER 1-1 OPTION LoopAudio ON/OFF", true },
        { "PLAYER 1-1 OPTION LoopAudio ON/OFF", false },
        { "PLAYER 1-1 OPTION LOOPAUDIO ON", true },
        { "PLAYER 1-1 option loopaudio off", true },
        { "PLAYER 1-1 OPTION LoopAudio off", true },
        { "PLAYER 1-1 OPTION Nonsense OFF", true },
        { "PLAYER 1-1 OPTION loopaudio OFF", false },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        player->ExecuteCommand(c.Text);
        EXPECT_EQ(player->GetOptions().Contains(poLoopAudio), c.Loop);
        // The on-air control loops with the player.
        EXPECT_EQ(player->GetOnAirSourceControl()->GetOptions().Contains(scoLoop), c.Loop);
    }
    // Logging takes the same way as the loop: the source control already open is switched, without
    // loading the item again.
    player->ExecuteCommand("PLAYER 1-1 OPTION Logging OFF");
    EXPECT_FALSE(player->GetOnAirSourceControl()->GetOptions().Contains(scoLogging));
}

} // namespace
