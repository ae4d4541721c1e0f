#pragma once

// The scheduler's actions, registered with the factory under the action kind.

class IFactory;

void RegisterSchedulerActionClasses(IFactory& iFactory);
