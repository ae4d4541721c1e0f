#pragma once

// Moving playlists between files and the windows: the open and save dialogs for every
// registered playlist format, inserting files and dropped files with a progress window,
// the playlist error check and asking for a stream's URL. The file dialog itself is
// replaceable (SetFileDialogRunner) so that tests can answer it. Main thread only.
//
// Work that may take long (imports, exports, inserts, the error check) runs under a
// progress window off the main thread unless the caller gives its own indicator, in which
// case it runs where it is called.

#include "core/FileRoutines.h"
#include "core/InstanceTypes.h"
#include "core/Interface.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class IInstanceData;
class IItemLookup;
class IPlaylist;
class IPlaylistExporter;
class IPlaylistImporter;
class IPlaylistItem;
class IProgressIndicator;
class IStrings;
class QFileDialog;
class QLineEdit;
class QMimeData;
class QWidget;

// What an open or save dialog is asked; Filter is "caption|masks|caption|masks|...".
struct TFileDialogRequest {
    bool Save = false;
    QString Title;
    QString Folder;
    QString Filter;
    // From 1.
    int FilterIndex = 1;
    bool Multiple = false;
    QString FileName;
    QString DefaultSuffix;
};

struct TFileDialogResult {
    bool Accepted = false;
    QStringList Files;
    int FilterIndex = 1;
};

using TFileDialogRunner = std::function<TFileDialogResult(const TFileDialogRequest&)>;

// The remembered folder of a dialog (GetDefaultDirectory on the instance's configuration).
QString DefaultDialogFolder(const Ref<IInstanceData>& iInstance, TDefaultDirectory iDirectory);
// The standard dialog for the request, not yet shown.
QFileDialog* CreateFileDialog(const TFileDialogRequest& iRequest, QWidget* iOwner);
// Replaces the file dialog; an empty function brings back the standard one.
void SetFileDialogRunner(TFileDialogRunner iRunner);
TFileDialogResult RunFileDialog(const TFileDialogRequest& iRequest);
// An open dialog started at the edit's text; the chosen file goes into the edit. False when
// the dialog was cancelled.
bool ChooseFileInto(QLineEdit* ioEdit, const QString& iTitle, const QString& iFilter);
// "caption|masks|..." as the name filters of a file dialog ("caption (masks)").
QStringList FileFilterToNameFilters(const QString& iFilter);

struct TImportedPlaylistInfo {
    QString Filename;
    Ref<IPlaylistImporter> Importer;
    Ref<IPlaylist> Playlist;
};

// Asks for playlist files and imports each, in order. A file that cannot be imported is
// reported by name (in the progress window) and left out; the others are imported. False
// when the user cancelled the dialog or the import.
bool ImportPlaylistFilesDialog(const Ref<IInstanceData>& iInstance, const QString& iTitle,
    bool iAllowSeveral, const Ref<IItemLookup>& iLookup,
    const Ref<IProgressIndicator>& iProgressIndicator, QList<TImportedPlaylistInfo>& oInfos);
// One info; several chosen files give one playlist of all of them in order (without file
// name and importer). False also when no file could be imported.
bool ImportPlaylistFileDialog(const Ref<IInstanceData>& iInstance, const QString& iTitle,
    bool iAllowSeveral, const Ref<IItemLookup>& iLookup,
    const Ref<IProgressIndicator>& iProgressIndicator, TImportedPlaylistInfo& oInfo);
// The target takes the imported content.
bool LoadPlaylistFromFileDialog(const Ref<IInstanceData>& iInstance, const Ref<IPlaylist>& iTarget,
    const QString& iTitle, const Ref<IItemLookup>& iLookup,
    const Ref<IProgressIndicator>& iProgressIndicator, bool iAllowSeveral);

// Asks for a file to export to, offering every exporter's formats (iPreferred's first
// format preselected when given); oExporter is a new exporter of the chosen format.
bool ExportPlaylistDialog(const Ref<IInstanceData>& iInstance, const QString& iTitle,
    const Ref<IPlaylistExporter>& iPreferred, QString& oFilename, Ref<IPlaylistExporter>& oExporter,
    const QString& iSuggestedName);
bool SavePlaylistToFileDialog(const Ref<IInstanceData>& iInstance, const Ref<IPlaylist>& iPlaylist,
    const QString& iTitle, const Ref<IProgressIndicator>& iProgressIndicator,
    const QString& iSuggestedName);

// A new playlist holding the files (folders give their audio files), inserted under a
// progress window (titled "Insert Files" unless iTitle names it); none when the user
// cancelled.
Ref<IPlaylist> InsertFilesIntoPlaylist(const Ref<IInstanceData>& iInstance,
    const Ref<IStrings>& iFiles, TFileImportTasks iTasks, const QString& iTitle = QString());
// The local files of a drop in order, without database (.dbx) and metadata (.qmd) files.
Ref<IStrings> GetDroppedFileNames(const QMimeData* iData);
Ref<IPlaylist> InsertDroppedFiles(
    const Ref<IInstanceData>& iInstance, const QMimeData* iData, TFileImportTasks iTasks);

// Checks every item under a progress window that stays open with what was found, then
// tells the number of errors. The number of errors.
int RunPlaylistErrorCheck(const Ref<IInstanceData>& iInstance, const Ref<IPlaylist>& iPlaylist);

// For a stream item asks for its URL (history "StreamURLs"): false on Cancel. True at
// once for any other item.
bool AskStreamURL(const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iItem);
