/*
 * Turns the state of one player control into cached display values and passes the panel's input
 * back to that control. Update reads everything from the control under its read lock, works out
 * texts, colour and button sets, and then reports chDisplay; it runs on control messages, on
 * setting changes, and after time clicks and permitted seeks. Tick is the cheap path between
 * messages: it refreshes only what moves by itself and tells its caller whether to repaint. The
 * Compute methods work from the fields Update has just filled, so those must be set first. Button
 * presses change no cached field directly; their effect comes back through the message queue.
 */
#include "gui/playout/BasePlayerPresenter.h"

#include "gui/framework/SkinManagerIntf.h"
#include "gui/framework/WaveformStrip.h"

#include "playout/PlayoutTypes.h"
#include "playout/SourceControlIntf.h"

#include "audio/intf/AudioSourceIntf.h"

#include "playlist/ItemRoutines.h"

#include "app/RemoteControllerIntf.h"

#include "core/ConfigIntf.h"
#include "core/ConfigurationIntf.h"
#include "core/DateTimeRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/MessageDispatcherIntf.h"
#include "core/TextRoutines.h"
#include "core/UpdateScope.h"
#include "core/VCLMessageQueue.h"

#include <cmath>

namespace {

const QString kGui = QStringLiteral("gui");

// The playing states take the player's colour and black text.
bool IsLitState(int iState)
{
    return iState == psPlaying || iState == psFading || iState == psEOF || iState == psPFL;
}

// The enumerator's key text, which LoadSkin puts in front of "Color" and of the font categories to
// form the skin's per-state keys.
QString StateKey(int iState)
{
    return TEnum<TPlayerState>::ToKey(static_cast<TPlayerState>(iState));
}

} // namespace

// Does not call Update, so the state stays psEmpty and the texts stay empty until the first
// Update. The LoadSkin call here notifies nobody, because no handler can be set yet.
TBasePlayerPresenter::TBasePlayerPresenter(const Ref<IInstanceData>& iInstance,
    const Ref<ISkinManager>& iSkinManager, const Ref<IPlayerControl>& iPlayerControl,
    const TBasePlayerSetup& iSetup)
    : fInstance(iInstance)
    , fSkinManager(iSkinManager)
    , fPlayerControl(iPlayerControl)
    , fConfigSection(iSetup.ConfigSection)
    , fSkinSections(iSetup.SkinSections)
    , fProgressBarSkin(TProgressBarSkin::CreateDefault())
{
    ReadConfig(iSetup);
    LoadSkin();
    // The queue's handler captures this, so the queue must not outlive the presenter; the
    // destructor deletes it.
    fQueue = new TVCLMessageQueue(fInstance, QStringLiteral("TBasePlayerForm"), false);
    fQueue->SetOnMessage([this](const Ref<IBaseMessage>& iMessage) { HandleMessage(iMessage); });
    fQueue->BeginObserve(Ref<IObservable>(fPlayerControl));
    // The remote controller is optional: without an instance, or when it cannot be observed,
    // fRemoteController stays null and only the player control is observed.
    if (fInstance)
        fRemoteController = Supports<IObservable>(fInstance->GetRemoteController());
    if (fRemoteController)
        fQueue->BeginObserve(fRemoteController);
}

TBasePlayerPresenter::~TBasePlayerPresenter()
{
    // Both observations end before the queue is deleted, so neither subject is left notifying a
    // queue that is gone.
    fQueue->EndObserve(Ref<IObservable>(fPlayerControl));
    if (fRemoteController)
        fQueue->EndObserve(fRemoteController);
    delete fQueue;
}

