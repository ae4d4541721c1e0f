/*
 * Fits a plug-in's ports to an interleaved stream, runs as many instances as the channels need,
 * and picks the LV2 or LADSPA backend for a name. Describe records the ports; Start builds the
 * instances and wires their ports to fixed buffers; Process copies each piece in, runs the plug-in
 * and copies the result back. Parameter values live in atomics apart from the instances, so they
 * can be set before Start and survive Stop.
 */
#include "platform/effects/PluginEffect.h"

#include "platform/effects/LadspaPluginEffect.h"
#include "platform/effects/Lv2PluginEffect.h"

#include <algorithm>
#include <cmath>

namespace effects {

TPluginEffect::~TPluginEffect() = default;

// Appends to the index lists without clearing them, so it must be called only once per effect.
void TPluginEffect::Describe(
    std::string iName, std::vector<TPort> iPorts, std::vector<TParameter> iParameters)
{
    fName = std::move(iName);
    fPorts = std::move(iPorts);
    fParameters = std::move(iParameters);
    for (std::uint32_t i = 0; i < fPorts.size(); ++i) {
        if (fPorts[i].Kind == pkAudioIn)
            fAudioIn.push_back(i);
        else if (fPorts[i].Kind == pkAudioOut)
            fAudioOut.push_back(i);
        else if (fPorts[i].Kind == pkControlIn)
            fControlIn.push_back(i);
        else if (fPorts[i].Kind == pkOther && !fPorts[i].Optional)
            throw EPluginEffect(fName + ": the plug-in has a port of a kind this host cannot feed");
    }
    // An array rather than a vector, because atomics can be neither copied nor moved.
    fValues = std::make_unique<std::atomic<float>[]>(fParameters.size());
    for (std::size_t i = 0; i < fParameters.size(); ++i)
        fValues[i].store(fParameters[i].Default, std::memory_order_relaxed);
}

float TPluginEffect::Parameter(std::size_t iIndex) const
{
    return iIndex < fParameters.size() ? fValues[iIndex].load(std::memory_order_relaxed) : 0.0f;
}

// The value is stored as given, without clamping to the parameter's range; an index out of range
// is ignored.
void TPluginEffect::SetParameter(std::size_t iIndex, float iValue)
{
    if (iIndex < fParameters.size())
        fValues[iIndex].store(iValue, std::memory_order_relaxed);
}

void TPluginEffect::Start(std::uint32_t iRate, std::uint32_t iChannels)
{
    Stop();
    const auto width = static_cast<std::uint32_t>(fAudioIn.size());
    // Two inputs and two outputs fit six channels as three instances, but do not fit three
    // channels. Stop has already run, so a refusal leaves the effect stopped.
    if (width == 0 || width != fAudioOut.size() || iChannels == 0 || iChannels % width != 0)
        throw EPluginEffect(fName + ": the plug-in's " + std::to_string(fAudioIn.size())
            + " inputs and " + std::to_string(fAudioOut.size()) + " outputs do not fit "
            + std::to_string(iChannels) + " channels");
    const std::uint32_t count = iChannels / width;
    std::vector<TInstance> instances(count);
    try {
        for (TInstance& instance : instances) {
            instance.Handle = Instantiate(iRate);
            if (!instance.Handle)
                throw EPluginEffect(fName + ": the plug-in could not be started");
            // The plug-in is given addresses inside these buffers below, so Controls, Inputs and
            // Outputs must not be resized afterwards.
            instance.Controls.assign(fPorts.size(), 0.0f);
            instance.Inputs.assign(width, std::vector<float>(kBlockFrames));
            instance.Outputs.assign(width, std::vector<float>(kBlockFrames));
            for (std::uint32_t port = 0; port < fPorts.size(); ++port)
                if (fPorts[port].Kind == pkControlIn || fPorts[port].Kind == pkControlOut)
                    Connect(instance.Handle, port, &instance.Controls[port]);
                else if (fPorts[port].Kind == pkOther)
                    Connect(instance.Handle, port, nullptr);
            for (std::uint32_t j = 0; j < width; ++j) {
                Connect(instance.Handle, fAudioIn[j], instance.Inputs[j].data());
                Connect(instance.Handle, fAudioOut[j], instance.Outputs[j].data());
            }
            // Set before activation so that the plug-in starts from the current values. If
            // fControlIn is {1, 3}, parameter 1 goes to Controls[3].
            for (std::size_t p = 0; p < fControlIn.size(); ++p)
                instance.Controls[fControlIn[p]] = Parameter(p);
            Activate(instance.Handle);
            instance.Active = true;
        }
    } catch (...) {
        // Instances not yet reached have a null handle; one that failed between Instantiate and
        // Activate is cleaned up without Deactivate.
        for (TInstance& instance : instances)
            if (instance.Handle) {
                if (instance.Active)
                    Deactivate(instance.Handle);
                Cleanup(instance.Handle);
            }
        throw;
    }
    // Moving a vector hands over its heap storage, so the connected addresses stay valid.
    fInstances = std::move(instances);
    fChannels = iChannels;
}

// Start stores the instances only once all of them are active, so Deactivate needs no check here.
void TPluginEffect::Stop()
{
    for (TInstance& instance : fInstances) {
        Deactivate(instance.Handle);
        Cleanup(instance.Handle);
    }
    fInstances.clear();
    fChannels = 0;
}

void TPluginEffect::Process(float* ioSamples, std::uint32_t iFrames) noexcept
{
    if (fInstances.empty())
        return;
    const auto width = static_cast<std::uint32_t>(fAudioIn.size());
    for (TInstance& instance : fInstances)
        for (std::size_t p = 0; p < fControlIn.size(); ++p)
            instance.Controls[fControlIn[p]] = fValues[p].load(std::memory_order_relaxed);
    for (std::uint32_t start = 0; start < iFrames; start += kBlockFrames) {
        // A call with 2500 frames runs as 1024, 1024 and 452.
        const std::uint32_t frames = std::min(kBlockFrames, iFrames - start);
        float* block = ioSamples + std::size_t(start) * fChannels;
        for (std::uint32_t k = 0; k < fInstances.size(); ++k) {
            TInstance& instance = fInstances[k];
            for (std::uint32_t j = 0; j < width; ++j) {
                // With width 2, instance 1 takes channels 2 and 3; in a four-channel stream its
                // first sample of frame 3 is block[14].
                const std::uint32_t channel = k * width + j;
                float* in = instance.Inputs[j].data();
                for (std::uint32_t f = 0; f < frames; ++f)
                    in[f] = block[std::size_t(f) * fChannels + channel];
            }
            Run(instance.Handle, frames);
            for (std::uint32_t j = 0; j < width; ++j) {
                const std::uint32_t channel = k * width + j;
                const float* out = instance.Outputs[j].data();
                for (std::uint32_t f = 0; f < frames; ++f)
                    block[std::size_t(f) * fChannels + channel] = out[f];
            }
        }
    }
}

float OpenUpperBound(float iMinimum, float iDefault)
{
    // A minimum of 0 and a default of 8 give 16; a minimum of -60 and a default of 0 give 10.
    return std::max({ iMinimum + 10.0f, 10.0f, 2.0f * std::abs(iDefault) });
}

namespace {

