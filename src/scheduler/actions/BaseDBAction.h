#pragma once

// TBaseDBAction: an action that works on a music database of this system (not a foreign
// library); the parent of the scheduler's actions.

#include "scheduler/actions/intf/DBActionIntf.h"

class TBaseDBAction : public TBaseDatabaseAction, public virtual IDBAction {
public:
    static const TClassInfo& ClassInfo();

    using TBaseDatabaseAction::TBaseDatabaseAction;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

protected:
    ~TBaseDBAction() override = default;
};
