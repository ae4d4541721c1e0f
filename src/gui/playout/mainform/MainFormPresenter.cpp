/*
 * Turns the state of the engine, the instance and the settings into texts and decisions for the
 * main window. Texts are computed afresh at each call, except the status text, which HandleMessage
 * stores when a log entry passes the category filter. Closing runs through CloseQuery, which puts
 * its questions to the host, while SaveRecoveryCopies picks its playlists by the same test but
 * puts no question to the operator.
 */
#include "gui/playout/mainform/MainFormPresenter.h"

#include "gui/playout/mainform/ControlPanelLock.h"

#include "playout/CartwallIntf.h"
#include "playout/PlayerControlIntf.h"
#include "playout/PlaylistContentIntf.h"
#include "playout/PlayoutIntf.h"

#include "app/SystemLogIntf.h"

#include "core/MessageDispatcherIntf.h"
#include "core/DateTimeRoutines.h"
#include "core/Exception.h"
#include "core/InstanceDataIntf.h"
#include "core/SystemRoutines.h"
#include "core/Translate.h"

#include <QDateTime>
#include <QDir>

// The settings are copied, so later changes to the caller's object do not show here.
TMainFormPresenter::TMainFormPresenter(const Ref<IInstanceData>& iInstance,
    const Ref<IPlayoutEngine>& iEngine, const TMainFormSettings& iSettings)
    : fInstance(iInstance)
    , fEngine(iEngine)
    , fSettings(iSettings)
{
}

TMainFormPresenter::~TMainFormPresenter() = default;

int TMainFormPresenter::PlaylistCount() const
{
    // Without an engine the count is 0, which keeps the loops over playlists from reaching
    // Playlist().
    return fEngine ? fEngine->GetPlaybackControlCount() : 0;
}

Ref<IPlaybackControl> TMainFormPresenter::Playlist(int iIndex) const
{
    // Needs an engine; callers stay below PlaylistCount().
    return fEngine->GetPlaybackControl(iIndex);
}

int TMainFormPresenter::PlayerCount() const
{
    int count = 0;
    for (int i = 0; i < PlaylistCount(); ++i)
        count += Playlist(i)->GetPlayerCount();
    return count;
}

QString TMainFormPresenter::Caption() const
{
    // A fixed caption replaces everything, the instance name included.
    if (!fSettings.FullCaption.isEmpty())
        return fSettings.FullCaption;
    QString caption
        = fInstance->GetProductName() + QLatin1Char(' ') + GetProgramVersionString(true, false);
    // Only the first playlist appears in the caption. The full form is "<instance> - <product>
    // <version> - <content> (modified)".
    if (PlaylistCount() > 0) {
        if (const Ref<IPlaylistContentInfo> info = Playlist(0)->GetContentInfo()) {
            const Ref<IPlaylistContentProvider> provider = info->GetProvider();
            if (provider) {
                caption += QStringLiteral(" - ") + provider->GetShortCaption();
                // Untitled content never gets the "(modified)" mark, although its flag may be set.
                if (info->GetStatusFlags().Contains(pcsfModifiedLocally)
                    && !Supports<IUntitledPlaylistContentProvider>(provider))
                    caption += QLatin1Char(' ') + _("(modified)");
            }
        }
    }
    const QString name = fInstance->GetInstanceName();
    return name.isEmpty() ? caption : name + QStringLiteral(" - ") + caption;
}

QString TMainFormPresenter::OnAirText() const
{
    return fInstance->GetOnAir() ? _("ON AIR") : _("OFF AIR");
}

QString TMainFormPresenter::ClockText() const
{
    try {
        return FormatDateTime(fSettings.ClockFormat, fInstance->FakeNow());
    } catch (const Exception&) {
        // A format that cannot be applied gives an empty clock instead of an error on each
        // refresh.
        return {};
    }
}

int TMainFormPresenter::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    const QString type = iMessage->GetMessageType();
    if (type == kSystemLogMessage) {
        const auto entry = Supports<IDataWrapper<TSystemLogEntry>>(iMessage->GetExtData());
        // A log message that carries no entry changes nothing.
        if (!entry)
            return mcNone;
        const TSystemLogEntry e = entry->GetData();
        // An entry of a category that is switched off leaves the previous status text standing.
        if (!fSettings.LogCategories.Contains(e.LogLevel))
            return mcNone;
        // If the time cannot be formatted it stays empty, and the entry is still shown, starting
        // with ": ".
        QString time;
        try {
            time = FormatDateTime(fSettings.ClockFormat, e.Timestamp);
        } catch (const Exception&) {
        }
        fStatusText = time + QStringLiteral(": ") + e.LogMessage;
        return mcStatus;
    }
    if (type == QLatin1String("INSTANCE_ONAIRCHANGE"))
        return mcOnAir;
    if (type == QLatin1String("CONTENTINFO_CHANGE"))
        return mcCaption;
    return mcNone;
}

