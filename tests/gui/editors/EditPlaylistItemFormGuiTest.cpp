// The item properties dialog on the real class factory, playlist items and remote
// controller: the tabs its registered pages give each kind of item, the commit rules (a
// clone until OK, the warnings box, the one broadcast), the extra PFL windows with and
// without the single-dialog option, the remote EXTRAPFL commands, and an edit of the item
// a playing player holds (manual clock).

#include "../GuiFixture.h"
#include "../ModalAnswer.h"
#include "../PlayoutGuiSupport.h"
#include "playout/PlaybackControlTestSupport.h"
#include "support/QtPrinters.h"

#include "gui/editors/EditPlaylistItemForm.h"
#include "gui/editors/EditPlaylistItemPages.h"
#include "gui/framework/EditPlaylistItemPageAdapter.h"
#include "gui/editors/EditPlaylistItemWindows.h"
#include "gui/editors/GeneralEditPlaylistItemPageForm.h"

#include "gui/framework/ConfirmationBox.h"
#include "gui/framework/CoreGUIModule.h"

#include "playout/PlaybackControl.h"
#include "playout/SourceControlIntf.h"

#include "app/RemoteController.h"
#include "audio/BassMetadataHandler.h"
#include "audio/ItemAudioServices.h"
#include "audio/intf/MetadataHandlerIntf.h"
#include "playlist/AutoHookContainerPlaylistItem.h"

#include "core/Exception.h"
#include "core/InstanceObject.h"
#include "core/MessageDispatcherIntf.h"
#include "core/UpdateScope.h"
#include "core/FactoryIntf.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cmath>

#include <deque>
#include <functional>

namespace {

using TItemTest = std::function<bool(const Ref<IPlaylistItem>& iItem)>;
using TItemEdit = std::function<void(const Ref<IPlaylistItem>& iItem)>;

// A page of the test's own for a tab whose page is built elsewhere: it accepts the items
// the test says and writes what the test says on commit.
class TTestPage : public TBaseEditPlaylistItemPageForm {
public:
    // Hands the class entry on to the base page and keeps the two functions and the flag, which
    // decide what the three overrides below answer.
    TTestPage(QWidget* iOwner, const Ref<IInstanceData>& iInstance, const TFormClass* iClass,
        TItemTest iSupports, TItemEdit iSave, bool iDefaultPlayback)
        : TBaseEditPlaylistItemPageForm(iOwner, iInstance, iClass)
        , fSupports(std::move(iSupports))
        , fSave(std::move(iSave))
        , fDefaultPlayback(iDefaultPlayback)
    {
    }
    // The metadata argument is ignored, so whether the tab shows depends on the item alone.
    bool SupportsItem(const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>&) override
    {
        return fSupports(iItem);
    }
    bool IsDefaultPlaybackPage() const override { return fDefaultPlayback; }

protected:
    // Writes into fItem, the item the base page holds, which in these tests is the dialog's clone.
    // The check on fSave matters because calling an empty std::function throws.
    void DoSave() override
    {
        if (fSave)
            fSave(fItem);
    }

private:
    TItemTest fSupports;
    TItemEdit fSave;
    bool fDefaultPlayback;
};

// Builds a complete playout instance for one test: services, a device on a manual clock, the GUI
// module, the remote controller and the registered pages. Tests open dialogs with Open() or
// through TEditPlaylistItemWindows, type into the title field and compare fItem with what it was
// before. The destructor takes everything down in an order that later steps depend on.
class EditPlaylistItemFormTest : public ::testing::Test {
protected:
    EditPlaylistItemFormTest()
    {
        // Widgets need a QApplication, so this comes before anything that could create one.
        EnsureWidgetApplication();
        // Fills a table that outlives the fixture; the destructor puts an empty one back.
        InstallItemAudioCreators();
        fInstance.CreateServices();
        // Playback time on this device moves on when a test calls PlaySeconds, so positions can be
        // checked against known numbers.
        fDevice = playbacktest::AddManualOutput(fInstance);
        fInstance.fConfig->WriteString(QStringLiteral("Quorvane"), QStringLiteral("Playlist0"),
            QStringLiteral("PrebufferCount"), QStringLiteral("0"));
        // The fixture keeps its own typed reference besides the one in the module list, so that
        // the destructor can call Finalize before the list is cleared.
        fModule = Ref<TCoreGUIModule>(NewObject<TCoreGUIModule>(Instance()));
        fInstance.fModules->Add(Ref<IModule>(fModule.get()));
        fModule->Initialize();
        fInstance.fRemoteController = Ref<IRemoteController>(
            static_cast<IRemoteController*>(NewObject<TRemoteController>(Instance())));
        // The pages in the order the program files them (the Playback page among them),
        // all at factory priority 0.
        RegisterEditPlaylistItemPages(*Factory());
        // The four test pages are told apart by ID. File and CueEditor accept the tone item, while
        // the two container pages refuse it because it is no container.
        AddPage("File", "Audio File", 1, [](const Ref<IPlaylistItem>& i) { return i->IsFile(); });
        // The final true makes this the default playback page, the tab on which a dialog opened
        // with omPlayback starts.
        AddPage(
            "CueEditor", "Cue Editor", 100,
            [](const Ref<IPlaylistItem>& i) { return i->IsCueable(); }, {}, true);
        // A region container is container-like too, so it has to be excluded by name to stay
        // without the Content tab. This page shares priority 1 with the hook page registered after
        // it, and the first test expects the later one directly in front.
        AddPage("Container", "Content", 1, [](const Ref<IPlaylistItem>& i) {
            return Supports<IContainerLikePlaylistItem>(i)
                && !Supports<IRegionContainerPlaylistItem>(i);
        });
        // The bool(...) turns the reference that Supports hands back into the plain yes or no that
        // TItemTest returns.
        AddPage("AutoHookContainer", "Hook Container", 1, [](const Ref<IPlaylistItem>& i) {
            return bool(Supports<IAutoHookContainerPlaylistItem>(i));
        });
        // Comes last because the tone file is written into the instance's folder and the item is
        // built on the instance set up above.
        fItem = NewToneItem(QStringLiteral("Golden Hour"));
    }
    // The loop ends because a dialog takes itself off OpenForms() when it is destroyed. A test may
    // therefore leave windows open, or fail halfway, without harm to the next one.
    ~EditPlaylistItemFormTest() override
    {
        // Freed here, not later: a dialog left to the event loop would outlive this
        // instance and answer the next test's commands.
        while (!TEditPlaylistItemForm::OpenForms().isEmpty())
            delete TEditPlaylistItemForm::OpenForms().first();
        // Delivers what the deleted dialogs left in the event queue while the services are still
        // there to answer it.
        Settle();
        // The references to the control, the item and the remote controller go before the module
        // is finalized and the services are released, so none of these objects is kept alive by
        // the fixture beyond them.
        fControl = nullptr;
        fItem = nullptr;
        fInstance.fRemoteController = nullptr;
        fModule->Finalize();
        fInstance.fModules->Clear();
        fInstance.ReleaseServices();
        // Assigning a default-constructed value undoes InstallItemAudioCreators().
        ItemAudioCreators() = TItemAudioCreators();
    }

    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }
    Ref<IFactory> Factory() { return fInstance.fFactory.Get(); }

