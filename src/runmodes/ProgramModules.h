#pragma once

// The feature modules of the program, registered in their fixed order: core, audio engine,
// external DSP, silence detector, mixdown, encoder, database lite, database pro, MIDI,
// miscellaneous databases, core remotes, layout and skin, core GUI, aircheck recorder,
// scripting, playout, database client, database server, database importer, database
// advertising, database reports, voice tracking, voice-tracking cartwall, cartwall, the
// consoles, playlist import filters. A module joins the list when its subsystem is built;
// the order is that of module creation, initialization and command lists everywhere.

// Registers every built module class once (main thread, before the instance exists).
void RegisterProgramModules();
