/*
 * Carries out the library page's editing commands: deleting, duplicating, replacing, exporting,
 * importing and synchronizing. A command typically takes the selected rows of the item list, asks
 * the user, does its database or file work through RunRequestOffGuiThread and then reloads or
 * adjusts the list. The menu handlers installed here run inside Guarded, which turns an exception
 * into a message box, so the methods behind them can let a failed request propagate. New and
 * imported items go to the folder focused in the browser. The inbox, its timer and the open sync
 * forms live as long as this object and report back through callbacks.
 */
#include "gui/database/library/DBLibraryEditing.h"

#include "gui/database/library/DBInbox.h"
#include "gui/database/library/DBItemDeletion.h"
#include "gui/database/library/DBItemPropertiesWindows.h"
#include "gui/database/library/DBLibraryEditRules.h"
#include "gui/database/library/DBLibraryFileCopy.h"
#include "gui/database/library/DBLibraryTransfer.h"

#include "gui/database/common/DBAudioEditorLauncher.h"
#include "gui/database/common/DBAudioFileExport.h"
#include "gui/database/common/DBBrowserTreeView.h"
#include "gui/database/common/DBImportFileTaskList.h"
#include "gui/database/common/DBItemTreeView.h"
#include "gui/database/common/DBRequestWait.h"
#include "gui/database/common/ImportFilesToDatabase.h"
#include "gui/database/dialogs/DBSyncForm.h"

#include "gui/framework/Clipboard.h"
#include "gui/framework/ConfirmationBox.h"
#include "gui/framework/EditPlaylistItemWindows.h"
#include "gui/framework/GUITools.h"
#include "gui/framework/MenuText.h"
#include "gui/framework/MessageDialogs.h"
#include "gui/framework/PlaylistFileDialogs.h"
#include "gui/framework/ProgressFormIndicator.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/DatabaseIntf.h"
#include "db/intf/DatabaseTreeIntf.h"

#include "scheduler/DBAdvertisingModuleIntf.h"

#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/intf/PlaylistItemIntf.h"
#include "playlist/intf/PlaylistListIntf.h"

#include "core/BugReport.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/FileRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/ModuleListIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QAbstractButton>
#include <QAction>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTimer>
#include <QUrl>

#include <exception>
#include <memory>

namespace {

// The index of the button pressed in the box, whose buttons are captioned iButtons; -1
// when it was closed without one.
int LibraryEditChoice(QMessageBox* iBox, const QStringList& iButtons)
{
    // Takes the box over and deletes it on return, so the index is worked out while the clicked
    // button still exists.
    std::unique_ptr<QMessageBox> box(iBox);
    box->exec();
    const QAbstractButton* clicked = box->clickedButton();
    // The button is found by its caption, so iButtons must hold the very texts the box was built
    // with. A caption that is not in the list also gives -1, which the callers treat like a
    // refusal.
    return clicked ? int(iButtons.indexOf(clicked->text())) : -1;
}

// The order is part of the meaning: DeleteItem reads index 0 as deletion and 1 as removal from the
// folder, and does nothing for any other.
QStringList DeleteChoiceButtons()
{
    return { _("Delete from database"), _("Remove from folder"), _("Cancel") };
}

// DeleteSelectedItems maps the indexes 0, 1 and 3 to answers; 2 and a box closed without a button
// both mean No. A change of order here must be repeated there.
QStringList DeleteFileButtons()
{
    return { _("Yes"), _("Yes to All"), _("No"), _("No to All") };
}

// Empty for a null item and for an item that is not a file. KindOf calls an empty name fkEmpty, so
// callers that go on only with fkLocal need no check of their own.
QString LibraryEditFilename(const Ref<IPlaylistItem>& iItem)
{
    return iItem && iItem->IsFile() ? iItem->AsFile()->GetFilename() : QString();
}

QString AudioFilter(const Ref<IInstanceData>& iInstance)
{
    QStringList extensions;
    if (const Ref<IStrings> list = iInstance->GetFactory()->GetAudioFileExtensions())
        for (int i = 0; i < list->GetCount(); ++i)
            extensions << list->GetItem(i);
    return GetAudioFileFilter(extensions);
}

} // namespace

TDBLibraryEditing::TDBLibraryEditing(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
    const Ref<IDBAccess>& iAccess, TDBItemTreeView* iItemList, TDBBrowserTreeView* iBrowser,
    TDBItemPropertiesWindows* iPropertiesWindows)
    : QObject(iOwner)
    , fOwner(iOwner)
    , fInstance(iInstance)
    , fAccess(iAccess)
    , fItemList(iItemList)
    , fBrowser(iBrowser)
    , fPropertiesWindows(iPropertiesWindows)
{
    // Export gets its destination folder from this function; an empty result cancels the export,
    // and so does an empty function.
    fChooseFolder = [this](const QString& iTitle, const QString& iStart) {
        return QFileDialog::getExistingDirectory(fOwner, iTitle, iStart);
    };
    InstallMenuHandlers();
    if (const Ref<IModuleList> modules = fInstance->GetModules())
        fItemList->SetHasAdvertising(modules->Contains(IDBAdvertisingModule::IID));
    const Ref<IDBPermissions> permissions = fAccess->GetPermissions();
    // Dropped files are taken only from a user of at least manager level, the level the inbox asks
    // for as well. The target folder is read at the moment of the drop, not when the handler is
    // set.
    if (permissions && permissions->GetUserLevel() >= ulManager)
        fItemList->SetOnDropFiles([this](const QStringList& iFiles) {
            ImportFilesToFolder(iFiles, fBrowser->FocusedFolder(), false);
        });
    SetUpInbox();
    // Created before the two actions below, whose handlers use it without a check.
    fTransfer = std::make_unique<TDBLibraryTransfer>(fOwner, fInstance, fAccess, fItemList);
    fExportLibraryAction = new QAction(_("Export Entire Library..."), this);
    fExportLibraryAction->setObjectName(QStringLiteral("acLibraryExportLibrary"));
    connect(fExportLibraryAction, &QAction::triggered, this,
        [this] { Guarded([this] { fTransfer->ExportEntireLibrary(); }); });
    fImportAction = new QAction(_("Import..."), this);
    fImportAction->setObjectName(QStringLiteral("acLibraryImport"));
    connect(fImportAction, &QAction::triggered, this,
        [this] { Guarded([this] { fTransfer->Import(); }); });
}

