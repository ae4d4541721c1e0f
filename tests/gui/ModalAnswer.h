#pragma once

// Answers the next message box as a user would: once it is up (polled by a timer within a
// generous limit, while the caller's modal call runs its loop) its text is kept and the
// button pressed.

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>

// Hands the next message box to iAnswer once it is up (nothing when none comes up).
inline void WithNextMessageBox(std::function<void(QMessageBox* iBox)> iAnswer)
{
    auto* timer = new QTimer(qApp);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, qApp, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box && ++*tries < 3000)
            return;
        timer->stop();
        timer->deleteLater();
        if (box)
            iAnswer(box);
    });
    timer->start(10);
}

inline void AnswerMessageBox(QMessageBox::StandardButton iButton, QString* oText)
{
    WithNextMessageBox([=](QMessageBox* iBox) {
        if (oText)
            *oText = iBox->text();
        iBox->button(iButton)->click();
    });
}

// The same for a box of buttons of its own captions (a choice dialog); oText gets the
// instruction and the content, joined by "|".
inline void AnswerChoiceBox(const QString& iCaption, QString* oText)
{
    WithNextMessageBox([=](QMessageBox* iBox) {
        if (oText)
            *oText = iBox->text() + QLatin1Char('|') + iBox->informativeText();
        for (QAbstractButton* button : iBox->buttons())
            if (button->text() == iCaption)
                button->click();
    });
}

// The text of the message box shown now (an error box that does not wait), which it then
// closes; empty if none is up.
inline QString TakeMessageBoxText()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
            const QString text = box->text();
            box->close();
            return text;
        }
    return {};
}
