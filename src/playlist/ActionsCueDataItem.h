#pragma once

// The action marker (class identifier "Actions"): an action list that runs when playback
// of the item reaches the marker's position. Its list is stored as the element "Actions",
// left out while it is empty; its parameter text is the captions of its actions.
//
// Threads: any thread, under the lock of the list that holds the marker. ExecuteActions
// only starts a copy of the list on a thread of its own, so the audio source's worker that
// reaches the marker never waits for the actions.

#include "playlist/BaseCueDataItem.h"

class IFactory;

class TActionsCueDataItem : public TBaseCueDataItem, public IActionsCueDataItem {
public:
    static const TClassInfo& ClassInfo();

    explicit TActionsCueDataItem(const Ref<IInstanceData>& iInstance, double iPosition = 0);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    Ref<IActionList> GetActions() override;
    void ExecuteActions(std::int32_t iPlaylist) override;

    // Registers the marker with the kinds ICueDataItem and IAddableCueDataItem, priority 0.
    static void Register(IFactory& iFactory);

protected:
    ~TActionsCueDataItem() override = default;

    QString DoGetParameters() override;

private:
    Ref<IActionList> fActions;
};
