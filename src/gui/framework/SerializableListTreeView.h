#pragma once

// TSerializableListTreeView: a list tree view whose items can be copied, cut and pasted in
// the list's clipboard format ("Quorvane " and the list's XML element name, the list's XML
// text; plain text beside it), moved inside the list by drag and drop, and dropped from
// another list view of the same list kind (the dragged items stay in their list; clones
// arrive). A drop never moves data itself in the source's view: the lists do the moving
// and the views follow them. Main thread only.

#include "gui/framework/ObservableListTreeView.h"

class QMimeData;

class TSerializableListTreeView : public TObservableListTreeView,
                                  public ISerializableListDragSource {
    Q_OBJECT
public:
    TSerializableListTreeView(QWidget* iOwner, const Ref<IInstanceData>& iInstance);

    // The list's clipboard format; empty without a serializable list.
    const QString& ClipboardFormat() const { return fClipboardFormat; }
    void Copy();
    void Cut();
    // At the focused node's place (the end when nothing is focused).
    void Paste();
    // iItems themselves (not copies) where Paste puts the clipboard's; false when the view
    // is read-only or has no list, or there are no items.
    bool InsertAtCurrentPoint(const Ref<IBaseList>& iItems);
    // The drag data of the selection; null when nothing can be dragged.
    QMimeData* CreateDragData();
    // What a drop of iData at iPosition (viewport coordinates) would do, and doing it;
    // the drag and drop events come here.
    bool CanDrop(const QMimeData* iData, const QPoint& iPosition);
    bool Drop(const QMimeData* iData, const QPoint& iPosition);

    // ISerializableListDragSource
    bool HasDragData(const TGUID& iGUID) override;
    Ref<ISerializableList> GetDragData(const TGUID& iGUID) override;
    int GetDragDataLevel(const Ref<IInterface>& iParentList) override;

protected:
    void AssignList(const Ref<IBaseList>& iList) override;
    void PopupMenuPopup() override;
    virtual void WriteListToClipboard(const Ref<ISerializableList>& iList);
    virtual Ref<ISerializableList> ReadListFromClipboard();
    // Clones of the items at iIndex of iTarget.
    virtual void InsertForeignItems(const Ref<IBaseList>& iTarget, std::int32_t iIndex,
        Qt::KeyboardModifiers iShift, const Ref<ISerializableList>& iItems);
    // Whether a drag may start with the current selection (one that is not empty here).
    virtual bool CanStartDrag();
    // Whether drops from other views are taken at all.
    virtual bool AcceptsForeignDrops() { return true; }

    void startDrag(Qt::DropActions iActions) override;
    void dragEnterEvent(QDragEnterEvent* iEvent) override;
    void dragMoveEvent(QDragMoveEvent* iEvent) override;
    void dropEvent(QDropEvent* iEvent) override;
    // A drag the view takes as a copy when iAccept holds, else one it refuses.
    static void AnswerCopyDrag(QDragMoveEvent* iEvent, bool iAccept);
    // The node under iPosition and where on it a drop lands.
    TListTreeNode* DropTarget(const QPoint& iPosition, TDropMode& oMode);

    Ref<ISerializableList> fSerializableList;
    QString fClipboardFormat;
    QAction* fMICopy = nullptr;
    QAction* fMICut = nullptr;
    QAction* fMIPaste = nullptr;

private:
    // Copy, Cut and Paste above Delete in the popup menu.
    void CreateClipboardEntries();
    QMimeData* MakeMimeData(const Ref<ISerializableList>& iList);
    void InternalDrop(TListTreeNode* iTarget, TDropMode iMode);
};
