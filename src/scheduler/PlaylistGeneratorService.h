#pragma once

// Installs the music scheduler as the database's playlist generator: each call makes a
// generator for the database and station (reference slot 0, no log file) and generates
// one hour at slot 0.

void InstallPlaylistGeneratorService();