    // Registers a page class whose Create builds a TTestPage. What such a page writes on commit is
    // looked up in fSaves by its ID at that moment, so a test can set or replace the handler after
    // registration.
    void AddPage(const char* iID, const char* iCaption, int iPriority, TItemTest iSupports,
        TItemEdit iSave = {}, bool iDefaultPlayback = false)
    {
        // Create keeps a pointer to this entry. A deque leaves its elements in place when it grows
        // at the end, whereas a vector could move them and leave the pointers of earlier pages
        // dangling.
        TFormClass& c = fClasses.emplace_back();
        c.ID = QLatin1String(iID);
        c.Description = QLatin1String(iCaption);
        c.Priority = iPriority;
        c.Parent = &TBaseEditPlaylistItemPageForm::Class();
        const TFormClass* self = &c;
        // The copy capture takes iID as a bare pointer, and QLatin1String does not copy the
        // characters either. The ID must therefore be a string literal or live as long as the
        // fixture.
        c.Create = [=, this](QWidget* iOwner, const Ref<IInstanceData>& iInstance) {
            return new TTestPage(
                iOwner, iInstance, self, iSupports,
                [this, id = QLatin1String(iID)](const Ref<IPlaylistItem>& iItem) {
                    // A page without an entry in fSaves writes nothing, which is the normal case;
                    // the warnings test is the one that adds an entry, for "File".
                    if (const auto found = fSaves.find(id); found != fSaves.end())
                        found->second(iItem);
                },
                iDefaultPlayback);
        };
        RegisterEditPlaylistItemPage(*Factory(), c);
    }
    // A file item of a tone file (four seconds of WAV unless told).
    Ref<IPlaylistItem> NewToneItem(const QString& iTitle, double iSeconds = 4,
        const QString& iExtension = QStringLiteral("wav"))
    {
        // The artist is fixed to "The Tones", which is why the window title of the fixture's item
        // reads "Golden Hour - The Tones".
        return playoutguitest::NewToneItem(
            Instance(), fInstance.fDir, iTitle, iSeconds, QStringLiteral("The Tones"), iExtension);
    }
    // Builds a dialog that the test owns, without showing it. A commit or cancel hides it but does
    // not free it, so a test can go on asking it questions afterwards.
    std::unique_ptr<TEditPlaylistItemForm> Open(const Ref<IPlaylistItem>& iItem,
        TEditPlaylistItemOpenMode iMode = omDefault, bool iReadOnly = false, bool iEndMon = false)
    {
        // The order of the flags differs from Open(): the constructor takes the end monitor before
        // read-only. Open(item, omPlayback, false, true) is thus a writable dialog with the end
        // monitor.
        return std::make_unique<TEditPlaylistItemForm>(nullptr, Instance(), iItem,
            Ref<IPlaylistItemMetadata>(), iMode, iEndMon, iReadOnly, true);
    }
    // Returns the title field of the real General page. A change of its text reaches the clone at
    // once, before any commit.
    static QLineEdit* Title(TEditPlaylistItemForm& iForm)
    {
        // The cast is not checked at run time. It holds because "General" is registered by the
        // program's own pages and no AddPage call uses that ID.
        return static_cast<TGeneralEditPlaylistItemPageForm*>(iForm.Page(QStringLiteral("General")))
            ->edTitle;
    }
    // Finds hidden tabs as well, since a tab that is not visible still counts in the tab control.
    // Gives -1 when no tab has the caption.
    static int TabIndex(TEditPlaylistItemForm& iForm, const QString& iCaption)
    {
        for (int i = 0; i < iForm.pcMain->count(); ++i)
            if (iForm.pcMain->tabText(i) == iCaption)
                return i;
        return -1;
    }
    // Runs several passes because handling one event can post another. It has no condition to wait
    // for, so it suits checks that something does not happen or does not happen twice.
    static void Settle()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
    // Serves events until the condition holds and reports whether it did. Callers assert on the
    // result, as the lines that follow rely on the condition.
    static bool SettleUntil(const std::function<bool()>& iCondition)
    {
        return ServeEventsUntil(iCondition);
    }
    // Declared first and so destroyed last: the members below may still refer to the instance when
    // they go.
    playbacktest::TPlaybackTestInstance fInstance;
    Ref<playertest::TManualFileDevice> fDevice;
    Ref<TCoreGUIModule> fModule;
    // Owns the class entries to which the registered pages' Create functions point, so it must
    // live as long as the factory is used.
    std::deque<TFormClass> fClasses;
    // The save handlers of the test pages, keyed by page ID.
    std::map<QString, TItemEdit> fSaves;
    Ref<IPlaylistItem> fItem;
    // Set only by the test with a playing player; null in the others.
    Ref<TPlaybackControl> fControl;
};

