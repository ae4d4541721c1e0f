// The encoder's status screen object on a real encoder with test connections: the state
// line and button follow connecting from the window, MIC lights with its input, the
// button options hide the panel and are stored, and the level menu lists stages and
// inputs.

#include "EncoderWindowFixture.h"

#include "gui/encoder/EncoderStatusToolWindowForm.h"

#include "encoder/EncoderModule.h"

#include "core/ClassAttributes.h"
#include "core/ConfigIntf.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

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

} // namespace
