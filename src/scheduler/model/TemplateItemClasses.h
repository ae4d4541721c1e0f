#pragma once

// The kinds of hour-template positions, registered with the factory under IDBTemplateItem
// in the order the scheduler and the editors list them.

#include "core/Interface.h"

class IFactory;

void RegisterTemplateItemClasses(const Ref<IFactory>& iFactory);
