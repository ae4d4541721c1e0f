/*
 * Asks the user for playlist files and loads, saves or checks playlists under a progress
 * indicator. Each file dialog takes a TFileDialogRequest through RunFileDialog, which shows a
 * QFileDialog or calls the runner set in its place, and filter entries count from 1 in both
 * request and result. The import functions build on each other: the first yields one entry per
 * file, the next joins them into one playlist, the last assigns that to a target. Saving likewise
 * rests on ExportPlaylistDialog, and both directions remember the last filter in the
 * configuration.
 */
#include "gui/framework/PlaylistFileDialogs.h"

#include "gui/framework/InputQueryHistoryForm.h"
#include "gui/framework/ProgressFormIndicator.h"

#include "playlist/intf/ItemFactoryRoutines.h"
#include "playlist/intf/PlaylistStorageIntf.h"

#include "core/ConfigurationIntf.h"
#include "core/FactoryIntf.h"
#include "core/FileRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/InstanceObjectIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>

#include <algorithm>
#include <memory>

namespace {

// The runner is created on first use and starts empty, which means the real dialog.
TFileDialogRunner& DialogRunner()
{
    static TFileDialogRunner runner;
    return runner;
}

const QString kDialogPrefs = QStringLiteral("preferences");
const QString kFilterIndex = QStringLiteral("FilterIndex");

// The mask part of a filter entry ("*.m3u;*.m3u8") as dialog patterns.
QString MaskPatterns(const QString& iMask)
{
    // Qt separates the patterns of a name filter by spaces.
    return QString(iMask).replace(u';', u' ');
}

// Entry 1 is the default. The stored number is not checked against the present filters, so callers
// must cope with one out of range. The instance must have a configuration.
int ReadFilterIndex(const Ref<IInstanceData>& iInstance, const QString& iSection)
{
    return iInstance->GetConfig()->ReadInteger(kDialogPrefs, iSection, kFilterIndex, 1);
}

// Runs iWork under the caller's indicator, or off the main thread under a new progress
// window when there is none. False when the user cancelled.
bool RunWithProgress(const Ref<IInstanceData>& iInstance, const Ref<IProgressIndicator>& iGiven,
    const QString& iTitle, TAutoClose iAutoClose,
    const std::function<void(const Ref<IProgressIndicator>&)>& iWork)
{
    // Here the work runs on the calling thread and its exceptions, a cancellation included, reach
    // the caller; the result is then simply true.
    if (iGiven) {
        iWork(iGiven);
        return true;
    }
    TProgressFormIndicator progress(
        iInstance, iTitle, true, iAutoClose, QApplication::activeWindow());
    return progress.Run(iWork);
}

} // namespace

// Passing an empty function brings the real dialog back.
void SetFileDialogRunner(TFileDialogRunner iRunner)
{
    DialogRunner() = std::move(iRunner);
}

