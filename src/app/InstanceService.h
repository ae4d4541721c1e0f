#pragma once

// The base of the instance's services (app/InstanceServiceIntf.h): a service handed out
// as interface T. Create makes the object with the creator given (none: the service is
// registered, but this build has no object for it); the other steps do nothing. A service
// with steps of its own derives from it and overrides them.
//
//   services.Install(MakeInstanceService<IRecycleBinPlaylist>("IRecycleBinPlaylist",
//       [](const Ref<IInstanceData>& iInstance) { return ...; }));

#include "app/InstanceServiceIntf.h"

#include "core/InterfacedObject.h"

#include <QString>

#include <functional>
#include <utility>

class IConfigObjectList;

// The Load step of a configured list: the list takes the numbered sections iPrefix0,
// iPrefix1 ... of iCategory and replaces its objects (those of an active list start at
// once). Nothing happens without a list or a configuration store.
void LoadConfiguredList(const Ref<IInstanceData>& iInstance, const Ref<IConfigObjectList>& iList,
    const QString& iCategory, const QString& iPrefix);

template <class T> class TInstanceService : public TInterfacedObject, public IInstanceService {
public:
    using TCreator = std::function<Ref<T>(const Ref<IInstanceData>& iInstance)>;

    TInstanceService(const char* iName, TCreator iCreator)
        : fName(iName)
        , fCreator(std::move(iCreator))
    {
    }

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<IInstanceService>(this, iIID, oObject);
    }
    TGUID GetServiceIID() override { return T::IID; }
    const char* GetServiceName() override { return fName; }
    Ref<IInterface> Create(const Ref<IInstanceData>& iInstance) override
    {
        return fCreator ? Ref<IInterface>(fCreator(iInstance)) : Ref<IInterface>();
    }
    void SetUp(const Ref<IInstanceData>&) override { }
    void Load(const Ref<IInstanceData>&) override { }
    void Activate(const Ref<IInstanceData>&) override { }
    void Deactivate(const Ref<IInstanceData>&) override { }
    void Free(const Ref<IInstanceData>&) override { }

private:
    const char* fName;
    TCreator fCreator;
};

template <class T>
Ref<IInstanceService> MakeInstanceService(
    const char* iName, typename TInstanceService<T>::TCreator iCreator = {})
{
    return Ref<IInstanceService>(new TInstanceService<T>(iName, std::move(iCreator)));
}
