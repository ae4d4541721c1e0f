/*
 * Collects import tasks from plain paths, string lists and file items. Each task is allocated on
 * its own, so a reference got from Task stays valid while the list grows. Duplicates are kept: the
 * same file added twice makes two tasks.
 */
#include "gui/database/common/DBImportFileTaskList.h"

#include "playlist/intf/PlaylistIntf.h"

#include "core/RuntimeExceptions.h"
#include "core/StringsIntf.h"

#include <QFileInfo>

TDBImportFileTaskList::TDBImportFileTaskList() = default;
TDBImportFileTaskList::~TDBImportFileTaskList() = default;

void TDBImportFileTaskList::AddFile(const QString& iFilename, const QString& iReplaceID)
{
    auto task = std::make_unique<TDBImportFileTask>();
    task->LocalFilename = iFilename;
    task->ReplaceID = iReplaceID;
    fTasks.push_back(std::move(task));
}

void TDBImportFileTaskList::AddFiles(const Ref<IStrings>& iFiles)
{
    // A null list ends the loop at once and adds nothing.
    for (std::int32_t i = 0; iFiles && i < iFiles->GetCount(); ++i)
        AddFile(iFiles->GetItem(i));
}

void TDBImportFileTaskList::AddItem(const Ref<IPlaylistItem>& iItem, const QString& iReplaceID)
{
    // Checked before a task is made, so a refused item leaves the list as it was.
    const Ref<IFilePlaylistItem> file = Supports<IFilePlaylistItem>(iItem);
    if (!file)
        throw EAssertionFailed(QStringLiteral("Assertion failed: only file items are imported"));
    auto task = std::make_unique<TDBImportFileTask>();
    task->Item = file;
    task->LocalFilename = file->GetFilename();
    task->ReplaceID = iReplaceID;
    fTasks.push_back(std::move(task));
}

Ref<IStrings> TDBImportFileTaskList::ToStrings() const
{
    Ref<IStrings> names = CreateStrings();
    // Works on a copy with forward slashes, so that QFileInfo cuts Windows paths on every
    // platform: C:\Music\a.mp3 gives a.mp3, and the task keeps its own path.
    for (const std::unique_ptr<TDBImportFileTask>& task : fTasks)
        names->Add(QFileInfo(QString(task->LocalFilename).replace(u'\\', u'/')).fileName());
    return names;
}
