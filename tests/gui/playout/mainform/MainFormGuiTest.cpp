// The playout main window in the automatic layout over the real engine: the first show
// loads the default playlists into their views, with a player panel per player in one
// row; several playlists stack with splitters that every resize sets to equal shares, or
// sit in tabs "Playlist %d"; the New, Open and Save menus name one playlist without
// numbers; placement and preferences are written when the window goes; the helper
// windows the factory offers are listed in the menu, the admin ones behind the lock.

#include "../../GuiFixture.h"
#include "../../MainFormSupport.h"

#include "gui/playout/mainform/AutoMainForm.h"
#include "gui/playout/mainform/MainFormAboutMenu.h"
#include "gui/playout/mainform/MainFormBrowser.h"
#include "gui/playout/mainform/MainFormEditActions.h"
#include "gui/playout/mainform/MainFormMenus.h"
#include "gui/playout/mainform/MainFormMixEditor.h"
#include "gui/playout/mainform/MainFormScreenObjects.h"
#include "gui/playout/mainform/MainFormStatusBar.h"
#include "gui/playout/mainform/MainToolsForm.h"
#include "gui/browsers/BaseBrowserHostForm.h"
#include "gui/browsers/BrowserClasses.h"
#include "gui/playout/SkinEditorHelperWindowForm.h"
#include "gui/playout/PlaybackForm.h"
#include "gui/playout/playlistview/PlaybackTreeView.h"
#include "gui/toolwindows/ToolWindowClasses.h"

#include "gui/framework/BaseHelperWindowForm.h"
#include "gui/framework/BaseToolWindowForm.h"
#include "gui/framework/EditPlaylistItemWindows.h"
#include "gui/framework/LiveSystemLogViewerForm.h"
#include "gui/framework/MessageDialogs.h"
#include "gui/framework/MixEditorWindow.h"
#include "gui/framework/PlaylistFileDialogs.h"
#include "gui/framework/SkinManagerIntf.h"
#include "gui/framework/ToolWindowAdapter.h"
#include "gui/framework/LibraryFileImport.h"
#include "gui/framework/VoiceTrackRecorder.h"

#include "core/BaseMessage.h"
#include "core/BugReport.h"
#include "core/ConfigurationIntf.h"
#include "core/FactoryIntf.h"
#include "core/MessageDispatcherIntf.h"

#include "app/actions/ActionClasses.h"
#include "app/actions/ActionsIntf.h"
#include "app/actions/DummyAction.h"
#include "app/actions/StandardActionList.h"

#include "support/RecordedAction.h"
#include "support/TestSupport.h"

#include "playlist/intf/ContainerItemIntf.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using mainformtest::TMainFormInstance;

namespace {

// A screen object that records the selections the host tells it of.
class TSelectionProbe : public TBaseToolWindowForm {
public:
    using TBaseToolWindowForm::TBaseToolWindowForm;
    void PlaylistItemsSelected(
        const Ref<IPlaylist>& iParent, const Ref<IPlaylist>& iSelection) override
    {
        fParent = iParent;
        fSelected = iSelection ? iSelection->GetCount() : -1;
        ++fCalls;
    }
    Ref<IPlaylist> fParent;
    int fSelected = -1;
    int fCalls = 0;
};

const TToolWindowFormClass& SelectionProbeClass()
{
    static const TToolWindowFormClass c = [] {
        TToolWindowFormClass f;
        f.ID = QStringLiteral("SelectionProbe");
        f.Description = QStringLiteral("Selection probe");
        f.Parent = &TBaseToolWindowForm::BaseClass();
        f.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance) {
            return new TSelectionProbe(iOwner, iInstance, &SelectionProbeClass());
        };
        return f;
    }();
    return c;
}

class MainFormGuiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureWidgetApplication(); }

    void Make(
        int iPlaylists, const QStringList& iMainWindow = {}, const QString& iConfigPassword = {})
    {
        fInstance = std::make_unique<TMainFormInstance>(iPlaylists);
        if (!iConfigPassword.isEmpty())
            fInstance->fConfig->WritePassword(QStringLiteral("passwords"),
                QStringLiteral("Passwords"), QStringLiteral("Config"), iConfigPassword);
        for (const QString& line : iMainWindow) {
            const QStringList kv = line.split(QLatin1Char('='));
            fInstance->fConfig->WriteString(
                QStringLiteral("gui"), QStringLiteral("MainWindow"), kv[0], kv[1]);
        }
        for (int i = 0; i < iPlaylists; ++i)
            fInstance->WriteDefaultPlaylist(i, 3 + i, 4);
        if (fWithBrowser) {
            for (const auto& [option, on] : fBrowserOptions)
                fInstance->fConfig->WriteOnOff(
                    QStringLiteral("gui"), QStringLiteral("Browser"), BrowserOptionKey(option), on);
            RegisterBrowserClasses(*fInstance->GetFactory());
        }
        if (!fScreenObjects.empty()) {
            RegisterToolWindowClasses(*fInstance->GetFactory());
            fInstance->GetFactory()->RegisterClass(IToolWindow::IID,
                Ref<IFactoryClass>(CreateToolWindowAdapter(SelectionProbeClass()).get()), 0);
        }
        for (std::size_t i = 0; i < fScreenObjects.size(); ++i)
            for (const QString& line : fScreenObjects[i]) {
                const QStringList kv = line.split(QLatin1Char('='));
                fInstance->fConfig->WriteString(QStringLiteral("screenobjects"),
                    QStringLiteral("ScreenObject%1").arg(i), kv[0], kv[1]);
            }
        fForm = std::make_unique<TAutoMainForm>(
            fInstance->Self(), fInstance->MakeEngine(), DefaultMainFormPanels());
    }
    void TearDown() override
    {
        SetInformationSink({});
        SetFileDialogRunner({});
        fForm.reset();
        fInstance.reset();
    }
    // As the remote controller hands a command to its observers.
    void Execute(const QString& iCommand)
    {
        fInstance->GetMessageDispatcher()->PostMessage(fForm->MessageQueueHandle(),
            TBaseMessage::New(0, QStringLiteral("EXECUTE"), TMessageData { iCommand }));
    }
    QAction* MenuAction(const char* iButton, const QString& iText) const
    {
        auto* button = fForm->findChild<QToolButton*>(QString::fromLatin1(iButton));
        if (button && button->menu())
            for (QAction* a : button->menu()->actions())
                if (a->text() == iText)
                    return a;
        return nullptr;
    }
    // The first playlist's view once its three rows are there, with the keyboard focus in
    // the active window; null when the rows did not come.
    TPlaybackTreeView* FocusFirstView()
    {
        TPlaybackTreeView* view
            = dynamic_cast<TPlaybackForm*>(fForm->PlaylistWindow(0))->TreeView();
        if (!ServeEventsUntil([&] { return view->RowCount() == 3; }))
            return nullptr;
        fForm->activateWindow();
        view->setFocus();
        return view;
    }
    QStringList MenuTexts(const char* iButton) const
    {
        QStringList texts;
        auto* button = fForm->findChild<QToolButton*>(QString::fromLatin1(iButton));
        if (button && button->menu())
            for (QAction* a : button->menu()->actions())
                if (!a->isSeparator())
                    texts << a->text();
        return texts;
    }

    std::unique_ptr<TMainFormInstance> fInstance;
    std::unique_ptr<TAutoMainForm> fForm;
    // The browser family installed, with these options.
    bool fWithBrowser = false;
    std::vector<std::pair<TBrowserOption, bool>> fBrowserOptions;
    // The screen-object sections, "Key=Value" lines each.
    std::vector<QStringList> fScreenObjects;
};

