// The cartwall module on a real playback routing: the logical devices of the cart
// players (with the voice-tracking ones only beside the voice-tracking cartwall module),
// rebuilt for a new player count, and the command words for the cart players of the
// playout configuration.

#include "playout/PlaybackControlTestSupport.h"

#include "gui/cartwall/CartwallModule.h"

#include "gui/editors/VTCartwallModule.h"

#include "scripting/QuorvaneScript.h"

#include "audio/intf/AudioRoutingIntf.h"

#include "core/ConfigIntf.h"
#include "core/InstanceTypes.h"
#include "core/StringsIntf.h"

#include <gtest/gtest.h>

namespace {

// Returns the configuration as a copy of fPlayoutConfig, so a test sets the field first and then
// calls whatever reads it.
class TModuleTestInstance : public playbacktest::TPlaybackTestInstance {
public:
    TPlayoutConfig GetPlayoutConfig() override { return fPlayoutConfig; }
    TPlayoutConfig fPlayoutConfig;
};

// The fixture creates the module but leaves Initialize to the tests, because the configuration has
// to be written before it. Tests that only call RecreateDeviceConfig or GetCommandList skip
// Initialize altogether, so Finalize in the destructor must also cope with a module that was never
// initialized.
class CartwallModuleTest : public ::testing::Test {
protected:
    CartwallModuleTest()
    {
        fInstance.CreateServices();
        fModule = Ref<TCartwallModule>(NewObject<TCartwallModule>(Instance()));
    }
    ~CartwallModuleTest() override
    {
        // The module is finalized and every reference to it dropped, the fixture's own and those
        // in the module list, while the services still exist. Leaving this to the member
        // destructors would be too late, as they run after ReleaseServices.
        fModule->Finalize();
        fModule = nullptr;
        fInstance.fModules->Clear();
        fInstance.ReleaseServices();
    }
    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }
    // The cartwall's node identifiers in the routing's order.
    QStringList CartwallNodes()
    {
        QStringList ids;
        // Keeps the routing's order, so the comparisons with Expected check the sequence of the
        // nodes as well as their names.
        for (const TAudioRoutingNode& node : fInstance.fPlaybackRouting->GetNodes())
            if (node.NodeID.startsWith(QLatin1String("Cartwall")))
                ids << node.NodeID;
        return ids;
    }
    // The order is the general pair, a pair for each player from 1, then the pair of player 0; the
    // voice-tracking nodes follow as a block in the same order. That makes 2n + 4 names, plus n +
    // 2 with voice tracking: 20 and 30 for eight players.
    static QStringList Expected(int iPlayers, bool iVT)
    {
        QStringList ids { "Cartwall_OnAir", "Cartwall_PFL" };
        for (int n = 1; n <= iPlayers; ++n)
            ids << QStringLiteral("Cartwall_%1_OnAir").arg(n)
                << QStringLiteral("Cartwall_%1_PFL").arg(n);
        ids << "Cartwall_0_OnAir"
            << "Cartwall_0_PFL";
        if (iVT) {
            ids << "Cartwall_VT";
            for (int n = 1; n <= iPlayers; ++n)
                ids << QStringLiteral("Cartwall_%1_VT").arg(n);
            ids << "Cartwall_0_VT";
        }
        return ids;
    }

    TModuleTestInstance fInstance;
    Ref<TCartwallModule> fModule;
};

