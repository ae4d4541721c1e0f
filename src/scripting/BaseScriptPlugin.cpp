/*
 * Gives script plugins their common class information, constructors and interface lookup. A plugin
 * built with the first constructor has a null fCurrentPlaylist, which derived classes must allow
 * for.
 */
#include "scripting/BaseScriptPlugin.h"

#include "playlist/intf/PlaylistListIntf.h"

const TClassInfo& TBaseScriptPlugin::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBaseScriptPlugin, TUpdateObject>("TBaseScriptPlugin");
    return sInfo;
}

TBaseScriptPlugin::TBaseScriptPlugin(const Ref<IInstanceData>& iInstance)
    : TUpdateObject(iInstance)
{
}

TBaseScriptPlugin::TBaseScriptPlugin(
    const Ref<IInstanceData>& iInstance, const Ref<IPlaylist>& iCurrentPlaylist)
    : TUpdateObject(iInstance)
    , fCurrentPlaylist(iCurrentPlaylist)
{
}

TBaseScriptPlugin::~TBaseScriptPlugin() = default;

HRESULT TBaseScriptPlugin::QueryInterface(const TGUID& iIID, void** oObject)
{
    // IScriptPlugin is tried first; any other interface ID is left to TUpdateObject.
    if (QueryInterfaceOf<IScriptPlugin>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}
