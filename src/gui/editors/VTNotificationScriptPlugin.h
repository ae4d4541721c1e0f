#pragma once

// TVTNotificationScriptPlugin: the events of voice tracking for background scripts. A
// script that defines them gets
//   procedure OnVTOn;                 when the first recorder opens ("VT_START"),
//   procedure OnVTOff;                when the last one closes ("VT_STOP"),
//   procedure OnVTVolume(iPlayer: string; iVolume: single; iSource: string);
// when a recorder's player volume changes ("VT_VOLUME": the player "A" or "B", the volume
// in dB, the source "GUI" or "REMOTE"). The names are found without regard to case; a
// missing procedure is no event.
//
// Threads: as every notification plugin, on the thread of its script.

#include "scripting/intf/BaseNotificationScriptPlugin.h"
#include "scripting/intf/ScriptIntf.h"

class TVTNotificationScriptPlugin : public TBaseNotificationScriptPlugin {
public:
    static const TClassInfo& ClassInfo();

    using TBaseNotificationScriptPlugin::TBaseNotificationScriptPlugin;

    void AfterCompile(IScript& iScript) override;
    void SubscribeToMessages(const Ref<IStrings>& iMessages) override;

protected:
    ~TVTNotificationScriptPlugin() override = default;
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;

private:
    TScriptProc fOnVTOn;
    TScriptProc fOnVTOff;
    TScriptProc fOnVTVolume;
};
