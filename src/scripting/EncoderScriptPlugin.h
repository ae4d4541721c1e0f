#pragma once

// TEncoderScriptPlugin: the streaming encoder for scripts. It attaches the encoder's type
// and interface bindings to every script and gives it the function
// "function Encoder: IBassStreamingEncoder;", the encoder of the instance's encoder module
// (nil when the module runs without one; "BassStreaming module not found." without the
// module).
//
// Threads: Encoder runs on the script's thread and hands out the shared encoder, whose
// operations take its own locks.

#include "scripting/BaseScriptPlugin.h"

class IFactory;

class TEncoderScriptPlugin : public TBaseScriptPlugin {
public:
    static const TClassInfo& ClassInfo();

    explicit TEncoderScriptPlugin(const Ref<IInstanceData>& iInstance);

    void OnCreate(IScript& iScript) override;
    void OnCompile(IScript& iScript) override;
    void Finalize() override { }

protected:
    ~TEncoderScriptPlugin() override = default;
};

// Registers the encoder's script plugin (kind IScriptPlugin) and its notification plugin
// (kind INotificationScriptPlugin) with the factory.
void RegisterEncoderScriptClasses(IFactory& iFactory);
