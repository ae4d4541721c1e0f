#pragma once

// The actions of the application core that reach outside the playlists (a program command,
// a serial port, e-mail, mixer lines, downloads) and so need its services.

class IFactory;

// Registers them with kind IAction, priority 0.
void RegisterAppActionClasses(IFactory& iFactory);