// The setup's values go in first and then serve as the fallbacks of the reads below, so a key
// absent from the configuration leaves the subclass's choice in force. Without a configuration the
// setup stands as given.
void TBasePlayerPresenter::ReadConfig(const TBasePlayerSetup& iSetup)
{
    fOptions = iSetup.Options;
    fUsedButtons = iSetup.UsedButtons;
    fWaveformOptions = iSetup.WaveformOptions;
    fProgressBarOptions = TProgressBarOptions { pboRamp, pboSplit };
    const Ref<IConfiguration> config = fInstance ? fInstance->GetConfig() : nullptr;
    if (!config)
        return;
    const Ref<IConfigValues> values = config->ReadSectionValues(kGui, fConfigSection);
    fOptions = TEnumSet<TPlayerOption>::FromConfigValues(values, fOptions);
    fProgressBarOptions = TEnumSet<TProgressBarOption>::FromConfigValues(
        values, fProgressBarOptions, QStringLiteral("ProgressBar"));
    // The list is rebuilt from the framework's known keys, so an unknown key in the setup is
    // dropped and the order is that of WaveformOptionKeys. The key "Visible", for example, is read
    // from "WaveformVisible", with its presence in the setup as the fallback.
    QStringList waveform;
    for (const QString& key : WaveformOptionKeys())
        if (values->ReadOnOff(QStringLiteral("Waveform") + key, fWaveformOptions.contains(key)))
            waveform << key;
    fWaveformOptions = waveform;
    fUsedButtons = TEnumSet<TPlayerButton>::FromConfigValues(
        values, fUsedButtons, QStringLiteral("Show"), QStringLiteral("Button"));
    fPeakmeterOptions = TEnumSet<TPeakmeterOption>::FromConfigValues(values,
        TPeakmeterOptions { pmoVisible, pmoOverloadIndicator }, QStringLiteral("Peakmeter"));
    fDisplayMode = TEnum<TPlayerDisplayMode>::FromKey(
        values->ReadString(QStringLiteral("DisplayMode"), QString()), dmRemain);
    fRampPrefix = values->ReadString(QStringLiteral("RampPrefix"), fRampPrefix);
    fTimeFormatRemain = values->ReadString(QStringLiteral("TimeFormatRemain"), fTimeFormatRemain);
    fTimeFormatElapsed
        = values->ReadString(QStringLiteral("TimeFormatElapsed"), fTimeFormatElapsed);
    fTimeFormatRamp = values->ReadString(QStringLiteral("TimeFormatRamp"), fTimeFormatRamp);
    fClickCommand = TEnum<TPlayerCommand>::FromKey(
        values->ReadString(QStringLiteral("ClickCommand"), QString()), pcNone);
    fRampSeparator = config->ReadString(
        kGui, QStringLiteral("General"), QStringLiteral("RampSeparator"), fRampSeparator);
}