TEST_F(MainFormGuiTest, OnePlaylistWithItsPlayersAndDefaultContent)
{
    Make(1);
    EXPECT_EQ(fForm->PlaylistTabs(), nullptr);
    EXPECT_EQ(fForm->PlaylistSplitter(), nullptr);
    ASSERT_NE(fForm->PlayerPanel(0, 1), nullptr);
    EXPECT_EQ(fForm->PlayerPanel(0, 1)->parentWidget(), fForm->PlayerRow());
    EXPECT_EQ(fForm->PlayerPanel(0, 2), nullptr);

    fForm->show();
    auto* window = dynamic_cast<TPlaybackForm*>(fForm->PlaylistWindow(0));
    ASSERT_NE(window, nullptr);
    TPlaybackTreeView* view = window->TreeView();
    EXPECT_TRUE(ServeEventsUntil([&] { return view->RowCount() == 3; })) << view->RowCount();
    // Both player panels are as wide as each other.
    EXPECT_LE(std::abs(fForm->PlayerPanel(0, 0)->width() - fForm->PlayerPanel(0, 1)->width()), 2);

    // One playlist: New is a plain button, the menus carry no numbers.
    auto* newButton = fForm->findChild<QToolButton*>(QStringLiteral("tbNew"));
    ASSERT_NE(newButton, nullptr);
    EXPECT_EQ(newButton->menu(), nullptr);
    EXPECT_EQ(MenuTexts("tbOpen"), QStringList({ "Open Playlist...", "Open Default Playlist" }));
    EXPECT_EQ(MenuTexts("tbSave"),
        QStringList({ "Save Playlist", "Save Playlist as...", "Save Default Playlist" }));
    newButton->click();
    // The default content is not changed: nothing to ask, the playlist is cleared.
    EXPECT_TRUE(ServeEventsUntil([&] { return view->RowCount() == 0; })) << view->RowCount();

    EXPECT_EQ(fForm->StatusBar().Panel(1)->text(), QStringLiteral("OFF AIR"));
    EXPECT_FALSE(fForm->StatusBar().Panel(2)->text().isEmpty()) << "the clock";

    fForm.reset();
    const Ref<IConfiguration> config = fInstance->GetConfig();
    EXPECT_GT(config->ReadInteger(QStringLiteral("position"), QStringLiteral("MainWindow"),
                  QStringLiteral("Width"), -1),
        0);
    EXPECT_EQ(config->ReadString(QStringLiteral("preferences"), QStringLiteral("Cartwall"),
                  QStringLiteral("Visible"), QStringLiteral("absent")),
        QStringLiteral("absent"))
        << "without a cartwall its choice stays as it was";
}

TEST_F(MainFormGuiTest, StackedPlaylistsShareTheHeightAgainOnEveryResize)
{
    Make(2);
    QSplitter* splitter = fForm->PlaylistSplitter();
    ASSERT_NE(splitter, nullptr);
    EXPECT_EQ(splitter->orientation(), Qt::Vertical);
    EXPECT_EQ(splitter->count(), 2);
    fForm->resize(900, 700);
    fForm->show();
    ASSERT_TRUE(ServeEventsUntil([&] { return splitter->height() > 100; }));
    // Dragged apart, then the window is resized: equal shares again.
    splitter->setSizes({ splitter->height() - 60, 50 });
    fForm->resize(950, 740);
    ASSERT_TRUE(ServeEventsUntil([&] {
        const QList<int> sizes = splitter->sizes();
        return sizes.size() == 2 && std::abs(sizes[0] - sizes[1]) <= 2;
    })) << splitter->sizes()[0]
        << " " << splitter->sizes()[1];
    EXPECT_EQ(MenuTexts("tbNew"), QStringList({ "Clear Playlist 1...", "Clear Playlist 2..." }));
    EXPECT_EQ(MenuTexts("tbOpen").first(), QStringLiteral("Open Playlist 1..."));
}

TEST_F(MainFormGuiTest, PlaylistTabsAndSideBySide)
{
    Make(2, { QStringLiteral("PlaylistTabs=on") });
    QTabWidget* tabs = fForm->PlaylistTabs();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(fForm->PlaylistSplitter(), nullptr);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Playlist 1"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Playlist 2"));
    EXPECT_EQ(tabs->widget(1), fForm->PlaylistWindow(1));
    // Four player panels in the one row.
    EXPECT_EQ(fForm->PlayerPanel(1, 1)->parentWidget(), fForm->PlayerRow());

    TearDown();
    Make(2, { QStringLiteral("PlaylistsSideBySide=on") });
    ASSERT_NE(fForm->PlaylistSplitter(), nullptr);
    EXPECT_EQ(fForm->PlaylistSplitter()->orientation(), Qt::Horizontal);

    // With one playlist the tabs option does nothing.
    TearDown();
    Make(1, { QStringLiteral("PlaylistTabs=on") });
    EXPECT_EQ(fForm->PlaylistTabs(), nullptr);
}

