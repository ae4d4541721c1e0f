#pragma once

// How the actions on playlists on air reach the class factory.

class IFactory;

// Registers the file, stream, network-file, playlist-file, automation and database
// playlist and run-script actions with kind IAction, priority 0.
void RegisterPlayoutActionClasses(IFactory& iFactory);