// Works in layers: built-in colours and fonts for every state first, then the skin's values over
// them, and last the conversion of the colours to effective ones. Without a skin manager, or when
// it has no values for the sections, the built-in layer is what shows.
void TBasePlayerPresenter::LoadSkin()
{
    fProgressBarSkin = TProgressBarSkin::CreateDefault();
    fSizes.StatusHeightAdjustment = 2;
    std::array<TColorConfig, kPlayerStateCount> colors;
    const TColorConfig panel = TColorConfig::NewFromString(QStringLiteral("scPanel"), {});
    // Fixed from the control's colour at this moment; a later change of that colour reaches
    // fColors only through another LoadSkin.
    const TColorConfig playerColor
        = TColorConfig::Fixed(fPlayerControl ? fPlayerControl->GetColor() : clNone);
    for (int s = 0; s < kPlayerStateCount; ++s) {
        colors[s] = IsLitState(s) ? playerColor : panel;
        const TColorConfig text = IsLitState(s)
            ? TColorConfig::Fixed(0x000000)
            : TColorConfig::NewFromString(QStringLiteral("sfCaptionTextNormal"), {});
        // Captures the text colour of the state in this pass of the loop, so all five categories
        // of a state start with the same colour.
        const auto font = [&](const char* iName, int iSize, TFontStyles iStyle) {
            TFontConfig f;
            f.Name = QString::fromLatin1(iName);
            f.Size = iSize;
            f.Style = iStyle;
            f.Color = text;
            return f;
        };
        fFonts[pfcName][s] = font("Arial", 48, 0);
        fFonts[pfcTime][s] = font("Arial", 32, 0);
        fFonts[pfcTitle][s] = font("Arial", 12, fsBold);
        fFonts[pfcArtist][s] = font("Arial", 12, fsBold);
        fFonts[pfcState][s] = font("Arial Narrow", 20, 0);
    }
    fBorderColor = 0x646464;
    fSkinValues = fSkinManager ? fSkinManager->GetSectionValuesEx(fSkinSections) : nullptr;
    const Ref<IConfigValues>& v = fSkinValues;
    if (v) {
        // The general "Color" is applied before the state's own key, each falling back on the
        // value so far. A skin that sets only "Color" therefore gives it to every state, the
        // playing ones included; a "<state>Color" key then replaces it for that state alone.
        for (int s = 0; s < kPlayerStateCount; ++s) {
            colors[s] = TColorConfig::NewFromString(
                v->ReadString(QStringLiteral("Color"), QString()), colors[s]);
            colors[s] = TColorConfig::NewFromString(
                v->ReadString(StateKey(s) + QStringLiteral("Color"), QString()), colors[s]);
        }
        fProgressBarSkin = TProgressBarSkin::LoadSkin(v, QStringLiteral("ProgressBar"));
        fBorderColor = fSkinManager->GetEffectiveColorFromString(
            v->ReadString(QStringLiteral("BorderColor"), QString()), fBorderColor);
        fRampPrefix = v->ReadString(QStringLiteral("RampPrefix"), QStringLiteral("R "));
        for (int c = 0; c < kPlayerFontCategoryCount; ++c) {
            const QString category
                = TEnum<TPlayerFontCategory>::ToKey(static_cast<TPlayerFontCategory>(c));
            // The loads run from general to specific, each over the result of the one before: no
            // prefix, state, category, then state with category. Changing the order changes which
            // key wins; as it stands, a category setting beats a state setting.
            for (int s = 0; s < kPlayerStateCount; ++s) {
                TFontConfig& font = fFonts[c][s];
                font.Load(v, QString());
                font.Load(v, StateKey(s));
                font.Load(v, category);
                font.Load(v, StateKey(s) + category);
            }
        }
        // Passes the current size as the fallback, so a key the skin leaves out keeps the value
        // already in fSizes.
        const auto size = [&](const char* iKey, int& ioValue) {
            ioValue = v->ReadInteger(QString::fromLatin1(iKey), ioValue);
        };
        size("StatusHeightAdjustment", fSizes.StatusHeightAdjustment);
        size("ButtonSize", fSizes.ButtonSize);
        size("ProgressBarHeight", fSizes.ProgressBarHeight);
        size("ProgressBarMargin", fSizes.ProgressBarMargin);
        size("WaveformHeight", fSizes.WaveformHeight);
        size("WaveformMargin", fSizes.WaveformMargin);
        size("VolumeSliderWidth", fSizes.VolumeSliderWidth);
        // Must follow the read of VolumeSliderWidth, from which its fallback is derived: a width
        // of 35 gives a thumb of 20, and a skin that sets only the width to 45 gets 30.
        fSizes.VolumeSliderThumbWidth = v->ReadInteger(
            QStringLiteral("VolumeSliderThumbWidth"), fSizes.VolumeSliderWidth - 15);
    }
    // Resolved here once so that painting and ComputeColor can use plain colours. Without a skin
    // manager nothing can resolve a named colour, and the FixedColor part is taken.
    for (int s = 0; s < kPlayerStateCount; ++s)
        fColors[s]
            = fSkinManager ? fSkinManager->GetEffectiveColor(colors[s]) : colors[s].FixedColor;
    Changed(chAppearance);
}

void TBasePlayerPresenter::Changed(TChange iChange)
{
    if (fOnChanged)
        fOnChanged(iChange);
}

// Unlike the other option setters it has no test for equal options, so each call notifies. Update
// comes before chAppearance so that a handler laying out the panel already finds texts computed
// with the new options; the handler is thus called twice, first with chDisplay.
void TBasePlayerPresenter::SetPlayerOptions(TPlayerOptions iOptions)
{
    fOptions = iOptions;
    Update();
    Changed(chAppearance);
}

void TBasePlayerPresenter::SetProgressBarOptions(TProgressBarOptions iOptions)
{
    if (iOptions == fProgressBarOptions)
        return;
    fProgressBarOptions = iOptions;
    Update();
    Changed(chAppearance);
}