TEST_F(EditPlaylistItemFormTest, TabsFollowThePagePrioritiesAndTheKindOfItem)
{
    // With a colour set, the text of pnlColor is empty. The check after show() makes sure that it
    // stays so.
    fItem->SetColor(0x3CB371);
    auto form = Open(fItem);
    EXPECT_EQ(form->VisibleTabs(),
        QStringList({ "General", "Audio File", "Playback", "Attributes", "Cue Editor" }));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Golden Hour - The Tones"));
    form->show();
    Settle();
    EXPECT_EQ(static_cast<TGeneralEditPlaylistItemPageForm*>(form->Page(QStringLiteral("General")))
                  ->pnlColor->text(),
        QString())
        << "showing the dialog translates no page text a second time";

    Ref<TAutoHookContainerPlaylistItem> hooks(
        NewObject<TAutoHookContainerPlaylistItem>(Instance()));
    // The same dialog is given an item of another kind and has to work out its tabs anew. A hook
    // container is no file but is container-like, so Audio File goes while Hook Container and
    // Content come.
    form->LoadItem(Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(hooks.get())), {});
    const QStringList tabs = form->VisibleTabs();
    EXPECT_EQ(tabs.first(), QStringLiteral("General"));
    EXPECT_FALSE(tabs.contains(QStringLiteral("Audio File")));
    ASSERT_TRUE(tabs.contains(QStringLiteral("Content")));
    // This also proves that Hook Container is there. If it were missing, indexOf would give -1 and
    // the sum 0, but index 0 belongs to General.
    EXPECT_EQ(
        tabs.indexOf(QStringLiteral("Hook Container")) + 1, tabs.indexOf(QStringLiteral("Content")))
        << tabs.join(QLatin1Char(',')).toStdString();
    // Hidden tabs are hidden in the tab control as well.
    EXPECT_FALSE(form->pcMain->isTabVisible(TabIndex(*form, QStringLiteral("Audio File"))));

    // A dialog opened for playback shows the cue editor; one of the default mode the tab
    // that was active when the last one closed.
    auto playback = Open(fItem, omPlayback);
    EXPECT_EQ(
        playback->pcMain->tabText(playback->pcMain->currentIndex()), QStringLiteral("Cue Editor"));
    // This dialog closes on the Cue Editor tab, yet the next one of the default mode starts on the
    // first tab: a playback dialog does not leave its tab to the default mode.
    playback.reset();
    auto first = Open(fItem);
    EXPECT_EQ(first->pcMain->currentIndex(), 0);
    first->pcMain->setCurrentIndex(TabIndex(*first, QStringLiteral("Attributes")));
    first.reset();
    auto again = Open(fItem);
    EXPECT_EQ(again->pcMain->tabText(again->pcMain->currentIndex()), QStringLiteral("Attributes"));
    // Attributes is the remembered tab at this point, so index 0 shows that omFirst disregards it.
    auto once = Open(fItem, omFirst);
    EXPECT_EQ(once->pcMain->currentIndex(), 0);
}

TEST_F(EditPlaylistItemFormTest, OnlyACommitCopiesTheCloneAndItBroadcastsOnce)
{
    TMessageRecorder recorder(fInstance.GetMessageDispatcher().get());
    fInstance.GetMessageDispatcher()->SubscribeToMessage(
        recorder.Handle(), QStringLiteral("AFTEREDITPLAYLISTITEM"));
    // The hash stands for the item's whole content. If it is equal later, nothing was copied back.
    const QString hash = fItem->GetHash();

    auto form = Open(fItem);
    // The keys go in behind the existing text, so "Golden Hour" becomes "Golden Hour Remix" and
    // not " Remix" alone.
    QTest::keyClicks(Title(*form), QStringLiteral(" Remix"));
    EXPECT_EQ(form->Presenter().ClonedItem()->GetTitle(), QStringLiteral("Golden Hour Remix"));
    // The clone changes at once, but the caption follows through the event loop and has to be
    // waited for.
    ASSERT_TRUE(SettleUntil([&] {
        return form->windowTitle().startsWith(QStringLiteral("Golden Hour Remix"));
    })) << "the caption follows the clone";
    form->CancelClick();
    form.reset();
    EXPECT_EQ(fItem->GetHash(), hash);

    // A page whose save leaves the item inconsistent: the warnings box; "Cancel" copies
    // nothing and keeps the dialog, "Ignore" commits.
    fSaves[QStringLiteral("File")]
        = [](const Ref<IPlaylistItem>& iItem) { iItem->AsFile()->SetFilename(QString()); };
    // The cancelled edit left the item as it was, so typing the same keys gives the same title
    // again.
    form = Open(fItem);
    form->show();
    QTest::keyClicks(Title(*form), QStringLiteral(" Remix"));
    QString box;
    // The answer has to be arranged before the click, because OkClick() returns only after the box
    // has been answered.
    AnswerChoiceBox(QStringLiteral("Cancel"), &box);
    form->OkClick();
    EXPECT_TRUE(box.contains(QStringLiteral("Warnings"))) << box.toStdString();
    EXPECT_TRUE(box.contains(QStringLiteral("Filename/URL must not be empty.")))
        << box.toStdString();
    EXPECT_EQ(fItem->GetHash(), hash);
    EXPECT_TRUE(form->isVisible());
    // The second attempt runs the page's save again, which empties the file name again, so the box
    // comes back and needs its own answer.
    AnswerChoiceBox(QStringLiteral("Ignore"), &box);
    form->OkClick();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(fItem->GetTitle(), QStringLiteral("Golden Hour Remix"));
    EXPECT_TRUE(fItem->AsFile()->GetFilename().isEmpty());
    ASSERT_TRUE(
        SettleUntil([&] { return recorder.Count(QStringLiteral("AFTEREDITPLAYLISTITEM")) > 0; }));
    // The wait above ends at the first message. These extra passes give a second one the chance to
    // arrive before the count is checked.
    Settle();
    // One message for three attempts: the cancelled dialog and the OK stopped at the warnings box
    // sent none.
    EXPECT_EQ(recorder.Count(QStringLiteral("AFTEREDITPLAYLISTITEM")), 1);
}

