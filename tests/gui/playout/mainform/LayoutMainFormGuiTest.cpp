// The designed-layout main window over the real engine: windows registered by name at the
// first show, cascading without a layout, placed by layout.ini (old "ScreenObject<n>"
// sections too), detached into windows of their own, moved by LAYOUT commands; and the
// layout designer that lists them, edits, saves, exports and imports the layout.

#include "../../GuiFixture.h"
#include "../../MainFormSupport.h"

#include "gui/playout/mainform/ControlPosition.h"
#include "gui/playout/mainform/DetachedScreenObjectContainerForm.h"
#include "gui/playout/mainform/LayoutDesignerForm.h"
#include "gui/playout/mainform/LayoutMainForm.h"
#include "gui/toolwindows/ToolWindowClasses.h"

#include "core/BaseMessage.h"
#include "core/ConfigurationIntf.h"
#include "core/MessageDispatcherIntf.h"
#include "core/FactoryIntf.h"

#include <QListWidget>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using mainformtest::TMainFormInstance;

namespace {

class LayoutMainFormGuiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureWidgetApplication(); }

    void Make(bool iDesigner)
    {
        fForm = std::make_unique<TLayoutMainForm>(
            fInstance->Self(), fInstance->MakeEngine(), DefaultMainFormPanels(), iDesigner);
        fForm->resize(1000, 700);
        fForm->show();
    }
    void SetUp() override
    {
        fInstance = std::make_unique<TMainFormInstance>(1);
        fInstance->WriteDefaultPlaylist(0, 3, 4);
        RegisterToolWindowClasses(*fInstance->GetFactory());
        // Two clocks beside the browser place: Time0 and Time1.
        for (int i = 0; i < 2; ++i) {
            const QString section = QStringLiteral("ScreenObject%1").arg(i);
            Config()->WriteString(QStringLiteral("screenobjects"), section, QStringLiteral("Type"),
                QStringLiteral("Time"));
            Config()->WriteString(QStringLiteral("screenobjects"), section,
                QStringLiteral("Position"), QStringLiteral("BrowserTop"));
        }
    }
    void TearDown() override
    {
        fForm.reset();
        fInstance.reset();
    }
    Ref<IConfiguration> Config() const { return fInstance->GetConfig(); }
    void WriteLayout(
        const QString& iSection, std::initializer_list<std::pair<const char*, int>> iValues)
    {
        for (const auto& [key, value] : iValues)
            Config()->WriteInteger(
                QStringLiteral("layout"), iSection, QString::fromLatin1(key), value);
    }
    void Execute(const QString& iCommand)
    {
        fInstance->GetMessageDispatcher()->PostMessage(fForm->MessageQueueHandle(),
            TBaseMessage::New(0, QStringLiteral("EXECUTE"), TMessageData { iCommand }));
    }

    std::unique_ptr<TMainFormInstance> fInstance;
    std::unique_ptr<TLayoutMainForm> fForm;
};

