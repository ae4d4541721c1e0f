#pragma once

// TBasePlayerForm: the panel of one player of the playout engine: title and artist of the
// loaded item on top, the status line with the player's name, its state and the time, the
// waveform strip, the progress bar and the button bar (PFL and Loop on the left; Close,
// Reset, Stop, FadeOut, Pause, Start on the right), with a peak meter and a volume slider
// on the right, all coloured by the display state. It renders its presenter
// (TBasePlayerPresenter), repaints on the presenter's changes and, from its 100 ms timer,
// only the status line and the progress bar. A click on the time changes the display mode
// (Shift+click when a click command is set, which a click elsewhere runs); with Dragging the
// loaded item can be dragged out; items dragged from the program's lists, or from other
// programs (TPlaylistDropTarget), are loaded into the player (OpenDroppedItems). With the
// option CueEditor, PFL on a cueable item opens the cue editor (of the highest priority in
// the factory) on the PFL source; PFL off closes it, and closing it switches PFL off; its
// height is kept in "preferences"/"CueEditor"/"Height". Borderless,
// a panel inside the main window; the main window lays the panels out again when
// OnAppearanceChanged fires. A skin that names an XML layout ("XMLLayout", relative to the
// configuration folder) places the controls and the painted regions by that file instead
// (TPlayerXMLLayout), read when the panel is made; a layout that cannot be read is logged
// as a warning and the standard arrangement stays. Main thread only.

#include "gui/playout/PlayerPanelTypes.h"

#include "gui/framework/BaseInstanceForm.h"

#include <QFont>

#include <array>
#include <functional>
#include <memory>

class ICueEditor;
class IPlaylist;
class IWaveformStrip;
class QMimeData;
class QSlider;
class QTimer;
class TALButtonSkin;
class TALGraphicButton;
class TBasePlayerPresenter;
class TPeakmeter;
class TPlayerDragPanel;
class TPlaylistDropTarget;
class TPlayerXMLLayout;

class TBasePlayerForm : public TBaseInstanceForm {
    Q_OBJECT
public:
    TBasePlayerForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        std::unique_ptr<TBasePlayerPresenter> iPresenter);
    ~TBasePlayerForm() override;

    TBasePlayerPresenter& BasePresenter() const { return *fPresenter; }
    void SetOnAppearanceChanged(std::function<void(TBasePlayerForm*)> iEvent)
    {
        fOnAppearanceChanged = std::move(iEvent);
    }
    // The height that shows everything.
    int OptimalHeight() const;

    // The controls, for tests and screenshots.
    TALGraphicButton* Button(TPlayerButton iButton) const { return fButtons[iButton]; }
    IWaveformStrip* Waveform() const { return fWaveform; }
    TPeakmeter* Peakmeter() const { return fPeakmeter; }
    QSlider* VolumeSlider() const { return fVolume; }
    TPlaylistDropTarget* DropTarget() const { return fDropTarget; }
    TPlayerDragPanel* DragPanel() const { return fDragPanel; }
    // The cue editor open while PFL is on (with the option CueEditor), or none.
    ICueEditor* CueEditor() const { return fCueEditor; }
    // Panel coordinates: the status line, the time text on it (empty without time), the
    // progress bar.
    QRect StatusRect() const { return fStatusRect; }
    QRect TimeRect() const { return fTimeRect; }
    QRect ProgressBarRect() const { return fProgressRect; }
    // The XML layout the skin named, when it could be read.
    const TPlayerXMLLayout* XMLLayout() const { return fXMLLayout.get(); }
    // Runs one 100 ms tick now.
    void TimerTick();
    // Controls, fonts and layout from the presenter.
    void UpdateControls();

protected:
    // The dropped playlist (at least one item); nothing here.
    virtual void OpenDroppedItems(const Ref<IPlaylist>& iItems, bool iShift);
    // Whether a drag of the program's lists may drop here (the base: the player can open
    // the first item).
    virtual bool CanDropItems(const Ref<IPlaylist>& iItems, QObject* iSource);
    void DoLoadSkin() override;
    void paintEvent(QPaintEvent* iEvent) override;
    void resizeEvent(QResizeEvent* iEvent) override;
    void mousePressEvent(QMouseEvent* iEvent) override;
    void mouseMoveEvent(QMouseEvent* iEvent) override;
    void mouseReleaseEvent(QMouseEvent* iEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* iEvent) override;
    void dragEnterEvent(QDragEnterEvent* iEvent) override;
    void dragMoveEvent(QDragMoveEvent* iEvent) override;
    void dropEvent(QDropEvent* iEvent) override;

private:
    void PresenterChanged(int iChange);
    void PFLChanged(bool iOn);
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override;
    void LayoutControls();
    void LoadXMLLayout(const QString& iFile);
    void PaintStatus(QPainter& iPainter);
    void PaintRegions(QPainter& iPainter);
    Ref<IPlaylist> DraggedItems(const QMimeData* iData, QObject** oSource) const;
    void StartDrag();

    std::unique_ptr<TBasePlayerPresenter> fPresenter;
    std::array<TALGraphicButton*, kPlayerButtonCount> fButtons {};
    std::array<std::unique_ptr<TALButtonSkin>, kPlayerButtonCount> fButtonSkins;
    IWaveformStrip* fWaveform = nullptr;
    TPeakmeter* fPeakmeter = nullptr;
    QSlider* fVolume = nullptr;
    QTimer* fTimer = nullptr;
    TPlayerDragPanel* fDragPanel = nullptr;
    TPlaylistDropTarget* fDropTarget = nullptr;
    ICueEditor* fCueEditor = nullptr;
    std::function<void(TBasePlayerForm*)> fOnAppearanceChanged;
    std::array<QFont, kPlayerFontCategoryCount> fFonts;
    std::array<QColor, kPlayerFontCategoryCount> fFontColors;
    QRect fTitleRect;
    QRect fArtistRect;
    QRect fStatusRect;
    QRect fTimeRect;
    QRect fProgressRect;
    QRect fButtonBarRect;
    std::unique_ptr<TPlayerXMLLayout> fXMLLayout;
    bool fLayoutRead = false;
    bool fTimeClicked = false;
    bool fDragArmed = false;
    QPoint fPressPosition;
};