void TBasePlayerPresenter::SetWaveformOptions(const QStringList& iOptions)
{
    // The comparison depends on order: the same keys in another order count as a change and cause
    // a new layout.
    if (iOptions == fWaveformOptions)
        return;
    fWaveformOptions = iOptions;
    Update();
    Changed(chAppearance);
}

void TBasePlayerPresenter::SetPeakmeterOptions(TPeakmeterOptions iOptions)
{
    if (iOptions == fPeakmeterOptions)
        return;
    fPeakmeterOptions = iOptions;
    Update();
    Changed(chAppearance);
}

// Runs for messages of everything the queue observes. An override that does not call this one
// loses both the refresh and the PFL callback.
void TBasePlayerPresenter::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    const QString type = iMessage->GetMessageType();
    if (type == QLatin1String("PLAYERCONTROL_CHANGE")
        || type == QLatin1String("PLAYERCONTROL_ITEMCHANGE")
        || type == QLatin1String("PLAYERCONTROL_PFLON")
        || type == QLatin1String("PLAYERCONTROL_PFLOFF")
        || type == QLatin1String("PLAYERCONTROL_RELOADING")) {
        Update();
    }
    // Only this player's own PFL messages reach the callback. It comes after Update, so the
    // handler already sees the new PFL state and display source.
    if (fOnPFL && iMessage->GetSender() == fPlayerControl->GetObjectID()) {
        if (type == QLatin1String("PLAYERCONTROL_PFLON"))
            fOnPFL(true);
        else if (type == QLatin1String("PLAYERCONTROL_PFLOFF"))
            fOnPFL(false);
    }
}

// Chooses by the cached fPFL, not by asking the control, so the source matches the texts last
// computed. The result may be null, and callers test for it.
Ref<IAudioSource> TBasePlayerPresenter::DisplaySource() const
{
    return fPFL ? fPlayerControl->GetPFLSource() : fPlayerControl->GetSource();
}

void TBasePlayerPresenter::Update()
{
    {
        // The block limits the read lock to the queries, so that Changed below runs the handler
        // after the lock is released.
        TReadScope read(fPlayerControl.get());
        fState = fPlayerControl->GetState();
        fPFL = fPlayerControl->GetPFL();
        fIsNext = fPlayerControl->GetIsNext();
        fItem = fPlayerControl->GetItem();
        fName = fPlayerControl->GetCaption();
        fVolume = fPlayerControl->GetVolume();
        fArtist = fItem ? fItem->GetArtist() : QString();
        fTitle = ComputeTitle();
        ComputeTexts();
        fActiveButtons = ComputeActiveButtons();
        // A button the panel does not show is never enabled, whatever a subclass's
        // ComputeEnabledButtons returns. The active set is not masked in this way.
        fEnabledButtons = ComputeEnabledButtons() & fUsedButtons;
    }
    Changed(chDisplay);
}

// Needs fState, fPFL, fIsNext and fItem to be current, and is called with the control's read lock
// held because the time and the colour query the source.
void TBasePlayerPresenter::ComputeTexts()
{
    fDisplayState = fPFL ? psPFL : (fState == psLoaded && fIsNext ? psNext : fState);
    fTimeText = ComputeTimeText(DisplaySource());
    fStateText = ComputeStateText();
    fColor = ComputeColor();
}

// Compares the shown values before and after instead of calling Changed; the caller does the
// repainting. With the format "nn:ss" the time text of a playing item changes about once a second,
// so most of ten 100 ms ticks return false.
bool TBasePlayerPresenter::Tick()
{
    const QString time = fTimeText;
    const QString state = fStateText;
    const QString title = fTitle;
    const TColor color = fColor;
    {
        TReadScope read(fPlayerControl.get());
        // Computing now would mix the cached state with values of the new one, so the old display
        // stays until Update reads everything together.
        if (fPlayerControl->GetState() != fState || fPlayerControl->GetPFL() != fPFL)
            return false; // a change message is on its way
        const Ref<IAudioSource> source = DisplaySource();
        if (!source)
            return false;
        // The time of a source at rest does not move, so the work is skipped. Backtime is the
        // exception: it is derived from the clock and moves on even while the position stands
        // still.
        if (fPFL || source->GetIsPlaying() || fDisplayMode == dmBacktime)
            ComputeTexts();
        if (source->GetCapabilities().Contains(ascDynamicTitle)) {
            const QString dynamic = source->GetDynamicTitle();
            if (dynamic != fLastDynamicTitle) {
                fLastDynamicTitle = dynamic;
                fTitle = ComputeTitle();
            }
        }
    }
    return time != fTimeText || state != fStateText || title != fTitle || color != fColor;
}