QStringList FileFilterToNameFilters(const QString& iFilter)
{
    const QStringList parts = iFilter.split(u'|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        if (!parts[i].isEmpty())
            filters.append(QStringLiteral("%1 (%2)").arg(parts[i], MaskPatterns(parts[i + 1])));
    return filters;
}

// Without an owner the caller has to delete the dialog; RunFileDialog does so in either case.
QFileDialog* CreateFileDialog(const TFileDialogRequest& iRequest, QWidget* iOwner)
{
    auto* dialog = new QFileDialog(iOwner, iRequest.Title, iRequest.Folder);
    const QStringList filters = FileFilterToNameFilters(iRequest.Filter);
    dialog->setNameFilters(filters);
    // FilterIndex counts from 1 and the list from 0. An index out of range leaves the dialog's own
    // choice.
    if (iRequest.FilterIndex >= 1 && iRequest.FilterIndex <= filters.size())
        dialog->selectNameFilter(filters[iRequest.FilterIndex - 1]);
    if (iRequest.Save) {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        // AnyFile allows a name that does not exist yet, which saving needs.
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->setDefaultSuffix(iRequest.DefaultSuffix);
        if (!iRequest.FileName.isEmpty())
            dialog->selectFile(iRequest.FileName);
    } else {
        dialog->setFileMode(
            iRequest.Multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    }
    return dialog;
}

TFileDialogResult RunFileDialog(const TFileDialogRequest& iRequest)
{
    if (DialogRunner())
        return DialogRunner()(iRequest);
    std::unique_ptr<QFileDialog> dialog(CreateFileDialog(iRequest, QApplication::activeWindow()));
    TFileDialogResult result;
    // The files and the filter are filled in even after a cancel, so callers must test Accepted
    // first.
    result.Accepted = dialog->exec() == QDialog::Accepted;
    result.Files = dialog->selectedFiles();
    // The second filter has position 1 and gives 2. A filter that is not found gives -1, hence 0,
    // which max raises to 1.
    result.FilterIndex = std::max(
        1, static_cast<int>(dialog->nameFilters().indexOf(dialog->selectedNameFilter())) + 1);
    return result;
}

// A cancelled dialog leaves the edit as it was. setText emits textChanged but not textEdited,
// which matters to anything listening for user input.
bool ChooseFileInto(QLineEdit* ioEdit, const QString& iTitle, const QString& iFilter)
{
    TFileDialogRequest request;
    request.Title = iTitle;
    request.Filter = iFilter;
    request.FileName = ioEdit->text();
    const TFileDialogResult result = RunFileDialog(request);
    if (!result.Accepted || result.Files.isEmpty())
        return false;
    ioEdit->setText(result.Files.first());
    return true;
}

// True means the run was not cancelled, not that a file was loaded: files that fail are reported
// and skipped, so oInfos may be empty. After a cancel it returns false, yet oInfos holds the files
// imported up to then.
bool ImportPlaylistFilesDialog(const Ref<IInstanceData>& iInstance, const QString& iTitle,
    bool iAllowSeveral, const Ref<IItemLookup>& iLookup,
    const Ref<IProgressIndicator>& iProgressIndicator, QList<TImportedPlaylistInfo>& oInfos)
{
    oInfos.clear();
    const QString section = QStringLiteral("OpenPlaylist");
    QList<Ref<IFactoryClass>> classes;
    TFileDialogRequest request;
    request.Title = iTitle;
    request.Filter = GetPlaylistImportFilter(iInstance, &classes);
    request.Multiple = iAllowSeveral;
    request.Folder = DefaultDialogFolder(iInstance, ddOpenPlaylist);
    request.FilterIndex = ReadFilterIndex(iInstance, section);
    const TFileDialogResult chosen = RunFileDialog(request);
    if (!chosen.Accepted || chosen.Files.isEmpty())
        return false;
    // Stored before the import starts, so the choice is remembered even if every file fails.
    iInstance->GetConfig()->WriteInteger(kDialogPrefs, section, kFilterIndex, chosen.FilterIndex);

    const TFileImportTasks tasks = iInstance->GetFactory()->GetDefaultImportTasks();
    QList<TImportedPlaylistInfo> infos;
    const bool done = RunWithProgress(iInstance, iProgressIndicator, _("Import Playlists"),
        acNoErrors, [&](const Ref<IProgressIndicator>& iProgress) {
            Ref<IProgressIndicatorAccess> access = iProgress->StartProgressWithCount(
                static_cast<std::int32_t>(chosen.Files.size()), rmNumber);
            for (const QString& file : chosen.Files) {
                const QString name = QFileInfo(file).fileName();
                // Created outside the try block so that the handler can report the error on this
                // file's own line.
                Ref<IProgressIndicator> nested
                    = access->CreateProgressIndicator(name, true, acNever);
                try {
                    // Entry 1 is every supported format, the last every file: by extension.
                    const int entry = chosen.FilterIndex - 2;
                    Ref<IPlaylistImporter> importer = entry >= 0 && entry < classes.size()
                        ? Supports<IPlaylistImporter>(classes[entry]->CreateInstance(iInstance))
                        : CreatePlaylistImporterForFile(iInstance, file);
                    Ref<IPlaylist> playlist = importer->LoadPlaylist(file, iLookup, tasks, nested);
                    infos.append({ file, importer, playlist });
                } catch (const EProgressAborted&) {
                    // Passed on ahead of the handler below, so that a cancellation ends the loop
                    // instead of being reported as one file's error.
                    throw;
                } catch (const Exception& e) {
                    // The window's nested indicators take errors before or after they start.
                    Ref<IBaseProgressIndicatorAccess> report
                        = Supports<IBaseProgressIndicatorAccess>(nested);
                    if (report)
                        report->SetError(_("Cannot import %1: %2").arg(name, e.Message()));
                }
            }
        });
    oInfos = infos;
    return done;
}

// One imported file keeps its full info. Several are joined in the order of the selection, and
// then only the playlist is set, since no single file or importer stands for the result. On false
// oInfo is not touched.
bool ImportPlaylistFileDialog(const Ref<IInstanceData>& iInstance, const QString& iTitle,
    bool iAllowSeveral, const Ref<IItemLookup>& iLookup,
    const Ref<IProgressIndicator>& iProgressIndicator, TImportedPlaylistInfo& oInfo)
{
    QList<TImportedPlaylistInfo> infos;
    if (!ImportPlaylistFilesDialog(
            iInstance, iTitle, iAllowSeveral, iLookup, iProgressIndicator, infos)
        || infos.isEmpty())
        return false;
    if (infos.size() == 1) {
        oInfo = infos.first();
        return true;
    }
    oInfo = {};
    oInfo.Playlist = iInstance->GetFactory()->CreatePlaylist();
    for (const TImportedPlaylistInfo& info : infos)
        oInfo.Playlist->Append(info.Playlist, true);
    return true;
}

// iTarget is replaced as a whole, and only after the import has succeeded, so a cancel leaves its
// items alone.
bool LoadPlaylistFromFileDialog(const Ref<IInstanceData>& iInstance, const Ref<IPlaylist>& iTarget,
    const QString& iTitle, const Ref<IItemLookup>& iLookup,
    const Ref<IProgressIndicator>& iProgressIndicator, bool iAllowSeveral)
{
    TImportedPlaylistInfo info;
    if (!ImportPlaylistFileDialog(
            iInstance, iTitle, iAllowSeveral, iLookup, iProgressIndicator, info))
        return false;
    iTarget->Assign(info.Playlist);
    return true;
}

// Chooses a file name and an exporter without writing anything. The exporter follows from the
// chosen filter entry, not from the extension the user typed.
bool ExportPlaylistDialog(const Ref<IInstanceData>& iInstance, const QString& iTitle,
    const Ref<IPlaylistExporter>& iPreferred, QString& oFilename, Ref<IPlaylistExporter>& oExporter,
    const QString& iSuggestedName)
{
    const QString section = QStringLiteral("SavePlaylist");
    const Ref<IUpdateObject> preferred = Supports<IUpdateObject>(iPreferred);
    const QString preferredID = preferred ? preferred->GetObjectClassID() : QString();
    QList<Ref<IFactoryClass>> classes;
    QStringList extensions;
    TFileDialogRequest request;
    request.Save = true;
    request.Title = iTitle;
    int preselected = 0;
    for (const Ref<IFactoryClass>& factoryClass :
        iInstance->GetFactory()->GetClasses(IPlaylistExporter::IID)) {
        const Ref<IFileStorageClass> storage = Supports<IFileStorageClass>(factoryClass);
        const Ref<IStrings> lines = storage ? storage->GetFileFilter() : Ref<IStrings>();
        // A class may offer several filter lines. classes and extensions get one element for each,
        // so that the same index fits both lists and the filter.
        for (int i = 0; lines && i < lines->GetCount(); ++i) {
            const QString mask = lines->GetValueFromIndex(i);
            classes.append(factoryClass);
            // Takes the first mask and what follows its first dot: "*.m3u;*.m3u8" becomes "*.m3u"
            // and then "m3u".
            extensions.append(mask.section(u';', 0, 0).section(u'.', 1));
            request.Filter += lines->GetName(i) + u'|' + mask + u'|';
            // Holds the number, counted from 1, of the preferred class's first entry; 0 means not
            // found, and the remembered filter is used then.
            if (preselected == 0 && !preferredID.isEmpty()
                && factoryClass->GetClassID() == preferredID)
                preselected = static_cast<int>(classes.size());
        }
    }
    if (classes.isEmpty())
        throw Exception(QStringLiteral("No playlist exporter"));
    request.Folder = DefaultDialogFolder(iInstance, ddSavePlaylist);
    request.FilterIndex = preselected > 0 ? preselected : ReadFilterIndex(iInstance, section);
    // The remembered number may come from a time with more exporters. Without this reset the
    // access to extensions below could run past the end.
    if (request.FilterIndex < 1 || request.FilterIndex > classes.size())
        request.FilterIndex = 1;
    request.FileName = iSuggestedName;
    request.DefaultSuffix = extensions[request.FilterIndex - 1];
    const TFileDialogResult chosen = RunFileDialog(request);
    if (!chosen.Accepted || chosen.Files.isEmpty())
        return false;
    // The result may come from a runner with any index, so it is checked again before it is stored
    // and used to pick a class.
    const int index
        = chosen.FilterIndex >= 1 && chosen.FilterIndex <= classes.size() ? chosen.FilterIndex : 1;
    iInstance->GetConfig()->WriteInteger(kDialogPrefs, section, kFilterIndex, index);
    oFilename = chosen.Files.first();
    oExporter = Supports<IPlaylistExporter>(classes[index - 1]->CreateInstance(iInstance));
    return true;
}

// No exporter is preferred, so the dialog opens with the filter used last. False stands for a
// cancel in the dialog as well as during saving.
bool SavePlaylistToFileDialog(const Ref<IInstanceData>& iInstance, const Ref<IPlaylist>& iPlaylist,
    const QString& iTitle, const Ref<IProgressIndicator>& iProgressIndicator,
    const QString& iSuggestedName)
{
    QString filename;
    Ref<IPlaylistExporter> exporter;
    if (!ExportPlaylistDialog(iInstance, iTitle, {}, filename, exporter, iSuggestedName))
        return false;
    return RunWithProgress(iInstance, iProgressIndicator, _("Save Playlist"), acNoErrors,
        [&](const Ref<IProgressIndicator>& iProgress) {
            exporter->SavePlaylist(iPlaylist, filename, iProgress);
        });
}

// Fills a new playlist, so a cancelled run leaves nothing half done; it returns null, which
// callers must test for. An empty title becomes "Insert Files".
Ref<IPlaylist> InsertFilesIntoPlaylist(const Ref<IInstanceData>& iInstance,
    const Ref<IStrings>& iFiles, TFileImportTasks iTasks, const QString& iTitle)
{
    Ref<IPlaylist> playlist = iInstance->GetFactory()->CreatePlaylist();
    TProgressFormIndicator progress(
        iInstance, iTitle.isEmpty() ? _("Insert Files") : iTitle, true, acAlways, nullptr);
    if (!progress.Run([&](const Ref<IProgressIndicator>& iProgress) {
            playlist->InsertFilesEx(0, iFiles, iTasks, iProgress);
        }))
        return {};
    return playlist;
}

// Null data gives an empty list, never a null one. Web addresses are left out, so a drag of links
// alone yields no names.
Ref<IStrings> GetDroppedFileNames(const QMimeData* iData)
{
    Ref<IStrings> names = CreateStrings();
    if (!iData)
        return names;
    for (const QUrl& url : iData->urls()) {
        if (!url.isLocalFile())
            continue;
        const QString file = url.toLocalFile();
        // Upper case makes the comparison below ignore case, and suffix() takes the part after the
        // last dot: "a.b.qmd" gives "QMD" and is skipped.
        const QString suffix = QFileInfo(file).suffix().toUpper();
        if (suffix == QLatin1String("DBX") || suffix == QLatin1String("QMD"))
            continue;
        names->Add(file);
    }
    return names;
}

Ref<IPlaylist> InsertDroppedFiles(
    const Ref<IInstanceData>& iInstance, const QMimeData* iData, TFileImportTasks iTasks)
{
    return InsertFilesIntoPlaylist(iInstance, GetDroppedFileNames(iData), iTasks);
}

int RunPlaylistErrorCheck(const Ref<IInstanceData>& iInstance, const Ref<IPlaylist>& iPlaylist)
{
    int errors = 0;
    TProgressFormIndicator progress(
        iInstance, _("Error Check"), true, acNever, QApplication::activeWindow());
    progress.Run([&](const Ref<IProgressIndicator>& iProgress) {
        Ref<IStrings> messages = CreateStrings();
        // Written inside the run through the captured reference and read after Run has returned,
        // for the message and the result.
        errors = iPlaylist->ErrorCheck(messages, iProgress);
        Ref<IProgressIndicatorAccess> access
            = iProgress->StartProgressWithCount(messages->GetCount(), rmNone);
        for (int i = 0; i < messages->GetCount(); ++i) {
            Ref<IProgressIndicator> line
                = access->CreateProgressIndicator(messages->GetItem(i), false, acNever);
            Ref<IBaseProgressIndicatorAccess> report = Supports<IBaseProgressIndicatorAccess>(line);
            // The full message names the line, and the part after the first ": " becomes its error
            // text: "Song: File not found" shows "File not found". A message without that
            // separator gives an empty text.
            if (report)
                report->SetError(messages->GetItem(i).section(QStringLiteral(": "), 1));
        }
    });
    const QString text = errors == 0 ? _("Error check completed, no errors found")
                                     : _("Error check completed, %1 errors found").arg(errors);
    QMessageBox::information(QApplication::activeWindow(), _("Error Check"), text);
    return errors;
}

// False means the user cancelled. An item that is not a stream needs no address and gives true at
// once, so callers can pass any new item.
bool AskStreamURL(const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iItem)
{
    const Ref<IStreamPlaylistItem> stream = Supports<IStreamPlaylistItem>(iItem);
    if (!stream)
        return true;
    QString url;
    if (!InputQueryWithHistory(
            iInstance, QStringLiteral("StreamURLs"), _("New Stream"), url, _("Enter URL")))
        return false;
    stream->SetURL(url);
    return true;
}

QString DefaultDialogFolder(const Ref<IInstanceData>& iInstance, TDefaultDirectory iDirectory)
{
    // Without an instance or configuration every look-up below returns the default it was given,
    // so the folder can still be determined.
    const Ref<IConfiguration> config = iInstance ? iInstance->GetConfig() : Ref<IConfiguration>();
    return GetDefaultDirectory(
        [&](const QString& iCategory, const QString& iSection, const QString& iKey,
            const QString& iDefault) {
            return config ? config->ReadString(iCategory, iSection, iKey, iDefault) : iDefault;
        },
        iDirectory);
}