// Answers the password questions of the window from a list; records how often it asked.
class TPasswordHost : public IMainFormCloseHost {
public:
    bool ConfirmYesNo(const QString&) override { return true; }
    TSaveAnswer ConfirmSave(const QString&) override { return saNo; }
    bool SaveConfirmation(int) override { return false; }
    void SaveContent(int) override { }
    bool ConfirmSaveCartwall() override { return true; }
    std::optional<QString> AskPassword(bool) override
    {
        ++fAsked;
        if (fAnswers.isEmpty())
            return std::nullopt;
        return fAnswers.takeFirst();
    }
    QStringList fAnswers;
    int fAsked = 0;
};

TEST_F(MainFormGuiTest, CommandWordsArriveThroughTheQueue)
{
    Make(1);
    QStringList shown;
    SetInformationSink([&](const QString& iText) { shown << iText; });
    fForm->show();
    Execute(QStringLiteral("SHOWMESSAGE Studio 2 is on air"));
    // A trailing blank matches no command.
    Execute(QStringLiteral("BROWSER HIDE "));
    EXPECT_TRUE(ServeEventsUntil([&] { return !shown.isEmpty(); }));
    EXPECT_EQ(shown, QStringList({ "Studio 2 is on air" }));

    // The browser's control follows the BROWSER words.
    QWidget browser(fForm.get());
    fForm->Browser().SetShowHideControl(&browser);
    browser.show();
    Execute(QStringLiteral("BROWSER HIDE "));
    Execute(QStringLiteral("BROWSER SHOW/HIDE"));
    EXPECT_TRUE(ServeEventsUntil([&] { return browser.isHidden(); }));
    Execute(QStringLiteral("BROWSER SHOW"));
    EXPECT_TRUE(ServeEventsUntil([&] { return !browser.isHidden(); }));
    fForm->Browser().SetShowHideControl(nullptr);
}

TEST_F(MainFormGuiTest, SavingUntitledContentAsksWhereToSave)
{
    Make(1);
    QList<TFileDialogRequest> requests;
    SetFileDialogRunner([&](const TFileDialogRequest& iRequest) {
        requests << iRequest;
        return TFileDialogResult {};
    });
    fForm->show();
    auto* view = dynamic_cast<TPlaybackForm*>(fForm->PlaylistWindow(0))->TreeView();
    ASSERT_TRUE(ServeEventsUntil([&] { return view->RowCount() == 3; }));
    // New content comes from no file: Save becomes Save As, and cancelling it saves nothing.
    fForm->findChild<QToolButton*>(QStringLiteral("tbNew"))->click();
    QAction* save = MenuAction("tbSave", QStringLiteral("Save Playlist"));
    ASSERT_NE(save, nullptr);
    save->trigger();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_TRUE(requests[0].Save);
    EXPECT_EQ(requests[0].Title, QStringLiteral("Save playlist"));
}

TEST_F(MainFormGuiTest, TheControlPanelLock)
{
    Make(1, {}, QStringLiteral("s3cret"));
    TPasswordHost host;
    fForm->SetCloseHost(&host);
    QAction* lock = MenuAction("tbAbout", QStringLiteral("Lock Control Panel"));
    ASSERT_NE(lock, nullptr);
    EXPECT_TRUE(fForm->AboutMenu().ControlPanelLock().Locked()) << "a password locks it at start";
    EXPECT_FALSE(lock->isVisible());
    // Cancelled: still locked, and the control panel does not open.
    fForm->AboutMenu().RunControlPanel(TGUID());
    EXPECT_EQ(host.fAsked, 1);
    EXPECT_TRUE(fForm->AboutMenu().ControlPanelLock().Locked());
    host.fAnswers = QStringList({ "wrong", "s3cret" });
    EXPECT_TRUE(fForm->AboutMenu().UnlockControlPanel());
    EXPECT_EQ(host.fAsked, 3);
    EXPECT_TRUE(lock->isVisible());
    EXPECT_TRUE(fForm->AboutMenu().UnlockControlPanel());
    EXPECT_EQ(host.fAsked, 3) << "unlocked until locked again";
    lock->trigger();
    EXPECT_TRUE(fForm->AboutMenu().ControlPanelLock().Locked());
    EXPECT_FALSE(lock->isVisible());
    fForm->SetCloseHost(nullptr);
}

TEST_F(MainFormGuiTest, DarkModeSwitchesTheSkinAndIsRemembered)
{
    Make(1);
    QAction* dark = MenuAction("tbAbout", QStringLiteral("Dark Mode"));
    ASSERT_NE(dark, nullptr);
    const Ref<ISkinManager> skin = fInstance->fModule->GetSkinManager();
    EXPECT_FALSE(dark->isChecked());
    dark->trigger();
    EXPECT_EQ(skin->GetMode(), smDark);
    EXPECT_TRUE(dark->isChecked());
    const Ref<IConfiguration> config = fInstance->GetConfig();
    EXPECT_TRUE(config->ReadOnOff(QStringLiteral("preferences"), QStringLiteral("General"),
        QStringLiteral("DarkMode"), false));
    dark->trigger();
    EXPECT_EQ(skin->GetMode(), smLight);
    EXPECT_FALSE(config->ReadOnOff(QStringLiteral("preferences"), QStringLiteral("General"),
        QStringLiteral("DarkMode"), true));
}

// A helper window that anybody may open, offered where its test says so.
class TPlainHelperForm : public TBaseHelperWindowForm {
public:
    static const THelperWindowClass& HelperClass()
    {
        static const THelperWindowClass sClass = [] {
            THelperWindowClass c;
            c.Form.ID = QStringLiteral("PlainHelper");
            c.Form.Description = QStringLiteral("Plain Helper");
            c.Form.PreferencesSection = c.Form.ID;
            c.Form.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance) {
                return new TPlainHelperForm(iOwner, iInstance);
            };
            c.IsAvailable = [](const Ref<IInstanceData>&) { return sOffered; };
            return c;
        }();
        return sClass;
    }
    TPlainHelperForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance)
        : TBaseHelperWindowForm(iOwner, iInstance, &HelperClass().Form)
    {
    }
    static inline bool sOffered = true;
};

