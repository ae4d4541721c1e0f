// The remote control console on the real remote controller: a typed text with a semicolon
// runs both commands, the log shows what the controller hands on (not the pause it keeps
// to itself), and the log keeps the last 50 lines, newest at the bottom.

#include "../SkinnedWidgetFixture.h"

#include "gui/framework/RemoteControlConsoleForm.h"

#include "app/RemoteController.h"

#include "core/MessageDispatcherIntf.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

class RemoteControlConsoleTest : public SkinnedWidgetTest {
protected:
    void SetUp() override
    {
        SkinnedWidgetTest::SetUp();
        fInstance.fRemoteController = Ref<IRemoteController>(
            static_cast<IRemoteController*>(NewObject<TRemoteController>(fInstance.Self())));
    }
    // The clock stands still at 10:11:12.345.
    std::unique_ptr<TRemoteControlConsoleForm> MakeConsole()
    {
        return std::make_unique<TRemoteControlConsoleForm>(
            nullptr, fInstance.Self(), [] { return QTime(10, 11, 12, 345); });
    }
    static QStringList LogLines(const TRemoteControlConsoleForm& iConsole)
    {
        return iConsole.memLog->toPlainText().split(u'\n', Qt::SkipEmptyParts);
    }
};

TEST_F(RemoteControlConsoleTest, RunsEachCommandOfATypedLineAsTheControllerHandsThemOn)
{
    auto console = MakeConsole();
    console->show();
    TMessageRecorder recorder(&fInstance.fDispatcher);
    Supports<IObservable>(fInstance.fRemoteController)->AddObserver(recorder.Handle());

    // Enter in the command box runs the line; the pause runs from a timer and never shows.
    console->cbCommand->setEditText(QStringLiteral("PLAYER 1-1 START;SLEEP 10;PLAYER 1-1 STOP"));
    QTest::keyClick(console->cbCommand->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(ServeEventsUntil([&] { return LogLines(*console).size() >= 2; }))
        << console->memLog->toPlainText().toStdString();
    EXPECT_EQ(LogLines(*console),
        QStringList({ "10:11:12.345: PLAYER 1-1 START", "10:11:12.345: PLAYER 1-1 STOP" }));
    EXPECT_EQ(recorder.Commands(), QStringList({ "PLAYER 1-1 START", "PLAYER 1-1 STOP" }));
    EXPECT_EQ(console->cbCommand->count(), 0) << "Enter adds no item to the offered words";

    // The button does the same; an empty line runs nothing.
    console->cbCommand->setEditText(QStringLiteral("A;B"));
    console->btnExecute->click();
    console->cbCommand->setEditText(QStringLiteral("  "));
    console->btnExecute->click();
    ASSERT_TRUE(ServeEventsUntil([&] { return LogLines(*console).size() >= 4; }));
    EXPECT_EQ(LogLines(*console).mid(2), QStringList({ "10:11:12.345: A", "10:11:12.345: B" }));

    // Closed, it only hides, and logs on.
    console->close();
    EXPECT_FALSE(console->isVisible());
    fInstance.fRemoteController->ExecuteCommand(QStringLiteral("C"));
    ASSERT_TRUE(ServeEventsUntil([&] { return LogLines(*console).size() >= 5; }));
    EXPECT_EQ(LogLines(*console).last(), QStringLiteral("10:11:12.345: C"));
    Supports<IObservable>(fInstance.fRemoteController)->RemoveObserver(recorder.Handle());
}

TEST_F(RemoteControlConsoleTest, KeepsTheLastFiftyCommandsNewestAtTheBottom)
{
    auto console = MakeConsole();
    console->show();
    QStringList commands;
    for (int i = 1; i <= 60; ++i)
        commands.append(QStringLiteral("CMD %1").arg(i));
    fInstance.fRemoteController->ExecuteCommand(commands.join(u';'));
    ASSERT_TRUE(ServeEventsUntil(
        [&] { return console->memLog->toPlainText().endsWith(QStringLiteral(": CMD 60")); }));
    const QStringList lines = LogLines(*console);
    ASSERT_EQ(lines.size(), TRemoteControlConsolePresenter::kMaxLines);
    EXPECT_EQ(lines.first(), QStringLiteral("10:11:12.345: CMD 11"));
    EXPECT_EQ(lines.last(), QStringLiteral("10:11:12.345: CMD 60"));
    const QScrollBar* bar = console->memLog->verticalScrollBar();
    EXPECT_EQ(bar->value(), bar->maximum()) << "the last line is in view";
}

} // namespace
