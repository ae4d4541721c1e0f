#pragma once

// TEventList: the scheduled events (TEventListItem) with the worker thread that fires
// them. The list keeps the event with the earliest next execution; the worker "EventList
// ExecuteThread" checks every 100 ms and, once the instance's clock (FakeNow) has reached
// that time, posts "EVENTLIST_EVENT" (values: the event's object ID, false) to the list's
// observers and sets the event's last execution, which makes it compute its following one.
// At most one event fires per check; events due together fire in list order, one per
// check. An event that changed since the list chose it (disabled, say) is checked again
// at its own next execution before it fires, so a change never lets it fire. The list
// runs no actions: the playout engine observes it and runs them.
//
// Occurrences in the past are never caught up: loading, starting and a change of the
// instance's time correction make every event compute its next execution from now. While
// the list is disabled, an event that falls due is passed over (it computes its following
// execution) and nothing is posted.
//
// Stored as "EventList" with one "Event" element per event; LoadFromFile also reads a
// document whose root holds "EventList" elements (the last one wins).
//
// Threads: the worker holds the list's update lock while it checks and fires, and the
// events share that lock, so editing an event waits for a check and vice versa. Observers
// get "EVENTLIST_EVENT" on their own queues, never on the worker.

#include "app/EventListIntf.h"

#include "core/SerializableList.h"

#include <memory>

class TSimpleThread;

class TEventList : public TSerializableList, public IEventList {
public:
    static const TClassInfo& ClassInfo();

    explicit TEventList(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    Ref<IEventListItem> GetItem(std::int32_t iIndex) override;
    TDateTime GetNextExecution() override { return ReadField(fNextExecution); }
    Ref<IEventListItem> GetNextItem() override { return ReadField(fNextItem); }
    bool GetEnabled() override { return ReadField(fEnabled); }
    void SetEnabled(bool iValue) override { UpdateFieldDefault(fEnabled, iValue); }

    void LoadFromFile(const QString& iFilename) override;

    // One check of the worker: fires the next event when it is due. True when it posted.
    bool CheckDue();

protected:
    ~TEventList() override;

    void AfterConstruction() override;
    void IncUpdateState() override;
    void HandleMessageEx(
        const Ref<IBaseMessage>& iMessage, std::int32_t iRemaining, bool iIsLast) override;
    Ref<ISerializable> CreateItemFromClassName(
        const QList<Ref<IFactoryClass>>& iClasses, const QString& iClassName) override;
    QString GetClassNameFromXML(const Ref<ISXMLNode>& iNode) override;
    void AfterAdd(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
        std::int32_t iIndex) override;

private:
    void ExecuteThreadProc();

    bool fEnabled = true;
    TDateTime fNextExecution = -1;
    Ref<IEventListItem> fNextItem;
    std::unique_ptr<TSimpleThread> fExecuteThread;
};
