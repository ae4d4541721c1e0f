#include "core/ClassConfig.h"

#include <map>
#include <unordered_map>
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

TClassConfig& GetOrCreateRegisteredConfig(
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

} // namespace

TClassConfig& GetOrCreateClassConfig(
    const TClassInfo& iClass, TClassInfo::TConfigClass iConfigClass)
{
    // Every object construction asks: each thread remembers the configs it was given, which
    // stay until the program ends, and takes the monitor only for a class new to it.
    thread_local std::unordered_map<const TClassInfo*, TClassConfig*> tKnown;
    if (auto known = tKnown.find(&iClass); known != tKnown.end())
        return *known->second;
    TClassConfig& result = GetOrCreateRegisteredConfig(iClass, iConfigClass);
    tKnown.emplace(&iClass, &result);
    return result;
}
