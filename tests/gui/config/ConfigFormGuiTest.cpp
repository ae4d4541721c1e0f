// The configuration window on a test instance with a real ini store, a real playback
// routing and configuration pages registered with the factory stand-in: the menu tree
// built from the pages' paths, the playlist and player nodes and routing devices that
// follow the counts, the two sheets, Save, Cancel and the close box; and the password
// prompt answered as a user would.

#include "../ConfigGuiFixture.h"

#include "gui/config/ConfigForm.h"
#include "gui/config/PasswordCheckForm.h"
#include "gui/config/PlayerSheet.h"
#include "gui/config/PlaylistSheet.h"

#include "gui/framework/ConfigPageFormAdapter.h"
#include "gui/framework/MessageDialogs.h"

#include "audio/PlaybackAudioRouting.h"
#include "audio/PlaybackDeviceList.h"

#include "app/PasswordHash.h"

#include "core/Exception.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

namespace {

// Shared log of the page calls in the order they arrive, as texts like "save Routing". It is a
// global and outlives the fixture object, so SetUp empties it before a test starts. A test clears
// it again right before the step it measures, because opening the window or selecting a node may
// leave entries of its own.
QStringList gCalls;

// A page without settings or widgets of its own. Its overrides write down the verb and the page's
// ID, which lets a test compare whole call sequences, including the order between pages.
class TNotingPage : public TBaseConfigPageForm {
public:
    using TBaseConfigPageForm::TBaseConfigPageForm;
    void ApplySettings() override { gCalls.append("apply " + FormClass()->ID); }
    void SaveSettings() override
    {
        // Noted before the throw, so the log shows "save Failing" although that save did not
        // finish. The ID is the switch: a page registered as "Failing" throws, any other one just
        // leaves its note.
        gCalls.append("save " + FormClass()->ID);
        if (FormClass()->ID == QLatin1String("Failing"))
            throw Exception(QStringLiteral("disk full"));
    }
    void RefreshPage() override { gCalls.append("refresh " + FormClass()->ID); }
};

// An instance that answers with a real device list and a real routing, so that the nodes the
// window adds or removes can be read back through fRouting.
class TConfigWindowInstance : public TConfigGuiInstance {
public:
    TConfigWindowInstance()
    {
        // The device list comes first, so that GetPlaybackDevices already has something to hand
        // out while the routing is being constructed. In the constructor body virtual calls on
        // this object already reach the getters below.
        fDevices = Ref<IPlaybackDeviceList>(NewObject<TPlaybackDeviceList>(Self()));
        fRouting = Ref<IPlaybackAudioRouting>(NewObject<TPlaybackAudioRouting>(Self()));
    }
    ~TConfigWindowInstance() override
    {
        // The reverse of construction: this object still holds the device list while the routing
        // is let go.
        fRouting = nullptr;
        fDevices = nullptr;
    }
    Ref<IAudioDeviceList> GetAudioDevices(TAudioDeviceType) override
    {
        // The requested type is not looked at; whatever kind of device is asked for, the playback
        // list comes back.
        return Ref<IAudioDeviceList>(fDevices);
    }
    Ref<IPlaybackDeviceList> GetPlaybackDevices() override { return fDevices; }
    Ref<IPlaybackAudioRouting> GetPlaybackRouting() override { return fRouting; }

