/*
 * Keeps one entry for each opened properties window, pairing it with the ID of the item it edits
 * now. EditItemByID opens a window and gives it two callbacks: Step moves the window to a
 * neighbouring item and updates the entry's ID, and Save writes the edited item to the database
 * and refreshes its row. A window can be destroyed from elsewhere, so entries hold QPointers and
 * the lookups skip those that have become null.
 */
#include "gui/database/library/DBItemPropertiesWindows.h"

#include "gui/database/common/DBEditPlaylistItemPageForm.h"
#include "gui/database/common/DBItemTreeView.h"

#include "gui/framework/EditPlaylistItemWindows.h"
#include "gui/framework/GUITools.h"
#include "gui/framework/MessageDialogs.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/DBTypes.h"
#include "db/intf/DatabaseIntf.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "core/Exception.h"
#include "core/InstanceDataIntf.h"
#include "core/Translate.h"

#include <QItemSelectionModel>
#include <QWidget>

#include <algorithm>
#include <exception>
#include <memory>

TDBItemPropertiesWindows::TDBItemPropertiesWindows(const Ref<IInstanceData>& iInstance,
    const Ref<IDBAccess>& iAccess, TDBItemTreeView* iItemList, QWidget* iErrorOwner)
    : fInstance(iInstance)
    , fAccess(iAccess)
    , fItemList(iItemList)
    , fErrorOwner(iErrorOwner)
{
}

TDBItemPropertiesWindows::~TDBItemPropertiesWindows()
{
    CloseAll();
}

void TDBItemPropertiesWindows::CloseAll()
{
    // The entries are swapped out first, so code that runs while a window is destroyed finds none.
    // If one window takes another with it, that QPointer turns null, and deleting null does
    // nothing.
    std::vector<TWindow> open;
    open.swap(fWindows);
    for (const TWindow& window : open)
        delete window.Window.data();
}

void TDBItemPropertiesWindows::Forget()
{
    // Entries of destroyed windows linger until the next EditItemByID calls this, which is why the
    // lookups test the pointer as well.
    fWindows.erase(std::remove_if(fWindows.begin(), fWindows.end(),
                       [](const TWindow& iWindow) { return !iWindow.Window; }),
        fWindows.end());
}

int TDBItemPropertiesWindows::Count() const
{
    return int(std::count_if(fWindows.begin(), fWindows.end(),
        [](const TWindow& iWindow) { return !iWindow.Window.isNull(); }));
}

QWidget* TDBItemPropertiesWindows::WindowOf(const QString& iID) const
{
    for (const TWindow& window : fWindows)
        if (window.Window && window.ID == iID)
            return window.Window;
    return nullptr;
}

QString TDBItemPropertiesWindows::IDOf(const QWidget* iWindow) const
{
    for (const TWindow& window : fWindows)
        if (window.Window && window.Window == iWindow)
            return window.ID;
    return {};
}

TDBItemPropertiesWindows::TWindow* TDBItemPropertiesWindows::Find(const QWidget* iWindow)
{
    for (TWindow& window : fWindows)
        if (window.Window && window.Window == iWindow)
            return &window;
    return nullptr;
}

Ref<IPlaylistItem> TDBItemPropertiesWindows::LoadItem(const QString& iID)
{
    try {
        // A null item is turned into an exception, so both kinds of failure end in the same error
        // box and an empty reference.
        if (Ref<IPlaylistItem> item = fAccess->CreatePlaylistItem(iID, false))
            return item;
        throw Exception(QStringLiteral("No item %1").arg(iID));
    } catch (const std::exception& e) {
        ShowErrorBox(fErrorOwner, _("Error loading item: %1").arg(QString::fromUtf8(e.what())));
        return {};
    }
}

QWidget* TDBItemPropertiesWindows::EditItemByID(const QString& iID)
{
    Forget();
    // The item is loaded even when its window is already open, so a failed load shows the error
    // and brings nothing forward.
    const Ref<IPlaylistItem> item = LoadItem(iID);
    if (!item)
        return nullptr;
    if (QWidget* open = WindowOf(iID)) {
        BringWindowForward(open);
        return open;
    }
    const Ref<IDBPermissions> permissions = fAccess->GetPermissions();
    // Missing permissions count as read-only.
    const bool readOnly = !permissions || permissions->GetUserLevel() < ulManager;
    // Has to come before ShowLibraryItem, since the station is set for the next form to be made.
    TDBEditPlaylistItemPageForm::SetNextStation(fStation);
    // The window is only known once it is made; the steps find it by the sender's item.
    auto* self = this;
    // Shared between this method and the Step lambda, so the window assigned below also reaches
    // the copy already handed over. Until then the holder is null and Step returns false.
    auto windowOfItem = std::make_shared<QPointer<QWidget>>();
    TEditPlaylistItemNavigation navigation;
    navigation.Step
        = [self, windowOfItem](const Ref<IPlaylistItem>&, bool iForward, Ref<IPlaylistItem>& oItem,
              Ref<IPlaylistItemMetadata>&) { return self->Step(*windowOfItem, iForward, oItem); };
    navigation.Save = [self](const Ref<IPlaylistItem>& iEdited) { return self->Save(iEdited); };
    QWidget* window
        = EditPlaylistItemWindows().ShowLibraryItem(fInstance, item, readOnly, navigation);
    if (!window)
        return nullptr;
    *windowOfItem = window;
    fWindows.push_back({ window, iID });
    return window;
}

bool TDBItemPropertiesWindows::Step(
    const QWidget* iWindow, bool iForward, Ref<IPlaylistItem>& oItem)
{
    TWindow* window = Find(iWindow);
    if (!window || !fItemList || fItemList->RowCount() == 0)
        return false;
    const int count = fItemList->RowCount();
    const int row = fItemList->RowOfID(window->ID);
    // Going back adds count - 1 instead of subtracting 1, so the remainder is not negative: with 5
    // rows, row 0 back gives 4 and row 4 forward gives 0. An item that is not in the list starts
    // at the first row or, going back, at the last.
    int next = 0;
    if (row < 0)
        next = iForward ? 0 : count - 1;
    else
        next = (row + (iForward ? 1 : count - 1)) % count;
    const QModelIndex index = fItemList->model()->index(next, 0);
    fItemList->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    fItemList->scrollTo(index);
    const QString id = fItemList->GetDatabaseID(next);
    oItem = LoadItem(id);
    // The list's focus has already moved by now. The window's ID stays the old one after a failed
    // load, so the next step counts from that item again.
    if (!oItem)
        return false;
    window->ID = id;
    return true;
}

bool TDBItemPropertiesWindows::Save(const Ref<IPlaylistItem>& iEdited)
{
    // The storage error is caught ahead of the general handler to get its own message. After
    // either error the row is not refreshed.
    try {
        fAccess->UpdatePlaylistItem(iEdited);
    } catch (const EStorageNotFound& e) {
        ShowErrorBox(fErrorOwner,
            _("Cannot find this file in any Storage: %1").arg(QString::fromUtf8(e.what())));
        return false;
    } catch (const std::exception& e) {
        ShowErrorBox(fErrorOwner, QString::fromUtf8(e.what()));
        return false;
    }
    // The list is held weakly and may be null; the save counts as done all the same.
    if (fItemList)
        fItemList->UpdateItem(iEdited);
    return true;
}
