// The playlist view with what its controller plugs in: command words arriving as EXECUTE
// messages on the view's queue, rows dragged and dropped on the view, files dropped from
// another program, and album art of a file tagged by ffmpeg shown on two rows.

#include "PlaylistViewActionsFixture.h"

#include "gui/framework/EditPlaylistItemWindows.h"
#include "gui/playout/playlistview/PlaybackTreeView.h"
#include "gui/playout/playlistview/PlaybackTreeViewController.h"
#include "gui/playout/playlistview/PlaylistAlbumArtWorker.h"
#include "gui/playout/playlistview/PlaylistNodeData.h"

#include "gui/framework/ListDragMimeData.h"

#include "playlist/FilePlaylistItem.h"

#include "core/BaseMessage.h"
#include "core/MessageDispatcherIntf.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProcess>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Serves the main thread's events until the condition holds (at most 10 s).
bool ServeUntil(const std::function<bool()>& iCondition)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is asked before any event is served, so one that already holds returns at once
    // and the time limit counts only after a failed check.
    while (!iCondition()) {
        if (timer.elapsed() > 10000)
            return false;
        // Handles pending events for up to 10 ms and returns early when there are none, so the
        // loop polls and does not sleep.
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

class PlaybackTreeViewControllerTest : public PlaylistViewActionsFixture {
protected:
    std::unique_ptr<TPlaybackTreeView> NewView(const Ref<TViewPlaybackControl>& iControl)
    {
        auto view = std::make_unique<TPlaybackTreeView>(
            nullptr, Ref<IPlaybackControl>(iControl.get()), Instance());
        view->resize(400, 600);
        view->show();
        // Delivers what resize and show left pending before a test measures rows or sends input.
        QApplication::processEvents();
        return view;
    }
    // As the remote controller hands a command to its observers.
    void Execute(TPlaybackTreeView& iView, const QString& iCommand)
    {
        // Posting only queues the command: it takes effect when the main thread serves events, so
        // callers wait with ServeUntil.
        fInstance.GetMessageDispatcher()->PostMessage(iView.MessageQueueHandle(),
            TBaseMessage::New(0, QStringLiteral("EXECUTE"), TMessageData { iCommand }));
    }
    // Sends a drag enter and a drop to the viewport. A row of 0 or more is hit near its lower edge
    // with iBelow, otherwise near its upper edge; a negative row means the free space under the
    // rows. The mime data stays with the caller.
    static void Drop(TPlaybackTreeView& iView, QMimeData* iData, int iRow, bool iBelow,
        Qt::KeyboardModifiers iModifiers = {})
    {
        // Two pixels above the lower edge of the viewport, which lies below the last row as long
        // as the list is short.
        QPoint point(10, iView.viewport()->height() - 2);
        if (iRow >= 0) {
            const QRect rect = iView.NodeRect(iView.NodeAt(iRow));
            // Stays just inside the row: with a top of 40 and a height of 20, bottom() is 59, so
            // the point is at 58 or at 41.
            point = QPoint(rect.center().x(), iBelow ? rect.bottom() - 1 : rect.top() + 1);
        }
        // Qt takes a drop only on the widget the drag entered.
        QDragEnterEvent enter(point, Qt::CopyAction, iData, Qt::LeftButton, iModifiers);
        QApplication::sendEvent(iView.viewport(), &enter);
        QDropEvent drop(point, Qt::CopyAction, iData, Qt::LeftButton, iModifiers);
        // sendEvent runs the handler before it returns, so tests can check the playlist right
        // after Drop.
        QApplication::sendEvent(iView.viewport(), &drop);
    }
};

TEST_F(PlaybackTreeViewControllerTest, CommandsReachTheViewOfTheirPlaylistOnly)
{
    Ref<TViewPlaybackControl> first = NewControl({ "1", "2", "3" }, 0);
    // The control's number counts from 0 but the command words count from 1: this one answers to
    // PLAYLIST 2.
    Ref<TViewPlaybackControl> second = NewControl({ "1", "2", "3" }, 1);
    auto view1 = NewView(first);
    auto view2 = NewView(second);
    view1->SetFocusedNode(view1->NodeAt(0), true);
    view2->SetFocusedNode(view2->NodeAt(0), true);

    // Both views get the same words, and the first has to ignore them because they name the other
    // playlist.
    Execute(*view1, "PLAYLIST 2 MOVE DOWN");
    Execute(*view2, "PLAYLIST 2 MOVE DOWN");
    ASSERT_TRUE(ServeUntil([&] { return second->GetItem(1)->GetTitle() == "1"; }));
    EXPECT_EQ(Titles(Ref<IPlaylist>(first.get())), (QStringList { "1", "2", "3" }));
    EXPECT_EQ(view2->GetFocusedItem().get(), second->GetItem(1).get()) << "the focus follows";

    Execute(*view1, "PLAYLIST 1 CURSOR UP");
    Execute(*view1, "PLAYLIST 1 GUIOPTION albumart ON");
    // Waits for the later of the two commands. The cursor command went to the same queue before
    // it, so its result is checked below without a wait of its own.
    ASSERT_TRUE(ServeUntil([&] { return view1->Options().Contains(plgoAlbumArt); }));
    EXPECT_EQ(view1->RowOfNode(view1->FocusedNode()), 2) << "from the first row to the last";
}

TEST_F(PlaybackTreeViewControllerTest, RowsDraggedBelowAnotherRowMoveThere)
{
    Ref<TViewPlaybackControl> control = NewControl({ "1", "2", "3", "4", "5" });
    auto view = NewView(control);
    // The dragged rows are 1 and 2, that is the items "2" and "3".
    view->SetFocusedNode(view->NodeAt(1), true);
    view->SetSelected(view->NodeAt(2), true);

    // Onto a selected row is refused.
    auto* onSelf = new TListDragMimeData(view.get());
    // Drag and drop events do not take over their mime data, so the test owns it.
    std::unique_ptr<QMimeData> keepOnSelf(onSelf);
    Drop(*view, onSelf, 2, false);
    EXPECT_EQ(Titles(Ref<IPlaylist>(control.get())), (QStringList { "1", "2", "3", "4", "5" }));

    auto* mime = new TListDragMimeData(view.get());
    std::unique_ptr<QMimeData> keep(mime);
    // Below row 3 means index 4. Two rows in front of that place move away, so they end up at
    // index 2, behind "4".
    Drop(*view, mime, 3, true);
    EXPECT_EQ(Titles(Ref<IPlaylist>(control.get())), (QStringList { "1", "4", "2", "3", "5" }));
}

TEST_F(PlaybackTreeViewControllerTest, FilesDroppedWithShiftBecomeOneContainer)
{
    Ref<TViewPlaybackControl> control = NewControl({ "1", "2" });
    auto view = NewView(control);
    QMimeData files;
    // The names are deliberately out of alphabetical order: the expected titles show that the
    // order of the URLs is kept.
    files.setUrls({ QUrl::fromLocalFile(WriteWave("c.wav")),
        QUrl::fromLocalFile(WriteWave("a.wav")), QUrl::fromLocalFile(WriteWave("b.wav")) });
    // With Shift the three files count as one new item, so two items become three, and the upper
    // edge of row 0 puts it first.
    Drop(*view, &files, 0, false, Qt::ShiftModifier);
    ASSERT_EQ(control->GetCount(), 3);
    const Ref<IContainerPlaylistItem> container
        = Supports<IContainerPlaylistItem>(control->GetItem(0));
    // Supports gives an empty reference for an item of another kind, so this is checked before the
    // container is used.
    ASSERT_TRUE(container);
    EXPECT_EQ(Titles(container->GetPlaylist()), (QStringList { "c", "a", "b" }));

    // Without Shift and off every row, the files are appended one by one; mid(3) skips the
    // container and the two first items.
    Drop(*view, &files, -1, false);
    EXPECT_EQ(Titles(Ref<IPlaylist>(control.get())).mid(3), (QStringList { "c", "a", "b" }));
}

TEST_F(PlaybackTreeViewControllerTest, KeysActOnItemsAndAutomation)
{
    Ref<TViewPlaybackControl> control = NewControl({ "1", "2", "3" });
    auto view = NewView(control);
    auto press = [&](int iKey, Qt::KeyboardModifiers iModifiers = {}) {
        QKeyEvent event(QEvent::KeyPress, iKey, iModifiers);
        // Keys go to the view itself, while the mouse and drop events of these tests go to its
        // viewport.
        QApplication::sendEvent(view.get(), &event);
    };
    view->SetFocusedNode(view->NodeAt(1), true);
    press(Qt::Key_C, Qt::ControlModifier);
    press(Qt::Key_Delete);
    EXPECT_EQ(Titles(Ref<IPlaylist>(control.get())), (QStringList { "1", "3" }));
    // The focus is set again so that the place of the paste is known: "2" goes in front of the
    // focused "1".
    view->SetFocusedNode(view->NodeAt(0), true);
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Titles(Ref<IPlaylist>(control.get())), (QStringList { "2", "1", "3" }));

    // Space and Escape drive automation only with their options.
    press(Qt::Key_Space);
    press(Qt::Key_Escape);
    EXPECT_TRUE(control->fAutomationCalls.isEmpty());
    view->SetOptions(
        view->Options().Include(plgoSpacebarAutomationNext).Include(plgoEscapeAutomationBreak));
    press(Qt::Key_Space);
    press(Qt::Key_Escape);
    // The break option stays on beside the stop option. The exact list below shows that Escape
    // then stops only, with no second "break".
    view->SetOptions(view->Options().Include(plgoEscapeAutomationStop));
    press(Qt::Key_Escape);
    EXPECT_EQ(control->fAutomationCalls, (QStringList { "next", "break", "stop" }));
}

