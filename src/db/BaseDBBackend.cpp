#include "db/BaseDBBackend.h"

#include "core/ClassAttributes.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"
#include "core/UpdateScope.h"

const TClassInfo& TBaseDBBackend::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBaseDBBackend, TUpdateObject>("TBaseDBBackend", Attributes());
    return sInfo;
}

HRESULT TBaseDBBackend::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IDBBackend>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

Ref<IPersistentStorage> TBaseDBBackend::ProcessRequest(
    const TDBRequest& iRequest, IProgressIndicator* iProgress)
{
    TUpdateScope update(this);
    Ref<IPersistentStorage> answer = DoProcessRequest(iRequest, iProgress);
    update.End();
    return answer;
}

Ref<IPersistentStorage> TBaseDBBackend::ProcessRequest2(
    const QString& iMethod, const QString& iPath, const QString& iStation)
{
    TDBRequest request;
    request.APIVersion = 1;
    request.Method = iMethod;
    request.Document = iPath;
    request.Station = iStation;
    return ProcessRequest(request, nullptr);
}

bool TBaseDBBackend::IsConnectionAlive()
{
    return true;
}
