#include "playout/actions/RunScriptAction.h"

#include "playlist/ItemRoutines.h"

#include "core/ClassAttributes.h"
#include "core/FileRoutines.h"

const TClassInfo& TRunScriptAction::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TRunScriptAction, TBaseFileAction>("TRunScriptAction",
            Attributes(ClassIDAttribute("RunScript"), ClassCategoryAttribute("Miscellaneous"),
                ClassDescriptionAttribute("Run script")));
    return sInfo;
}

QString TRunScriptAction::DoGetFilter()
{
    return GetScriptFileFilter();
}

void TRunScriptAction::DoExecute(std::int32_t, std::int32_t iTimeOffset)
{
    RunScript(fInstance, ExpandVariables(GetFilename(), iTimeOffset, false), QString());
}
