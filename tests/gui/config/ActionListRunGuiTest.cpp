// An action list put together in the action list editor, each action added from the Add
// menu and filled in through its own form as a user would, then run on a real central
// instance with the scripting module: what each action did is read back from the script
// log, the loopback mail server and the downloaded file.

#include "../ConfigGuiFixture.h"

#include "gui/config/ActionListActionConfigForm.h"
#include "gui/config/BaseFileActionConfigForm.h"
#include "gui/config/ComPortActionConfigForm.h"
#include "gui/config/DatabasePlaylistActionConfigForm.h"
#include "gui/config/ConfigProgramClasses.h"
#include "gui/config/DBGeneratePlaylistsActionConfigForm.h"
#include "gui/config/DownloadFileActionConfigForm.h"
#include "gui/config/MixerActionConfigForm.h"
#include "gui/config/ExecuteCommandActionConfigForm.h"
#include "gui/config/PlaylistActionConfigForm.h"
#include "gui/config/SendEmailActionConfigForm.h"
#include "gui/config/StreamActionConfigForm.h"
#include "gui/config/URLActionConfigForm.h"
#include "gui/framework/BaseConfigForm.h"
#include "gui/framework/CoreGUIModule.h"
#include "gui/framework/EditActionListForm.h"
#include "gui/framework/PlaylistFileDialogs.h"

#include "scripting/ScriptingModule.h"

#include "app/AppActionClasses.h"
#include "app/InstanceFixture.h"
#include "app/MixerLines.h"
#include "app/actions/ActionClasses.h"
#include "app/actions/ActionsIntf.h"
#include "core/FactoryIntf.h"
#include "audio/SerialPortManager.h"
#include "playlist/PlaylistCreators.h"
#include "playlist/storage/PlaylistStorageClasses.h"
#include "playout/actions/PlayoutActionClasses.h"
#include "playout/actions/ActionTestSupport.h"
#include "scheduler/actions/DBGeneratePlaylistsAction.h"
#include "scheduler/actions/SchedulerActionClasses.h"

#include "support/PlayoutModuleStandIn.h"
#include "support/PseudoTerminal.h"
#include "support/SMTPTestServer.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

using testsupport::WaitFor;

// Runs iFill on the next configuration form that comes up modally (one not filled yet),
// then presses its OK. Each call has its own timer, so a form filled inside another
// form's nested event loop is found as well.
void WhenFormUp(std::function<void(TBaseConfigForm&)> iFill)
{
    // The name of a dynamic property set on each form handled here, which tells a form already
    // filled from one that has just come up.
    static const char* const kFilled = "filledByTest";
    // The timer belongs to the application, not to the caller, because it has to go on firing
    // while the caller is blocked inside a modal form.
    auto* timer = new QTimer(qApp);
    // The handler is a lambda with const copies of what it captures, so the counter sits behind a
    // shared pointer that it can still count up.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, qApp, [=] {
        // The cast gives null both when no modal widget is up and when the one on top is some
        // other dialog; either way the timer goes on waiting.
        auto* form = dynamic_cast<TBaseConfigForm*>(QApplication::activeModalWidget());
        const bool fresh = form && !form->property(kFilled).toBool();
        // At one tick every 10 ms, 3000 tries are about 30 seconds. The counter moves only on
        // ticks that find no fresh form, and the last such tick falls through to stop the timer.
        if (!fresh && ++*tries < 3000)
            return;
        // Stopped before the form is filled, as iFill may itself run a nested event loop in which
        // this timer would fire again. It is deleted later because this code runs from its own
        // signal.
        timer->stop();
        timer->deleteLater();
        // Giving up reports nothing here; the caller notices by the action that was not added.
        if (!fresh)
            return;
        // Marked before iFill runs: until an inner form opens, this one stays the active modal
        // widget, and a timer started from within iFill would otherwise take it for the form it
        // waits for.
        form->setProperty(kFilled, true);
        try {
            // The fill functions cast the form by reference, which throws std::bad_cast when a
            // different form came up. It is caught here so that it becomes a test failure instead
            // of passing through Qt's event dispatch.
            iFill(*form);
        } catch (const std::bad_cast&) {
            ADD_FAILURE() << "unexpected form " << form->metaObject()->className();
        }
        // Pressed even after a wrong form or a failed check inside iFill, since a form left open
        // would keep the modal loop, and with it the test, waiting.
        form->OkClick();
    });
    timer->start(10);
}