bool TMainFormPresenter::AnyPlayerActive() const
{
    for (int i = 0; i < PlaylistCount(); ++i) {
        const Ref<IPlaybackControl> control = Playlist(i);
        for (int j = 0; j < control->GetPlayerCount(); ++j)
            if (IsPlayingState(control->GetPlayer(j)->GetState()))
                return true;
    }
    // Asked only when no playlist player is playing; without an engine there is no cartwall to
    // ask.
    const Ref<ICartwallControl> cartwall = fEngine ? fEngine->GetCartwallControl() : nullptr;
    return cartwall && cartwall->GetActiveItemCount() > 0;
}

namespace {

// Whether the playlist's content changed since it was loaded or saved.
bool ModifiedLocally(const Ref<IPlaybackControl>& iControl)
{
    const Ref<IPlaylistContentInfo> info = iControl->GetContentInfo();
    // A playlist without content info counts as unchanged, so a true result also proves that the
    // info exists.
    return info && info->GetStatusFlags().Contains(pcsfModifiedLocally);
}

} // namespace

QStringList TMainFormPresenter::SaveRecoveryCopies(IMainFormCloseHost& iHost) const
{
    QStringList written;
    const QDir folder(QDir(fInstance->GetRootFolder()).filePath(QStringLiteral("Recovery")));
    // Taken once before the loop, so the copies of one run share a stamp. Hyphens stand in the
    // time because Windows does not allow colons in file names.
    const QString stamp
        = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh-mm-ss"));
    for (int i = 0; i < PlaylistCount(); ++i) {
        const Ref<IPlaybackControl> control = Playlist(i);
        // The same test as in ConfirmSaveChanges, so a playlist whose window does not ask about
        // changes gets no copy.
        if (!iHost.SaveConfirmation(i) || !ModifiedLocally(control))
            continue;
        const QString file
            = folder.filePath(QStringLiteral("Playlist%1 %2.qvp").arg(i + 1).arg(stamp));
        const Ref<ISystemLog> log = fInstance->GetSystemLog();
        try {
            // Reached only when there is something to save, so an idle stop creates no folder.
            // mkpath also succeeds when the folder exists; a failure is thrown to share the error
            // logging below.
            if (!QDir().mkpath(folder.path()))
                throw Exception(_("Cannot create the folder \"%1\"").arg(folder.path()));
            control->SaveToFile(file);
            // Comes after the save, so the result lists only copies whose SaveToFile did not
            // throw.
            written << file;
            if (log)
                log->Log(lcInfo,
                    _("Stopped by signal: changed playlist %1 saved to \"%2\"")
                        .arg(i + 1)
                        .arg(file),
                    {}, false);
        } catch (const Exception& e) {
            if (log)
                log->Log(lcError,
                    _("Stopped by signal: changed playlist %1 not saved: %2")
                        .arg(i + 1)
                        .arg(e.Message()),
                    {}, false);
        }
    }
    return written;
}

bool TMainFormPresenter::ConfirmSaveChanges(IMainFormCloseHost& iHost, int iPlaylist) const
{
    if (!iHost.SaveConfirmation(iPlaylist) || !ModifiedLocally(Playlist(iPlaylist)))
        return true;
    // Not null here: ModifiedLocally returned true, which requires the info.
    const Ref<IPlaylistContentInfo> info = Playlist(iPlaylist)->GetContentInfo();
    const Ref<IPlaylistContentProvider> provider = info->GetProvider();
    QString text;
    // The content is named only if its provider can save it. Otherwise a single playlist needs no
    // number, and with several, index 1 is called playlist 2.
    if (provider && provider->CanSaveContent())
        text = _("Save changes to %1?").arg(provider->GetShortCaption());
    else if (PlaylistCount() == 1)
        text = _("Save changed playlist?");
    else
        text = _("Save changed playlist %1?").arg(iPlaylist + 1);
    switch (iHost.ConfirmSave(text)) {
    case IMainFormCloseHost::saCancel:
        return false;
    case IMainFormCloseHost::saYes:
        iHost.SaveContent(iPlaylist);
        return true;
    case IMainFormCloseHost::saNo:
        return true;
    }
    // Reached only by a value outside the three enumerators, which counts as No.
    return true;
}

bool TMainFormPresenter::CheckShutdownPassword(IMainFormCloseHost& iHost) const
{
    // The host is asked through a callback, so the lock's check decides when to ask and the host
    // only supplies the answers.
    return TControlPanelLock::CheckPassword(
        fSettings.ShutdownPassword, [&](bool iAgain) { return iHost.AskPassword(iAgain); });
}

// The first refusal ends the query and later questions are not put. Saves already made stand: Yes
// for playlist 1 and Cancel for playlist 2 leaves the window open with the save of playlist 1
// already requested.
bool TMainFormPresenter::CloseQuery(IMainFormCloseHost& iHost) const
{
    if (fSettings.CloseConfirmation && AnyPlayerActive()
        && !iHost.ConfirmYesNo(_("At least one player is playing. Exit anyway?")))
        return false;
    for (int i = 0; i < PlaylistCount(); ++i)
        if (!ConfirmSaveChanges(iHost, i))
            return false;
    if (!iHost.ConfirmSaveCartwall())
        return false;
    // Comes last, so the password is asked for only once every other question has let the close go
    // on.
    return CheckShutdownPassword(iHost);
}
