#pragma once

// The classes of the configuration program's family that the class factory offers: the
// dialog of a standard attribute (kind IConfigFormAdapter) and the pages
// "GUI\Screen Objects", "Advanced\Backup/Restore" and "Advanced\Upgrade" (kind
// IConfigPageAdapter). The run modes that configure install it. Main thread, before the
// instance starts.

class IFactory;

void RegisterConfigProgramClasses(IFactory& iFactory);