// The save handler is asked before anything is copied: its veto keeps the dialog open
// with the item and the other windows as they were.
TEST_F(EditPlaylistItemFormTest, ASaveHandlerVetoCopiesAndBroadcastsNothing)
{
    TMessageRecorder recorder(fInstance.GetMessageDispatcher().get());
    fInstance.GetMessageDispatcher()->SubscribeToMessage(
        recorder.Handle(), QStringLiteral("AFTEREDITPLAYLISTITEM"));
    auto form = Open(fItem);
    int saves = 0;
    bool allow = false;
    QString seen;
    // The handler reads allow by reference, so the test can change the verdict between two clicks.
    // It also notes the title the item has when it is asked, which shows that the copy comes
    // later.
    form->OnSave = [&](TEditPlaylistItemForm*, bool& ioAllowed) {
        ++saves;
        seen = fItem->GetTitle();
        ioAllowed = allow;
    };
    form->show();
    Title(*form)->setText(QStringLiteral("Vetoed"));
    form->btnOk->click();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(seen, QStringLiteral("Golden Hour")) << "asked before the copy";
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(fItem->GetTitle(), QStringLiteral("Golden Hour"));
    allow = true;
    form->btnOk->click();
    EXPECT_EQ(fItem->GetTitle(), QStringLiteral("Vetoed"));
    ASSERT_TRUE(
        SettleUntil([&] { return recorder.Count(QStringLiteral("AFTEREDITPLAYLISTITEM")) > 0; }));
    Settle();
    EXPECT_EQ(recorder.Count(QStringLiteral("AFTEREDITPLAYLISTITEM")), 1)
        << "only the commit that copied";
}

// An item changed by someone else while the dialog was open: the user is asked before
// the dialog's edit overwrites that change; an item changed by the dialog's own commit
// asks nothing.
TEST_F(EditPlaylistItemFormTest, AnItemChangedMeanwhileIsOverwrittenOnlyWhenTheUserSaysSo)
{
    QStringList questions;
    bool answer = false;
    // Replaces the question box by a function that records the text and returns the current value
    // of answer, so no box has to be clicked.
    SetConfirmationAnswerer([&](const QString& iText) {
        questions << iText;
        return answer;
    });
    auto form = Open(fItem);
    // Next commits and then asks this handler for another item. As it loads none, the dialog stays
    // on the same item and can commit once more.
    form->OnLoadNext = [](TEditPlaylistItemForm*) {};
    form->show();
    // Changes the item itself behind the dialog's back; the clone still has the old artist.
    fItem->SetArtist(QStringLiteral("Changed Elsewhere"));
    Title(*form)->setText(QStringLiteral("Mine"));
    form->btnOk->click();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].contains(QStringLiteral("changed elsewhere")))
        << questions[0].toStdString();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(fItem->GetTitle(), QStringLiteral("Golden Hour"));
    // The refused overwrite keeps the other change whole. The dialog's title was not merged in
    // either.
    EXPECT_EQ(fItem->GetArtist(), QStringLiteral("Changed Elsewhere"));
    answer = true;
    // The refusal did not settle the conflict, so the next commit asks again, and this time by way
    // of Next instead of OK.
    form->alNext->trigger();
    EXPECT_EQ(questions.size(), 2);
    EXPECT_EQ(fItem->GetTitle(), QStringLiteral("Mine"));
    Title(*form)->setText(QStringLiteral("Mine Again"));
    form->btnOk->click();
    // After its own commit the dialog has to compare with the item as it has just written it. If
    // it still compared with the state at opening, it would ask a third time.
    EXPECT_EQ(questions.size(), 2) << "the dialog's own commit is no change elsewhere";
    EXPECT_EQ(fItem->GetTitle(), QStringLiteral("Mine Again"));
    // The answerer refers to local variables of this test and must be taken out before they go out
    // of scope.
    SetConfirmationAnswerer({});
}

TEST_F(EditPlaylistItemFormTest, ExtraPFLWindowsAndTheSingleDialogOption)
{
    TEditPlaylistItemWindows windows;
    const Ref<IPlaylistItem> other = NewToneItem(QStringLiteral("Other"));
    windows.Show(nullptr, Instance(), fItem, false, {});
    windows.Show(nullptr, Instance(), fItem, false, {});
    EXPECT_EQ(TEditPlaylistItemForm::OpenForms().size(), 2)
        << "without the option, also for the same item";
    // Closed once for each of the two windows that were opened for this item.
    windows.Close(fItem);
    windows.Close(fItem);
    EXPECT_TRUE(TEditPlaylistItemForm::OpenForms().isEmpty());

    fInstance.fOptions.Include(goSinglePropertiesDialog);
    windows.Show(nullptr, Instance(), fItem, false, {});
    windows.Show(nullptr, Instance(), other, false, {});
    // The second Show is for another item, and still there is a single window: the option limits
    // the dialogs as a whole, not those per item.
    ASSERT_EQ(TEditPlaylistItemForm::OpenForms().size(), 1);
    EXPECT_EQ(TEditPlaylistItemForm::OpenForms().first()->Presenter().OpenMode(), omPlayback);
    EXPECT_FALSE(TEditPlaylistItemForm::OpenForms().first()->pnlPreviousNext->isVisibleTo(
        TEditPlaylistItemForm::OpenForms().first()));
    windows.Close(fItem);

    // ToggleEditPlaylistItem is a free function that works on the windows object registered here.
    // The object is local, so the registration is withdrawn at the end of the test.
    SetEditPlaylistItemWindows(&windows);
    // The first call opens the window, the same call again closes it. The true asks for the end
    // monitor, which the dialog reports through EndMon().
    ToggleEditPlaylistItem(nullptr, Instance(), fItem, true, {});
    EXPECT_TRUE(windows.IsOpen(fItem));
    EXPECT_TRUE(TEditPlaylistItemForm::OpenForms().first()->EndMon());
    ToggleEditPlaylistItem(nullptr, Instance(), fItem, true, {});
    EXPECT_FALSE(windows.IsOpen(fItem));
    SetEditPlaylistItemWindows(nullptr);
}