// Keeps exceptions from leaving a signal handler, which Qt does not support. EProgressAborted ends
// the command without a message, as it stands for a stop and not for an error; its clause comes
// first so that the general one cannot turn it into an error box.
void TDBLibraryEditing::Guarded(const std::function<void()>& iWork)
{
    try {
        iWork();
    } catch (const EProgressAborted&) {
    } catch (const std::exception&) {
        ShowErrorBox(fOwner, CurrentExceptionText());
    }
}

TDBLibraryEditing::~TDBLibraryEditing()
{
    // The inbox goes first, while the members its OnScanned callback reads still exist.
    fInbox.reset();
    for (auto& [storage, form] : fSyncForms)
        if (form) {
            // The forms have no parent, so they are deleted here. Their release callback erases
            // the form's entry from fSyncForms, and its guard on this object still holds during
            // this destructor; left in place, it would change the map under the running loop.
            form->SetOnRelease({});
            delete form.data();
        }
}

void TDBLibraryEditing::InstallMenuHandlers()
{
    using M = TDBItemMenuRules;
    // Each handler holds its own copy of iWork and runs it inside Guarded, so the methods called
    // below may throw.
    const auto on = [this](M::TEntry iEntry, std::function<void()> iWork) {
        fItemList->SetMenuHandler(iEntry, [this, iWork](TDBItemTreeView&) { Guarded(iWork); });
    };
    on(M::meCopy, [this] { CopyPlaylistToClipboard(fInstance, fItemList->GetSelection(nullptr)); });
    on(M::meDuplicateItem, [this] { DuplicateItem(); });
    on(M::meShowInExplorer, [this] { ShowInFileManager(); });
    on(M::meExportAudioFiles, [this] { Export(false); });
    on(M::meExportAudioFilesQMD, [this] { Export(true); });
    on(M::meEditAudioFile, [this] { OpenInAudioEditor(); });
    // The list is reloaded only on true: after an upload ReplaceWithFile has already reloaded it
    // and selected the item, and returns false.
    on(M::meReplaceDummyByFile, [this] {
        if (const Ref<IPlaylistItem> item = FirstSelectedItem(); item && ReplaceWithFile(item))
            fItemList->Reload();
    });
    on(M::meReplaceFileByFile, [this] { ReplaceFileByFile(); });
    on(M::meReplaceFileByDummy, [this] {
        if (const Ref<IPlaylistItem> item = FirstSelectedItem(); item && ReplaceFileByDummy(item))
            fItemList->Reload();
    });
    on(M::meMassEditItem, [this] { MassEdit(); });
    on(M::meEditItem, [this] { EditItem(); });
}

// Loads the item of the first selected row afresh from the database by its ID. Null without a
// selection, so callers must check; a failed request throws.
Ref<IPlaylistItem> TDBLibraryEditing::FirstSelectedItem() const
{
    const QList<int> rows = fItemList->SelectedRows();
    if (rows.isEmpty())
        return {};
    const QString id = fItemList->GetDatabaseID(rows.first());
    Ref<IPlaylistItem> item;
    // The call returns only when the work is done, which is why the lambda may fill a local
    // variable by reference. The other requests in this class rely on this too.
    RunRequestOffGuiThread(
        QStringLiteral("LoadItem"), [&] { item = fAccess->CreatePlaylistItem(id, false); });
    return item;
}

// Missing permissions count as no right to delete files.
bool TDBLibraryEditing::MayDeleteFiles() const
{
    const Ref<IDBPermissions> permissions = fAccess->GetPermissions();
    return permissions && permissions->GetGeneralPermissions().Contains(gpDeleteFiles);
}

// Deleting

QMessageBox* TDBLibraryEditing::CreateDeleteChoiceBox()
{
    return CreateTaskDialog(_("Delete from Library"),
        _("Do you want to delete the selected items from the database or remove them from this "
          "folder only?"),
        DeleteChoiceButtons(), QMessageBox::Question, 1);
}

QMessageBox* TDBLibraryEditing::CreateDeleteFileBox(const QString& iShownName)
{
    QMessageBox* box
        = CreateTaskDialog(QString(), _("Delete file \"%1\" from disk?").arg(iShownName),
            DeleteFileButtons(), QMessageBox::Question, 2);
    box->setWindowTitle(_("Confirmation"));
    return box;
}

