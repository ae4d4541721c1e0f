#pragma once

// TPlaylistItemEdit: a read-only edit box that holds one playlist item (or none) and shows
// it as "artist - title" (the title alone without artist). Its left button edits the item
// in a modal item properties dialog, its right button clears it; both are enabled only
// while an item is held. Items are dropped onto it from playlist views inside the program
// (the first dragged item) and as playlists from outside (at least one item; the first).
// Every change the user makes fires OnItemChange before the text is refreshed; setting
// Item from code only refreshes it. Main thread only.

#include "core/Interface.h"

#include <QLineEdit>

#include <functional>

class IInstanceData;
class IPlaylistItem;
class QAction;
class QMimeData;

class TPlaylistItemEdit : public QLineEdit {
    Q_OBJECT
public:
    TPlaylistItemEdit(QWidget* iOwner, const Ref<IInstanceData>& iInstance);
    ~TPlaylistItemEdit() override;

    const Ref<IPlaylistItem>& Item() const { return fItem; }
    void SetItem(const Ref<IPlaylistItem>& iItem);
    std::function<void()> OnItemChange;
    // The modal dialog the edit button opens; true on OK. The item properties dialog
    // unless set.
    std::function<bool(const Ref<IPlaylistItem>&)> OnEditItem;

    // The buttons' and a drop's work, as the user would do them.
    void ClearClick();
    void EditClick();
    // Whether the data would be taken, and taking it.
    bool CanDropData(const QMimeData* iData) const;
    bool DropData(const QMimeData* iData);

    QAction* ClearAction() const { return fClearAction; }
    QAction* EditAction() const { return fEditAction; }

protected:
    void dragEnterEvent(QDragEnterEvent* iEvent) override;
    void dragMoveEvent(QDragMoveEvent* iEvent) override;
    void dropEvent(QDropEvent* iEvent) override;

private:
    void UpdateDisplay();
    void UserChange(const Ref<IPlaylistItem>& iItem);

    Ref<IInstanceData> fInstance;
    Ref<IPlaylistItem> fItem;
    QAction* fClearAction = nullptr;
    QAction* fEditAction = nullptr;
};
