#pragma once

// TPlaylistDropTarget: the drop target of a window for items dragged from other programs
// (or another process of this one): the program's playlist format ("Quorvane Playlist")
// or a list of files. It turns the dragged data into a playlist and asks the window through
// OnCanDrop whether it takes those items; a drop hands them to OnDrop. A file list is read
// twice: as plain file items while dragging (for the window's answer), and on the drop as
// a real import with the default import tasks under a progress window "Importing...".
// Drags of the program's own list views in this process (TListDragMimeData with its
// source) are left to the window's own handlers, as is anything that is neither format.
// Data that cannot be read gives no items and is never offered to the window; an error
// inside the target is logged and the drag refused, never passed on.
//
// The target filters the drag events of its widget, which it makes accept drops. Main
// thread only.

#include "core/Interface.h"

#include <QObject>

#include <functional>

class IInstanceData;
class IPlaylist;
class IStrings;
class QMimeData;
class QWidget;

enum TPlaylistDragSourceType : std::uint8_t { stPlaylist, stFiles, stNone };

class TPlaylistDropTarget : public QObject {
    Q_OBJECT
public:
    using TCanDropEvent = std::function<void(
        TPlaylistDropTarget* iSender, const Ref<IPlaylist>& iItems, bool& ioAccept)>;
    using TDropEvent
        = std::function<void(TPlaylistDropTarget* iSender, const Ref<IPlaylist>& iItems)>;

    TPlaylistDropTarget(const Ref<IInstanceData>& iInstance, QWidget* iWidget);
    ~TPlaylistDropTarget() override;

    void SetOnCanDrop(TCanDropEvent iEvent) { fOnCanDrop = std::move(iEvent); }
    void SetOnDrop(TDropEvent iEvent) { fOnDrop = std::move(iEvent); }

    // What the drag events do, callable without a drag: true when the window takes the
    // items (the copy effect).
    bool DragEnter(const QMimeData* iData);
    bool DragOver();
    void DragLeave();
    bool Drop(const QMimeData* iData);
    TPlaylistDragSourceType SourceType() const { return fSourceType; }
    // The items of the current drag (empty outside one).
    const Ref<IPlaylist>& DragItems() const { return fDragItems; }
    // Whether the target takes the drag at all (the program's own list drags and other
    // formats it leaves to the widget).
    static bool Handles(const QMimeData* iData);

protected:
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override;

private:
    void Clear();

    Ref<IInstanceData> fInstance;
    QWidget* fWidget;
    Ref<IPlaylist> fDragItems;
    Ref<IStrings> fDragFilenames;
    TCanDropEvent fOnCanDrop;
    TDropEvent fOnDrop;
    TPlaylistDragSourceType fSourceType = stNone;
};
