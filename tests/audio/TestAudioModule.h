#pragma once

// The audio module of a device-test instance, as the tests and benchmarks that run the
// engine on the layer's clock make it and let it go: made, put on the instance's module
// list and initialised; then finalised, taken off with the instance's services, and the
// layer's back-ends and real clock put back.

#include "DeviceTestInstance.h"

#include "audio/BassAudioModule.h"

#include "platform/audiolib/Clock.h"

#include <memory>

namespace devicetest {

// Makes the module of ioInstance (whose services stand), adds it to the instance's module
// list and initialises it, its classes first when iClasses.
inline Ref<TBassAudioModule> StartAudioModule(TDeviceTestInstance& ioInstance, bool iClasses = true)
{
    Ref<TBassAudioModule> module(NewObject<TBassAudioModule>(ioInstance.Instance()));
    ioInstance.fModules->Add(Ref<IModule>(module.get()));
    if (iClasses)
        module->InitializeClasses();
    module->Initialize();
    return module;
}

// Finalises ioModule when there is one and lets it go, clears the instance's module list,
// releases its services and puts back the layer's back-ends and its real clock.
inline void StopAudioModule(TDeviceTestInstance& ioInstance, Ref<TBassAudioModule>& ioModule)
{
    if (ioModule)
        ioModule->Finalize();
    ioModule = nullptr;
    ioInstance.fModules->Clear();
    ioInstance.ReleaseServices();
    audiolib::SetDeviceBackends({});
    audiolib::SetClock(std::make_shared<audiolib::TRealClock>());
}

} // namespace devicetest
