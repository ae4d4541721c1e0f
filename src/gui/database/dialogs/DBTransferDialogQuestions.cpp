/*
 * Puts the questions of a library transfer to the user through dialogs. Each method's bool tells
 * whether the user agreed, and a file name or text comes back through the in-out argument.
 */
#include "gui/database/dialogs/DBTransferDialogQuestions.h"

#include "gui/framework/ConfirmationBox.h"
#include "gui/framework/InputQueryHistoryForm.h"
#include "gui/framework/PlaylistFileDialogs.h"

#include "core/Translate.h"

#include <QApplication>

HRESULT TDBTransferDialogQuestions::QueryInterface(const TGUID& iIID, void** oObject)
{
    // The questions interface is tried first; any other ID is left to the base class.
    if (QueryInterfaceOf<IDBTransferQuestions>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TInterfacedObject::QueryInterface(iIID, oObject);
}

bool TDBTransferDialogQuestions::AskExportFilename(
    const QString& iFilter, const QString& iDefaultExtension, QString& ioFilename)
{
    TFileDialogRequest request;
    request.Save = true;
    request.Title = _("Export Library");
    request.Filter = iFilter;
    request.FileName = ioFilename;
    request.DefaultSuffix = iDefaultExtension;
    const TFileDialogResult chosen = RunFileDialog(request);
    // Cancelling leaves ioFilename as the caller set it.
    if (!chosen.Accepted || chosen.Files.isEmpty())
        return false;
    ioFilename = chosen.Files.first();
    return true;
}

bool TDBTransferDialogQuestions::AskAllowImportURLs(const QString& iFirstURL)
{
    // Only the first address is shown, but the answer covers all of them.
    return AskConfirmation(QApplication::activeWindow(),
        _("The imported file gives new items files at addresses outside the library's "
          "storages (the first: %1), which would be read from there. Do you want to allow "
          "these addresses?")
            .arg(iFirstURL),
        false);
}

bool TDBTransferDialogQuestions::AskTextWithHistory(const Ref<IInstanceData>& iInstance,
    const QString& iCaption, const QString& iPrompt, const QString& iHistoryKey, QString& ioText)
{
    // The order differs from this method's own: the history key precedes the caption, and the text
    // precedes the prompt.
    return InputQueryWithHistory(iInstance, iHistoryKey, iCaption, ioText, iPrompt);
}
