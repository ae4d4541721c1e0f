/*
 * Reads a set of scheduler options from on/off configuration values, one per option key, with
 * iDefaults as the fallback.
 */
#include "db/intf/DBSchedulerOptions.h"

#include "core/ConfigIntf.h"

template <> const TEnumTypeInfo& EnumTypeInfo<TDBSchedulerOption>()
{
    static const TEnumTypeInfo kInfo { "TDBSchedulerOption", "dbso", { "dbsoDummy" }, {}, {} };
    return kInfo;
}

TDBSchedulerOptions ReadSchedulerOptions(
    const Ref<IConfigValues>& iValues, TDBSchedulerOptions iDefaults)
{
    // Starts empty rather than from iDefaults, because the loop only adds: an option that is on by
    // default but configured off must stay out.
    TDBSchedulerOptions result;
    for (int i = 0; i < TEnum<TDBSchedulerOption>::Count(); ++i) {
        const TDBSchedulerOption option = TEnum<TDBSchedulerOption>::FromOrd(i);
        if (iValues->ReadOnOff(
                TEnum<TDBSchedulerOption>::ToKey(option), iDefaults.Contains(option)))
            result.Include(option);
    }
    return result;
}
