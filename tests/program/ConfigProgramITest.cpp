// The configuration program end to end, on the display of the test's own
// (run-under-xvfb.sh): "quorvane -mode config" started as a process opens its window on
// the test's root folder and, stopped by a signal as by its close box, writes none of its
// settings.
// Then the configuration run mode and the playout run mode run one after the other in
// this process, each through start-up as the program runs it: a player's caption, time
// display and buttons changed and saved in the configuration window are what the playout
// window's player panel shows on its next start, and the ini files were written by
// rename; and every setting a full Save writes is read by the playout program (the store's
// reads recorded while it starts), but for the settings it reads later, on demand.

#include "InProcessStartup.h"

#include "gui/WhenShown.h"

#include "runmodes/GuardedApplication.h"
#include "runmodes/PlayoutProcessLock.h"
#include "runmodes/ProgramModules.h"
#include "runmodes/RunModeOffers.h"

#include "gui/config/ConfigForm.h"
#include "gui/config/PlayerSheet.h"
#include "gui/config/audio/AudioRoutingConfigPageForm.h"
#include "gui/config/audio/AudioRoutingTreeView.h"
#include "gui/framework/ConfirmationBox.h"
#include "gui/playout/BasePlayerForm.h"
#include "gui/playout/BasePlayerPresenter.h"
#include "gui/playout/mainform/MainForm.h"

#include "app/IniFileConfiguration.h"
#include "app/startup/Startup.h"

#include "core/EnumRoutines.h"
#include "core/InstanceTypes.h"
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
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <map>
#include <set>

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

    // The run modes in this process as the program starts them, every question answered
    // yes and every message kept in fMessages.
    TStartupEnvironment& InProcess()
    {
        LoadLocalSettingsFrom(fDir.File(QStringLiteral("nowhere")));
        devicetest::UseTestCards({ { QStringLiteral("Desk"), 2 } });
        SetConfirmationAnswerer([](const QString&) { return true; });
        fEnvironment = InProcessStartup(fOffers, fMessages);
        return fEnvironment;
    }

    testsupport::TempDir fDir;
    QString fRoot = fDir.File(QStringLiteral("root"));
    const TRunModeOffers fOffers { nullptr };
    TStartupEnvironment fEnvironment;
    QStringList fMessages;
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
    TStartupEnvironment& environment = InProcess();
    QStringList& messages = fMessages;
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

// A setting as "category/section/key" in lower case (the store matches sections and keys
// without case); a whole section as "category/section/".
QString SettingName(const QString& iCategory, const QString& iSection, const QString& iKey)
{
    return (iCategory + u'/' + iSection + u'/' + iKey).toLower();
}

