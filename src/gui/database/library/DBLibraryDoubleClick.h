#pragma once

// TDBLibraryDoubleClick: what a double-click on the library's item list does, by the mode
// the pre-listen bar's buttons choose, with at least one selected row: open the
// properties window of the first selected item, pre-listen to it, insert the selected
// items into the edited playlist (only while the list has the focus) or hand them to the
// playout program; the last two through the handlers the window sets (none: nothing).
// Main thread only.

#include "core/Interface.h"

#include <QObject>
#include <QPointer>

#include <functional>

class IPlaylist;
class TDBItemPropertiesWindows;
class TDBItemTreeView;
class TDBPreListenBar;

class TDBLibraryDoubleClick : public QObject {
    Q_OBJECT
public:
    // Follows the list's double-clicks from now on.
    TDBLibraryDoubleClick(TDBItemTreeView* iItemList, TDBPreListenBar* iPreListen,
        TDBItemPropertiesWindows* iWindows);

    // What a double-click does now.
    void Run();

    using TInsertItems = std::function<void(const Ref<IPlaylist>& iItems)>;
    TInsertItems OnInsertIntoPlaylist;
    TInsertItems OnInsertIntoPlayout;

private:
    QPointer<TDBItemTreeView> fItemList;
    QPointer<TDBPreListenBar> fPreListen;
    TDBItemPropertiesWindows* fWindows = nullptr;
};
