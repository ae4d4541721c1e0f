/*
 * Opens the item properties dialog as a modal, non-modal or embedded form, and finds or frees the
 * open ones. It keeps no list of its own: TEditPlaylistItemForm::OpenForms() is the shared state
 * that the lookup, the closing and the single dialog check read. A dialog belongs to the item it
 * holds at the moment of the question, not to the one it was opened with. Non-modal forms are
 * handed over to Qt, which deletes them on close, while modal ones live on the stack of the call.
 */
#include "gui/editors/EditPlaylistItemWindows.h"

#include "gui/editors/EditPlaylistItemForm.h"
#include "gui/editors/MassEditItemForm.h"

#include "db/intf/DBAccessIntf.h"
#include "playlist/intf/PlaylistItemIntf.h"
#include "playlist/intf/PlaylistListIntf.h"

#include "core/InstanceAccess.h"
#include "core/InstanceTypes.h"

#include <memory>

namespace {

// With the option "single properties dialog", whether one is open already.
bool SingleDialogOpen(const Ref<IInstanceData>& iInstance)
{
    // Without an instance the option counts as off. Show and ShowNavigable ask this; the modal,
    // embedded and library dialogs open regardless.
    return iInstance && InstanceOptions(iInstance).Contains(goSinglePropertiesDialog)
        && !TEditPlaylistItemForm::OpenForms().isEmpty();
}

// Previous and Next of the dialog through the navigation's steps.
void WireNavigationSteps(
    TEditPlaylistItemForm& ioForm, const TEditPlaylistItemNavigation& iNavigation)
{
    // The navigation is captured by value because the handlers run long after the caller's
    // reference may be gone.
    const auto step = [iNavigation](TEditPlaylistItemForm* iSender, bool iForward) {
        Ref<IPlaylistItem> item;
        Ref<IPlaylistItemMetadata> metadata;
        // The dialog stays on its current item when there is no Step, when Step returns false, or
        // when it returns true but leaves the item empty.
        if (iNavigation.Step && iNavigation.Step(iSender->Item(), iForward, item, metadata) && item)
            iSender->LoadItem(item, metadata);
    };
    ioForm.OnLoadNext = [step](TEditPlaylistItemForm* iSender) { step(iSender, true); };
    ioForm.OnLoadPrevious = [step](TEditPlaylistItemForm* iSender) { step(iSender, false); };
}

} // namespace

void TEditPlaylistItemWindows::Show(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, bool iOnAir, const Ref<IPlaylistItemMetadata>& iMetadata)
{
    if (!iItem)
        return;
    if (SingleDialogOpen(iInstance))
        return;
    // The unique_ptr frees the form if a step before release() throws. After that WA_DeleteOnClose
    // ends its life, so no pointer to it is kept here.
    auto form = std::make_unique<TEditPlaylistItemForm>(
        iOwner, iInstance, iItem, iMetadata, omPlayback, iOnAir, false, false);
    form->setWindowFlags(Qt::Window | Qt::Dialog);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    form.release();
}

void TEditPlaylistItemWindows::ShowNavigable(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>& iMetadata, bool iIsNew,
    const TEditPlaylistItemNavigation& iNavigation)
{
    if (!iItem)
        return;
    if (SingleDialogOpen(iInstance))
        return;
    auto form = std::make_unique<TEditPlaylistItemForm>(
        iOwner, iInstance, iItem, iMetadata, iIsNew ? omFirst : omDefault, false, false, true);
    form->setWindowFlags(Qt::Window | Qt::Dialog);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->SetIsNew(iIsNew);
    WireNavigationSteps(*form, iNavigation);
    // An item that is not new gets no OnSave handler here, so its commits are not put to the
    // navigation.
    if (iIsNew)
        form->OnSave
            = [accept = iNavigation.AcceptNew](TEditPlaylistItemForm* iSender, bool& ioAllowed) {
                  // Placed once: later commits (Previous, Next, OK) edit it where it is.
                  if (!iSender->Presenter().IsNew())
                      return;
                  // The save is offered before the window's edits reach the item: the
                  // item placed carries them, as a library that stores it at once needs.
                  iSender->Item()->Assign(
                      Ref<ISerializable>(iSender->Presenter().ClonedItem().get()));
                  // Without an AcceptNew the new item is refused, the reverse of ShowLibraryItem,
                  // where a missing Save allows the commit.
                  ioAllowed = accept && accept(iSender->Item());
                  // The flag falls only after acceptance. A refused item stays new, so the next
                  // commit offers it again.
                  if (ioAllowed)
                      iSender->SetIsNew(false);
              };
    form->show();
    form.release();
}