TEST_F(EditPlaylistItemFormTest, RemoteSaveCommitsExceptInAReadOnlyDialog)
{
    const Ref<IRemoteController> remotes = fInstance.fRemoteController;
    TEditPlaylistItemWindows windows;
    windows.Show(nullptr, Instance(), fItem, false, {});
    TEditPlaylistItemForm* form = TEditPlaylistItemForm::OpenForms().first();
    // Typed text alone changes the clone. It is the remote command below that has to bring it to
    // the item.
    Title(*form)->setText(QStringLiteral("Saved From Afar"));
    remotes->ExecuteCommand(QStringLiteral("EXTRAPFL SAVE"));
    // The command takes effect through the event loop. The window is then closed and freed, so the
    // form pointer must not be used after this point.
    ASSERT_TRUE(SettleUntil([&] { return TEditPlaylistItemForm::OpenForms().isEmpty(); }))
        << "a saved extra PFL window closes";
    EXPECT_EQ(fItem->GetTitle(), QStringLiteral("Saved From Afar"));

    auto readOnly = Open(fItem, omDefault, true);
    readOnly->show();
    EXPECT_FALSE(readOnly->btnOk->isEnabled());
    EXPECT_FALSE(readOnly->btnPrevious->isEnabled());
    EXPECT_FALSE(readOnly->btnNext->isEnabled());
    // The field of a read-only dialog can still be changed from code, which gives the save
    // attempts below something they could wrongly commit.
    Title(*readOnly)->setText(QStringLiteral("Never"));
    const QString hash = fItem->GetHash();
    remotes->ExecuteCommand(QStringLiteral("EXTRAPFL SAVE"));
    // Called directly because the button is disabled: the refusal has to sit in the commit itself
    // and not just in the button.
    readOnly->OkClick();
    // Lets the remote command arrive before the test claims that it did nothing.
    Settle();
    EXPECT_EQ(fItem->GetHash(), hash);
    EXPECT_TRUE(readOnly->isVisible());
    // Read-only blocks saving, not closing. The test owns this dialog, so it can still be asked
    // whether it is visible after it closed.
    remotes->ExecuteCommand(QStringLiteral("EXTRAPFL CLOSE"));
    ASSERT_TRUE(SettleUntil([&] { return !readOnly->isVisible(); }));
    EXPECT_EQ(fItem->GetHash(), hash);
}

TEST_F(EditPlaylistItemFormTest, AModalDialogEndsWithItsButton)
{
    auto form = Open(fItem);
    Title(*form)->setText(QStringLiteral("Modal"));
    // Queued before ShowModal(), which does not return until the dialog ends. The timer fires
    // inside the modal loop and presses the button from there.
    QTimer::singleShot(0, form.get(), [&] { form->OkClick(); });
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_EQ(fItem->GetTitle(), QStringLiteral("Modal"));
    EXPECT_FALSE(TEditPlaylistItemForm::OpenForms().isEmpty()) << "the caller frees it";

    // The same dialog runs a second time, so its modal result must be set afresh. The item keeps
    // "Modal" from the first round because this one is cancelled.
    Title(*form)->setText(QStringLiteral("Dropped"));
    QTimer::singleShot(0, form.get(), [&] { form->CancelClick(); });
    EXPECT_EQ(form->ShowModal(), mrCancel);
    EXPECT_EQ(fItem->GetTitle(), QStringLiteral("Modal"));
    form.reset();
    EXPECT_TRUE(TEditPlaylistItemForm::OpenForms().isEmpty());
}

// The seam's modal dialog: mode omDefault, no Previous and Next; OK commits, Cancel does
// not, and the dialog is gone after either.
TEST_F(EditPlaylistItemFormTest, TheSeamsModalDialogCommitsOnOkAndIsFreed)
{
    TEditPlaylistItemWindows windows;
    for (const bool ok : { true, false }) {
        SCOPED_TRACE(ok);
        const QString title = ok ? QStringLiteral("Modal Commit") : QStringLiteral("Cancelled");
        // In the second round this is "Modal Commit", the title the first round wrote, and
        // cancelling has to leave it.
        const QString before = fItem->GetTitle();
        // The timer hangs on the application because the dialog does not exist yet; EditModal()
        // creates it and runs its loop within the call.
        QTimer::singleShot(0, qApp, [&] {
            ASSERT_EQ(TEditPlaylistItemForm::OpenForms().size(), 1);
            TEditPlaylistItemForm* form = TEditPlaylistItemForm::OpenForms().first();
            EXPECT_EQ(form->Presenter().OpenMode(), omDefault);
            EXPECT_FALSE(form->pnlPreviousNext->isVisibleTo(form));
            Title(*form)->setText(title);
            ok ? form->OkClick() : form->CancelClick();
        });
        // True for OK and false for Cancel, so the return value equals the button pressed.
        EXPECT_EQ(windows.EditModal(Instance(), fItem), ok);
        EXPECT_EQ(fItem->GetTitle(), ok ? title : before);
        EXPECT_TRUE(TEditPlaylistItemForm::OpenForms().isEmpty());
    }
}

TEST_F(EditPlaylistItemFormTest, PreviousAndNextCommitAndHandTheNeighbourIn)
{
    const Ref<IPlaylistItem> next = NewToneItem(QStringLiteral("Next One"));
    auto form = Open(fItem);
    // The handler gets the dialog as its argument and hands it the neighbour. By then the edit of
    // the item being left has been committed.
    form->OnLoadNext = [&](TEditPlaylistItemForm* iSender) { iSender->LoadItem(next, {}); };
    Title(*form)->setText(QStringLiteral("First One"));
    form->alNext->trigger();
    EXPECT_EQ(fItem->GetTitle(), QStringLiteral("First One"));
    EXPECT_EQ(Title(*form)->text(), QStringLiteral("Next One"));
    EXPECT_EQ(form->Item().get(), next.get());
    form->SetIsNew(true);
    EXPECT_FALSE(form->btnNext->isEnabled()) << "a new item cannot be left";
}