    Ref<IPlaybackDeviceList> fDevices;
    Ref<IPlaybackAudioRouting> fRouting;
};

class ConfigFormTest : public ConfigGuiTest {
protected:
    void SetUp() override
    {
        ConfigGuiTest::SetUp();
        gCalls.clear();
    }
    // Takes pairs of ID and menu path and registers one page class for each, in the order given.
    // The ID also serves as the description, so a node named from either of them reads the same in
    // the expected trees.
    void Register(const std::vector<std::pair<const char*, const char*>>& iPages)
    {
        for (const auto& [id, path] : iPages) {
            auto c = std::make_unique<TConfigPageClass>();
            c->Form.ID = id;
            c->Form.Description = id;
            c->ConfigPath = path;
            // The lambda captures the bare pointer because c itself is moved away below. Moving a
            // unique_ptr leaves the object where it is, so the pointer stays good for as long as
            // fClasses holds the class.
            const TConfigPageClass* self = c.get();
            c->Create = [self](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                            bool iRuntime) -> TBaseConfigPageForm* {
                return TBaseConfigPageForm::New<TNotingPage>(iOwner, iRuntime, iInstance, self);
            };
            fInstance.fFactory.RegisterClass(IConfigPageAdapter::IID,
                Ref<IFactoryClass>(
                    static_cast<IConfigPageAdapter*>(new TConfigPageFormAdapter(*c))),
                0);
            // Keeps the class alive for the Create function registered above. The forms are locals
            // of the test bodies and are gone before the fixture's members, so a page does not
            // outlive its class.
            fClasses.push_back(std::move(c));
        }
    }
    // The window, shown and past its (empty) password check.
    std::unique_ptr<TConfigForm> Open()
    {
        auto form = std::make_unique<TConfigForm>(nullptr, fInstance.Self());
        // Takes the place of the password prompt: it notes the password it was handed and answers
        // with fGrant. A test that wants a refusal must therefore clear fGrant before it calls
        // Open.
        form->SetPasswordCheck([this](const QString& iPassword) {
            fAskedFor.append(iPassword);
            return fGrant;
        });
        form->show();
        // The check need not have run when show() returns, so events are served until it has left
        // its note in fAskedFor.
        EXPECT_TRUE(ServeUntil([&] { return !fAskedFor.isEmpty(); }));
        // One more pass, so that events already queued behind the check are handled before the
        // test looks at the window.
        QApplication::processEvents();
        return form;
    }
    // Writes the menu as one line of text with children in parentheses. In the expected trees
    // below, the node of a registered page carries a star and a mere folder does not: "Audio
    // Settings(General*, WASAPI*)".
    static QString Tree(QTreeWidget* iTree) { return MenuTreeText(iTree, TConfigForm::kFirstPage); }
    // Lists the routing nodes of the players in the routing's own order, as the node's ID, "<" and
    // the ID of its default node. "Player0_0_PFL<Player0_0" says that the PFL node of the first
    // player has that player's own node as its default.
    QStringList PlayerNodes()
    {
        QStringList ids;
        for (const TAudioRoutingNode& node : fInstance.fRouting->GetNodes())
            if (node.NodeID.startsWith("Player"))
                ids.append(node.NodeID + "<" + node.DefaultNodeID);
        return ids;
    }
    // Reads straight from the ini store, past the window. The default text "<absent>" tells a key
    // that was never written from one that holds an empty text or a zero.
    QString Stored(const QString& iCategory, const QString& iSection, const QString& iKey)
    {
        return fInstance.fConfig->ReadString(iCategory, iSection, iKey, "<absent>");
    }

