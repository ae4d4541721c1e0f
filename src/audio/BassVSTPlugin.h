#pragma once

// TBassVSTPlugin ("VST"): an outside sound-processing plug-in, LV2 or LADSPA
// (platform/effects), in a stream or file chain. "Filename" names the LADSPA library or
// the LV2 plug-in's URI (or bundle folder), "Plugin" the plug-in inside a LADSPA library
// (its label; empty for the first). The parameters are stored as "Param0", "Param1", ...
// without gaps, always with "." (both separators are read).
//
// Installing loads the plug-in, pushes the stored values into it (no more than it has;
// the rest keep its defaults) and runs it on the channel. While it runs the plug-in's
// values are the live ones: saving, removing and destroying read them back, so a change
// made in the form is what is stored and what a re-installation carries.
//
// Threads: installation, removal and the configuration run under the plugin's lock; the
// processing runs in the audio threads; the parameters may be set from any thread.

#include "audio/BaseBassDSPPlugin.h"

#include <memory>
#include <vector>

namespace effects {
class TPluginEffect;
}

struct TPluginParameterInfo {
    QString Name;
    float Minimum = 0.0f;
    float Maximum = 1.0f;
};

class IBassVSTPlugin : public virtual IBassDSPPlugin {
public:
    static constexpr TGUID IID = TGUID::FromString("{2F8D6B14-93A7-4C5E-B0D2-6E1A7C9F3B58}");

    virtual QString GetFilename() = 0;
    // A running plug-in goes on from the old file until it is installed again.
    virtual void SetFilename(const QString& iValue) = 0;
    virtual QString GetPlugin() = 0;
    virtual void SetPlugin(const QString& iValue) = 0;
    // Not 0 while the plug-in runs.
    virtual std::uint32_t GetHandle() = 0;
    // The running plug-in's parameters; none while it does not run.
    virtual std::vector<TPluginParameterInfo> GetParameterInfo() = 0;
    virtual float GetParam(std::int32_t iIndex) = 0;
    // Heard at once on the running plug-in; stored at the next reading back.
    virtual void SetParam(std::int32_t iIndex, float iValue) = 0;
    // Why the last installation failed; empty after one that succeeded.
    virtual QString GetLastError() = 0;
};

class TBassVSTPlugin : public TFileStreamDSPPlugin<TBaseBassDSPPlugin>,
                       public virtual IBassVSTPlugin {
public:
    static const TClassInfo& ClassInfo();

    explicit TBassVSTPlugin(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IBassVSTPlugin
    QString GetFilename() override;
    void SetFilename(const QString& iValue) override;
    QString GetPlugin() override;
    void SetPlugin(const QString& iValue) override;
    std::uint32_t GetHandle() override;
    std::vector<TPluginParameterInfo> GetParameterInfo() override;
    float GetParam(std::int32_t iIndex) override;
    void SetParam(std::int32_t iIndex, float iValue) override;
    QString GetLastError() override;

protected:
    ~TBassVSTPlugin() override;

    Ref<IConfigValues> DoGetConfig() override;
    void DoSetConfig(const Ref<IConfigValues>& iConfig) override;
    QString GetDescription() override;
    void InstallDSP() override;
    void RemoveDSP() override;

private:
    static void Process(audiolib::THandle iDSP, audiolib::THandle iChannel, float* ioSamples,
        std::uint32_t iSampleCount, void* iUser);
    // The running plug-in's values become the stored ones.
    void ReadBack();

    QString fFilename;
    QString fPlugin;
    std::vector<float> fParams;
    std::unique_ptr<effects::TPluginEffect> fEffect;
    std::uint32_t fChannels = 0;
    QString fLastError;
};
