// "Select Playlist" on a SQLite library made by the test, driven by mouse and keys: the
// columns from the database's first day of the week, the week buttons there and back, the
// week shown deleted from the grid's menu after its question (and nothing beside it), and
// a double-click that picks the hour.

#include "DBLibraryGuiTest.h"
#include "../GuiApplication.h"
#include "../WhenShown.h"

#include "gui/database/common/DBSelectPlaylistForm.h"
#include "gui/database/common/DBSelectPlaylistWeek.h"

#include "gui/framework/ConfirmationBox.h"
#include "gui/framework/MessageDialogs.h"
#include "gui/framework/SVGCache.h"

#include "db/AuthTestSupport.h"
#include "db/DBPermissions.h"
#include "db/PlayLogSupport.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "core/StringsIntf.h"
#include "support/QtPrinters.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <cmath>

#include <gtest/gtest.h>

namespace {

// Every stored hour is made of one song of 1800 seconds, so lengths come in half hours. In the
// grid the row is the hour and the column is the day's index plus one, while Week().Cell takes the
// day index from 0 and then the hour: Monday 2 March at 6:00 is item(6, 2) and Cell(1, 6).
class DBSelectPlaylistFormGuiTest : public DBLibraryGuiTest {
protected:
    void SetUp() override
    {
        DBLibraryGuiTest::SetUp();
        // Weeks start on Sunday in this database.
        fAccess->SetConfigValue(QStringLiteral("FirstDayOfWeek"), QStringLiteral("7"));
        // The access is replaced after the setting is written; the song, the stored hours and the
        // dialogs opened through fAccess all use the new one.
        fAccess
            = fConnection->CreateAccessWithAuthentication(fConnection->GetDefaultAuthData(), true);
        fSong = AddLibraryItem(fAccess, fInstance->Factory(), fDir.File(QStringLiteral("a.wav")),
            QStringLiteral("Song"), QStringLiteral("A"), 1800);
    }
    void TearDown() override
    {
        // An answerer set by a test refers to that test's local variables, which are gone by now,
        // so it must not outlive the test.
        SetConfirmationAnswerer({});
        DBLibraryGuiTest::TearDown();
    }
    // Repeats the one song iItems times in sub-playlist 0: two items make an hour of 3600 seconds.
    void Store(TDateTime iSlot, int iItems = 1)
    {
        Ref<IPlaylist> playlist = fInstance->Factory().CreatePlaylist();
        for (int i = 0; i < iItems; ++i)
            playlist->Add(fAccess->CreatePlaylistItem(fSong, false));
        fAccess->SavePlaylist(fAccess->GetDefaultStation(), iSlot, 0, playlist);
    }
    std::unique_ptr<TDBSelectPlaylistForm> Open(TDateTime iSlot)
    {
        // Shown without blocking, so the test goes on with the dialog open; the caller owns it and
        // closes it by letting the pointer go.
        auto form = std::make_unique<TDBSelectPlaylistForm>(
            nullptr, fGui.Self(), fAccess, fAccess->GetDefaultStation(), 0, iSlot);
        form->show();
        return form;
    }
    // The grid's menu at a cell, and a click on one of its items.
    static void ChooseFromMenu(TDBSelectPlaylistForm& iForm, int iRow, int iColumn, QAction* iItem)
    {
        QTableWidget* grid = iForm.vstGrid;
        const QPoint at = CellCenter(grid, iRow, iColumn);
        // The click makes the cell current before the menu opens on it.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        // The right button's menu, as the window system sends it.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
        // sendEvent returns once the grid has handled the event, so the menu has to open without
        // blocking; a menu that waited for its choice would never let the click below happen.
        QApplication::sendEvent(grid->viewport(), &menu);
        ASSERT_TRUE(iForm.GridMenu()->isVisible());
        QTest::mouseClick(
            iForm.GridMenu(), Qt::LeftButton, {}, iForm.GridMenu()->actionGeometry(iItem).center());
    }
    // The point is in the viewport's coordinates, so the mouse events have to go to the viewport
    // and not to the grid itself.
    static QPoint CellCenter(QTableWidget* iGrid, int iRow, int iColumn)
    {
        return iGrid->visualRect(iGrid->model()->index(iRow, iColumn)).center();
    }

