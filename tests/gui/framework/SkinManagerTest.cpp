/*
 * Runs a real skin manager on a skin.ini that each test writes into the configuration folder of
 * its own instance. The first test reads colours and section values directly and switches the mode
 * by a call. The second drives the manager by posted commands and counts the SKIN_CHANGE messages
 * an observer receives. Since commands are handled later, that test waits for their effect before
 * it checks anything.
 */
#include "../GuiFixture.h"

#include "gui/framework/SkinManager.h"

#include "core/BaseMessage.h"
#include "core/ConfigIntf.h"

#include <gtest/gtest.h>

namespace {

class SkinManagerTest : public ::testing::Test {
protected:
    // The text must be written before Create() for the manager to start with it; after that it
    // takes a SKIN RELOAD command to bring it in.
    void WriteSkin(const QByteArray& iText)
    {
        testsupport::WriteFileBytes(
            fInstance.GetConfigFolder() + QStringLiteral("/skin.ini"), iText);
    }
    TSkinManager* Create()
    {
        fManager = NewObject<TSkinManager>(fInstance.Self());
        return fManager;
    }
    // Posts the command to the manager's handle with the text as the only parameter, and returns
    // without waiting for it to run.
    void Execute(const QString& iCommand)
    {
        fInstance.fDispatcher.PostMessage(fManager->GetMessageHandle(),
            TBaseMessage::New(0, QStringLiteral("EXECUTE"), QVariantList { iCommand }));
    }
    // Runs before the fixture's members are destroyed, so the manager is freed while its instance
    // still exists. The pointer stays null if a test failed before Create().
    void TearDown() override
    {
        if (fManager)
            fManager->Free();
    }

    TGuiInstance fInstance;
    TSkinManager* fManager = nullptr;
};

TEST_F(SkinManagerTest, ColorsAndModeSectionsResolvePerMode)
{
    // The two custom colours show both ways to vary by mode: Accent has a second entry in the dark
    // section, Brand holds a light and a dark value in one line. Broken and Other have values that
    // do not parse.
    WriteSkin("[Colors]\r\nButtonBorder=#102030\r\nWaveformNormal=nonsense\r\n"
              "[Colors.Dark]\r\nButtonBorder=#0A0B0C\r\n"
              "[CustomColors]\r\nAccent=Red\r\nBrand=#FF0000,#00FF00\r\nBroken=\r\n"
              "Other=NoSuchThing\r\n[CustomColors.Dark]\r\nAccent=Blue\r\n"
              "[Player]\r\nFontName=Sans\r\nFontSize=10\r\n[Player.Dark]\r\nFontSize=12\r\n");
    TSkinManager* skin = Create();
    const TColorConfig border = TColorConfig::Skin(scButtonBorder);

    EXPECT_EQ(skin->GetEffectiveColor(border), RGBColor(0x10, 0x20, 0x30));
    // An unreadable value keeps the built-in colour.
    EXPECT_EQ(skin->GetEffectiveColor(TColorConfig::Skin(scWaveformNormal)), 0x0060AE27);
    EXPECT_EQ(skin->GetEffectiveColorFromString(QStringLiteral("Accent"), 0),
        PredefinedColorValue(pcRed));
    EXPECT_EQ(skin->GetEffectiveColorFromString(QStringLiteral("Brand"), 0), RGBColor(255, 0, 0));
    EXPECT_EQ(skin->GetEffectiveColorFromString(QString(), 0x123456), 0x123456);
    EXPECT_EQ(skin->GetSectionValues(QStringLiteral("Player"))->ReadInteger("FontSize", 0), 10);
    // Only names that parse into a known kind of colour are custom colours.
    QStringList names;
    for (const TCustomColor& c : skin->GetCustomColors())
        names.append(c.Name);
    EXPECT_EQ(names, (QStringList { "Accent", "Brand" }));

    skin->SetMode(smDark);
    EXPECT_EQ(skin->GetMode(), smDark);
    EXPECT_EQ(skin->GetEffectiveColor(border), RGBColor(0x0A, 0x0B, 0x0C));
    EXPECT_EQ(skin->GetEffectiveColorFromString(QStringLiteral("Accent"), 0),
        PredefinedColorValue(pcBlue));
    EXPECT_EQ(skin->GetEffectiveColorFromString(QStringLiteral("Brand"), 0), RGBColor(0, 255, 0));
    // The section names are tried in turn: Missing does not exist, so Player supplies the values.
    // In dark mode its FontSize of 12 comes from the dark section, while FontName, absent there,
    // still comes from the plain one.
    Ref<IConfigValues> player
        = skin->GetSectionValuesEx({ QStringLiteral("Missing"), QStringLiteral("Player") });
    EXPECT_EQ(player->ReadInteger("FontSize", 0), 12);
    EXPECT_EQ(player->ReadString("FontName", {}), "Sans");
    // A pair and a system colour follow the mode asked for, not the current one.
    const TColorPair pair = skin->GetEffectiveColors(TColorConfig::Pair(1, 2));
    EXPECT_EQ(pair[smLight], 1);
    EXPECT_EQ(pair[smDark], 2);
    EXPECT_NE(skin->GetEffectiveColorForMode(TColorConfig::System(15), smLight),
        skin->GetEffectiveColorForMode(TColorConfig::System(15), smDark));
}

TEST_F(SkinManagerTest, CommandsPostOneSkinChangePerChange)
{
    TSkinManager* skin = Create();
    TMessageRecorder recorder(&fInstance.fDispatcher);
    Ref<IObservable>(skin)->AddObserver(recorder.Handle());

    Execute(QStringLiteral("DARKMODE ON"));
    ASSERT_TRUE(testsupport::WaitFor([&] { return recorder.Count("SKIN_CHANGE") == 1; }));
    // Only two of the four commands change anything: the first ON, and the toggle that goes back
    // to light. The repeated ON and the lower-case command post no message, so the count ends at
    // 2.
    Execute(QStringLiteral("DARKMODE ON"));
    Execute(QStringLiteral("darkmode off")); // command words are compared exactly
    Execute(QStringLiteral("DARKMODE ON/OFF"));
    ASSERT_TRUE(testsupport::WaitFor([&] { return skin->GetMode() == smLight; }));
    EXPECT_EQ(recorder.Count("SKIN_CHANGE"), 2);

    // A reload posts a change although the mode stays the same, because the colours may differ.
    WriteSkin("[Colors]\r\nButtonBorder=#010203\r\n");
    Execute(QStringLiteral("SKIN RELOAD"));
    ASSERT_TRUE(testsupport::WaitFor([&] { return recorder.Count("SKIN_CHANGE") == 3; }));
    EXPECT_EQ(skin->GetEffectiveColor(TColorConfig::Skin(scButtonBorder)), RGBColor(1, 2, 3));
    // The recorder is a local object, so it is taken off the observer list before it goes out of
    // scope.
    Ref<IObservable>(skin)->RemoveObserver(recorder.Handle());
}

} // namespace
