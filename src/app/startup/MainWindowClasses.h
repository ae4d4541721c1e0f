#pragma once

// The main-window classes of the run modes, declared with their class attributes. A
// class makes no window (its Create is empty) while its run mode is not built: start-up
// then says so and ends the program with exit code 2. A run mode that is built offers a
// class of its own, derived from the declared one, whose Create makes its window.

#include "app/startup/BaseMainWindow.h"

extern const TMainWindowClassInfo TBasePlayoutMainWindowClass;
extern const TMainWindowClassInfo TPlayoutMainWindowClass;
extern const TMainWindowClassInfo TDesignerMainWindowClass;
extern const TMainWindowClassInfo TConfigMainWindowClass;
extern const TMainWindowClassInfo TTagMainWindowClass;
extern const TMainWindowClassInfo TDBMainWindowClass;
extern const TMainWindowClassInfo TDBServerMainWindowClass;
extern const TMainWindowClassInfo TDBImporterMainWindowClass;
extern const TMainWindowClassInfo TVTMainWindowClass;