TEST_F(PlaybackTreeViewControllerTest, ClicksOnTheIconToggleExtraPFLAndShowAHand)
{
    Ref<TViewPlaybackControl> control = NewControl({ "1", "2" });
    auto view = NewView(control);
    view->SetOptions(view->Options().Include(plgoIconClickPFL));
    // Implements the whole interface but counts only the requests to edit an item.
    struct TEditCounter : IPlaylistViewEvents {
        int Edits = 0;
        void OptionsChange() override { }
        void EditItem() override { ++Edits; }
        void MixEditor(const Ref<IPlaylist>&, int) override { }
        void PlaylistContentCommand(TPlaylistContentCommand) override { }
    } events;
    view->SetEvents(&events);
    const int& edits = events.Edits;
    // repaint() paints before it returns, unlike update(), so the icon's rectangle can be read
    // straight away.
    view->viewport()->repaint();
    const TPlaylistNodeData* data = view->GetPlaylistNodeData(view->NodeAt(1));
    ASSERT_FALSE(data->IconRect.isEmpty()) << "painting lays the icon out";
    // The icon's rectangle is relative to its row: a row at (0, 30) with the icon's centre at (12,
    // 10) gives the point (12, 40).
    const QPoint icon = view->NodeRect(view->NodeAt(1)).topLeft() + data->IconRect.center();
    auto mouse = [&](QEvent::Type iType, const QPoint& iAt, Qt::MouseButton iButton) {
        QMouseEvent event(iType, iAt, view->viewport()->mapToGlobal(iAt), iButton,
            iButton == Qt::NoButton ? Qt::NoButton : Qt::MouseButtons(iButton), {});
        QApplication::sendEvent(view->viewport(), &event);
    };

    mouse(QEvent::MouseMove, icon, Qt::NoButton);
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::PointingHandCursor);
    const QPoint text = view->NodeRect(view->NodeAt(1)).center();
    mouse(QEvent::MouseMove, text, Qt::NoButton);
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::ArrowCursor);

    const Ref<IPlaylistItem> item = control->GetItem(1);
    mouse(QEvent::MouseButtonPress, icon, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, icon, Qt::LeftButton);
    EXPECT_TRUE(EditPlaylistItemWindows().IsOpen(item));
    // The same click again closes what the first one opened.
    mouse(QEvent::MouseButtonPress, icon, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, icon, Qt::LeftButton);
    EXPECT_FALSE(EditPlaylistItemWindows().IsOpen(item));

    // A double click on the focused row asks the host to edit its item.
    mouse(QEvent::MouseButtonPress, text, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, text, Qt::LeftButton);
    mouse(QEvent::MouseButtonDblClick, text, Qt::LeftButton);
    EXPECT_EQ(edits, 1);
    // The row is still focused and only the feature is gone, so the unchanged count is due to the
    // feature alone.
    fInstance.fFeatures.Exclude(mfProperties);
    mouse(QEvent::MouseButtonDblClick, text, Qt::LeftButton);
    EXPECT_EQ(edits, 1);
}

