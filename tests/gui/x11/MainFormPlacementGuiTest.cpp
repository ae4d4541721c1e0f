// Where the playout main window goes at its first show on two screens with a window
// manager: a Monitor value past the last screen puts it maximized on the last one (screen
// 2), and without one it comes back where it was left.

#include "../GuiFixture.h"
#include "../MainFormSupport.h"

#include "gui/playout/mainform/AutoMainForm.h"

#include "core/ConfigurationIntf.h"

#include <QApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <memory>

using mainformtest::TMainFormInstance;

namespace {

std::unique_ptr<TAutoMainForm> MakeForm(TMainFormInstance& iInstance)
{
    return std::make_unique<TAutoMainForm>(
        iInstance.Self(), iInstance.MakeEngine(), DefaultMainFormPanels());
}

TEST(MainFormPlacementTest, MonitorThreeOfTwoMaximizesOnTheSecond)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);
    TMainFormInstance instance;
    instance.fConfig->WriteInteger(
        QStringLiteral("gui"), QStringLiteral("MainWindow"), QStringLiteral("Monitor"), 3);
    std::unique_ptr<TAutoMainForm> form = MakeForm(instance);
    form->show();
    EXPECT_TRUE(ServeEventsUntil([&] {
        return form->isMaximized() && form->screen() == screens[1];
    })) << "maximized "
        << form->isMaximized() << ", on screen " << screens.indexOf(form->screen()) + 1;
}

TEST(MainFormPlacementTest, WithoutAMonitorTheSavedPlacementComesBack)
{
    TMainFormInstance instance;
    {
        std::unique_ptr<TAutoMainForm> form = MakeForm(instance);
        form->show();
        ASSERT_TRUE(ServeEventsUntil([&] { return form->isMaximized(); }))
            << "maximized by default";
        form->showNormal();
        form->setGeometry(120, 140, 800, 600);
        ASSERT_TRUE(ServeEventsUntil(
            [&] { return !form->isMaximized() && form->geometry() == QRect(120, 140, 800, 600); }));
    }
    std::unique_ptr<TAutoMainForm> again = MakeForm(instance);
    again->show();
    EXPECT_TRUE(ServeEventsUntil([&] { return again->geometry() == QRect(120, 140, 800, 600); }))
        << again->geometry().x() << "," << again->geometry().y() << " " << again->width() << "x"
        << again->height();
    EXPECT_FALSE(again->isMaximized());
}

} // namespace
