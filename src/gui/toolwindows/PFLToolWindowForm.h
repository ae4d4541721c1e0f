#pragma once

// TPFLToolWindowForm (class ID PFLPlayer, "PFL Player"): the pre-listen screen object.
// An item dragged onto it from the program's lists (one item as a copy, several as one
// container, with Shift as a hook container) or from other programs (exactly one item)
// plays on the PFL outputs, with start, pause, jump-to-end and close buttons, a position
// slider and the elapsed and remaining time, refreshed every 100 ms from its TPFLPlayer.
// Only the common keys. Main thread only.

#include "playout/PFLPlayer.h"

#include "gui/framework/BaseToolWindowForm.h"

class QLabel;
class QSlider;
class QTimer;
class QToolButton;
class TPlaylistDropTarget;

class TPFLToolWindowForm : public TBaseToolWindowForm {
    Q_OBJECT
public:
    static const TToolWindowFormClass& Class();

    TPFLToolWindowForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const TToolWindowFormClass* iClass = nullptr);
    ~TPFLToolWindowForm() override;

    TPFLPlayer& Player() { return fPlayer; }
    QSlider* PositionSlider() const { return tbPFLPosition; }
    QToolButton* StartButton() const { return btnPFLStart; }
    QToolButton* PauseButton() const { return btnPFLPause; }
    QToolButton* EndMonButton() const { return btnPFLEndMon; }
    QToolButton* CloseButton() const { return btnPFLClose; }
    QLabel* TimePanel() const { return pnlPFLTime; }

    // Plays the item; an error of the item is logged and leaves the player as it was.
    void PlayInPFL(const Ref<IPlaylistItem>& iItem);
    void timPFLTimer();
    void UpdatePFLControls();

protected:
    void showEvent(QShowEvent* iEvent) override;
    void dragEnterEvent(QDragEnterEvent* iEvent) override;
    void dragMoveEvent(QDragMoveEvent* iEvent) override;
    void dropEvent(QDropEvent* iEvent) override;

private:
    QToolButton* NewButton(const QString& iImage, const QString& iHint);
    void tbPFLPositionChange(int iValue);

    TPFLPlayer fPlayer;
    QSlider* tbPFLPosition = nullptr;
    QToolButton* btnPFLStart = nullptr;
    QToolButton* btnPFLPause = nullptr;
    QToolButton* btnPFLEndMon = nullptr;
    QToolButton* btnPFLClose = nullptr;
    QLabel* pnlPFLTime = nullptr;
    QTimer* timPFL = nullptr;
    TPlaylistDropTarget* fDropTarget = nullptr;
    bool fDontSeek = false;
};
