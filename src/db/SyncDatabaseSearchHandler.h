#pragma once

// TSyncDatabaseSearchHandler: the handler of a search that was complete when it returned;
// it is never active.

#include "core/UpdateObject.h"
#include "db/intf/DatabaseSearchHandlerIntf.h"

class TSyncDatabaseSearchHandler : public TUpdateObject, public virtual IDatabaseSearchHandler {
public:
    static const TClassInfo& ClassInfo();

    explicit TSyncDatabaseSearchHandler(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    bool IsActive() override { return false; }

protected:
    ~TSyncDatabaseSearchHandler() override = default;
};
