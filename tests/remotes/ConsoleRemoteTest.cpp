// The console remotes without their libraries: the button maps of both UDP consoles and
// the USB desk as tables, and their settings as the configuration file keeps them.

#include "RemoteTestSupport.h"

#include "remotes/HalveroRemote.h"
#include "remotes/LumetraRemote.h"
#include "remotes/MirapostelRemote.h"

namespace {

using namespace remotetest;

// The remotes are created straight on the instance and never switched on, so neither a library nor
// a connection is needed to test maps and settings.
class ConsoleRemoteTest : public ::testing::Test {
protected:
    TRemoteInstance fInstance;
};

// Per layout: control switch -> cartwall button, and cartwall button -> switch (0: none).
struct TMapCase {
    // Chooses the class in the console test; the desk test has one class and does not read it.
    bool Mirapostel;
    TLumetraCartwallButtons Layout;
    // Switch with Button and ButtonIn with SwitchOut are two separate lookups, so one row can test
    // a hit one way and a miss the other.
    int Switch;
    int Button;
    int ButtonIn;
    int SwitchOut;
};

TEST_F(ConsoleRemoteTest, TheConsolesMapTheirControlSwitchesToCartwallButtons)
{
    // The first console has two rows of eight: A is switches 1 to 8, B starts at 9. With the B
    // layout switch 16 is button 16 - 8 = 8. Horizontally the rows alternate: A switch 2 is button
    // 3, and B switch 9 is button 2. The other console uses six per row with B still starting at
    // 9, so vertically switch 9 is button 7, switch 14 is button 12, and switches 7 and 15 give 0.
    const TMapCase cases[] = {
        { false, ccbAButtons, 1, 1, 8, 8 },
        { false, ccbAButtons, 9, 0, 9, 0 },
        { false, ccbBButtons, 1, 0, 1, 9 },
        { false, ccbBButtons, 16, 8, 8, 16 },
        { false, ccbAandBButtonsVertical, 9, 9, 9, 9 },
        { false, ccbAandBButtonsVertical, 16, 16, 16, 16 },
        { false, ccbAandBButtonsHorizontal, 9, 2, 3, 2 },
        { false, ccbAandBButtonsHorizontal, 2, 3, 2, 9 },
        { false, ccbAandBButtonsHorizontal, 17, 0, 17, 0 },
        { true, ccbAButtons, 7, 0, 7, 0 },
        { true, ccbAandBButtonsVertical, 9, 7, 7, 9 },
        { true, ccbAandBButtonsVertical, 15, 0, 13, 0 },
        { true, ccbAandBButtonsVertical, 14, 12, 14, 0 },
        { true, ccbAandBButtonsHorizontal, 14, 12, 12, 14 },
    };
    for (const TMapCase& c : cases) {
        // Both branches are converted to the base reference, since the conditional operator needs
        // one common type.
        const Ref<TBaseLumetraRemote> remote = c.Mirapostel
            ? Ref<TBaseLumetraRemote>(NewObject<TMirapostelRemote>(&fInstance))
            : Ref<TBaseLumetraRemote>(NewObject<TLumetraRemote>(&fInstance));
        remote->SetCartwallButtons(c.Layout);
        const std::string name = (c.Mirapostel ? "Mirapostel " : "Lumetra ")
            + TEnum<TLumetraCartwallButtons>::ToKey(c.Layout).toStdString();
        EXPECT_EQ(remote->SwitchToCartwallButton(c.Switch), c.Button)
            << name << " switch " << c.Switch;
        EXPECT_EQ(remote->CartwallButtonToSwitch(c.ButtonIn), c.SwitchOut)
            << name << " button " << c.ButtonIn;
        // Comes after the lookups above because it turns both directions to 0, even for pairs that
        // were mapped a moment ago.
        remote->SetCartwallEnabled(false);
        EXPECT_EQ(remote->SwitchToCartwallButton(c.Switch), 0) << name;
        EXPECT_EQ(remote->CartwallButtonToSwitch(c.ButtonIn), 0) << name;
    }
}

TEST_F(ConsoleRemoteTest, TheDeskMapsItsLEDButtonsToCartwallButtons)
{
    // Fewer players than the desk's 24 buttons, so the two limits can be told apart: signal 24
    // still gives button 24, but button 21 has no LED to light.
    fInstance.fPlayoutConfig.CartPlayerCount = 20;
    // On the desk A and B alternate by signal: odd signals are A, even ones B. Signal 3 is the
    // second A button and signal 4 the second B button. Vertically the eight A buttons come first,
    // so signal 4 is 8 + 2 = 10 and button 9 is LED 2. From 17 on, signal and button are the same
    // number.
    const TMapCase cases[] = {
        { false, ccbAButtons, 3, 2, 2, 3 },
        { false, ccbAButtons, 4, 0, 9, 0 },
        { false, ccbBButtons, 4, 2, 8, 16 },
        { false, ccbAandBButtonsVertical, 4, 10, 9, 2 },
        { false, ccbAandBButtonsVertical, 17, 17, 17, 17 },
        { false, ccbAandBButtonsHorizontal, 24, 24, 20, 20 },
        // Beyond the 24 buttons, and beyond the 20 cart players.
        { false, ccbAandBButtonsHorizontal, 25, 0, 21, 0 },
    };
    for (const TMapCase& c : cases) {
        Ref<THalveroRemote> remote(NewObject<THalveroRemote>(&fInstance));
        remote->SetCartwallButtons(c.Layout);
        const std::string name = TEnum<TLumetraCartwallButtons>::ToKey(c.Layout).toStdString();
        EXPECT_EQ(remote->SwitchToCartwallButton(c.Switch), c.Button)
            << name << " signal " << c.Switch;
        EXPECT_EQ(remote->CartwallButtonToSwitch(c.ButtonIn), c.SwitchOut)
            << name << " button " << c.ButtonIn;
    }
}

TEST_F(ConsoleRemoteTest, TheConsoleSettingsGoThroughTheConfigurationKeys)
{
    Ref<TMirapostelRemote> remote(NewObject<TMirapostelRemote>(&fInstance));
    TLumetraRemoteConfigData data;
    // Both indexes count from 0 and go into the key as they are: [0][1] becomes Player_0_1.
    data.PlayerConfig[0][1] = { 2, { cpoTrackState, cpoDisableLine } };
    data.CartwallLEDConfig[psPlaying] = { lucGreen, true, lucRed, lubsSlow };
    data.CartwallLEDConfig[psLoaded].Color = lucNone; // not stored: stays green
    // The last index is the switch position: 1 is written as On, 0 as Off.
    data.SwitchCommands[lusSilenceDetection][1] = QStringLiteral("SILENCE");
    // Module keys count from 1, unlike player keys: [1] becomes Module_2.
    data.ModuleCommands[1][lmcStart][0] = QStringLiteral("STOP 2");
    remote->SetConfigData(data);
    remote->SetCartwallButtons(ccbAandBButtonsHorizontal);
    remote->SetHost(QStringLiteral("10.0.0.7"));

    const Ref<IConfigValues> config = remote->GetConfig();
    // The default "-" marks a key that was not written, which an empty default could not tell from
    // an empty value.
    const auto read = [&](const char* iKey) {
        return config->ReadString(QString::fromLatin1(iKey), QStringLiteral("-"));
    };
    EXPECT_EQ(read("Host"), "10.0.0.7");
    // The ports were not set here, so these are the defaults of this class; TLumetraRemote has
    // others, checked at the end.
    EXPECT_EQ(read("SendPort"), "18153");
    EXPECT_EQ(read("ReceivePort"), "18152");
    EXPECT_EQ(read("CartwallButtons"), "AandBButtonsHorizontal");
    EXPECT_EQ(read("Player_0_1_USBChannel"), "2");
    // The default passed is the opposite of the expected value, so the check passes only if the
    // key was really written.
    EXPECT_FALSE(config->ReadOnOff(QStringLiteral("Player_0_1_UsePause"), true));
    EXPECT_TRUE(config->ReadOnOff(QStringLiteral("Player_0_1_DisableLine"), false));
    EXPECT_EQ(read("CartwallPlayingColor"), "Green");
    EXPECT_EQ(read("CartwallPlayingBlinkColor"), "Red");
    EXPECT_EQ(read("CartwallPlayingBlinkSpeed"), "Slow");
    EXPECT_EQ(read("CartwallLoadedColor"), "-");
    EXPECT_EQ(read("Switch_SilenceDetection_On"), "SILENCE");
    // A command left empty writes no key.
    EXPECT_EQ(read("Switch_SilenceDetection_Off"), "-");
    EXPECT_EQ(read("Module_2_Start_Off"), "STOP 2");
    // Only the players of the playout configuration (two playlists) are written.
    EXPECT_EQ(read("Player_2_0_USBChannel"), "-");

    Ref<TMirapostelRemote> copy(NewObject<TMirapostelRemote>(&fInstance));
    copy->SetConfig(config);
    TLumetraRemoteConfigData expected = data;
    // The one difference after the round trip: the colour lucNone wrote no key, so the copy keeps
    // the green its class starts with.
    expected.CartwallLEDConfig[psLoaded].Color = lucGreen;
    EXPECT_EQ(copy->GetConfigData(), expected);
    EXPECT_EQ(copy->GetCartwallButtons(), ccbAandBButtonsHorizontal);

    // Missing keys keep what the class set.
    Ref<TLumetraRemote> empty(NewObject<TLumetraRemote>(&fInstance));
    // An empty set of values, so everything checked below comes from the class itself.
    empty->SetConfig(CreateConfigValues());
    EXPECT_EQ(empty->GetSendPort(), 19551);
    EXPECT_EQ(empty->GetReceivePort(), 19550);
    EXPECT_EQ(empty->GetConfigData(), TLumetraRemoteConfigData());
}

TEST_F(ConsoleRemoteTest, TheDeskSettingsGoThroughTheConfigurationKeys)
{
    Ref<THalveroRemote> remote(NewObject<THalveroRemote>(&fInstance));
    THalveroRemoteConfigData data;
    data.PlayerConfig[1][1] = { 4, { cpoUsePause } };
    data.CartwallLEDConfig[psStopped] = { hcYellow, false, hcNone, hbsNormal };
    // Signal 39 sits at index 38, as the key Switch_39_Off shows. $VALUE is stored as text and not
    // filled in here.
    data.SwitchCommands[38][0] = QStringLiteral("VOLUME $VALUE");
    remote->SetConfigData(data);
    remote->SetReadMode(300);

    const Ref<IConfigValues> config = remote->GetConfig();
    EXPECT_EQ(config->ReadString(QStringLiteral("Player_1_1_USBChannel"), {}), "4");
    // An option that is not set is still written as off, as the default of true proves. TrackState
    // below has no key at all on the desk.
    EXPECT_FALSE(config->ReadOnOff(QStringLiteral("Player_1_1_PFL"), true));
    EXPECT_EQ(
        config->ReadString(QStringLiteral("Player_1_1_TrackState"), QStringLiteral("-")), "-");
    EXPECT_EQ(config->ReadString(QStringLiteral("CartwallStoppedColor"), {}), "Yellow");
    EXPECT_EQ(config->ReadString(QStringLiteral("Switch_39_Off"), {}), "VOLUME $VALUE");
    EXPECT_EQ(config->ReadString(QStringLiteral("ReadMode"), {}), "300");

    Ref<THalveroRemote> copy(NewObject<THalveroRemote>(&fInstance));
    copy->SetConfig(config);
    // Unlike the console test, nothing set here is lost in storing, so the copy equals the data as
    // it was set.
    EXPECT_EQ(copy->GetConfigData(), data);
    EXPECT_EQ(copy->GetReadMode(), 300);
}

} // namespace
