// The playlist page's tools in the database program's main window on a SQLite library made
// by the test, used as a user uses them: the Export button proposes the hour's name and
// writes the file that "Single Playlist..." of the Import menu loads into another hour;
// the Generate menu lists the station's templates with the assigned ones bold, and an
// entry of it generates the hour; "VT" records between the focused item and the next one
// and inserts the track after the first (asking before it skips the library import); an
// Insert entry puts a new item of its kind above the focused row after its properties
// dialog's OK, and "Mix Editor" opens the editor once on the selected rows.

#include "DBLibraryGuiTest.h"
#include "DBTestTemplates.h"
#include "../GuiApplication.h"
#include "../ModalAnswer.h"
#include "gui/database/dialogs/DBSchedulerParametersForm.h"
#include "gui/database/dialogs/DBPlaylistImportSelectFilesForm.h"
#include "../WaitExpect.h"
#include "../WhenShown.h"

#include "gui/database/DBMainActions.h"
#include "gui/database/DBMainForm.h"
#include "gui/database/common/DBImportFilesForm.h"
#include "gui/database/common/DBMainTextPlaylistTreeView.h"
#include "gui/database/playlists/DBPlaylistPage.h"
#include "gui/database/playlists/DBPlaylistSlots.h"
#include "gui/database/playlists/DBPlaylistToolActions.h"

#include "gui/editors/EditPlaylistItemForm.h"
#include "gui/editors/EditorServices.h"

#include "gui/framework/BaseInstanceForm.h"
#include "gui/framework/ConfirmationBox.h"
#include "gui/framework/MixEditorWindow.h"
#include "gui/framework/PlaylistFileDialogs.h"
#include "gui/framework/VoiceTrackRecorder.h"

#include "scheduler/model/TemplateItemClasses.h"

#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/ContainerPlaylistItem.h"
#include "playlist/DatabasePlaylist.h"
#include "playlist/intf/PlaylistItemIntf.h"

#include "core/InstanceObject.h"
#include "core/InstanceObjectIntf.h"

#include <QAction>
#include <QDateTime>
#include <QFileInfo>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The recorder as the voice-tracking module installs it: it keeps what it was opened for
// and saves the track the test hands it.
class TTestVoiceTrackRecorder : public IVoiceTrackRecorder {
public:
    bool IsOpen() override { return false; }
    void Open(QWidget*, const Ref<IInstanceData>&, const Ref<IPlaylistItem>& iItemA,
        const Ref<IPlaylistItem>& iItemB, TOnSaved iOnSaved) override
    {
        ++Opened;
        ItemA = iItemA;
        ItemB = iItemB;
        OnSaved = std::move(iOnSaved);
    }
    int Opened = 0;
    Ref<IPlaylistItem> ItemA;
    Ref<IPlaylistItem> ItemB;
    TOnSaved OnSaved;
};

