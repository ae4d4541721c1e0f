#pragma once

// TPluginEffect: one outside sound-processing plug-in (LADSPA or LV2) run on interleaved
// float blocks. The plug-in's audio inputs and outputs are matched to the stream's
// channels: a plug-in with n inputs and n outputs runs channels / n times side by side
// (a mono plug-in once per channel). Its control inputs are the parameters, numbered in
// port order.
//
// Threads: Start and Stop run in the caller's thread, never beside Process; Process runs
// in the audio thread and never allocates, locks or does I/O beyond what the plug-in
// does itself. Parameters may be read and set from any thread at any time: a change
// reaches the plug-in at the next block.
//
// Risk: loading a plug-in runs its library's code in this process; a library that
// crashes while it loads takes the process with it.

#include <atomic>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace effects {

// A failure to load or start a plug-in, with a text for the user.
class EPluginEffect : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TParameter {
    std::string Name;
    float Minimum = 0.0f;
    float Maximum = 1.0f;
    float Default = 0.0f;
};

// An installed plug-in, as the chooser lists it.
struct TPluginInfo {
    std::string Filename; // the LADSPA library's path, or the LV2 plug-in's URI
    std::string Plugin; // the label inside a LADSPA library; empty for LV2
    std::string Name;
    std::string Kind; // "LADSPA" or "LV2"
};

class TPluginEffect {
public:
    // Frames run in one go; a longer block runs in pieces.
    static constexpr std::uint32_t kBlockFrames = 1024;

    virtual ~TPluginEffect();

    const std::string& Name() const { return fName; }
    const std::vector<TParameter>& Parameters() const { return fParameters; }
    float Parameter(std::size_t iIndex) const;
    void SetParameter(std::size_t iIndex, float iValue);

    // Makes the instances for a stream of that rate and channel count; raises
    // EPluginEffect when the plug-in does not fit or will not start.
    void Start(std::uint32_t iRate, std::uint32_t iChannels);
    void Stop();
    bool Started() const { return !fInstances.empty(); }
    // iFrames frames of the started channel count, in place.
    void Process(float* ioSamples, std::uint32_t iFrames) noexcept;

protected:
    enum TPortKind { pkOther, pkAudioIn, pkAudioOut, pkControlIn, pkControlOut };
    struct TPort {
        TPortKind Kind = pkOther;
        bool Optional = false;
    };

    TPluginEffect() = default;
    // Called by a backend once it has read its plug-in's ports.
    void Describe(
        std::string iName, std::vector<TPort> iPorts, std::vector<TParameter> iParameters);

    virtual void* Instantiate(std::uint32_t iRate) = 0;
    virtual void Connect(void* iInstance, std::uint32_t iPort, float* iBuffer) = 0;
    virtual void Activate(void* iInstance) = 0;
    virtual void Run(void* iInstance, std::uint32_t iFrames) = 0;
    virtual void Deactivate(void* iInstance) = 0;
    virtual void Cleanup(void* iInstance) = 0;

private:
    struct TInstance {
        void* Handle = nullptr;
        bool Active = false;
        std::vector<float> Controls; // one cell per port, control ports only used
        std::vector<std::vector<float>> Inputs;
        std::vector<std::vector<float>> Outputs;
    };

    std::string fName;
    std::vector<TPort> fPorts;
    std::vector<std::uint32_t> fAudioIn, fAudioOut, fControlIn;
    std::vector<TParameter> fParameters;
    std::unique_ptr<std::atomic<float>[]> fValues;
    std::vector<TInstance> fInstances;
    std::uint32_t fChannels = 0;
};

// The upper end shown for a parameter the plug-in gives none: room above its default.
float OpenUpperBound(float iMinimum, float iDefault);

// Loads the plug-in iPlugin of the LADSPA library iFilename (the first when iPlugin is
// empty), or the LV2 plug-in whose URI is iFilename (an LV2 bundle's folder loads its
// first plug-in, or the one whose URI is iPlugin). Raises EPluginEffect.
std::unique_ptr<TPluginEffect> LoadPluginEffect(
    const std::string& iFilename, const std::string& iPlugin);

// The plug-ins installed on this system: LADSPA libraries in LADSPA_PATH or the usual
// folders, LV2 plug-ins lilv finds.
std::vector<TPluginInfo> ListPluginEffects();

} // namespace effects
