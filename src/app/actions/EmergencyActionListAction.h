#pragma once

// The emergency variant of the nested-list action (identifier "EmergencyActionContainer"):
// a list runs it only after one of its ordinary actions failed; its nested list then
// starts in ordinary mode.

#include "app/actions/ActionListAction.h"

class TEmergencyActionListAction : public TActionListAction, public IEmergencyAction {
public:
    static const TClassInfo& ClassInfo();

    using TActionListAction::TActionListAction;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

protected:
    ~TEmergencyActionListAction() override = default;
};
