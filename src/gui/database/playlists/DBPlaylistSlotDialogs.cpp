/*
 * Answers each question of the slots with a modal window and turns its result into the plain value
 * the slots expect. The forms live on the stack, so nothing of them outlasts the call. Results are
 * handed over only after a confirmed form, apart from the merger, which the merge form works on
 * directly.
 */
#include "gui/database/playlists/DBPlaylistSlotDialogs.h"

#include "gui/database/MergePlaylistsForm.h"
#include "gui/database/common/DBSelectPlaylistForm.h"
#include "gui/database/playlists/DBPlaylistConflictDialog.h"

#include "gui/database/playlists/DBPlaylistSlots.h"

#include "gui/framework/EditAttributesForm.h"
#include "gui/framework/MessageDialogs.h"

#include "db/intf/DBAccessIntf.h"

#include "core/InstanceDataIntf.h"
#include "core/StandardAttributeIntf.h"
#include "core/StringsIntf.h"

#include <QMessageBox>

TDBPlaylistSlotDialogs::TDBPlaylistSlotDialogs(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, const Ref<IDBAccess>& iAccess)
    : fOwner(iOwner)
    , fInstance(iInstance)
    , fAccess(iAccess)
{
}

TDBPlaylistSlotDialogs::~TDBPlaylistSlotDialogs() = default;

TDBSaveChangesAnswer TDBPlaylistSlotDialogs::AskSaveChanges(const QString& iQuestion)
{
    switch (ConfirmYesNoCancel(iQuestion)) {
    case QMessageBox::Yes:
        return scaYes;
    case QMessageBox::No:
        return scaNo;
    // Whatever is neither Yes nor No counts as Cancel, the answer that loses nothing.
    default:
        return scaCancel;
    }
}

int TDBPlaylistSlotDialogs::AskConflict(
    const QString& iInstruction, const QString& iContent, const QStringList& iButtons)
{
    TDBPlaylistConflictDialog dialog(fOwner, iInstruction, iContent, iButtons);
    dialog.exec();
    return dialog.Choice();
}

// The form gets the caller's merger by reference; after true the caller goes on to merge with the
// same object.
bool TDBPlaylistSlotDialogs::ResolveManually(TPlaylistMerger& ioMerger)
{
    TMergePlaylistsForm form(fOwner, fAccess, fInstance, ioMerger);
    return form.ShowModal();
}

// ioSlot and ioSubPlaylist preset the form and are written only when it is confirmed.
bool TDBPlaylistSlotDialogs::SelectPlaylist(
    const QString& iStation, TDateTime& ioSlot, int& ioSubPlaylist)
{
    TDBSelectPlaylistForm form(fOwner, fInstance, fAccess, iStation, ioSubPlaylist, ioSlot);
    if (!form.ShowModal())
        return false;
    ioSlot = form.SelectedSlot();
    ioSubPlaylist = form.SelectedSubPlaylist();
    return true;
}

void TDBPlaylistSlotDialogs::ShowMessage(const QString& iText)
{
    ShowInformation(iText);
}

void TDBPlaylistSlotDialogs::ShowError(const QString& iText)
{
    ShowErrorBox(fOwner, iText);
}

bool TDBPlaylistSlotDialogs::EditAttributes(TDBPlaylistSlots& ioSlots)
{
    TEditAttributesForm form(fOwner, fAccess->GetPlaylistStandardAttributes(), fInstance);
    form.SetValues(ioSlots.Attributes());
    if (!form.ShowModal())
        return false;
    // SetAttributes marks the attributes as changed even when the values are the same, so it is
    // called only after OK.
    ioSlots.SetAttributes(form.GetValues());
    return true;
}