    TConfigWindowInstance fInstance;
    std::vector<std::unique_ptr<TConfigPageClass>> fClasses;
    // The passwords handed to the check, one entry per call. Open also uses it as the sign that
    // the check has run.
    QStringList fAskedFor;
    bool fGrant = true;
};

// Starts from an empty store, so the expected texts show the defaults: one playlist with two
// players. The menu counts from 1 and the routing from 0, so "Player 2" of "Playlist 1" has the
// nodes Player0_1 and Player0_1_PFL.
TEST_F(ConfigFormTest, WithoutPagesTheTreeHoldsTheWelcomeAndThePlaylists)
{
    std::unique_ptr<TConfigForm> form = Open();
    EXPECT_EQ(Tree(form->Menu()), "Welcome, Playlists(Playlist 1(Player 1, Player 2))");
    EXPECT_EQ(form->ActiveSheet(), TConfigForm::kWelcome);
    // The expected list has one entry, an empty text; it is not an empty list. The check is called
    // even when there is no password, and deciding what that means is left to it.
    EXPECT_EQ(fAskedFor, QStringList { "" }) << "the configuration password, none stored";
    EXPECT_EQ(PlayerNodes(),
        QStringList({ "Player0_0<Default", "Player0_0_PFL<Player0_0", "Player0_1<Default",
            "Player0_1_PFL<Player0_1" }));
    EXPECT_TRUE(form->windowTitle().endsWith(" Configuration"))
        << form->windowTitle().toStdString();
}

// Where pages go by their paths, in registration order (the factory's order).
TEST_F(ConfigFormTest, PagesArePlacedByTheirPaths)
{
    // The last two folder cases belong together. For "Cartwall\Player 2" a new top node Cartwall
    // is made, and "Player 2" is then sought below it, so the player of that name under Playlist 1
    // is not taken. For "Player 1\Extra" the first part may match anywhere in the tree, so the
    // page lands below the existing player node.
    struct TCase {
        const char* Name;
        std::vector<std::pair<const char*, const char*>> Pages;
        const char* Tree;
    } cases[] = {
        { "a shared folder shows no sheet",
            { { "General", "Audio Settings\\General" }, { "WASAPI", "Audio Settings\\WASAPI" } },
            "Audio Settings(General*, WASAPI*)" },
        { "a page whose path ends at a folder takes it over",
            { { "General", "Audio Settings\\General" }, { "Audio", "Audio Settings" } },
            "Audio Settings*(General*)" },
        { "equal paths give sibling nodes",
            { { "One", "Miscellaneous\\Options" }, { "Two", "Miscellaneous\\Options" } },
            "Miscellaneous(Options*, Options*)" },
        { "a further level is looked for among the children only",
            { { "Deep", "Cartwall\\Player 2" } }, "Cartwall(Player 2*)" },
        { "the first level is found at any depth", { { "Below", "Player 1\\Extra" } },
            "Welcome, Playlists(Playlist 1(Player 1(Extra*), Player 2))" },
        { "a page without a path gets a node named by its class", { { "Lonely", "" } }, "Lonely*" },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        fClasses.clear();
        fInstance.fFactory = TFactoryStub();
        Register(c.Pages);
        std::unique_ptr<TConfigForm> form = Open();
        const QString tree = Tree(form->Menu());
        // The nodes that are there without pages are cut off, so a case names just what its pages
        // add. "Player 1\Extra" changes that front part itself; the prefix then does not match and
        // the whole tree is compared.
        const QString prefix = "Welcome, Playlists(Playlist 1(Player 1, Player 2)), ";
        EXPECT_EQ((tree.startsWith(prefix) ? tree.mid(prefix.size()) : tree).toStdString(), c.Tree);
        // Without this the wait in the next Open would be satisfied by the question the previous
        // window asked.
        fAskedFor.clear();
    }
}

TEST_F(ConfigFormTest, ThePlayerCountAddsNodesAndDevicesAtOnce)
{
    // One page is registered so that the log can show whether pages hear of a changed player
    // count.
    Register({ { "Routing", "Audio Routing" } });
    std::unique_ptr<TConfigForm> form = Open();
    // The same item is read again after the count has changed, so the window has to add to this
    // node and not build the playlist's branch anew.
    QTreeWidgetItem* playlist = form->PlaylistRootNode()->child(0);
    form->SelectNode(playlist);
    ASSERT_EQ(form->ActiveSheet(), TConfigForm::kPlaylist);
    // Selecting the node is over; from here the log holds what the new count causes.
    gCalls.clear();
    // Setting the value fires the spin box's change signal, just as a user's click would. Going
    // from 2 to 3 adds the child with index 2, titled "Player 3", and the nodes Player0_2 and
    // Player0_2_PFL, all before Save.
    form->PlaylistSheet()->udPlayerCount->setValue(3);
    EXPECT_EQ(playlist->childCount(), 3);
    EXPECT_EQ(playlist->child(2)->text(0), "Player 3");
    EXPECT_TRUE(PlayerNodes().contains("Player0_2<Default"));
    EXPECT_TRUE(PlayerNodes().contains("Player0_2_PFL<Player0_2"));
    EXPECT_EQ(gCalls, QStringList { "refresh Routing" }) << "the routing page is told";
    EXPECT_EQ(Stored("Quorvane", "Playlist0", "PlayerCount"), "<absent>") << "before Save";

    // No playlists: no playlist nodes, no player devices; Save writes the count only.
    form->nbPlaylistCount->setValue(0);
    // The root node "Playlists" itself stays; only its children go.
    EXPECT_EQ(form->PlaylistRootNode()->childCount(), 0);
    EXPECT_TRUE(PlayerNodes().isEmpty());
    gCalls.clear();
    form->SaveClick();
    // The page is told to apply first and to save after that. No refresh stands between them,
    // since the log was cleared after the playlist count had changed.
    EXPECT_EQ(gCalls, QStringList({ "apply Routing", "save Routing" }));
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(Stored("Quorvane", "General", "PlaylistCount"), "0");
    // The count of 3 set above belonged to a playlist that no longer exists at Save, so its key is
    // still missing.
    EXPECT_EQ(Stored("Quorvane", "Playlist0", "PlayerCount"), "<absent>");
}

// Follows values from the store to the sheet, from the sheet to the window's settings, and at Save
// back to the store, with two players sharing one sheet.
TEST_F(ConfigFormTest, ThePlayerSheetFollowsTheSelectedPlayerAndTakesWhatIsTyped)
{
    // Written before Open, because the window must find these values when it loads. This command
    // is a stored value for which the sheet's list has no entry.
    fInstance.fConfig->WriteString("gui", "Player0_0", "ClickCommand", "PausePauseStop");
    fInstance.fConfig->WriteString("Quorvane", "Player0_1", "Name", "Right");
    std::unique_ptr<TConfigForm> form = Open();
    TPlayerSheet* sheet = form->PlayerSheet();
    QTreeWidgetItem* playlist = form->PlaylistRootNode()->child(0);
    form->SelectNode(playlist->child(0));
    ASSERT_EQ(form->ActiveSheet(), TConfigForm::kPlayer);
    EXPECT_EQ(sheet->edPlayerName->text(), "A");
    EXPECT_EQ(sheet->cbPlayerClickCommand->count(), 15);
    // With no matching entry the box shows nothing, where falling back to the first entry would
    // replace the stored command at Save. The check after SaveClick proves that the command
    // survives.
    EXPECT_EQ(sheet->cbPlayerClickCommand->currentIndex(), -1) << "PAUSE/PAUSE/STOP is no entry";
    // The lists show the window's filters.
    EXPECT_EQ(sheet->clbPlayerOptions->count(), 12);
    EXPECT_EQ(sheet->clbPlayerWaveformOptions->count(), 14);
    EXPECT_EQ(sheet->clbPlayerProgressBarOptions->count(), 4);
    EXPECT_EQ(sheet->clbPlayerButtons->item(6)->text(), "Show Fade Out button");
    EXPECT_EQ(sheet->clbPlayerItemTypes->count(), 32);

    // Typed numbers: no number keeps the value, past the range is limited.
    sheet->edPlayerEOFWarning->setText("abc");
    EXPECT_EQ(form->Settings().Player(0, 0).EOFWarning, 10);
    // One past the upper end: 1001 is taken as 1000, and 1000 is what Save writes further down.
    // The edit still has to hand its value on when the text is set by the program, for which
    // QLineEdit fires textChanged but not textEdited.
    sheet->edPlayerEOFWarning->setText("1001");
    EXPECT_EQ(form->Settings().Player(0, 0).EOFWarning, 1000);
    sheet->edPlayerFadeDuration->setText("2500");
    EXPECT_EQ(form->Settings().Player(0, 0).FadeDuration, 2500);
    // Real key events this time: the "!" lands behind the "A" that is already there.
    QTest::keyClicks(sheet->edPlayerName, "!");
    EXPECT_EQ(form->Settings().Player(0, 0).Name, "A!");

    // The second player of the same playlist: the sheet shows its values.
    form->SelectNode(playlist->child(1));
    EXPECT_EQ(sheet->edPlayerName->text(), "Right");
    // Still 10, although 1000 was typed for the first player: the limit belongs to the player and
    // not to the sheet that shows it.
    EXPECT_EQ(sheet->edPlayerEOFWarning->text(), "10");
    EXPECT_EQ(sheet->cbPlayerClickCommand->currentText(), "(none)");
    form->SaveClick();
    EXPECT_EQ(Stored("gui", "Player0_0", "ClickCommand"), "PausePauseStop");
    EXPECT_EQ(Stored("Quorvane", "Player0_0", "EOFWarning"), "1000");
    EXPECT_EQ(Stored("Quorvane", "Player0_0", "Name"), "A!");
    // This player was shown but not edited, and its stored name comes back as it was.
    EXPECT_EQ(Stored("Quorvane", "Player0_1", "Name"), "Right");
}

// Compares the ini file byte by byte around two windows that are left without saving, one by
// Cancel and one by closing it, and then tries the keys that stand for Cancel and Save.
TEST_F(ConfigFormTest, CancelAsksAndTheCloseBoxWritesNothing)
{
    // Puts everything the store still holds in memory on disk, so that the bytes read next are a
    // true starting point.
    fInstance.fConfig->Flush();
    const QString file = fInstance.GetConfigFolder() + "/Quorvane.ini";
    const QByteArray before = testsupport::ReadFileBytes(file);
    {
        std::unique_ptr<TConfigForm> form = Open();
        form->Settings().Player(0, 0).Name = "Changed";
        // fAnswer is the user's reply to the next question, and fQuestions collects the texts that
        // were asked.
        fAnswer = false;
        form->CancelClick();
        EXPECT_EQ(fQuestions, QStringList { "Discard all changes and close?" });
        EXPECT_TRUE(form->isVisible()) << "No keeps the window";
        fAnswer = true;
        form->CancelClick();
        EXPECT_FALSE(form->isVisible());
    }
    {
        std::unique_ptr<TConfigForm> form = Open();
        form->nbPlaylistCount->setValue(3);
        form->close();
    }
    // A change the window had left in the store would reach the file here at the latest. Without
    // this flush the comparison could pass merely because nothing had been written yet.
    fInstance.fConfig->Flush();
    EXPECT_EQ(testsupport::ReadFileBytes(file), before);
    // Escape asks the same question; Enter in an edit saves.
    std::unique_ptr<TConfigForm> form = Open();
    fQuestions.clear();
    fAnswer = false;
    // Nothing has been edited in this window, yet the question comes: it does not depend on there
    // being changes.
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_EQ(fQuestions, QStringList { "Discard all changes and close?" });
    form->SelectNode(form->PlaylistRootNode()->child(0)->child(0));
    QTest::keyClick(form->PlayerSheet()->edPlayerName, Qt::Key_Return);
    EXPECT_FALSE(form->isVisible());
    // The default name, now written by Save. "Changed" from the first window was dropped with that
    // window's settings and has not leaked into this one.
    EXPECT_EQ(Stored("Quorvane", "Player0_0", "Name"), "A");
}

TEST_F(ConfigFormTest, AFailingPageStopsTheSaveAndTheWindowStaysOpen)
{
    // The failing page stands in the middle, so the log can show both what ran before it and that
    // the page after it is not reached.
    Register({ { "First", "Audio Routing" }, { "Failing", "Databases" }, { "Last", "Encoder" } });
    std::unique_ptr<TConfigForm> form = Open();
    form->Settings().Player(0, 0).Name = "Written";
    gCalls.clear();
    // The exception leaves SaveClick and goes to the caller; the window does not swallow it.
    EXPECT_THROW(form->SaveClick(), Exception);
    EXPECT_EQ(
        gCalls, QStringList({ "apply First", "save First", "apply Failing", "save Failing" }));
    EXPECT_TRUE(form->isVisible());
    // The window's own settings are therefore written before the failing page has its turn, and
    // they are not taken back.
    EXPECT_EQ(Stored("Quorvane", "Player0_0", "Name"), "Written") << "what was written stays";
}

TEST_F(ConfigFormTest, ARefusedPasswordClosesTheWindow)
{
    fInstance.fConfig->WritePassword("passwords", "Passwords", "Config", "secret");
    // Must be set before Open, which already runs the check.
    fGrant = false;
    std::unique_ptr<TConfigForm> form = Open();
    EXPECT_EQ(fAskedFor, QStringList { "secret" });
    // Open may return before the refusal has taken effect, so the test waits for the window to go
    // and does not look just once.
    EXPECT_TRUE(ServeUntil([&] { return !form->isVisible(); }));
}

// The prompt, answered one entry at a time: text then Enter, or Escape.
class PasswordCheckTest : public ConfigGuiTest {
protected:
    void SetUp() override
    {
        ConfigGuiTest::SetUp();
        // Collects the messages that would otherwise be shown to the user; the test compares them
        // with the wrong attempts.
        SetInformationSink([this](const QString& iText) { fMessages.append(iText); });
    }
    void TearDown() override
    {
        // The timer is a child of qApp and would outlive the test, while its lambda uses this
        // fixture. The sink below captures the fixture too and is cleared for the same reason.
        delete fTimer;
        SetInformationSink({});
        ConfigGuiTest::TearDown();
    }
    // Answers the prompts in turn; each entry is typed into a fresh prompt, whose edit is
    // checked to be empty first. A prompt past the entries is counted and escaped, so that
    // a fault ends the check instead of asking forever.
    void Answer(const QStringList& iEntries)
    {
        // Shared because the entries are used up one at a time from inside the lambda, whose own
        // captured copy would be const.
        auto entries = std::make_shared<QStringList>(iEntries);
        // Ends the timer of the previous case, so that its leftover entries cannot answer the
        // prompts of the next one. Deleting a null pointer does nothing, which covers the first
        // call.
        delete fTimer;
        auto* timer = new QTimer(qApp);
        fTimer = timer;
        // CheckPassword does not return while a prompt is open, so the test body cannot type into
        // it. The timer can, because the prompt's own event loop serves it.
        QObject::connect(timer, &QTimer::timeout, qApp, [this, entries] {
            // There may be no modal window yet, or one of another kind; the cast then gives null
            // and the next tick looks again.
            auto* prompt = qobject_cast<TPasswordCheckForm*>(QApplication::activeModalWidget());
            if (!prompt || prompt->property("answered").toBool())
                return;
            // Marked before any key is sent. The timer may fire again while the same prompt is
            // still up, and a second round would type the next entry into it.
            prompt->setProperty("answered", true);
            // Once false it stays false, so one prompt that kept its text or showed it in the
            // clear fails the case even if later ones are right.
            fPromptsEmpty = fPromptsEmpty && prompt->edPassword->text().isEmpty()
                && prompt->edPassword->echoMode() == QLineEdit::Password;
            ++fPrompts;
            const QString entry = entries->isEmpty() ? QString("<Escape>") : entries->takeFirst();
            if (entry == "<Escape>") {
                QTest::keyClick(prompt->edPassword, Qt::Key_Escape);
            } else {
                QTest::keyClicks(prompt->edPassword, entry);
                QTest::keyClick(prompt->edPassword, Qt::Key_Return);
            }
        });
        timer->start(5);
    }

