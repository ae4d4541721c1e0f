/*
 * Answers interface queries for notification plugins and reads message data by position;
 * interfaces it does not match itself are left to TUpdateObject.
 */
#include "scripting/intf/BaseNotificationScriptPlugin.h"

#include "core/BaseMessage.h"

const TClassInfo& TBaseNotificationScriptPlugin::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBaseNotificationScriptPlugin, TUpdateObject>(
        "TBaseNotificationScriptPlugin");
    return sInfo;
}

HRESULT TBaseNotificationScriptPlugin::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<INotificationScriptPlugin>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

QVariant TBaseNotificationScriptPlugin::DataAt(const Ref<IBaseMessage>& iMessage, int iIndex)
{
    // With two values in the message, index 1 is read and index 2 gives the invalid QVariant.
    return iIndex < iMessage->GetDataCount() ? iMessage->GetData(iIndex) : QVariant();
}
