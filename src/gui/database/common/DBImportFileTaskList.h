#pragma once

// The files one import puts into the library, in the order they were added: local files,
// or file items with their files (whose data go along), each new or replacing the audio of
// a library item. The import marks each task it imported and keeps the item the database
// answered. Main thread (the import reads and marks the tasks on its own thread while the
// caller waits).

#include "core/Interface.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class IFilePlaylistItem;
class IPlaylistItem;
class IStrings;

struct TDBImportFileTask {
    QString LocalFilename;
    // The item the file came from; none for a plain file.
    Ref<IFilePlaylistItem> Item;
    // The library item whose audio the file replaces; empty for a new item.
    QString ReplaceID;
    bool WasImported = false;
    Ref<IFilePlaylistItem> ResultItem;
};

class TDBImportFileTaskList {
public:
    TDBImportFileTaskList();
    ~TDBImportFileTaskList();
    TDBImportFileTaskList(const TDBImportFileTaskList&) = delete;
    TDBImportFileTaskList& operator=(const TDBImportFileTaskList&) = delete;

    void AddFile(const QString& iFilename, const QString& iReplaceID = {});
    // AddFile for each line, without a replace ID.
    void AddFiles(const Ref<IStrings>& iFiles);
    // iItem must be a file item; any other is a programming error and raises.
    void AddItem(const Ref<IPlaylistItem>& iItem, const QString& iReplaceID = {});

    std::int32_t Count() const { return static_cast<std::int32_t>(fTasks.size()); }
    TDBImportFileTask& Task(std::int32_t iIndex)
    {
        return *fTasks.at(static_cast<std::size_t>(iIndex));
    }
    // The name part (no folder) of each task's file, in list order.
    Ref<IStrings> ToStrings() const;

private:
    std::vector<std::unique_ptr<TDBImportFileTask>> fTasks;
};