TEST_F(MainFormGuiTest, HelperWindowsAreListedAndTheAdminOnesNeedTheLock)
{
    for (const bool offered : { true, false }) {
        SCOPED_TRACE(offered);
        TPlainHelperForm::sOffered = offered;
        fForm.reset();
        fInstance = std::make_unique<TMainFormInstance>(1);
        fInstance->fConfig->WritePassword(QStringLiteral("passwords"), QStringLiteral("Passwords"),
            QStringLiteral("Config"), QStringLiteral("s3cret"));
        fInstance->WriteDefaultPlaylist(0, 3, 4);
        for (const THelperWindowClass* c :
            { &TSkinEditorHelperWindowForm::HelperClass(), &TPlainHelperForm::HelperClass() })
            fInstance->GetFactory()->RegisterClass(
                kHelperWindowKind, Ref<IFactoryClass>(CreateHelperFormAdapter(*c).get()), 0);
        fForm = std::make_unique<TAutoMainForm>(
            fInstance->Self(), fInstance->MakeEngine(), DefaultMainFormPanels());
        const QStringList expected = offered
            ? QStringList { "Control Panel", "Skin Editor", "Lock Control Panel", "Dark Mode",
                  "System Log", "Run Script...", "Generate Bug Report", "Plain Helper",
                  "About K&&V STROVEL..." }
            : QStringList { "Control Panel", "Skin Editor", "Lock Control Panel", "Dark Mode",
                  "System Log", "Run Script...", "Generate Bug Report", "About K&&V STROVEL..." };
        EXPECT_EQ(MenuTexts("tbAbout"), expected) << MenuTexts("tbAbout").join(", ").toStdString();
        ASSERT_EQ(fForm->AboutMenu().HelperWindows().size(), offered ? 2u : 1u);
        if (!offered)
            continue;
        TPasswordHost host;
        fForm->SetCloseHost(&host);
        TBaseHelperWindowForm* editor = fForm->AboutMenu().HelperWindows()[0];
        TBaseHelperWindowForm* plain = fForm->AboutMenu().HelperWindows()[1];
        EXPECT_TRUE(editor->isWindow() && !editor->parentWidget()) << "a window of its own";
        EXPECT_TRUE(editor->isHidden());

        // The plain one shows without asking; the editor only with the password.
        EXPECT_TRUE(fForm->AboutMenu().ShowHelperWindow(1));
        EXPECT_TRUE(plain->isVisible());
        fForm->AboutMenu().HelperWindowAction(0)->trigger();
        EXPECT_EQ(host.fAsked, 1);
        EXPECT_TRUE(editor->isHidden());
        host.fAnswers = QStringList({ "s3cret" });
        EXPECT_TRUE(fForm->AboutMenu().ShowHelperWindow(0));
        EXPECT_TRUE(editor->isVisible());
        // Locking hides the admin window and leaves the other.
        fForm->AboutMenu().LockControlPanel();
        EXPECT_TRUE(editor->isHidden());
        EXPECT_TRUE(plain->isVisible());
        fForm->SetCloseHost(nullptr);

        // Placement is kept under the class's ID.
        plain->setGeometry(120, 130, 333, 222);
        fForm.reset();
        EXPECT_EQ(fInstance->fConfig->ReadInteger(QStringLiteral("position"),
                      QStringLiteral("PlainHelper"), QStringLiteral("Width"), 0),
            333);
    }
    TPlainHelperForm::sOffered = true;
}

TEST_F(MainFormGuiTest, TheBrowserHostSitsInTheRightPaneAndHandsItsItemsToThePlaylist)
{
    struct TCase {
        bool FullHeight;
        bool Separate;
    };
    for (const TCase c : { TCase { false, false }, TCase { true, false }, TCase { false, true } }) {
        SCOPED_TRACE(std::to_string(c.FullHeight) + std::to_string(c.Separate));
        fForm.reset();
        fWithBrowser = true;
        fBrowserOptions = { { boFullHeight, c.FullHeight }, { boSeparateWindow, c.Separate },
            { boToolbarButton, true } };
        Make(1);
        auto* host = dynamic_cast<TBaseBrowserHostForm*>(fForm->Browser().Window());
        ASSERT_NE(host, nullptr);
        fForm->resize(1000, 700);
        fForm->show();
        ASSERT_TRUE(ServeEventsUntil([&] { return host->GetCount() == 1; }))
            << "the default preset: one recycle-bin page";
        auto* browserButton = fForm->findChild<QToolButton*>(QStringLiteral("tbBrowser"));
        ASSERT_NE(browserButton, nullptr);
        if (c.Separate) {
            EXPECT_EQ(fForm->RightPane(), nullptr) << "no pane for a window of its own";
            EXPECT_TRUE(host->isWindow());
            EXPECT_EQ(fForm->Browser().ShowHideControl(), host);
        } else {
            ASSERT_NE(fForm->RightPane(), nullptr);
            EXPECT_TRUE(fForm->RightPane()->isAncestorOf(host));
            EXPECT_EQ(fForm->Browser().ShowHideControl(), fForm->RightPane());
            // With FullHeight the pane runs beside the player row too.
            const QRect pane = fForm->RightPane()->geometry();
            const QRect players(
                fForm->PlayerRow()->mapTo(fForm.get(), QPoint(0, 0)), fForm->PlayerRow()->size());
            const QRect paneInForm(
                fForm->RightPane()->mapTo(fForm.get(), QPoint(0, 0)), pane.size());
            EXPECT_EQ(paneInForm.bottom() >= players.top(), c.FullHeight);
        }
        EXPECT_TRUE(browserButton->isChecked()) << "visible at start-up";
        browserButton->click();
        EXPECT_TRUE(fForm->Browser().ShowHideControl()->isHidden());
        browserButton->click();
        EXPECT_FALSE(fForm->Browser().ShowHideControl()->isHidden());

        // What a browser hands over goes into the browser-target playlist.
        auto* window = dynamic_cast<TPlaybackForm*>(fForm->PlaylistWindow(0));
        ASSERT_TRUE(ServeEventsUntil([&] { return window->TreeView()->RowCount() == 3; }));
        const Ref<IPlaylist> items = fInstance->GetFactory()->CreateTemporaryPlaylist();
        items->Add(Ref<IInterface>(fForm->Presenter().Playlist(0)->GetItem(0)->Clone().get()));
        host->OnInsert(host, items, ipBottom);
        EXPECT_TRUE(ServeEventsUntil([&] { return window->TreeView()->RowCount() == 4; }));

        const int width = c.Separate ? -1 : fForm->RightPane()->width();
        fForm.reset();
        EXPECT_EQ(fInstance->GetConfig()->ReadInteger(QStringLiteral("preferences"),
                      QStringLiteral("MainForm"), QStringLiteral("BrowserWidth"), -1),
            width);
    }
}