QString TBasePlayerPresenter::ComputeTitle() const
{
    if (!fItem)
        return {};
    // In the error state the title line carries the control's error text instead of the item's
    // title.
    if (fState == psError)
        return fPlayerControl->GetErrorMessage();
    // Both texts go into one arg call, which replaces the markers in a single pass, so a "%2"
    // inside the dynamic title stays plain text.
    if (!fLastDynamicTitle.isEmpty())
        return QStringLiteral("%1 [%2]").arg(fLastDynamicTitle, fItem->GetTitle());
    return fItem->GetTitle();
}

// Builds the text from parts that each bring their own trailing blank. A loaded player marked
// next, with a cue-in above 0 and PFL on, gives "NEXT ", then "NEXT CUE ", then "PFL NEXT CUE ".
// States without a case give an empty text, or "PFL " alone while PFL is on.
QString TBasePlayerPresenter::ComputeStateText() const
{
    QString text;
    switch (fState) {
    case psLoading:
        text = QStringLiteral("LOADING");
        break;
    case psLoaded:
        if (fIsNext)
            text = QStringLiteral("NEXT ");
        if (fItem && fItem->IsCueable() && fItem->GetEffectiveCuePosition(ptCueIn) > 0)
            text += QStringLiteral("CUE ");
        break;
    case psPlaying:
        text = QStringLiteral("ON AIR");
        break;
    case psFading:
        text = QStringLiteral("FADE");
        break;
    case psEOF:
        text = QStringLiteral("EOF");
        break;
    case psError:
        text = QStringLiteral("ERROR");
        break;
    case psPaused:
        text = QStringLiteral("PAUSE");
        break;
    default:
        break;
    }
    if (fPFL)
        text = QStringLiteral("PFL ") + text;
    return text;
}

// Later steps override earlier ones: the state's colour, then the item's own colour or else the
// Next colour, then PFL, then the end-of-file flash. An item colour thus hides the Next colour,
// but neither hides PFL.
TColor TBasePlayerPresenter::ComputeColor() const
{
    TColor color = fColors[fState];
    bool itemColor = false;
    if (fOptions.Contains(poItemColor) && (fState == psLoaded || fState == psPaused) && fItem) {
        const TColor own = fItem->GetColor();
        if (own != clNone) {
            color = own;
            itemColor = true;
        }
    }
    if (!itemColor && fState == psLoaded && fIsNext)
        color = fColors[psNext];
    if (fPFL)
        color = fColors[psPFL];
    if (fOptions.Contains(poFlashEOFWarning) && fItem) {
        Ref<ISourceControl> control;
        // The on-air source is watched first; the PFL source counts only while the player is not
        // playing.
        if (IsPlayingState(fState))
            control = fPlayerControl->GetOnAirSourceControl();
        else if (fPFL)
            control = fPlayerControl->GetPFLSourceControl();
        const Ref<IAudioSource> source = control ? control->GetSource() : nullptr;
        // A growing source is left out because its end still moves, so there is no fixed point to
        // warn about.
        if (control && control->IsCueable() && source && !source->IsGrowing()) {
            const double position = control->GetPosition();
            // Twice the position, cut to a whole number, changes parity every half second. With a
            // display end of 180 and a warning of 10, position 170.3 gives 340, even, so the flash
            // colour shows; 170.6 gives 341, odd, and the normal colour stays.
            if (position > fItem->GetEffectiveDisplayEnd() - control->GetEOFWarning()
                && static_cast<std::int64_t>(std::trunc(2 * position)) % 2 == 0)
                color = fColors[psFlashEOF];
        }
    }
    return color;
}

