/*
 * Presents a plug-in from a LADSPA shared library as an effect. Load opens the library, picks a
 * descriptor by label, and translates its ports into the port and parameter lists handed to
 * Describe. The effect then keeps the library open until its destructor, because the descriptor
 * and the plug-in's code live inside it. The remaining instance methods forward to the
 * descriptor's function table. List opens the libraries in the search folders just long enough to
 * read which plug-ins they offer.
 */
#include "platform/effects/LadspaPluginEffect.h"

#include <ladspa.h>

#include <dirent.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace effects {

namespace {

    // Bounds that name a rate are shown for this one; the plug-in runs at the stream's.
    constexpr float kNominalRate = 48000.0f;

    // iAt runs from 0 (iLow) to 1 (iHigh). Halfway between 20 and 20000 is about 632 on the
    // logarithmic scale and 10010 on the linear one. Bounds at or below zero have no logarithm, so
    // they fall back to linear.
    float Between(float iLow, float iHigh, float iAt, bool iLogarithmic)
    {
        if (iLogarithmic && iLow > 0.0f && iHigh > 0.0f)
            return std::exp(std::log(iLow) * (1.0f - iAt) + std::log(iHigh) * iAt);
        return iLow * (1.0f - iAt) + iHigh * iAt;
    }

    // Derives a control's range and default from its port hint. The range comes first because
    // several defaults are points within it.
    TParameter ParameterOf(const char* iName, const LADSPA_PortRangeHint& iHint)
    {
        const LADSPA_PortRangeHintDescriptor h = iHint.HintDescriptor;
        // Bounds with the sample rate hint are fractions of the rate: an upper bound of 0.5
        // becomes 24000.
        const float scale = LADSPA_IS_HINT_SAMPLE_RATE(h) ? kNominalRate : 1.0f;
        TParameter p;
        p.Name = iName ? iName : "";
        if (LADSPA_IS_HINT_TOGGLED(h)) {
            p.Minimum = 0.0f;
            p.Maximum = 1.0f;
        } else {
            // A missing upper bound gets a provisional value, so that the defaults below have a
            // range to work in: a minimum of 0 gives 1, a minimum of 20 gives 21.
            p.Minimum = LADSPA_IS_HINT_BOUNDED_BELOW(h) ? iHint.LowerBound * scale : 0.0f;
            p.Maximum = LADSPA_IS_HINT_BOUNDED_ABOVE(h) ? iHint.UpperBound * scale
                                                        : std::max(p.Minimum + 1.0f, 1.0f);
        }
        const bool logarithmic = LADSPA_IS_HINT_LOGARITHMIC(h);
        switch (h & LADSPA_HINT_DEFAULT_MASK) {
        case LADSPA_HINT_DEFAULT_MINIMUM:
            p.Default = p.Minimum;
            break;
        case LADSPA_HINT_DEFAULT_LOW:
            p.Default = Between(p.Minimum, p.Maximum, 0.25f, logarithmic);
            break;
        case LADSPA_HINT_DEFAULT_MIDDLE:
            p.Default = Between(p.Minimum, p.Maximum, 0.5f, logarithmic);
            break;
        case LADSPA_HINT_DEFAULT_HIGH:
            p.Default = Between(p.Minimum, p.Maximum, 0.75f, logarithmic);
            break;
        case LADSPA_HINT_DEFAULT_MAXIMUM:
            p.Default = p.Maximum;
            break;
        case LADSPA_HINT_DEFAULT_0:
            p.Default = 0.0f;
            break;
        case LADSPA_HINT_DEFAULT_1:
            p.Default = 1.0f;
            break;
        case LADSPA_HINT_DEFAULT_100:
            p.Default = 100.0f;
            break;
        case LADSPA_HINT_DEFAULT_440:
            p.Default = 440.0f;
            break;
        default:
            // With no default hint the value nearest zero is taken: -10 to 10 gives 0, 20 to 200
            // gives 20.
            p.Default = std::clamp(0.0f, p.Minimum, p.Maximum);
            break;
        }
        // Has to come last: OpenUpperBound takes the default, which may itself have been worked
        // out from the provisional maximum.
        if (!LADSPA_IS_HINT_TOGGLED(h) && !LADSPA_IS_HINT_BOUNDED_ABOVE(h))
            p.Maximum = OpenUpperBound(p.Minimum, p.Default);
        return p;
    }

    // Gives null when the library does not export the symbol; Load and List both test for that.
    LADSPA_Descriptor_Function EntryOf(void* iLibrary)
    {
        return reinterpret_cast<LADSPA_Descriptor_Function>(dlsym(iLibrary, "ladspa_descriptor"));
    }

    // A LADSPA_PATH that is set and not empty replaces the built-in folders instead of adding to
    // them.
    std::vector<std::string> Folders()
    {
        std::vector<std::string> folders;
        const char* path = std::getenv("LADSPA_PATH");
        std::string list = path && *path
            ? path
            : "/usr/lib/ladspa:/usr/local/lib/ladspa:/usr/lib/x86_64-linux-gnu/ladspa";
        std::size_t at = 0;
        while (at <= list.size()) {
            // Without a further colon, find gives npos and the minimum turns it into the list's
            // length, so the last piece is kept and the loop then ends. "/a::/b" yields "/a" and
            // "/b"; the empty piece is skipped.
            const std::size_t end = std::min(list.find(':', at), list.size());
            if (end > at)
                folders.push_back(list.substr(at, end - at));
            at = end + 1;
        }
        return folders;
    }

} // namespace

