#pragma once

// Answers the next message box as a user would: once it is up (polled by a timer within a
// generous limit, while the caller's modal call runs its loop) its text is kept and the
// button pressed.

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <memory>

inline void AnswerMessageBox(QMessageBox::StandardButton iButton, QString* oText)
{
    auto* timer = new QTimer(qApp);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, qApp, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box && ++*tries < 3000)
            return;
        timer->stop();
        timer->deleteLater();
        if (box) {
            if (oText)
                *oText = box->text();
            box->button(iButton)->click();
        }
    });
    timer->start(10);
}