class DBPlaylistToolsGuiTest : public DBLibraryGuiTest {
protected:
    void SetUp() override
    {
        DBLibraryGuiTest::SetUp();
        if (IsSkipped())
            return;
        fGui.UseFactory(&fInstance->Factory());
        RegisterTemplateItemClasses(Ref<IFactory>(&fInstance->Factory()));
    }
    void TearDown() override
    {
        fForm.reset();
        SetFileDialogRunner({});
        SetConfirmationAnswerer({});
        SetVoiceTrackRecorder(nullptr);
        fGui.UseFactory(nullptr);
        DBLibraryGuiTest::TearDown();
    }
    TDBPlaylistPage& OpenPage(TDBOptions iOptions = {}, TDBUserLevel iLevel = ulAdmin)
    {
        fConnection->SetOptions(iOptions);
        fForm = std::make_unique<TDBMainForm>(nullptr, SignedIn(iLevel), fGui.Self());
        fForm->show();
        fForm->pcMain->setCurrentWidget(fForm->PlaylistPage());
        return *fForm->PlaylistPage();
    }
    TDBPlaylistToolActions& Tools() { return fForm->PlaylistPage()->ToolActions(); }
    QToolButton* Button(QAction* iAction)
    {
        fForm->UpdateActions();
        return qobject_cast<QToolButton*>(
            fForm->PlaylistPage()->tbPlaylist->widgetForAction(iAction));
    }
    // The entry chosen in the menu as a user opens it and presses Return on it.
    void Choose(QMenu* iMenu, QAction* iEntry)
    {
        iMenu->popup(fForm->mapToGlobal(QPoint(10, 10)));
        iMenu->setActiveAction(iEntry);
        QTest::keyClick(iMenu, Qt::Key_Return);
    }
    static QAction* Entry(QMenu* iMenu, const QString& iCaption)
    {
        for (QAction* action : iMenu->actions())
            if (action->text() == iCaption)
                return action;
        return nullptr;
    }
    // The captions of a menu's entries, bold ones in asterisks, "-" for a separator.
    static QStringList Captions(QMenu* iMenu)
    {
        QStringList captions;
        for (QAction* action : iMenu->actions())
            captions << (action->isSeparator() ? QStringLiteral("-")
                    : action->font().bold()    ? u'*' + action->text() + u'*'
                                               : action->text());
        return captions;
    }
    QStringList Titles()
    {
        const Ref<IDatabasePlaylist>& content = fForm->PlaylistPage()->Slots().Content();
        QStringList titles;
        for (std::int32_t i = 0; i < content->GetCount(); ++i)
            titles << content->GetItem(i)->GetTitle();
        return titles;
    }
    // The shown hour, stored with one library item per title.
    void StoreShownHour(const QStringList& iTitles)
    {
        TDBPlaylistPage* page = fForm->PlaylistPage();
        const Ref<IPlaylist> hour = fInstance->Factory().CreatePlaylist();
        for (const QString& title : iTitles)
            hour->Add(fAccess->CreatePlaylistItem(AddItem(title, 180), false));
        fAccess->SavePlaylist(page->CurrentStation(), page->Slots().Slot(), 0, hour);
        // The same station again reloads the hour shown.
        page->SetCurrentStation(page->CurrentStation());
    }
    // An hour template of one position, the library item named so; its ID.
    QString PostHourTemplate(const QString& iName, const QString& iItemTitle)
    {
        return testsupport::PostSpecificHourTemplate(fAccess, fInstance->Instance(), iName,
            { AddItem(iItemTitle, 200) }, fAccess->GetDefaultStation());
    }
    QString Post(const char* iKind, const QString& iName)
    {
        return PostNamedTestTemplate(fAccess, fAccess->GetDefaultStation(), iKind, iName);
    }
    void Assign(const char* iKind, TDateTime iSlot, const QString& iID)
    {
        AssignTestTemplateToSlot(fAccess, fAccess->GetDefaultStation(), iKind, iSlot, iID);
    }

    TGuiModuleInstance fGui;
    std::unique_ptr<TDBMainForm> fForm;
};

