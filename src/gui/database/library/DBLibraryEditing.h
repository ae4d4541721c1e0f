#pragma once

// TDBLibraryEditing: what the library page's item list and tool bar change in the library.
// It sets the item list's menu handlers: Copy, Duplicate ("File items cannot be
// duplicated." for a file item of a local or server file), Export and Export with QMD
// (TDBAudioFileExport under a progress window), Export and open in audio editor, the three
// replacements (a dummy by a file, a file by a dummy after a copy was saved or a second
// question, a file by another file), Mass Edit and Properties. Delete Item asks, on a
// folder, whether to delete the items from the database or to remove them from the folder
// only (the default), elsewhere whether to delete them; deleting runs TDBItemDeletion,
// answering its questions with the user. The Synchronize menu lists the storages and
// opens one synchronisation window per storage. Files dropped on the list, and "Import
// Files...", go to ImportFilesToFolder; so do the inbox's files. Main thread only.

#include "core/Interface.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>

class IDBAccess;
class IFactoryClass;
class IFilePlaylistItem;
class IInstanceData;
class IPlaylistItem;
class QAction;
class QMenu;
class QMessageBox;
class QTimer;
class QProgressDialog;
class QWidget;
class TDBBrowserTreeView;
class TDBInbox;
class TDBLibraryTransfer;
class TDBItemPropertiesWindows;
class TDBItemTreeView;
class TDBSyncForm;

class TDBLibraryEditing : public QObject {
    Q_OBJECT
public:
    TDBLibraryEditing(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IDBAccess>& iAccess, TDBItemTreeView* iItemList, TDBBrowserTreeView* iBrowser,
        TDBItemPropertiesWindows* iPropertiesWindows);
    ~TDBLibraryEditing() override;

    void SetStation(const QString& iStation) { fStation = iStation; }

    // "Delete Item": the selected rows, asked as the browser's focus says.
    void DeleteItem();
    void DeleteSelectedItems(const QStringList& iIDs);
    // The questions of Delete Item, made but not shown (for the caller to free): on a
    // folder "Delete from database", "Remove from folder" (the default) or "Cancel"; per
    // file "Yes", "Yes to All", "No" (the default) or "No to All".
    static QMessageBox* CreateDeleteChoiceBox();
    static QMessageBox* CreateDeleteFileBox(const QString& iShownName);
    // The new item in a new item's properties window; saving it adds it to the focused
    // folder and selects it in the list.
    void EditNewItem(const Ref<IPlaylistItem>& iItem);
    void RemoveFromFolder(const QString& iFolder, const QStringList& iIDs);
    void DuplicateItem();
    // True when the list is to be reloaded.
    bool ReplaceWithFile(const Ref<IPlaylistItem>& iOriginal);
    bool ReplaceFileByDummy(const Ref<IPlaylistItem>& iItem);
    void ReplaceFileByFile();
    bool SaveCopyOfFile(const Ref<IPlaylistItem>& iItem);
    // An audio file chosen by the user as a file item; none when cancelled or when the
    // file is in this database already ("...already contained in the datababase (ID: %s).").
    Ref<IFilePlaylistItem> PickReplacementFile();
    bool ImportFilesToFolder(
        const QStringList& iFiles, const QString& iFolder, bool iDeleteOriginals);
    // "Import Files...": an open dialog, then ImportFilesToFolder into the focused folder.
    void ImportFiles();
    // "File on HTTP/FTP server...": the URL asked, then the new file item's properties
    // window; saving it adds the item to the focused folder.
    void AddRemoteFile();
    // An entry of an item class: a new item of the class (a stream's URL asked first,
    // cancelling drops it) in a new item's properties window; saving it adds the item to
    // the focused folder.
    void AddNewItem(const Ref<IFactoryClass>& iClass);
    // The New Item button's menu: an entry per class of item the library takes, "Import
    // Files...", a separator, "File on HTTP/FTP server...".
    void FillNewItemMenu(QMenu* ioMenu);

    // "Inbox": enabled from the manager's level when the database names an inbox folder;
    // its caption counts the audio files there, counted every 10 s on a worker thread.
    // Triggered, it imports them all into the focused folder (the originals go) or says
    // that there are none.
    QAction* InboxAction() const { return fInboxAction; }

    // The library's import and export; "Export Entire Library..." and "Import..." (errors
    // shown, a cancelled progress silent).
    TDBLibraryTransfer& Transfer() const { return *fTransfer; }
    QAction* ExportLibraryAction() const { return fExportLibraryAction; }
    QAction* ImportAction() const { return fImportAction; }
    // Runs iWork, showing what it raises.
    void Guarded(const std::function<void()>& iWork);
    TDBInbox* Inbox() const { return fInbox.get(); }

    // The Synchronize menu filled with the storages.
    void FillSynchronizeMenu(QMenu* ioMenu);
    // The storage's window, opened or brought forward; null when none opens.
    TDBSyncForm* OpenSyncForm(const QString& iStorageID);
    TDBSyncForm* SyncFormOf(const QString& iStorageID) const;

    // The folder dialog of a multi-item export; replaceable for tests (empty: cancel).
    using TFolderChooser = std::function<QString(const QString& iTitle, const QString& iStart)>;
    void SetFolderChooser(TFolderChooser iChooser) { fChooseFolder = std::move(iChooser); }

private:
    void InstallMenuHandlers();
    void SetUpInbox();
    void InboxScanned();
    void ImportInbox();
    // ReplaceFileByDummy, giving the dummy that took the item's place.
    bool ReplaceFileByDummyGiving(const Ref<IPlaylistItem>& iItem, Ref<IPlaylistItem>* oDummy);
    void Export(bool iWithQMD);
    void OpenInAudioEditor();
    void MassEdit();
    void EditItem();
    void ShowInFileManager();
    Ref<IPlaylistItem> FirstSelectedItem() const;
    bool MayDeleteFiles() const;
    QString ChooseSaveFile(const QString& iTitle, const QString& iFolder, const QString& iName,
        const QString& iExtension) const;

    QPointer<QWidget> fOwner;
    Ref<IInstanceData> fInstance;
    Ref<IDBAccess> fAccess;
    QPointer<TDBItemTreeView> fItemList;
    QPointer<TDBBrowserTreeView> fBrowser;
    TDBItemPropertiesWindows* fPropertiesWindows = nullptr;
    QString fStation;
    std::map<QString, QPointer<TDBSyncForm>> fSyncForms;
    TFolderChooser fChooseFolder;
    QAction* fInboxAction = nullptr;
    std::unique_ptr<TDBInbox> fInbox;
    QTimer* fInboxTimer = nullptr;
    bool fImportInboxWhenScanned = false;
    std::unique_ptr<TDBLibraryTransfer> fTransfer;
    QAction* fExportLibraryAction = nullptr;
    QAction* fImportAction = nullptr;
};
