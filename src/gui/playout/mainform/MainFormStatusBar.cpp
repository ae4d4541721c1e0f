/*
 * Three labels on the main window's status bar show texts fetched from the presenter at each
 * update call; no text is kept here besides what the labels hold. Once StartClock has run, a timer
 * renews the clock panel, while the log line and the ON AIR panel change only when their own
 * update methods are called. Double clicks on the labels arrive through an event filter, which
 * picks the action by the label hit. The presenter and the menus are held by reference, so both
 * must outlive this object.
 */
#include "gui/playout/mainform/MainFormStatusBar.h"

#include "gui/playout/mainform/MainFormMenus.h"
#include "gui/playout/mainform/MainFormPresenter.h"

#include "gui/framework/AdjustTimeForm.h"
#include "gui/framework/GUIPrompts.h"

#include "core/InstanceDataIntf.h"

#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTimer>

TMainFormStatusBar::TMainFormStatusBar(QMainWindow* iWindow, const Ref<IInstanceData>& iInstance,
    const TMainFormPresenter& iPresenter, TMainFormMenus& iMenus)
    : QObject(iWindow)
    , fWindow(iWindow)
    , fInstance(iInstance)
    , fPresenter(iPresenter)
    , fMenus(iMenus)
{
    for (int i = 0; i < 3; ++i) {
        fStatus[i] = new QLabel(iWindow);
        fStatus[i]->setObjectName(QStringLiteral("sbStatusPanel%1").arg(i));
        if (i > 0)
            fStatus[i]->setAlignment(Qt::AlignCenter);
    }
    QStatusBar* bar = iWindow->statusBar();
    bar->setObjectName(QStringLiteral("sbStatus"));
    // Stretch 1 gives the log line the spare width; permanent widgets sit at the right, where
    // temporary messages don't cover them.
    bar->addWidget(fStatus[0], 1);
    bar->addPermanentWidget(fStatus[1]);
    bar->addPermanentWidget(fStatus[2]);
    fStatus[1]->setMinimumWidth(70);
    fStatus[2]->setMinimumWidth(80);
    bar->setVisible(fPresenter.Settings().StatusBar);
    for (QLabel* panel : fStatus)
        panel->installEventFilter(this);

    fClock = new QTimer(this);
    // No tick comes before StartClock; until then the clock panel stays empty unless UpdateClock
    // is called.
    fClock->setInterval(100);
    connect(fClock, &QTimer::timeout, this, [this] { UpdateClock(); });
}

QLabel* TMainFormStatusBar::Panel(int iIndex) const
{
    return iIndex >= 0 && iIndex < 3 ? fStatus[iIndex] : nullptr;
}

void TMainFormStatusBar::UpdateStatusText()
{
    fStatus[0]->setText(fPresenter.StatusText());
}

void TMainFormStatusBar::UpdateOnAirStatus()
{
    fStatus[1]->setText(fPresenter.OnAirText());
}

void TMainFormStatusBar::UpdateClock()
{
    fStatus[2]->setText(fPresenter.ClockText());
}

void TMainFormStatusBar::StartClock()
{
    fClock->start();
}

void TMainFormStatusBar::StopClock()
{
    fClock->stop();
}

bool TMainFormStatusBar::eventFilter(QObject* iWatched, QEvent* iEvent)
{
    if (iEvent->type() == QEvent::MouseButtonDblClick) {
        if (iWatched == fStatus[0]) {
            fMenus.ShowSystemLog();
            return true;
        }
        if (iWatched == fStatus[1]) {
            SetOnAirModeConfirmed(fInstance, !fInstance->GetOnAir());
            return true;
        }
        if (iWatched == fStatus[2]) {
            TAdjustTimeForm::Run(fWindow, fInstance);
            return true;
        }
    }
    return QObject::eventFilter(iWatched, iEvent);
}
