/*
 * Compares a command text with a fixed chain of words and calls the matching host method, keeping
 * no state between calls. The comparison is case-sensitive, and an unmatched text returns false so
 * that the caller can tell it was not handled.
 */
#include "gui/playout/mainform/MainFormCommands.h"

#include "gui/framework/BuiltInIcons.h"

#include "core/SystemLogIntf.h"

#include "core/InstanceDataIntf.h"

TMainFormCommands::TMainFormCommands(const Ref<IInstanceData>& iInstance)
    : fInstance(iInstance)
{
}

TMainFormCommands::~TMainFormCommands() = default;

bool TMainFormCommands::Execute(const QString& iCommand, IMainFormCommandHost& iHost) const
{
    if (iCommand == QLatin1String("BROWSER SHOW"))
        iHost.SetBrowserVisibility(IMainFormCommandHost::bvShow);
    else if (iCommand == QLatin1String("BROWSER HIDE"))
        iHost.SetBrowserVisibility(IMainFormCommandHost::bvHide);
    else if (iCommand == QLatin1String("BROWSER SHOW/HIDE"))
        iHost.SetBrowserVisibility(IMainFormCommandHost::bvToggle);
    else if (iCommand == QLatin1String("EVENTSCHEDULER SHOW"))
        iHost.ShowEventScheduler();
    else if (iCommand == QLatin1String("VT OPEN")) {
        // In an inactive window the word does nothing but still counts as handled, so the result
        // is true.
        if (iHost.IsActiveMainWindow())
            iHost.OpenVoiceTracking();
    } else if (iCommand.startsWith(QLatin1String("SHOWMESSAGE "))) {
        // The text runs to the end, line breaks and all.
        iHost.ShowMessage(iCommand.mid(12));
    } else if (iCommand == QLatin1String("DEBUG IMAGES")) {
        const Ref<ISystemLog> log = fInstance->GetSystemLog();
        for (const QString& name : BuiltInIconNames())
            log->Log(lcDebug, name, {}, false);
    } else
        return false;
    return true;
}