// The enabled screen objects at the browser positions sit in the right pane, a clock above
// the browser host and a text below it, as high as they want plus their margins; a
// disabled one is not shown. Without a docked browser the pane is made for them alone.
TEST_F(MainFormGuiTest, ScreenObjectsSitAboveAndBelowTheBrowserInTheRightPane)
{
    fScreenObjects = { { "Type=Time", "Position=BrowserTop" },
        { "Type=StaticText", "Position=BrowserBottom", "Text=Studio 2" },
        { "Type=StaticText", "Enabled=off", "Position=BrowserTop", "Text=Hidden" } };
    for (const bool separate : { false, true }) {
        SCOPED_TRACE(separate ? "browser in a window of its own" : "docked browser");
        TearDown();
        fWithBrowser = true;
        fBrowserOptions = { { boSeparateWindow, separate } };
        Make(1);
        fForm->resize(1000, 700);
        fForm->show();
        QWidget* pane = fForm->RightPane();
        ASSERT_NE(pane, nullptr);
        const QList<TBaseToolWindowForm*> windows = pane->findChildren<TBaseToolWindowForm*>();
        ASSERT_EQ(windows.size(), 2) << "the disabled one is not placed";
        TBaseToolWindowForm* clock
            = windows[0]->property("Tag").toInt() == 0 ? windows[0] : windows[1];
        TBaseToolWindowForm* text = clock == windows[0] ? windows[1] : windows[0];
        EXPECT_EQ(clock->ToolWindowClass().ID, "Time");
        EXPECT_EQ(text->property("Tag").toInt(), 1);
        EXPECT_TRUE(text->windowTitle().contains("Studio 2")) << text->windowTitle().toStdString();
        QWidget* host = fForm->Browser().Window();
        ASSERT_TRUE(ServeEventsUntil([&] { return clock->isVisible() && text->isVisible(); }));
        EXPECT_TRUE(clock->Active());
        EXPECT_EQ(clock->height(), clock->GetPreferredHeight() + 6);
        const auto top = [&](QWidget* w) { return w->mapTo(pane, QPoint(0, 0)).y(); };
        if (separate) {
            EXPECT_FALSE(pane->isAncestorOf(host));
            EXPECT_LT(top(clock), 10) << "at the pane's top";
            EXPECT_GT(top(text), pane->height() / 2) << "at the pane's bottom";
        } else {
            ASSERT_TRUE(pane->isAncestorOf(host));
            EXPECT_LE(top(clock) + clock->height(), top(host));
            EXPECT_LE(top(host) + host->height(), top(text));
        }
        EXPECT_GE(pane->height() - (top(text) + text->height()), 0) << "nothing clipped";
    }
}

// The screen objects at the tools-window places go into the Tools window, which the Tools
// button shows, as high as their preferred heights and margins; each enabled screen object
// hears of every change of a playlist window's selection. Without any in the tools window
// the Tools button is hidden.
TEST_F(MainFormGuiTest, ToolsWindowHoldsItsScreenObjectsAndSelectionsReachThem)
{
    fScreenObjects = { { "Type=Time", "Position=ToolsWindowTop" },
        { "Type=StaticText", "Position=ToolsWindowBottom", "Text=Studio 2" },
        { "Type=SelectionProbe", "Position=ToolsWindowFill" },
        { "Type=StaticText", "Position=BrowserTop", "Text=Beside" } };
    Make(1);
    fForm->show();
    TMainToolsForm* tools = fForm->ScreenObjects().ToolsWindow();
    ASSERT_NE(tools, nullptr);
    const QList<TBaseToolWindowForm*> inTools = tools->findChildren<TBaseToolWindowForm*>();
    ASSERT_EQ(inTools.size(), 3) << "the one beside the browser is not in the tools window";
    auto* tbTools = fForm->findChild<QToolButton*>(QStringLiteral("tbTools"));
    ASSERT_NE(tbTools, nullptr);
    EXPECT_TRUE(tbTools->isVisible());
    EXPECT_FALSE(tools->isVisible());
    tbTools->click();
    ASSERT_TRUE(ServeEventsUntil([&] { return tools->isVisible(); }));
    TBaseToolWindowForm* clock = nullptr;
    TBaseToolWindowForm* text = nullptr;
    TSelectionProbe* probe = nullptr;
    for (TBaseToolWindowForm* w : inTools) {
        if (auto* p = dynamic_cast<TSelectionProbe*>(w))
            probe = p;
        else if (w->ToolWindowClass().ID == QLatin1String("Time"))
            clock = w;
        else
            text = w;
    }
    ASSERT_TRUE(clock && text && probe);
    const auto extra
        = [](QWidget* w) { return w->contentsMargins().top() + w->contentsMargins().bottom(); };
    const int wanted
        = clock->GetPreferredHeight() + extra(clock) + text->GetPreferredHeight() + extra(text) + 4;
    EXPECT_GE(tools->height(), wanted - 4);
    const auto top = [&](QWidget* w) { return w->mapTo(tools, QPoint(0, 0)).y(); };
    EXPECT_LT(top(clock), top(probe));
    EXPECT_LE(top(probe) + probe->height(), top(text));
    EXPECT_LE(top(text) + text->height(), tools->height()) << "nothing clipped";

    auto* window = dynamic_cast<TPlaybackForm*>(fForm->PlaylistWindow(0));
    ASSERT_NE(window, nullptr);
    TPlaybackTreeView* view = window->TreeView();
    ASSERT_TRUE(ServeEventsUntil([&] { return view->RowCount() == 3; }));
    {
        // Held no longer than the instance.
        const int before = probe->fCalls;
        const Ref<IPlaylist> list = Supports<IPlaylist>(window->PlaybackControl());
        view->SelectItems({ list->GetItem(0), list->GetItem(2) });
        ASSERT_TRUE(ServeEventsUntil([&] { return probe->fCalls > before; }));
        EXPECT_EQ(probe->fParent, list);
        EXPECT_EQ(probe->fSelected, 2);
    }

    TearDown();
    fScreenObjects = { { "Type=StaticText", "Position=BrowserTop", "Text=Beside" } };
    Make(1);
    fForm->show();
    tbTools = fForm->findChild<QToolButton*>(QStringLiteral("tbTools"));
    ASSERT_NE(tbTools, nullptr);
    EXPECT_FALSE(tbTools->isVisible());
}

