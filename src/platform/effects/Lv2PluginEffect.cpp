/*
 * Loads, lists and runs LV2 plug-ins through lilv. Load and List read plug-in data from one shared
 * world under its mutex; Load sorts the ports by kind, turns the control inputs into parameters
 * and hands both to Describe. Start in the base class then drives Instantiate, Connect and
 * Activate, Process calls Run, and Stop ends with Deactivate and Cleanup. Instantiate and Cleanup
 * take the world's mutex themselves, so no caller may hold it while it starts or stops an effect.
 */
#include "platform/effects/Lv2PluginEffect.h"

#include <lilv/lilv.h>
#include <lv2/core/lv2.h>
#include <lv2/urid/urid.h>

#include <cmath>
#include <mutex>
#include <unordered_map>

namespace effects {

namespace {

    // The process's one lilv world, made at the first use and kept to the end (plug-ins
    // refer to it). Every lilv call but the instance's own runs under its mutex; the URID
    // map has a mutex of its own, because plug-ins map while they are instantiated.
    class TWorld {
    public:
        static TWorld& Get()
        {
            // Initialising the static lets one thread build the world while others wait. The
            // object is never deleted, so no plug-in outlives it at exit.
            static TWorld* sWorld = new TWorld();
            return *sWorld;
        }

        std::mutex Mutex;
        LilvWorld* World;
        LilvNode* InputPort;
        LilvNode* OutputPort;
        LilvNode* AudioPort;
        LilvNode* ControlPort;
        LilvNode* ConnectionOptional;
        // lilv expects a null-terminated list, hence three slots for two features.
        const LV2_Feature* Features[3];

    private:
        TWorld()
            : World(lilv_world_new())
        {
            lilv_world_load_all(World);
            InputPort = lilv_new_uri(World, LV2_CORE__InputPort);
            OutputPort = lilv_new_uri(World, LV2_CORE__OutputPort);
            AudioPort = lilv_new_uri(World, LV2_CORE__AudioPort);
            ControlPort = lilv_new_uri(World, LV2_CORE__ControlPort);
            ConnectionOptional = lilv_new_uri(World, LV2_CORE__connectionOptional);
            // The features hold pointers into this object, so it must stay at one address; its
            // mutexes already rule out copying and moving.
            fMap = { this, &TWorld::MapURI };
            fUnmap = { this, &TWorld::UnmapURI };
            fMapFeature = { LV2_URID__map, &fMap };
            fUnmapFeature = { LV2_URID__unmap, &fUnmap };
            Features[0] = &fMapFeature;
            Features[1] = &fUnmapFeature;
            Features[2] = nullptr;
        }

        static LV2_URID MapURI(LV2_URID_Map_Handle iHandle, const char* iURI)
        {
            auto* self = static_cast<TWorld*>(iHandle);
            std::lock_guard lock(self->fIdMutex);
            // Numbers count from 1, since 0 is not a valid URID. The first URI gets 1 and sits at
            // fURIs[0]; a URI seen before keeps its number and adds nothing.
            auto [at, added] = self->fIds.try_emplace(iURI, LV2_URID(self->fURIs.size() + 1));
            if (added)
                self->fURIs.push_back(iURI);
            return at->second;
        }
        static const char* UnmapURI(LV2_URID_Unmap_Handle iHandle, LV2_URID iID)
        {
            auto* self = static_cast<TWorld*>(iHandle);
            std::lock_guard lock(self->fIdMutex);
            return iID >= 1 && iID <= self->fURIs.size() ? self->fURIs[iID - 1].c_str() : nullptr;
        }

        std::mutex fIdMutex;
        std::unordered_map<std::string, LV2_URID> fIds;
        std::vector<std::string> fURIs;
        LV2_URID_Map fMap {};
        LV2_URID_Unmap fUnmap {};
        LV2_Feature fMapFeature {};
        LV2_Feature fUnmapFeature {};
    };

    std::string Text(const LilvNode* iNode)
    {
        const char* text = iNode ? lilv_node_as_string(iNode) : nullptr;
        return text ? text : "";
    }

    std::string NameOf(const LilvPlugin* iPlugin)
    {
        // The name node belongs to the caller and is freed once its text is copied; the URI node
        // stays with the plug-in and is not freed.
        LilvNode* name = lilv_plugin_get_name(iPlugin);
        std::string text = Text(name);
        lilv_node_free(name);
        return text.empty() ? Text(lilv_plugin_get_uri(iPlugin)) : text;
    }

    bool IsURI(const std::string& iName)
    {
        // A file URI names a bundle folder rather than a plug-in, so it is kept out here and Find
        // resolves it as a path.
        return (iName.find("://") != std::string::npos && iName.rfind("file://", 0) != 0)
            || iName.rfind("urn:", 0) == 0;
    }

