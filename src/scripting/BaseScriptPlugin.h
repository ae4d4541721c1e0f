#pragma once

// The base of every script plugin class. A plugin made through the factory has no
// current playlist; only the core plugin, which the script host makes itself, gets one.

#include "scripting/intf/ScriptIntf.h"

#include "core/UpdateObject.h"

class IPlaylist;

class TBaseScriptPlugin : public TUpdateObject, public virtual IScriptPlugin {
public:
    static const TClassInfo& ClassInfo();

    explicit TBaseScriptPlugin(const Ref<IInstanceData>& iInstance);
    TBaseScriptPlugin(const Ref<IInstanceData>& iInstance, const Ref<IPlaylist>& iCurrentPlaylist);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

protected:
    ~TBaseScriptPlugin() override;

    Ref<IPlaylist> fCurrentPlaylist;
};
