/*
 * Checks what the core GUI module offers to the rest of the program: the item type colours from
 * the configuration, the outputs it adds to the playback routing, and its command words. Each test
 * sets up an instance of its own and creates the module on it. The first two tests initialize and
 * finalize the module around their checks, while the last one needs only its construction.
 */
#include "../GuiFixture.h"

#include "gui/framework/CoreGUICommands.h"
#include "gui/framework/CoreGUIModule.h"

#include "audio/PlaybackAudioRouting.h"
#include "audio/PlaybackDeviceList.h"

#include "core/StringsIntf.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

TEST(CoreGUIModuleTest, ItemTypeColoursComeFromTheConfigurationAndChangeOnce)
{
    TGuiInstance instance;
    // Three stored forms are covered: hexadecimal digits after a hash sign, a plain decimal number
    // and an empty value. The decimal 65280 is 0x00FF00, which the check for index 15 expects.
    instance.fConfig->WriteString("gui", "ItemTypeColors", "Music", "#FF0000");
    instance.fConfig->WriteString("gui", "ItemTypeColors", "StationID", "65280");
    instance.fConfig->WriteString("gui", "ItemTypeColors", "Voice", "");
    Ref<ICoreGUIModule> module(NewObject<TCoreGUIModule>(instance.Self()));
    module->Initialize();
    ASSERT_TRUE(module->GetSkinManager());
    ASSERT_TRUE(module->GetAlbumArtService());
    ASSERT_TRUE(module->GetPeakDataService());

    TPlaylistItemTypeColorArray colors = module->GetItemTypeColors();
    EXPECT_EQ(colors[1], RGBColor(255, 0, 0));
    EXPECT_EQ(colors[15], 0x00FF00);
    EXPECT_EQ(colors[2], clNone) << "an empty value is no colour";
    EXPECT_EQ(colors[31], clNone) << "an absent key is no colour";

    TMessageRecorder recorder(&instance.fDispatcher);
    module->AddObserver(recorder.Handle());
    // These colours are the ones already in use, so this call must not notify. Only the second
    // call, with index 31 changed, may do so.
    module->SetItemTypeColors(colors);
    colors[31] = RGBColor(1, 2, 3);
    module->SetItemTypeColors(colors);
    // The notification may come with a delay, so the test waits for the first one and then checks
    // that there is exactly one.
    ASSERT_TRUE(testsupport::WaitFor([&] { return recorder.Count("CHANGE") >= 1; }));
    EXPECT_EQ(recorder.Count("CHANGE"), 1);
    EXPECT_EQ(module->GetItemTypeColors()[31], RGBColor(1, 2, 3));
    // The observer has to go while the recorder and the module are both still alive.
    module->RemoveObserver(recorder.Handle());
    module->Finalize();
    EXPECT_FALSE(module->GetSkinManager());
}