// Every setting a full Save of the configuration program writes is read by the playout
// program: what the store writes while Save runs, and what it reads while the playout run
// mode starts its window and closes it again. A setting counts as read when its key or its
// whole section was read. The settings the program reads only on demand, later, stand in
// the list below with their reader.
TEST_F(ConfigProgramITest, EverySettingTheConfigurationSavesIsReadByThePlayout)
{
    // Settings (a whole section where it ends with "/") read later, on demand, by whom.
    const std::map<QString, const char*> kReadLater = {
        { "defaultdirectories/defaultdirectories/", "each file dialog, as it opens" },
        { "gui/cartwall/", "the cartwall's window, made with its control" },
        { "gui/cartwall favorites/", "the cartwall's favourites, when a favourite loads" },
        { "quorvane/cartwall/",
            "the cartwall's control (ReadConfiguration), made when the cartwall starts, which "
            "this start leaves for later" },
        { "gui/cueeditor/", "the cue editor, as it opens" },
        { "gui/databasesearch/", "a search of the music library, as it runs" },
        { "gui/general/locale", "start-up, from gui.ini itself before the store exists" },
        { "gui/progressbar/", "the progress panel, when a long task shows it" },
        { "quorvane/audioeditor/",
            "the database program's \"Export and open in audio editor\", not built yet" },
        { "quorvane/autocue/", "auto cue, as it runs" },
        { "quorvane/autoupdate/", "the update check, when it runs" },
        { "quorvane/customtextexport/", "a playlist exported as custom text" },
        { "quorvane/normalization/", "an item being normalized" },
        { "quorvane/options/exportfilenameformat", "an item's file being exported" },
        { "quorvane/options/defaulthookstart", "a hook item being made (CreateHookItem)" },
        { "quorvane/options/defaulthookduration", "a hook item being made (CreateHookItem)" },
        { "quorvane/options/defaultfadein", "a hook item being made (CreateHookItem)" },
        { "quorvane/options/defaultfadeout", "a hook item being made (CreateHookItem)" },
        { "quorvane/repository/", "the hook repository's items, made when a hook uses them" },
        { "quorvane/smtp/", "an e-mail being sent" },
        { "serial/", "a serial port, as it opens" },
    };
    const auto readLater = [&](const QString& iSetting) {
        return std::any_of(kReadLater.begin(), kReadLater.end(), [&](const auto& iEntry) {
            const QString& name = iEntry.first;
            return name.endsWith(u'/') ? iSetting.startsWith(name) : iSetting == name;
        });
    };
    // With the cartwall on, so that its settings are read at start-up too.
    WriteConfig(fRoot, QStringLiteral("Quorvane"),
        { QStringLiteral("[General]"), QStringLiteral("PlaylistCount=1"),
            QStringLiteral("[Cartwall]"), QStringLiteral("Enabled=1") });
    TStartupEnvironment& environment = InProcess();
    QStringList& messages = fMessages;

    std::set<QString> written;
    bool saved = false;
    WhenShown<TConfigForm>([&](TConfigForm* iForm) {
        SetConfigAccessRecorder([&](bool iWrite, const QString& iCategory, const QString& iSection,
                                    const QString& iKey) {
            if (iWrite)
                written.insert(SettingName(iCategory, iSection, iKey));
        });
        saved = true;
        iForm->btnSave->click();
        SetConfigAccessRecorder({});
    });
    int status = RunApplication({ QStringLiteral("quorvane"), QStringLiteral("-rootfolder"), fRoot,
                                    QStringLiteral("-mode"), QStringLiteral("config") },
        environment);
    ASSERT_EQ(status, 0) << messages.join(u'\n').toStdString();
    ASSERT_TRUE(saved);
    ASSERT_FALSE(written.empty());

    std::set<QString> read;
    SetConfigAccessRecorder(
        [&](bool iWrite, const QString& iCategory, const QString& iSection, const QString& iKey) {
            if (!iWrite)
                read.insert(SettingName(iCategory, iSection, iKey));
        });
    WhenShown<TMainForm>([&](TMainForm* iForm) { iForm->close(); });
    status = RunApplication(
        { QStringLiteral("quorvane"), QStringLiteral("-rootfolder"), fRoot }, environment);
    SetConfigAccessRecorder({});
    SetConfirmationAnswerer({});
    RemoveCrashHooks();
    audiolib::SetDeviceBackends({});
    ASSERT_EQ(status, 0) << messages.join(u'\n').toStdString();

    // The main options are read whole for the global option flags; the section's other
    // keys need readers of their own.
    const QString options = SettingName("Quorvane", "Options", QString());
    QStringList optionFlags;
    for (int i = 0; i < EnumTypeInfo<TGlobalOption>().Count(); ++i)
        optionFlags << options + EnumValueToKey(&EnumTypeInfo<TGlobalOption>(), i).toLower();
    QStringList unread;
    for (const QString& setting : written) {
        const QString section = setting.left(setting.lastIndexOf(u'/') + 1);
        const bool wholeCounts = section != options || optionFlags.contains(setting);
        bool found = read.count(setting) || (wholeCounts && read.count(section));
        // A section written whole as a list is read by its entries or whole.
        if (setting == section)
            found = found || std::any_of(read.begin(), read.end(), [&](const QString& iRead) {
                return iRead.startsWith(section);
            });
        if (!found && !readLater(setting))
            unread << setting;
    }
    EXPECT_TRUE(unread.isEmpty()) << "written but never read:\n"
                                  << unread.join(u'\n').toStdString();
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

// The database window's pre-listen node is on the configuration program's routing page, so
// that an engineer can give it a device.
TEST_F(ConfigProgramITest, TheRoutingPageOffersTheDatabaseWindowsPreListen)
{
    TStartupEnvironment& environment = InProcess();
    QStringList nodes;
    WhenShown<TConfigForm>([&](TConfigForm* iForm) {
        QTreeWidgetItemIterator it(iForm->Menu());
        for (; *it; ++it)
            if ((*it)->text(0) == QStringLiteral("Audio Routing")) {
                iForm->SelectNode(*it);
                break;
            }
        if (auto* page = iForm->findChild<TAudioRoutingConfigPageForm*>())
            for (QTreeWidgetItemIterator node(page->PlaybackTree()); *node; ++node)
                nodes.append((*node)->text(0));
        iForm->CancelClick();
    });
    const int status
        = RunApplication({ QStringLiteral("quorvane"), QStringLiteral("-rootfolder"), fRoot,
                             QStringLiteral("-mode"), QStringLiteral("config") },
            environment);
    SetConfirmationAnswerer({});
    RemoveCrashHooks();
    audiolib::SetDeviceBackends({});
    ASSERT_EQ(status, 0) << fMessages.join(u'\n').toStdString();
    EXPECT_TRUE(nodes.contains(QStringLiteral("Database Window")))
        << nodes.join(u'|').toStdString();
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
