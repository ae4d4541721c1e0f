/*
 * Deletes items through the database and then offers their audio files, in two passes. Run
 * collects the file names that the requests return, and DeleteFiles goes through them once the
 * item loop has ended, be it by completion or by Abort. Failed deletions are caught one by one and
 * passed to the host, so they do not leave either loop as exceptions.
 */
#include "gui/database/library/DBItemDeletion.h"

#include "gui/database/library/DBLibraryEditRules.h"

#include "gui/database/common/DBRequestWait.h"

#include "db/intf/DBAccessIntf.h"

#include "core/BugReport.h"
#include "core/Exception.h"

#include <exception>

TDBItemDeletion::TDBItemDeletion(const Ref<IDBAccess>& iAccess, THost iHost)
    : fAccess(iAccess)
    , fHost(std::move(iHost))
{
}

TDBItemDeletion::~TDBItemDeletion() = default;

QStringList TDBItemDeletion::Run(const QStringList& iIDs, bool iMayDeleteFiles)
{
    fDeletedFiles.clear();
    QStringList deleted;
    QStringList files;
    for (int i = 0; i < iIDs.size(); ++i) {
        const QString& id = iIDs.at(i);
        bool stop = false;
        // One pass for each attempt: Retry goes round again with the same ID, success and Ignore
        // leave for the next. With A, B and C where B fails, Ignore returns A and C, while Abort
        // returns only A, whose file is still offered.
        for (;;) {
            if (fHost.Current)
                fHost.Current(i, id);
            QString file;
            try {
                RunRequestOffGuiThread(
                    QStringLiteral("DeleteItem"), [&] { file = fAccess->DeletePlaylistItem(id); });
            } catch (const std::exception&) {
                // Without an AskError handler the first failure stops the run.
                const TErrorAnswer answer
                    = fHost.AskError ? fHost.AskError(id, CurrentExceptionText()) : eaAbort;
                if (answer == eaRetry)
                    continue;
                stop = answer == eaAbort;
                break;
            }
            deleted.append(id);
            if (!file.isEmpty())
                files.append(file);
            if (fHost.ItemDeleted)
                fHost.ItemDeleted(id);
            break;
        }
        if (stop)
            break;
    }
    if (iMayDeleteFiles)
        DeleteFiles(files);
    return deleted;
}

void TDBItemDeletion::DeleteFiles(const QStringList& iFiles)
{
    const QString databaseID = fAccess->GetDatabaseID();
    bool all = false;
    for (const QString& file : iFiles) {
        QString shown;
        // The check also gives the name for questions and results; the request itself takes the
        // unchanged file.
        if (!TDBLibraryEditRules::OfferedForDeletion(file, databaseID, shown))
            continue;
        // After Yes to All the question is skipped. A missing AskFile counts as No, so no file is
        // deleted unasked.
        if (!all) {
            const TFileAnswer answer = fHost.AskFile ? fHost.AskFile(shown) : faNo;
            if (answer == faNoToAll)
                return;
            if (answer == faNo)
                continue;
            all = answer == faYesToAll;
        }
        try {
            RunRequestOffGuiThread(
                QStringLiteral("DeleteFile"), [&] { fAccess->DeleteFile(file); });
            fDeletedFiles.append(shown);
        } catch (const std::exception&) {
            if (fHost.FileError)
                fHost.FileError(shown, CurrentExceptionText());
        }
    }
}
