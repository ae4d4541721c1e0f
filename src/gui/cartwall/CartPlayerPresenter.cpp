/*
 * Turns the model of one cart (player, playlist item, page and cartwall) into the texts, category
 * and colours its panel shows. The constructor finds the cart and fills the state once, then
 * observes the model objects; later change messages run Update again and tell the panel. Update
 * calls the captions step and the time step, and the time step ends in the colour step, so the
 * timer's Tick can refresh text and colour without rereading options or captions. All steps work
 * on shared cached fields such as fOptions and fState, which must be set before the steps that
 * read them.
 */
#include "core/InstanceDataIntf.h"
#include "gui/cartwall/CartPlayerPresenter.h"

#include "gui/framework/SkinManagerIntf.h"
#include "gui/widgets/DrawingTools.h"

#include "playout/SourceControlIntf.h"

#include "app/RemoteControllerIntf.h"

#include "core/ConfigIntf.h"
#include "core/InstanceTypes.h"
#include "core/DateTimeRoutines.h"
#include "core/QuorvaneTypes.h"
#include "core/MessageDispatcherIntf.h"
#include "core/TextRoutines.h"
#include "core/UpdateScope.h"
#include "core/VCLMessageQueue.h"

#include "playlist/ItemRoutines.h"
#include "playlist/intf/PlaylistItemIntf.h"
#include "audio/intf/AudioSourceIntf.h"

#include <algorithm>
#include <cmath>

// Starts from the member initialisers and passes each current value as the fallback of its own
// read. Without an instance or a configuration the built-in values come back unchanged.
TCartPanelSettings TCartPanelSettings::Read(const Ref<IInstanceData>& iInstance)
{
    TCartPanelSettings settings;
    const Ref<IConfiguration> config = iInstance ? iInstance->GetConfig() : nullptr;
    if (!config)
        return settings;
    const QString gui = QStringLiteral("gui");
    const QString section = QStringLiteral("Cartwall");
    settings.TimeFormatRemain = config->ReadString(
        gui, section, QStringLiteral("TimeFormatRemain"), settings.TimeFormatRemain);
    settings.TimeFormatRamp = config->ReadString(
        gui, section, QStringLiteral("TimeFormatRamp"), settings.TimeFormatRamp);
    settings.RampPrefix
        = config->ReadString(gui, section, QStringLiteral("RampPrefix"), settings.RampPrefix);
    settings.RampSeparator = config->ReadString(
        gui, QStringLiteral("General"), QStringLiteral("RampSeparator"), settings.RampSeparator);
    settings.ProgressBarOptions = TEnumSet<TProgressBarOption>::FromConfig(
        config, gui, section, settings.ProgressBarOptions, QStringLiteral("ProgressBar"));
    settings.PeakmeterOptions = TEnumSet<TPeakmeterOption>::FromConfig(
        config, gui, section, settings.PeakmeterOptions, QStringLiteral("Peakmeter"));
    return settings;
}

TCartPlayerPresenter::TCartPlayerPresenter(const Ref<IInstanceData>& iInstance,
    const TCartwallSkin& iSkin, const Ref<ISkinManager>& iSkinManager,
    const Ref<ICartwallPageControl>& iPage, std::int32_t iIndex,
    const Ref<ICartwallControl>& iCartwall, const TCartPanelSettings& iSettings)
    : fInstance(iInstance)
    , fSkin(iSkin)
    , fSkinManager(iSkinManager)
    , fPage(iPage)
    , fCartwall(iCartwall)
    , fSettings(iSettings)
{
    {
        // The read scope covers only the lookup; the references taken here keep the place and its
        // player in use after the scope ends.
        TReadScope read(fPage.get());
        const Ref<IActiveCartwallItemList> items
            = Supports<IActiveCartwallItemList>(fPage->GetItems());
        fPlace = items ? items->GetMetadata(iIndex) : nullptr;
        fPlayerControl = fPlace ? fPlace->GetPlayerControl() : nullptr;
    }
    // Throwing here comes before the queue is created. The destructor does not run for a
    // constructor that throws, so a raw fQueue allocated earlier would leak.
    if (!fPlayerControl)
        throw EMessage(QStringLiteral("Invalid item class"));
    fItem = fPlayerControl->GetItem();
    fPlaylistItem = fItem ? fItem->GetPlaylistItem() : nullptr;
    // The first fill needs no notification: no change handler can be set yet, and the getters are
    // valid as soon as the constructor returns.
    Update();
    fQueue = new TVCLMessageQueue(fInstance, QStringLiteral("TCartPlayerPresenter"), false);
    fQueue->SetOnMessage([this](const Ref<IBaseMessage>& iMessage) { HandleMessage(iMessage); });
    fQueue->BeginObserve(Ref<IObservable>(fPlayerControl));
    if (fItem)
        fQueue->BeginObserve(Ref<IObservable>(fItem));
    if (fPlaylistItem)
        fQueue->BeginObserve(Ref<IObservable>(fPlaylistItem));
    if (fPage)
        fQueue->BeginObserve(Ref<IObservable>(fPage));
    if (fCartwall)
        fQueue->BeginObserve(Ref<IObservable>(fCartwall));
    // The remote controller hands out the EXECUTE command words.
    if (fInstance)
        fRemoteController = Supports<IObservable>(fInstance->GetRemoteController());
    if (fRemoteController)
        fQueue->BeginObserve(fRemoteController);
}

