#pragma once

// TStorageSyncImport: new files of a storage entering the library. Each file becomes a
// file item through the factory with the import tasks given (a database lookup and the
// automatic save of cue data never run here: the file is not in the library yet) and is
// added to the target folder or, with the folder structure preserved, to the folder below
// it that its relative folder path names: each part is found among the sub-folders
// without regard to case, or created once; the answer for a path is kept for the files
// that follow. The folder "unsorted" has no sub-folders, so it cannot hold a structure:
// Prepare refuses it with "Preserving the folder structure does not work with the
// "Unsorted" folder. Please select a different one." before anything is imported.
//
// Threads: the caller's, one at a time (the requests are short).

#include "core/InstanceTypes.h"
#include "core/Interface.h"

#include <QHash>
#include <QString>

#include <memory>

class IDBAccess;
class IInstanceData;
class TDBFolderTreeNode;
class TStorageSync;

struct TStorageSyncImportOptions {
    // A library folder's ID, or "unsorted".
    QString Folder;
    bool PreserveFolderStructure = false;
    bool DisableAutoCue = false;
    // pitUnknown keeps the type the import finds.
    TPlaylistItemType ItemType = pitUnknown;
};

class TStorageSyncImport {
public:
    TStorageSyncImport(Ref<IInstanceData> iInstance, Ref<IDBAccess> iAccess,
        const TStorageSync& iSync, TStorageSyncImportOptions iOptions);
    ~TStorageSyncImport();

    // The refusal's text, empty when the import may start (no request).
    QString Refusal() const;
    // Refusal, then, with the structure preserved, reads the folder tree (a request) and
    // refuses a target folder that is not in it.
    QString Prepare();
    // The import tasks the files are read with.
    TFileImportTasks ImportTasks() const;
    // Imports one new file (its relative path); answers the new item's ID. Raises what the
    // import or the database raised.
    QString Import(const QString& iNewFile);
    // The library folder for the relative folder path (parts separated by "/" or "\"; empty
    // for the top of the storage), created where missing.
    QString FolderFor(const QString& iRelativeFolder);

private:
    Ref<IInstanceData> fInstance;
    Ref<IDBAccess> fAccess;
    QString fStorageDir;
    TStorageSyncImportOptions fOptions;
    std::unique_ptr<TDBFolderTreeNode> fFolders;
    TDBFolderTreeNode* fTarget = nullptr;
    QHash<QString, QString> fFolderCache;
};
