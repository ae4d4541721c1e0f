#pragma once

// TCartPlayerPresenter: what one cart panel of a cartwall page shows and how its clicks
// reach the cart player. It works out the number, title and time texts, the display
// category (active, inactive, selected, disabled, the end-of-file flash) and the colour
// of the cart from the cartwall's on-air mode and options, the player's state and the
// cart's playlist item, and keeps them current: its main-thread message queue observes
// the cart, its playlist item, the cart player, the page and the cartwall, and the panel's
// 50 ms timer calls Tick while the cart plays. A click goes to ICartPlayerControl::Click,
// which runs the cart's click command; press or release decides by the cartwall's drag
// option. With the extra PFL feature, the command words "CARTWALL <n> EXTRAPFL ON", "OFF"
// and "ON/OFF" (or "CARTWALL SELECTED EXTRAPFL ..." while the cart is selected), which
// arrive from the remote controller, ask the panel through OnExtraPFL to open, close or
// toggle the cart's extra PFL window. Plain C++ without widgets; the panel is told of
// changes through OnChanged.
//
// Configuration, read once: category "gui", section "Cartwall" (TimeFormatRemain,
// TimeFormatRamp, RampPrefix, "ProgressBar" + option key, "Peakmeter" + option key) and
// section "General" (RampSeparator). Main thread only.

#include "gui/cartwall/CartwallSkin.h"
#include "gui/widgets/PeakmeterSkin.h"
#include "gui/widgets/ProgressBar.h"

#include "playout/CartwallIntf.h"

#include <QString>

#include <functional>

class IAudioSource;
class IBaseMessage;
class IInstanceData;
class IObservable;
class IPlaylistItem;
class ISkinManager;
class TVCLMessageQueue;

// How the panel's height is shared: the number band on top, the time band at the bottom,
// the title between them, the progress bar under all three when it fits.
struct TCartPanelBands {
    bool ProgressBarVisible = false;
    int IndexHeight = 0;
    int TimeHeight = 0;
};

// What a command asks of the cart's extra PFL window.
enum TCartExtraPFL : int { cepNone, cepOn, cepOff, cepToggle };

struct TCartPanelSettings {
    QString TimeFormatRemain = QStringLiteral("hh:n!n:ss");
    QString TimeFormatRamp = QStringLiteral("ss");
    QString RampPrefix = QStringLiteral("R ");
    QString RampSeparator = QStringLiteral("/");
    TProgressBarOptions ProgressBarOptions { pboEnabled, pboRamp, pboSplit };
    TPeakmeterOptions PeakmeterOptions { pmoOverloadIndicator };

    static TCartPanelSettings Read(const Ref<IInstanceData>& iInstance);
};

class TCartPlayerPresenter {
public:
    static constexpr int kProgressBarHeight = 12;

    // The cart at iIndex of the page. The presenter holds the cart's place on the page (the
    // owner of its cart player), so that the player outlives the cart's removal from the
    // page until the presenter goes. Raises "Invalid item class" for a cart that is not an
    // audio cart.
    TCartPlayerPresenter(const Ref<IInstanceData>& iInstance, const TCartwallSkin& iSkin,
        const Ref<ISkinManager>& iSkinManager, const Ref<ICartwallPageControl>& iPage,
        std::int32_t iIndex, const Ref<ICartwallControl>& iCartwall,
        const TCartPanelSettings& iSettings);
    ~TCartPlayerPresenter();
    TCartPlayerPresenter(const TCartPlayerPresenter&) = delete;
    TCartPlayerPresenter& operator=(const TCartPlayerPresenter&) = delete;

    // Told after every change of what the panel shows (iLayout: the numbering may have
    // changed, so the bands are to be laid out again).
    void SetOnChanged(std::function<void(bool iLayout)> iHandler)
    {
        fOnChanged = std::move(iHandler);
    }