// Without sections the windows cascade in registration order; two clocks of one class are
// Time0 and Time1, and an old "ScreenObject1" section still places the second one; a
// Detached section gives the window a window of its own.
TEST_F(LayoutMainFormGuiTest, WindowsCascadeOrFollowTheLayoutFile)
{
    WriteLayout(QStringLiteral("ScreenObject1"), { { "Left", 500 }, { "Top", 40 } });
    WriteLayout(QStringLiteral("Playlist0"),
        { { "Left", 5 }, { "Top", 300 }, { "Width", 600 }, { "Height", 250 } });
    Config()->WriteOnOff(
        QStringLiteral("layout"), QStringLiteral("Player0_1"), QStringLiteral("Detached"), true);
    Make(false);
    const QStringList names { "Toolbar", "Time0", "Time1", "Playlist0", "Player0_0", "Player0_1" };
    ASSERT_EQ(fForm->RegisteredNames(), names);
    EXPECT_EQ(
        fForm->RegisteredWindow(QStringLiteral("Toolbar"))->geometry(), QRect(0, 0, 200, 100));
    EXPECT_EQ(
        fForm->RegisteredWindow(QStringLiteral("Time0"))->geometry(), QRect(20, 20, 200, 100));
    EXPECT_EQ(
        fForm->RegisteredWindow(QStringLiteral("Time1"))->geometry(), QRect(500, 40, 200, 100));
    EXPECT_EQ(
        fForm->RegisteredWindow(QStringLiteral("Playlist0"))->geometry(), QRect(5, 300, 600, 250));
    EXPECT_EQ(
        fForm->RegisteredWindow(QStringLiteral("Player0_0"))->geometry(), QRect(80, 80, 200, 100));
    QWidget* detached = fForm->RegisteredWindow(QStringLiteral("Player0_1"));
    EXPECT_NE(dynamic_cast<TDetachedScreenObjectContainerForm*>(detached), nullptr);
    EXPECT_TRUE(detached->isWindow());
    EXPECT_TRUE(detached->isAncestorOf(fForm->PlayerPanel(0, 1)));

    Execute(QStringLiteral("LAYOUT MOVE Playlist0 10 20"));
    QWidget* playlist = fForm->RegisteredWindow(QStringLiteral("Playlist0"));
    EXPECT_TRUE(ServeEventsUntil([&] { return playlist->pos() == QPoint(10, 20); }));
    Execute(QStringLiteral("LAYOUT HIDE Playlist0"));
    EXPECT_TRUE(ServeEventsUntil([&] { return playlist->isHidden(); }));
    // Nothing of it is written.
    EXPECT_EQ(Config()->ReadInteger(QStringLiteral("layout"), QStringLiteral("Playlist0"),
                  QStringLiteral("Left"), -1),
        5);
}

// The designer lists the windows by name (digits as numbers), edits the selected one,
// saves to layout.ini, and an exported layout imports back equal.
TEST_F(LayoutMainFormGuiTest, TheDesignerEditsSavesExportsAndImports)
{
    Make(true);
    TLayoutDesignerForm* designer = fForm->Designer();
    ASSERT_NE(designer, nullptr);
    EXPECT_TRUE(designer->isVisible());
    QStringList rows;
    for (int i = 0; i < designer->Objects()->count(); ++i)
        rows << designer->Objects()->item(i)->text().section(QStringLiteral(" - "), 0, 0);
    EXPECT_EQ(
        rows, QStringList({ "Player0_0", "Player0_1", "Playlist0", "Time0", "Time1", "Toolbar" }));
    EXPECT_FALSE(designer->Changed());

    designer->Select(2);
    ASSERT_EQ(designer->Selected()->Section(), QStringLiteral("Playlist0"));
    designer->LeftEdit()->setValue(123);
    designer->WidthEdit()->setValue(456);
    QWidget* playlist = fForm->RegisteredWindow(QStringLiteral("Playlist0"));
    EXPECT_EQ(playlist->geometry(), QRect(123, 60, 456, 100));
    EXPECT_TRUE(designer->Changed());
    // The handles follow: the move handle sits in the middle.
    QWidget* centre = designer->Selected()->GetResizeNode(8);
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->geometry().center().x() / 2, playlist->geometry().center().x() / 2);

    QTemporaryDir dir;
    const QString exported = dir.filePath(QStringLiteral("studio.ini"));
    designer->ExportLayout(exported);
    designer->SaveLayout();
    EXPECT_FALSE(designer->Changed());
    EXPECT_EQ(Config()->ReadInteger(QStringLiteral("layout"), QStringLiteral("Playlist0"),
                  QStringLiteral("Width"), -1),
        456);

    playlist->setGeometry(1, 1, 50, 50);
    designer->ImportLayout(exported);
    EXPECT_EQ(playlist->geometry(), QRect(123, 60, 456, 100));
    EXPECT_TRUE(designer->Changed());
    designer->DiscardLayout();
    EXPECT_FALSE(designer->Changed());
    EXPECT_EQ(playlist->geometry(), QRect(123, 60, 456, 100)) << "as saved";
    // It goes with the main window only.
    designer->close();
    EXPECT_TRUE(designer->isVisible());
}

} // namespace
