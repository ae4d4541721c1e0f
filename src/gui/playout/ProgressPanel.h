#pragma once

// TProgressPanel: the optional progress strip of the playout main window, 32 pixels high.
// On every tick of its timer (category "gui", section "ProgressBar", UpdateInterval in
// ms, default 100, at least 1) it asks the engine for its playing players and paints the
// position, outro and ramp of the item on the one that started last. Without a playing
// player it shows the idle colours; with AutoHide it hides itself then, and shows itself
// again when a player starts (the layout closes and reopens the gap).
//
// Its colours come from the skin section "ProgressBar" (LoadSkin, also on every switch
// of mode). Main thread; the engine is only asked for its list of players.

#include "gui/widgets/ProgressBar.h"

#include "core/Interface.h"

#include <QWidget>

class IInstanceData;
class IPlayerControl;
class IPlayoutEngine;
class QTimer;

class TProgressPanel : public QWidget {
public:
    TProgressPanel(
        QWidget* iOwner, const Ref<IInstanceData>& iInstance, const Ref<IPlayoutEngine>& iEngine);
    ~TProgressPanel() override;

    // The skin section "ProgressBar" over the default colours.
    void LoadSkin();
    // The timer's work: follow the newest playing player, hide or show, repaint.
    void Tick();

    TProgressBarOptions Options() const { return fOptions; }
    int UpdateInterval() const;
    // The player painted, none while idle.
    const Ref<IPlayerControl>& CurrentPlayer() const { return fPlayer; }
    const TProgressBarSkin& Skin() const { return fSkin; }

protected:
    void paintEvent(QPaintEvent* iEvent) override;
    // A switch of the skin mode reloads the skin.
    void changeEvent(QEvent* iEvent) override;

private:
    Ref<IInstanceData> fInstance;
    Ref<ISkinManager> fSkinManager;
    Ref<IPlayoutEngine> fEngine;
    TProgressBarSkin fSkin;
    TProgressBarOptions fOptions;
    Ref<IPlayerControl> fPlayer;
    QTimer* fTimer = nullptr;
};
