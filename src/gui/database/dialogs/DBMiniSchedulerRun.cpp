/*
 * Runs two modal sequences that both end in SaveSlotPlaylistsAsking: one fills a TDBSlotPlaylists
 * list through the mini scheduler, the other from files the user picks. The list is local to each
 * function, so every early return simply drops the work done so far. Generating and reading happen
 * inside TProgressFormIndicator::Run, and the scheduler's adjust callback crosses from there to
 * the main thread to show its grid.
 */
#include "gui/database/dialogs/DBMiniSchedulerRun.h"

#include "gui/database/dialogs/DBSchedulerAssignmentForm.h"
#include "gui/database/dialogs/DBPlaylistContentsImport.h"
#include "gui/database/dialogs/DBPlaylistImportSelectFilesForm.h"
#include "gui/database/dialogs/DBSchedulerParametersForm.h"
#include "gui/database/dialogs/DBSchedulerPreviewForm.h"
#include "gui/database/dialogs/SlotOverwritePrompt.h"

#include "gui/framework/MessageDialogs.h"
#include "gui/framework/ProgressFormIndicator.h"

#include "scheduler/DBMiniScheduler.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/DBSlotPlaylists.h"
#include "playlist/intf/PlaylistListIntf.h"

#include "core/DateTimeRoutines.h"
#include "core/Exception.h"
#include "core/InstanceDataIntf.h"
#include "core/SystemRoutines.h"
#include "core/Translate.h"

#include <QApplication>
#include <QPointer>
#include <QThread>

bool RunDBMiniScheduler(QWidget* iOwner, const Ref<IDBAccess>& iAccess,
    const Ref<IInstanceData>& iInstance, int iSubPlaylist, const QString& iCurrentStation)
{
    TDBSchedulerParameters parameters;
    QStringList stations;
    {
        // The block destroys the parameters form before any later window opens; only the copied
        // parameters and stations outlive it.
        TDBSchedulerParametersForm form(iOwner, iSubPlaylist, iCurrentStation, iAccess, iInstance);
        if (!form.ShowModal())
            return false;
        parameters = form.GetParameters();
        stations = form.StationsToSchedule();
    }
    // Confirming without any station counts as not having run, so the caller has nothing to
    // reload.
    if (stations.isEmpty())
        return false;

    // Stays empty without dbsroDebugLog, and the empty name later keeps dbsroDebugLogOpen from
    // opening anything. The name is built from the shown station, also when other stations are
    // scheduled.
    QString logFile;
    if (parameters.Options.Contains(dbsroDebugLog))
        logFile = MiniSchedulerLogFileName(
            MiniSchedulerLogFolder(iInstance), iAccess->GetDatabaseID(), iCurrentStation, Now());

    TDBMiniScheduler scheduler(iInstance, iAccess, iSubPlaylist, parameters);
    scheduler.SetLogFileName(logFile);
    // The scheduler asks from the progress window's worker: the grid goes up on the main
    // thread while the worker waits.
    QPointer<QWidget> owner(iOwner);
    // Builds a window, so it must run on the main thread. The assignments are written back only on
    // confirmation; a cancel answers false and leaves ioAssignments as it came. The QPointer turns
    // null should the owning widget be destroyed in the meantime.
    const auto adjust
        = [owner, iAccess, iInstance](const QString& iStation, TDBSlotAssignments& ioAssignments) {
              TDBSchedulerAssignmentForm form(owner, iStation, iAccess, iInstance);
              form.SetSlotAssignments(ioAssignments);
              if (!form.ShowModal())
                  return false;
              ioAssignments = form.SlotAssignments();
              return true;
          };
    scheduler.SetAdjust([adjust](const QString& iStation, TDBSlotAssignments& ioAssignments) {
        // A blocking queued call to the calling thread itself would deadlock, so a call already on
        // the main thread goes straight to the form.
        if (QThread::currentThread() == qApp->thread())
            return adjust(iStation, ioAssignments);
        bool adjusted = false;
        QString error;
        // The lambda uses adjusted, error and ioAssignments by reference, which holds because
        // BlockingQueuedConnection keeps the worker here until the lambda has finished.
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                // An exception must not pass through Qt's event loop, so its message crosses as
                // text and is thrown again on the thread that asked.
                try {
                    adjusted = adjust(iStation, ioAssignments);
                } catch (const Exception& e) {
                    error = e.Message();
                }
            },
            Qt::BlockingQueuedConnection);
        if (!error.isEmpty())
            throw Exception(error);
        return adjusted;
    });
    TDBSlotPlaylists list;
    try {
        bool generated = false;
        TProgressFormIndicator progress(
            iInstance, _("Generating playlists..."), true, acAlways, iOwner);
        // Either Run or Generate can answer false, and both end the function before the save. The
        // result is still true, because the parameters dialog was already confirmed.
        if (!progress.Run([&](const Ref<IProgressIndicator>& iProgress) {
                generated = scheduler.Generate(stations, iProgress.get(), list);
            })
            || !generated)
            return true;
    } catch (const Exception& e) {
        ShowErrorBox(iOwner, e.Message());
        return true;
    }
    // Reached only after a complete generation, so a cancelled or failed run opens no log.
    if (parameters.Options.Contains(dbsroDebugLogOpen) && !logFile.isEmpty())
        ShellOpen(logFile);

    if (parameters.Options.Contains(dbsroPreview)) {
        TDBSchedulerPreviewForm preview(iOwner, list, iAccess, iInstance);
        if (!preview.ShowModal())
            return true;
    }
    // The last argument is true when dbsroOverwritePrompt is absent, and stored hours are then
    // replaced without a question; the import passes a fixed false and so asks.
    SaveSlotPlaylistsAsking(iOwner, iInstance, iAccess, iSubPlaylist, list,
        !parameters.Options.Contains(dbsroOverwritePrompt));
    return true;
}

bool ImportDBPlaylistContents(QWidget* iOwner, const Ref<IDBAccess>& iAccess,
    const Ref<IInstanceData>& iInstance, int iSubPlaylist, const QString& iCurrentStation)
{
    TDBSlotPlaylists list;
    QString error;
    {
        // The form has to stay alive through Run, because the loading lambda reads its selection
        // by reference.
        TDBPlaylistImportSelectFilesForm form(iOwner, iAccess, iInstance);
        if (!form.ShowModal())
            return false;
        try {
            TProgressFormIndicator progress(
                iInstance, _("Import Playlists"), true, acAlways, iOwner);
            if (!progress.Run([&](const Ref<IProgressIndicator>& iProgress) {
                    list = LoadPlaylistContents(
                        iInstance, form.Selection(), iCurrentStation, iAccess, iProgress.get());
                }))
                return true;
        } catch (const Exception& e) {
            error = e.Message();
        }
    }
    // Shown once the selection is gone: a box without owner would belong to it.
    if (!error.isEmpty()) {
        ShowErrorBox(iOwner, error);
        return true;
    }
    TDBSchedulerPreviewForm preview(iOwner, list, iAccess, iInstance);
    if (!preview.ShowModal())
        return true;
    SaveSlotPlaylistsAsking(iOwner, iInstance, iAccess, iSubPlaylist, list, false);
    return true;
}
