#pragma once

// The audio engine's feature module, found on the instance's module list by this
// interface. Its services are declared as the engine's units come.

#include "app/ModuleIntf.h"

class IBassAudioModule : public virtual IModule {
public:
    static constexpr TGUID IID = TGUID::FromString("{6D2F4A81-93C5-4E7B-B1A0-5C8E2D7F3946}");
};
