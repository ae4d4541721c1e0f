// The item properties dialog on the real class factory, playlist items and remote
// controller: the tabs its registered pages give each kind of item, the commit rules (a
// clone until OK, the warnings box, the one broadcast), the extra PFL windows with and
// without the single-dialog option, the remote EXTRAPFL commands, and an edit of the item
// a playing player holds (manual clock).

#include "../GuiFixture.h"
#include "../ModalAnswer.h"
#include "playout/PlaybackControlTestSupport.h"
#include "playout/ToneAnalysis.h"
#include "support/QtPrinters.h"

#include "gui/editors/EditPlaylistItemForm.h"
#include "gui/editors/EditPlaylistItemPageAdapter.h"
#include "gui/editors/EditPlaylistItemWindows.h"
#include "gui/editors/GeneralEditPlaylistItemPageForm.h"

#include "gui/framework/CoreGUIModule.h"

#include "playout/PlaybackControl.h"

#include "app/RemoteController.h"
#include "audio/ItemAudioServices.h"
#include "playlist/AutoHookContainerPlaylistItem.h"

#include "core/MessageDispatcherIntf.h"
#include "core/UpdateScope.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>

namespace {

using TItemTest = std::function<bool(const Ref<IPlaylistItem>& iItem)>;
using TItemEdit = std::function<void(const Ref<IPlaylistItem>& iItem)>;

// A page of the test's own for a tab whose page is built elsewhere: it accepts the items
// the test says and writes what the test says on commit.
class TTestPage : public TBaseEditPlaylistItemPageForm {
public:
    TTestPage(QWidget* iOwner, const Ref<IInstanceData>& iInstance, const TFormClass* iClass,
        TItemTest iSupports, TItemEdit iSave, bool iDefaultPlayback)
        : TBaseEditPlaylistItemPageForm(iOwner, iInstance, iClass)
        , fSupports(std::move(iSupports))
        , fSave(std::move(iSave))
        , fDefaultPlayback(iDefaultPlayback)
    {
    }
    bool SupportsItem(const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>&) override
    {
        return fSupports(iItem);
    }
    bool IsDefaultPlaybackPage() const override { return fDefaultPlayback; }

protected:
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

class EditPlaylistItemFormTest : public ::testing::Test {
protected:
    EditPlaylistItemFormTest()
    {
        EnsureWidgetApplication();
        InstallItemAudioCreators();
        fInstance.CreateServices();
        fDevice = playbacktest::AddManualOutput(fInstance);
        fInstance.fConfig->WriteString(QStringLiteral("Quorvane"), QStringLiteral("Playlist0"),
            QStringLiteral("PrebufferCount"), QStringLiteral("0"));
        fModule = Ref<TCoreGUIModule>(NewObject<TCoreGUIModule>(Instance()));
        fInstance.fModules->Add(Ref<IModule>(fModule.get()));
        fModule->Initialize();
        fInstance.fRemoteController = Ref<IRemoteController>(
            static_cast<IRemoteController*>(NewObject<TRemoteController>(Instance())));
        // The pages in the order the program files them, all at factory priority 0.
        RegisterEditPlaylistItemPages(*Factory());
        AddPage("File", "Audio File", 1, [](const Ref<IPlaylistItem>& i) { return i->IsFile(); });
        AddPage(
            "Playback", "Playback", 2, [](const Ref<IPlaylistItem>& i) { return i->IsPlayable(); });
        AddPage(
            "CueEditor", "Cue Editor", 100,
            [](const Ref<IPlaylistItem>& i) { return i->IsCueable(); }, {}, true);
        AddPage("Container", "Content", 1, [](const Ref<IPlaylistItem>& i) {
            return Supports<IContainerLikePlaylistItem>(i)
                && !Supports<IRegionContainerPlaylistItem>(i);
        });
        AddPage("AutoHookContainer", "Hook Container", 1, [](const Ref<IPlaylistItem>& i) {
            return bool(Supports<IAutoHookContainerPlaylistItem>(i));
        });
        fItem = NewToneItem(QStringLiteral("Golden Hour"));
    }
    ~EditPlaylistItemFormTest() override
    {
        for (TEditPlaylistItemForm* form : TEditPlaylistItemForm::OpenForms())
            form->deleteLater();
        Settle();
        fControl = nullptr;
        fItem = nullptr;
        fInstance.fRemoteController = nullptr;
        fModule->Finalize();
        fInstance.fModules->Clear();
        fInstance.ReleaseServices();
        ItemAudioCreators() = TItemAudioCreators();
    }