    TGuiModuleInstance fGui;
    QString fSong;
};

} // namespace

TEST_F(DBSelectPlaylistFormGuiTest, ColumnsRunFromTheFirstDayAndTheWeekButtonsComeBack)
{
    // 4 March 2026 is a Wednesday; with Sunday first its week runs from 1 to 7 March, in columns 1
    // to 7.
    const auto form = Open(EncodeDateTime(2026, 3, 4, 10));
    QTableWidget* grid = form->vstGrid;
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(),
        FormatDateTime(QStringLiteral("ddd ddddd"), EncodeDateTime(2026, 3, 1)));
    EXPECT_EQ(grid->horizontalHeaderItem(7)->text(),
        FormatDateTime(QStringLiteral("ddd ddddd"), EncodeDateTime(2026, 3, 7)));
    // The number follows the first day shown: Sunday 1 March closes ISO week 9, though the six
    // days after it belong to week 10.
    EXPECT_EQ(form->pnlTop->text(), QStringLiteral("Week 9/2026"));
    EXPECT_EQ(grid->currentRow(), 10);
    EXPECT_EQ(grid->currentColumn(), 4);
    EXPECT_FALSE(form->tcSubPlaylist->isVisible()) << "one sub-playlist: no tabs";
    // The week buttons show the built-in left and right icons, named for those who hear them.
    for (QPushButton* button : { form->btnPrevious, form->btnNext }) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_TRUE(button->text().isEmpty());
        EXPECT_FALSE(button->icon().pixmap(button->iconSize()).isNull());
        EXPECT_FALSE(button->accessibleName().isEmpty());
    }
    // Icons have no comparison of their own, so both are rendered at the same size and their
    // images compared.
    EXPECT_EQ(form->btnPrevious->icon().pixmap(16).toImage(),
        TSVGCache::Program().GetIcon(QStringLiteral("icons8\\left")).pixmap(16).toImage());
    EXPECT_EQ(form->btnNext->icon().pixmap(16).toImage(),
        TSVGCache::Program().GetIcon(QStringLiteral("icons8\\right")).pixmap(16).toImage());

    // Changing the week keeps weekday and hour: Wednesday 4 March 10:00 becomes 11 March 10:00,
    // and the way back restores the same cell.
    QTest::mouseClick(form->btnNext, Qt::LeftButton);
    EXPECT_EQ(form->pnlTop->text(), QStringLiteral("Week 10/2026"));
    EXPECT_EQ(form->SelectedSlot(), EncodeDateTime(2026, 3, 11, 10));
    QTest::mouseClick(form->btnPrevious, Qt::LeftButton);
    EXPECT_EQ(form->SelectedSlot(), EncodeDateTime(2026, 3, 4, 10));
    EXPECT_EQ(grid->currentRow(), 10);
    EXPECT_EQ(grid->currentColumn(), 4);
}

