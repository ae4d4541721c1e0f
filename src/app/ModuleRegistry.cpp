#include "app/ModuleRegistry.h"

#include <mutex>

namespace {

std::mutex& RegistryLock()
{
    static std::mutex sLock;
    return sLock;
}

QList<TModuleClass>& Registry()
{
    static QList<TModuleClass> sClasses;
    return sClasses;
}

} // namespace

void RegisterModule(TModuleClass iClass, TModuleClass iClass2)
{
    std::lock_guard guard(RegistryLock());
    if (iClass)
        Registry().append(iClass);
    if (iClass2)
        Registry().append(iClass2);
}

QList<TModuleClass> RegisteredModuleClasses()
{
    std::lock_guard guard(RegistryLock());
    return Registry();
}

void ClearRegisteredModuleClasses()
{
    std::lock_guard guard(RegistryLock());
    Registry().clear();
}