// The dialog of a playlist window: not modal, Previous and Next walk the list the caller
// steps through; a new item opens on the first page, is placed once when accepted, and a
// refused placement keeps the dialog open.
TEST_F(EditPlaylistItemFormTest, ThePlaylistWindowsDialogIsNotModalAndStepsThroughTheList)
{
    TEditPlaylistItemWindows windows;
    const std::vector<Ref<IPlaylistItem>> list
        = { fItem, NewToneItem(QStringLiteral("Second")), NewToneItem(QStringLiteral("Third")) };
    TEditPlaylistItemNavigation navigation;
    navigation.Step = [&](const Ref<IPlaylistItem>& iFrom, bool iForward, Ref<IPlaylistItem>& oItem,
                          Ref<IPlaylistItemMetadata>&) {
        const auto at = std::find(list.begin(), list.end(), iFrom) - list.begin();
        // Steps in a ring of three. Going back adds 2, which is the same as taking 1 away but
        // never turns negative: from index 0 back gives (0 + 2) % 3 = 2, from index 1 back gives 3
        // % 3 = 0.
        oItem = list[static_cast<std::size_t>((at + (iForward ? 1 : 2)) % 3)];
        return true;
    };
    windows.ShowNavigable(nullptr, Instance(), fItem, nullptr, false, navigation);
    ASSERT_EQ(TEditPlaylistItemForm::OpenForms().size(), 1) << "shown without a modal loop";
    TEditPlaylistItemForm* form = TEditPlaylistItemForm::OpenForms().first();
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->isModal());
    EXPECT_EQ(form->Presenter().OpenMode(), omDefault);
    ASSERT_TRUE(form->btnNext->isEnabled());
    Title(*form)->setText(QStringLiteral("Edited First"));
    form->btnNext->click();
    EXPECT_EQ(fItem->GetTitle(), QStringLiteral("Edited First")) << "Next commits";
    EXPECT_EQ(form->Item().get(), list[1].get());
    // The dialog is on index 1 here. The first click goes back to 0, the second wraps round to 2.
    form->btnPrevious->click();
    form->btnPrevious->click();
    EXPECT_EQ(form->Item().get(), list[2].get()) << "wrapped back to the end";
    form->CancelClick();
    // A window opened this way belongs to itself and is freed through the event loop after
    // closing. The form pointer is dead from here until it is set again.
    ASSERT_TRUE(SettleUntil([&] { return TEditPlaylistItemForm::OpenForms().isEmpty(); }));

    const Ref<IPlaylistItem> fresh = NewToneItem(QStringLiteral("New One"));
    int placed = 0;
    bool room = false;
    // Called when a new item is accepted; its answer says whether the item found a place. room is
    // read by reference, so the second OK can succeed where the first was refused.
    navigation.AcceptNew = [&](const Ref<IPlaylistItem>& iItem) {
        EXPECT_EQ(iItem.get(), fresh.get());
        ++placed;
        return room;
    };
    windows.ShowNavigable(nullptr, Instance(), fresh, nullptr, true, navigation);
    form = TEditPlaylistItemForm::OpenForms().first();
    EXPECT_EQ(form->Presenter().OpenMode(), omFirst);
    form->OkClick();
    EXPECT_EQ(placed, 1);
    EXPECT_TRUE(form->isVisible()) << "nowhere to put it: the dialog stays";
    room = true;
    form->OkClick();
    // Counts the calls, not the successes: one refused and one accepted, with no further call
    // while the dialog closes.
    EXPECT_EQ(placed, 2);
    ASSERT_TRUE(SettleUntil([&] { return TEditPlaylistItemForm::OpenForms().isEmpty(); }));

    // The single-dialog option holds for the windows of a playlist too, not just for the extra PFL
    // windows. The window still open at the end is freed by the fixture's destructor.
    fInstance.fOptions.Include(goSinglePropertiesDialog);
    windows.ShowNavigable(nullptr, Instance(), fItem, nullptr, false, navigation);
    windows.ShowNavigable(nullptr, Instance(), list[1], nullptr, false, navigation);
    EXPECT_EQ(TEditPlaylistItemForm::OpenForms().size(), 1);
}

TEST_F(EditPlaylistItemFormTest, TheItemOfAPlayingPlayerIsEditedAndThePlayerHearsOfIt)
{
    fControl = Ref<TPlaybackControl>(NewObject<TPlaybackControl>(Instance(), 0));
    fControl->Add(Ref<IInterface>(fItem.get()));
    const Ref<IPlaylistPlayerControl> player = fControl->GetPlayer(0);
    player->OpenSync(fControl->GetItem(0), fControl->GetMetadata(0), {});
    player->Start();
    // The manual device has to be told to play. Without this call the position would stay put and
    // the wait below would fail.
    fDevice->PlaySeconds(1);
    ASSERT_TRUE(SettleUntil(
        [&] { return player->GetState() == psPlaying && player->GetPosition() > 0.5; }));

    TMessageRecorder recorder(fInstance.GetMessageDispatcher().get());
    // The item change is announced to the player's observers, so the recorder has to be added to
    // the player itself and not subscribed at the dispatcher.
    Supports<IObservable>(player)->AddObserver(recorder.Handle());
    TEditPlaylistItemWindows windows;
    // Edits the very item the player holds, together with the metadata the playlist keeps for it.
    windows.Show(nullptr, Instance(), player->GetItem(), true, fControl->GetMetadata(0));
    TEditPlaylistItemForm* form = TEditPlaylistItemForm::OpenForms().first();
    Title(*form)->setText(QStringLiteral("Edited On Air"));
    form->OkClick();
    EXPECT_EQ(player->GetItem()->GetTitle(), QStringLiteral("Edited On Air"));
    EXPECT_TRUE(SettleUntil(
        [&] { return recorder.Count(QStringLiteral("PLAYERCONTROL_ITEMCHANGE")) > 0; }));
    // Taken after the commit. Another second of device time must bring the position on by more
    // than half a second, which shows that the edit did not stop playback.
    const double before = player->GetPosition();
    fDevice->PlaySeconds(1);
    EXPECT_TRUE(SettleUntil([&] { return player->GetPosition() > before + 0.5; }))
        << "the player plays on";
    EXPECT_EQ(player->GetState(), psPlaying);
    // The recorder is a local object, so the player has to forget it before the test ends.
    Supports<IObservable>(player)->RemoveObserver(recorder.Handle());
}