// Item properties windows that record what they are asked to edit and accept it.
class TRecordingEditWindows : public IEditPlaylistItemWindows {
public:
    void Show(QWidget*, const Ref<IInstanceData>&, const Ref<IPlaylistItem>&, bool,
        const Ref<IPlaylistItemMetadata>&) override
    {
    }
    void Close(const Ref<IPlaylistItem>&) override { }
    bool IsOpen(const Ref<IPlaylistItem>&) override { return false; }
    bool EditModal(const Ref<IInstanceData>&, const Ref<IPlaylistItem>& iItem) override
    {
        fEdited.push_back(iItem);
        return true;
    }
    // A new item is accepted at once.
    void ShowNavigable(QWidget*, const Ref<IInstanceData>&, const Ref<IPlaylistItem>& iItem,
        const Ref<IPlaylistItemMetadata>& iMetadata, bool iIsNew,
        const TEditPlaylistItemNavigation& iNavigation) override
    {
        fEdited.push_back(iItem);
        fMetadata = iMetadata;
        fNavigation = iNavigation;
        if (iIsNew)
            fAccepted = iNavigation.AcceptNew(iItem);
    }
    QWidget* Embed(QWidget*, const Ref<IInstanceData>&, const Ref<IPlaylistItem>&) override
    {
        return nullptr;
    }
    void CloseAll() override { }
    std::vector<Ref<IPlaylistItem>> fEdited;
    Ref<IPlaylistItemMetadata> fMetadata;
    TEditPlaylistItemNavigation fNavigation;
    bool fAccepted = false;
};

// The toolbar's Insert, Edit and Delete act on the last focused playlist view: Edit and
// Delete only while the view has the focus and a focused item, inserting at its insertion
// point; the Properties entry of the view's menu opens the same dialog.
TEST_F(MainFormGuiTest, InsertEditAndDeleteActOnTheFocusedPlaylistView)
{
    TRecordingEditWindows windows;
    SetEditPlaylistItemWindows(&windows);
    Make(2);
    fForm->show();
    TMainFormEditActions& actions = fForm->EditActions();
    auto* second = dynamic_cast<TPlaybackForm*>(fForm->PlaylistWindow(1));
    ASSERT_NE(second, nullptr);
    TPlaybackTreeView* view = second->TreeView();
    ASSERT_TRUE(ServeEventsUntil([&] { return view->RowCount() == 4; }));
    actions.Update();
    EXPECT_FALSE(actions.DeleteAction()->isEnabled()) << "no view has the focus";
    EXPECT_EQ(actions.LastFocusedView(),
        dynamic_cast<TPlaybackForm*>(fForm->PlaylistWindow(0))->TreeView())
        << "the first playlist's until another has the focus";

    fForm->activateWindow();
    view->setFocus();
    const Ref<IPlaylist> list = Supports<IPlaylist>(second->PlaybackControl());
    view->SelectItems({ list->GetItem(1) });
    ASSERT_TRUE(ServeEventsUntil([&] { return actions.LastFocusedView() == view; }));
    actions.Update();
    ASSERT_TRUE(actions.PropertiesAction()->isEnabled());
    const Ref<IPlaylistItem> focused = list->GetItem(1);
    actions.PropertiesAction()->trigger();
    ASSERT_EQ(windows.fEdited.size(), 1u);
    EXPECT_EQ(windows.fEdited[0], focused);
    EXPECT_EQ(windows.fMetadata.get(), list->GetMetadata(1).get());
    // Next and Previous walk the view's list, wrapping at its ends, and select the item.
    struct TStep {
        int From;
        bool Forward;
        int To;
    };
    for (const TStep& step :
        { TStep { 1, true, 2 }, TStep { 3, true, 0 }, TStep { 0, false, 3 } }) {
        SCOPED_TRACE(step.From);
        Ref<IPlaylistItem> item;
        Ref<IPlaylistItemMetadata> metadata;
        ASSERT_TRUE(
            windows.fNavigation.Step(list->GetItem(step.From), step.Forward, item, metadata));
        EXPECT_EQ(item, list->GetItem(step.To));
        EXPECT_EQ(metadata.get(), list->GetMetadata(step.To).get());
        EXPECT_EQ(view->GetFocusedItem(), item);
    }
    const Ref<IPlaylistItem> elsewhere = fInstance->GetFactory()->CreateDummyPlaylistItem();
    Ref<IPlaylistItem> none;
    Ref<IPlaylistItemMetadata> noMetadata;
    EXPECT_FALSE(windows.fNavigation.Step(elsewhere, true, none, noMetadata))
        << "an item no longer in the list stays";
    view->SelectItems({ focused });

    // Inserting files goes in at the view's insertion point, read off the main thread.
    QStringList titles;
    SetFileDialogRunner([&](const TFileDialogRequest& iRequest) {
        titles << iRequest.Title;
        TFileDialogResult r;
        r.Accepted = true;
        r.Files = { fInstance->fDir.File(QStringLiteral("tone4.wav")) };
        return r;
    });
    actions.InsertFilesAction()->trigger();
    EXPECT_EQ(titles, QStringList({ "Insert Files" }));
    ASSERT_TRUE(ServeEventsUntil([&] { return list->GetCount() == 5; })) << list->GetCount();
    // As a container: one new item holding the files, inserted once its properties are
    // accepted.
    actions.InsertContainerAction()->trigger();
    ASSERT_TRUE(ServeEventsUntil([&] { return list->GetCount() == 6; })) << list->GetCount();
    ASSERT_EQ(windows.fEdited.size(), 2u);
    EXPECT_TRUE(windows.fAccepted);
    const Ref<IContainerPlaylistItem> container
        = Supports<IContainerPlaylistItem>(windows.fEdited[1]);
    ASSERT_TRUE(container);
    EXPECT_EQ(container->GetPlaylist()->GetCount(), 1);
    EXPECT_EQ(windows.fEdited[1]->GetTitle(), QStringLiteral("Container"));
    list->Remove(Ref<IInterface>(static_cast<IPlaylistItem*>(windows.fEdited[1].get())));

    // The last item: one the players never load (an item being loaded may refuse to go).
    view->setFocus();
    view->SelectItems({ list->GetItem(list->GetCount() - 1) });
    actions.Update();
    ASSERT_TRUE(actions.DeleteAction()->isEnabled());
    actions.DeleteAction()->trigger();
    EXPECT_TRUE(ServeEventsUntil([&] { return list->GetCount() == 4; })) << list->GetCount();

    // An "EDIT_PLAYLISTITEM" message opens the properties of the item it carries.
    const Ref<IPlaylistItem> asked = list->GetItem(2);
    fInstance->GetMessageDispatcher()->PostMessage(fForm->MessageQueueHandle(),
        TBaseMessage::New(0, QStringLiteral("EDIT_PLAYLISTITEM"),
            TMessageData { QVariant::fromValue(Ref<IInterface>(asked.get())) }));
    EXPECT_TRUE(ServeEventsUntil([&] { return windows.fEdited.size() == 3; }));
    EXPECT_EQ(windows.fEdited.back(), asked);
    SetEditPlaylistItemWindows(nullptr);
}

