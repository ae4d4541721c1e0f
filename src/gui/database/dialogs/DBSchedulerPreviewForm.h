#pragma once

// TDBSchedulerPreviewForm ("Mini Scheduler - Preview"): a batch of hour playlists before
// it is stored (the mini scheduler's and the playlist contents import's). On the left the
// slots by station (when there are several), day and hour, each with an icon for its
// playlist's errors or underruns; on the right the focused slot's playlist, which can be
// edited there: the edits change the batch's playlists in place. "Save" closes with OK,
// "Cancel" with Cancel; storing is the caller's. The batch stays the caller's. Main
// thread only.

#include "gui/database/common/BaseDBAccessForm.h"

#include "db/intf/DBSlotPlaylists.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDBTextPlaylistTreeView;

class TDBSchedulerPreviewForm : public TBaseDBAccessForm {
    Q_OBJECT
public:
    // The icon name of a slot row.
    static constexpr int kIconNameRole = Qt::UserRole + 1;

    TDBSchedulerPreviewForm(QWidget* iOwner, TDBSlotPlaylists& iPlaylists,
        const Ref<IDBAccess>& iDBAccess, const Ref<IInstanceData>& iInstance);
    ~TDBSchedulerPreviewForm() override;

    QTreeWidget* vstSlots;
    TDBTextPlaylistTreeView* fTreeView;
    QPushButton* btnOk;
    QPushButton* btnCancel;

protected:
    void showEvent(QShowEvent* iEvent) override;

private:
    void ShowFocused(QTreeWidgetItem* iRow);

    TDBSlotPlaylists& fPlaylists;
    bool fFirstShow = true;
};