    Ref<IInstanceData> Instance() { return Ref<IInstanceData>(&fInstance); }
    Ref<IFactory> Factory() { return fInstance.fFactory.Get(); }

    void AddPage(const char* iID, const char* iCaption, int iPriority, TItemTest iSupports,
        TItemEdit iSave = {}, bool iDefaultPlayback = false)
    {
        TFormClass& c = fClasses.emplace_back();
        c.ID = QLatin1String(iID);
        c.Description = QLatin1String(iCaption);
        c.Priority = iPriority;
        c.Parent = &TBaseEditPlaylistItemPageForm::Class();
        const TFormClass* self = &c;
        c.Create = [=, this](QWidget* iOwner, const Ref<IInstanceData>& iInstance) {
            return new TTestPage(
                iOwner, iInstance, self, iSupports,
                [this, id = QLatin1String(iID)](const Ref<IPlaylistItem>& iItem) {
                    if (const auto found = fSaves.find(id); found != fSaves.end())
                        found->second(iItem);
                },
                iDefaultPlayback);
        };
        RegisterEditPlaylistItemPage(*Factory(), c);
    }
    // A file item of a four-second tone file.
    Ref<IPlaylistItem> NewToneItem(const QString& iTitle)
    {
        const QString path = fInstance.fDir.File(QStringLiteral("tone.wav"));
        if (!QFile::exists(path)) {
            EXPECT_EQ(tonetest::MakeToneFile(path, 440, 4, playertest::kRate), QString());
        }
        Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(Instance()));
        TUpdateScope update(file.get());
        file->SetFilename(path);
        file->SetTitle(iTitle);
        file->SetArtist(QStringLiteral("The Tones"));
        file->SetDuration(4);
        update.End();
        return Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(file.get()));
    }
    std::unique_ptr<TEditPlaylistItemForm> Open(const Ref<IPlaylistItem>& iItem,
        TEditPlaylistItemOpenMode iMode = omDefault, bool iReadOnly = false)
    {
        return std::make_unique<TEditPlaylistItemForm>(nullptr, Instance(), iItem,
            Ref<IPlaylistItemMetadata>(), iMode, false, iReadOnly, true);
    }
    static QLineEdit* Title(TEditPlaylistItemForm& iForm)
    {
        return static_cast<TGeneralEditPlaylistItemPageForm*>(iForm.Page(QStringLiteral("General")))
            ->edTitle;
    }
    static int TabIndex(TEditPlaylistItemForm& iForm, const QString& iCaption)
    {
        for (int i = 0; i < iForm.pcMain->count(); ++i)
            if (iForm.pcMain->tabText(i) == iCaption)
                return i;
        return -1;
    }
    static void Settle()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
    static bool SettleUntil(const std::function<bool()>& iCondition)
    {
        return testsupport::WaitFor(
            [&] {
                QApplication::processEvents();
                return iCondition();
            },
            std::chrono::seconds(20));
    }
    playbacktest::TPlaybackTestInstance fInstance;
    Ref<playertest::TManualFileDevice> fDevice;
    Ref<TCoreGUIModule> fModule;
    std::deque<TFormClass> fClasses;
    std::map<QString, TItemEdit> fSaves;
    Ref<IPlaylistItem> fItem;
    Ref<TPlaybackControl> fControl;
};

TEST_F(EditPlaylistItemFormTest, TabsFollowThePagePrioritiesAndTheKindOfItem)
{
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
    form->LoadItem(Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(hooks.get())), {});
    const QStringList tabs = form->VisibleTabs();
    EXPECT_EQ(tabs.first(), QStringLiteral("General"));
    EXPECT_FALSE(tabs.contains(QStringLiteral("Audio File")));
    ASSERT_TRUE(tabs.contains(QStringLiteral("Content")));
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
    playback.reset();
    auto first = Open(fItem);
    EXPECT_EQ(first->pcMain->currentIndex(), 0);
    first->pcMain->setCurrentIndex(TabIndex(*first, QStringLiteral("Attributes")));
    first.reset();
    auto again = Open(fItem);
    EXPECT_EQ(again->pcMain->tabText(again->pcMain->currentIndex()), QStringLiteral("Attributes"));
    auto once = Open(fItem, omFirst);
    EXPECT_EQ(once->pcMain->currentIndex(), 0);
}

