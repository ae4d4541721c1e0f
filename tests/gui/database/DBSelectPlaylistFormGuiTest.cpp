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

#include "db/PlayLogSupport.h"

#include "playlist/PlaylistListIntf.h"

#include "support/QtPrinters.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class DBSelectPlaylistFormGuiTest : public DBLibraryGuiTest {
protected:
    void SetUp() override
    {
        DBLibraryGuiTest::SetUp();
        // Weeks start on Sunday in this database.
        fAccess->SetConfigValue(QStringLiteral("FirstDayOfWeek"), QStringLiteral("7"));
        fAccess
            = fConnection->CreateAccessWithAuthentication(fConnection->GetDefaultAuthData(), true);
        fSong = AddLibraryItem(fAccess, fInstance->Factory(), fDir.File(QStringLiteral("a.wav")),
            QStringLiteral("Song"), QStringLiteral("A"), 1800);
    }
    void TearDown() override
    {
        SetConfirmationAnswerer({});
        DBLibraryGuiTest::TearDown();
    }
    void Store(TDateTime iSlot)
    {
        Ref<IPlaylist> playlist = fInstance->Factory().CreatePlaylist();
        playlist->Add(fAccess->CreatePlaylistItem(fSong, false));
        fAccess->SavePlaylist(fAccess->GetDefaultStation(), iSlot, 0, playlist);
    }
    std::unique_ptr<TDBSelectPlaylistForm> Open(TDateTime iSlot)
    {
        auto form = std::make_unique<TDBSelectPlaylistForm>(
            nullptr, fGui.Self(), fAccess, fAccess->GetDefaultStation(), 0, iSlot);
        form->show();
        return form;
    }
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
    const auto form = Open(EncodeDateTime(2026, 3, 4, 10));
    QTableWidget* grid = form->vstGrid;
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(),
        FormatDateTime(QStringLiteral("ddd ddddd"), EncodeDateTime(2026, 3, 1)));
    EXPECT_EQ(grid->horizontalHeaderItem(7)->text(),
        FormatDateTime(QStringLiteral("ddd ddddd"), EncodeDateTime(2026, 3, 7)));
    EXPECT_EQ(form->pnlTop->text(), QStringLiteral("Week 9/2026"));
    EXPECT_EQ(grid->currentRow(), 10);
    EXPECT_EQ(grid->currentColumn(), 4);
    EXPECT_FALSE(form->tcSubPlaylist->isVisible()) << "one sub-playlist: no tabs";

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
    SetConfirmationAnswerer([&](const QString& iText) {
        questions << iText;
        return answer;
    });
    const auto deleteWeek = [&] {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCenter(grid, 5, 3));
        // The right button's menu, as the window system sends it.
        const QPoint at = CellCenter(grid, 5, 3);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &menu);
        ASSERT_TRUE(form->GridMenu()->isVisible());
        QTest::mouseClick(form->GridMenu(), Qt::LeftButton, {},
            form->GridMenu()->actionGeometry(form->miDeleteWeek).center());
    };
    // No: nothing goes.
    deleteWeek();
    EXPECT_EQ(
        questions, QStringList({ QStringLiteral("Delete all playlists for the current week?") }));
    EXPECT_EQ(form->Week().Cell(0, 0).Count, 1);

    answer = true;
    deleteWeek();
    for (int day = 0; day < 7; ++day)
        for (int hour = 0; hour < 24; ++hour)
            EXPECT_EQ(form->Week().Cell(day, hour).Count, 0) << day << ' ' << hour;
    EXPECT_TRUE(grid->item(0, 1)->text().isEmpty());
    // The Monday after the week shown keeps its hour.
    QTest::mouseClick(form->btnNext, Qt::LeftButton);
    EXPECT_EQ(form->Week().Cell(0, 0).Count, 1);
}

TEST_F(DBSelectPlaylistFormGuiTest, ADoubleClickPicksTheHour)
{
    TDBSelectPlaylistForm form(nullptr, fGui.Self(), fAccess, fAccess->GetDefaultStation(), 0,
        EncodeDateTime(2026, 3, 4, 10));
    WhenShown<TDBSelectPlaylistForm>([](TDBSelectPlaylistForm* iForm) {
        QTableWidget* grid = iForm->vstGrid;
        const QPoint cell = CellCenter(grid, 18, 6);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
    });
    EXPECT_TRUE(form.ShowModal());
    EXPECT_EQ(form.SelectedSlot(), EncodeDateTime(2026, 3, 6, 18));
    EXPECT_EQ(form.SelectedSubPlaylist(), 0);
}