// Mirrors the constructor: each BeginObserve gets its EndObserve under the same condition, and the
// queue is deleted last because the calls go through it. The remote controller is ended through
// the stored reference, so it is the same object that was observed.
TCartPlayerPresenter::~TCartPlayerPresenter()
{
    fQueue->EndObserve(Ref<IObservable>(fPlayerControl));
    if (fItem)
        fQueue->EndObserve(Ref<IObservable>(fItem));
    if (fPlaylistItem)
        fQueue->EndObserve(Ref<IObservable>(fPlaylistItem));
    if (fPage)
        fQueue->EndObserve(Ref<IObservable>(fPage));
    if (fCartwall)
        fQueue->EndObserve(Ref<IObservable>(fCartwall));
    if (fRemoteController)
        fQueue->EndObserve(fRemoteController);
    delete fQueue;
}

void TCartPlayerPresenter::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    const QString type = iMessage->GetMessageType();
    if (type == QLatin1String("EXECUTE")) {
        // A command is dropped unless it carries a text, a handler is set, the cart has an item
        // and the feature is on. The feature is asked for on each command, not remembered.
        if (iMessage->GetDataCount() < 1 || !fOnExtraPFL || !fItem || !fInstance
            || !fInstance->GetFeatures().Contains(mfExtraPFL))
            return;
        const TCartExtraPFL how = ParseExtraPFL(
            iMessage->GetData(0).toString(), fItem->GetIndex(), fItem->GetSelected());
        if (how != cepNone)
            fOnExtraPFL(how);
        return;
    }
    // Two message types ask for a new band layout: a cartwall change, which can alter the
    // numbering, and a playlist item change. The others only need a repaint.
    const bool layout = type == QLatin1String("CARTWALLCONTROL_CHANGE");
    if (layout || type == QLatin1String("CARTWALLPAGE_CHANGE")
        || type == QLatin1String("CARTPLAYERCONTROL_CHANGE")
        || type == QLatin1String("PLAYLISTITEM_CHANGE")
        || type == QLatin1String("CARTWALLITEM_CHANGE")) {
        // Update runs before the handler, so the panel reads fresh values when it is called back.
        Update();
        if (fOnChanged)
            fOnChanged(layout || type == QLatin1String("PLAYLISTITEM_CHANGE"));
    }
}

// For cart 3, "CARTWALL 3 EXTRAPFL ON/OFF" leaves "ON/OFF" and gives cepToggle. The space after
// the number keeps cart 1 from answering to "CARTWALL 12 EXTRAPFL ON". A numbered cart that is
// selected answers to both forms.
TCartExtraPFL TCartPlayerPresenter::ParseExtraPFL(
    const QString& iCommand, int iIndex, bool iSelected)
{
    static const QString kSelected = QStringLiteral("CARTWALL SELECTED EXTRAPFL ");
    const QString own = QStringLiteral("CARTWALL %1 EXTRAPFL ").arg(iIndex);
    QString rest;
    // A cart without a number answers only to the selection.
    if (iIndex >= 1 && iCommand.startsWith(own))
        rest = iCommand.mid(own.size());
    else if (iSelected && iCommand.startsWith(kSelected))
        rest = iCommand.mid(kSelected.size());
    else
        return cepNone;
    if (rest == QLatin1String("ON"))
        return cepOn;
    if (rest == QLatin1String("OFF"))
        return cepOff;
    if (rest == QLatin1String("ON/OFF"))
        return cepToggle;
    return cepNone;
}

