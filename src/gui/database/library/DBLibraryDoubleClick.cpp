/*
 * Carries out the double-click mode chosen in the pre-listen bar. Run goes by the list's
 * selection, not by the index the signal carries: editing and pre-listening take the first
 * selected row, while the insert modes pass the selection to a callback, if one is set.
 */
#include "gui/database/library/DBLibraryDoubleClick.h"

#include "gui/database/library/DBItemPropertiesWindows.h"
#include "gui/database/library/DBPreListenBar.h"

#include "gui/database/common/DBItemTreeView.h"

#include "gui/framework/MessageDialogs.h"

#include "db/intf/DBAccessIntf.h"

#include "playlist/intf/PlaylistIntf.h"

#include "core/Translate.h"

#include <exception>

// The item list becomes the parent, so this object is destroyed with it.
TDBLibraryDoubleClick::TDBLibraryDoubleClick(
    TDBItemTreeView* iItemList, TDBPreListenBar* iPreListen, TDBItemPropertiesWindows* iWindows)
    : QObject(iItemList)
    , fItemList(iItemList)
    , fPreListen(iPreListen)
    , fWindows(iWindows)
{
    connect(iItemList, &QAbstractItemView::doubleClicked, this, [this] { Run(); });
}

void TDBLibraryDoubleClick::Run()
{
    if (!fItemList || !fPreListen)
        return;
    const QList<int> rows = fItemList->SelectedRows();
    if (rows.isEmpty())
        return;
    const QString first = fItemList->GetDatabaseID(rows.first());
    switch (fPreListen->DoubleClickMode()) {
    case dcmEdit:
        if (fWindows)
            fWindows->EditItemByID(first);
        break;
    case dcmInsertPlaylist:
        // Inserts only while the list has the keyboard focus; the playout branch has no such
        // condition.
        if (OnInsertIntoPlaylist && fItemList->hasFocus())
            OnInsertIntoPlaylist(fItemList->GetSelection(nullptr));
        break;
    case dcmInsertPlayout:
        if (OnInsertIntoPlayout)
            OnInsertIntoPlayout(fItemList->GetSelection(nullptr));
        break;
    case dcmPFL:
        // If the item cannot be loaded or started, the message comes first and StopPFL then ends
        // whatever had begun.
        try {
            fPreListen->StartPFL(fItemList->DBAccess()->CreatePlaylistItem(first, false));
        } catch (const std::exception& e) {
            ShowErrorBox(fPreListen, _("Error playing item: %1").arg(QString::fromUtf8(e.what())));
            fPreListen->StopPFL();
        }
        break;
    }
}
