/*
 * Declares an action whose DoExecute is empty; Execute in TBaseAction still opens and ends the
 * update scope around it.
 */
#pragma once

// The action that does nothing (identifier "DummyAction").

#include "app/actions/BaseAction.h"

class TDummyAction : public TBaseAction, public IDummyAction {
public:
    static const TClassInfo& ClassInfo();

    using TBaseAction::TBaseAction;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

protected:
    ~TDummyAction() override = default;

    void DoExecute(std::int32_t, std::int32_t) override { }
};