TEST_F(PlaybackTreeViewControllerTest, TwoRowsOfOneFileGetItsAlbumArt)
{
    const QString cover = fInstance.fRoot.File("cover.png");
    const QString mp3 = fInstance.fRoot.File("tagged.mp3");
    // Two runs in a fixed order: the first draws the PNG, the second encodes half a second of sine
    // as MP3 and attaches that PNG. The picture is copied, not encoded again, which is why
    // image/png is expected below.
    for (const QStringList& args : { QStringList { "-v", "error", "-y", "-f", "lavfi", "-i",
                                         "testsrc=size=32x24", "-frames:v", "1", cover },
             QStringList { "-v", "error", "-y", "-f", "lavfi", "-i", "sine=duration=0.5", "-i",
                 cover, "-map", "0", "-map", "1", "-c:a", "libmp3lame", "-c:v", "copy",
                 "-id3v2_version", "3", "-disposition:v", "attached_pic", mp3 } }) {
        QProcess ffmpeg;
        ffmpeg.start("ffmpeg", args);
        // This is also false when ffmpeg cannot be started, so the test needs the program on the
        // machine.
        ASSERT_TRUE(ffmpeg.waitForFinished(60000));
        ASSERT_EQ(ffmpeg.exitCode(), 0) << ffmpeg.readAllStandardError().toStdString();
    }
    Ref<TViewPlaybackControl> control = NewControl({});
    for (int i = 0; i < 2; ++i) {
        Ref<IFilePlaylistItem> item(NewObject<TFilePlaylistItem>(Instance()));
        item->SetFilename(mp3);
        control->Add(Ref<IPlaylistItem>(item.get()));
    }
    auto view = NewView(control);
    // The view makes its own controller and keeps it as a child object, so the test looks it up
    // there.
    TPlaybackTreeViewController* controller = view->findChild<TPlaybackTreeViewController*>();
    ASSERT_TRUE(controller);
    view->SetOptions(view->Options().Include(plgoAlbumArt));
    auto found = [&](int iRow) {
        const TPlaylistNodeData* data = view->GetPlaylistNodeData(view->NodeAt(iRow));
        // Processed alone does not end the wait; the art must have been found as well. The node
        // data is fetched anew on each call and may be null.
        return data && data->AlbumArtProcessed && data->AlbumArtFound;
    };
    ASSERT_TRUE(ServeUntil([&] { return found(0) && found(1); }));
    const TPlaylistNodeData* first = view->GetPlaylistNodeData(view->NodeAt(0));
    const TPlaylistNodeData* second = view->GetPlaylistNodeData(view->NodeAt(1));
    EXPECT_EQ(first->AlbumArtMimeType, "image/png");
    EXPECT_FALSE(first->AlbumArtData.isEmpty());
    EXPECT_EQ(first->AlbumArtData, second->AlbumArtData);
    // With both rows served, no work may be left over for the file they share.
    EXPECT_EQ(controller->AlbumArtWorker().WorkCount(), 0);
}

} // namespace