// Triggers the entry of the editor's Add menu named iCaption; false when there is none.
bool AddFromMenu(TEditActionListForm& iEditor, const QString& iCaption)
{
    auto* add = iEditor.findChild<QToolButton*>(QStringLiteral("tbAdd"));
    if (!add || !add->menu())
        return false;
    // A std::function, as the lambda calls itself for submenus. Capturing by reference is enough
    // because it is not used after this function returns.
    std::function<QAction*(QMenu*)> find = [&](QMenu* iMenu) -> QAction* {
        for (QAction* entry : iMenu->actions()) {
            if (entry->menu()) {
                // The search goes depth first and the first match wins. A submenu's own title is
                // never compared, only the entries inside it.
                if (QAction* leaf = find(entry->menu()))
                    return leaf;
            } else if (entry->text().remove('&') == iCaption) {
                // The mnemonic marks were removed before comparing, so captions are given to this
                // function without the ampersand.
                return entry;
            }
        }
        return nullptr;
    };
    QAction* entry = find(add->menu());
    if (!entry)
        return false;
    // An action with a form brings it up modally from here, so WhenFormUp has to be called
    // beforehand; afterwards it would be too late to fill it.
    entry->trigger();
    return true;
}

class ActionListRunGuiTest : public instancetest::TInstanceFixture {
protected:
    // Widgets cannot be made without a QApplication, so it has to exist before the first editor or
    // form of the suite.
    static void SetUpTestSuite() { EnsureWidgetApplication(); }

    void SetUp() override
    {
        TInstanceFixture::SetUp();
        // Confirmations are answered with yes, as nobody is there to press a button and a question
        // would hold up the test.
        SetConfirmationAnswerer([](const QString&) { return true; });
    }
    void TearDown() override
    {
        // The answerer is set through a free function and not on the fixture, so it would outlast
        // the test if it were not taken away here.
        SetConfirmationAnswerer({});
        TInstanceFixture::TearDown();
    }

