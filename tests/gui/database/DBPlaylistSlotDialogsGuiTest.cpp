// The playlist page's questions in the program's own windows, answered with clicks: the
// conflict dialog with its lines and five buttons, the merge dialog it opens, and the
// question before a move, on a SQLite library made by the test with two users signed in.

#include "DBLibraryGuiTest.h"

#include "../GuiApplication.h"
#include "../ModalAnswer.h"
#include "../WhenShown.h"

#include "gui/database/MergePlaylistsForm.h"
#include "gui/database/common/DBSelectPlaylistForm.h"
#include "gui/database/playlists/DBPlaylistConflictDialog.h"
#include "gui/database/playlists/DBPlaylistSlotDialogs.h"
#include "gui/database/playlists/DBPlaylistSlots.h"

#include "gui/framework/EditAttributesForm.h"

#include "playlist/DatabasePlaylist.h"
#include "playlist/intf/PlaylistVersionInfoIntf.h"

#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

class DBPlaylistSlotDialogsGuiTest : public DBLibraryGuiTest {
protected:
    void SetUp() override
    {
        DBLibraryGuiTest::SetUp();
        // Weeks start on Monday in this database.
        fAccess->SetConfigValue(QStringLiteral("FirstDayOfWeek"), QStringLiteral("1"));
        fAccess
            = fConnection->CreateAccessWithAuthentication(fConnection->GetDefaultAuthData(), true);
        // The windows' instance: the library's factory and the core GUI module.
        fGui.UseFactory(&fInstance->Factory());
        fOther = SignedIn(ulDJ);
        fMyDialogs = std::make_unique<TDBPlaylistSlotDialogs>(nullptr, fGui.Self(), fAccess);
        fTheirDialogs = std::make_unique<TDBPlaylistSlotDialogs>(nullptr, fGui.Self(), fOther);
        fMine = std::make_unique<TDBPlaylistSlots>(fInstance->Instance(), fAccess, *fMyDialogs);
        fTheirs = std::make_unique<TDBPlaylistSlots>(fInstance->Instance(), fOther, *fTheirDialogs);
    }
    void TearDown() override
    {
        fMine.reset();
        fTheirs.reset();
        fOther = nullptr;
        fMyDialogs.reset();
        fTheirDialogs.reset();
        fGui.UseFactory(nullptr);
        DBLibraryGuiTest::TearDown();
    }
    void Add(TDBPlaylistSlots& iSlots, const QString& iTitle)
    {
        iSlots.Content()->Add(
            Ref<IInterface>(NewItem(iTitle, QStringLiteral("Nova Lane"), 200).get()));
    }
    // An hour of A, B and C that both users opened; the other one renamed B and saved, and
    // so did this one, differently.
    void BothChangedB(TDateTime iSlot)
    {
        ASSERT_TRUE(fMine->LoadPlaylistSlot(0, true, iSlot));
        for (const char* title : { "A", "B", "C" })
            Add(*fMine, QString::fromLatin1(title));
        ASSERT_TRUE(fMine->Save());
        ASSERT_TRUE(fTheirs->LoadPlaylistSlot(0, true, iSlot));
        fTheirs->Content()->GetItem(1)->SetTitle(QStringLiteral("B (theirs)"));
        ASSERT_TRUE(fTheirs->Save());
        fMine->Content()->GetItem(1)->SetTitle(QStringLiteral("B (mine)"));
    }
    QStringList Stored(TDateTime iSlot)
    {
        Ref<IPlaylistVersionInfo> version;
        const Ref<IPlaylist> playlist
            = fAccess->GetPlaylist(iSlot, fAccess->GetDefaultStation(), 0, version);
        QStringList titles;
        for (std::int32_t i = 0; i < playlist->GetCount(); ++i)
            titles << playlist->GetItem(i)->GetTitle();
        return titles;
    }

    static inline const TDateTime kSlot = EncodeDateTime(2027, 3, 2, 9);
    TGuiModuleInstance fGui;
    Ref<IDBAccess> fOther;
    std::unique_ptr<TDBPlaylistSlotDialogs> fMyDialogs, fTheirDialogs;
    std::unique_ptr<TDBPlaylistSlots> fMine, fTheirs;
};

TEST_F(DBPlaylistSlotDialogsGuiTest, TheConflictDialogNamesTheOtherSaveAndKeepsBothChanges)
{
    BothChangedB(kSlot);
    QString text;
    QStringList buttons;
    WhenShown<TDBPlaylistConflictDialog>([&](TDBPlaylistConflictDialog* iDialog) {
        text = iDialog->lblInstruction->text() + QLatin1Char('|') + iDialog->lblContent->text();
        for (QPushButton* button : iDialog->Buttons)
            buttons << button->text();
        EXPECT_TRUE(iDialog->Buttons.at(0)->isDefault());
        QTest::mouseClick(iDialog->Buttons.at(2), Qt::LeftButton);
    });
    ASSERT_TRUE(fMine->Save());
    const Ref<IPlaylistVersionInfo> theirs = fTheirs->VersionInfo();
    EXPECT_EQ(text,
        QStringLiteral("Conflict detected|The playlist was modified by another user.\n\nUser: ")
            + theirs->GetEditUser() + QStringLiteral("\nComputer: ") + theirs->GetEditComputer()
            + QStringLiteral("\nDate/time: ")
            + FormatDateTime(QStringLiteral("dddddd tt"), theirs->GetEditTime())
            + QStringLiteral("\nVersion: 2\n\nSome items where modified by both parties. How do "
                             "you want to handle these changes?"));
    EXPECT_EQ(buttons,
        (QStringList { "Save anyway (discard changes from other person)", "Discard my changes",
            "Keep both changes", "View changes and resolve manually", "Cancel" }));
    EXPECT_EQ(Stored(kSlot), (QStringList { "A", "B (mine)", "B (theirs)", "C" }));
}

