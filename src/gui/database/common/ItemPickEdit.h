#pragma once

// TItemPickEdit: the field of a database dialog that shows one library item ("ID: Title")
// and lets the user pick another (a click, or Enter/Space while it has the focus) or clear
// it (the clear button on its right, shown only while an item is shown). It only displays:
// the caller keeps the item's ID (gui/database/common/DBDialogHelpers.h binds the two).
// Main thread only.

#include <QLineEdit>

class QAction;

class TItemPickEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TItemPickEdit(QWidget* iOwner);

    QAction* ClearAction() const { return fClear; }

signals:
    void PickRequested();
    void ClearRequested();

protected:
    void mouseReleaseEvent(QMouseEvent* iEvent) override;
    void keyPressEvent(QKeyEvent* iEvent) override;

private:
    QAction* fClear;
};