    // Called by each test itself and not from SetUp, so that a test can write configuration files
    // and install services before the instance is created.
    void Start()
    {
        CreateInstance({ &TCoreGUIModule::ClassInfo(), &TScriptingModule::ClassInfo() });
        fInstance->Initialize();
        IFactory& factory = *fInstance->GetFactory();
        RegisterActionClasses(factory);
        RegisterAppActionClasses(factory);
        RegisterPlayoutActionClasses(factory);
        RegisterSchedulerActionClasses(factory);
        RegisterPlaylistItemClasses(fInstance->GetFactory());
        RegisterPlaylistStorageClasses(factory);
        RegisterConfigProgramClasses(factory);
    }
    // An action list made in the action list editor on the instance: each step adds the
    // class of its caption from the Add menu and fills in the form that comes up.
    struct TStep {
        const char* Caption;
        // Runs from a timer while the form is up, and OK is pressed right after it returns. An
        // empty function thus accepts the form as it opened.
        std::function<void(TBaseConfigForm&)> Fill;
    };
    Ref<IActionList> BuildInTheEditor(const std::vector<TStep>& iSteps)
    {
        const Ref<IInstanceData> instance(fInstance.get());
        const std::unique_ptr<TEditActionListForm> editor(
            TBaseConfigPageForm::New<TEditActionListForm>(nullptr, instance));
        const Ref<IActionList> list = NewActionList(instance);
        // The editor works on this very list and not on a copy: the count is read from it after
        // each step, and it is returned after the editor is gone.
        editor->SetActionList(list);
        for (const TStep& step : iSteps) {
            SCOPED_TRACE(step.Caption);
            const int before = list->GetCount();
            // Has to come before the menu entry is triggered, since the trigger does not return
            // until the modal form has been closed, and that is the timer's job.
            WhenFormUp(step.Fill);
            EXPECT_TRUE(AddFromMenu(*editor, QString::fromLatin1(step.Caption)));
            EXPECT_EQ(list->GetCount(), before + 1) << "added on OK";
        }
        return list;
    }
    // Fills a nested-list form: its own editor gets a run-script action of iScript.
    static std::function<void(TBaseConfigForm&)> NestedScript(const QString& iScript)
    {
        // The script name is captured by value, here and in the inner lambda, because both run
        // long after this function has returned.
        return [iScript](TBaseConfigForm& iForm) {
            auto& form = dynamic_cast<TActionListActionConfigForm&>(iForm);
            // Set up while the outer form is being filled. The outer form is already marked by
            // then, so this timer passes over it and waits for the run-script form opened two
            // steps on.
            WhenFormUp([iScript](TBaseConfigForm& iInner) {
                dynamic_cast<TBaseFileActionConfigForm&>(iInner).edFilename->setText(iScript);
            });
            EXPECT_TRUE(AddFromMenu(*form.ActionEditor(), QStringLiteral("Run script")));
            // The inner form has been accepted by now, so its action is in the edited list; the
            // outer OK, pressed once this function returns, carries it into the action itself.
            EXPECT_EQ(form.EditedActions()->GetCount(), 1);
        };
    }
    void Script(const QString& iName, const QString& iSaid)
    {
        // Each script is a single log call with its own word, so the log tells which scripts have
        // run. Forms and commands name the scripts without a folder.
        testsupport::WriteFileBytes(fDir.File(iName),
            QStringLiteral("begin SystemLog('said %1'); end.").arg(iSaid).toUtf8());
    }
    // What the scripts gave SystemLog, in order.
    QStringList Said() { return LogOf(lcInfo, QStringLiteral("said ")); }
};

