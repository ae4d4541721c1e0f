#pragma once

// The scripting module as the units below the script host see it: they find it through
// the module list (forced) and hand it a script to run.

#include "core/Interface.h"
#include "core/ModuleListIntf.h"

#include <QString>

class IConfigObjectList;
class IPlaylist;

// The scripting module (the script host); found through the module list, forced.
class IScriptingModule : public virtual IModule {
public:
    static constexpr TGUID IID = TGUID::FromString("{A7F3D5E2-1B94-4C6A-8E0D-92C6B4F1A738}");

    // Loads, compiles and runs the script (a relative name is the configured script
    // folder's) with iCurrentPlaylist as its current playlist (none may be given); compile
    // and run errors are raised.
    virtual void RunScript(const QString& iFilename, const QString& iParameters,
        const Ref<IPlaylist>& iCurrentPlaylist)
        = 0;
    // The background scripts (configuration category "scripting", sections
    // "NotificationScript0" ...).
    virtual Ref<IConfigObjectList> GetNotificationScripts() = 0;
};
