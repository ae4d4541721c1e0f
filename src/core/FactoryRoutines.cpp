/*
 * Picks a class from a list of factory classes, either by class ID or by priority. The first ends
 * in an exception when nothing fits, the second in a null reference that callers must expect.
 */
#include "core/FactoryRoutines.h"

#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceAccess.h"
#include "core/InstanceObjectIntf.h"

Ref<IInterface> CreateInstanceFromFactoryClasses(const Ref<IInstanceData>& iInstance,
    const QList<Ref<IFactoryClass>>& iClasses, const QString& iClassID)
{
    for (const Ref<IFactoryClass>& factoryClass : iClasses)
        if (factoryClass && factoryClass->SupportsClassID(iClassID))
            return factoryClass->CreateInstance(iInstance);
    throw Exception(QStringLiteral("Unknown class: %1").arg(iClassID));
}

Ref<IFactoryClass> GetTopPriorityFactoryClass(
    const Ref<IInstanceData>& iInstance, const TGUID& iKind)
{
    Ref<IFactoryClass> best;
    std::int32_t bestPriority = 0;
    for (const Ref<IFactoryClass>& factoryClass : InstanceFactory(iInstance)->GetClasses(iKind)) {
        const std::int32_t priority = factoryClass->GetClassPriority();
        // The strict comparison keeps the earlier of equals; testing best first lets a class with
        // a negative priority win too.
        if (!best || priority > bestPriority) {
            best = factoryClass;
            bestPriority = priority;
        }
    }
    return best;
}