TEST_F(ActionListRunGuiTest, AListBuiltInTheEditorDoesWhatEachActionShows)
{
    testsupport::TSMTPTestServer smtp;
    ASSERT_GT(smtp.Port(), 0) << smtp.ErrorOutput().toStdString();
    testsupport::TLoopbackServer http(QStringLiteral("http-test-server.py"));
    ASSERT_GT(http.Port(), 0);
    testsupport::TPseudoTerminal terminal;
    ASSERT_FALSE(terminal.Name().isEmpty()) << "no pseudo terminal";
    // Maps the name COM3 to the pseudo terminal, whose other end the test reads. COM3 is also the
    // text looked up later in the form's port list.
    WriteConfig(QStringLiteral("serial"),
        { QStringLiteral("[COM3]"), QStringLiteral("Device=") + terminal.Name() });
    InstallSerialPortService(fServices);
    // The default recipient differs from the one typed into the mail form, so the address on the
    // received mail shows which of the two was used.
    WriteConfig(QStringLiteral("Quorvane"),
        { QStringLiteral("[SMTP]"), QStringLiteral("Host=127.0.0.1"),
            QStringLiteral("Port=%1").arg(smtp.Port()),
            QStringLiteral("DefaultRecipient=desk@example.org") });
    // The serial and mail settings are in place before the instance is created, with the ports
    // that the test servers were given at run time.
    Start();
    Script(QStringLiteral("command.qvs"), QStringLiteral("command"));
    Script(QStringLiteral("direct.qvs"), QStringLiteral("direct"));
    Script(QStringLiteral("nested.qvs"), QStringLiteral("nested"));
    // Written like the others so that it could run; its word missing from the log is what shows
    // that the emergency list stayed idle.
    Script(QStringLiteral("emergency.qvs"), QStringLiteral("emergency"));
    // The sound card's mixer is a recording stand-in: this machine may have no card.
    std::vector<std::string> switches;
    // Setting the handler returns the previous one, which is kept here and put back by the
    // destructor, also when an ASSERT leaves the test early. The vector is declared first and so
    // outlives the handler that writes to it.
    const struct TRestore {
        TMixerMuteHandler Old;
        ~TRestore() { SetMixerMuteHandler(Old); }
    } restore { SetMixerMuteHandler(
        [&](std::int32_t iDevice, std::int32_t iDestination, std::int32_t iSource, bool iMute) {
            switches.push_back(QStringLiteral("%1/%2/%3 %4")
                                   .arg(iDevice)
                                   .arg(iDestination)
                                   .arg(iSource)
                                   .arg(iMute ? "mute" : "unmute")
                                   .toStdString());
            return true;
        }) };
    const QString downloaded = fDir.File(QStringLiteral("news.bin"));
    const QString url = QStringLiteral("http://127.0.0.1:%1/body?size=1000").arg(http.Port());

    const Ref<IActionList> list = BuildInTheEditor({
        { "Execute command",
            [](TBaseConfigForm& iForm) {
                auto& form = dynamic_cast<TExecuteCommandActionConfigForm&>(iForm);
                // The command is typed into the combo box as free text and need not be one of its
                // entries.
                form.cbCommand->setEditText(QStringLiteral("RUNSCRIPT command.qvs"));
            } },
        { "Run script",
            [](TBaseConfigForm& iForm) {
                dynamic_cast<TBaseFileActionConfigForm&>(iForm).edFilename->setText(
                    QStringLiteral("direct.qvs"));
            } },
        { "Work an action list", NestedScript(QStringLiteral("nested.qvs")) },
        { "Emergency actions", NestedScript(QStringLiteral("emergency.qvs")) },
        { "Mute mixer channel",
            [](TBaseConfigForm& iForm) {
                auto& form = dynamic_cast<TMixerActionConfigForm&>(iForm);
                // An ASSERT inside a lambda leaves just that lambda; the form is still accepted
                // afterwards and the test goes on.
                ASSERT_EQ(form.cbSource->itemText(0), QStringLiteral("(All channels)"));
                // The first entry stores source -1. Device and destination are left as the form
                // opens, which gives 0/0/-1 in the recorded call.
                form.cbSource->setCurrentIndex(0);
            } },
        { "Send e-mail",
            [](TBaseConfigForm& iForm) {
                auto& form = dynamic_cast<TSendEmailActionConfigForm&>(iForm);
                form.edRecipient->setText(QStringLiteral("news@example.org"));
                form.edSubject->setText(QStringLiteral("On air"));
                form.memBody->setPlainText(QStringLiteral("The news is on."));
            } },
        { "Download file",
            [&](TBaseConfigForm& iForm) {
                // This step captures by reference, which works because the fill functions are done
                // with by the time BuildInTheEditor returns, while url and downloaded are still in
                // scope.
                auto& form = dynamic_cast<TDownloadFileActionConfigForm&>(iForm);
                form.edURL->setText(url);
                form.edLocalFilename->setText(downloaded);
                form.cbDownloadType->setCurrentIndex(0);
            } },
        { "Send data to serial port",
            [](TBaseConfigForm& iForm) {
                auto& form = dynamic_cast<TComPortActionConfigForm&>(iForm);
                const int port = form.cbPort->findText(QStringLiteral("COM3"));
                EXPECT_GE(port, 0) << "the port is offered";
                form.cbPort->setCurrentIndex(port);
                // The dollar sign introduces hexadecimal bytes: 4F 4E 0D 0A is ON followed by
                // carriage return and line feed, the four bytes read from the terminal at the end.
                form.edData->setText(QStringLiteral("$4F4E0D0A"));
            } },
    });
    // A nested list counts as one action here, whatever it contains.
    ASSERT_EQ(list->GetCount(), 8);

    const QStringList failures = list->ExecuteReportingFailures(-1, 0);
    EXPECT_EQ(failures, QStringList()) << failures.join('\n').toStdString();
    // The list's run may return before the command's script has logged, so the test waits for the
    // third entry instead of reading the log at once.
    EXPECT_TRUE(WaitFor([&] { return Said().size() == 3; })) << Said().join('|').toStdString();
    QStringList said = Said();
    // Sorted because the command's script can log before or after the other two, so the order of
    // the entries is not fixed.
    said.sort();
    EXPECT_EQ(said, (QStringList { "command", "direct", "nested" }))
        << "the command runs its script on the module's queue, in its own time; the "
           "emergency list only after a failure";
    EXPECT_EQ(switches, std::vector<std::string> { "0/0/-1 mute" });
    const QList<QJsonObject> mails = smtp.Events(QStringLiteral("message"), 2000);
    // The test stops here when no mail arrived, as the next line takes the first one.
    ASSERT_EQ(mails.size(), 1);
    const QJsonObject mail = testsupport::ReadMail(mails[0]["data"].toString());
    EXPECT_EQ(mail["to"].toString(), QStringLiteral("news@example.org"));
    EXPECT_EQ(mail["subject"].toString(), QStringLiteral("On air"));
    EXPECT_TRUE(mail["body"].toString().contains(QStringLiteral("The news is on.")));
    // The server was asked for a body of 1000 bytes, so the size tells whether the file arrived
    // whole.
    EXPECT_EQ(testsupport::ReadFileBytes(downloaded).size(), 1000);
    EXPECT_EQ(terminal.Read(4), QByteArray("ON\r\n"));
}

