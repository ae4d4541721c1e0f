/*
 * Wraps a single player that is created with the object and lives as long as it does. Starting,
 * stopping and seeking go straight to that player; what is added here is the handling of playback
 * errors and a plain snapshot of the state for display. The snapshot is built anew on each call,
 * so callers ask again to see progress.
 */
#include "gui/database/library/DBPreListen.h"

#include "playout/PFLPlayer.h"
#include "playout/SourceControlIntf.h"

#include "playlist/ItemRoutines.h"
#include "playlist/intf/PlaylistItemIntf.h"

#include "core/Translate.h"

#include <exception>

const QString& TDBPreListen::NodeID()
{
    static const QString kNode = QStringLiteral("QuorvaneDB");
    return kNode;
}

TDBPreListen::TDBPreListen(const Ref<IInstanceData>& iInstance)
    : fPlayer(std::make_unique<TPFLPlayer>(iInstance, NodeID()))
{
}

TDBPreListen::~TDBPreListen() = default;

const Ref<ISourceControl>& TDBPreListen::SourceControl() const
{
    return fPlayer->SourceControl();
}

bool TDBPreListen::Start(const Ref<IPlaylistItem>& iItem)
{
    if (!iItem)
        return false;
    try {
        fPlayer->PlayInPFL(iItem);
        return true;
    } catch (const std::exception& e) {
        // Closed before the message goes out, so nothing is left half started while a handler
        // shows it, perhaps in a modal box.
        fPlayer->Close();
        if (OnMessage)
            OnMessage(_("Error playing item: %1").arg(QString::fromUtf8(e.what())));
        return false;
    }
}

void TDBPreListen::Stop()
{
    fPlayer->Close();
}

void TDBPreListen::EndMon()
{
    fPlayer->EndMon();
}

void TDBPreListen::Seek(int iPosition)
{
    fPlayer->Seek(iPosition);
}

bool TDBPreListen::CanDrop(const Ref<IPlaylist>& iItems)
{
    return TPFLPlayer::CanDrop(iItems);
}

Ref<IPlaylistItem> TDBPreListen::ItemForDrop(const Ref<IPlaylist>& iItems, bool iShift) const
{
    return fPlayer->ItemForDrop(iItems, iShift);
}

TDBPreListenView TDBPreListen::View() const
{
    TDBPreListenView view;
    const TPFLPlayerView player = fPlayer->View();
    const Ref<ISourceControl>& control = fPlayer->SourceControl();
    view.Time = QStringLiteral("---");
    // Without a source the defaults stand: everything disabled, position 0, no hint and "---" as
    // the time.
    if (!control)
        return view;
    // A source is enough to enable stopping, whereas the slider and the end button depend on what
    // the player reports.
    view.StartDown = view.StopEnabled = true;
    view.SliderEnabled = player.SliderEnabled;
    view.EndEnabled = player.EndMonEnabled;
    view.SliderPosition = player.SliderPosition;
    view.Time = player.Time;
    if (const Ref<IPlaylistItem> item = control->GetItem())
        view.Hint = GetItemTitleArtist(item);
    return view;
}
