#pragma once

// The readers of other programs' daily logs (music schedulers, traffic systems), offered to
// the factory as playlist importers in the order of the file dialogs' filter list.

class IFactory;

void RegisterSchedulerImportClasses(IFactory& iFactory);
