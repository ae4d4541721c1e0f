/*
 * Gives typed access to a plugin chain whose storage and general list behaviour come from the base
 * class. The class attributes name the XML node and the list and item interfaces used for
 * persistence.
 */
#include "audio/BassStreamDSPPluginList.h"

#include "core/CoreErrors.h"
#include "core/PersistentAttributes.h"
#include "core/SerializableList.h"
#include "core/UpdateScope.h"

const TClassInfo& TBassStreamDSPPluginList::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBassStreamDSPPluginList, TBaseBassDSPPluginList>(
            "TBassStreamDSPPluginList",
            Attributes(PersistentXMLNodeNameAttribute("StreamDSPPlugins"),
                SerializableListGUIDsAttribute(
                    IBassStreamDSPPluginList::IID, IBassStreamDSPPlugin::IID)));
    return sInfo;
}

HRESULT TBassStreamDSPPluginList::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IBassStreamDSPPluginList>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseBassDSPPluginList::QueryInterface(iIID, oObject);
}

Ref<IBassStreamDSPPlugin> TBassStreamDSPPluginList::GetStreamItem(std::int32_t iIndex)
{
    // The read scope spans the index check and the fetch, so the count cannot change between them.
    TReadScope read(this);
    CheckIndex(iIndex, DoGetCount());
    Ref<IBassStreamDSPPlugin> plugin = Supports<IBassStreamDSPPlugin>(DoGetListItem(iIndex));
    // An item without the stream interface raises a cast error, so callers never receive null.
    if (!plugin)
        throw EIntfCastError();
    return plugin;
}
