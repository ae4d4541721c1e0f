#include "app/ModuleList.h"

#include "app/ModuleAttributes.h"

#include "core/ClassInfo.h"
#include "core/CoreErrors.h"
#include "core/InstanceObject.h"

HRESULT TModuleList::QueryInterface(const TGUID& iIID, void** oObject)
{
    return QueryInterfaceOf<IModuleList>(this, iIID, oObject);
}

void TModuleList::Add(const Ref<IModule>& iModule)
{
    std::lock_guard guard(fLock);
    fModules.append(iModule);
}

std::int32_t TModuleList::GetCount()
{
    std::lock_guard guard(fLock);
    return static_cast<std::int32_t>(fModules.size());
}

Ref<IModule> TModuleList::GetItem(std::int32_t iIndex)
{
    std::lock_guard guard(fLock);
    if (iIndex < 0 || iIndex >= fModules.size())
        throw EListError(iIndex);
    return fModules[iIndex];
}

Ref<IModule> TModuleList::Find(const TGUID& iGUID, bool iForce)
{
    {
        std::lock_guard guard(fLock);
        for (const Ref<IModule>& module : fModules) {
            void* found = nullptr;
            if (module && module->QueryInterface(iGUID, &found) == S_OK && found) {
                // QueryInterface took a reference on the object (one count per object);
                // the list keeps its own.
                module->_Release();
                return module;
            }
        }
    }
    if (iForce)
        throw Exception(QStringLiteral("Module not found"));
    return {};
}

bool TModuleList::Contains(const TGUID& iGUID)
{
    return static_cast<bool>(Find(iGUID, false));
}

QList<TMainWindowOffer> TModuleList::MainWindowOffers() const
{
    return MainWindowOffersOf(RegisteredModuleClasses());
}

void TModuleList::CreateModules(const QList<TModuleClass>& iClasses,
    const Ref<IInstanceData>& iInstance, const std::function<void(TModuleClass iClass)>& iLoaded)
{
    for (TModuleClass moduleClass : iClasses) {
        Ref<IInterface> made = TInstanceObject::CreateInstance(*moduleClass, iInstance);
        Ref<IModule> module = Supports<IModule>(made);
        if (!module)
            throw EIntfCastError();
        if (iLoaded)
            iLoaded(moduleClass);
        Add(module);
    }
}

void TModuleList::InitializeModules()
{
    QList<Ref<IModule>> modules;
    {
        std::lock_guard guard(fLock);
        modules = fModules;
    }
    for (const Ref<IModule>& module : modules)
        module->InitializeClasses();
    for (const Ref<IModule>& module : modules)
        module->Initialize();
}

void TModuleList::FinalizeModules()
{
    QList<Ref<IModule>> modules;
    {
        std::lock_guard guard(fLock);
        modules = fModules;
    }
    for (qsizetype i = modules.size() - 1; i >= 0; --i)
        modules[i]->Finalize();
}

void TModuleList::Clear()
{
    QList<Ref<IModule>> modules;
    {
        std::lock_guard guard(fLock);
        modules.swap(fModules);
    }
}

QList<TMainWindowOffer> MainWindowOffersOf(const QList<TModuleClass>& iClasses)
{
    QList<TMainWindowOffer> offers;
    for (TModuleClass moduleClass : iClasses)
        for (const auto& attribute : moduleClass->Attributes())
            if (auto offer = dynamic_cast<const ProvidesMainWindowAttribute*>(attribute.get()))
                offers.append({ offer->fID, offer->fWindowClassType, offer->fPriority });
    return offers;
}
