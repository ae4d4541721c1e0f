#include "app/ExecuteCommandAction.h"

#include "app/RemoteControllerIntf.h"
#include "core/ClassAttributes.h"
#include "core/Exception.h"
#include "core/InstanceDataIntf.h"
#include "core/PersistentAttributes.h"
#include "core/Translate.h"

const TClassInfo& TExecuteCommandAction::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TExecuteCommandAction, TBaseAction>("TExecuteCommandAction",
            Attributes(ClassIDAttribute("ExecuteCommand"), ClassCategoryAttribute("Miscellaneous"),
                ClassDescriptionAttribute("Execute command"),
                PersistentFields(Field(
                    &TExecuteCommandAction::fCommand, PersistentStringAttribute("Command", "")))));
    return sInfo;
}

HRESULT TExecuteCommandAction::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IExecuteCommandAction>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseAction::QueryInterface(iIID, oObject);
}

QString TExecuteCommandAction::DoGetCaption()
{
    return QStringLiteral("%1 (%2)").arg(TBaseAction::DoGetCaption(), ReadField(fCommand));
}

void TExecuteCommandAction::DoExecute(std::int32_t, std::int32_t iTimeOffset)
{
    QString text = ExpandVariables(fCommand, iTimeOffset, false);
    Ref<IRemoteController> remote = fInstance ? fInstance->GetRemoteController() : nullptr;
    if (!remote)
        throw Exception(_("%1 is not available").arg(QStringLiteral("IRemoteController")));
    remote->ExecuteCommand(text);
}
