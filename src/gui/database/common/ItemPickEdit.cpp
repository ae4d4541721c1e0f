/*
 * Makes a read-only line edit act like a button: clicks and keys end in one of two signals. The
 * field changes neither its text nor an item in response; that is left to whoever is connected.
 */
#include "gui/database/common/ItemPickEdit.h"

#include "core/Translate.h"

#include <QAction>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>

TItemPickEdit::TItemPickEdit(QWidget* iOwner)
    : QLineEdit(iOwner)
{
    setReadOnly(true);
    setCursor(Qt::PointingHandCursor);
    setPlaceholderText(_("(none)"));
    fClear = addAction(
        style()->standardIcon(QStyle::SP_LineEditClearButton), QLineEdit::TrailingPosition);
    fClear->setToolTip(_("Clear"));
    fClear->setVisible(false);
    connect(fClear, &QAction::triggered, this, &TItemPickEdit::ClearRequested);
}

void TItemPickEdit::mouseReleaseEvent(QMouseEvent* iEvent)
{
    QLineEdit::mouseReleaseEvent(iEvent);
    // The position is checked on release, so pressing inside, dragging out and letting go picks
    // nothing.
    if (iEvent->button() == Qt::LeftButton && rect().contains(iEvent->position().toPoint()))
        emit PickRequested();
}

void TItemPickEdit::keyPressEvent(QKeyEvent* iEvent)
{
    switch (iEvent->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        emit PickRequested();
        // Returning without the base class leaves the event accepted, so Enter does not travel on
        // to the dialog's default button.
        return;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        emit ClearRequested();
        return;
    default:
        QLineEdit::keyPressEvent(iEvent);
    }
}