// Empty unless there are both an item and a source and both are cueable. Ramp times take
// precedence over the clock display.
QString TBasePlayerPresenter::ComputeTimeText(const Ref<IAudioSource>& iSource) const
{
    if (!fItem || !iSource || !fItem->IsCueable() || !iSource->IsCueable())
        return {};
    const bool trim = fOptions.Contains(poTruncateTime);
    // PFL asks for the ramp times whatever the options say. Otherwise poShowRamp is needed, and
    // for a player that is not playing poShowRampWhenIdle as well. An empty result falls through
    // to the normal time.
    if (fPFL
        || (fOptions.Contains(poShowRamp)
            && (fOptions.Contains(poShowRampWhenIdle) || IsPlayingState(fState)))) {
        const QString ramp = FormatRampTimesEx(fItem, iSource, fTimeFormatRamp, fRampSeparator,
            false, trim, fOptions.Contains(poNearestRamp));
        if (!ramp.isEmpty())
            return fRampPrefix + ramp;
    }
    const double position = iSource->GetPosition();
    // PFL counts down to the end of the whole source, on-air playing to the item's display end.
    const double end = fPFL ? iSource->GetDuration() : fItem->GetEffectiveDisplayEnd();
    // A local copy, so the replacements below last for this text only and the user's chosen mode
    // returns when PFL or the growing ends.
    TPlayerDisplayMode mode = fDisplayMode;
    if (fPFL && mode == dmBacktime)
        mode = dmRemain;
    // Comes last so that it overrides every mode: the other three need an end, which a growing
    // source does not have yet.
    if (iSource->IsGrowing())
        mode = dmElapsed;
    // With "nn:ss", no truncation, position 65 and end 200, Elapsed gives "+01:05", Remain
    // "-02:15" and Both "01:05 / 02:15".
    switch (mode) {
    case dmElapsed:
        return QStringLiteral("+") + FormatTimeValue(fTimeFormatElapsed, trim, position);
    case dmRemain:
        return QStringLiteral("-") + FormatTimeValue(fTimeFormatRemain, trim, end - position);
    case dmBoth:
        return FormatTimeValue(fTimeFormatElapsed, trim, position) + QStringLiteral(" / ")
            + FormatTimeValue(fTimeFormatRemain, trim, end - position);
    case dmBacktime:
        // The clock counts in days, so the remaining seconds are divided by 86400: at 12:00:00
        // with 90 seconds left the text is 12:01:30.
        return FormatDateTime(QStringLiteral("hh:nn:ss"),
            fInstance->FakeNow() + (fItem->GetEffectiveDisplayEnd() - position) / 86400.0);
    }
    return {};
}

// Differs from DisplayState for a player that is on air with PFL on: that one says psPFL, this one
// stays psPlaying, so the fonts do not change.
TPlayerState TBasePlayerPresenter::StatusFontState() const
{
    if (fState == psLoaded && fPFL)
        return psPFL;
    if (fState == psLoaded && fIsNext)
        return psNext;
    return fState;
}

// These are the control's own options, not the panel's fOptions. Without poIndependentPFL the Stop
// and Pause lights go out while PFL is on.
TPlayerButtons TBasePlayerPresenter::ComputeActiveButtons() const
{
    const bool independent = fPlayerControl->GetOptions().Contains(poIndependentPFL);
    TPlayerButtons active;
    if (fState == psPlaying)
        active.Include(btnStart);
    if (fState == psLoaded && (independent || !fPFL))
        active.Include(btnStop);
    if (fState == psFading)
        active.Include(btnFadeOut);
    if (fState == psPaused && (independent || !fPFL))
        active.Include(btnPause);
    if (fPFL)
        active.Include(btnPFL);
    if (fPlayerControl->GetOptions().Contains(poLoopAudio) && fState != psEmpty
        && fState != psError)
        active.Include(btnLoop);
    return active;
}

