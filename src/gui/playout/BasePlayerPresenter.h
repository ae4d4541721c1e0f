#pragma once

// TBasePlayerPresenter: what a player panel shows of one player of the playout engine and
// what its input does. It reads the panel's settings (category "gui", the panel's section:
// the TPlayerOption keys, "ProgressBar", "Waveform" and "Peakmeter" followed by their
// option keys, "Show<button>Button", DisplayMode, RampPrefix, TimeFormatRemain,
// TimeFormatElapsed, TimeFormatRamp, ClickCommand; section "General": RampSeparator) and
// its skin (the panel's skin sections merged in order: the state colours "Color" and
// "<state>Color", the fonts per category and state, the button and progress-bar skins,
// BorderColor, RampPrefix and the sizes), and works out from the player control the name,
// title, artist, time and state texts, the display state and its colour, and which
// buttons are lit and enabled. Its main-thread message queue observes the player control
// and the remote controller (EXECUTE command words, for subclasses); the panel's 100 ms
// timer calls Tick, which recomputes only colour, time and state text (and the title when
// the source's dynamic title changed).
//
// Display state: PFL while PFL is on, else Next for a loaded player marked next, else the
// player's state; FlashEOF alternates with the normal colour every half second of the
// playing position during the end-of-file warning. Plain C++ without widgets; main thread
// only. The player control is read under its read lock, never across a paint.

#include "gui/playout/PlayerPanelTypes.h"

#include "gui/framework/FontConfig.h"
#include "gui/widgets/PeakmeterSkin.h"
#include "gui/widgets/ProgressBar.h"

#include "playout/PlayerControlIntf.h"

#include "core/QuorvaneTypes.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class IAudioSource;
class IBaseMessage;
class IInstanceData;
class IObservable;
class ISkinManager;
class TVCLMessageQueue;

// What the subclass gives the base before the settings are read.
struct TBasePlayerSetup {
    QString ConfigSection;
    QStringList SkinSections;
    TPlayerOptions Options;
    TPlayerButtons UsedButtons;
    // Waveform option keys (WaveformOptionKeys of the framework).
    QStringList WaveformOptions;
};

// Sizes in pixels the skin may set.
struct TPlayerPanelSizes {
    int StatusHeightAdjustment = 2;
    int ButtonSize = 38;
    int ProgressBarHeight = 26;
    int ProgressBarMargin = 1;
    int WaveformHeight = 40;
    int WaveformMargin = 1;
    int VolumeSliderWidth = 35;
    int VolumeSliderThumbWidth = 20;
};

inline constexpr int kPlayerStateCount = 17;

class TBasePlayerPresenter {
public:
    // What changed: the texts and colours (Display), the layout of the panel (Appearance).
    enum TChange : std::uint8_t { chDisplay, chAppearance };

    TBasePlayerPresenter(const Ref<IInstanceData>& iInstance, const Ref<ISkinManager>& iSkinManager,
        const Ref<IPlayerControl>& iPlayerControl, const TBasePlayerSetup& iSetup);
    virtual ~TBasePlayerPresenter();
    TBasePlayerPresenter(const TBasePlayerPresenter&) = delete;
    TBasePlayerPresenter& operator=(const TBasePlayerPresenter&) = delete;

    void SetOnChanged(std::function<void(TChange)> iHandler) { fOnChanged = std::move(iHandler); }
    // Told when the player's PFL went on (true) or off.
    void SetOnPFL(std::function<void(bool iOn)> iHandler) { fOnPFL = std::move(iHandler); }

    const Ref<IInstanceData>& Instance() const { return fInstance; }
    const Ref<IPlayerControl>& PlayerControl() const { return fPlayerControl; }
    const QString& ConfigSection() const { return fConfigSection; }

    // Settings.
    TPlayerOptions Options() const { return fOptions; }
    void SetPlayerOptions(TPlayerOptions iOptions);
    TProgressBarOptions ProgressBarOptions() const { return fProgressBarOptions; }
    void SetProgressBarOptions(TProgressBarOptions iOptions);
    const QStringList& WaveformOptions() const { return fWaveformOptions; }
    bool WaveformVisible() const { return fWaveformOptions.contains(QStringLiteral("Visible")); }
    void SetWaveformOptions(const QStringList& iOptions);
    TPeakmeterOptions PeakmeterOptions() const { return fPeakmeterOptions; }
    void SetPeakmeterOptions(TPeakmeterOptions iOptions);
    TPlayerButtons UsedButtons() const { return fUsedButtons; }
    TPlayerDisplayMode DisplayMode() const { return fDisplayMode; }
    TPlayerCommand ClickCommand() const { return fClickCommand; }