TEST_F(DBPlaylistToolsGuiTest, ExportProposesTheHoursNameAndImportLoadsTheFileIntoAnotherHour)
{
    TDBPlaylistPage& page = OpenPage();
    StoreShownHour({ QStringLiteral("Harbour Song"), QStringLiteral("Quiet Pier") });
    ASSERT_EQ(Titles(), (QStringList { "Harbour Song", "Quiet Pier" }));
    const TDateTime slot = page.Slots().Slot();

    TFileDialogRequest asked;
    QString written;
    SetFileDialogRunner([&](const TFileDialogRequest& iRequest) {
        asked = iRequest;
        written = fDir.File(iRequest.FileName + u'.' + iRequest.DefaultSuffix);
        return TFileDialogResult { true, { written }, iRequest.FilterIndex };
    });
    QTest::mouseClick(
        Button(fForm->Actions().Action(TDBMainActionRules::maPlaylistExport)), Qt::LeftButton);
    EXPECT_TRUE(asked.Save);
    EXPECT_EQ(asked.Title, QStringLiteral("Save playlist"));
    EXPECT_EQ(asked.FileName, FormatDateTime(QStringLiteral("yyyy-mm-dd-hh"), slot));
    ASSERT_TRUE(QFileInfo::exists(written)) << written.toStdString();

    // The next hour is empty; the file goes into it and counts as an edit.
    QTest::mouseClick(
        Button(fForm->Actions().Action(TDBMainActionRules::maPlaylistNext)), Qt::LeftButton);
    ASSERT_EQ(Titles(), QStringList());
    SetFileDialogRunner([&](const TFileDialogRequest& iRequest) {
        asked = iRequest;
        return TFileDialogResult { true, { written }, 1 };
    });
    Choose(Tools().mnuImport, Tools().acImportSingle);
    EXPECT_FALSE(asked.Save);
    EXPECT_EQ(asked.Title, QStringLiteral("Import Playlist"));
    EXPECT_EQ(Titles(), (QStringList { "Harbour Song", "Quiet Pier" }));
    EXPECT_EQ(page.Slots().Content()->GetBaseTime(), page.Slots().Slot());
    EXPECT_NEAR(page.Slots().Slot(), slot + 1.0 / 24, 1e-6);
    EXPECT_TRUE(page.Slots().IsPlaylistModified());
    // Items of this library are found again as its own.
    EXPECT_TRUE(page.PlaylistView()->IsOwnItem(page.Slots().Content()->GetItem(0)));
}

TEST_F(DBPlaylistToolsGuiTest, TheGenerateMenuBoldsTheAssignedTemplatesAndAnEntryGeneratesTheHour)
{
    // Without templates in menus only the fixed entries; with it and no hour template, a
    // disabled notice.
    for (const bool menus : { false, true }) {
        SCOPED_TRACE(menus);
        OpenPage(menus ? TDBOptions { dboTemplatesMenu } : TDBOptions {});
        Tools().mnuGenerate->popup(fForm->mapToGlobal(QPoint(10, 10)));
        const QStringList expected = menus
            ? QStringList { "Mini Scheduler", "This Playlist...", "-", "No templates available" }
            : QStringList { "Mini Scheduler", "This Playlist...", "-" };
        EXPECT_EQ(Captions(Tools().mnuGenerate), expected);
        if (menus) {
            EXPECT_FALSE(Tools().mnuGenerate->actions().last()->isEnabled());
        }
        Tools().mnuGenerate->hide();
        fForm.reset();
    }

    TDBPlaylistPage& page = OpenPage(TDBOptions { dboTemplatesMenu });
    const TDateTime slot = page.Slots().Slot();
    PostHourTemplate(QStringLiteral("Early"), QStringLiteral("Early Bird"));
    const QString late = PostHourTemplate(QStringLiteral("Late"), QStringLiteral("Night Owl"));
    const QString blocks = Post("music", QStringLiteral("Blocks"));
    Post("transitions", QStringLiteral("Smooth"));
    Assign("hour", slot, late);
    Assign("music", slot, blocks);

    // Rebuilt every time it opens: the templates stored meanwhile are there.
    QMenu* generate = Tools().mnuGenerate;
    generate->popup(fForm->mapToGlobal(QPoint(10, 10)));
    EXPECT_EQ(Captions(generate),
        (QStringList { "Mini Scheduler", "This Playlist...", "-", "Early", "*Late*" }));
    QMenu* hour = Entry(generate, QStringLiteral("Late"))->menu();
    ASSERT_TRUE(hour);
    EXPECT_EQ(Captions(hour), (QStringList { "No music", "-", "*Blocks*" }));
    QMenu* noMusic = Entry(hour, QStringLiteral("No music"))->menu();
    EXPECT_EQ(Captions(noMusic), (QStringList { "*No transitions*", "-", "Smooth" }));
    generate->hide();
    generate->popup(fForm->mapToGlobal(QPoint(10, 10)));
    EXPECT_EQ(Captions(generate),
        (QStringList { "Mini Scheduler", "This Playlist...", "-", "Early", "*Late*" }))
        << "the entries are not doubled";
    generate->hide();

    // "No music" and "No transitions" under "Late": the hour from its template alone.
    hour = Entry(generate, QStringLiteral("Late"))->menu();
    noMusic = Entry(hour, QStringLiteral("No music"))->menu();
    Choose(noMusic, Entry(noMusic, QStringLiteral("No transitions")));
    EXPECT_EQ(Titles(), QStringList { "Night Owl" });
    EXPECT_EQ(page.Slots().Content()->GetBaseTime(), slot);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return Button(fForm->Actions().Action(TDBMainActionRules::maPlaylistSave))->isEnabled();
        },
        5000));
}