// Without poIndependentPFL, a loaded player with PFL on keeps PFL, Loop and Close but loses Start,
// Stop, FadeOut, Pause and Reset until PFL is switched off.
TPlayerButtons TBasePlayerPresenter::ComputeEnabledButtons() const
{
    const bool independent = fPlayerControl->GetOptions().Contains(poIndependentPFL);
    const bool loaded = fState != psEmpty && fState != psError;
    const bool transport = loaded && (independent || !fPFL);
    TPlayerButtons enabled;
    if (transport)
        enabled.Include(btnStart).Include(btnStop).Include(btnFadeOut).Include(btnPause);
    // Does not ask for loaded, so a player in the error state can still be closed although its
    // other buttons are off.
    if (fState != psEmpty && !IsPlayingState(fState))
        enabled.Include(btnClose);
    // Without independent PFL the button works only in states where the player is at rest.
    if (loaded && (independent || InStates(fState, { psLoaded, psEOF, psPaused })))
        enabled.Include(btnPFL);
    if (loaded)
        enabled.Include(btnLoop);
    if (!InStates(fState, { psEmpty, psPlaying, psFading, psError }) && (independent || !fPFL))
        enabled.Include(btnReset);
    return enabled;
}

// Sends the button to the control without consulting EnabledButtons; that is left to the caller.
// The update scope brackets the whole action.
void TBasePlayerPresenter::ButtonAction(TPlayerButton iButton)
{
    IPlayerControl* player = fPlayerControl.get();
    TUpdateScope update(player);
    switch (iButton) {
    case btnStart:
        player->ExecutePlayerCommand(pcStart);
        break;
    case btnStop:
        player->ExecutePlayerCommand(pcStop);
        break;
    case btnPause:
        player->ExecutePlayerCommand(pcPause);
        break;
    case btnClose:
        player->ExecutePlayerCommand(pcClose);
        break;
    case btnPFL:
        player->ExecutePlayerCommand(pcPFLOnOff);
        break;
    // Loop is an option of the control and not a command, so the current set is read, one member
    // is flipped and the set is written back, which keeps the other options.
    case btnLoop: {
        TPlayerControlOptions options = player->GetOptions();
        if (options.Contains(poLoopAudio))
            options.Exclude(poLoopAudio);
        else
            options.Include(poLoopAudio);
        player->SetOptions(options);
        break;
    }
    case btnFadeOut:
        player->ExecutePlayerCommand(pcFadeOut);
        break;
    case btnReset:
        player->ExecutePlayerCommand(pcReset);
        break;
    }
    update.End();
}

void TBasePlayerPresenter::TimeClick()
{
    switch (fDisplayMode) {
    case dmElapsed:
        fDisplayMode = dmBoth;
        break;
    case dmBoth:
        fDisplayMode = dmRemain;
        break;
    case dmRemain:
        fDisplayMode = dmElapsed;
        break;
    case dmBacktime:
        fDisplayMode = dmRemain;
        break;
    }
    // Recomputes the time text at once; a source at rest would otherwise keep the old text, since
    // Tick skips it.
    Update();
}

// Sets the mode outright, so it does not matter how the first click of the pair has already moved
// it.
void TBasePlayerPresenter::TimeDoubleClick()
{
    fDisplayMode = dmBacktime;
    Update();
}

bool TBasePlayerPresenter::PanelPress(bool iShift)
{
    if (fClickCommand == pcNone || iShift)
        return false;
    fPlayerControl->ExecutePlayerCommand(fClickCommand);
    return true;
}

double TBasePlayerPresenter::PlayPosition() const
{
    TReadScope read(fPlayerControl.get());
    const Ref<IAudioSource> source = DisplaySource();
    // The return value -1 can be told from 0, which is a valid position at the start of the
    // source.
    if (!source || !source->IsCueable())
        return -1;
    return source->GetPosition();
}

// Does nothing unless the waveform option "Seeking" is set. It picks the PFL or on-air control by
// the same fPFL as DisplaySource, so the seek hits the source whose position is shown.
void TBasePlayerPresenter::SeekPlayPosition(double iSeconds)
{
    if (!fWaveformOptions.contains(QStringLiteral("Seeking")))
        return;
    const Ref<ISourceControl> control
        = fPFL ? fPlayerControl->GetPFLSourceControl() : fPlayerControl->GetOnAirSourceControl();
    if (control && control->IsCueable())
        control->SetPosition(iSeconds);
    // Needed for a paused or merely loaded source, whose new position Tick would not pick up in
    // most display modes.
    Update();
}

// Leaves fVolume as it is; Volume() returns the new gain only after the next Update has read it
// back.
void TBasePlayerPresenter::SetVolume(float iGain)
{
    fPlayerControl->SetVolume(iGain);
}
