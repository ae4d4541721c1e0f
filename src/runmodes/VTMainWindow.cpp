/*
 * Lets another program have one voice track recorded: Run loads the playlist named by its
 * argument, hands the first two items to the recorder and saves the result under a new name.
 */
#include "runmodes/VTMainWindow.h"

#include "runmodes/RunMode.h"

#include "gui/editors/VTGUITools.h"

#include "gui/framework/MessageDialogs.h"

#include "app/startup/MainWindowClasses.h"
#include "playlist/intf/PlaylistListIntf.h"

#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/Translate.h"

#include <QApplication>

const TMainWindowClassInfo TBuiltVTMainWindowClass { "TVTMainWindow", &TVTMainWindowClass,
    std::nullopt, std::nullopt, &MakeRunModeWindow<TVTMainWindow> };

int TVTMainWindow::Run(const QStringList& iParameters)
{
    if (iParameters.size() != 1) {
        ShowInformation(_("Usage: -mode vt <playlist filename>"));
        return 0;
    }
    const QString file = iParameters.front();
    Ref<IPlaylist> playlist;
    try {
        playlist = fInstance->GetFactory()->CreatePlaylistFromFile(file);
    } catch (const std::exception& e) {
        ShowInformation(_("Error loading %1: %2").arg(file, QString::fromUtf8(e.what())));
        return 0;
    }
    // The recorder gets a null item for a missing neighbour: an empty playlist gives two nulls, a
    // single item gives only a.
    const std::int32_t count = playlist->GetCount();
    const Ref<IPlaylistItem> a = count > 0 ? playlist->GetItem(0) : Ref<IPlaylistItem>();
    const Ref<IPlaylistItem> b = count > 1 ? playlist->GetItem(1) : Ref<IPlaylistItem>();
    QApplication::setApplicationDisplayName(
        QStringLiteral("K&V STROVEL ") + _("Voice Track Recorder"));
    Ref<IFilePlaylistItem> item;
    // item must be passed to receive the recorded track, but the saving below works on the
    // playlist alone.
    if (!RunVTRecorder(fInstance, playlist, a, b, item))
        return 0;
    // The suffix follows the whole name, extension included: "show.qvp" is saved as
    // "show.qvp-vt.qvp".
    playlist->SaveToFile(file + QStringLiteral("-vt.qvp"));
    return 1;
}