TEST_F(DBPlaylistToolsGuiTest, AVoiceTrackGoesAfterTheFocusedItemAndASkippedImportAsksFirst)
{
    TTestVoiceTrackRecorder recorder;
    SetVoiceTrackRecorder(&recorder);
    struct TCase {
        const char* Name;
        bool Import;
        bool SkipAnswer;
        QStringList Titles;
        bool Asked;
    };
    for (const TCase& c :
        { TCase { "no import", false, false, { "Harbour Song", "Link", "Quiet Pier" }, false },
            TCase { "import cancelled, skip refused", true, false, { "Harbour Song", "Quiet Pier" },
                true },
            TCase { "import cancelled, skipped", true, true,
                { "Harbour Song", "Link", "Quiet Pier" }, true } }) {
        SCOPED_TRACE(c.Name);
        TDBPlaylistPage& page
            = OpenPage(c.Import ? TDBOptions { dboImportVoiceTracks } : TDBOptions {});
        StoreShownHour({ QStringLiteral("Harbour Song"), QStringLiteral("Quiet Pier") });
        TDBMainTextPlaylistTreeView* view = page.PlaylistView();
        // The first row focused once the view shows the hour as loaded.
        view->setFocus();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                QTest::keyClick(view, Qt::Key_Home);
                return view->FocusedNode()
                    && view->FocusedNode()->Item
                    == Ref<IInterface>(page.Slots().Content()->GetItem(0).get());
            },
            5000));
        QToolButton* vt = Button(Tools().acVoiceTrack);
        ASSERT_TRUE(vt && vt->isVisible());
        QTest::mouseClick(vt, Qt::LeftButton);
        ASSERT_EQ(recorder.ItemA, page.Slots().Content()->GetItem(0));
        ASSERT_EQ(recorder.ItemB, page.Slots().Content()->GetItem(1));

        const Ref<IFilePlaylistItem> take
            = fInstance->Factory().CreateFilePlaylistItem(fDir.File(QStringLiteral("vt.wav")), {});
        take->SetTitle(QStringLiteral("Link"));
        take->SetItemType(pitVoice);
        QStringList asked;
        SetConfirmationAnswerer([&](const QString& iText) {
            asked << iText;
            return c.SkipAnswer;
        });
        WhenShown<TDBImportFilesForm>([](TDBImportFilesForm* iForm) { iForm->EndModal(false); });
        recorder.OnSaved(Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(take.get())));
        EXPECT_EQ(Titles(), c.Titles);
        EXPECT_EQ(asked,
            c.Asked ? QStringList { "Do you really want to skip the import to the library?" }
                    : QStringList());
        fForm.reset();
    }
}