// Deletes the selected items or, when a folder is focused, lets the user remove them from that
// folder only. Items removed from a folder stay in the database.
void TDBLibraryEditing::DeleteItem()
{
    // The IDs are collected before anything is deleted: row numbers shift as soon as RemoveItemRow
    // takes a row out, while IDs stay valid.
    QStringList ids;
    for (const int row : fItemList->SelectedRows())
        ids.append(fItemList->GetDatabaseID(row));
    if (ids.isEmpty())
        return;
    // Removal needs a folder's ID for its request. Any other node, or a folder without an ID,
    // leaves deletion from the database as the only choice, asked as a simple confirmation.
    if (fBrowser->FocusedNodeType() == dntFolder && !fBrowser->FocusedFolder().isEmpty()) {
        const int choice = LibraryEditChoice(CreateDeleteChoiceBox(), DeleteChoiceButtons());
        if (choice == 0)
            DeleteSelectedItems(ids);
        else if (choice == 1)
            RemoveFromFolder(fBrowser->FocusedFolder(), ids);
        return;
    }
    if (AskConfirmation(
            fOwner, _("Delete selected items from database? This cannot be undone."), false))
        DeleteSelectedItems(ids);
}

// Sends all IDs in one request, so there is one answer for the whole selection and no progress to
// show.
void TDBLibraryEditing::RemoveFromFolder(const QString& iFolder, const QStringList& iIDs)
{
    const Ref<IPersistentArray> ids = CreatePersistentArray();
    for (const QString& id : iIDs)
        ids->AddString(id);
    const Ref<IStrings> parameters = CreateStrings();
    parameters->Add(QStringLiteral("delete"));
    try {
        RunRequestOffGuiThread(QStringLiteral("RemoveFromFolder"), [&] {
            fAccess->ProcessRequestForStation(QStringLiteral("POST"),
                QStringLiteral("/folders/%1/items").arg(iFolder), fStation, parameters,
                Ref<IPersistentStorage>(ids), nullptr);
        });
    } catch (const std::exception&) {
        // The rows stay in the list after a failure, since nothing confirms that the items left
        // the folder.
        ShowErrorBox(fOwner, CurrentExceptionText());
        return;
    }
    for (const QString& id : iIDs)
        fItemList->RemoveItemRow(id);
}

// TDBItemDeletion decides the order of work; this method gives it the questions, the progress and
// the list updates as callbacks. Some of them refer to the local progress dialog, so the deletion
// must not outlive this call.
void TDBLibraryEditing::DeleteSelectedItems(const QStringList& iIDs)
{
    // The empty button text leaves the dialog without a cancel button; Abort in the error question
    // is the way to stop.
    QProgressDialog progress(_("Deleting..."), QString(), 0, int(iIDs.size()), fOwner);
    progress.setWindowTitle(_("Deleting..."));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    // Without these two settings the dialog would reset and hide itself on reaching its maximum.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    TDBItemDeletion::THost host;
    host.Current = [&](int iIndex, const QString& iID) {
        progress.setValue(iIndex);
        progress.setLabelText(iID);
    };
    // Rows go one by one as their items are deleted, so the list is right even when the run is
    // aborted halfway.
    host.ItemDeleted = [this](const QString& iID) { fItemList->RemoveItemRow(iID); };
    // Closing the question without a choice falls to the default and aborts, the answer that
    // deletes nothing further.
    host.AskError = [](const QString& iID, const QString& iMessage) {
        switch (AskAbortRetryIgnore(_("Error deleting item %1: %2").arg(iID, iMessage), {})) {
        case QMessageBox::Retry:
            return TDBItemDeletion::eaRetry;
        case QMessageBox::Ignore:
            return TDBItemDeletion::eaIgnore;
        default:
            return TDBItemDeletion::eaAbort;
        }
    };
    // The progress dialog is hidden so that it does not stand in front of the question. Closing
    // the question counts as No for this one file, so a file is deleted only after an explicit
    // yes.
    host.AskFile = [&progress](const QString& iShown) {
        progress.hide();
        const int choice = LibraryEditChoice(CreateDeleteFileBox(iShown), DeleteFileButtons());
        switch (choice) {
        case 0:
            return TDBItemDeletion::faYes;
        case 1:
            return TDBItemDeletion::faYesToAll;
        case 3:
            return TDBItemDeletion::faNoToAll;
        default:
            return TDBItemDeletion::faNo;
        }
    };
    host.FileError = [this](const QString& iShown, const QString& iMessage) {
        ShowErrorBox(fOwner, _("Error deleting \"%1\": %2").arg(iShown, iMessage));
        SaveBugReport(fInstance, false, iMessage);
    };
    TDBItemDeletion deletion(fAccess, std::move(host));
    // The right to delete files is read once and applies to the whole selection.
    deletion.Run(iIDs, MayDeleteFiles());
}

// Duplicating and replacing

void TDBLibraryEditing::DuplicateItem()
{
    const Ref<IPlaylistItem> item = FirstSelectedItem();
    if (!item)
        return;
    if (!TDBLibraryEditRules::MayDuplicate(item->IsFile(), LibraryEditFilename(item))) {
        ShowInformation(_("File items cannot be duplicated."));
        return;
    }
    // The clone would carry the original's database and ID. Both are cleared before it is added,
    // so that it enters the database as a new item; AddPlaylistItem returns the ID by which it is
    // then selected.
    const Ref<IPlaylistItem> copy = Supports<IPlaylistItem>(item->Clone());
    copy->SetDatabase({});
    copy->SetDatabaseID({});
    QString id;
    RunRequestOffGuiThread(QStringLiteral("DuplicateItem"),
        [&] { id = fAccess->AddPlaylistItem(copy, fBrowser->FocusedFolder()); });
    fItemList->ReloadAndSelect({ id });
}

