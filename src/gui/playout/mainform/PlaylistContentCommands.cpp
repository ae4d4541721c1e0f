/*
 * Carries out content commands on the playback control that the presenter returns for a playlist
 * index. The three commands that replace the content call the presenter's ConfirmSaveChanges first
 * and do nothing when it returns false. Saving tries the content's own provider and falls back to
 * the file dialog. Nothing is remembered between calls: the control is fetched again in each
 * method.
 */
#include "gui/playout/mainform/PlaylistContentCommands.h"

#include "gui/playout/mainform/MainFormPresenter.h"

#include "gui/framework/MessageDialogs.h"
#include "gui/framework/PlaylistFileDialogs.h"

#include "playout/PlaylistContentIntf.h"
#include "playout/PlayoutIntf.h"

#include "core/Translate.h"
#include "core/InstanceDataIntf.h"

TPlaylistContentCommands::TPlaylistContentCommands(
    const Ref<IInstanceData>& iInstance, const TMainFormPresenter& iPresenter)
    : fInstance(iInstance)
    , fPresenter(iPresenter)
{
}

void TPlaylistContentCommands::Execute(
    int iPlaylist, TPlaylistContentCommand iCommand, IMainFormCloseHost& iHost) const
{
    const Ref<IPlaybackControl> control = fPresenter.Playlist(iPlaylist);
    switch (iCommand) {
    case pccNew:
        if (fPresenter.ConfirmSaveChanges(iHost, iPlaylist))
            control->ContentNew();
        break;
    case pccOpen:
        if (fPresenter.ConfirmSaveChanges(iHost, iPlaylist))
            Open(iPlaylist);
        break;
    case pccOpenDefault:
        if (fPresenter.ConfirmSaveChanges(iHost, iPlaylist))
            control->ContentLoadDefault();
        break;
    case pccSave:
        SaveContent(iPlaylist);
        break;
    case pccSaveAs:
        SaveAs(iPlaylist);
        break;
    case pccSaveDefault:
        // This question stands in for the save dialog, since no file is chosen here.
        if (::ConfirmYesNo(_("Save current playlist content as default?"), true))
            control->ContentSaveDefault();
        break;
    case pccInsert:
    case pccAppend:
        // The playlist window inserts and appends with its own view's insertion point.
        break;
    }
}

void TPlaylistContentCommands::SaveContent(int iPlaylist) const
{
    const Ref<IPlaybackControl> control = fPresenter.Playlist(iPlaylist);
    const Ref<IPlaylistContentInfo> info = control->GetContentInfo();
    const Ref<IPlaylistContentProvider> provider = info ? info->GetProvider() : nullptr;
    // Content without info or provider, or with a provider that can't save, goes to the dialog, so
    // Save then acts as Save As.
    if (provider && provider->CanSaveContent())
        control->ContentSave();
    else
        SaveAs(iPlaylist);
}

void TPlaylistContentCommands::Open(int iPlaylist) const
{
    TImportedPlaylistInfo info;
    // By now Execute has settled the unsaved changes. If the dialog returns false, nothing is
    // loaded and the present content stays.
    if (ImportPlaylistFileDialog(fInstance, _("Open Playlist"), false, {}, {}, info))
        fPresenter.Playlist(iPlaylist)->ContentLoadFileData(
            info.Filename, info.Importer, info.Playlist);
}

void TPlaylistContentCommands::SaveAs(int iPlaylist) const
{
    const Ref<IPlaybackControl> control = fPresenter.Playlist(iPlaylist);
    QString filename;
    Ref<IPlaylistExporter> exporter;
    // Name and exporter are filled only for content that came from a file; other content opens the
    // dialog with both empty.
    if (const Ref<IPlaylistContentInfo> info = control->GetContentInfo())
        if (const Ref<IFilePlaylistContentProvider> file
            = Supports<IFilePlaylistContentProvider>(info->GetProvider())) {
            filename = file->GetFilename();
            exporter = file->GetExporter();
        }
    QString chosen;
    Ref<IPlaylistExporter> chosenExporter;
    // The control is told to save only after the dialog returns true.
    if (ExportPlaylistDialog(
            fInstance, _("Save playlist"), exporter, chosen, chosenExporter, filename))
        control->ContentSaveAsFile(chosen, chosenExporter, {});
}