TEST_F(DBPlaylistToolsGuiTest, InsertPutsANewItemAboveTheFocusedRowAndTheMixEditorOpensOnce)
{
    TEditorServices editors;
    TEditorServices::RegisterClasses(fInstance->Factory());
    editors.Install(fGui.Self());
    // The kinds a user adds, as the program's core module files them.
    fInstance->Factory().RegisterClass(IAddablePlaylistItem::IID,
        TInstanceObject::CreateAdapter(TContainerPlaylistItem::ClassInfo()), 0);
    TDBPlaylistPage& page = OpenPage();
    StoreShownHour({ QStringLiteral("Harbour Song"), QStringLiteral("Quiet Pier") });
    TDBMainTextPlaylistTreeView* view = page.PlaylistView();
    view->setFocus();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QTest::keyClick(view, Qt::Key_End);
            return view->FocusedNode()
                && view->FocusedNode()->Item
                == Ref<IInterface>(page.Slots().Content()->GetItem(1).get());
        },
        5000));

    QAction* container = Entry(Tools().mnuInsert, QStringLiteral("Container"));
    ASSERT_TRUE(container) << Captions(Tools().mnuInsert).join(u',').toStdString();
    // Cancel in the properties dialog inserts nothing; OK inserts above the focused row.
    for (const bool ok : { false, true }) {
        WhenShown<TEditPlaylistItemForm>([ok](TEditPlaylistItemForm* iForm) {
            QTest::mouseClick(ok ? iForm->btnOk : iForm->btnCancel, Qt::LeftButton);
        });
        Choose(Tools().mnuInsert, container);
        EXPECT_EQ(Titles().size(), ok ? 3 : 2) << ok;
    }
    EXPECT_EQ(Titles().first(), QStringLiteral("Harbour Song"));
    EXPECT_EQ(Titles().last(), QStringLiteral("Quiet Pier"));

    const auto mixEditors = [] {
        int shown = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (dynamic_cast<IMixEditorWindow*>(window) && window->isVisible())
                ++shown;
        return shown;
    };
    view->selectAll();
    QTest::mouseClick(Button(Tools().acMixEditor), Qt::LeftButton);
    EXPECT_EQ(mixEditors(), 1);
    QTest::mouseClick(Button(Tools().acMixEditor), Qt::LeftButton);
    EXPECT_EQ(mixEditors(), 1) << "the one editor of the window";
    fForm.reset();
    EXPECT_EQ(mixEditors(), 0) << "it goes with the window";
}

// The tools that change the hour are a DJ's; exporting it is anyone's.
TEST_F(DBPlaylistToolsGuiTest, TheToolsThatChangeTheHourNeedADJ)
{
    TTestVoiceTrackRecorder recorder;
    SetVoiceTrackRecorder(&recorder);
    for (const TDBUserLevel level : { ulReadOnly, ulStudio, ulDJ, ulManager }) {
        SCOPED_TRACE(int(level));
        OpenPage({}, level);
        const bool dj = level >= ulDJ;
        using R = TDBMainActionRules;
        for (QAction* action : { fForm->Actions().Action(R::maPlaylistInsert),
                 fForm->Actions().Action(R::maPlaylistImport),
                 fForm->Actions().Action(R::maPlaylistGenerate), Tools().acVoiceTrack,
                 Tools().acMixEditor }) {
            QToolButton* button = Button(action);
            ASSERT_TRUE(button) << action->objectName().toStdString();
            EXPECT_EQ(button->isEnabled(), dj) << action->objectName().toStdString();
        }
        EXPECT_TRUE(Button(fForm->Actions().Action(R::maPlaylistExport))->isEnabled());
        fForm.reset();
    }
}

// "Mini Scheduler" of the Generate menu and "Playlist Contents..." of the Import menu open
// their first dialogs; cancelled there, the shown hour stays as it was.
TEST_F(DBPlaylistToolsGuiTest, TheMiniSchedulerAndTheContentsImportOpenFromTheirMenus)
{
    OpenPage();
    int parameters = 0;
    WhenShown<TDBSchedulerParametersForm>([&](TDBSchedulerParametersForm* iForm) {
        ++parameters;
        iForm->EndModal(false);
    });
    Choose(Tools().mnuGenerate, Entry(Tools().mnuGenerate, QStringLiteral("Mini Scheduler")));
    EXPECT_SOON_EQ(parameters, 1);

    int files = 0;
    WhenShown<TDBPlaylistImportSelectFilesForm>([&](TDBPlaylistImportSelectFilesForm* iForm) {
        ++files;
        iForm->EndModal(false);
    });
    Choose(Tools().mnuImport, Entry(Tools().mnuImport, QStringLiteral("Playlist Contents...")));
    EXPECT_SOON_EQ(files, 1);
    EXPECT_TRUE(Titles().isEmpty());
}

} // namespace
