#pragma once

// TPlaylistViewContextMenu: the context menu of a playlist view, made afresh each time it
// opens, so that its entries are shown, enabled and checked from the selection, the
// focused item, the clipboard, the instance's features and the current options. Each
// entry's object name is its caption's key ("ExtraPFL", "Copy", ...), for tests. Main
// thread only.

#include <QString>

class QMenu;
class QPoint;
class QWidget;
class TPlaybackTreeViewController;

class TPlaylistViewContextMenu {
public:
    // Everything it shows and does goes through the controller (the view's command target).
    explicit TPlaylistViewContextMenu(TPlaybackTreeViewController& iController);

    // The menu for now, owned by iParent (deleted when it closes once shown by Popup).
    QMenu* Create(QWidget* iParent);
    void Popup(const QPoint& iGlobalPosition);

private:
    void AddThisPlaylistMenu(QMenu& iMenu);
    void AddOptionMenus(QMenu& iMenu);
    void AddItemMenus(QMenu& iMenu);

    TPlaybackTreeViewController& fController;
};