TEST_F(EditPlaylistItemFormTest, ThePreviewPlaysPausesSeeksAndTheBarFollowsIt)
{
    auto form = Open(fItem);
    form->timPlayback->stop(); // the test moves the bar itself
    form->show();
    EXPECT_TRUE(form->pnlPlayback->isVisibleTo(form.get()));
    EXPECT_FALSE(form->tbPlaybackPosition->isEnabled());
    EXPECT_TRUE(form->btnEndMon->isEnabled());
    ASSERT_FALSE(form->Presenter().SourceControl()) << "no preview before it is asked for";

    form->btnPlayback->click();
    const Ref<ISourceControl> preview = form->Presenter().SourceControl();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->GetState(), scsPlaying);
    EXPECT_TRUE(preview->GetOptions().Contains(scoAutoFadeOut));
    EXPECT_TRUE(preview->GetOptions().Contains(scoAutoCueOut));
    EXPECT_TRUE(form->Presenter().Playback().Pausable);
    EXPECT_TRUE(form->tbPlaybackPosition->isEnabled());
    EXPECT_EQ(form->Page(QStringLiteral("CueEditor"))->SourceControl().get(), preview.get())
        << "every page gets the preview";
    EXPECT_NE(preview->GetItem().get(), fItem.get()) << "the preview plays the clone";

    // The timer moves the bar to the share played without seeking.
    fDevice->PlaySeconds(1.5);
    // The small margin below 1.5 leaves room for the position being reported in steps.
    ASSERT_TRUE(SettleUntil([&] { return preview->GetPosition() >= 1.45; }));
    const double played = preview->GetPosition();
    // Called by hand, as the dialog's own timer was stopped above.
    form->PlaybackTimer();
    // The bar counts thousandths of the length, rounded up. At 1.5 of 4 seconds that is 1.5 / 4 *
    // 1000 = 375.
    EXPECT_EQ(form->tbPlaybackPosition->value(), static_cast<int>(std::ceil(played / 4 * 1000)));
    EXPECT_GE(preview->GetPosition(), played) << "the timer's move does not seek";

    form->btnPlayback->click();
    EXPECT_EQ(preview->GetState(), scsPaused);
    EXPECT_FALSE(form->Presenter().Playback().Pausable);

    // A move of the user seeks to whole seconds of the share and plays; the last two
    // steps both mean the end.
    const struct {
        // A position is the share of the four seconds cut to whole seconds: 625 is 2.5 s and gives
        // 2, 999 is 3.996 s and gives 3, and 100 is 0.4 s and gives 0.
        int Bar;
        double Position;
    } seeks[] = { { 100, 0 }, { 625, 2 }, { 999, 3 }, { 1000, 4 }, { 1001, 4 } };
    for (const auto& seek : seeks) {
        // A slider reports a change only when its value differs from the current one. Moving it to
        // a neighbouring value first makes sure that the next call counts as a move.
        form->tbPlaybackPosition->setValue(seek.Bar == 100 ? 101 : seek.Bar - 1);
        form->tbPlaybackPosition->setValue(seek.Bar);
        EXPECT_NEAR(preview->GetPosition(), seek.Position, 0.01) << seek.Bar;
        EXPECT_EQ(preview->GetState(), scsPlaying) << seek.Bar;
        // Paused again so that the next round shows that the seek itself starts playback.
        preview->Pause();
    }

    // Loading another item drops the preview: the pages let go of it, the bar rests.
    form->LoadItem(NewToneItem(QStringLiteral("Next One")), {});
    EXPECT_FALSE(form->Presenter().SourceControl());
    // A page that kept its reference would go on showing and steering a preview of the item that
    // was left.
    EXPECT_FALSE(form->Page(QStringLiteral("CueEditor"))->SourceControl());
    EXPECT_EQ(form->tbPlaybackPosition->value(), 0);
    EXPECT_FALSE(form->tbPlaybackPosition->isEnabled());

    // A page asks for the preview and gets the one the dialog holds.
    const Ref<ISourceControl> asked
        = form->Page(QStringLiteral("CueEditor"))->OnGetPFLSourceControl();
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked.get(), form->Presenter().SourceControl().get());
    // Asking twice gives the same object, so a page cannot start a second preview beside the
    // first.
    EXPECT_EQ(form->Page(QStringLiteral("CueEditor"))->OnGetPFLSourceControl().get(), asked.get());
}

TEST_F(EditPlaylistItemFormTest, AnExtraPFLWindowStartsItsPreviewAsItOpens)
{
    // With the end monitor: ten seconds before the end, on the cue editor's tab.
    const Ref<IPlaylistItem> longer = NewToneItem(QStringLiteral("Longer"), 12);
    auto form = Open(longer, omPlayback, false, true);
    const Ref<ISourceControl> preview = form->Presenter().SourceControl();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->GetState(), scsPlaying);
    // Twelve seconds less the ten of the end monitor leaves a start at 2.
    EXPECT_NEAR(preview->GetPosition(), 2, 0.05);
    EXPECT_EQ(form->pcMain->tabText(form->pcMain->currentIndex()), QStringLiteral("Cue Editor"));
    EXPECT_TRUE(form->PlaybackError().isEmpty());
    // Closed before the next dialog opens, so that two previews do not share the device.
    form.reset();

    // Without it from the start; a dialog of another mode waits to be asked.
    form = Open(longer, omPlayback);
    ASSERT_TRUE(form->Presenter().SourceControl());
    EXPECT_NEAR(form->Presenter().SourceControl()->GetPosition(), 0, 0.05);
    form.reset();
    // The end monitor is asked for here as well, but the flag alone starts nothing; it is
    // omPlayback that does.
    EXPECT_FALSE(Open(longer, omFirst, false, true)->Presenter().SourceControl());

    // An item that builds no source: the error is kept for the user, the dialog stays
    // usable and holds no preview.
    fDevice->fOnBuild
        = [](const Ref<IPlaylistItem>&) { throw Exception(QStringLiteral("No source")); };
    // The failure happens while the dialog is being built. It must not leave the constructor as an
    // exception, as there would then be no dialog to edit in.
    form = Open(longer, omPlayback);
    EXPECT_EQ(form->PlaybackError(), QStringLiteral("Error starting playback: No source"));
    EXPECT_FALSE(form->Presenter().SourceControl());
    EXPECT_FALSE(form->tbPlaybackPosition->isEnabled());
    QString box;
    // Arranged before show(), because the kept error is put in front of the user once the dialog
    // is shown and the events run.
    AnswerMessageBox(QMessageBox::Ok, &box);
    form->show();
    ASSERT_TRUE(SettleUntil([&] { return !box.isEmpty(); }));
    EXPECT_EQ(box, QStringLiteral("Error starting playback: No source"));
    Title(*form)->setText(QStringLiteral("Still Editable"));
    form->OkClick();
    EXPECT_EQ(longer->GetTitle(), QStringLiteral("Still Editable"));
    fDevice->fOnBuild = nullptr;
}

