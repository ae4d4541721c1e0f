#include "gui/database/common/ImportFilesToDatabase.h"

#include "gui/database/common/DBImportFileTaskList.h"
#include "gui/database/common/DBImportFilesForm.h"

#include "gui/framework/ProgressFormIndicator.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/DBImportFilePreparer.h"
#include "db/intf/DBImportSettings.h"

#include "playlist/intf/PlaylistIntf.h"

#include "core/Exception.h"
#include "core/InterfacedObject.h"
#include "core/Translate.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QStringList>

#include <chrono>
#include <vector>

namespace {

// One file's line of the progress window: the import starts its phases on it, and an
// error is shown on the phase it started last (or on one of its own when it started none).
class TImportLine : public TInterfacedObject, public IProgressIndicator {
public:
    explicit TImportLine(Ref<IProgressIndicator> iLine)
        : fLine(std::move(iLine))
    {
    }

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<IProgressIndicator>(this, iIID, oObject);
    }
    Ref<IProgressIndicatorAccess> StartProgressWithCount(
        std::int32_t iCount, TProgressRateMode iRateMode) override
    {
        return Kept(fLine->StartProgressWithCount(iCount, iRateMode));
    }
    Ref<ISimpleProgressIndicatorAccess> StartSimpleProgress(
        std::int64_t iMaximum, TProgressRateMode iRateMode) override
    {
        return Kept(fLine->StartSimpleProgress(iMaximum, iRateMode));
    }
    Ref<IProgressIndicatorAccess> StartProgressWithItems(const Ref<IStrings>& iItems) override
    {
        return Kept(fLine->StartProgressWithItems(iItems));
    }

    void SetError(const QString& iText)
    {
        Ref<IBaseProgressIndicatorAccess> report = Supports<IBaseProgressIndicatorAccess>(fPhase);
        if (!report) {
            fPhase = Ref<IInterface>(fLine->StartProgressWithCount(1, rmNone).get());
            report = Supports<IBaseProgressIndicatorAccess>(fPhase);
        }
        if (report)
            report->SetError(iText);
    }

private:
    // The phase stays open while this line lives, so that an error still finds it.
    template <class T> Ref<T> Kept(Ref<T> iPhase)
    {
        fPhase = Ref<IInterface>(iPhase.get());
        return iPhase;
    }

    Ref<IProgressIndicator> fLine;
    Ref<IInterface> fPhase;
};

// A batch of files goes to the database once it holds this many, or once its first file
// waited this long.
constexpr int kImportBatchFiles = 32;
constexpr qint64 kImportBatchMs = 200;
// With no batch open, how long the import waits for a file at a time.
constexpr std::chrono::milliseconds kImportNoBatchWait { 1000 };

// What the preparer reads for a new file: the settings' tasks, without what belongs to
// playlists and to the source file's folder.
TFileImportTasks ReadingTasks(const Ref<IDBImportSettings>& iSettings)
{
    TFileImportTasks tasks = iSettings->GetImportTasks();
    tasks.Exclude(fitUnpackPlaylists);
    tasks.Exclude(fitAutoSaveQMD);
    return tasks;
}

} // namespace

bool ImportFilesToDatabase(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
    const Ref<IDBAccess>& iDBAccess, const QString& iStation, TDBImportFileTaskList& iList,
    bool iReplaceMode, const QString& iDefaultFolder)
{
    Ref<IDBImportSettings> settings(NewObject<TDBImportSettings>(iInstance));
    settings->LoadForFolder(iDBAccess, iStation, iDefaultFolder);
    QString folder;
    {
        TDBImportFilesForm form(
            iOwner, iDefaultFolder, iReplaceMode, settings, iList, iStation, iDBAccess, iInstance);
        if (!form.ShowModal())
            return false;
        folder = form.SelectedFolder();
    }
    if (settings->GetStorage().isEmpty())
        throw Exception(_("Error: Destination storage not specified"));

    QStringList toRead;
    for (std::int32_t i = 0; i < iList.Count(); ++i)
        toRead << (iList.Task(i).Item ? QString() : iList.Task(i).LocalFilename);
    const Ref<IStrings> names = iList.ToStrings();
    bool imported = false;
    TProgressFormIndicator progress(iInstance, _("Import Files"), true, acNever, iOwner);
    progress.Run([&](const Ref<IProgressIndicator>& iProgress) {
        const Ref<IProgressIndicatorAccess> access = iProgress->StartProgressWithItems(names);
        // Batches ahead: the workers read on while a batch is stored, however long its
        // files and rows wait for the disk (the items waiting are small).
        TDBImportFilePreparer preparer(
            iInstance, toRead, ReadingTasks(settings), 0, 4 * kImportBatchFiles + 16);
        // The files read go to the database together, a batch at a time.
        std::vector<TDBImportFileRequest> batch;
        std::vector<std::int32_t> batchTasks;
        std::vector<Ref<TImportLine>> batchLines;
        QElapsedTimer batchAge;
        const auto store = [&] {
            if (batch.empty())
                return;
            const auto tell = [&] {
                for (std::size_t b = 0; b < batch.size(); ++b) {
                    TDBImportFileTask& task = iList.Task(batchTasks[b]);
                    if (batch[b].Stored) {
                        task.ResultItem = batch[b].Stored;
                        task.WasImported = true;
                        imported = true;
                    } else if (!batch[b].Error.isEmpty()) {
                        batchLines[b]->SetError(batch[b].Error);
                    }
                }
                batch.clear();
                batchTasks.clear();
                batchLines.clear();
            };
            try {
                iDBAccess->ImportFiles(batch, iStation, folder, settings);
            } catch (const EProgressAborted&) {
                tell();
                throw;
            }
            tell();
        };
        // The files as they are read, whatever their order: a slow one holds up none of
        // the others, and the batches are stored while the workers read on.
        for (std::int32_t left = iList.Count(); left > 0;) {
            std::chrono::milliseconds wait = kImportNoBatchWait;
            if (!batch.empty()) {
                wait = std::chrono::milliseconds(kImportBatchMs - batchAge.elapsed());
                if (wait.count() <= 0) {
                    store();
                    continue;
                }
            }
            const int i = preparer.NextReady(wait);
            if (i < 0) {
                store();
                continue;
            }
            --left;
            TDBImportFileTask& task = iList.Task(i);
            Ref<TImportLine> line(
                new TImportLine(access->CreateProgressIndicator(names->GetItem(i), true, acNever)));
            TDBImportFileRequest request;
            request.Filename = task.LocalFilename;
            request.ReplaceID = task.ReplaceID;
            request.Progress = Ref<IProgressIndicator>(line.get());
            try {
                const Ref<IPlaylistItem> read = preparer.Take(i);
                request.Item = task.Item ? Ref<IPlaylistItem>(task.Item.get()) : read;
            } catch (const EProgressAborted&) {
                throw;
            } catch (const Exception& e) {
                line->SetError(e.Message());
                continue;
            } catch (const std::exception& e) {
                line->SetError(QString::fromUtf8(e.what()));
                continue;
            }
            if (batch.empty())
                batchAge.start();
            batch.push_back(std::move(request));
            batchTasks.push_back(i);
            batchLines.push_back(line);
            if (static_cast<int>(batch.size()) >= kImportBatchFiles)
                store();
        }
        store();
    });
    return imported;
}
