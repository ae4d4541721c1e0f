/*
 * Stores item type colours in the test's configuration, initialises the module on it, then checks
 * the colours it returns and the change message its observers get.
 */
#include "GuiFixture.h"

#include "gui/CoreGUIModule.h"

#include <gtest/gtest.h>

namespace {

TEST(CoreGUIModuleTest, ItemTypeColoursComeFromTheConfigurationAndChangeOnce)
{
    TGuiInstance instance;
    instance.fConfig->WriteString("gui", "ItemTypeColors", "Music", "#FF0000");
    // 65280 is 0x00FF00, pure green, given as decimal text and expected in entry 15.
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
    // These are the colours already in use, so this call must send nothing; the single message
    // counted below belongs to the changed entry 31.
    module->SetItemTypeColors(colors);
    colors[31] = RGBColor(1, 2, 3);
    module->SetItemTypeColors(colors);
    // Messages arrive on the dispatcher's worker thread, hence the wait before the exact count.
    ASSERT_TRUE(testsupport::WaitFor([&] { return recorder.Count("CHANGE") >= 1; }));
    EXPECT_EQ(recorder.Count("CHANGE"), 1);
    EXPECT_EQ(module->GetItemTypeColors()[31], RGBColor(1, 2, 3));
    module->RemoveObserver(recorder.Handle());
    module->Finalize();
    EXPECT_FALSE(module->GetSkinManager());
}

} // namespace