// The actions whose forms hold a secret or the database's own settings, made in the editor
// and saved with its Save button to an action list file: the download's password is not
// in the file as typed, and the file loaded by the editor's Load button gives back both
// actions as they were filled in.
TEST_F(ActionListRunGuiTest, AListSavedFromTheEditorKeepsThePasswordOutOfTheFile)
{
    Start();
    const QString password = QStringLiteral("n3ws-Feed!");
    const Ref<IActionList> list = BuildInTheEditor({
        { "Download file",
            [&](TBaseConfigForm& iForm) {
                auto& form = dynamic_cast<TDownloadFileActionConfigForm&>(iForm);
                form.edURL->setText(QStringLiteral("https://feeds.example.org/news.mp3"));
                form.edLocalFilename->setText(fDir.File(QStringLiteral("news.mp3")));
                form.edUser->setText(QStringLiteral("studio"));
                // The user name and the password are both typed in, as the file is later searched
                // for each: one has to be found and the other not.
                form.edPassword->setText(password);
            } },
        { "Generate playlists",
            [](TBaseConfigForm& iForm) {
                auto& form = dynamic_cast<TDBGeneratePlaylistsActionConfigForm&>(iForm);
                form.edHours->setValue(6);
                form.cbIncludeCurrent->setChecked(true);
                form.cbOverwriteErrors->setChecked(true);
            } },
    });
    ASSERT_EQ(list->GetCount(), 2);

    const QString file = fDir.File(QStringLiteral("news.qva"));
    // The guard takes the dialog runner away again on every way out of the test, including an
    // ASSERT that fails.
    const struct TRestore {
        ~TRestore() { SetFileDialogRunner({}); }
    } restore;
    // Answers in place of the file dialog, for Save and for Load alike, with the same file. The
    // suffix check therefore applies to both requests.
    SetFileDialogRunner([&](const TFileDialogRequest& iRequest) {
        EXPECT_EQ(iRequest.DefaultSuffix, QStringLiteral("qva"));
        return TFileDialogResult { true, { file }, 1 };
    });
    // Looks through all actions below the editor for the exact text, and skips disabled ones
    // because triggering them would do nothing. False means that no usable button was found.
    const auto press = [](TEditActionListForm& iEditor, const QString& iCaption) {
        for (QAction* action : iEditor.findChildren<QAction*>())
            if (action->text() == iCaption && action->isEnabled()) {
                action->trigger();
                return true;
            }
        return false;
    };
    const Ref<IInstanceData> instance(fInstance.get());
    {
        const std::unique_ptr<TEditActionListForm> editor(
            TBaseConfigPageForm::New<TEditActionListForm>(nullptr, instance));
        editor->SetActionList(list);
        ASSERT_TRUE(press(*editor, QStringLiteral("Save")));
    }
    const QByteArray bytes = testsupport::ReadFileBytes(file);
    // An empty file would pass the password check below without proving anything, so this has to
    // be ruled out first.
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_FALSE(bytes.contains(password.toUtf8())) << bytes.toStdString();
    // The user name standing there as plain text shows that searching the raw bytes is meaningful
    // for this file format.
    EXPECT_TRUE(bytes.contains("studio"));

    // Loading goes into a new, empty list with a new editor, so whatever is found in it can have
    // come only from the file.
    const Ref<IActionList> loaded = NewActionList(instance);
    {
        const std::unique_ptr<TEditActionListForm> editor(
            TBaseConfigPageForm::New<TEditActionListForm>(nullptr, instance));
        editor->SetActionList(loaded);
        ASSERT_TRUE(press(*editor, QStringLiteral("Load")));
    }
    ASSERT_EQ(loaded->GetCount(), 2);
    const auto download = Supports<IDownloadFileAction>(loaded->GetItem(0));
    ASSERT_TRUE(download);
    EXPECT_EQ(download->GetUser(), QStringLiteral("studio"));
    // The file does not hold the password as typed, yet loading has to give back exactly the same
    // text.
    EXPECT_EQ(download->GetPassword(), password);
    auto* generate = dynamic_cast<TDBGeneratePlaylistsAction*>(loaded->GetItem(1).get());
    ASSERT_TRUE(generate);
    EXPECT_EQ(generate->GetHours(), 6);
    EXPECT_TRUE(generate->GetIncludeCurrent());
    EXPECT_TRUE(generate->GetOverwriteErrors());
    // Never ticked in the form, unlike its neighbour OverwriteErrors, so the two must not be mixed
    // up on the way through the file.
    EXPECT_FALSE(generate->GetOverwrite());
}

