#pragma once

// TCoreRemoteModule: the feature module of the generic remotes ("CoreRemote", "Core remote
// mechanisms"). It offers their classes to the factory under IRemote: the local and the
// system-wide hot keys, the IO-Warrior board and the serial port. Their dialogs and the
// scripts' access to them register with the configuration windows and the script plugins.

#include "app/Module.h"

class TCoreRemoteModule : public TModule {
public:
    static const TClassInfo& ClassInfo();

    using TModule::TModule;

protected:
    ~TCoreRemoteModule() override = default;
};
