/*
 * Shows a batch of hour playlists as a tree of slots beside an editable view of the focused slot's
 * playlist. The constructor turns the batch into rows with BuildSchedulerPreviewRows, copies them
 * into the tree and keeps each row's batch index as item data. A change of the current row goes
 * through ShowFocused, which uses that index to hand the playlist to the view. Since the form
 * holds a reference and plain indices, the batch must outlive it and must not be reordered or
 * shortened while it is open.
 */
#include "gui/database/dialogs/DBSchedulerPreviewForm.h"

#include "gui/database/dialogs/DBSchedulerPreviewRows.h"

#include "gui/database/common/DBTextPlaylistTreeView.h"

#include "gui/framework/DialogButtons.h"
#include "gui/framework/EnumImageList.h"
#include "gui/framework/WindowPlacement.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/DBTypes.h"
#include "playlist/intf/PlaylistListIntf.h"

#include "core/Translate.h"

#include <QHeaderView>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kSchedulerPreviewSection = QStringLiteral("DBSchedulerPreview");
constexpr int kSchedulerPreviewEntryRole = Qt::UserRole + 2;

const TFormClass& DBSchedulerPreviewFormClass()
{
    static const TFormClass sClass = [] {
        TFormClass c;
        c.ID = QStringLiteral("DBSchedulerPreview");
        return c;
    }();
    return sClass;
}

// Copies the rows depth first, so that children hang under their parent item. iBatch must be the
// batch the rows were built from, as row.Entry indexes it without a range check.
void AddSchedulerPreviewRows(QTreeWidget* iTree, QTreeWidgetItem* iParent,
    const std::vector<TDBSchedulerPreviewRow>& iRows, const TDBSlotPlaylists& iBatch)
{
    for (const TDBSchedulerPreviewRow& row : iRows) {
        auto* item = iParent ? new QTreeWidgetItem(iParent) : new QTreeWidgetItem(iTree);
        item->setText(0, row.Text);
        // Station and day rows need their -1 stored too: a missing value would read back as 0
        // through toInt() and pass for the first slot.
        item->setData(0, kSchedulerPreviewEntryRole, row.Entry);
        if (row.Entry >= 0) {
            // A slot without a playlist counts as having no errors and no underruns, so it gets
            // "ok".
            const Ref<IPlaylist>& playlist = iBatch[static_cast<std::size_t>(row.Entry)].Playlist;
            const QString icon = playlist
                ? SchedulerPreviewIconName(playlist->GetErrorCount(), playlist->GetUnderrunCount())
                : SchedulerPreviewIconName(0, 0);
            item->setData(0, TDBSchedulerPreviewForm::kIconNameRole, icon);
            item->setIcon(0, FindIcon(QStringLiteral("dbscheduler\\") + icon));
        }
        AddSchedulerPreviewRows(iTree, item, row.Children, iBatch);
    }
}

QTreeWidgetItem* FirstSchedulerPreviewSlot(QTreeWidgetItem* iRow)
{
    if (iRow->data(0, kSchedulerPreviewEntryRole).toInt() >= 0)
        return iRow;
    for (int i = 0; i < iRow->childCount(); ++i)
        if (QTreeWidgetItem* slot = FirstSchedulerPreviewSlot(iRow->child(i)))
            return slot;
    return nullptr;
}

} // namespace

TDBSchedulerPreviewForm::TDBSchedulerPreviewForm(QWidget* iOwner, TDBSlotPlaylists& iPlaylists,
    const Ref<IDBAccess>& iDBAccess, const Ref<IInstanceData>& iInstance)
    : TBaseDBAccessForm(iOwner, iDBAccess, iInstance, &DBSchedulerPreviewFormClass())
    , fPlaylists(iPlaylists)
{
    setObjectName(QStringLiteral("DBSchedulerPreviewForm"));
    setWindowFlags(Qt::Dialog);
    setWindowTitle(_("Mini Scheduler - Preview"));
    auto* layout = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    vstSlots = new QTreeWidget(splitter);
    vstSlots->setObjectName(QStringLiteral("vstSlots"));
    vstSlots->setHeaderHidden(true);
    vstSlots->setColumnCount(1);
    fTreeView
        = new TDBTextPlaylistTreeView(splitter, iInstance, kSchedulerPreviewSection, iDBAccess);
    fTreeView->setObjectName(QStringLiteral("fTreeView"));
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({ 240, 560 });
    layout->addWidget(splitter, 1);
    const TOkCancelButtons buttons = AddOkCancelRow(this, layout);
    btnOk = buttons.Ok;
    btnOk->setText(_("Save"));
    btnCancel = buttons.Cancel;
    resize(820, 520);

    const TDBStationInfoArray stations = iDBAccess->GetStations();
    AddSchedulerPreviewRows(vstSlots, nullptr,
        BuildSchedulerPreviewRows(fPlaylists,
            [&](const QString& iStation) {
                for (const TDBStationInfo& s : stations)
                    if (s.ID == iStation)
                        return s.Name;
                return iStation;
            }),
        fPlaylists);
    if (vstSlots->topLevelItemCount() == 1)
        vstSlots->topLevelItem(0)->setExpanded(true);
    connect(vstSlots, &QTreeWidget::currentItemChanged, this,
        [this](QTreeWidgetItem* iCurrent) { ShowFocused(iCurrent); });
    QTreeWidgetItem* first = nullptr;
    for (int i = 0; !first && i < vstSlots->topLevelItemCount(); ++i)
        first = FirstSchedulerPreviewSlot(vstSlots->topLevelItem(i));
    if (first) {
        // Opens the day and, if there is one, the station above the slot, so that the selected row
        // is visible.
        for (QTreeWidgetItem* up = first->parent(); up; up = up->parent())
            up->setExpanded(true);
        vstSlots->setCurrentItem(first);
    }
    // Needed for an empty batch, where no row becomes current and no signal arrives: the null row
    // then empties the view.
    ShowFocused(vstSlots->currentItem());

    connect(btnOk, &QPushButton::clicked, this, [this] { EndModal(true); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { EndModal(false); });
}

TDBSchedulerPreviewForm::~TDBSchedulerPreviewForm()
{
    // A form that was never shown has only its default size, and saving that would overwrite the
    // stored placement.
    if (!fFirstShow)
        SaveWindowPlacement(Instance(), kSchedulerPreviewSection, this);
}

void TDBSchedulerPreviewForm::showEvent(QShowEvent* iEvent)
{
    if (fFirstShow) {
        fFirstShow = false;
        RestoreWindowPlacement(Instance(), kSchedulerPreviewSection, this, false);
    }
    TBaseDBAccessForm::showEvent(iEvent);
}

// No row, a station or a day gives -1 and clears the view. For a slot the view gets the batch's
// own playlist object, so edits need no copying back.
void TDBSchedulerPreviewForm::ShowFocused(QTreeWidgetItem* iRow)
{
    const int entry = iRow ? iRow->data(0, kSchedulerPreviewEntryRole).toInt() : -1;
    if (entry >= 0 && static_cast<std::size_t>(entry) < fPlaylists.size())
        fTreeView->SetList(
            Ref<IBaseList>(fPlaylists[static_cast<std::size_t>(entry)].Playlist.get()));
    else
        fTreeView->SetList(nullptr);
}
