/*
 * Loads, saves and runs the action lists kept as files under the instance's root folder. Loading
 * and saving take the path from the same function and so agree on it, and running goes through
 * loading.
 */
#include "app/actions/StandardActionList.h"

#include "app/actions/ActionClasses.h"
#include "app/actions/ActionsIntf.h"

#include "core/Exception.h"
#include "core/InstanceDataIntf.h"
#include "core/SystemLogIntf.h"
#include "core/Translate.h"

#include <QFileInfo>

Ref<IActionList> LoadStandardActionList(
    const Ref<IInstanceData>& iInstance, TStandardActionList iList, bool* oLoadFailed)
{
    // Cleared before the first return, so that a missing file also leaves a defined false.
    if (oLoadFailed)
        *oLoadFailed = false;
    Ref<IActionList> result = NewActionList(iInstance);
    const QString filename = StandardActionListFileName(iInstance->GetRootFolder(), iList);
    if (!QFileInfo::exists(filename))
        return result;
    try {
        // Only Exception and its descendants become a warning; anything else thrown here reaches
        // the caller.
        result->LoadFromFile(filename);
    } catch (const Exception& e) {
        if (oLoadFailed)
            *oLoadFailed = true;
        if (Ref<ISystemLog> log = iInstance->GetSystemLog())
            log->Log(lcWarning, _("Error loading %1: %2").arg(filename, e.Message()), {}, false);
    }
    return result;
}

void SaveStandardActionList(const Ref<IInstanceData>& iInstance, TStandardActionList iList,
    const Ref<IActionList>& iActions)
{
    iActions->SaveToFile(StandardActionListFileName(iInstance->GetRootFolder(), iList));
}

void RunStandardActionList(const Ref<IInstanceData>& iInstance, TStandardActionList iList)
{
    LoadStandardActionList(iInstance, iList)->ExecuteAsync(0, 0);
}
