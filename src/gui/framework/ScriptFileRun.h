#pragma once

// Running a script file the user picks, as the windows' "Run Script..." actions do: the open
// dialog "Run Script" in the remembered script folder, then the scripting module runs the
// file on a pool thread (a script may run for long) with the window's playlist as its
// current playlist. A compile or run error comes back to the window's thread as "Error
// running script: %s". Main thread only.

#include "core/Interface.h"

#include <functional>

class IInstanceData;
class IPlaylist;
class IScriptingModule;
class QObject;
class QString;
class QWidget;

// The loaded scripting module; null when the program runs without one.
Ref<IScriptingModule> FindScriptingModule(const Ref<IInstanceData>& iInstance);

// Runs the file; false when there is no scripting module. The error box is owned by
// iOwner, and is left out when iContext has gone by the time the script ends.
bool RunScriptFile(QObject* iContext, QWidget* iOwner, const Ref<IInstanceData>& iInstance,
    const QString& iFilename, const Ref<IPlaylist>& iPlaylist);

// The open dialog, then RunScriptFile with the playlist iPlaylist gives at that moment
// (it may give none).
void ChooseAndRunScriptFile(QObject* iContext, QWidget* iOwner, const Ref<IInstanceData>& iInstance,
    const std::function<Ref<IPlaylist>()>& iPlaylist);