    // Turns null by itself when the timer is deleted, so Answer and TearDown can both delete it
    // without asking first.
    QPointer<QTimer> fTimer;
    QStringList fMessages;
    int fPrompts = 0;
    bool fPromptsEmpty = true;
};

TEST_F(PasswordCheckTest, AnsweredAsAUserWould)
{
    // With a digest in the store the typed text cannot simply be compared with what is stored. The
    // case that uses it expects the same respect for letter case as the plain one.
    const QString digest = TPasswordHash::Hash("Secret", 1000);
    struct TCase {
        const char* Name;
        QString Stored;
        QStringList Entries;
        bool Granted;
        int Prompts;
    } cases[] = {
        { "no password asks nothing", "", {}, true, 0 },
        { "the stored text itself", "Secret", { "Secret" }, true, 1 },
        { "another letter case is wrong, then right", "Secret", { "secret", "Secret" }, true, 2 },
        { "Enter on an empty prompt is a wrong attempt", "Secret", { "", "Secret" }, true, 2 },
        { "Escape refuses at once, even after wrong ones", "Secret", { "x", "y", "<Escape>" },
            false, 3 },
        { "a stored digest", digest, { "secret", "Secret" }, true, 2 },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        fMessages.clear();
        fPrompts = 0;
        fPromptsEmpty = true;
        // The timer has to be running before CheckPassword is called, which blocks until the
        // prompts have been answered.
        Answer(c.Entries);
        EXPECT_EQ(TPasswordCheckForm::CheckPassword(c.Stored), c.Granted);
        EXPECT_EQ(fPrompts, c.Prompts);
        EXPECT_TRUE(fPromptsEmpty) << "each prompt comes back empty";
        // Every prompt but the last was a wrong entry.
        EXPECT_EQ(fMessages, QStringList(qMax(0, c.Prompts - 1), "Invalid password. Try again."));
    }
}

} // namespace
