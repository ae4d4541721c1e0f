#pragma once

// Prompts of the main windows: switching the ON AIR mode (confirmed first when the
// instance asks for it) and showing each monitor's number on that monitor.
// Main thread only.

#include "core/Interface.h"

class IInstanceData;

// With the global option goOnAirConfirmation asks "Enter ON AIR mode?" or "Leave ON AIR
// mode?" (Yes the default) and changes nothing on No. False when the user said No.
bool SetOnAirModeConfirmed(const Ref<IInstanceData>& iInstance, bool iOn);

// "This is monitor %d." on every monitor in turn, its box's top left at the monitor's
// centre.
void IdentifyMonitors();