TEST_F(DBSelectPlaylistFormGuiTest, TheMenuDeletesTheWeekShownAfterItsQuestion)
{
    // The first and the last hour of the week shown, one inside it, and the first hour past its
    // end, which the delete must spare.
    for (const TDateTime slot : { EncodeDateTime(2026, 3, 1, 0), EncodeDateTime(2026, 3, 2, 10),
             EncodeDateTime(2026, 3, 7, 23), EncodeDateTime(2026, 3, 8, 0) })
        Store(slot);
    const auto form = Open(EncodeDateTime(2026, 3, 4, 10));
    QTableWidget* grid = form->vstGrid;
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("0:30:00"));
    EXPECT_EQ(grid->item(23, 7)->text(), QStringLiteral("0:30:00"));
    for (QAction* action : { form->miDeleteSlot, form->miDeleteDay, form->miDeleteWeek })
        EXPECT_TRUE(action->isVisible()) << "the administrator may delete";

    QStringList questions;
    bool answer = false;
    // The lambda reads answer at each question, so the same answerer says no first and yes after
    // the variable is changed.
    SetConfirmationAnswerer([&](const QString& iText) {
        questions << iText;
        return answer;
    });
    // The cell is Tuesday 3 March 5:00, which holds no playlist: the week's delete depends on the
    // week shown, not on a stored hour under the mouse.
    const auto deleteWeek = [&] { ChooseFromMenu(*form, 5, 3, form->miDeleteWeek); };
    // No: nothing goes.
    deleteWeek();
    // Comparing the whole list also shows that the question came only once.
    EXPECT_EQ(
        questions, QStringList({ QStringLiteral("Delete all playlists for the current week?") }));
    EXPECT_EQ(form->Week().Cell(0, 0).Count, 1);

    answer = true;
    deleteWeek();
    for (int day = 0; day < 7; ++day)
        for (int hour = 0; hour < 24; ++hour)
            EXPECT_EQ(form->Week().Cell(day, hour).Count, 0) << day << ' ' << hour;
    // The loop read the week's data; this checks that the grid was refreshed from it as well.
    EXPECT_TRUE(grid->item(0, 1)->text().isEmpty());
    // The Monday after the week shown keeps its hour.
    QTest::mouseClick(form->btnNext, Qt::LeftButton);
    // Cell(0, 0) is now 8 March 0:00, the hour right after the last one deleted, 7 March 23:00.
    EXPECT_EQ(form->Week().Cell(0, 0).Count, 1);
}

TEST_F(DBSelectPlaylistFormGuiTest, ADoubleClickPicksTheHour)
{
    TDBSelectPlaylistForm form(nullptr, fGui.Self(), fAccess, fAccess->GetDefaultStation(), 0,
        EncodeDateTime(2026, 3, 4, 10));
    // Set up before ShowModal, which blocks until the double-click inside the handler closes the
    // dialog.
    WhenShown<TDBSelectPlaylistForm>([](TDBSelectPlaylistForm* iForm) {
        QTableWidget* grid = iForm->vstGrid;
        const QPoint cell = CellCenter(grid, 18, 6);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
    });
    EXPECT_TRUE(form.ShowModal());
    // Row 18 and column 6 are 6 March 18:00; the dialog was opened on 4 March 10:00, so the result
    // comes from the click.
    EXPECT_EQ(form.SelectedSlot(), EncodeDateTime(2026, 3, 6, 18));
    EXPECT_EQ(form.SelectedSubPlaylist(), 0);
}

