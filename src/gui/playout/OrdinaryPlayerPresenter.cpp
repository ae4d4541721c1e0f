/*
 * Translates playlist state, command texts and dropped lists into calls on one player. The
 * playback control is observed through the base's message queue from construction to destruction.
 * Each message goes to the base first; then changes of this playback control refresh the panel,
 * and EXECUTE texts are parsed as commands. Option commands end in the base's setters, while
 * EXTRAPFL commands go to the callback installed by the owner.
 */
#include "gui/playout/OrdinaryPlayerPresenter.h"

#include "playout/PlayoutIntf.h"

#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/intf/ItemFactoryRoutines.h"
#include "playlist/intf/PlaylistListIntf.h"

#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/MessageDispatcherIntf.h"
#include "core/VCLMessageQueue.h"
#include "playout/SourceControlIntf.h"

#include <QRegularExpression>

namespace {

// "ON", "OFF" or "ON/OFF" applied to whether the value is in the set.
template <class S, class T> bool SwitchOption(S& ioSet, T iValue, const QString& iHow)
{
    // ON/OFF toggles: a value already in the set is taken out, a missing one is put in. Every
    // other word than these two switches off, so callers must have checked the word before.
    const bool on = iHow == QLatin1String("ON")
        || (iHow == QLatin1String("ON/OFF") && !ioSet.Contains(iValue));
    if (on)
        ioSet.Include(iValue);
    else
        ioSet.Exclude(iValue);
    return on;
}

// The first value whose key equals iKey without regard to case.
template <class T> bool FindOptionByKey(const QString& iKey, T& oValue)
{
    // Without a match oValue keeps what the caller put there.
    for (int i = 0; i < TEnum<T>::Count(); ++i)
        if (TEnum<T>::ToKey(TEnum<T>::FromOrd(i)).compare(iKey, Qt::CaseInsensitive) == 0) {
            oValue = TEnum<T>::FromOrd(i);
            return true;
        }
    return false;
}

} // namespace

TBasePlayerSetup TOrdinaryPlayerPresenter::Setup(std::int32_t iPlaylist, std::int32_t iPlayer)
{
    TBasePlayerSetup setup;
    // Playlist 0 and player 1 give "Player0_1". The same name ends the list of skin sections,
    // after the two shared ones.
    setup.ConfigSection = QStringLiteral("Player%1_%2").arg(iPlaylist).arg(iPlayer);
    setup.SkinSections
        = { QStringLiteral("Player"), QStringLiteral("PlaylistPlayer"), setup.ConfigSection };
    setup.Options
        = { poTruncateTime, poCueEditor, poFlashEOFWarning, poShowRamp, poCueMode, poVolumeSlider };
    // Sets one bit per button: a count of 5 would give 32 - 1 = 31, five bits set. The shift needs
    // a count below the width of unsigned.
    setup.UsedButtons = TPlayerButtons::FromBits((1u << kPlayerButtonCount) - 1);
    setup.WaveformOptions = { QStringLiteral("Visible"), QStringLiteral("CurrentPositionLine"),
        QStringLiteral("CurrentPositionColor"), QStringLiteral("CueData"),
        QStringLiteral("MouseNavigation") };
    return setup;
}

TOrdinaryPlayerPresenter::TOrdinaryPlayerPresenter(const Ref<IInstanceData>& iInstance,
    const Ref<ISkinManager>& iSkinManager, const Ref<IPlaylistPlayerControl>& iPlayerControl,
    const Ref<IPlaybackControl>& iPlaybackControl)
    : TBasePlayerPresenter(iInstance, iSkinManager, Ref<IPlayerControl>(iPlayerControl),
        Setup(iPlaybackControl->GetIndex(), iPlayerControl->GetIndex()))
    , fPlaybackControl(iPlaybackControl)
{
    Queue()->BeginObserve(Ref<IObservable>(fPlaybackControl));
    // While the base constructor runs, virtual calls do not reach this class, so the automation
    // rule for the buttons first takes effect with this update.
    Update();
}

TOrdinaryPlayerPresenter::~TOrdinaryPlayerPresenter()
{
    Queue()->EndObserve(Ref<IObservable>(fPlaybackControl));
}

TPlayerButtons TOrdinaryPlayerPresenter::ComputeEnabledButtons() const
{
    // In automation the empty set disables all buttons, whatever the base would allow.
    if (fPlaybackControl && fPlaybackControl->GetAutomation())
        return {};
    return TBasePlayerPresenter::ComputeEnabledButtons();
}

