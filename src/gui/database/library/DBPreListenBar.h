#pragma once

// TDBPreListenBar (pnlLibraryPFL): the pre-listen player above the library's item list
// (TDBPreListen renders): start ("Listen to selected item": the first of the selected
// items the window gives), stop, the jump to the end monitor, the position bar (0 to 1001,
// page 10) that seeks while the user moves it and follows the pre-listen every 100 ms,
// the elapsed and remaining time, and the four exclusive buttons of the double-click mode
// (the playout one only inside the playout program). A playlist dragged from another
// control onto the bar is pre-listened (Shift: as a hook container). The pre-listen stops
// when the window is hidden. Main thread only.

#include "gui/database/library/DBDoubleClickMode.h"

#include "core/Interface.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class IInstanceData;
class IPlaylist;
class IPlaylistItem;
class QAbstractButton;
class QButtonGroup;
class QLabel;
class QSlider;
class QTimer;
class QToolButton;
class TDBPreListen;

class TDBPreListenBar : public QWidget {
    Q_OBJECT
public:
    // iInsertPlayout: the bar is inside the playout program.
    TDBPreListenBar(QWidget* iOwner, const Ref<IInstanceData>& iInstance, bool iInsertPlayout);
    ~TDBPreListenBar() override;

    TDBPreListen& PreListen() const { return *fPreListen; }
    TDBDoubleClickMode DoubleClickMode() const;
    // The properties mode for the playout one outside the playout program.
    void SetDoubleClickMode(TDBDoubleClickMode iMode);
    // What the start button pre-listens to: the window's selected items.
    void SetSelectedItems(std::function<Ref<IPlaylist>()> iSelected)
    {
        fSelectedItems = std::move(iSelected);
    }

    // Pre-listens to the item; an error is shown.
    void StartPFL(const Ref<IPlaylistItem>& iItem);
    void StopPFL();
    void UpdatePFLControls();
    // What timPFL does.
    void PFLTimer();

    QToolButton* btnPFLStart = nullptr;
    QToolButton* btnPFLStop = nullptr;
    QToolButton* btnPFLEnd = nullptr;
    QSlider* tbPFLPosition = nullptr;
    QLabel* lblPFLTime = nullptr;
    // By TDBDoubleClickMode: btnClickModeEdit, btnClickModePFL, btnClickModeInsertPlaylist,
    // btnClickModeInsertPlayout.
    std::array<QToolButton*, 4> btnClickMode {};
    QTimer* timPFL = nullptr;

protected:
    void dragEnterEvent(QDragEnterEvent* iEvent) override;
    void dragMoveEvent(QDragMoveEvent* iEvent) override;
    void dropEvent(QDropEvent* iEvent) override;
    void showEvent(QShowEvent* iEvent) override;
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override;

private:
    void PositionChanged(int iValue);

    std::unique_ptr<TDBPreListen> fPreListen;
    std::function<Ref<IPlaylist>()> fSelectedItems;
    QButtonGroup* fClickModes = nullptr;
    QPointer<QWidget> fWindow;
    bool fInsertPlayout = false;
    // Set while the timer moves the position bar, so that the move does not seek.
    bool fDontSeek = false;
};
