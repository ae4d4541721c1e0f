#pragma once

// The installer calls of the units below the windows, in one place: what every run mode's
// instance is made of. Into the service table: the recycle bin, the serial-port manager,
// the file manager and the audio device lists and routings (in place of the table's empty
// defaults). Into the factory's creators: the playlists, items and file import of the
// playlist model. Into the factory, before the instance initializes: the playlist items,
// the native playlist formats, the actions on playlists on air, the item-log outputs, the
// kinds of hour-template positions and the screen objects of the tool-window family.
// Process-wide: the creators of the items' clock-keeping audio sources.
//
// Main thread, before the instance is created.

class TInstanceAssembly;

void InstallUnitServices(TInstanceAssembly& ioAssembly);
