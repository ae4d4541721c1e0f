#pragma once

// How the action classes of the application core reach the class factory, and how an
// object that owns an action list makes it.

#include "core/Interface.h"

class IActionList;
class IFactory;
class IInstanceData;

// Registers the nested-list, emergency and dummy actions with kind IAction, priority 0.
void RegisterActionClasses(IFactory& iFactory);

// A new empty action list: the factory's, or a plain TActionList when the instance has
// no factory (yet) or its factory makes none. Never null.
Ref<IActionList> NewActionList(const Ref<IInstanceData>& iInstance);

// A new TActionList of the instance, for the factory's creator.
Ref<IActionList> CreateTActionList(const Ref<IInstanceData>& iInstance);