TEST_F(CartwallModuleTest, FourByTwoGivesTheNodesOfEightPlayers)
{
    for (const char* setting : { "PlayerCountX=4", "PlayerCountY=2" })
        fInstance.fConfig->WriteString(kQuorvaneCategory, QStringLiteral("Cartwall"),
            QString::fromLatin1(setting).section(u'=', 0, 0),
            QString::fromLatin1(setting).section(u'=', 1));
    // Reads the two counts written above, 4 x 2 = 8 players.
    fModule->Initialize();
    EXPECT_EQ(CartwallNodes(), Expected(8, false));

    // A player's node falls back to the cartwall's, and that to the program's.
    for (const TAudioRoutingNode& node : fInstance.fPlaybackRouting->GetNodes()) {
        // A node that is absent would pass this loop unnoticed; the list comparison above is what
        // proves that these exist.
        if (node.NodeID == "Cartwall_5_PFL") {
            EXPECT_EQ(node.DefaultNodeID, "Cartwall_PFL");
            EXPECT_EQ(node.ReadablePath, "Cartwall\\Player 5\\PFL device");
        }
        if (node.NodeID == "Cartwall_PFL") {
            EXPECT_EQ(node.DefaultNodeID, "Cartwall_OnAir");
        }
        if (node.NodeID == "Cartwall_OnAir") {
            EXPECT_EQ(node.DefaultNodeID, "Default");
        }
    }

    // With the voice-tracking cartwall module the voice-tracking nodes join.
    fInstance.fModules->Add(Ref<IModule>(NewObject<TVTCartwallModule>(Instance())));
    fModule->RecreateDeviceConfig(8);
    EXPECT_EQ(CartwallNodes(), Expected(8, true));
    // Fewer players: the nodes of the others go; none leaves the general ones.
    fModule->RecreateDeviceConfig(4);
    EXPECT_EQ(CartwallNodes(), Expected(4, true));
    fModule->RecreateDeviceConfig(0);
    // With no players both loops in Expected are skipped and six names remain, those of player 0
    // among them.
    EXPECT_EQ(CartwallNodes(), Expected(0, true));
}

TEST_F(CartwallModuleTest, AScriptFindsTheModuleAndRebuildsItsDevices)
{
    // The script looks the module up in the instance's list by its interface, so it has to be
    // there before Execute.
    fInstance.fModules->Add(Ref<IModule>(fModule.get()));
    // Starts from one player, so the three found at the end can only come from the script's call.
    fModule->RecreateDeviceConfig(1);
    TQuorvaneScript script(Instance(), Ref<IPlaylist>());
    script.SetText(QStringLiteral("begin\n"
                                  "  (Instance.GetModules.Find(StringToGUID(IID_ICartwallModule), "
                                  "True) as ICartwallModule).RecreateDeviceConfig(3);\n"
                                  "end."));
    script.Compile();
    script.Execute();
    EXPECT_EQ(CartwallNodes(), Expected(3, false));
}

TEST_F(CartwallModuleTest, ThreeCartPlayersGiveOneHundredAndTenCommandWords)
{
    fInstance.fPlayoutConfig.CartPlayerCount = 3;
    const Ref<IStrings> words = fModule->GetCommandList();
    // Stops here on a wrong count, since the indexes below run up to 109. Words 0 to 52 don't
    // depend on the player count; the remaining 57 are 19 for each of the three players, so player
    // 1 has 53 to 71 and player 3 ends at 109.
    ASSERT_EQ(words->GetCount(), 110);
    EXPECT_EQ(words->GetItem(0), "CARTWALL MODE ON AIR");
    EXPECT_EQ(words->GetItem(19), "CARTWALL SHOW/HIDE");
    EXPECT_EQ(words->GetItem(20), "CARTWALL ALL CLICK");
    EXPECT_EQ(words->GetItem(21), "CARTWALL SELECTED CLICK");
    EXPECT_EQ(words->GetItem(49), "CARTWALL SELECTED SELECT/DESELECT");
    EXPECT_EQ(words->GetItem(52), "CARTWALL SELECTED EXTRAPFL ON/OFF");
    EXPECT_EQ(words->GetItem(53), "CARTWALL 1 CLICK");
    EXPECT_EQ(words->GetItem(68), "CARTWALL 1 VOLUME");
    EXPECT_EQ(words->GetItem(109), "CARTWALL 3 EXTRAPFL ON/OFF");
}

} // namespace