// The actions on a playlist on air reach the playback control of the playout engine: a
// stand-in engine whose one control records what is asked of it (its playlist is real).
TEST_F(ActionListRunGuiTest, PlaylistActionsBuiltInTheEditorReachThePlaybackControl)
{
    Start();
    const Ref<IInstanceData> instance(fInstance.get());
    const Ref<actiontest::TControlsEngine> engine(NewObject<actiontest::TControlsEngine>(instance));
    // The test keeps its own reference beside the engine's, to read the playlist and the recorded
    // commands after the run.
    const Ref<actiontest::TRecordingControl> control(
        NewObject<actiontest::TRecordingControl>(instance, 0));
    engine->Controls.push_back(Ref<IPlaybackControl>(control));
    fInstance->GetModules()->Add(
        Ref<IModule>(NewObject<TPlayoutModuleStandIn>(instance, Ref<IPlayoutEngine>(engine))));
    const Ref<actiontest::TScheduleDatabase> database(
        NewObject<actiontest::TScheduleDatabase>(instance, QStringLiteral("DB1")));
    // The connection has to be known to the instance before the editor opens the database form,
    // which offers it under the ID DB1.
    fInstance->GetDatabases()->Add(Ref<IInterface>(static_cast<IDatabase*>(database.get())));
    const QString day = fDir.File(QStringLiteral("day.csv"));
    // Two lines with a time and a file name each; the items made from them are expected to be
    // titled a and b.
    testsupport::WriteFileBytes(day, "09:00,,,a.mp3\r\n10:00,,,b.mp3\r\n");
    // Clears every task and option whatever the form ticks by default, so the playlists are added
    // without any of them.
    const auto untick = [](QListWidget* iList) {
        for (int i = 0; i < iList->count(); ++i)
            iList->item(i)->setCheckState(Qt::Unchecked);
    };

    const Ref<IActionList> list = BuildInTheEditor({
        { "Insert file",
            [](TBaseConfigForm& iForm) {
                dynamic_cast<TBaseFileActionConfigForm&>(iForm).edFilename->setText(
                    QStringLiteral("/music/new.wav"));
            } },
        { "Insert stream",
            [](TBaseConfigForm& iForm) {
                auto& form = dynamic_cast<TStreamActionConfigForm&>(iForm);
                form.edURL->setText(QStringLiteral("http://127.0.0.1:9/live"));
                form.edItemTitle->setText(QStringLiteral("live"));
                form.rbUnlimited->setChecked(true);
            } },
        { "Insert network file",
            [](TBaseConfigForm& iForm) {
                auto& form = dynamic_cast<TURLActionConfigForm&>(iForm);
                form.edURL->setText(QStringLiteral("http://127.0.0.1:9/news.mp3"));
                form.edItemTitle->setText(QStringLiteral("network"));
            } },
        { "Append playlist",
            [&](TBaseConfigForm& iForm) {
                auto& form = dynamic_cast<TPlaylistActionConfigForm&>(iForm);
                form.edFilename->setText(day);
                untick(form.clbFileImportTasks);
                untick(form.clbPlaylistOptions);
            } },
        { "Append database playlist",
            [&](TBaseConfigForm& iForm) {
                auto& form = dynamic_cast<TDatabasePlaylistActionConfigForm&>(iForm);
                // The search goes by the connection's ID. Entry 0 is the first active connection
                // and -1 means not found, so a real hit is above 0.
                const int db = form.cbDatabase->findData(QStringLiteral("DB1"));
                EXPECT_GT(db, 0) << "the connection is offered";
                form.cbDatabase->setCurrentIndex(db);
                form.cbSubPlaylist->setCurrentIndex(3);
                // Two hours mean two requests to the database, each for sub-playlist 3, which is
                // why its record must read 3, 3.
                form.edHours->setValue(2);
                untick(form.clbDatabasePlaylistOptions);
            } },
        { "Start automation playback", [](TBaseConfigForm&) {} },
    });
    ASSERT_EQ(list->GetCount(), 6);

    const QStringList failures = list->ExecuteReportingFailures(0, 0);
    EXPECT_EQ(failures, QStringList()) << failures.join('\n').toStdString();
    QStringList titles;
    for (std::int32_t i = 0; i < control->GetCount(); ++i)
        titles.append(control->GetItem(i)->GetTitle());
    // Three inserts, two lines of the file and two database hours make seven. The test stops on
    // another count, since the titles are taken by index below.
    ASSERT_EQ(titles.size(), 7) << titles.join('|').toStdString();
    // Each insert goes in front of the one before it, so the three come out in reverse: new was
    // added first and stands third.
    EXPECT_EQ(titles.mid(0, 5), (QStringList { "network", "live", "new", "a", "b" }))
        << "each insert goes to the next place, the playlist files at the end";
    // The hours depend on when the test runs, so only the full-hour ending of the two titles is
    // compared.
    EXPECT_TRUE(
        titles[5].endsWith(QStringLiteral(":00")) && titles[6].endsWith(QStringLiteral(":00")))
        << "two hours of the database";
    EXPECT_EQ(database->SubPlaylists, (std::vector<std::int32_t> { 3, 3 }));
    // Inserting and appending change the playlist without recording a command; Play from the last
    // step has to be the single entry.
    EXPECT_EQ(control->Commands, (std::vector<std::string> { "Play" }));
}

} // namespace
