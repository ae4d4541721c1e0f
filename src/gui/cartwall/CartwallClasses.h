#pragma once

// The cartwall family's classes for the class factory: the cartwall window (by its class
// name "TCartwallForm"), which the main form creates through the factory. The run modes
// that show the cartwall install this call. Main thread only.

class IFactory;

void RegisterCartwallClasses(IFactory& iFactory);

// The classes the cartwall module registers: the cart and trigger configuration forms and
// the cartwall's configuration pages.
void RegisterCartwallModuleClasses(IFactory& iFactory);
