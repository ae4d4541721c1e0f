#pragma once

// TEventListView: the view of an event list, one row per event: its next and last
// execution ("ddddd, tt"; empty when it has none or never ran), its description and its
// actions (the action summary). Sorted by the next execution and kept sorted; the time
// columns compare numerically (an event without a time before all others), the texts
// naturally. Each row's check box is the event's enabled state: clicking it enables or
// disables the event at once, and a change of the event sets the box again. Main thread
// only.

#include "gui/framework/SerializableListTreeView.h"

#include "core/DateTimeRoutines.h"

class IEventList;
class IEventListItem;

class TEventListView : public TSerializableListTreeView {
    Q_OBJECT
public:
    enum TColumn { colNextExecution, colLastExecution, colDescription, colActions };

    TEventListView(QWidget* iOwner, const Ref<IInstanceData>& iInstance);
    ~TEventListView() override;

    void SetEventList(const Ref<IEventList>& iList);
    const Ref<IEventList>& EventList() const { return fEventList; }
    Ref<IEventListItem> EventOfNode(TListTreeNode* iNode);
    // The events of the selected rows in the view's order.
    QList<Ref<IEventListItem>> SelectedEvents() const;
    // The row of the event; null when the view has none.
    TListTreeNode* NodeOfEvent(const Ref<IEventListItem>& iEvent);

    // The titles of the event's actions in order (an untitled action gives its caption),
    // joined by ", ".
    static QString ActionSummary(const Ref<IEventListItem>& iEvent);
    // A time of the columns; empty for iNone (-1 for the next, 0 for the last execution).
    static QString TimeText(TDateTime iValue, TDateTime iNone);
    static QString EventText(const Ref<IEventListItem>& iEvent, int iColumn);
    // The order of two events in the column (negative, zero or positive).
    static int CompareEvents(
        const Ref<IEventListItem>& iA, const Ref<IEventListItem>& iB, int iColumn);

protected:
    QString NodeText(TListTreeNode* iNode, int iColumn) override;
    int NodeCheckState(TListTreeNode* iNode) override;
    void SetNodeCheckState(TListTreeNode* iNode, bool iChecked) override;
    int CompareNodes(TListTreeNode* iA, TListTreeNode* iB, int iColumn) override;
    void ItemChanged(const Ref<IInterface>& iItem, TListTreeNode* iNode) override;

private:
    Ref<IEventList> fEventList;
};
