#pragma once

// For tests that run a run mode's event loop in their own process: the first visible
// top-level window of class T, polled every 20 ms while the loop runs, is handed to iAct
// once. The poll ends when it acted or when the caller deletes the timer returned.

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

template <class T> QPointer<QTimer> WhenShown(std::function<void(T*)> iAct)
{
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, qApp, [timer, iAct] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = dynamic_cast<T*>(widget); window && window->isVisible()) {
                timer->stop();
                timer->deleteLater();
                iAct(window);
                return;
            }
    });
    timer->start(20);
    return timer;
}
