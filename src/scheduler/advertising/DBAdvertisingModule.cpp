/*
 * Announces the advertising template item and the script plugin through the module's class
 * information, each under the interface it implements, and answers requests for the two
 * advertising interfaces. The module has no update logic or state of its own: a playlist update
 * goes straight to a free function, together with the module's instance.
 */
#include "scheduler/advertising/DBAdvertisingModule.h"

#include "scheduler/advertising/DBAdvertisingScriptPlugin.h"

#include "scheduler/DBAdvertisingTools.h"
#include "scheduler/model/AdvertisingDBTemplateItem.h"

#include "app/ModuleAttributes.h"
#include "core/ClassAttributes.h"
#include "scheduler/model/DBTemplateIntf.h"
#include "scripting/intf/ScriptIntf.h"

const TClassInfo& TDBAdvertisingModule::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TDBAdvertisingModule, TModule>("TDBAdvertisingModule",
            Attributes(ClassIDAttribute("DBAdvertising"),
                ClassDescriptionAttribute("Advertising Scheduler"),
                ProvidesClassAttribute(
                    IDBTemplateItem::IID, TAdvertisingDBTemplateItem::ClassInfo(), 0),
                ProvidesClassAttribute(
                    IScriptPlugin::IID, TDBAdvertisingScriptPlugin::ClassInfo(), 0)));
    return sInfo;
}

TDBAdvertisingModule::TDBAdvertisingModule(const Ref<IInstanceData>& iInstance)
    : TModule(iInstance)
{
}

TDBAdvertisingModule::~TDBAdvertisingModule() = default;

HRESULT TDBAdvertisingModule::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IDBAdvertisingModule, IAdvertisingModule>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TModule::QueryInterface(iIID, oObject);
}

// The leading :: is needed: inside the class the plain name finds this four-parameter method,
// which hides the free function with six. Counters and messages are filled through the caller's
// own variables.
void TDBAdvertisingModule::UpdatePlaylistAdvertising(const Ref<IPlaylist>& iPlaylist,
    std::int32_t& oInspected, std::int32_t& oChanged, QStringList& oMessages)
{
    ::UpdatePlaylistAdvertising(fInstance, iPlaylist, oInspected, oChanged, oMessages, nullptr);
}