TEST_F(EditPlaylistItemFormTest, ExportsAndReReadsWorkOnTheClone)
{
    // Registers the handler that reads and writes file metadata, before the dialog opens and works
    // out which exports apply.
    Factory()->RegisterClass(IMetadataHandler::IID,
        TInstanceObject::CreateAdapter(TBassMetadataHandler::ClassInfo()), 0);
    fItem->SetDatabaseID(QStringLiteral("4711"));
    auto form = Open(fItem);
    form->timPlayback->stop();
    form->show();
    EXPECT_FALSE(form->btnExport->isVisibleTo(form.get())) << "no export feature is enabled";
    const TEditPlaylistItemExports exports = form->Presenter().Exports();
    EXPECT_TRUE(exports.Tag && exports.QMD);
    EXPECT_FALSE(exports.Database);
    EXPECT_TRUE(form->miRereadFileTag->isEnabled());
    EXPECT_TRUE(form->miRereadQMD->isEnabled());
    EXPECT_FALSE(form->miRereadDatabase->isEnabled()) << "the item names no database";

    // The QMD file: written from the edited clone, read back into it; the item itself
    // waits for OK.
    Title(*form)->setText(QStringLiteral("Exported"));
    form->ExportQMDClick();
    EXPECT_EQ(form->btnExport->text(), QStringLiteral("Done"));
    // The side-car file is written next to the audio file, which lies in the instance's own
    // folder.
    EXPECT_FALSE(QDir(fInstance.fDir.Path()).entryList({ QStringLiteral("*.qmd") }).isEmpty());
    EXPECT_EQ(fItem->GetTitle(), QStringLiteral("Golden Hour"));
    Title(*form)->setText(QStringLiteral("Changed"));
    // The file on disk was written with database ID 4711. Giving the clone 4712 makes it possible
    // to tell whether the re-read brings the old ID back.
    form->Presenter().ClonedItem()->SetDatabaseID(QStringLiteral("4712"));
    form->miRereadQMD->trigger();
    EXPECT_EQ(Title(*form)->text(), QStringLiteral("Exported"));
    EXPECT_EQ(form->Presenter().ClonedItem()->GetDatabaseID(), QStringLiteral("4712"))
        << "a re-read keeps the database ID";
    ASSERT_TRUE(SettleUntil([&] { return form->btnExport->text() == QStringLiteral("Export..."); }))
        << "the caption comes back";

    // A remote command runs an entry that applies, also when the feature hides it.
    Title(*form)->setText(QStringLiteral("From Afar"));
    // Afterwards the title is changed and read back from the file. Only a file that the command
    // has just written can return "From Afar".
    fInstance.fRemoteController->ExecuteCommand(QStringLiteral("EXTRAPFL SAVE QMD"));
    ASSERT_TRUE(SettleUntil([&] { return form->btnExport->text() == QStringLiteral("Done"); }));
    Title(*form)->setText(QStringLiteral("Changed"));
    form->miRereadQMD->trigger();
    EXPECT_EQ(Title(*form)->text(), QStringLiteral("From Afar"));

    // The tag, written while the preview plays: the preview lets go of the file and then
    // plays on from where it was, also when the file takes no tag (WAV).
    const auto playThenExportTag = [&](const QString& iTitle) {
        form->PlaybackClick();
        fDevice->PlaySeconds(1);
        // Holding this reference keeps the old preview alive. Otherwise the new one could be
        // created at the same address, and the comparison of pointers below would mean nothing.
        const Ref<ISourceControl> before = form->Presenter().SourceControl();
        ASSERT_TRUE(SettleUntil([&] { return before->GetPosition() > 0.9; }));
        const double position = before->GetPosition();
        Title(*form)->setText(iTitle);
        form->ExportTagClick();
        const Ref<ISourceControl> after = form->Presenter().SourceControl();
        ASSERT_TRUE(after);
        EXPECT_NE(after.get(), before.get());
        EXPECT_EQ(after->GetState(), scsPlaying);
        // The new preview has to start where the old one stood. The clock does not move during the
        // export, so the tolerance covers rounding and not played time.
        EXPECT_NEAR(after->GetPosition(), position, 0.1);
        after->Pause();
    };
    QString box;
    // Arranged before the export, since the refusal for WAV is told to the user in a box.
    AnswerMessageBox(QMessageBox::Ok, &box);
    playThenExportTag(QStringLiteral("Untagged"));
    ASSERT_TRUE(SettleUntil([&] { return !box.isEmpty(); }));
    EXPECT_EQ(
        box, QStringLiteral("Writing file tag not supported for this file type or location."));

    const Ref<IPlaylistItem> mp3 = NewToneItem(QStringLiteral("MP3"), 4, QStringLiteral("mp3"));
    form->LoadItem(mp3, {});
    // The caption may still read "Done" from the QMD export. Without this wait the check after the
    // tag export could pass on the old text.
    ASSERT_TRUE(
        SettleUntil([&] { return form->btnExport->text() == QStringLiteral("Export..."); }));
    playThenExportTag(QStringLiteral("Tagged"));
    EXPECT_EQ(form->btnExport->text(), QStringLiteral("Done"));
    QProcess probe;
    // Reads the tag back with a separate program, ffprobe, which has to be installed. The options
    // make it print the bare title with neither section nor key.
    probe.start(QStringLiteral("ffprobe"),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
            QStringLiteral("format_tags=title"), QStringLiteral("-of"),
            QStringLiteral("default=nw=1:nk=1"), mp3->AsFile()->GetFilename() });
    ASSERT_TRUE(probe.waitForFinished(60000));
    // Trimmed because the output ends in a line break.
    EXPECT_EQ(QString::fromUtf8(probe.readAllStandardOutput()).trimmed(), QStringLiteral("Tagged"));
    // The same rule as for the QMD file: re-reading the tag leaves the clone's database ID alone.
    form->Presenter().ClonedItem()->SetDatabaseID(QStringLiteral("4713"));
    form->miRereadFileTag->trigger();
    EXPECT_EQ(form->Presenter().ClonedItem()->GetDatabaseID(), QStringLiteral("4713"));
    EXPECT_EQ(mp3->GetTitle(), QStringLiteral("MP3")) << "the item waits for OK";

    // A stream has neither tag nor side-car file.
    const Ref<IPlaylistItem> stream = NewToneItem(QStringLiteral("Stream"));
    // A URL in place of the file name is what makes this item a stream; it still starts out as an
    // ordinary tone item.
    stream->AsFile()->SetFilename(QStringLiteral("http://127.0.0.1:9/stream"));
    form->LoadItem(stream, {});
    EXPECT_FALSE(form->miExportTag->isEnabled());
    EXPECT_FALSE(form->miExportQMD->isEnabled());
}

} // namespace
