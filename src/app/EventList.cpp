#include "app/EventList.h"

#include "app/EventListItem.h"

#include "core/BaseMessage.h"
#include "core/InstanceDataIntf.h"
#include "core/MessageQueue.h"
#include "core/SimpleThread.h"
#include "core/SimpleXMLIntf.h"
#include "core/UpdateScope.h"

#include <QDebug>

namespace {

const QString kTimeCorrectionChange = QStringLiteral("INSTANCE_TIMECORRECTION_CHANGE");
const QString kEventListNode = QStringLiteral("EventList");
constexpr std::uint32_t kCheckIntervalMs = 100;

} // namespace

const TClassInfo& TEventList::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TEventList, TSerializableList>("TEventList",
        Attributes(ClassIDAttribute("TEventList"), PersistentXMLNodeNameAttribute("EventList"),
            SerializableListGUIDsAttribute(IEventList::IID, IEventListItem::IID)));
    return sInfo;
}

TEventList::TEventList(const Ref<IInstanceData>& iInstance)
    : TSerializableList(iInstance, false)
{
    if (TMessageQueue* queue = MessageQueue())
        if (Ref<IObservable> instance = Supports<IObservable>(fInstance))
            queue->BeginObserve(instance);
}

TEventList::~TEventList()
{
    // The worker goes first: it uses the list until it has ended.
    fExecuteThread.reset();
}

void TEventList::AfterConstruction()
{
    TSerializableList::AfterConstruction();
    fExecuteThread = std::make_unique<TSimpleThread>(
        true, [this]() { ExecuteThreadProc(); }, QStringLiteral("EventList ExecuteThread"));
    fExecuteThread->Start();
}

HRESULT TEventList::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IEventList>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TSerializableList::QueryInterface(iIID, oObject);
}

Ref<IEventListItem> TEventList::GetItem(std::int32_t iIndex)
{
    return Supports<IEventListItem>(GetListItem(iIndex));
}

void TEventList::IncUpdateState()
{
    TSerializableList::IncUpdateState();
    fNextExecution = -1;
    fNextItem = nullptr;
    for (std::int32_t i = 0; i < DoGetCount(); ++i) {
        Ref<IEventListItem> item = Supports<IEventListItem>(DoGetListItem(i));
        if (!item)
            continue;
        const TDateTime next = item->GetNextExecution();
        if (next <= -1)
            continue;
        if (!fNextItem || next < fNextExecution) {
            fNextItem = item;
            fNextExecution = next;
        }
    }
}

bool TEventList::CheckDue()
{
    TUpdateScope update(this);
    bool fired = false;
    if (fNextItem && fInstance) {
        const TDateTime now = fInstance->FakeNow();
        const TDateTime due = fNextItem->GetNextExecution();
        if (now >= fNextExecution && (due <= -1 || now < due)) {
            // The event changed since the list chose it (disabled, moved, expired) and the
            // list has not heard of it yet: choose again rather than fire it.
            Invalidate();
        } else if (now >= fNextExecution) {
            Ref<IEventListItem> item = fNextItem;
            if (fEnabled) {
                NotifyObserversWithData(QStringLiteral("EVENTLIST_EVENT"),
                    { QVariant::fromValue<qint64>(item->GetObjectID()), false });
                fired = true;
            }
            // The following execution from now on: an equal last execution alone would
            // commit no change and leave the event due.
            TUpdateScope itemUpdate(item.get());
            if (fired)
                item->SetLastExecution(now);
            item->Invalidate();
            itemUpdate.End();
            Invalidate();
        }
    }
    update.End();
    return fired;
}

void TEventList::ExecuteThreadProc()
{
    TSimpleThread* thread = TSimpleThread::Current();
    while (thread && !thread->Terminated()) {
        try {
            CheckDue();
        } catch (const std::exception& e) {
            qWarning("EventList ExecuteThread: %s", e.what());
        }
        thread->WaitForEvent(kCheckIntervalMs);
    }
}

void TEventList::HandleMessageEx(
    const Ref<IBaseMessage>& iMessage, std::int32_t iRemaining, bool iIsLast)
{
    TSerializableList::HandleMessageEx(iMessage, iRemaining, iIsLast);
    if (iMessage->GetMessageType() != kTimeCorrectionChange)
        return;
    for (std::int32_t i = 0; i < DoGetCount(); ++i)
        if (Ref<IUpdateObject> item = Supports<IUpdateObject>(DoGetListItem(i)))
            item->Invalidate();
    Invalidate();
}

Ref<ISerializable> TEventList::CreateItemFromClassName(
    const QList<Ref<IFactoryClass>>&, const QString&)
{
    return Ref<ISerializable>(static_cast<IEventListItem*>(NewObject<TEventListItem>(fInstance)));
}

QString TEventList::GetClassNameFromXML(const Ref<ISXMLNode>&)
{
    return QStringLiteral("Event");
}

void TEventList::AfterAdd(
    const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata, std::int32_t iIndex)
{
    TSerializableList::AfterAdd(iItem, iMetadata, iIndex);
    if (Ref<IUpdateObject> item = Supports<IUpdateObject>(iItem))
        item->SetSharedLock(fMutex);
}

void TEventList::LoadFromFile(const QString& iFilename)
{
    Ref<ISXMLDocument> document = CreateXMLDocFromFile(iFilename);
    Ref<ISXMLNode> root = document->GetDocumentElement();
    if (root->GetNodeName() == kEventListNode) {
        LoadFromXML(root);
        return;
    }
    Ref<ISXMLNodeList> children = root->GetChildNodes();
    for (int i = 0; i < children->GetCount(); ++i) {
        Ref<ISXMLNode> child = children->GetItem(i);
        if (child->GetNodeName() == kEventListNode)
            LoadFromXML(child);
    }
}
