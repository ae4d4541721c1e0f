#pragma once

// TEncoderModule: the feature module that owns the streaming encoder (class ID "Encoder").
//
// Initialize declares the routing nodes of the encoder's local playback device
// ("Encoder") and of its mic, line and aux inputs ("Encoder_Mic", "Encoder_Line",
// "Encoder_Aux"), all blind to the device class "Encoder" so the encoder cannot take its
// own stream. With the audio configuration part loaded it then creates the encoder and
// publishes, all of class "Encoder":
// - one logical playback device per player input: "Encoder" for the main input and
//   "Encoder_<input key>" for Secondary, Player3, Player4 and HighPriority, over all
//   regions, plus "<that ID>_Region<i>" for each extra region i on its channels;
// - the logical record devices "Encoder_MasterPreDSP" and "Encoder_Master" on those two
//   mixer stages, in slave mode.
// Finalize takes them off the device lists again and lets the encoder go.
//
// It offers the encoder actions and connection classes to the factory and the encoder's
// command vocabulary to the users.
//
// Threads: created, initialized and finalized on the main thread; GetEncoder from any.

#include "app/Module.h"

#include "encoder/EncoderModuleIntf.h"

#include "core/ListenerCountIntf.h"

class IBassStreamingEncoder;

class TEncoderModule : public TModule,
                       public virtual IEncoderModule,
                       public virtual IListenerCount {
public:
    static const TClassInfo& ClassInfo();

    explicit TEncoderModule(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // The encoder; none before Initialize, after Finalize, or when the instance runs
    // without audio.
    Ref<IBassStreamingEncoder> GetEncoder();
    Ref<IStreamingEncoder> GetStreamingEncoder() override;
    std::int32_t GetListenerCount() override;

    Ref<IStrings> GetCommandList() override;
    void Initialize() override;
    void Finalize() override;

protected:
    ~TEncoderModule() override;

private:
    void AddRoutingNodes();
    void AddDevices();

    Ref<IBassStreamingEncoder> fEncoder;
};

// The encoder of the instance's encoder module (the first module on the list that is
// one). Raises "BassStreaming module not found." without such a module, and a clear
// error when the module runs without an encoder.
Ref<IBassStreamingEncoder> GetInstanceEncoder(const Ref<IInstanceData>& iInstance);
