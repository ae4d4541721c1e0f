// The configuration program end to end, on the display of the test's own
// (run-under-xvfb.sh): "quorvane -mode config" started as a process opens its window on
// the test's root folder and, stopped by a signal as by its close box, writes none of its
// settings.
// Then the configuration run mode and the playout run mode run one after the other in
// this process, each through start-up as the program runs it: a player's caption, time
// display and buttons changed and saved in the configuration window are what the playout
// window's player panel shows on its next start, and the ini files were written by
// rename.

#include "InProcessStartup.h"

#include "gui/WhenShown.h"

#include "runmodes/GuardedApplication.h"
#include "runmodes/PlayoutProcessLock.h"
#include "runmodes/ProgramModules.h"
#include "runmodes/RunModeOffers.h"

#include "gui/config/ConfigForm.h"
#include "gui/config/PlayerSheet.h"
#include "gui/framework/ConfirmationBox.h"
#include "gui/playout/BasePlayerForm.h"
#include "gui/playout/BasePlayerPresenter.h"
#include "gui/playout/mainform/MainForm.h"

#include "app/startup/Startup.h"

#include "core/LocalSettings.h"

#include "audio/DeviceTestInstance.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

QString gProgram;

// Writes config/<iCategory>.ini as the store keeps it: UTF-8 with byte-order mark, CR LF.
void WriteConfig(const QString& iRoot, const QString& iCategory, const QStringList& iLines)
{
    QByteArray data("\xEF\xBB\xBF");
    data += iLines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
    testsupport::WriteFileBytes(iRoot + QStringLiteral("/config/") + iCategory + ".ini", data);
}

ino_t Inode(const QString& iPath)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(iPath).constData(), &info) == 0 ? info.st_ino : 0;
}

class ConfigProgramITest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(gProgram.isEmpty()) << "the program's path is the first argument";
        QDir().mkpath(fRoot + QStringLiteral("/config"));
        WriteConfig(fRoot, QStringLiteral("Quorvane"),
            { QStringLiteral("[General]"), QStringLiteral("PlaylistCount=1"),
                QStringLiteral("[Cartwall]"), QStringLiteral("Enabled=0") });
        WriteConfig(fRoot, QStringLiteral("devices"),
            { QStringLiteral("[Playback]"), QStringLiteral("Default=BASS:1") });
        WriteConfig(fRoot, QStringLiteral("gui"),
            { QStringLiteral("[Playlist0]"), QStringLiteral("SaveConfirmation=off") });
    }

    testsupport::TempDir fDir;
    QString fRoot = fDir.File(QStringLiteral("root"));
};

TEST_F(ConfigProgramITest, TheProgramOpensItsWindowAndAStopSignalWritesNothing)
{
    QProcess program;
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(gProgram,
        { QStringLiteral("-rootfolder"), fRoot, QStringLiteral("-mode"),
            QStringLiteral("config") });
    ASSERT_TRUE(program.waitForStarted(10000));
    // Its window, by the caption the configuration window has.
    QString windows;
    const bool shown = testsupport::WaitFor(
        [&] {
            QProcess list;
            list.start(
                QStringLiteral("xwininfo"), { QStringLiteral("-root"), QStringLiteral("-tree") });
            list.waitForFinished(5000);
            windows = QString::fromUtf8(list.readAllStandardOutput());
            return windows.contains(
                QRegularExpression(QStringLiteral(" Configuration[^\"]*\": \\(\"quorvane\"")));
        },
        std::chrono::seconds(60));
    ASSERT_TRUE(shown) << windows.toStdString() << program.readAll().toStdString();
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAll().toStdString();
    // None of the window's settings was written (start-up may write the file again).
    for (const char* category : { "Quorvane", "gui" }) {
        const QByteArray text = testsupport::ReadFileBytes(fRoot + "/config/" + category + ".ini");
        EXPECT_FALSE(text.contains("[Player0_0]")) << category << ": " << text.toStdString();
        EXPECT_FALSE(text.contains("[ControlBar0]")) << category << ": " << text.toStdString();
    }
}

