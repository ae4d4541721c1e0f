#pragma once

// Lookups among registered factory classes. Any thread: the factory locks its registry.

#include "core/Interface.h"

#include <QList>
#include <QString>

class IFactoryClass;
class IInstanceData;

// An object of the first class in list order that supports iClassID, made with the
// instance; Exception "Unknown class: %s" when none does.
Ref<IInterface> CreateInstanceFromFactoryClasses(const Ref<IInstanceData>& iInstance,
    const QList<Ref<IFactoryClass>>& iClasses, const QString& iClassID);

// The kind's class of the highest priority, the earlier in the registry's order among
// equals; none for a kind without classes.
Ref<IFactoryClass> GetTopPriorityFactoryClass(
    const Ref<IInstanceData>& iInstance, const TGUID& iKind);