// The order matters: captions and time read fOptions, and the time and colour steps read fState.
// Without a cartwall the options and numbering keep their previous values.
void TCartPlayerPresenter::Update()
{
    if (fCartwall) {
        fOptions = fCartwall->GetOptions();
        fNumbering = fCartwall->GetNumbering();
    }
    fState = fPlayerControl->GetState();
    UpdateCaptions();
    UpdateTime();
}

bool TCartPlayerPresenter::Tick()
{
    const TPlayerState state = fPlayerControl->GetState();
    // An idle cart costs nothing here, but a change of state still gets one refresh, so the text
    // does not stay at its last playing value.
    if (!IsPlayingState(state) && state == fState)
        return false;
    const QString time = fTimeText;
    const TColor color = fColor;
    fState = state;
    UpdateTime();
    return time != fTimeText || color != fColor;
}

// The title and the artist are joined by a carriage return, which is added only when there is an
// artist, so no empty second line appears. An index below 1 gives an empty number.
void TCartPlayerPresenter::UpdateCaptions()
{
    if (!fPlaylistItem) {
        fTitleText.clear();
        fNumberText.clear();
        return;
    }
    fTitleText = fPlaylistItem->GetTitle();
    if (fOptions.Contains(coShowArtist)) {
        const QString artist = fPlaylistItem->GetArtist();
        if (!artist.isEmpty())
            fTitleText += QLatin1Char('\r') + artist;
    }
    const int index = fItem ? fItem->GetIndex() : 0;
    fNumberText = index < 1 ? QString() : QString::number(index);
}

Ref<IAudioSource> TCartPlayerPresenter::Source() const
{
    const Ref<ISourceControl> control = fPlayerControl->GetCurrentSourceControl();
    return control ? control->GetSource() : nullptr;
}

// Loading, error and fading replace the whole text, prefixes included. Each case leaves by break
// rather than return, because the colour step at the end must run for all of them.
void TCartPlayerPresenter::UpdateTime()
{
    const Ref<ISourceControl> control = fPlayerControl->GetCurrentSourceControl();
    switch (fState) {
    case psLoading:
        fTimeText = QStringLiteral("LOADING");
        break;
    case psError:
        fTimeText = QStringLiteral("ERROR");
        break;
    case psFading:
        fTimeText = QStringLiteral("FADE");
        break;
    default:
        fTimeText.clear();
        if (fPlaylistItem && fPlaylistItem->IsCueable()) {
            QString text;
            if (fOptions.Contains(coShowRamp)
                && (fOptions.Contains(coShowRampWhenIdle) || fState == psPlaying)) {
                text = FormatRampTimesEx(fPlaylistItem, control ? control->GetSource() : nullptr,
                    fSettings.TimeFormatRamp, fSettings.RampSeparator, false, true,
                    fOptions.Contains(coNearestRamp));
                if (!text.isEmpty())
                    text = fSettings.RampPrefix + text;
            }
            // The remaining time also stands in when the ramp text is empty. The value is position
            // minus display end, so it is negative before the end: position 10 with end 30 gives
            // -20. Without a source control the position counts as 0.
            if (text.isEmpty()) {
                const double position = control ? control->GetPosition() : 0.0;
                text = FormatTimeValue(fSettings.TimeFormatRemain, true,
                    position - fPlaylistItem->GetEffectiveDisplayEnd());
            }
            // Each prefix is put in front of the text so far, so the last one tested is shown
            // first: a looping cart that is next and has triggers reads "TRIGGER NEXT LOOP " and
            // then the time.
            if (control && control->GetOptions().Contains(scoLoop))
                text = QStringLiteral("LOOP ") + text;
            if (fPage && fItem) {
                const Ref<ICartwallItem> next = fPage->GetNextInSequence();
                if (next && next.get() == static_cast<ICartwallItem*>(fItem.get()))
                    text = QStringLiteral("NEXT ") + text;
            }
            if (fItem && fItem->GetTriggers() && fItem->GetTriggers()->GetCount() > 0)
                text = QStringLiteral("TRIGGER ") + text;
            fTimeText = text;
        }
        break;
    }
    UpdateColor();
}

