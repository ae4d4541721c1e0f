#pragma once

// TBaseDBBackend: the base of the backends. A backend serves one request at a time:
// ProcessRequest holds the backend's re-entrant update lock for the whole request, so
// requests from several threads run one after the other, a route that asks the same
// backend again from inside DoProcessRequest does not block itself, and the lock is
// released also when the route raises (the exception reaches the caller unchanged).
// Callers that need requests in parallel use separate backend objects.

#include "core/UpdateObject.h"
#include "db/intf/DatabaseIntf.h"

class TBaseDBBackend : public TUpdateObject, public virtual IDBBackend {
public:
    static const TClassInfo& ClassInfo();

    using TUpdateObject::TUpdateObject;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // any thread
    Ref<IPersistentStorage> ProcessRequest(
        const TDBRequest& iRequest, IProgressIndicator* iProgress) override;
    Ref<IPersistentStorage> ProcessRequest2(
        const QString& iMethod, const QString& iPath, const QString& iStation) override;
    Ref<IDBPermissions> GetPermissions() override = 0;
    // True here; a backend with a real connection answers for it.
    bool IsConnectionAlive() override;

protected:
    ~TBaseDBBackend() override = default;

    // The route table of a concrete backend; runs under the backend's lock.
    virtual Ref<IPersistentStorage> DoProcessRequest(
        const TDBRequest& iRequest, IProgressIndicator* iProgress)
        = 0;
};
