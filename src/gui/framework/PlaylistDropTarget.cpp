/*
 * Turns the drag events of one widget into questions and calls to its window. The event filter
 * passes accepted formats to DragEnter, which reads the data once into fDragItems; DragOver then
 * asks the window about those items on each move, and Drop asks once more before handing them
 * over. fSourceType, fDragItems and fDragFilenames describe the current drag and are reset
 * together by Clear at its start and end.
 */
#include "gui/framework/PlaylistDropTarget.h"

#include "gui/framework/Clipboard.h"
#include "gui/framework/GUILog.h"
#include "gui/framework/ListDragMimeData.h"
#include "gui/framework/PlaylistFileDialogs.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QWidget>

// The widget becomes the parent, so it deletes this object and fWidget stays valid as long as the
// target needs it. iWidget must not be null.
TPlaylistDropTarget::TPlaylistDropTarget(const Ref<IInstanceData>& iInstance, QWidget* iWidget)
    : QObject(iWidget)
    , fInstance(iInstance)
    , fWidget(iWidget)
    , fDragItems(iInstance->GetFactory()->CreatePlaylist())
    , fDragFilenames(CreateStrings())
{
    fWidget->setAcceptDrops(true);
    fWidget->installEventFilter(this);
}

TPlaylistDropTarget::~TPlaylistDropTarget()
{
    fWidget->removeEventFilter(this);
}

bool TPlaylistDropTarget::Handles(const QMimeData* iData)
{
    if (!iData)
        return false;
    // Own data without a source widget is not refused here; it goes through the format test below
    // like foreign data.
    const auto* own = qobject_cast<const TListDragMimeData*>(iData);
    if (own && own->Source())
        return false;
    return iData->hasFormat(ClipboardMimeType(QString::fromLatin1(kPlaylistClipboardFormat)))
        || iData->hasUrls();
}

void TPlaylistDropTarget::Clear()
{
    fDragItems->Clear();
    fDragFilenames->Clear();
    fSourceType = stNone;
}

// The playlist format wins when the data also carries URLs. Unreadable playlist data leaves an
// empty list, which DragOver refuses.
bool TPlaylistDropTarget::DragEnter(const QMimeData* iData)
{
    Clear();
    if (!iData)
        return false;
    try {
        if (iData->hasFormat(ClipboardMimeType(QString::fromLatin1(kPlaylistClipboardFormat)))) {
            fSourceType = stPlaylist;
            try {
                fDragItems->Assign(Ref<ISerializable>(ReadPlaylist(fInstance, iData)));
            } catch (const std::exception&) {
                // Data that cannot be read gives no items.
                fDragItems->Clear();
            }
        } else if (iData->hasUrls()) {
            fSourceType = stFiles;
            fDragFilenames = GetDroppedFileNames(iData);
            fDragItems->InsertFiles(0, fDragFilenames, {});
        }
        return DragOver();
    } catch (const std::exception& e) {
        LogGUIWarning(fInstance, QString::fromUtf8(e.what()));
        Clear();
        return false;
    }
}

bool TPlaylistDropTarget::DragOver()
{
    if (fDragItems->GetCount() == 0)
        return false;
    // Starts as false, so a target without an OnCanDrop handler refuses every drag.
    bool accept = false;
    try {
        if (fOnCanDrop)
            fOnCanDrop(this, fDragItems, accept);
    } catch (const std::exception& e) {
        LogGUIWarning(fInstance, QString::fromUtf8(e.what()));
        return false;
    }
    return accept;
}

void TPlaylistDropTarget::DragLeave()
{
    Clear();
}

// True tells that the window accepted the items, not that they arrived: a cancelled import returns
// null and OnDrop is not called, and an error in OnDrop is logged.
bool TPlaylistDropTarget::Drop(const QMimeData* iData)
{
    // With no drag read so far, as when Drop is called directly, the data is read now.
    if (fSourceType == stNone && iData)
        DragEnter(iData);
    const bool accepted = DragOver();
    if (accepted) {
        try {
            // For playlist data this is the same object as fDragItems, which Clear empties below,
            // so OnDrop must copy what it wants to keep. A file import puts a separate list in its
            // place.
            Ref<IPlaylist> items = fDragItems;
            if (fSourceType == stFiles) {
                // The real import: the default tasks, with progress.
                items = InsertFilesIntoPlaylist(fInstance, fDragFilenames,
                    fInstance->GetFactory()->GetDefaultImportTasks(), _("Importing..."));
            }
            if (items && fOnDrop)
                fOnDrop(this, items);
        } catch (const std::exception& e) {
            LogGUIWarning(fInstance, QString::fromUtf8(e.what()));
        }
    }
    Clear();
    return accepted;
}

// Returning true keeps an event from the widget's own handlers; false lets the widget see it.
bool TPlaylistDropTarget::eventFilter(QObject* iWatched, QEvent* iEvent)
{
    if (iWatched != fWidget)
        return false;
    switch (iEvent->type()) {
    case QEvent::DragEnter: {
        auto* event = static_cast<QDragEnterEvent*>(iEvent);
        if (!Handles(event->mimeData()))
            return false;
        if (DragEnter(event->mimeData())) {
            // Copy is set whatever the source proposed, so a source that offered a move is not
            // told to remove its originals.
            event->setDropAction(Qt::CopyAction);
            event->accept();
        } else {
            event->ignore();
        }
        return true;
    }
    case QEvent::DragMove: {
        auto* event = static_cast<QDragMoveEvent*>(iEvent);
        if (!Handles(event->mimeData()))
            return false;
        if (DragOver()) {
            event->setDropAction(Qt::CopyAction);
            event->accept();
        } else {
            event->ignore();
        }
        return true;
    }
    case QEvent::DragLeave:
        DragLeave();
        // The leave event carries no data to test, so it also comes here for drags the target left
        // alone. Clearing does no harm then, and the widget still gets the event.
        return false;
    case QEvent::Drop: {
        auto* event = static_cast<QDropEvent*>(iEvent);
        if (!Handles(event->mimeData()))
            return false;
        if (Drop(event->mimeData())) {
            event->setDropAction(Qt::CopyAction);
            event->accept();
        } else {
            event->ignore();
        }
        return true;
    }
    default:
        return false;
    }
}
