#include "core/InstanceDataIntf.h"
#include "gui/framework/GUILog.h"

#include "core/SystemLogEntry.h"

void LogGUIWarning(const Ref<IInstanceData>& iInstance, const QString& iText)
{
    if (!iInstance)
        return;
    if (Ref<ISystemLog> log = iInstance->GetSystemLog())
        log->Log(lcWarning, iText, {}, false);
}