    // Told of the command words for the cart's extra PFL window.
    void SetOnExtraPFL(std::function<void(TCartExtraPFL iHow)> iHandler)
    {
        fOnExtraPFL = std::move(iHandler);
    }
    // What a command text asks of the extra PFL window of cart iIndex (selected or not);
    // the texts are compared exactly, and a cart without a number (0) answers only to
    // "CARTWALL SELECTED".
    static TCartExtraPFL ParseExtraPFL(const QString& iCommand, int iIndex, bool iSelected);

    const Ref<ICartPlayerControl>& PlayerControl() const { return fPlayerControl; }
    const Ref<IAudioCartwallItem>& Item() const { return fItem; }
    const Ref<IPlaylistItem>& PlaylistItem() const { return fPlaylistItem; }
    const Ref<ICartwallPageControl>& Page() const { return fPage; }
    const TCartwallSkin& Skin() const { return fSkin; }
    const TCartPanelSettings& Settings() const { return fSettings; }
    TCartwallOptions CartwallOptions() const { return fOptions; }

    // Everything from the model: captions, state, category, colour, time text.
    void Update();
    // The timer's call: the time text and the colour while the cart plays or fades; true
    // when something shown changed.
    bool Tick();

    const QString& NumberText() const { return fNumberText; }
    const QString& TitleText() const { return fTitleText; }
    const QString& TimeText() const { return fTimeText; }
    TPlayerState State() const { return fState; }
    // The mode the colours follow (OFF counts as ON with the automatic on-air option).
    TCartwallOnAirMode DisplayMode() const { return fDisplayMode; }
    TCartwallPlayerStateCategory Category() const { return fCategory; }
    TColor Color() const { return fColor; }
    bool IsDarkBackground() const { return fDark; }
    TColor TextColor() const;
    bool ShowsIcon() const;
    bool ShowsVolumeSlider() const { return fOptions.Contains(coVolumeSlider); }
    bool ShowsNumberBand() const { return fNumbering != cnNone; }
    bool PeakmeterMuted() const { return !IsPlayingState(fState); }
    bool CanClose() const { return !IsPlayingState(fState); }
    // The audio source the progress bar follows; none before loading.
    Ref<IAudioSource> Source() const;

    // A left press on the panel (after design mode let it through): true when the press
    // may begin a drag of the cart (the cartwall lets carts be dragged); otherwise the cart
    // was clicked, unless the cartwall ignores clicks.
    bool Press();
    // A click on the title or the progress bar (a release without a drag).
    void Release();

    // The bands of a panel iHeight pixels high with the font line heights given.
    static TCartPanelBands ComputeBands(int iHeight, int iIndexLine, int iTitleLine, int iTimeLine,
        bool iProgressBar, bool iNumberBand);

    // Slider position 0 (0 dB) to 100 (-200 dB) and back, and the hint of a volume.
    static int VolumeToSliderPosition(float iVolume);
    static float SliderPositionToVolume(int iPosition);
    static QString VolumeHint(float iVolume);

private:
    void HandleMessage(const Ref<IBaseMessage>& iMessage);
    void UpdateCaptions();
    void UpdateTime();
    void UpdateColor();

    Ref<IInstanceData> fInstance;
    const TCartwallSkin& fSkin;
    Ref<ISkinManager> fSkinManager;
    Ref<IActiveCartwallItemMetadata> fPlace;
    Ref<ICartPlayerControl> fPlayerControl;
    Ref<IAudioCartwallItem> fItem;
    Ref<IPlaylistItem> fPlaylistItem;
    Ref<ICartwallPageControl> fPage;
    Ref<ICartwallControl> fCartwall;
    TCartPanelSettings fSettings;
    TVCLMessageQueue* fQueue = nullptr;
    std::function<void(bool)> fOnChanged;
    std::function<void(TCartExtraPFL)> fOnExtraPFL;
    Ref<IObservable> fRemoteController;

    TCartwallOptions fOptions;
    TCartwallNumbering fNumbering = cnNone;
    QString fNumberText;
    QString fTitleText;
    QString fTimeText;
    TPlayerState fState = psEmpty;
    TCartwallOnAirMode fDisplayMode = oamOnAir;
    TCartwallPlayerStateCategory fCategory = cpscInactivePlayer;
    TColor fColor = clNone;
    bool fDark = false;
};