// Lets the user choose an audio file and reads it into a new item. Null after a cancel and when
// the file already belongs to an item of this database; nothing has been changed by then, so a
// caller can simply stop.
Ref<IFilePlaylistItem> TDBLibraryEditing::PickReplacementFile()
{
    TFileDialogRequest request;
    request.Title = _("Replace audio file");
    request.Folder = DefaultDialogFolder(fInstance, ddInsertFiles);
    request.Filter = AudioFilter(fInstance);
    const TFileDialogResult result = RunFileDialog(request);
    if (!result.Accepted || result.Files.isEmpty())
        return {};
    const QString file = result.Files.first();
    const Ref<IFactory> factory = fInstance->GetFactory();
    const TFileImportTasks tasks
        = factory->GetDefaultImportTasks() - TFileImportTasks { fitAutoSaveQMD };
    Ref<IFilePlaylistItem> item;
    Ref<IPlaylistItem> known;
    // A file can be known in two ways: the item read from it already names this database and an
    // ID, or the database finds an item by the file's name. Either one rules the file out, as two
    // items would otherwise own it. The lookup by name is made only when the first test fails.
    RunRequestOffGuiThread(QStringLiteral("ReadFile"), [&] {
        item = factory->CreateFilePlaylistItem(file, tasks);
        if (item && item->GetDatabase() == fAccess->GetDatabaseUniqueID()
            && !item->GetDatabaseID().isEmpty())
            known = item;
        else
            known = fAccess->ReverseLookup(file);
    });
    if (known && !known->GetDatabaseID().isEmpty()) {
        ShowInformation(_("This file cannot be used because it is already contained in the "
                          "datababase (ID: %1).")
                            .arg(known->GetDatabaseID()));
        return {};
    }
    return item;
}

// Gives iOriginal's database entry a file chosen by the user. True means the entry was updated in
// place and the caller has to reload the list. False means that no reload is left to do: the
// choice was cancelled, the import did not succeed, or the upload path has reloaded the list
// itself.
bool TDBLibraryEditing::ReplaceWithFile(const Ref<IPlaylistItem>& iOriginal)
{
    const Ref<IFilePlaylistItem> item = PickReplacementFile();
    if (!item)
        return false;
    const QString file = item->GetFilename();
    // An error item hands over only its identity: the database, the ID and, if the new file brings
    // none, the external ID. Any other original passes on its whole content through Assign; file
    // name and duration describe the new audio, so they are saved before and set again after.
    if (Supports<IErrorPlaylistItem>(iOriginal)) {
        item->SetDatabase(iOriginal->GetDatabase());
        item->SetDatabaseID(iOriginal->GetDatabaseID());
        if (item->GetExternalID().isEmpty())
            item->SetExternalID(iOriginal->GetExternalID());
    } else {
        const double duration = item->GetDuration();
        item->Assign(Ref<ISerializable>(iOriginal));
        item->SetFilename(file);
        item->SetDuration(duration);
    }
    const TDBStorageInfoArray storages = fAccess->GetStorages();
    // A file that already lies in one of the storages needs no upload; updating the entry is
    // enough.
    if (TDBLibraryEditRules::InStorage(file, storages)) {
        RunRequestOffGuiThread(
            QStringLiteral("ReplaceItem"), [&] { fAccess->UpdatePlaylistItem(item); });
        return true;
    }
    // The task carries the ID taken over from the original, so the upload is tied to the existing
    // entry.
    TDBImportFileTaskList tasks;
    tasks.AddItem(item, item->GetDatabaseID());
    // The count is tested before Task(0) is read. A task not marked as imported stops here, before
    // the question about deleting the local file.
    if (!ImportFilesToDatabase(fOwner, fInstance, fAccess, fStation, tasks, true,
            fBrowser ? fBrowser->FocusedFolder() : QString())
        || tasks.Count() == 0 || !tasks.Task(0).WasImported)
        return false;
    fItemList->ReloadAndSelect({ item->GetDatabaseID() });
    // The file offered for deletion must be the local source, not the uploaded one. Its name
    // therefore comes from the task or, if that is empty, from the name read before the import.
    const QString original
        = tasks.Task(0).LocalFilename.isEmpty() ? file : tasks.Task(0).LocalFilename;
    if (AskConfirmation(fOwner,
            _("File was uploaded sucessfully. Do you want to delete the original file %1 now?")
                .arg(original),
            false)) {
        // A file that cannot be removed is only reported; the upload stands.
        QFile local(original);
        if (!local.remove())
            ShowErrorBox(fOwner, _("Error deleting %1: %2").arg(original, local.errorString()));
    }
    return false;
}

// True only once the copy has been written. ReplaceFileByDummyGiving relies on this, because it
// deletes the original afterwards.
bool TDBLibraryEditing::SaveCopyOfFile(const Ref<IPlaylistItem>& iItem)
{
    const QString file = LibraryEditFilename(iItem);
    if (TDBLibraryEditRules::KindOf(file) != TDBLibraryEditRules::fkLocal) {
        ShowInformation(_("Operation only supported for local files."));
        return false;
    }
    TFileDialogRequest request;
    request.Save = true;
    request.Title = _("Save a copy");
    request.Folder = DefaultDialogFolder(fInstance, ddArchiveDBFiles);
    request.Filter = _("All files") + QStringLiteral("|*.*");
    request.FileName = QFileInfo(file).fileName();
    const TFileDialogResult result = RunFileDialog(request);
    if (!result.Accepted || result.Files.isEmpty())
        return false;
    const QString copy = result.Files.first();
    try {
        RunRequestOffGuiThread(
            QStringLiteral("CopyFile"), [&] { CopyLibraryFileReplacing(file, copy); });
    } catch (const std::exception&) {
        ShowErrorBox(fOwner, _("Error copying file: %1").arg(CurrentExceptionText()));
        return false;
    }
    // The copy's name is added to the configured attribute of the item in memory only. It reaches
    // the database because ReplaceFileByDummyGiving then assigns this item to the dummy and stores
    // the dummy. Without a configured attribute the copy is not recorded.
    const QString attribute
        = fAccess->GetConfigValue(QStringLiteral("ArchivedFilenamesAttribute"), {});
    if (!attribute.isEmpty()) {
        const Ref<IStrings> attributes = iItem->GetAttributes();
        attributes->SetValue(
            attribute, TDBLibraryEditRules::ArchivedNames(attributes->GetValue(attribute), copy));
    }
    return true;
}