TEST_F(EditPlaylistItemFormTest, OnlyACommitCopiesTheCloneAndItBroadcastsOnce)
{
    TMessageRecorder recorder(fInstance.GetMessageDispatcher().get());
    fInstance.GetMessageDispatcher()->SubscribeToMessage(
        recorder.Handle(), QStringLiteral("AFTEREDITPLAYLISTITEM"));
    const QString hash = fItem->GetHash();

    auto form = Open(fItem);
    QTest::keyClicks(Title(*form), QStringLiteral(" Remix"));
    EXPECT_EQ(form->Presenter().ClonedItem()->GetTitle(), QStringLiteral("Golden Hour Remix"));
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
    form = Open(fItem);
    form->show();
    QTest::keyClicks(Title(*form), QStringLiteral(" Remix"));
    QString box;
    AnswerChoiceBox(QStringLiteral("Cancel"), &box);
    form->OkClick();
    EXPECT_TRUE(box.contains(QStringLiteral("Warnings"))) << box.toStdString();
    EXPECT_TRUE(box.contains(QStringLiteral("Filename/URL must not be empty.")))
        << box.toStdString();
    EXPECT_EQ(fItem->GetHash(), hash);
    EXPECT_TRUE(form->isVisible());
    AnswerChoiceBox(QStringLiteral("Ignore"), &box);
    form->OkClick();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(fItem->GetTitle(), QStringLiteral("Golden Hour Remix"));
    EXPECT_TRUE(fItem->AsFile()->GetFilename().isEmpty());
    ASSERT_TRUE(
        SettleUntil([&] { return recorder.Count(QStringLiteral("AFTEREDITPLAYLISTITEM")) > 0; }));
    Settle();
    EXPECT_EQ(recorder.Count(QStringLiteral("AFTEREDITPLAYLISTITEM")), 1);
}

TEST_F(EditPlaylistItemFormTest, ASaveHandlerVetoKeepsTheDialogButTheItemIsCopied)
{
    auto form = Open(fItem);
    int saves = 0;
    form->OnSave = [&](TEditPlaylistItemForm*, bool& ioAllowed) {
        ++saves;
        ioAllowed = false;
    };
    form->show();
    Title(*form)->setText(QStringLiteral("Vetoed"));
    form->OkClick();
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(fItem->GetTitle(), QStringLiteral("Vetoed"));
}

TEST_F(EditPlaylistItemFormTest, ExtraPFLWindowsAndTheSingleDialogOption)
{
    TEditPlaylistItemWindows windows;
    const Ref<IPlaylistItem> other = NewToneItem(QStringLiteral("Other"));
    windows.Show(nullptr, Instance(), fItem, false, {});
    windows.Show(nullptr, Instance(), fItem, false, {});
    EXPECT_EQ(TEditPlaylistItemForm::OpenForms().size(), 2)
        << "without the option, also for the same item";
    windows.Close(fItem);
    windows.Close(fItem);
    EXPECT_TRUE(TEditPlaylistItemForm::OpenForms().isEmpty());

    fInstance.fOptions.Include(goSinglePropertiesDialog);
    windows.Show(nullptr, Instance(), fItem, false, {});
    windows.Show(nullptr, Instance(), other, false, {});
    ASSERT_EQ(TEditPlaylistItemForm::OpenForms().size(), 1);
    EXPECT_EQ(TEditPlaylistItemForm::OpenForms().first()->Presenter().OpenMode(), omPlayback);
    EXPECT_FALSE(TEditPlaylistItemForm::OpenForms().first()->pnlPreviousNext->isVisibleTo(
        TEditPlaylistItemForm::OpenForms().first()));
    windows.Close(fItem);

    SetEditPlaylistItemWindows(&windows);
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
    Title(*form)->setText(QStringLiteral("Saved From Afar"));
    remotes->ExecuteCommand(QStringLiteral("EXTRAPFL SAVE"));
    ASSERT_TRUE(SettleUntil([&] { return TEditPlaylistItemForm::OpenForms().isEmpty(); }))
        << "a saved extra PFL window closes";
    EXPECT_EQ(fItem->GetTitle(), QStringLiteral("Saved From Afar"));

    auto readOnly = Open(fItem, omDefault, true);
    readOnly->show();
    EXPECT_FALSE(readOnly->btnOk->isEnabled());
    EXPECT_FALSE(readOnly->btnPrevious->isEnabled());
    EXPECT_FALSE(readOnly->btnNext->isEnabled());
    Title(*readOnly)->setText(QStringLiteral("Never"));
    const QString hash = fItem->GetHash();
    remotes->ExecuteCommand(QStringLiteral("EXTRAPFL SAVE"));
    readOnly->OkClick();
    Settle();
    EXPECT_EQ(fItem->GetHash(), hash);
    EXPECT_TRUE(readOnly->isVisible());
    remotes->ExecuteCommand(QStringLiteral("EXTRAPFL CLOSE"));
    ASSERT_TRUE(SettleUntil([&] { return !readOnly->isVisible(); }));
    EXPECT_EQ(fItem->GetHash(), hash);
}