// Takes over the library handle; iDescriptor must come from that same library.
TLadspaPluginEffect::TLadspaPluginEffect(void* iLibrary, const _LADSPA_Descriptor* iDescriptor)
    : fLibrary(iLibrary)
    , fDescriptor(iDescriptor)
{
}

TLadspaPluginEffect::~TLadspaPluginEffect()
{
    // Must precede dlclose, which may unmap the code and the descriptor that a running instance
    // needs.
    Stop();
    dlclose(fLibrary);
}

// An empty label selects the library's first plug-in. Failure to open the file or to find the
// plug-in throws EPluginEffect.
std::unique_ptr<TPluginEffect> TLadspaPluginEffect::Load(
    const std::string& iFilename, const std::string& iLabel)
{
    // RTLD_NOW makes unresolved functions fail here rather than at their first call, and
    // RTLD_LOCAL keeps the library's symbols from serving libraries loaded later.
    void* library = dlopen(iFilename.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* error = dlerror();
        throw EPluginEffect(iFilename + ": " + (error ? error : "cannot be opened"));
    }
    const LADSPA_Descriptor_Function entry = EntryOf(library);
    const LADSPA_Descriptor* found = nullptr;
    // Descriptors are numbered from 0 and a null one ends the list. Without an entry point the
    // loop is never entered.
    for (unsigned long i = 0; entry; ++i) {
        const LADSPA_Descriptor* d = entry(i);
        if (!d)
            break;
        if (iLabel.empty() || (d->Label && iLabel == d->Label)) {
            found = d;
            break;
        }
    }
    if (!found) {
        // No effect owns the handle yet, so it is closed by hand before the throw.
        dlclose(library);
        throw EPluginEffect(iFilename + ": "
            + (!entry                ? std::string("not a LADSPA library")
                    : iLabel.empty() ? std::string("the library holds no plug-in")
                                     : "no plug-in labelled \"" + iLabel + "\""));
    }
    // From here the effect owns the handle, and an exception further down closes it through the
    // destructor.
    std::unique_ptr<TLadspaPluginEffect> effect(new TLadspaPluginEffect(library, found));
    // Indexed by the library's port number, whereas parameters holds control inputs only. With
    // audio in, audio out and one control input, port 2 is parameter 0.
    std::vector<TPort> ports(found->PortCount);
    std::vector<TParameter> parameters;
    for (unsigned long i = 0; i < found->PortCount; ++i) {
        const LADSPA_PortDescriptor d = found->PortDescriptors[i];
        const bool input = LADSPA_IS_PORT_INPUT(d);
        if (LADSPA_IS_PORT_AUDIO(d))
            ports[i].Kind = input ? pkAudioIn : pkAudioOut;
        else if (LADSPA_IS_PORT_CONTROL(d)) {
            ports[i].Kind = input ? pkControlIn : pkControlOut;
            if (input)
                parameters.push_back(ParameterOf(found->PortNames[i], found->PortRangeHints[i]));
        }
    }
    effect->Describe(
        found->Name ? found->Name : iFilename, std::move(ports), std::move(parameters));
    return effect;
}

// Folders that cannot be read and files that do not load or have no entry point are passed over
// silently, so one bad library does not end the search.
std::vector<TPluginInfo> TLadspaPluginEffect::List()
{
    std::vector<TPluginInfo> list;
    for (const std::string& folder : Folders()) {
        DIR* dir = opendir(folder.c_str());
        if (!dir)
            continue;
        std::vector<std::string> files;
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.size() > 3 && name.compare(name.size() - 3, 3, ".so") == 0)
                files.push_back(folder + "/" + name);
        }
        closedir(dir);
        // readdir promises no order, so sorting keeps the list stable within a folder; the folders
        // stay in search order.
        std::sort(files.begin(), files.end());
        for (const std::string& file : files) {
            void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!library)
                continue;
            if (const LADSPA_Descriptor_Function entry = EntryOf(library))
                for (unsigned long i = 0;; ++i) {
                    const LADSPA_Descriptor* d = entry(i);
                    if (!d)
                        break;
                    list.push_back(
                        { file, d->Label ? d->Label : "", d->Name ? d->Name : "", "LADSPA" });
                }
            dlclose(library);
        }
    }
    return list;
}

// The result is null when the plug-in cannot create an instance.
void* TLadspaPluginEffect::Instantiate(std::uint32_t iRate)
{
    return fDescriptor->instantiate(fDescriptor, iRate);
}

// The plug-in keeps the pointer and uses it in later runs, so the buffer must stay valid until the
// port is connected elsewhere or the instance is no longer run.
void TLadspaPluginEffect::Connect(void* iInstance, std::uint32_t iPort, float* iBuffer)
{
    fDescriptor->connect_port(iInstance, iPort, iBuffer);
}

void TLadspaPluginEffect::Activate(void* iInstance)
{
    // LADSPA lets a plug-in leave out activate and deactivate, so both are tested; run and cleanup
    // are mandatory and called directly.
    if (fDescriptor->activate)
        fDescriptor->activate(iInstance);
}

void TLadspaPluginEffect::Run(void* iInstance, std::uint32_t iFrames)
{
    fDescriptor->run(iInstance, iFrames);
}

void TLadspaPluginEffect::Deactivate(void* iInstance)
{
    if (fDescriptor->deactivate)
        fDescriptor->deactivate(iInstance);
}

// iInstance is invalid afterwards and must not be passed to any of these calls again.
void TLadspaPluginEffect::Cleanup(void* iInstance)
{
    fDescriptor->cleanup(iInstance);
}

} // namespace effects
