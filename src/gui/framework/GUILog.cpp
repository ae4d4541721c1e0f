/*
 * Writes a warning to an instance's system log, dropping the text when instance or log is null.
 */
#include "core/InstanceAccess.h"
#include "core/SystemLogIntf.h"
#include "gui/framework/GUILog.h"

#include "core/SystemLogEntry.h"

void LogGUIWarning(const Ref<IInstanceData>& iInstance, const QString& iText)
{
    if (!iInstance)
        return;
    if (Ref<ISystemLog> log = InstanceSystemLog(iInstance))
        log->Log(lcWarning, iText, {}, false);
}