bool TDBLibraryEditing::ReplaceFileByDummy(const Ref<IPlaylistItem>& iItem)
{
    return ReplaceFileByDummyGiving(iItem, nullptr);
}

// Turns the item into a dummy with the same data and deletes its audio file. False means the user
// declined or the copy failed, and then neither the database nor the file has been touched. oDummy
// may be null; it is set only on success.
bool TDBLibraryEditing::ReplaceFileByDummyGiving(
    const Ref<IPlaylistItem>& iItem, Ref<IPlaylistItem>* oDummy)
{
    const QString file = LibraryEditFilename(iItem);
    // Yes leads to a copy that must succeed, No to a second question that must be confirmed. No
    // path reaches the deletion without one or the other.
    if (AskConfirmation(fOwner,
            _("This will delete the original audio file from disk. Do you want to save a copy "
              "before doing so?"),
            true)) {
        if (!SaveCopyOfFile(iItem))
            return false;
    } else if (!AskConfirmation(
                   fOwner, _("Really delete %1 without saving a copy first?").arg(file), false)) {
        return false;
    }
    const Ref<IPlaylistItem> dummy = fInstance->GetFactory()->CreateDummyPlaylistItem();
    dummy->Assign(Ref<ISerializable>(iItem));
    // The item becomes the dummy before its file goes, so that a failed update loses
    // nothing.
    RunRequestOffGuiThread(
        QStringLiteral("ReplaceByDummy"), [&] { fAccess->UpdatePlaylistItem(dummy); });
    // The entry is already a dummy at this point, so a failed deletion is shown but the
    // replacement still counts as done.
    try {
        RunRequestOffGuiThread(QStringLiteral("DeleteFile"), [&] { fAccess->DeleteFile(file); });
    } catch (const std::exception&) {
        ShowErrorBox(fOwner, _("Error deleting %1: %2").arg(file, CurrentExceptionText()));
    }
    if (oDummy)
        *oDummy = dummy;
    return true;
}

// Swaps the audio of a file item. For a local file the new audio is copied into the old file's
// folder under the old name, and the entry is kept. Any other file takes the way over a dummy,
// which is then given the chosen file.
void TDBLibraryEditing::ReplaceFileByFile()
{
    const Ref<IPlaylistItem> item = FirstSelectedItem();
    if (!item || !item->IsFile())
        return;
    const QString oldFile = LibraryEditFilename(item);
    if (TDBLibraryEditRules::KindOf(oldFile) != TDBLibraryEditRules::fkLocal) {
        Ref<IPlaylistItem> dummy;
        if (!ReplaceFileByDummyGiving(item, &dummy))
            return;
        if (!ReplaceWithFile(dummy))
            ShowInformation(_("Operation was canceled. The original file has been replaced by "
                              "a dummy."));
        // Reloaded even if no new file was chosen, because the item has become a dummy by then.
        fItemList->Reload();
        return;
    }
    const Ref<IFilePlaylistItem> replacement = PickReplacementFile();
    if (!replacement)
        return;
    const QString newFile = replacement->GetFilename();
    // "D:/a/jingle.mp3" replaced by "new.wav" gives the target "D:/a/jingle.wav". With the same
    // extension the target is the old file itself, which the copy then replaces.
    const QString target = TDBLibraryEditRules::ReplacementPath(oldFile, newFile);
    // The copy comes before the database update, so a failed copy leaves the entry as it was.
    try {
        RunRequestOffGuiThread(
            QStringLiteral("CopyFile"), [&] { CopyLibraryFileReplacing(newFile, target); });
    } catch (const std::exception&) {
        ShowErrorBox(fOwner, _("Error copying file: %1").arg(CurrentExceptionText()));
        return;
    }
    // AsFile gives another view of the same item, so the new name and duration are stored by the
    // update of item below.
    const Ref<IFilePlaylistItem> file = item->AsFile();
    file->SetFilename(target);
    file->SetDuration(replacement->GetDuration());
    // The old file goes only after the entry has been updated; if the update throws, the file
    // stays. The names are compared as QFileInfo and not as text, because ReplacementPath returns
    // forward slashes: "D:\a\x.wav" and "D:/a/x.wav" must count as one file, or the new audio
    // would be removed.
    RunRequestOffGuiThread(QStringLiteral("ReplaceFile"), [&] {
        fAccess->UpdatePlaylistItem(item);
        // Another extension left the old file beside the new one; it is no longer used.
        if (QFileInfo(target) != QFileInfo(oldFile))
            QFile::remove(oldFile);
    });
    fItemList->UpdateItem(item);
}

// Importing