TEST_F(ConfigProgramITest, WhatTheConfigurationSavesIsWhatThePlayoutWindowShowsNextTime)
{
    LoadLocalSettingsFrom(fDir.File(QStringLiteral("nowhere")));
    devicetest::UseTestCards({ { QStringLiteral("Desk"), 2 } });
    SetConfirmationAnswerer([](const QString&) { return true; });
    const TRunModeOffers offers(nullptr);
    QStringList messages;
    const TStartupEnvironment environment = InProcessStartup(offers, messages);
    const QString main = fRoot + QStringLiteral("/config/Quorvane.ini");
    const QString gui = fRoot + QStringLiteral("/config/gui.ini");
    const ino_t mainBefore = Inode(main);
    const ino_t guiBefore = Inode(gui);

    bool saved = false;
    WhenShown<TConfigForm>([&](TConfigForm* iForm) {
        QTreeWidgetItem* player = iForm->PlaylistRootNode()->child(0)->child(0);
        iForm->SelectNode(player);
        TPlayerSheet* sheet = iForm->PlayerSheet();
        sheet->edPlayerName->setText(QStringLiteral("Studio"));
        sheet->cbPlayerDisplayMode->setCurrentIndex(0);
        sheet->clbPlayerButtons->item(5)->setCheckState(Qt::Unchecked);
        saved = true;
        iForm->btnSave->click();
    });
    int status = RunApplication({ QStringLiteral("quorvane"), QStringLiteral("-rootfolder"), fRoot,
                                    QStringLiteral("-mode"), QStringLiteral("config") },
        environment);
    ASSERT_EQ(status, 0) << messages.join(u'\n').toStdString();
    ASSERT_TRUE(saved);
    // Written by rename: new files in place of the old ones, no temporary file left.
    EXPECT_NE(Inode(main), mainBefore);
    EXPECT_NE(Inode(gui), guiBefore);
    const QStringList files = QDir(fRoot + QStringLiteral("/config")).entryList(QDir::Files);
    EXPECT_TRUE(files.filter(QStringLiteral(".ini.")).isEmpty()) << files.join(' ').toStdString();

    QString caption;
    TPlayerDisplayMode mode = dmRemain;
    TPlayerButtons buttons;
    WhenShown<TMainForm>([&](TMainForm* iForm) {
        const QList<TBasePlayerForm*> players = iForm->findChildren<TBasePlayerForm*>();
        for (TBasePlayerForm* player : players)
            if (player->BasePresenter().Name() == QStringLiteral("Studio") || caption.isEmpty()) {
                caption = player->BasePresenter().Name();
                mode = player->BasePresenter().DisplayMode();
                buttons = player->BasePresenter().UsedButtons();
            }
        iForm->close();
    });
    status = RunApplication(
        { QStringLiteral("quorvane"), QStringLiteral("-rootfolder"), fRoot }, environment);
    SetConfirmationAnswerer({});
    RemoveCrashHooks();
    audiolib::SetDeviceBackends({});
    ASSERT_EQ(status, 0) << messages.join(u'\n').toStdString();
    EXPECT_EQ(caption, QStringLiteral("Studio"));
    EXPECT_EQ(mode, dmElapsed);
    EXPECT_FALSE(buttons.Contains(btnLoop));
    EXPECT_TRUE(buttons.Contains(btnStart));
}

// Two processes: while the playout window of the root folder runs, the configuration
// program asks first; No (the default) ends it before its window opens, Yes opens it.
TEST_F(ConfigProgramITest, WhilePlayoutRunsTheConfigurationAsksBeforeItOpens)
{
    QProcess playout;
    playout.setProcessChannelMode(QProcess::MergedChannels);
    playout.start(gProgram, { QStringLiteral("-rootfolder"), fRoot });
    ASSERT_TRUE(playout.waitForStarted(10000));
    const TPlayoutProcessLock lock(PlayoutWindowClassName(fRoot));
    ASSERT_TRUE(
        testsupport::WaitFor([&] { return lock.OtherIsRunning(); }, std::chrono::seconds(60)))
        << playout.readAll().toStdString();

    LoadLocalSettingsFrom(fDir.File(QStringLiteral("nowhere")));
    devicetest::UseTestCards({ { QStringLiteral("Desk"), 2 } });
    const TRunModeOffers offers(nullptr);
    QStringList messages;
    const TStartupEnvironment environment = InProcessStartup(offers, messages);
    const QString question = QStringLiteral("The playout process seems to be running.");
    for (const bool yes : { false, true }) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        QStringList asked;
        SetConfirmationAnswerer([&](const QString& iText) {
            asked.append(iText);
            return iText.startsWith(question) ? yes : true;
        });
        bool opened = false;
        QPointer<QTimer> poll = WhenShown<TConfigForm>([&](TConfigForm* iForm) {
            opened = true;
            iForm->close();
        });
        const int status
            = RunApplication({ QStringLiteral("quorvane"), QStringLiteral("-rootfolder"), fRoot,
                                 QStringLiteral("-mode"), QStringLiteral("config") },
                environment);
        delete poll.data();
        EXPECT_EQ(status, 0) << messages.join(u'\n').toStdString();
        EXPECT_EQ(asked.filter(question).size(), 1) << asked.join(u'|').toStdString();
        EXPECT_EQ(opened, yes);
    }
    SetConfirmationAnswerer({});
    RemoveCrashHooks();
    audiolib::SetDeviceBackends({});
    playout.terminate();
    EXPECT_TRUE(playout.waitForFinished(30000));
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // The program's application object, as the windowed run modes have it.
    TGuardedApplication application(argc, argv);
    RegisterProgramModules();
    if (argc > 1)
        gProgram = QString::fromLocal8Bit(argv[1]);
    return RUN_ALL_TESTS();
}
