// Mass edit as a presenter reaches it: rows selected with the mouse in a playlist view,
// the view's context menu, its "Mass Edit" entry chosen with the keyboard, the editors'
// dialog on copies of the selection; OK hands the edits to the selected items only.

#include "../playlistview/PlaylistViewTestSupport.h"

#include "gui/editors/EditPlaylistItemWindows.h"
#include "gui/editors/MassEditItemForm.h"

#include "gui/framework/EditPlaylistItemWindows.h"

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace playlistviewtest;

namespace {

class PlaylistViewMassEditTest : public PlaylistViewFixture {
protected:
    // The features and the editor windows are in place before a test makes its view. The windows
    // are registered by address, so fWindows must outlive the registration.
    PlaylistViewMassEditTest()
    {
        fInstance.fFeatures = DefaultQuorvaneFeatures;
        SetEditPlaylistItemWindows(&fWindows);
    }
    // Withdraws the pointer while fWindows still exists; members are destroyed only after this
    // body.
    ~PlaylistViewMassEditTest() override { SetEditPlaylistItemWindows(nullptr); }

    void Click(const char* iTitle, Qt::KeyboardModifiers iModifiers = {})
    {
        QTest::mouseClick(fView->viewport(), Qt::LeftButton, iModifiers,
            fView->NodeRect(RowOf(QString::fromLatin1(iTitle))).center());
    }
    // The view's context menu as a right click on the row opens it.
    QMenu* OpenMenuOn(const char* iTitle)
    {
        const QPoint at = fView->NodeRect(RowOf(QString::fromLatin1(iTitle))).center();
        // Carries the point twice, in viewport and in screen coordinates, as a real right click
        // does.
        QContextMenuEvent event(
            QContextMenuEvent::Mouse, at, fView->viewport()->mapToGlobal(at), Qt::NoModifier);
        QApplication::sendEvent(fView->viewport(), &event);
        QMenu* menu = nullptr;
        // The predicate also stores the popup it finds. If none appears in time the result is
        // null, so callers assert on it.
        SettleUntil(
            [&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); });
        return menu;
    }

    TEditPlaylistItemWindows fWindows;
};

TEST_F(PlaylistViewMassEditTest, TheMenuOfAMultiSelectionOpensMassEditOnTheSelectedItems)
{
    MakeControl();
    Fill({ "A", "B", "C" });
    MakeView();
    fView->setFocus();

    // One row: no mass edit.
    Click("B");
    QMenu* menu = OpenMenuOn("B");
    ASSERT_TRUE(menu);
    ASSERT_TRUE(menu->findChild<QAction*>("MassEditItem"));
    // The entry exists even for a single row and is only hidden, which is why it is looked up
    // before its visibility is checked.
    EXPECT_FALSE(menu->findChild<QAction*>("MassEditItem")->isVisible());
    // Closed before the next right click, otherwise OpenMenuOn could find this menu still active.
    menu->close();
    Settle();

    // A plain click replaces the selection of B, and the click with Control adds C, leaving A and
    // C selected with B between them.
    Click("A");
    Click("C", Qt::ControlModifier);
    menu = OpenMenuOn("C");
    ASSERT_TRUE(menu);
    QAction* massEdit = menu->findChild<QAction*>("MassEditItem");
    ASSERT_TRUE(massEdit);
    ASSERT_TRUE(massEdit->isVisible());
    EXPECT_EQ(massEdit->text(), QStringLiteral("Mass Edit"));

    QStringList listed;
    bool answered = false;
    auto* timer = new QTimer(qApp);
    // The dialog is modal and may hold up the key click that opens it, so it is operated from a
    // timer started beforehand. Ticks before the dialog appears do nothing.
    QObject::connect(timer, &QTimer::timeout, qApp, [&] {
        auto* form = qobject_cast<TMassEditItemForm*>(QApplication::activeModalWidget());
        if (!form)
            return;
        // Stopped before the dialog is touched, so no further tick can answer it twice.
        timer->stop();
        timer->deleteLater();
        const Ref<IPlaylist> items = form->Presenter().Playlist();
        for (std::int32_t i = 0; i < items->GetCount(); ++i)
            listed << items->GetItem(i)->GetTitle();
        form->edArtist->setText(QStringLiteral("The Same Band"));
        QTest::mouseClick(form->btnApplyArtists, Qt::LeftButton);
        QTest::mouseClick(form->btnOK, Qt::LeftButton);
        answered = true;
    });
    timer->start(10);
    // Makes the entry the current one, so that Return triggers it as it would for a keyboard user.
    menu->setActiveAction(massEdit);
    QTest::keyClick(menu, Qt::Key_Return);
    ASSERT_TRUE(SettleUntil([&] { return answered; }));
    Settle();

    EXPECT_EQ(listed, QStringList({ "A", "C" }));
    EXPECT_EQ(fControl->GetItem(0)->GetArtist(), QStringLiteral("The Same Band"));
    EXPECT_EQ(fControl->GetItem(1)->GetArtist(), QString()) << "B was not selected";
    EXPECT_EQ(fControl->GetItem(2)->GetArtist(), QStringLiteral("The Same Band"));
}

} // namespace