bool TDBLibraryEditing::ImportFilesToFolder(
    const QStringList& iFiles, const QString& iFolder, bool iDeleteOriginals)
{
    // Common path of dropped files, the file dialog and the inbox. False means the import as a
    // whole did not go through; the list is then left alone and no original is deleted here.
    TDBImportFileTaskList tasks;
    for (const QString& file : iFiles)
        tasks.AddFile(file);
    const bool done
        = ImportFilesToDatabase(fOwner, fInstance, fAccess, fStation, tasks, false, iFolder);
    if (!done)
        return false;
    QStringList ids;
    for (int i = 0; i < tasks.Count(); ++i) {
        const TDBImportFileTask& task = tasks.Task(i);
        // Each file is judged by its own task: one that was not imported is neither selected nor
        // deleted, even when iDeleteOriginals is set.
        if (!task.WasImported)
            continue;
        if (task.ResultItem)
            ids.append(task.ResultItem->GetDatabaseID());
        if (iDeleteOriginals)
            QFile::remove(task.LocalFilename);
    }
    fItemList->ReloadAndSelect(ids);
    return true;
}

void TDBLibraryEditing::ImportFiles()
{
    TFileDialogRequest request;
    request.Title = _("Insert Files");
    request.Folder = DefaultDialogFolder(fInstance, ddInsertFiles);
    request.Filter = AudioFilter(fInstance);
    request.Multiple = true;
    const TFileDialogResult result = RunFileDialog(request);
    // The originals stay where they are; only the inbox import deletes them.
    if (result.Accepted && !result.Files.isEmpty())
        ImportFilesToFolder(result.Files, fBrowser->FocusedFolder(), false);
}

// The inbox

void TDBLibraryEditing::SetUpInbox()
{
    constexpr int kInboxIntervalMs = 10000;
    fInboxAction = new QAction(TDBInbox::Caption(0), this);
    fInboxAction->setObjectName(QStringLiteral("acLibraryInbox"));
    const QString folder = fAccess->GetInboxFolder();
    const Ref<IDBPermissions> permissions = fAccess->GetPermissions();
    // The inbox needs a configured folder and a user of at least manager level. Otherwise the
    // action stays visible but disabled, and neither fInbox nor the timer is created.
    const bool enabled
        = !folder.isEmpty() && permissions && permissions->GetUserLevel() >= ulManager;
    fInboxAction->setEnabled(enabled);
    if (!enabled)
        return;
    const Ref<IFactory> factory = fInstance->GetFactory();
    // The filter holds the factory itself and not this object.
    fInbox = std::make_unique<TDBInbox>(
        folder, [factory](const QString& iFile) { return factory->IsAudioFile(iFile); });
    fInbox->OnScanned = [this] { InboxScanned(); };
    // A click does not import at once. It sets the flag and starts a scan, and InboxScanned then
    // imports what that scan found, so files that arrived since the last timer tick are included.
    connect(fInboxAction, &QAction::triggered, this, [this] {
        fImportInboxWhenScanned = true;
        fInbox->Scan();
    });
    fInboxTimer = new QTimer(this);
    fInboxTimer->setInterval(kInboxIntervalMs);
    connect(fInboxTimer, &QTimer::timeout, this, [this] { fInbox->Scan(); });
    fInboxTimer->start();
    // The timer fires for the first time after ten seconds; this scan brings the count into the
    // caption before that.
    fInbox->Scan();
}

// Runs after every scan. Scans started by the timer only refresh the count in the caption; the
// import follows only when a click has set the flag.
void TDBLibraryEditing::InboxScanned()
{
    fInboxAction->setText(TDBInbox::Caption(int(fInbox->Files().size())));
    if (!fImportInboxWhenScanned)
        return;
    // Cleared before the import, because ImportInbox scans again after a success. With the flag
    // still set, that scan would start another import.
    fImportInboxWhenScanned = false;
    // This is a callback of the inbox and not a menu handler, so it needs its own guard.
    Guarded([this] { ImportInbox(); });
}

void TDBLibraryEditing::ImportInbox()
{
    // A copy of the list, so a scan that ends while the import is running cannot change the files
    // being worked on.
    const QStringList files = fInbox->Files();
    if (files.isEmpty()) {
        ShowInformation(
            _("There are no new audio files in your inbox folder (%1).").arg(fInbox->Folder()));
        return;
    }
    // The originals are deleted once imported, which empties the inbox folder of them; the new
    // scan brings the caption up to date without waiting for the timer.
    if (ImportFilesToFolder(files, fBrowser->FocusedFolder(), true))
        fInbox->Scan();
}

void TDBLibraryEditing::AddRemoteFile()
{
    bool ok = false;
    const QString url = QInputDialog::getText(
        fOwner, _("Insert remote file"), _("URL"), QLineEdit::Normal, QString(), &ok)
                            .trimmed();
    // The text is trimmed first, so an address of blanks alone counts as none.
    if (!ok || url.isEmpty())
        return;
    // The item is created with no import tasks and only opened for editing; it enters the database
    // when the user accepts it.
    if (const Ref<IPlaylistItem> item = fInstance->GetFactory()->CreateFilePlaylistItem(url, {}))
        EditNewItem(item);
}

// A class that yields no playlist item, or a false from AskStreamURL, ends the command before a
// window opens.
void TDBLibraryEditing::AddNewItem(const Ref<IFactoryClass>& iClass)
{
    const Ref<IPlaylistItem> item = Supports<IPlaylistItem>(iClass->CreateInstance(fInstance));
    if (item && AskStreamURL(fInstance, item))
        EditNewItem(item);
}

