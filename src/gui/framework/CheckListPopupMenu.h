#pragma once

// The standard popup menu of a check-list box: "Select all", "Select none" and "Reset
// selection" (back to the check marks the box had when the menu was attached, or when its
// owner last called RememberInitial). Every entry, disabled items included, and
// RememberInitial emit SelectionChanged. GUI thread only.

#include <QList>
#include <QMenu>

class QAction;
class QListWidget;

class TCheckListPopupMenu : public QMenu {
    Q_OBJECT
public:
    // Gives the box this menu as its context menu, unless it has a context menu already;
    // returns the box's menu of this kind, or nullptr when it has another one.
    static TCheckListPopupMenu* Attach(QListWidget* iBox);
    // The menu attached to the box, or nullptr.
    static TCheckListPopupMenu* Of(QListWidget* iBox);

    void SelectAll();
    void SelectNone();
    void RestoreInitial();
    // Takes the box's current check marks as the ones RestoreInitial goes back to.
    void RememberInitial();

    QAction* SelectAllAction() const { return fSelectAll; }
    QAction* SelectNoneAction() const { return fSelectNone; }
    QAction* RestoreAction() const { return fRestore; }

signals:
    void SelectionChanged(TCheckListPopupMenu* iMenu);

private:
    explicit TCheckListPopupMenu(QListWidget* iBox);
    void SetAll(bool iChecked);

    QListWidget* fBox;
    QList<bool> fInitial;
    QAction* fSelectAll;
    QAction* fSelectNone;
    QAction* fRestore;
};