TEST_F(EditPlaylistItemFormTest, AModalDialogEndsWithItsButton)
{
    auto form = Open(fItem);
    Title(*form)->setText(QStringLiteral("Modal"));
    QTimer::singleShot(0, form.get(), [&] { form->OkClick(); });
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_EQ(fItem->GetTitle(), QStringLiteral("Modal"));
    EXPECT_FALSE(TEditPlaylistItemForm::OpenForms().isEmpty()) << "the caller frees it";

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
        const QString before = fItem->GetTitle();
        QTimer::singleShot(0, qApp, [&] {
            ASSERT_EQ(TEditPlaylistItemForm::OpenForms().size(), 1);
            TEditPlaylistItemForm* form = TEditPlaylistItemForm::OpenForms().first();
            EXPECT_EQ(form->Presenter().OpenMode(), omDefault);
            EXPECT_FALSE(form->pnlPreviousNext->isVisibleTo(form));
            Title(*form)->setText(title);
            ok ? form->OkClick() : form->CancelClick();
        });
        EXPECT_EQ(windows.EditModal(Instance(), fItem), ok);
        EXPECT_EQ(fItem->GetTitle(), ok ? title : before);
        EXPECT_TRUE(TEditPlaylistItemForm::OpenForms().isEmpty());
    }
}

TEST_F(EditPlaylistItemFormTest, PreviousAndNextCommitAndHandTheNeighbourIn)
{
    const Ref<IPlaylistItem> next = NewToneItem(QStringLiteral("Next One"));
    auto form = Open(fItem);
    form->OnLoadNext = [&](TEditPlaylistItemForm* iSender) { iSender->LoadItem(next, {}); };
    Title(*form)->setText(QStringLiteral("First One"));
    form->alNext->trigger();
    EXPECT_EQ(fItem->GetTitle(), QStringLiteral("First One"));
    EXPECT_EQ(Title(*form)->text(), QStringLiteral("Next One"));
    EXPECT_EQ(form->Item().get(), next.get());
    form->SetIsNew(true);
    EXPECT_FALSE(form->btnNext->isEnabled()) << "a new item cannot be left";
}

TEST_F(EditPlaylistItemFormTest, TheItemOfAPlayingPlayerIsEditedAndThePlayerHearsOfIt)
{
    fControl = Ref<TPlaybackControl>(NewObject<TPlaybackControl>(Instance(), 0));
    fControl->Add(Ref<IInterface>(fItem.get()));
    const Ref<IPlaylistPlayerControl> player = fControl->GetPlayer(0);
    player->OpenSync(fControl->GetItem(0), fControl->GetMetadata(0), {});
    player->Start();
    fDevice->PlaySeconds(1);
    ASSERT_TRUE(SettleUntil(
        [&] { return player->GetState() == psPlaying && player->GetPosition() > 0.5; }));

    TMessageRecorder recorder(fInstance.GetMessageDispatcher().get());
    Supports<IObservable>(player)->AddObserver(recorder.Handle());
    TEditPlaylistItemWindows windows;
    windows.Show(nullptr, Instance(), player->GetItem(), true, fControl->GetMetadata(0));
    TEditPlaylistItemForm* form = TEditPlaylistItemForm::OpenForms().first();
    Title(*form)->setText(QStringLiteral("Edited On Air"));
    form->OkClick();
    EXPECT_EQ(player->GetItem()->GetTitle(), QStringLiteral("Edited On Air"));
    EXPECT_TRUE(SettleUntil(
        [&] { return recorder.Count(QStringLiteral("PLAYERCONTROL_ITEMCHANGE")) > 0; }));
    const double before = player->GetPosition();
    fDevice->PlaySeconds(1);
    EXPECT_TRUE(SettleUntil([&] { return player->GetPosition() > before + 0.5; }))
        << "the player plays on";
    EXPECT_EQ(player->GetState(), psPlaying);
    Supports<IObservable>(player)->RemoveObserver(recorder.Handle());
}

} // namespace
