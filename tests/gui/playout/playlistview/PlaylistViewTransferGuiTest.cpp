// Drag and drop and the clipboard of the playlist view on a real playlist: moves inside
// the view, drops from other views and from other programs (file lists imported by the
// real file import), cut, copy and paste, and the delete confirmation.

#include "PlaylistViewActionsFixture.h"

#include "core/InstanceDataIntf.h"
#include "gui/ModalAnswer.h"

#include "gui/playout/playlistview/PlaylistViewItemActions.h"
#include "gui/playout/playlistview/PlaylistViewTransfer.h"

#include "gui/framework/Clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Runs cut, paste, move and drop logic directly on a playlist, with no view or mouse involved.
// Each test calls Use() to bind a control to a fresh pair of action and transfer objects, names
// rows by zero-based index through Places(), calls one transfer method and compares the resulting
// titles. Use() must come first, because the pointers are empty until then, and calling it again
// starts over on another playlist.
class PlaylistViewTransferTest : public PlaylistViewActionsFixture {
protected:
    void Use(const Ref<TViewPlaybackControl>& iControl)
    {
        fControl = iControl;
        // The transfer object is handed *fActions, so the actions are built first and the two are
        // replaced together.
        fActions = std::make_unique<TPlaylistViewItemActions>(
            Instance(), Ref<IPlaybackControl>(iControl.get()));
        fTransfer = std::make_unique<TPlaylistViewTransfer>(
            Instance(), Ref<IPlaybackControl>(iControl.get()), *fActions);
    }
    Ref<IPlaylist> Playlist() { return Ref<IPlaylist>(fControl.get()); }
    // Writes one wave file per name and lists their URLs in the order given. The caller owns the
    // returned object.
    QMimeData* FileDrop(const QStringList& iNames)
    {
        auto* data = new QMimeData;
        QList<QUrl> urls;
        for (const QString& name : iNames)
            urls.append(QUrl::fromLocalFile(WriteWave(name)));
        data->setUrls(urls);
        return data;
    }

    Ref<TViewPlaybackControl> fControl;
    std::unique_ptr<TPlaylistViewItemActions> fActions;
    // Declared after fActions so that it is destroyed before the object it was given.
    std::unique_ptr<TPlaylistViewTransfer> fTransfer;
};

TEST_F(PlaylistViewTransferTest, RowsDraggedInsideTheViewMove)
{
    struct TCase {
        const char* Name;
        QList<int> Selection;
        // Counts insertion places in the list as it is before the move, so 5 means after the last
        // of five rows.
        std::int32_t Index;
        QStringList Expected;
    };
    // Selected rows in front of the index shift the target. Moving indexes 1 and 2 to 4 leaves 1,
    // 4, 5 and puts the pair at 4 - 2 = 2, giving 1, 4, 2, 3, 5. For indexes 0 and 4 moved to 2
    // only one row lies in front, so the pair lands at 1.
    const TCase cases[] = {
        { "rows 2 and 3 below row 4", { 1, 2 }, 4, { "1", "4", "2", "3", "5" } },
        { "the last row below the one before", { 4 }, 4, { "1", "2", "3", "4", "5" } },
        { "row 4 above the first", { 3 }, 0, { "4", "1", "2", "3", "5" } },
        { "the first row onto empty space", { 0 }, 5, { "2", "3", "4", "5", "1" } },
        { "rows 1 and 5 above row 3", { 0, 4 }, 2, { "2", "1", "5", "3", "4" } },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Use(NewControl({ "1", "2", "3", "4", "5" }));
        fTransfer->MoveItems(Places(Playlist(), c.Selection), c.Index, false);
        EXPECT_EQ(Titles(Playlist()), c.Expected);
    }
}

TEST_F(PlaylistViewTransferTest, MovedItemsBelowTheNextItemAreRecycled)
{
    struct TCase {
        const char* Name;
        bool AutoRecycle;
        std::int32_t Index;
        TPlaylistItemState Expected;
    };
    // The next item is at index 2. A played row dropped at 4 or 5 will come up again and turns
    // normal; at 1 it stays in front of the next item and remains played.
    const TCase cases[] = {
        { "below the next item", true, 4, pisNormal },
        { "above the next item", true, 1, pisPlayed },
        { "without the option", false, 4, pisPlayed },
        { "at the end", true, 5, pisNormal },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Use(NewControl({ "1", "2", "3", "4", "5" }));
        fControl->GetMetadata(0)->SetState(pisPlayed);
        fControl->fNextIndex = 2;
        // Held by reference because the move changes its row; the state is then looked up by item,
        // not by index.
        const Ref<IPlaylistItem> moved = fControl->GetItem(0);
        fTransfer->MoveItems(Places(Playlist(), { 0 }), c.Index, c.AutoRecycle);
        EXPECT_EQ(fControl->GetMetadataOfItem(moved)->GetState(), c.Expected);
    }
}

TEST_F(PlaylistViewTransferTest, FilesFromAnotherProgramComeInOrderOrAsOneContainer)
{
    Use(NewControl({ "1", "2" }));
    // The names are deliberately unsorted, so c, a, b in the result shows that the drop's order is
    // kept. The test keeps ownership and uses the same drop twice.
    std::unique_ptr<QMimeData> drop(FileDrop({ "c.wav", "a.wav", "b.wav" }));
    ASSERT_TRUE(fTransfer->InsertDroppedFiles(1, drop.get(), false, true));
    EXPECT_EQ(Titles(Playlist()), (QStringList { "1", "c", "a", "b", "2" }));

    // With Shift: one container of the three.
    Use(NewControl({ "1", "2" }));
    ASSERT_TRUE(fTransfer->InsertDroppedFiles(1, drop.get(), true, true));
    // Two existing rows plus one container, not five rows.
    ASSERT_EQ(fControl->GetCount(), 3);
    const Ref<IContainerPlaylistItem> container
        = Supports<IContainerPlaylistItem>(fControl->GetItem(1));
    ASSERT_TRUE(container);
    EXPECT_EQ(Titles(container->GetPlaylist()), (QStringList { "c", "a", "b" }));

    // A drop without local files does nothing.
    QMimeData text;
    text.setText("just text");
    EXPECT_FALSE(fTransfer->InsertDroppedFiles(0, &text, false, true));
    EXPECT_EQ(fControl->GetCount(), 3);
}

