#pragma once

// The feature modules of the program, registered in their fixed order: core, audio engine,
// external DSP, silence detector, mixdown, encoder, database lite, database pro, MIDI,
// miscellaneous databases, core remotes, layout and skin, core GUI, aircheck recorder,
// scripting, playout, database client, database server, database importer, database
// advertising, database reports, voice tracking, voice-tracking cartwall, cartwall, the
// three consoles, the networked console, playlist import filters: 29 classes. A module
// whose classes other units register with the factory is still registered here, under its
// identifier. The order is that of module creation, initialization and command lists
// everywhere, of the module list's Find (the first module with the interface) and of the
// run modes that modules offer (the first of equal priority).

// Registers every built module class once (main thread, before the instance exists).
void RegisterProgramModules();