    // Skin.
    void LoadSkin();
    TColor StateColor(TPlayerState iState) const { return fColors[iState]; }
    const TFontConfig& Font(TPlayerFontCategory iCategory, TPlayerState iState) const
    {
        return fFonts[iCategory][iState];
    }
    const TProgressBarSkin& ProgressBarSkin() const { return fProgressBarSkin; }
    const TPlayerPanelSizes& Sizes() const { return fSizes; }
    TColor BorderColor() const { return fBorderColor; }
    const Ref<IConfigValues>& SkinValues() const { return fSkinValues; }

    // Everything from the player control.
    void Update();
    // The timer's call; true when something shown changed.
    bool Tick();

    TPlayerState State() const { return fState; }
    TPlayerState DisplayState() const { return fDisplayState; }
    bool PFL() const { return fPFL; }
    const Ref<IPlaylistItem>& Item() const { return fItem; }
    const QString& Name() const { return fName; }
    const QString& Title() const { return fTitle; }
    const QString& Artist() const { return fArtist; }
    const QString& TimeText() const { return fTimeText; }
    const QString& StateText() const { return fStateText; }
    TColor Color() const { return fColor; }
    TPlayerButtons ActiveButtons() const { return fActiveButtons; }
    TPlayerButtons EnabledButtons() const { return fEnabledButtons; }
    float Volume() const { return fVolume; }
    bool PeakmeterMuted() const { return !InStates(fDisplayState, { psPlaying, psFading, psPFL }); }
    // The font set of the status line's texts: PFL fonts only for a loaded player with PFL
    // on, Next fonts for a loaded player marked next.
    TPlayerState StatusFontState() const;
    // The source the time, the progress bar and the waveform follow.
    Ref<IAudioSource> DisplaySource() const;

    // Input.
    void ButtonAction(TPlayerButton iButton);
    // A press on the time text takes the click (and not the panel) without a click command
    // or with Shift held.
    bool TakesTimeClick(bool iShift) const { return fClickCommand == pcNone || iShift; }
    // Elapsed → Both → Remain → Elapsed; Backtime → Remain.
    void TimeClick();
    void TimeDoubleClick();
    // A press on the panel: runs the click command unless Shift is held; false when it did
    // not (the panel may start a drag).
    bool PanelPress(bool iShift);
    // The position of the displayed source in seconds, -1 when none or not cueable.
    double PlayPosition() const;
    void SeekPlayPosition(double iSeconds);
    void SetVolume(float iGain);

protected:
    virtual TPlayerButtons ComputeEnabledButtons() const;
    virtual void HandleMessage(const Ref<IBaseMessage>& iMessage);
    void Changed(TChange iChange);
    TVCLMessageQueue* Queue() const { return fQueue; }

private:
    void ReadConfig(const TBasePlayerSetup& iSetup);
    void ComputeTexts();
    QString ComputeTimeText(const Ref<IAudioSource>& iSource) const;
    QString ComputeStateText() const;
    QString ComputeTitle() const;
    TColor ComputeColor() const;
    TPlayerButtons ComputeActiveButtons() const;

    Ref<IInstanceData> fInstance;
    Ref<ISkinManager> fSkinManager;
    Ref<IPlayerControl> fPlayerControl;
    Ref<IObservable> fRemoteController;
    TVCLMessageQueue* fQueue = nullptr;
    std::function<void(TChange)> fOnChanged;
    std::function<void(bool)> fOnPFL;
    QString fConfigSection;
    QStringList fSkinSections;

    TPlayerOptions fOptions;
    TProgressBarOptions fProgressBarOptions;
    QStringList fWaveformOptions;
    TPeakmeterOptions fPeakmeterOptions;
    TPlayerButtons fUsedButtons;
    TPlayerDisplayMode fDisplayMode = dmRemain;
    TPlayerCommand fClickCommand = pcNone;
    QString fRampPrefix = QStringLiteral("R ");
    QString fRampSeparator = QStringLiteral("/");
    QString fTimeFormatRemain = QStringLiteral("nn:ss");
    QString fTimeFormatElapsed = QStringLiteral("nn:ss");
    QString fTimeFormatRamp = QStringLiteral("ss");

    Ref<IConfigValues> fSkinValues;
    std::array<TColor, kPlayerStateCount> fColors {};
    std::array<std::array<TFontConfig, kPlayerStateCount>, kPlayerFontCategoryCount> fFonts;
    TProgressBarSkin fProgressBarSkin;
    TPlayerPanelSizes fSizes;
    TColor fBorderColor = clNone;

    TPlayerState fState = psEmpty;
    TPlayerState fDisplayState = psEmpty;
    bool fPFL = false;
    bool fIsNext = false;
    Ref<IPlaylistItem> fItem;
    QString fName;
    QString fTitle;
    QString fArtist;
    QString fTimeText;
    QString fStateText;
    QString fLastDynamicTitle;
    TColor fColor = clNone;
    TPlayerButtons fActiveButtons;
    TPlayerButtons fEnabledButtons;
    float fVolume = 0;
};