TEST_F(PlaylistViewTransferTest, ItemsOfAnotherViewComeInAsCopies)
{
    Use(NewControl({ "1", "2" }));
    // Silence items: a container takes playable items only.
    Ref<TViewPlaybackControl> other = NewControl({});
    for (const char* title : { "x", "y" }) {
        Ref<IPlaylistItem> item = Factory()->CreateSilencePlaylistItem();
        item->SetTitle(title);
        other->Add(item);
    }
    // Marks the source row played, so that the normal state checked below can't simply have been
    // carried over from it.
    other->GetMetadata(0)->SetState(pisPlayed);
    fControl->fNextIndex = 0;
    fTransfer->InsertDroppedPlaylist(2, Places(Ref<IPlaylist>(other.get()), { 0, 1 }), false, true);
    EXPECT_EQ(Titles(Playlist()), (QStringList { "1", "2", "x", "y" }));
    EXPECT_NE(fControl->GetItem(2).get(), other->GetItem(0).get()) << "a copy, not the item";
    EXPECT_EQ(other->GetCount(), 2) << "the other view keeps its items";
    EXPECT_EQ(fControl->GetMetadata(2)->GetState(), pisNormal);

    fTransfer->InsertDroppedPlaylist(0, Places(Ref<IPlaylist>(other.get()), { 0, 1 }), true, true);
    ASSERT_EQ(fControl->GetCount(), 5);
    const Ref<IContainerPlaylistItem> container
        = Supports<IContainerPlaylistItem>(fControl->GetItem(0));
    ASSERT_TRUE(container);
    EXPECT_EQ(Titles(container->GetPlaylist()), (QStringList { "x", "y" }));
}

TEST_F(PlaylistViewTransferTest, CutAndPasteGiveNewItems)
{
    Use(NewControl({ "1", "2", "3", "4" }));
    // Keeping this reference holds the cut item in memory, so a pasted item can't reuse its
    // address and make the pointer comparison misleading.
    const Ref<IPlaylistItem> cut = fControl->GetItem(1);
    // The empty type list means no item needs confirmation, so no message box answer is prepared.
    fTransfer->Cut(Places(Playlist(), { 1, 2 }), {});
    EXPECT_EQ(Titles(Playlist()), (QStringList { "1", "4" }));
    ASSERT_TRUE(TPlaylistViewTransfer::CanPaste());
    ASSERT_TRUE(fTransfer->Paste(0));
    EXPECT_EQ(Titles(Playlist()), (QStringList { "2", "3", "1", "4" }));
    EXPECT_NE(fControl->GetItem(0).get(), cut.get()) << "loaded from the clipboard's text";

    // Copy leaves the playlist; paste at the end.
    fTransfer->Copy(Places(Playlist(), { 3 }));
    ASSERT_TRUE(fTransfer->Paste(fControl->GetCount()));
    EXPECT_EQ(Titles(Playlist()), (QStringList { "2", "3", "1", "4", "4" }));

    // Text of another program is neither a playlist nor a file list.
    QApplication::clipboard()->setText("some text");
    EXPECT_FALSE(TPlaylistViewTransfer::CanPaste());
    EXPECT_FALSE(fTransfer->Paste(0));
    EXPECT_EQ(fControl->GetCount(), 5);
}

TEST_F(PlaylistViewTransferTest, DeleteAsksForTheNamedItemTypesOnly)
{
    Use(NewControl({ "Song", "Bulletin", "Jingle" }));
    fControl->GetItem(0)->SetItemType(pitMusic);
    fControl->GetItem(1)->SetItemType(pitNews);
    QString question;
    // The answer is set up before the call because the message box is modal and would block the
    // test.
    AnswerMessageBox(QMessageBox::No, &question);
    // Both rows are selected but only Bulletin has the listed type, so the question names it
    // alone. Answering No still keeps both, Song included.
    Ref<IPlaylist> removed
        = fActions->DeleteItems(Places(Playlist(), { 0, 1 }), false, { pitNews });
    EXPECT_EQ(question, "Do you really want to delete these items?\r\rBulletin\r");
    EXPECT_EQ(removed->GetCount(), 0);
    EXPECT_EQ(fControl->GetCount(), 3);

    // A cut declined removes nothing and puts an empty playlist on the clipboard.
    AnswerMessageBox(QMessageBox::No, nullptr);
    fTransfer->Cut(Places(Playlist(), { 1 }), { pitNews });
    EXPECT_EQ(fControl->GetCount(), 3);
    EXPECT_EQ(ReadPlaylistFromClipboard(Instance())->GetCount(), 0);

    AnswerMessageBox(QMessageBox::Yes, nullptr);
    removed = fActions->DeleteItems(Places(Playlist(), { 0, 1 }), false, { pitNews });
    EXPECT_EQ(Titles(removed), (QStringList { "Song", "Bulletin" }));
    EXPECT_EQ(Titles(Playlist()), (QStringList { "Jingle" }));

    // Without the type in the selection nothing is asked.
    removed = fActions->DeleteItems(Places(Playlist(), { 0 }), false, { pitNews });
    EXPECT_EQ(removed->GetCount(), 1);
}

} // namespace