void TOrdinaryPlayerPresenter::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TBasePlayerPresenter::HandleMessage(iMessage);
    const QString type = iMessage->GetMessageType();
    // The sender is compared so that changes in other playlists do not refresh this panel. EXECUTE
    // below has no such test: there the command ID within the text does the addressing.
    if ((type == QLatin1String("PLAYLIST_CHANGE")
            || type == QLatin1String("PLAYBACKCONTROL_AUTOMATIONON")
            || type == QLatin1String("PLAYBACKCONTROL_AUTOMATIONOFF"))
        && iMessage->GetSender() == fPlaybackControl->GetObjectID()) {
        Update();
    } else if (type == QLatin1String("EXECUTE") && iMessage->GetDataCount() > 0) {
        ExecuteCommand(iMessage->GetData(0).toString());
    }
}

bool TOrdinaryPlayerPresenter::ExecuteCommand(const QString& iCommand)
{
    const QString id = PlayerControl()->GetCommandID();
    const Ref<IPlaylistItem> item = PlayerControl()->GetItem();
    // Without the feature or an item, an EXTRAPFL text falls through to the two patterns, matches
    // neither and ends in false.
    if (Instance() && Instance()->GetFeatures().Contains(mfExtraPFL) && item) {
        TExtraPFLRequest request = eprNone;
        // These texts are compared whole: case counts and exactly one space separates the words.
        if (iCommand == id + QStringLiteral(" EXTRAPFL ON"))
            request = eprOn;
        else if (iCommand == id + QStringLiteral(" EXTRAPFL OFF"))
            request = eprOff;
        else if (iCommand == id + QStringLiteral(" EXTRAPFL ON/OFF"))
            request = eprToggle;
        if (request != eprNone) {
            if (fOnExtraPFL)
                fOnExtraPFL(request);
            // A PFL request reports false even when the handler was called; true is kept for the
            // option commands.
            return false;
        }
    }
    // The ID is escaped so that characters such as a dot are matched literally.
    const QString escaped = QRegularExpression::escape(id);
    // The first group takes the option key, the second the switch word. The closing $ matters: for
    // "ON/OFF" the alternative ON matches first but is not at the end, so matching goes on to the
    // full word.
    static const QString kTail = QStringLiteral("\\s+(.*)\\s+(ON|OFF|ON/OFF)$");
    const QRegularExpressionMatch gui
        = QRegularExpression(QStringLiteral("^") + escaped + QStringLiteral(" GUIOPTION") + kTail)
              .match(iCommand);
    if (gui.hasMatch()) {
        TPlayerOption option = poTruncateTime;
        if (!FindOptionByKey(gui.captured(1), option))
            return false;
        // The setter takes a whole set, so one value is changed in a copy of the current one.
        TPlayerOptions options = Options();
        SwitchOption(options, option, gui.captured(2));
        SetPlayerOptions(options);
        return true;
    }
    const QRegularExpressionMatch bar
        = QRegularExpression(QStringLiteral("^") + escaped + QStringLiteral(" PROGRESSBAR") + kTail)
              .match(iCommand);
    if (bar.hasMatch()) {
        TProgressBarOption option = pboEnabled;
        if (!FindOptionByKey(bar.captured(1), option))
            return false;
        TProgressBarOptions options = ProgressBarOptions();
        SwitchOption(options, option, bar.captured(2));
        SetProgressBarOptions(options);
        Changed(chAppearance);
        return true;
    }
    return false;
}

Ref<IPlaylistItem> TOrdinaryPlayerPresenter::DroppedItem(const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylist>& iItems, bool iShift, Ref<IPlaylistItemMetadata>& oMetadata)
{
    // Cleared first, so the caller gets metadata only from the single-item path below.
    oMetadata = nullptr;
    if (!iItems || iItems->GetCount() == 0)
        return nullptr;
    // Shift is tested before the count, so even a single item is wrapped in a hook container.
    if (iShift)
        return Ref<IPlaylistItem>(iInstance->GetFactory()->CreateHookContainer(iItems));
    if (iItems->GetCount() < 2) {
        oMetadata = iItems->GetMetadata(0);
        return iItems->GetItem(0);
    }
    return CreateContainerItem(iInstance, iItems, false);
}

void TOrdinaryPlayerPresenter::OpenDroppedItems(const Ref<IPlaylist>& iItems, bool iShift)
{
    Ref<IPlaylistItemMetadata> metadata;
    // An empty drop yields no item, and the player keeps what it has loaded.
    if (const Ref<IPlaylistItem> item = DroppedItem(Instance(), iItems, iShift, metadata))
        PlayerControl()->Open(item, metadata, nullptr);
}
