#pragma once

// TOrdinaryPlayerForm: the player panel of a player of a playlist, on its presenter
// (TOrdinaryPlayerPresenter). It adds the run-time option menus to the panel's menu (PFL;
// Options, GUI Options, Progress Bar and Waveform with the feature "Option menus in player
// context menu"; Peakmeter; Item Types; Properties), refuses drags of items of its own
// playlist, loads a drop of several items as one container (Shift: a hook container), and
// opens, closes and toggles the extra PFL window of its item for the EXTRAPFL command
// words. Menu changes act at once and are not written to the configuration. Main thread
// only.

#include "gui/playout/BasePlayerForm.h"

class IPlaybackControl;
class IPlaylistPlayerControl;
class QMenu;
class TOrdinaryPlayerPresenter;
enum TExtraPFLRequest : std::uint8_t;

class TOrdinaryPlayerForm : public TBasePlayerForm {
    Q_OBJECT
public:
    TOrdinaryPlayerForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IPlaylistPlayerControl>& iPlayerControl,
        const Ref<IPlaybackControl>& iPlaybackControl);
    ~TOrdinaryPlayerForm() override;

    TOrdinaryPlayerPresenter& Presenter() const;
    QMenu* Menu() const { return fMenu; }
    // Fills the menu for the current state (what opening it does).
    void PrepareMenu();
    void ExtraPFL(TExtraPFLRequest iRequest);

protected:
    void OpenDroppedItems(const Ref<IPlaylist>& iItems, bool iShift) override;
    bool CanDropItems(const Ref<IPlaylist>& iItems, QObject* iSource) override;
    void contextMenuEvent(QContextMenuEvent* iEvent) override;

private:
    QMenu* fMenu = nullptr;
};
