/*
 * Turns Return and keypad Enter into ReturnPressed, bypassing QLineEdit, whose own returnPressed
 * therefore stays silent.
 */
#include "gui/config/audio/ReturnKeyEdit.h"

#include <QKeyEvent>

void TReturnKeyEdit::keyPressEvent(QKeyEvent* iEvent)
{
    if (iEvent->key() == Qt::Key_Return || iEvent->key() == Qt::Key_Enter) {
        iEvent->accept();
        emit ReturnPressed();
        return;
    }
    QLineEdit::keyPressEvent(iEvent);
}