// A mix editor window that keeps what it was given.
class TRecordingMixEditor : public TBaseInstanceForm, public IMixEditorWindow {
public:
    static inline int sMade = 0;
    static const TFormClass& Class()
    {
        static const TFormClass sClass = [] {
            TFormClass c;
            c.ID = QStringLiteral("RecordingMixEditor");
            c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance) {
                return new TRecordingMixEditor(iOwner, iInstance);
            };
            return c;
        }();
        return sClass;
    }
    TRecordingMixEditor(QWidget* iOwner, const Ref<IInstanceData>& iInstance)
        : TBaseInstanceForm(iOwner, iInstance)
    {
        ++sMade;
    }
    void SetMixPlaylist(const Ref<IPlaylist>& iPlaylist) override { fPlaylist = iPlaylist; }
    void SetMixCustomizedFlag(bool iValue) override { fCustomized = iValue; }
    void ZoomMixToFirstMixPoint() override { ++fZooms; }
    bool ShowMixModal() override { return false; }
    void SetMixEmbeddedMode(bool) override { }
    Ref<IPlaylist> fPlaylist;
    bool fCustomized = false;
    int fZooms = 0;
};

// The Mix Editor button keeps one window, not modal: the first press opens it on the
// focused view's selection, the next hides it, the one after shows it again with the
// selection; the button is checked while the window is shown.
TEST_F(MainFormGuiTest, TheMixEditorIsOneWindowThatTheButtonShowsAndHides)
{
    Make(1);
    fInstance->GetFactory()->RegisterClass(IMixEditorWindow::IID,
        Ref<IFactoryClass>(CreateFormAdapter(TRecordingMixEditor::Class()).get()), 0);
    TRecordingMixEditor::sMade = 0;
    fForm->show();
    TPlaybackTreeView* view = FocusFirstView();
    ASSERT_NE(view, nullptr);
    const Ref<IPlaylist> list = Supports<IPlaylist>(view->PlaybackControl());
    view->SelectItems({ list->GetItem(0), list->GetItem(1) });
    QAction* button = fForm->MixEditor().Action();

    button->trigger();
    auto* editor = dynamic_cast<TRecordingMixEditor*>(fForm->MixEditor().Window());
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible()) << "shown without a modal loop";
    EXPECT_FALSE(editor->isModal());
    EXPECT_TRUE(editor->fCustomized);
    ASSERT_TRUE(editor->fPlaylist);
    EXPECT_EQ(editor->fPlaylist->GetCount(), 2);
    EXPECT_TRUE(button->isChecked());

    button->trigger();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_FALSE(button->isChecked());
    view->SelectItems({ list->GetItem(2) });
    button->trigger();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->fPlaylist->GetItem(0), list->GetItem(2));
    EXPECT_EQ(TRecordingMixEditor::sMade, 1) << "one window for the form's life";
    // Closed by its own frame: the button follows.
    editor->close();
    EXPECT_TRUE(ServeEventsUntil([&] { return !button->isChecked(); }));

    // A playlist window's pair, zoomed to its first transition.
    fForm->MixEditor().Open(fForm->EditActions().LastFocusedView()->GetSelection(), true);
    EXPECT_EQ(editor->fZooms, 1);
    EXPECT_TRUE(ServeEventsUntil([&] { return button->isChecked(); }));
}

// A voice-track recorder that keeps what it was opened with.
class TRecordingVoiceTrackRecorder : public IVoiceTrackRecorder {
public:
    bool IsOpen() override { return fOpen; }
    void Open(QWidget*, const Ref<IInstanceData>&, const Ref<IPlaylistItem>& iItemA,
        const Ref<IPlaylistItem>& iItemB, TOnSaved iOnSaved) override
    {
        ++fOpened;
        if (fOpen)
            return;
        fOpen = true;
        fItemA = iItemA;
        fItemB = iItemB;
        fOnSaved = std::move(iOnSaved);
    }
    int fOpened = 0;
    bool fOpen = false;
    Ref<IPlaylistItem> fItemA;
    Ref<IPlaylistItem> fItemB;
    TOnSaved fOnSaved;
};

// Keeps the voice tracks handed to the library.
class TRecordingLibraryImport : public ILibraryFileImport {
public:
    bool ImportVoiceTrack(
        QWidget* iOwner, const Ref<IInstanceData>&, const Ref<IPlaylistItem>& iVoiceTrack) override
    {
        fOwners.push_back(iOwner);
        fTracks.push_back(iVoiceTrack);
        return true;
    }
    std::vector<QWidget*> fOwners;
    std::vector<Ref<IPlaylistItem>> fTracks;
};