TEST_F(DBSelectPlaylistFormGuiTest, TheWeeksErrorCheckMarksAnHourShorterThanItsTarget)
{
    const double target = fAccess->GetSubPlaylists().at(0).TargetDuration;
    // With a target of one song or less the hour at 6:00 would not be short, and the test would
    // prove nothing.
    ASSERT_GT(target, 1800) << "the sub-playlist's target is longer than one song";
    // Rounded up so that the songs reach the target: 3600 seconds need 2 songs, 4000 would need 3.
    const int full = int(std::ceil(target / 1800));
    Store(EncodeDateTime(2026, 3, 2, 6), 1);
    Store(EncodeDateTime(2026, 3, 2, 7), full);
    const auto form = Open(EncodeDateTime(2026, 3, 4, 10));
    QTableWidget* grid = form->vstGrid;
    ChooseFromMenu(*form, 10, 4, form->miErrorCheckWeek);
    // The check itself switches to the error view; no tab was clicked.
    EXPECT_EQ(form->tsViewMode->currentIndex(), 1);
    // Every hour of the week was walked.
    for (int day = 0; day < 7; ++day)
        for (int hour = 0; hour < 24; ++hour)
            EXPECT_TRUE(form->Week().Cell(day, hour).Errors) << day << ' ' << hour;
    // Errors is null until an hour is checked, so the loop above accepts an empty list too; the
    // messages of the short hour are looked at here.
    const Ref<IStrings> shortHour = form->Week().Cell(1, 6).Errors;
    EXPECT_TRUE(shortHour->GetText().contains(QStringLiteral("shorter than its target")))
        << shortHour->GetText().toStdString();
    // Rules out only the message about length; other messages for the full hour would not fail the
    // test.
    EXPECT_FALSE(form->Week().Cell(1, 7).Errors->GetText().contains(QStringLiteral("shorter")));
    EXPECT_FALSE(grid->item(6, 2)->text().isEmpty());
    EXPECT_TRUE(grid->item(5, 2)->text().isEmpty()) << "an empty hour shows nothing";

    // A double-click on an hour in this view tells its messages.
    QStringList told;
    // Row 6 is the short hour and row 3 an empty one, so the messages arrive in that order, one
    // for each double-click.
    SetInformationSink([&](const QString& iText) { told << iText; });
    for (const int row : { 6, 3 }) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCenter(grid, row, 2));
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, CellCenter(grid, row, 2));
    }
    // TearDown resets only the confirmation answerer, so the sink, which refers to a local list,
    // is cleared here.
    SetInformationSink({});
    ASSERT_EQ(told.size(), 2);
    EXPECT_TRUE(told[0].contains(QStringLiteral("shorter than its target")));
    EXPECT_EQ(told[1], QStringLiteral("The selected playlist is empty."));
    EXPECT_TRUE(form->isVisible()) << "the error view's double-click does not close";
}

TEST_F(DBSelectPlaylistFormGuiTest, OnlyUsersAboveTheStudioSeeTheDeletes)
{
    const SQLConnectionPtr connection = fDB->Connect();
    // The users of the database's own sign-in (its scope is made at the first one).
    connection
        ->PrepareStatement(QStringLiteral("INSERT INTO auth_scopes (name) SELECT '' WHERE NOT "
                                          "EXISTS (SELECT 1 FROM auth_scopes WHERE name='')"))
        ->ExecuteUpdatePrepared();
    // Looked up after the insert, which adds the scope only where it is absent, so there is one
    // row to find.
    const int scope = ScopeID(connection, QStringLiteral(""));
    // Two levels on each side of the limit: read-only and studio must not see the deletes, DJ and
    // manager must. The comparison below relies on the order of the enumeration's values.
    for (const TDBUserLevel level : { ulReadOnly, ulStudio, ulDJ, ulManager }) {
        const QString name = QStringLiteral("user%1").arg(int(level));
        Ref<TDBPermissions> rights(NewObject<TDBPermissions>(fInstance->Instance()));
        rights->SetUserLevel(level);
        // The password "Secret".
        AddUser(connection, scope, name, QStringLiteral("salt"),
            QStringLiteral("4F4ACB4186A001F273A42E2B9D0F7771"), rights->AsString());
        // The form gets the access of the user just signed in, not the fixture's fAccess, so the
        // visible items follow that user's rights.
        const Ref<IDBAccess> access = fConnection->CreateAccessWithAuthentication(
            TDBAuthData::NewCredentials(name, QStringLiteral("Secret")), true);
        TDBSelectPlaylistForm form(nullptr, fGui.Self(), access, access->GetDefaultStation(), 0,
            EncodeDateTime(2026, 3, 4, 10));
        // An action's visibility is its own property, so it can be read though the form is never
        // shown.
        for (QAction* action : { form.miDeleteSlot, form.miDeleteDay, form.miDeleteWeek })
            EXPECT_EQ(action->isVisible(), level > ulStudio) << int(level);
        // The error check is offered at each of the four levels, so the rights limit the deletes
        // and not the menu as a whole.
        EXPECT_TRUE(form.miErrorCheckWeek->isVisible());
    }
}
