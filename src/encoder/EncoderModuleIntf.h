#pragma once

// The module of the streaming encoders as other modules find it through the module list
// (not forced); it also answers IListenerCount (core/ListenerCountIntf.h).

#include "core/Interface.h"
#include "core/ModuleListIntf.h"

#include <cstdint>

// The streaming encoder of the encoder module, as far as its listeners go.
class IStreamingEncoder : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{B0E5A7C4-6F21-4D38-9A1E-3C7D52F8E961}");

    // The listeners of all its connections, summed under the encoder's read lock.
    virtual std::int32_t GetListeners() = 0;
};

class IEncoderModule : public virtual IModule {
public:
    static constexpr TGUID IID = TGUID::FromString("{5E2C9B17-83A4-4F6D-B0C8-71D4E9A2F356}");

    // None while the instance runs without audio.
    virtual Ref<IStreamingEncoder> GetStreamingEncoder() = 0;
};
