#pragma once

// TReturnKeyEdit: an edit that keeps the Return key (it reaches the edit and raises
// ReturnPressed instead of pressing the window's default button); all other keys behave
// as in an ordinary edit. Main thread only.

#include <QLineEdit>

class TReturnKeyEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

signals:
    void ReturnPressed();

protected:
    void keyPressEvent(QKeyEvent* iEvent) override;
};
