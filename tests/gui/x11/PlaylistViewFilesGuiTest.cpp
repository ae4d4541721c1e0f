// Files that another program offers (xclip serving a "text/uri-list" over the X
// clipboard): the playlist view pastes them, and a view takes the same data dropped as a
// drag from that program hands it over, importing the files in order.

#include "ClipboardOwner.h"

#include "core/InstanceDataIntf.h"
#include "gui/playout/playlistview/PlaylistViewActionsFixture.h"

#include "gui/playout/playlistview/PlaybackTreeView.h"
#include "gui/playout/playlistview/PlaylistViewItemActions.h"
#include "gui/playout/playlistview/PlaylistViewTransfer.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

class PlaylistViewFilesTest : public PlaylistViewActionsFixture {
protected:
    void SetUp() override { ASSERT_TRUE(TakeClipboardBack()); }
};

TEST_F(PlaylistViewFilesTest, AFileListOfAnotherProgramComesInOrder)
{
    QByteArray list;
    for (const char* name : { "c.wav", "a.wav", "b.wav" })
        list += QUrl::fromLocalFile(WriteWave(name)).toEncoded() + "\r\n";
    QProcess xclip;
    ASSERT_TRUE(OfferByXclip(xclip, "text/uri-list", list, [] { return HasClipboardFiles(); }));

    Ref<TViewPlaybackControl> control = NewControl({ "1", "2" });
    TPlaylistViewItemActions actions(Instance(), Ref<IPlaybackControl>(control.get()));
    TPlaylistViewTransfer transfer(Instance(), Ref<IPlaybackControl>(control.get()), actions);
    ASSERT_TRUE(TPlaylistViewTransfer::CanPaste());
    ASSERT_TRUE(transfer.Paste(1));
    EXPECT_EQ(Titles(Ref<IPlaylist>(control.get())), (QStringList { "1", "c", "a", "b", "2" }));

    // Dropped on a view below its last row: the data is read from the other program as
    // it serves it.
    const QMimeData* offered = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(offered);
    TPlaybackTreeView view(nullptr, Ref<IPlaybackControl>(control.get()), Instance());
    view.resize(400, 600);
    view.show();
    QApplication::processEvents();
    const QRect last = view.NodeRect(view.NodeAt(view.RowCount() - 1));
    const QPoint point(last.center().x(), last.bottom() - 1);
    QDragEnterEvent enter(point, Qt::CopyAction, offered, Qt::LeftButton, {});
    QApplication::sendEvent(view.viewport(), &enter);
    QDropEvent drop(point, Qt::CopyAction, offered, Qt::LeftButton, {});
    QApplication::sendEvent(view.viewport(), &drop);
    EXPECT_EQ(Titles(Ref<IPlaylist>(control.get())),
        (QStringList { "1", "c", "a", "b", "2", "c", "a", "b" }));

    ASSERT_TRUE(TakeClipboardBack());
    xclip.waitForFinished(30000);
    EXPECT_EQ(xclip.state(), QProcess::NotRunning) << "xclip ends when it loses the clipboard";
}

} // namespace
