#pragma once

// The base of every notification plugin class: nothing to declare, look up or subscribe
// to; a message is handled as the object's own (under its lock, by HandleMessage), so a
// class overrides HandleMessage and calls the inherited handler first.

#include "scripting/intf/ScriptIntf.h"

#include "core/UpdateObject.h"

#include <QVariant>

class TBaseNotificationScriptPlugin : public TUpdateObject,
                                      public virtual INotificationScriptPlugin {
public:
    static const TClassInfo& ClassInfo();

    using TUpdateObject::TUpdateObject;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    void OnCompile(IScript& iScript) override { }
    void AfterCompile(IScript& iScript) override { }
    void ProcessMessage(const Ref<IBaseMessage>& iMessage) override
    {
        TUpdateObject::ProcessMessage(iMessage);
    }
    void SubscribeToMessages(const Ref<IStrings>& iMessages) override { }
    void GetCachedMethodNames(const Ref<IStrings>& iMethods) override { }

protected:
    ~TBaseNotificationScriptPlugin() override = default;

    // Value iIndex of the message's data; an invalid value past its end.
    static QVariant DataAt(const Ref<IBaseMessage>& iMessage, int iIndex);
};