    // The plug-in of that URI, or of the bundle folder; under the world's mutex.
    const LilvPlugin* Find(TWorld& iWorld, const std::string& iName, const std::string& iPlugin)
    {
        const LilvPlugins* plugins = lilv_world_get_all_plugins(iWorld.World);
        if (IsURI(iName)) {
            LilvNode* uri = lilv_new_uri(iWorld.World, iName.c_str());
            const LilvPlugin* plugin = lilv_plugins_get_by_uri(plugins, uri);
            lilv_node_free(uri);
            return plugin;
        }
        std::string folder = iName.rfind("file://", 0) == 0 ? iName.substr(7) : iName;
        if (folder.empty() || folder.back() != '/')
            folder += '/';
        LilvNode* bundle = lilv_new_file_uri(iWorld.World, nullptr, folder.c_str());
        if (!bundle)
            return nullptr;
        auto search = [&]() -> const LilvPlugin* {
            LILV_FOREACH(plugins, i, plugins)
            {
                const LilvPlugin* plugin = lilv_plugins_get(plugins, i);
                if (lilv_node_equals(lilv_plugin_get_bundle_uri(plugin), bundle)
                    && (iPlugin.empty() || iPlugin == Text(lilv_plugin_get_uri(plugin))))
                    return plugin;
            }
            return nullptr;
        };
        // A bundle outside the LV2 path is read the first time it is named.
        const LilvPlugin* found = search();
        // The collection belongs to the world, so a second search over the same pointer sees what
        // the bundle added.
        if (!found) {
            lilv_world_load_bundle(iWorld.World, bundle);
            found = search();
        }
        lilv_node_free(bundle);
        return found;
    }

} // namespace

TLv2PluginEffect::TLv2PluginEffect(const LilvPluginImpl* iPlugin)
    : fPlugin(iPlugin)
{
}

TLv2PluginEffect::~TLv2PluginEffect()
{
    // This has to happen here: once this destructor ends, the virtual Deactivate and Cleanup that
    // Stop calls no longer reach this class.
    Stop();
}

std::unique_ptr<TPluginEffect> TLv2PluginEffect::Load(
    const std::string& iName, const std::string& iPlugin)
{
    TWorld& world = TWorld::Get();
    std::lock_guard lock(world.Mutex);
    const LilvPlugin* plugin = Find(world, iName, iPlugin);
    if (!plugin)
        throw EPluginEffect(iName + ": no LV2 plug-in of that name is installed");
    const std::uint32_t count = lilv_plugin_get_num_ports(plugin);
    std::vector<float> minimum(count), maximum(count), defaults(count);
    lilv_plugin_get_port_ranges_float(plugin, minimum.data(), maximum.data(), defaults.data());
    std::vector<TPort> ports(count);
    std::vector<TParameter> parameters;
    for (std::uint32_t i = 0; i < count; ++i) {
        const LilvPort* port = lilv_plugin_get_port_by_index(plugin, i);
        const bool input = lilv_port_is_a(plugin, port, world.InputPort);
        const bool output = lilv_port_is_a(plugin, port, world.OutputPort);
        ports[i].Optional = lilv_port_has_property(plugin, port, world.ConnectionOptional);
        // A port that is neither audio nor control keeps pkOther, and Describe refuses it unless
        // it is optional.
        if (lilv_port_is_a(plugin, port, world.AudioPort) && (input || output))
            ports[i].Kind = input ? pkAudioIn : pkAudioOut;
        else if (lilv_port_is_a(plugin, port, world.ControlPort) && (input || output)) {
            ports[i].Kind = input ? pkControlIn : pkControlOut;
            if (input) {
                TParameter p;
                p.Name = Text(lilv_port_get_name(plugin, port));
                // lilv gives NaN for a value the plug-in does not state. The order matters,
                // because each fallback uses the values before it: with no bounds and a default of
                // 0.5, the minimum becomes 0 and the maximum OpenUpperBound(0, 0.5), which is 10.
                p.Minimum = std::isnan(minimum[i]) ? 0.0f : minimum[i];
                p.Default = std::isnan(defaults[i]) ? p.Minimum : defaults[i];
                p.Maximum
                    = std::isnan(maximum[i]) ? OpenUpperBound(p.Minimum, p.Default) : maximum[i];
                // Parameters are added in port order, as Describe fills fControlIn, so parameter p
                // belongs to port fControlIn[p].
                parameters.push_back(std::move(p));
            }
        }
    }
    std::unique_ptr<TLv2PluginEffect> effect(new TLv2PluginEffect(plugin));
    // Describe may throw while the world's mutex is held. The effect's destructor then finds no
    // instances to stop, so Cleanup does not run and try to take the mutex again.
    effect->Describe(NameOf(plugin), std::move(ports), std::move(parameters));
    return effect;
}

// Ports are not examined here, so the list may hold plug-ins that Load or Start refuses.
std::vector<TPluginInfo> TLv2PluginEffect::List()
{
    TWorld& world = TWorld::Get();
    std::lock_guard lock(world.Mutex);
    std::vector<TPluginInfo> list;
    const LilvPlugins* plugins = lilv_world_get_all_plugins(world.World);
    LILV_FOREACH(plugins, i, plugins)
    {
        const LilvPlugin* plugin = lilv_plugins_get(plugins, i);
        list.push_back({ Text(lilv_plugin_get_uri(plugin)), "", NameOf(plugin), "LV2" });
    }
    return list;
}

void* TLv2PluginEffect::Instantiate(std::uint32_t iRate)
{
    TWorld& world = TWorld::Get();
    std::lock_guard lock(world.Mutex);
    return lilv_plugin_instantiate(fPlugin, iRate, world.Features);
}

void TLv2PluginEffect::Connect(void* iInstance, std::uint32_t iPort, float* iBuffer)
{
    lilv_instance_connect_port(static_cast<LilvInstance*>(iInstance), iPort, iBuffer);
}

void TLv2PluginEffect::Activate(void* iInstance)
{
    lilv_instance_activate(static_cast<LilvInstance*>(iInstance));
}

// Takes no lock, so the audio thread does not wait while another thread loads or lists plug-ins.
void TLv2PluginEffect::Run(void* iInstance, std::uint32_t iFrames)
{
    lilv_instance_run(static_cast<LilvInstance*>(iInstance), iFrames);
}

void TLv2PluginEffect::Deactivate(void* iInstance)
{
    lilv_instance_deactivate(static_cast<LilvInstance*>(iInstance));
}

void TLv2PluginEffect::Cleanup(void* iInstance)
{
    TWorld& world = TWorld::Get();
    std::lock_guard lock(world.Mutex);
    lilv_instance_free(static_cast<LilvInstance*>(iInstance));
}

} // namespace effects
