#pragma once

// TAircheckRecorderModule (class ID "AircheckRecorder"): offers the aircheck recorder
// actions and declares the recorder's eight record inputs "Aircheck_Input1" ..
// "Aircheck_Input8" ("Aircheck\Aircheck Input n" in the audio configuration, no audio
// until the user assigns a device).

#include "app/Module.h"

class TAircheckRecorderModule : public TModule {
public:
    static const TClassInfo& ClassInfo();
    using TModule::TModule;

    void Initialize() override;

protected:
    ~TAircheckRecorderModule() override = default;
};