void TCartPlayerPresenter::UpdateColor()
{
    // Without a cartwall the cart counts as on air. Off air is tested before the player state, so
    // a disabled cart keeps that category even while it plays.
    TCartwallOnAirMode mode = fCartwall ? fCartwall->GetOnAirMode() : oamOnAir;
    if (mode == oamOffAir && fOptions.Contains(coAutoOnAir))
        mode = oamOnAir;
    fDisplayMode = mode;
    if (mode == oamOffAir) {
        fCategory = cpscDisabledPlayer;
    } else if (!IsPlayingState(fState)) {
        fCategory = fItem && fItem->GetSelected() ? cpscSelectedPlayer : cpscInactivePlayer;
    } else {
        fCategory = cpscActivePlayer;
        const Ref<ISourceControl> control = fPlayerControl->GetCurrentSourceControl();
        // The flash follows the playback position, not a clock: position 10.2 doubles and
        // truncates to 20, even, and flashes; 10.7 gives 21 and shows the active category.
        if (fOptions.Contains(coFlashEOFWarning) && control && control->IsAfterEOFWarning()
            && static_cast<std::int64_t>(std::trunc(control->GetPosition() * 2)) % 2 == 0)
            fCategory = cpscFlashEOF;
    }
    // The item's own colour applies only to inactive and disabled carts; selected, playing and
    // flashing ones take the skin's colour, as does an item whose colour is clNone.
    TColor color = clNone;
    if ((fCategory == cpscInactivePlayer || fCategory == cpscDisabledPlayer) && fPlaylistItem)
        color = fPlaylistItem->GetColor();
    if (color == clNone && fSkinManager)
        color = fSkinManager->GetEffectiveColor(fSkin.PlayerColor(mode, fCategory));
    fColor = color;
    // Must follow the final colour, since TextColor picks the inverse or normal font colour from
    // this flag.
    fDark = ColorBrightness(fColor)
        < static_cast<float>(fSkin.Dimensions[cdInverseFontColorThreshold]);
}

TColor TCartPlayerPresenter::TextColor() const
{
    const TColorConfig& color = fSkin.Colors[fDark ? ccInverseFont : ccNormalFont];
    return fSkinManager ? fSkinManager->GetEffectiveColor(color) : color.FixedColor;
}

bool TCartPlayerPresenter::ShowsIcon() const
{
    return fOptions.Contains(coShowIcons) && fItem && !fItem->GetOptions().Contains(cioNoIcon);
}

// With dragging on, the click is left to Release, because a press may still become a drag; with it
// off, Press clicks at once and Release does nothing. One press and release thus clicks once under
// unchanged options.
bool TCartPlayerPresenter::Press()
{
    if (fOptions.Contains(coDragItems))
        return true;
    if (!fOptions.Contains(coIgnoreMouseClicks))
        fPlayerControl->Click();
    return false;
}

void TCartPlayerPresenter::Release()
{
    if (fOptions.Contains(coDragItems) && !fOptions.Contains(coIgnoreMouseClicks))
        fPlayerControl->Click();
}

// With line heights 12, 16 and 12, a and c are 20 and the bar needs a height of at least 76. At
// 120 it shows, and each band gets (120 - 12) / 4 = 27. At 70 it is hidden, 70 / 4 = 17 is too
// small, and both bands stay at their minimum of 20.
TCartPanelBands TCartPlayerPresenter::ComputeBands(
    int iHeight, int iIndexLine, int iTitleLine, int iTimeLine, bool iProgressBar, bool iNumberBand)
{
    TCartPanelBands bands;
    const int a = iIndexLine + 8;
    const int b = iTitleLine;
    const int c = iTimeLine + 8;
    int d = iHeight;
    if (iProgressBar && iHeight - (a + b + 8) - c >= kProgressBarHeight) {
        bands.ProgressBarVisible = true;
        d = iHeight - kProgressBarHeight;
    }
    d /= 4;
    // A hidden number band takes no height, yet the test for the progress bar above still reserves
    // room for it.
    bands.IndexHeight = iNumberBand ? std::max(a, d) : 0;
    bands.TimeHeight = std::max(c, d);
    return bands;
}

// The meter position runs opposite to the slider, hence the subtraction from 100. Rounding to a
// whole step means a volume converted to a position and back can come out slightly different.
int TCartPlayerPresenter::VolumeToSliderPosition(float iVolume)
{
    return 100 - static_cast<int>(std::nearbyint(DBToMeterPosition(0, iVolume) * 100));
}

float TCartPlayerPresenter::SliderPositionToVolume(int iPosition)
{
    return static_cast<float>(MeterPositionToDB(0, 1.0 - iPosition / 100.0));
}

QString TCartPlayerPresenter::VolumeHint(float iVolume)
{
    return QString::number(iVolume, 'f', 1) + QStringLiteral(" dB");
}
