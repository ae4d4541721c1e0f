#pragma once

// TDBItemDeletion: deletes library items one after another, then, for a user who may
// delete audio files, offers their files for deletion, without widgets: the host answers
// the questions. An item that cannot be deleted asks Abort (stop deleting; what was
// deleted stays deleted and its files are still offered), Retry (the same item again) or
// Ignore (the next item). Each file (TDBLibraryEditRules::OfferedForDeletion: never an
// address or a file of another database) is asked for: Yes, Yes to All (no more
// questions), No, or No to All (no file is deleted from then on). A file that cannot be
// deleted is reported and the next one goes on. The requests run off the main thread
// while the main thread serves its events. Main thread.

#include "core/Interface.h"

#include <QString>
#include <QStringList>

#include <functional>

class IDBAccess;

class TDBItemDeletion {
public:
    enum TErrorAnswer { eaAbort, eaRetry, eaIgnore };
    enum TFileAnswer { faYes, faYesToAll, faNo, faNoToAll };

    struct THost {
        // Before each request for the item; may be none.
        std::function<void(int iIndex, const QString& iID)> Current;
        std::function<void(const QString& iID)> ItemDeleted;
        std::function<TErrorAnswer(const QString& iID, const QString& iMessage)> AskError;
        std::function<TFileAnswer(const QString& iShownName)> AskFile;
        std::function<void(const QString& iShownName, const QString& iMessage)> FileError;
    };

    TDBItemDeletion(const Ref<IDBAccess>& iAccess, THost iHost);
    ~TDBItemDeletion();
    TDBItemDeletion(const TDBItemDeletion&) = delete;
    TDBItemDeletion& operator=(const TDBItemDeletion&) = delete;

    // Deletes the items in order, then offers their files when iMayDeleteFiles. The IDs
    // deleted, in order.
    QStringList Run(const QStringList& iIDs, bool iMayDeleteFiles);
    // The files deleted from disk by the last run, by their shown names.
    const QStringList& DeletedFiles() const { return fDeletedFiles; }

private:
    void DeleteFiles(const QStringList& iFiles);

    Ref<IDBAccess> fAccess;
    THost fHost;
    QStringList fDeletedFiles;
};
