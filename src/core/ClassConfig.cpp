#include "core/ClassConfig.h"

#include <map>
#include <memory>
#include <mutex>

void TClassConfig::ProcessAttribute(const TCustomAttribute&) { }

void TClassConfig::ProcessAttributes()
{
    ForEachClassAttributeRootFirst(
        *fClass, [this](const TCustomAttribute& a) { ProcessAttribute(a); });
}

namespace {

// Owns every config until the program ends. Re-entrant, so that building one config may
// ask for another.
struct TClassConfigRegistry {
    std::recursive_mutex fMonitor;
    std::map<const TClassInfo*, std::unique_ptr<TClassConfig>> fConfigs;
};

TClassConfigRegistry& Registry()
{
    static TClassConfigRegistry sRegistry;
    return sRegistry;
}

} // namespace

TClassConfig& GetOrCreateClassConfig(
    const TClassInfo& iClass, TClassInfo::TConfigClass iConfigClass)
{
    auto& registry = Registry();
    std::lock_guard guard(registry.fMonitor);
    auto it = registry.fConfigs.find(&iClass);
    if (it != registry.fConfigs.end())
        return *it->second;
    std::unique_ptr<TClassConfig> config(
        iConfigClass ? iConfigClass(iClass) : new TClassConfig(iClass));
    config->ProcessAttributes();
    TClassConfig& result = *config;
    registry.fConfigs[&iClass] = std::move(config);
    return result;
}