    bool IsLv2Name(const std::string& iFilename)
    {
        // A file URI counts as LV2 through its "://". The length checks keep a bare ".lv2" out,
        // and a name that passes no test is taken for a LADSPA library.
        return iFilename.find("://") != std::string::npos || iFilename.rfind("urn:", 0) == 0
            || (iFilename.size() > 4 && iFilename.compare(iFilename.size() - 4, 4, ".lv2") == 0)
            || (iFilename.size() > 5 && iFilename.compare(iFilename.size() - 5, 5, ".lv2/") == 0);
    }

} // namespace

std::unique_ptr<TPluginEffect> LoadPluginEffect(
    const std::string& iFilename, const std::string& iPlugin)
{
    if (iFilename.empty())
        throw EPluginEffect("No plug-in is chosen");
    if (IsLv2Name(iFilename))
        return TLv2PluginEffect::Load(iFilename, iPlugin);
    return TLadspaPluginEffect::Load(iFilename, iPlugin);
}

std::vector<TPluginInfo> ListPluginEffects()
{
    std::vector<TPluginInfo> list = TLadspaPluginEffect::List();
    std::vector<TPluginInfo> lv2 = TLv2PluginEffect::List();
    list.insert(list.end(), lv2.begin(), lv2.end());
    return list;
}

} // namespace effects
