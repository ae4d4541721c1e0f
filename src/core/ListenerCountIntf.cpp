/*
 * Walks from the instance to its module list and on to the module that counts listeners, passing
 * empty references along instead of dereferencing them; a missing link ends in 0, as a standard
 * exception does.
 */
#include "core/ListenerCountIntf.h"

#include "core/InstanceDataIntf.h"
#include "core/ModuleListIntf.h"

#include <exception>

std::int32_t InstanceListenerCount(const Ref<IInstanceData>& iInstance)
{
    try {
        const Ref<IModuleList> modules = iInstance ? iInstance->GetModules() : Ref<IModuleList>();
        const Ref<IListenerCount> count = Supports<IListenerCount>(
            modules ? modules->Find(IListenerCount::IID, false) : Ref<IModule>());
        return count ? count->GetListenerCount() : 0;
    } catch (const std::exception&) {
        // No module list (yet): no listeners to count.
        return 0;
    }
}
