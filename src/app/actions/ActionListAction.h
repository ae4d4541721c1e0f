#pragma once

// The action that runs a nested action list (identifier "ActionContainer"). The nested
// list is stored as the element "Actions", left out while it is empty. It runs with the
// same default playlist and with the action's own time offset added to the one it was
// given, so nested actions see the offsets of all enclosing lists summed up. The nested
// list handles its own failures; the action itself never fails because of them.
//
// Threads: as every action; the nested list runs on the thread that runs this action.

#include "app/actions/BaseAction.h"

class TActionListAction : public TBaseAction, public IActionListAction {
public:
    static const TClassInfo& ClassInfo();

    explicit TActionListAction(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    Ref<IActionList> GetActionList() override;

protected:
    ~TActionListAction() override = default;

    void DoExecute(std::int32_t iDefaultPlaylist, std::int32_t iTimeOffset) override;

private:
    Ref<IActionList> fActionList;
};