// The module offers the PFL outputs of the cue editor, the PFL screen object and the mix
// editor to the playback routing, under "PFL" in the configuration tree.
TEST(CoreGUIModuleTest, AddsThePFLOutputsToThePlaybackRouting)
{
    class TRoutedInstance : public TGuiInstance {
    public:
        // Releases the routing before the device list. Inside this body the overrides below still
        // work, so an object that turns to the instance while it goes away still gets an answer.
        ~TRoutedInstance() override
        {
            fRouting = nullptr;
            fDevices = nullptr;
        }
        Ref<IAudioDeviceList> GetAudioDevices(TAudioDeviceType) override
        {
            return Ref<IAudioDeviceList>(fDevices);
        }
        Ref<IPlaybackDeviceList> GetPlaybackDevices() override { return fDevices; }
        Ref<IPlaybackAudioRouting> GetPlaybackRouting() override { return fRouting; }
        Ref<IPlaybackDeviceList> fDevices;
        Ref<IPlaybackAudioRouting> fRouting;
    } instance;
    // Both objects are built on the instance, so they cannot be set before it exists. The module
    // comes after them, when the instance can already hand them out.
    instance.fDevices = Ref<IPlaybackDeviceList>(NewObject<TPlaybackDeviceList>(instance.Self()));
    instance.fRouting
        = Ref<IPlaybackAudioRouting>(NewObject<TPlaybackAudioRouting>(instance.Self()));
    Ref<ICoreGUIModule> module(NewObject<TCoreGUIModule>(instance.Self()));
    module->Initialize();
    const TAudioRoutingNodeArray nodes = instance.fRouting->GetNodes();
    struct TExpected {
        const char* ID;
        const char* Path;
    } expected[] = { { "CueEditor", "PFL\\Cue Editor" },
        { "PFLScreenObject", "PFL\\PFL Player Screen Object" },
        { "MixEditor", "PFL\\Mix Editor" } };
    // Has to stop the test on a mismatch, because the loop uses the number of nodes to index the
    // expected values.
    ASSERT_EQ(nodes.size(), std::size(expected));
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // The comparison goes by position, so the order in which the module adds its outputs
        // counts too. All three share the same default node and priority and name no device.
        EXPECT_EQ(nodes[i].NodeID, expected[i].ID);
        EXPECT_EQ(nodes[i].ReadablePath, expected[i].Path);
        EXPECT_EQ(nodes[i].DefaultNodeID, "DefaultPFL");
        EXPECT_EQ(nodes[i].Priority, 4);
        EXPECT_TRUE(nodes[i].DefaultDeviceID.isEmpty());
    }
    module->Finalize();
}

} // namespace

namespace {

// The command words: the fixed and browser words always, then per playlist its view's words
// and per player its panel's, each word once.
TEST(CoreGUIModuleTest, CommandWordsFollowThePlayoutConfiguration)
{
    TPlayoutConfig none;
    const QStringList base = CoreGUICommandWords(none);
    // The two groups make 37 words, which is the number the sum for one playlist starts from.
    EXPECT_EQ(base.size(), 18 + 19);
    EXPECT_EQ(base.first(), "CUEEDITOR ZOOM IN");
    EXPECT_EQ(base.last(), "BROWSER INSERT BOTTOM");

    TPlayoutConfig one;
    one.PlaybackControlCount = 1;
    // Index 0 is the playlist that the words call 1, so its two players are 1-1 and 1-2.
    one.PlayerCount[0] = 2;
    const QStringList words = CoreGUICommandWords(one);
    // 37 basic words, 108 for the playlist and 55 for each of its two players make 255.
    EXPECT_EQ(words.size(), 37 + (24 + 66 + 12 + 6) + 2 * (4 + 39 + 12));
    EXPECT_EQ(QSet<QString>(words.begin(), words.end()).size(), words.size());
    for (const char* word : { "PLAYLIST 1 LOAD", "PLAYLIST 1 GUIOPTION AutoRecycle ON/OFF",
             "PLAYLIST 1 PROGRESSBAR NearestRamp OFF", "PLAYLIST 1 TIMING Excluded",
             "PLAYER 1-2 EXTRAPFL ON/OFF", "PLAYER 1-2 GUIOPTION TransparentButtons ON",
             "PLAYER 1-1 PROGRESSBAR Enabled ON" })
        EXPECT_TRUE(words.contains(QString::fromLatin1(word))) << word;
    // The first two are one step beyond the configuration, a second playlist and a third player.
    // The last is an option that the playlist's progress bar does not offer.
    for (const char* word :
        { "PLAYLIST 2 LOAD", "PLAYER 1-3 LOAD", "PLAYLIST 1 PROGRESSBAR AutoHide ON" })
        EXPECT_FALSE(words.contains(QString::fromLatin1(word))) << word;

    // The module is not initialized here, so its command list has to be ready after construction
    // alone.
    TGuiInstance instance;
    Ref<ICoreGUIModule> module(NewObject<TCoreGUIModule>(instance.Self()));
    EXPECT_EQ(Supports<IModule>(module)->GetCommandList()->ToStringArray(), base);
}

} // namespace