// "View changes and resolve manually" opens Merge Playlists over the conflict; its Save
// takes what was chosen there, its Cancel stores nothing.
TEST_F(DBPlaylistSlotDialogsGuiTest, ResolvingManuallyTakesTheMergeDialogsChoice)
{
    for (bool save : { true, false }) {
        SCOPED_TRACE(save);
        const TDateTime slot = kSlot + (save ? 1 : 2) / 24.0;
        BothChangedB(slot);
        WhenShown<TDBPlaylistConflictDialog>([](TDBPlaylistConflictDialog* iDialog) {
            QTest::mouseClick(iDialog->Buttons.at(3), Qt::LeftButton);
        });
        bool shown = false;
        WhenShown<TMergePlaylistsForm>([&](TMergePlaylistsForm* iForm) {
            shown = true;
            EXPECT_FALSE(iForm->btnSave->isEnabled());
            if (!save) {
                QTest::mouseClick(iForm->btnCancel, Qt::LeftButton);
                return;
            }
            iForm->mnuAuto->actions().at(1)->trigger();
            EXPECT_TRUE(iForm->btnSave->isEnabled());
            QTest::mouseClick(iForm->btnSave, Qt::LeftButton);
        });
        EXPECT_EQ(fMine->Save(), save);
        EXPECT_TRUE(shown);
        EXPECT_EQ(Stored(slot), (QStringList { "A", "B (theirs)", "C" }));
        EXPECT_EQ(fMine->IsPlaylistModified(), !save);
    }
}

// The question before a move: Cancel stays, No moves and drops the changes.
TEST_F(DBPlaylistSlotDialogsGuiTest, TheQuestionBeforeAMoveIsAnsweredInItsBox)
{
    ASSERT_TRUE(fMine->LoadPlaylistSlot(0, true, kSlot));
    Add(*fMine, QStringLiteral("A"));
    QString question;
    AnswerMessageBox(QMessageBox::Cancel, &question);
    EXPECT_FALSE(fMine->Next());
    EXPECT_EQ(question, QStringLiteral("Playlist has been modified. Save it?"));
    EXPECT_EQ(fMine->Slot(), kSlot);
    AnswerMessageBox(QMessageBox::No, nullptr);
    EXPECT_TRUE(fMine->Next());
    EXPECT_FALSE(fMine->IsPlaylistModified());
}

// "Go To..." loads the hour double-clicked in the week grid of "Select Playlist".
TEST_F(DBPlaylistSlotDialogsGuiTest, GoToLoadsTheHourPickedInTheWeekGrid)
{
    const TDateTime thursday = EncodeDateTime(2027, 3, 4, 7);
    ASSERT_TRUE(fTheirs->LoadPlaylistSlot(0, true, thursday));
    Add(*fTheirs, QStringLiteral("Thursday Song"));
    ASSERT_TRUE(fTheirs->Save());
    ASSERT_TRUE(fMine->LoadPlaylistSlot(0, true, kSlot));
    WhenShown<TDBSelectPlaylistForm>([](TDBSelectPlaylistForm* iForm) {
        QTableWidget* grid = iForm->vstGrid;
        // Row 7 is 07:00; column 4 the week's Thursday (the first column holds the hours).
        const QPoint cell = grid->visualRect(grid->model()->index(7, 4)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
    });
    ASSERT_TRUE(fMine->GoTo());
    EXPECT_DOUBLE_EQ(fMine->Slot(), thursday);
    ASSERT_EQ(fMine->Content()->GetCount(), 1);
    EXPECT_EQ(fMine->Content()->GetItem(0)->GetTitle(), QStringLiteral("Thursday Song"));
}

// "Edit Attributes..." shows the hour's attributes; OK hands the edits to the page, which
// then offers Save; Cancel changes nothing.
TEST_F(DBPlaylistSlotDialogsGuiTest, EditAttributesHandsTheEditsToThePage)
{
    ASSERT_TRUE(fMine->LoadPlaylistSlot(0, true, kSlot));
    Ref<IStrings> attributes = CreateStrings();
    attributes->Add(QStringLiteral("Show=Morning Drive"));
    fMine->SetAttributes(attributes);
    ASSERT_TRUE(fMine->Save());
    for (bool ok : { false, true }) {
        SCOPED_TRACE(ok);
        WhenShown<TEditAttributesForm>([ok](TEditAttributesForm* iForm) {
            ASSERT_EQ(
                iForm->vleOtherAttributes->item(0, 1)->text(), QStringLiteral("Morning Drive"));
            iForm->vleOtherAttributes->item(0, 1)->setText(QStringLiteral("Late Show"));
            QTest::mouseClick(ok ? iForm->btnOK : iForm->btnCancel, Qt::LeftButton);
        });
        EXPECT_EQ(fMyDialogs->EditAttributes(*fMine), ok);
        EXPECT_EQ(fMine->CanSave(), ok);
    }
    EXPECT_EQ(fMine->AttributesText({}), QStringLiteral("Show: Late Show"));
}

} // namespace
