#pragma once

// TPeakmeter: the level meter control of every window that shows audio levels (player
// panels, cart players, the voice-track recorder, the encoder and aircheck windows, the
// audio device pages). The hosting window hands it a level source; every 50 ms the meter
// reads the source's levels, moves its state (PeakmeterState.h) and repaints itself with
// DrawPeakmeter through one reusable off-screen image. Without a source it shows the empty
// background. The refresh runs from creation to destruction, also while hidden.
//
// The source is polled, not observed: a player control's "LEVELINFO_CHANGE" would only
// hand the meter the source it already has, so the meter takes no messages.
//
// The tick clock is injected (milliseconds of a monotonic clock that does not start at 0;
// by default the steady clock), so that tests drive the meter by Tick() without waiting.
//
// Threads: main thread only. GetLevels of the audio layer's meters reads per-channel cells
// the audio thread writes, with no lock on either side.

#include "gui/widgets/PeakmeterSettings.h"
#include "gui/widgets/PeakmeterSkin.h"
#include "gui/widgets/PeakmeterState.h"

#include "core/Interface.h"

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>

class IInstanceData;
class ILevelInfo;
class ISkinManager;
class QTimer;

class TPeakmeter : public QWidget {
    Q_OBJECT
public:
    using TTickClock = std::function<std::int64_t()>;
    static constexpr int kRefreshMs = 50;

    // Raises "Module not found" when the instance has no core GUI module (no skin).
    TPeakmeter(QWidget* iOwner, const Ref<IInstanceData>& iInstance);
    ~TPeakmeter() override;

    const Ref<ILevelInfo>& LevelInfo() const { return fLevelInfo; }
    // A new source clears the channels; the next tick creates them silent, and levels move
    // from the tick after. The same source again changes nothing.
    void SetLevelInfo(const Ref<ILevelInfo>& iValue);
    bool Muted() const { return fState.Muted; }
    // A muted meter draws silence but keeps tracking the levels.
    void SetMuted(bool iValue);
    TPeakmeterOrientation Orientation() const { return fOrientation; }
    void SetOrientation(TPeakmeterOrientation iValue);
    TPeakmeterOptions Options() const { return fOptions; }
    void SetOptions(TPeakmeterOptions iValue);
    const TPeakmeterSkin& Skin() const { return fSkin; }
    void SetSkin(const TPeakmeterSkin& iValue);
    const TPeakmeterSettings& Settings() const { return fSettings; }
    const TPeakmeterState& State() const { return fState; }

    void SetTickClock(TTickClock iClock);
    // What the refresh timer does: one update of the state, then a repaint.
    void Tick();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* iEvent) override;

private:
    Ref<IInstanceData> fInstance;
    Ref<ISkinManager> fSkinManager;
    TPeakmeterOrientation fOrientation = poHorizontal;
    TPeakmeterOptions fOptions { pmoVisible, pmoOverloadIndicator };
    TPeakmeterSkin fSkin;
    TPeakmeterSettings fSettings;
    TPeakmeterState fState;
    QTimer* fTimer = nullptr;
    QImage fDoubleBuffer;
    Ref<ILevelInfo> fLevelInfo;
    TTickClock fClock;
};