QWidget* TEditPlaylistItemWindows::ShowLibraryItem(const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, bool iReadOnly, const TEditPlaylistItemNavigation& iNavigation)
{
    if (!iItem)
        return nullptr;
    auto form = std::make_unique<TEditPlaylistItemForm>(
        nullptr, iInstance, iItem, nullptr, omDefault, false, iReadOnly, true);
    form->setWindowFlags(Qt::Window | Qt::Dialog);
    form->setAttribute(Qt::WA_DeleteOnClose);
    WireNavigationSteps(*form, iNavigation);
    form->OnSave = [save = iNavigation.Save](TEditPlaylistItemForm* iSender, bool& ioAllowed) {
        // Save receives the clone with the window's edits, not the item itself, and its answer
        // decides whether the commit goes on.
        ioAllowed = !save || save(iSender->Presenter().ClonedItem());
    };
    form->show();
    // The pointer is for reference, not ownership: closing the window deletes the form and leaves
    // a plain copy of the pointer dangling.
    return form.release();
}

void TEditPlaylistItemWindows::Close(const Ref<IPlaylistItem>& iItem)
{
    // Deleting null does nothing, so an item without a dialog is fine. One call frees one dialog,
    // the first that Find meets.
    delete Find(iItem);
}

bool TEditPlaylistItemWindows::IsOpen(const Ref<IPlaylistItem>& iItem)
{
    return Find(iItem) != nullptr;
}

bool TEditPlaylistItemWindows::EditModal(
    const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iItem)
{
    if (!iItem)
        return false;
    TEditPlaylistItemForm form(nullptr, iInstance, iItem, nullptr, omDefault, false, false, false);
    // ShowModal returns once the dialog is finished, so the form can live on the stack. Any result
    // other than mrOk gives false.
    return form.ShowModal() == mrOk;
}

bool TEditPlaylistItemWindows::EditModalFor(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>& iMetadata, bool iReadOnly)
{
    if (!iItem)
        return false;
    TEditPlaylistItemForm form(
        iOwner, iInstance, iItem, iMetadata, omDefault, false, iReadOnly, false);
    return form.ShowModal() == mrOk;
}

QWidget* TEditPlaylistItemWindows::Embed(
    QWidget* iParent, const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iItem)
{
    if (!iItem || !iParent)
        return nullptr;
    auto form = std::make_unique<TEditPlaylistItemForm>(
        nullptr, iInstance, iItem, nullptr, omPlayback, false, false, false);
    // Qt::Widget turns the dialog from a window into a plain child. setParent also leaves a widget
    // hidden, so the caller has to show it.
    form->setParent(iParent, Qt::Widget);
    form->setAttribute(Qt::WA_DeleteOnClose);
    // From here the parent owns the form and deletes it along with itself, unless the form is
    // closed earlier.
    return form.release();
}

void TEditPlaylistItemWindows::CloseAll()
{
    // The loop runs over its own copy, so it does not depend on the list of open forms while
    // dialogs are being destroyed.
    const QList<TEditPlaylistItemForm*> open = TEditPlaylistItemForm::OpenForms();
    for (TEditPlaylistItemForm* form : open)
        delete form;
}

TEditPlaylistItemForm* TEditPlaylistItemWindows::Find(const Ref<IPlaylistItem>& iItem)
{
    if (!iItem)
        return nullptr;
    // Items are compared by identity: a clone with equal contents does not match.
    for (TEditPlaylistItemForm* form : TEditPlaylistItemForm::OpenForms())
        if (form->Item().get() == iItem.get())
            return form;
    return nullptr;
}

bool TEditPlaylistItemWindows::MassEdit(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, const Ref<IPlaylist>& iItems)
{
    // An empty list gives false before a dialog is built, the same answer as a cancelled one.
    if (!iItems || iItems->GetCount() == 0)
        return false;
    TMassEditItemForm form(iOwner, iInstance, iItems, false, {});
    return form.ShowModal() == mrOk;
}
