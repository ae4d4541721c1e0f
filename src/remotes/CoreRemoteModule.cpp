/*
 * Describes the module to the class system: its ID and description, and the remote classes it
 * provides under IRemote::IID. A remote class becomes part of this module by including its header
 * and adding a ProvidesClassAttribute entry here.
 */
#include "remotes/CoreRemoteModule.h"

#include "remotes/HotkeyRemote.h"
#include "remotes/IOWarriorRemote.h"
#include "remotes/JoystickRemote.h"
#include "remotes/K8055Remote.h"
#include "remotes/SerialRemote.h"
#include "remotes/SystemHotkeyRemote.h"

#include "app/ModuleAttributes.h"
#include "core/ClassAttributes.h"

const TClassInfo& TCoreRemoteModule::ClassInfo()
{
    // Built on the first call and kept for the life of the process; the remotes' own ClassInfo
    // calls run during that construction, so none of them may call back into this one.
    static const TClassInfo sInfo = TClassInfo::Of<TCoreRemoteModule, TModule>("TCoreRemoteModule",
        Attributes(ClassIDAttribute("CoreRemote"),
            ClassDescriptionAttribute("Core remote mechanisms"),
            ProvidesClassAttribute(IRemote::IID, THotkeyRemote::ClassInfo(), 0),
            ProvidesClassAttribute(IRemote::IID, TSystemHotkeyRemote::ClassInfo(), 0),
            ProvidesClassAttribute(IRemote::IID, TIOWarriorRemote::ClassInfo(), 0),
            ProvidesClassAttribute(IRemote::IID, TJoystickRemote::ClassInfo(), 0),
            ProvidesClassAttribute(IRemote::IID, TK8055Remote::ClassInfo(), 0),
            ProvidesClassAttribute(IRemote::IID, TSerialRemote::ClassInfo(), 0)));
    return sInfo;
}
