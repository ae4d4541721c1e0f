// The encoder's status screen object on a real encoder with test connections: the state
// line and button follow connecting from the window, MIC lights with its input, the
// button options hide the panel and are stored, and the level menu lists stages and
// inputs.

#include "EncoderWindowFixture.h"

#include "gui/encoder/EncoderStatusToolWindowForm.h"
#include "gui/framework/ColorContrast.h"
#include "gui/framework/SkinManager.h"

#include "encoder/EncoderModule.h"

#include "core/ClassAttributes.h"
#include "core/ConfigIntf.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <cmath>

namespace {

using namespace encodertest;

class EncoderStatusWindowTest : public EncoderWindowTest { };

TEST_F(EncoderStatusWindowTest, WithoutAnEncoderModuleItSaysSo)
{
    EXPECT_EQ(ErrorOf([&] { TEncoderStatusToolWindowForm form(nullptr, Instance()); }),
        QStringLiteral("BassStreaming module not found."));
}

TEST_F(EncoderStatusWindowTest, FollowsTheEncoderAndDrivesIt)
{
    AddEncoderModule();
    Ref<TTestConnection> main = AddConnection();
    main->SetCustomCaption(QStringLiteral("Main stream"));
    Ref<TTestConnection> spare = AddConnection();
    spare->SetEnabled(false);
    TEncoderStatusToolWindowForm form(nullptr, Instance());
    EXPECT_EQ(form.StateLabel()->text(), QStringLiteral("Offline"));
    EXPECT_EQ(form.ConnectButton()->text(), QStringLiteral("Connect"));

    QTest::mouseClick(form.ConnectButton(), Qt::LeftButton);
    EXPECT_EQ(fEncoder->GetState(), esConnected);
    main->Report(40);
    form.Refresh();
    EXPECT_EQ(form.StateLabel()->text(), QStringLiteral("Online (1/1) - Listeners: 40"));
    EXPECT_EQ(form.ConnectButton()->text(), QStringLiteral("Disconnect"));
    EXPECT_TRUE(form.StateLabel()->toolTip().startsWith(QStringLiteral("Main stream - connected")));

    QTest::mouseClick(form.MicButton(), Qt::LeftButton);
    EXPECT_TRUE(fEncoder->GetInputEnabled(eiMic));
    EXPECT_TRUE(form.MicButton()->isChecked());

    const int tall = form.GetPreferredHeight();
    Ref<IConfigValues> config = form.GetConfig();
    config->WriteOnOff(QStringLiteral("ShowMicButton"), false);
    config->WriteOnOff(QStringLiteral("ShowLineButton"), false);
    form.SetConfig(config);
    EXPECT_FALSE(form.ButtonPanel()->isVisibleTo(&form));
    EXPECT_LT(form.GetPreferredHeight(), tall);
    EXPECT_FALSE(form.GetConfig()->ReadOnOff(QStringLiteral("ShowMicButton"), true));

    // Four stages, a separator, five player inputs; "Master" chosen.
    const QList<QAction*> sources = form.LevelSources()->actions();
    ASSERT_EQ(sources.size(), 10);
    EXPECT_EQ(sources[3]->text(), QStringLiteral("Master"));
    EXPECT_TRUE(sources[3]->isChecked());
    EXPECT_EQ(sources[6]->text(), QStringLiteral("Player Input 2"));
    QTest::mouseClick(form.ConnectButton(), Qt::LeftButton);
    EXPECT_EQ(fEncoder->GetState(), esDisconnected);
}

// The MIC and LINE buttons are styled for their lit state; unlit, they take the mode's
// colours, also when the presenter switches to dark while the window is shown.
TEST_F(EncoderStatusWindowTest, UnlitButtonsFollowASwitchToDark)
{
    AddEncoderModule();
    AddConnection();
    const Ref<ISkinManager> skin = fGUI->GetSkinManager();
    skin->SetMode(smLight);
    TEncoderStatusToolWindowForm form(nullptr, Instance());
    form.resize(340, 95);
    form.show();
    QApplication::processEvents();
    skin->SetMode(smDark);
    QApplication::processEvents();
    const QImage line = form.LineButton()->grab().toImage();
    // The face beside the caption, a quarter in from the left.
    const QColor face = line.pixelColor(line.width() / 4, line.height() / 2);
    const QColor window = TSkinManager::StylePalette(smDark).color(QPalette::Button);
    EXPECT_LT(std::abs(RelativeLuminance(face) - RelativeLuminance(window)), 0.1)
        << face.name().toStdString() << " on a dark button face " << window.name().toStdString();
    skin->SetMode(smLight);
}

} // namespace
