#pragma once

// TMainFormStatusBar: the on-air window's status bar: the last log line, the ON AIR panel
// and the clock, which ticks every tenth of a second once started. A double click on the
// log line shows the system log, on the ON AIR panel it toggles the mode (asking where the
// options say so), on the clock it opens "Adjust Internal Time". The texts come from the
// window's presenter. Main thread.

#include "core/Interface.h"

#include <QObject>

class IInstanceData;
class QLabel;
class QMainWindow;
class QTimer;
class TMainFormMenus;
class TMainFormPresenter;

class TMainFormStatusBar : public QObject {
public:
    TMainFormStatusBar(QMainWindow* iWindow, const Ref<IInstanceData>& iInstance,
        const TMainFormPresenter& iPresenter, TMainFormMenus& iMenus);

    // 0: the log line, 1: ON AIR, 2: the clock; null beyond.
    QLabel* Panel(int iIndex) const;
    void UpdateStatusText();
    void UpdateOnAirStatus();
    void UpdateClock();
    void StartClock();
    void StopClock();

protected:
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override;

private:
    QWidget* fWindow;
    Ref<IInstanceData> fInstance;
    const TMainFormPresenter& fPresenter;
    TMainFormMenus& fMenus;
    QLabel* fStatus[3] = { nullptr, nullptr, nullptr };
    QTimer* fClock = nullptr;
};