// "VT" is there while voice tracking is loaded and records between the focused item of the
// last focused view and the next one; the saved track goes in right after A, or at the end
// once A has left the playlist, and then to the library where one takes it. An open recorder is
// only shown again; "VT OPEN" works only while the window is the active one.
TEST_F(MainFormGuiTest, VTRecordsAfterTheFocusedItemOfTheLastFocusedView)
{
    Make(1);
    auto* button = fForm->findChild<QToolButton*>(QStringLiteral("tbVoiceTracking"));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isVisibleTo(fForm.get())) << "no voice tracking loaded";
    fForm.reset();

    TRecordingVoiceTrackRecorder recorder;
    SetVoiceTrackRecorder(&recorder);
    Make(1);
    fForm->show();
    button = fForm->findChild<QToolButton*>(QStringLiteral("tbVoiceTracking"));
    EXPECT_TRUE(button->isVisibleTo(fForm.get()));
    EXPECT_EQ(button->text(), QStringLiteral("VT"));
    TPlaybackTreeView* view = FocusFirstView();
    ASSERT_NE(view, nullptr);
    const Ref<IPlaylist> list = Supports<IPlaylist>(view->PlaybackControl());
    view->SelectItems({ list->GetItem(1) });

    fForm->EditActions().VoiceTrackingAction()->trigger();
    ASSERT_EQ(recorder.fOpened, 1);
    EXPECT_EQ(recorder.fItemA, list->GetItem(1));
    EXPECT_EQ(recorder.fItemB, list->GetItem(2));
    // Open already: shown again, A and B stay.
    view->SelectItems({ list->GetItem(0) });
    button->click();
    EXPECT_EQ(recorder.fOpened, 2);
    EXPECT_EQ(recorder.fItemA, list->GetItem(1));

    TRecordingLibraryImport library;
    SetLibraryFileImport(&library);
    Ref<TFilePlaylistItem> voice(NewObject<TFilePlaylistItem>(fInstance->Self()));
    recorder.fOnSaved(Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(voice.get())));
    SetLibraryFileImport(nullptr);
    ASSERT_EQ(list->GetCount(), 4);
    EXPECT_EQ(list->GetItem(2).get(), static_cast<IPlaylistItem*>(voice.get()));
    ASSERT_EQ(library.fTracks.size(), 1u);
    EXPECT_EQ(library.fTracks[0].get(), static_cast<IPlaylistItem*>(voice.get()));
    EXPECT_EQ(library.fOwners[0], fForm.get());
    // A gone from the playlist: the next track goes to the end.
    const Ref<IPlaylistItem> a = recorder.fItemA;
    list->Remove(Ref<IInterface>(a.get()));
    Ref<TFilePlaylistItem> other(NewObject<TFilePlaylistItem>(fInstance->Self()));
    recorder.fOnSaved(Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(other.get())));
    ASSERT_EQ(list->GetCount(), 4);
    EXPECT_EQ(list->GetItem(3).get(), static_cast<IPlaylistItem*>(other.get()));

    // "VT OPEN" from the remote controller, while the window is active.
    recorder.fOpen = false;
    Execute(QStringLiteral("VT OPEN"));
    EXPECT_TRUE(ServeEventsUntil([&] { return recorder.fOpened == 3; }));
    SetVoiceTrackRecorder(nullptr);
}

// The Actions menu lists the standard Menu list's actions by title (else caption), a dummy
// one as a separator, and runs a clicked one off the main thread; without actions the
// button is hidden. A double click on the log line shows the live system log.
TEST_F(MainFormGuiTest, TheActionsMenuRunsTheMenuListAndTheLogLineOpensTheSystemLog)
{
    Make(1);
    EXPECT_FALSE(fForm->findChild<QToolButton*>(QStringLiteral("tbActions"))->isVisible());
    TearDown();

    fInstance = std::make_unique<TMainFormInstance>(1);
    RegisterActionClasses(*fInstance->GetFactory());
    testsupport::TRecordedAction::Register(*fInstance->GetFactory());
    testsupport::TActionRecorder::Instance().Clear();
    const Ref<IActionList> list = fInstance->GetFactory()->CreateActionList();
    Ref<IAction> jingle
        = testsupport::TRecordedAction::New(fInstance->Self(), QStringLiteral("jingle"));
    jingle->SetTitle(QStringLiteral("Station jingle"));
    list->Add(jingle);
    list->Add(Ref<IAction>(NewObject<TDummyAction>(fInstance->Self())));
    list->Add(testsupport::TRecordedAction::New(fInstance->Self(), QStringLiteral("news")));
    QDir().mkpath(fInstance->GetRootFolder() + QStringLiteral("config"));
    SaveStandardActionList(fInstance->Self(), salMenu, list);
    fForm = std::make_unique<TAutoMainForm>(
        fInstance->Self(), fInstance->MakeEngine(), DefaultMainFormPanels());
    fForm->show();
    auto* button = fForm->findChild<QToolButton*>(QStringLiteral("tbActions"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    const QList<QAction*> items = button->menu()->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), QStringLiteral("Station jingle"));
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_EQ(items[2]->text(), QStringLiteral("Record"));
    items[2]->trigger();
    EXPECT_TRUE(testsupport::WaitFor([] {
        return testsupport::TActionRecorder::Instance().Names() == QStringList { "news" };
    })) << testsupport::TActionRecorder::Instance().Names().join(", ").toStdString();

    QTest::mouseDClick(fForm->StatusBar().Panel(0), Qt::LeftButton);
    ASSERT_NE(fForm->Menus().SystemLogWindow(), nullptr);
    EXPECT_TRUE(ServeEventsUntil([&] { return fForm->Menus().SystemLogWindow()->isVisible(); }));
}

// A report written through the crash reporter's hook, the way start-up connects it.
bool WriteTestBugReport(const QString& iReason, QString& oFileName)
{
    oFileName = QDir::temp().filePath(QStringLiteral("quorvane-test-bugreport.txt"));
    QFile file(oFileName);
    return file.open(QIODevice::WriteOnly) && file.write(iReason.toUtf8()) > 0;
}

TEST_F(MainFormGuiTest, GenerateBugReportSaysWhereTheReportIs)
{
    Make(1);
    QStringList information;
    SetInformationSink([&](const QString& iText) { information.append(iText); });
    SetBugReportHook(&WriteTestBugReport);
    QAction* action = fForm->findChild<QAction*>(QStringLiteral("acBugReport"));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), QStringLiteral("Generate Bug Report"));
    action->trigger();
    SetBugReportHook(nullptr);
    SetInformationSink({});
    ASSERT_EQ(information.size(), 1);
    EXPECT_TRUE(information[0].contains(QStringLiteral("quorvane-test-bugreport.txt")))
        << information[0].toStdString();
    QFile::remove(QDir::temp().filePath(QStringLiteral("quorvane-test-bugreport.txt")));
}

TEST_F(MainFormGuiTest, ADoubleClickOnTheOnAirPanelTogglesTheMode)
{
    Make(1);
    fForm->show();
    ASSERT_FALSE(fInstance->GetOnAir());
    QTest::mouseDClick(fForm->StatusBar().Panel(1), Qt::LeftButton);
    EXPECT_TRUE(ServeEventsUntil([&] { return fInstance->GetOnAir(); }));
    QTest::mouseDClick(fForm->StatusBar().Panel(1), Qt::LeftButton);
    EXPECT_TRUE(ServeEventsUntil([&] { return !fInstance->GetOnAir(); }));
}

} // namespace
