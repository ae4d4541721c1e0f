#pragma once

// TMergePlaylistsForm: "Merge Playlists", where the user settles, row by row, the item
// conflicts that a merger found between the local and the remote version of a playlist
// (gui/database/MergePlaylistsPresenter.h): the rows side by side, each side coloured by
// how it differs from the base (added green and bold, removed red and struck out, changed
// yellow and bold), the action of a conflict row picked from a drop-down list in its cell
// or for every row at once under "Auto...", and below them the merged playlist as soon as
// every conflict is settled ("Cannot merge. Please resolve all conflicts." until then).
// Save, allowed exactly while the merge succeeds, ends ShowModal with true; the caller
// then merges again with the choices made. The merger stays the caller's. Main thread.

#include "gui/database/common/BaseDBAccessForm.h"

#include <memory>

class IPlaylist;
class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TMergePlaylistsPresenter;
class TPlaylistMerger;
class TTextPlaylistTreeView;

class TMergePlaylistsForm : public TBaseDBAccessForm {
    Q_OBJECT
public:
    // iMerger: compared, its state conflicts settled; it must outlive the dialog.
    TMergePlaylistsForm(QWidget* iOwner, const Ref<IDBAccess>& iDBAccess,
        const Ref<IInstanceData>& iInstance, TPlaylistMerger& iMerger);
    ~TMergePlaylistsForm() override;

    TMergePlaylistsPresenter& Presenter() { return *fPresenter; }
    // The merged playlist the preview shows.
    const Ref<IPlaylist>& ResultPlaylist() const { return fResultPlaylist; }

    QTreeWidget* tvMerge;
    QStackedWidget* pnlResult;
    QLabel* lblCannotMerge;
    TTextPlaylistTreeView* fTreeView;
    QPushButton* btnAuto;
    QPushButton* btnSave;
    QPushButton* btnCancel;
    QMenu* mnuAuto;

private:
    void ShowRow(QTreeWidgetItem* iRow);
    void ShowResult();
    void ActionEdited(QTreeWidgetItem* iRow, int iColumn);

    std::unique_ptr<TMergePlaylistsPresenter> fPresenter;
    Ref<IPlaylist> fResultPlaylist;
    bool fShowing = false;
};
