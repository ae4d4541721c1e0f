/*
 * Shows an event list as sortable rows with check boxes. The base class holds the nodes and asks
 * the protected overrides for text, check state and order; these turn a node into its event
 * through EventOfNode and pass it on, for text and order to static functions that work without a
 * view. A node that carries no event becomes an empty reference, which those functions accept.
 */
#include "gui/editors/EventListView.h"

#include "app/EventListIntf.h"
#include "app/actions/ActionsIntf.h"

#include "core/StringsAdapter.h"
#include "core/Translate.h"

#include <QHeaderView>

#include <algorithm>

TEventListView::TEventListView(QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : TSerializableListTreeView(iOwner, iInstance)
{
    Model()->SetColumns(
        { _("Next Execution"), _("Last Execution"), _("Description"), _("Actions") });
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    header()->setVisible(true);
    header()->setStretchLastSection(true);
    header()->setSortIndicatorShown(true);
    header()->setSectionsClickable(true);
    // At least as wide as a time of the locale's form, so no time is cut short.
    const int timeWidth
        = fontMetrics().horizontalAdvance(TimeText(EncodeDateTime(2026, 12, 28, 23, 58, 58), -1))
        + 32;
    // The fixed numbers are lower limits. A sample text 120 pixels wide makes timeWidth 152, so
    // the columns get 152 and 136; one of 100 pixels makes it 132, and the limits 144 and 120
    // apply.
    header()->resizeSection(colNextExecution, std::max(144, timeWidth));
    header()->resizeSection(colLastExecution, std::max(120, timeWidth - 16));
    header()->resizeSection(colDescription, 150);
    // The indicator is set before sorting is switched on, because Qt sorts at that moment by the
    // column and direction the header shows.
    header()->setSortIndicator(colNextExecution, Qt::AscendingOrder);
    SetAutoSort(true);
    setSortingEnabled(true);
    // Rows leave the list only by the window's Delete, which asks first; the check boxes
    // still switch the events.
    SetReadOnly(true);
    if (fMIDelete)
        removeAction(fMIDelete);
}

TEventListView::~TEventListView() = default;

void TEventListView::SetEventList(const Ref<IEventList>& iList)
{
    fEventList = iList;
    // The base class works with the general list interface; the typed reference beside it serves
    // EventList().
    SetList(Ref<IBaseList>(iList.get()));
}

Ref<IEventListItem> TEventListView::EventOfNode(TListTreeNode* iNode)
{
    return iNode && IsItemNode(iNode) ? Supports<IEventListItem>(iNode->Item)
                                      : Ref<IEventListItem>();
}

QList<Ref<IEventListItem>> TEventListView::SelectedEvents() const
{
    QList<Ref<IEventListItem>> events;
    // The kind is tested directly because EventOfNode is not const and cannot be called from here.
    for (TListTreeNode* node : SelectedNodes())
        if (node && node->Kind == TListTreeNode::kItemNode)
            if (Ref<IEventListItem> event = Supports<IEventListItem>(node->Item))
                events.append(event);
    return events;
}

TListTreeNode* TEventListView::NodeOfEvent(const Ref<IEventListItem>& iEvent)
{
    // Searches the top level alone, where the events' rows are, and compares by identity, so an
    // equal copy of an event is not found.
    for (const auto& child : Model()->Root()->Children)
        if (EventOfNode(child.get()).get() == iEvent.get())
            return child.get();
    return nullptr;
}

QString TEventListView::ActionSummary(const Ref<IEventListItem>& iEvent)
{
    const Ref<IActionList> actions = iEvent ? iEvent->GetActions() : Ref<IActionList>();
    if (!actions)
        return {};
    QStringList parts;
    for (std::int32_t i = 0; i < actions->GetCount(); ++i) {
        const Ref<IAction> action = actions->GetItem(i);
        // A null action is skipped before anything is appended, so it leaves no stray separator in
        // the joined text.
        if (!action)
            continue;
        const QString title = action->GetTitle();
        parts.append(title.isEmpty() ? action->GetCaption() : title);
    }
    return parts.join(QStringLiteral(", "));
}

QString TEventListView::TimeText(TDateTime iValue, TDateTime iNone)
{
    // The marker for "no time" differs by column: 0 is empty as a last execution but would be
    // formatted as a next execution, and -1 the other way round.
    if (iValue == iNone)
        return {};
    return FormatDateTime(QStringLiteral("ddddd, tt"), iValue);
}

QString TEventListView::EventText(const Ref<IEventListItem>& iEvent, int iColumn)
{
    if (!iEvent)
        return {};
    switch (iColumn) {
    case colNextExecution:
        return TimeText(iEvent->GetNextExecution(), -1);
    case colLastExecution:
        return TimeText(iEvent->GetLastExecution(), 0);
    case colDescription:
        return iEvent->GetDescription();
    case colActions:
        return ActionSummary(iEvent);
    default:
        return {};
    }
}

int TEventListView::CompareEvents(
    const Ref<IEventListItem>& iA, const Ref<IEventListItem>& iB, int iColumn)
{
    // A missing event sorts before an existing one: null against an event gives 0 - 1 = -1, and
    // two nulls give 0.
    if (!iA || !iB)
        return (iA ? 1 : 0) - (iB ? 1 : 0);
    const auto compareTimes = [](TDateTime iX, TDateTime iY, TDateTime iNone) {
        // An event without that time goes first; two such are equal.
        const bool noX = iX == iNone;
        const bool noY = iY == iNone;
        // With iX equal to iNone and iY a real time this gives 0 - 1 = -1, so the event without a
        // time goes first; two without give 0 - 0 = 0.
        if (noX || noY)
            return (noX ? 0 : 1) - (noY ? 0 : 1);
        return iX < iY ? -1 : (iX > iY ? 1 : 0);
    };
    switch (iColumn) {
    case colNextExecution:
        return compareTimes(iA->GetNextExecution(), iB->GetNextExecution(), -1);
    case colLastExecution:
        return compareTimes(iA->GetLastExecution(), iB->GetLastExecution(), 0);
    default:
        // Compares the texts as displayed, with numbers inside them in natural order, so "Event 2"
        // comes before "Event 10". An unknown column gives two empty texts.
        return CompareTextNatural(EventText(iA, iColumn), EventText(iB, iColumn));
    }
}

QString TEventListView::NodeText(TListTreeNode* iNode, int iColumn)
{
    return EventText(EventOfNode(iNode), iColumn);
}

int TEventListView::NodeCheckState(TListTreeNode* iNode)
{
    const Ref<IEventListItem> event = EventOfNode(iNode);
    if (!event)
        return -1;
    // The -1 above lies outside Qt's check states, so a node without an event is not mistaken for
    // a disabled event, whose Qt::Unchecked is 0.
    return event->GetEnabled() ? Qt::Checked : Qt::Unchecked;
}

void TEventListView::SetNodeCheckState(TListTreeNode* iNode, bool iChecked)
{
    // Writes straight to the event, with no separate commit. This still works under
    // SetReadOnly(true); a node without an event is ignored.
    if (const Ref<IEventListItem> event = EventOfNode(iNode))
        event->SetEnabled(iChecked);
}

int TEventListView::CompareNodes(TListTreeNode* iA, TListTreeNode* iB, int iColumn)
{
    return CompareEvents(EventOfNode(iA), EventOfNode(iB), iColumn);
}

void TEventListView::ItemChanged(const Ref<IInterface>& iItem, TListTreeNode* iNode)
{
    // The base class handles the change first, then the whole list is sorted again by the header's
    // current column and direction. This also covers a changed description or action when the view
    // is sorted by those.
    TSerializableListTreeView::ItemChanged(iItem, iNode);
    // A changed time may move the row.
    if (IsSorted())
        Model()->sort(header()->sortIndicatorSection(), header()->sortIndicatorOrder());
}
