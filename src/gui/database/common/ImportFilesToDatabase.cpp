#include "gui/database/common/ImportFilesToDatabase.h"

#include "gui/database/common/DBImportFileTaskList.h"
#include "gui/database/common/DBImportFilesForm.h"

#include "gui/framework/ProgressFormIndicator.h"

#include "db/DBAccessIntf.h"
#include "db/DBImportFilePreparer.h"
#include "db/DBImportSettings.h"

#include "playlist/intf/PlaylistIntf.h"

#include "core/Exception.h"
#include "core/InterfacedObject.h"
#include "core/Translate.h"

#include <QFileInfo>
#include <QStringList>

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
        TDBImportFilePreparer preparer(iInstance, toRead, ReadingTasks(settings));
        for (std::int32_t i = 0; i < iList.Count(); ++i) {
            TDBImportFileTask& task = iList.Task(i);
            Ref<TImportLine> line(
                new TImportLine(access->CreateProgressIndicator(names->GetItem(i), true, acNever)));
            try {
                Ref<IPlaylistItem> item = task.Item ? Ref<IPlaylistItem>(task.Item.get())
                                                    : preparer.Take(static_cast<int>(i));
                task.ResultItem = iDBAccess->ImportFile(task.LocalFilename, item, iStation, folder,
                    task.ReplaceID, settings, line.get());
                task.WasImported = true;
                imported = true;
            } catch (const EProgressAborted&) {
                throw;
            } catch (const Exception& e) {
                line->SetError(e.Message());
            } catch (const std::exception& e) {
                line->SetError(QString::fromUtf8(e.what()));
            }
        }
    });
    return imported;
}