void TDBLibraryEditing::EditNewItem(const Ref<IPlaylistItem>& iItem)
{
    // The folder when one is focused: another node's ID names no folder.
    const QString folder = fBrowser->FocusedFolder();
    // The edit window can outlive this page. Its callback therefore holds a guarded pointer to the
    // list and its own copies of the access and the folder, and does not use this object. The
    // folder is the one focused when the window was opened, even if the user moves on meanwhile.
    QPointer<TDBItemTreeView> list = fItemList;
    const Ref<IDBAccess> access = fAccess;
    TEditPlaylistItemNavigation navigation;
    navigation.AcceptNew = [list, access, folder](const Ref<IPlaylistItem>& iSaved) {
        QString id;
        // The caller's Guarded has returned long before the user accepts, so errors are caught
        // here. False tells the window that the item was not saved.
        try {
            RunRequestOffGuiThread(
                QStringLiteral("AddItem"), [&] { id = access->AddPlaylistItem(iSaved, folder); });
        } catch (const std::exception&) {
            ShowErrorBox(list, CurrentExceptionText());
            return false;
        }
        // The item is stored by now; without a list only the selection is skipped.
        if (list)
            list->ReloadAndSelect({ id });
        return true;
    };
    EditPlaylistItemWindows().ShowNavigable(fOwner, fInstance, iItem, {}, true, navigation);
}

// Starts from an empty menu, so it can be called again without doubling entries.
void TDBLibraryEditing::FillNewItemMenu(QMenu* ioMenu)
{
    ioMenu->clear();
    const Ref<IFactory> factory = fInstance->GetFactory();
    int index = 0;
    // Without a factory the loop runs over an empty list, and the import and remote file entries
    // are still added.
    for (const Ref<IFactoryClass>& itemClass :
        factory ? factory->GetClasses(IDBAddablePlaylistItem::IID) : QList<Ref<IFactoryClass>>()) {
        QAction* entry = ioMenu->addAction(MenuText(itemClass->GetClassDescription()));
        // The names count up in the factory's class order, as acLibraryNewItem0, acLibraryNewItem1
        // and so on. They therefore depend on that order and not on the class.
        entry->setObjectName(QStringLiteral("acLibraryNewItem%1").arg(index++));
        connect(entry, &QAction::triggered, this,
            [this, itemClass] { Guarded([this, itemClass] { AddNewItem(itemClass); }); });
    }
    QAction* importFiles = ioMenu->addAction(_("Import Files..."));
    importFiles->setObjectName(QStringLiteral("acImportFiles"));
    connect(importFiles, &QAction::triggered, this, [this] { Guarded([this] { ImportFiles(); }); });
    ioMenu->addSeparator();
    QAction* remote = ioMenu->addAction(_("File on HTTP/FTP server..."));
    remote->setObjectName(QStringLiteral("acLibraryAddRemoteFile"));
    connect(remote, &QAction::triggered, this, [this] { Guarded([this] { AddRemoteFile(); }); });
}

// The list's own commands

QString TDBLibraryEditing::ChooseSaveFile(const QString& iTitle, const QString& iFolder,
    const QString& iName, const QString& iExtension) const
{
    // An empty result means the user cancelled. The mask serves as its own description, so "wav"
    // gives the filter "*.wav|*.wav".
    TFileDialogRequest request;
    request.Save = true;
    request.Title = iTitle;
    request.Folder = iFolder;
    request.FileName = iName;
    request.DefaultSuffix = iExtension;
    const QString mask = QStringLiteral("*.%1").arg(iExtension);
    request.Filter = mask + u'|' + mask;
    const TFileDialogResult result = RunFileDialog(request);
    return result.Accepted && !result.Files.isEmpty() ? result.Files.first() : QString();
}

// Exports the selection as a whole or not at all: a single item that is not a file stops the
// command before any dialog opens.
void TDBLibraryEditing::Export(bool iWithQMD)
{
    const Ref<IPlaylist> selection = fItemList->GetSelection(nullptr);
    if (!selection || selection->GetCount() == 0)
        return;
    QList<Ref<IFilePlaylistItem>> items;
    for (int i = 0; i < selection->GetCount(); ++i) {
        const Ref<IPlaylistItem> item = selection->GetItem(i);
        if (!item || !item->IsFile()) {
            ShowInformation(_("Only file items can be exported."));
            return;
        }
        items.append(item->AsFile());
    }
    const TDBAudioFileExport exporter(fInstance);
    QStringList names = exporter.ExportFileNames(items);
    const QString start = DefaultDialogFolder(fInstance, ddExportAudio);
    QString folder;
    // For one item the user chooses the full name, which replaces the generated one. For several
    // only the folder is chosen and the generated names are kept, so names must stay parallel to
    // items.
    if (items.size() == 1) {
        const QString chosen = ChooseSaveFile(
            _("Export..."), start, names.first(), QFileInfo(items.first()->GetFilename()).suffix());
        if (chosen.isEmpty())
            return;
        folder = QFileInfo(chosen).absolutePath();
        names = QStringList { QFileInfo(chosen).fileName() };
    } else {
        folder = fChooseFolder ? fChooseFolder(_("Destination folder"), start) : QString();
        if (folder.isEmpty())
            return;
    }
    TProgressFormIndicator progress(fInstance, _("Exporting..."), true, acNoErrors, fOwner);
    // Single failures do not end the export; their number is compared with the total in the
    // closing message.
    int failed = 0;
    progress.Run([&](const Ref<IProgressIndicator>& iProgress) {
        failed = exporter.ExportItems(items, folder, names, iWithQMD, iProgress);
    });
    ShowInformation(TDBAudioFileExport::ResultText(int(items.size()), failed));
}

