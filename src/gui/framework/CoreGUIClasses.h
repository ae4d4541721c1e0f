#pragma once

// The GUI classes of the core that the core GUI module registers with the class factory,
// in the order the factory lists them within each kind. Only classes that are built are
// named here (the action form; the remote control console as a helper window); the
// configuration forms of single actions, browsers, configuration pages,
// item-property pages and cue editors join the table as they are built. The screen
// objects, which live in the window families above the framework, are registered by
// their family's own call (the tool windows' RegisterToolWindowClasses), which the run
// modes install beside this one. Main thread only.

class IFactory;

void RegisterCoreGUIClasses(IFactory& iFactory);
