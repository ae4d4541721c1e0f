#pragma once

// TBaseDBAction: an action that works on a music database of this system (not a foreign
// library); the parent of the scheduler's actions.

#include "playout/actions/DatabaseActions.h"

class IDBAction : public virtual IDatabaseAction {
public:
    static constexpr TGUID IID = TGUID::FromString("{E94D3D18-BAC4-427D-906B-E931F755716F}");
};

class TBaseDBAction : public TBaseDatabaseAction, public virtual IDBAction {
public:
    static const TClassInfo& ClassInfo();

    using TBaseDatabaseAction::TBaseDatabaseAction;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

protected:
    ~TBaseDBAction() override = default;
};
