#pragma once

// The scripting module: it runs script files once (RunScript; relative names are the
// script folder's, the remembered run-script folder or else the root folder, and the
// process's current folder is never changed), obeys "RUNSCRIPT <file>" one command at a
// time on its own thread, and owns the background scripts, which it loads when the
// playout program starts ("INSTANCE_STARTUP") and unloads at "INSTANCE_SHUTDOWN".
//
// A RUNSCRIPT may come from a remote, so its file must lie inside the script folder; a
// name that leads out of it is refused and logged.

#include "scripting/intf/NotificationScriptIntf.h"
#include "scripting/intf/ScriptingModuleIntf.h"

#include "app/Module.h"

class TScriptingModule : public TModule, public virtual IScriptingModule {
public:
    static const TClassInfo& ClassInfo();

    explicit TScriptingModule(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    Ref<IStrings> GetCommandList() override;
    void Initialize() override;
    void Finalize() override;

    // IScriptingModule; iParameters are not used.
    void RunScript(const QString& iFilename, const QString& iParameters,
        const Ref<IPlaylist>& iCurrentPlaylist) override;

    Ref<IConfigObjectList> GetNotificationScripts() override;
    // The folder relative script names are resolved against.
    QString ScriptFolder();

protected:
    ~TScriptingModule() override;

    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;

private:
    void RunCommandScript(const QString& iFilename);

    Ref<INotificationScriptList> fNotificationScripts;
    bool fObservingRemotes = false;
};