void TDBLibraryEditing::OpenInAudioEditor()
{
    // The editor's setting is checked first, so that nobody chooses a target file in vain.
    const TDBAudioEditorLauncher launcher(fInstance);
    if (launcher.Executable().isEmpty()) {
        ShowInformation(_("Please set up the audio editor in the configuration first."));
        return;
    }
    const Ref<IPlaylistItem> item = FirstSelectedItem();
    if (!item || !item->IsFile())
        return;
    const TDBAudioFileExport exporter(fInstance);
    const QString source = item->AsFile()->GetFilename();
    const QString chosen = ChooseSaveFile(_("Export and open in audio editor..."),
        DefaultDialogFolder(fInstance, ddExportAudio),
        exporter.ExportFileNames({ item->AsFile() }).value(0), QFileInfo(source).suffix());
    if (chosen.isEmpty())
        return;
    // The editor is started on the exported file and not on the library's own name for it. It
    // starts only when the export reports success, since otherwise there might be no file to open.
    bool fetched = false;
    RunRequestOffGuiThread(QStringLiteral("ExportFile"),
        [&] { fetched = exporter.ExportAudioFile(source, chosen, nullptr); });
    if (!fetched) {
        ShowErrorBox(fOwner, _("Error exporting %1").arg(source));
        return;
    }
    launcher.Start(chosen);
}

void TDBLibraryEditing::MassEdit()
{
    // The inner block ends the loading indicator before the edit dialog opens. The items are
    // loaded completely first, because the dialog works on all of them together.
    Ref<IPlaylist> items;
    {
        TProgressFormIndicator loading(fInstance, _("Loading..."), false, acAlways, fOwner);
        loading.Run([&](const Ref<IProgressIndicator>& iProgress) {
            items = fItemList->GetSelection(iProgress.get());
        });
    }
    // A false from the dialog leaves the database untouched: the items were changed in memory at
    // most.
    if (!items || !MassEditPlaylistItems(fOwner, fInstance, items))
        return;
    TProgressFormIndicator saving(fInstance, _("Saving..."), false, acAlways, fOwner);
    saving.Run([&](const Ref<IProgressIndicator>& iProgress) {
        fAccess->UpdatePlaylistItems(items, iProgress.get());
    });
    fItemList->Reload();
}

// Only the first selected item is opened, by its ID, so nothing has to be loaded here.
void TDBLibraryEditing::EditItem()
{
    const QList<int> rows = fItemList->SelectedRows();
    if (!rows.isEmpty() && fPropertiesWindows)
        fPropertiesWindows->EditItemByID(fItemList->GetDatabaseID(rows.first()));
}

void TDBLibraryEditing::ShowInFileManager()
{
    const QString file
        = fAccess->AdjustSingleFilenameForward(LibraryEditFilename(FirstSelectedItem()));
    // The kind is judged by the adjusted name and not by the stored one. The folder of the file is
    // opened rather than the file itself; a name that is not local opens nothing.
    if (TDBLibraryEditRules::KindOf(file) == TDBLibraryEditRules::fkLocal)
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(file).absolutePath()));
}

// Storages

void TDBLibraryEditing::FillSynchronizeMenu(QMenu* ioMenu)
{
    // Emptied and filled from the current storages on each call, so storages added or removed
    // since then show up.
    ioMenu->clear();
    ioMenu->addSeparator();
    for (const TDBLibraryEditRules::TSyncEntry& entry :
        TDBLibraryEditRules::SyncEntries(fAccess->GetStorages())) {
        QAction* action = ioMenu->addAction(entry.Caption);
        action->setEnabled(entry.Enabled);
        // The entries end with the loop, so the action keeps its own copy of the ID. The "No
        // storages" entry has an empty ID, but it is disabled and cannot be triggered from the
        // menu.
        const QString storage = entry.StorageID;
        connect(action, &QAction::triggered, this, [this, storage] { OpenSyncForm(storage); });
    }
}

// Null both when no form was opened for the storage and when the form has been deleted meanwhile,
// as the map holds guarded pointers.
TDBSyncForm* TDBLibraryEditing::SyncFormOf(const QString& iStorageID) const
{
    const auto found = fSyncForms.find(iStorageID);
    return found == fSyncForms.end() ? nullptr : found->second.data();
}

// Keeps at most one form per storage: a second call brings the open one forward. Null when the
// storage's location is not a local folder.
TDBSyncForm* TDBLibraryEditing::OpenSyncForm(const QString& iStorageID)
{
    if (TDBSyncForm* open = SyncFormOf(iStorageID)) {
        BringWindowForward(open);
        return open;
    }
    const QString location = fAccess->GetStorageLocation(iStorageID);
    if (TDBLibraryEditRules::KindOf(location) != TDBLibraryEditRules::fkLocal) {
        ShowInformation(
            _("The storage %1 is not a directory and cannot be synchronized.").arg(location));
        return nullptr;
    }
    // Created without a parent, so it is a window of its own; the destructor deletes those still
    // open.
    auto* form = new TDBSyncForm(nullptr, fInstance, fAccess, iStorageID);
    fSyncForms[iStorageID] = form;
    QPointer<TDBLibraryEditing> self(this);
    // The form may be released after this object is gone, hence the guarded pointer. The entry is
    // erased before the list is reloaded, so the next call opens a new form, and the reload shows
    // what the synchronization changed.
    form->SetOnRelease([self, iStorageID] {
        if (!self)
            return;
        self->fSyncForms.erase(iStorageID);
        if (self->fItemList)
            self->fItemList->Reload();
    });
    form->show();
    return form;
}
