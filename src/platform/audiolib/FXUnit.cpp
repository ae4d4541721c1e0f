/*
 * Maps effect type numbers to factories and makes effects from them. The table fills itself with
 * the layer's own effects on first use; RegisterFXType can add to it or replace an entry, and
 * CreateFX looks a type up and runs its factory. One mutex guards the table, but not the running
 * of a factory.
 */
#include "platform/audiolib/FXUnit.h"

#include "platform/audiolib/AudioLib.h"
#include "platform/audiolib/internal/Compressor2FX.h"
#include "platform/audiolib/internal/CompressorFX.h"
#include "platform/audiolib/internal/DynamicAmpFX.h"
#include "platform/audiolib/internal/EchoFX.h"
#include "platform/audiolib/internal/MixFX.h"
#include "platform/audiolib/internal/VolumeFX.h"

#include <map>
#include <mutex>

namespace audiolib {

namespace {

    struct TFXTypes {
        std::mutex Mutex;
        std::map<std::uint32_t, TFXFactory> Factories;

        TFXTypes()
        {
            Factories[fx::Volume] = [](std::uint32_t, std::uint32_t iChannels) {
                return std::make_unique<TVolumeFX>(iChannels);
            };
            Factories[fx::Mix] = [](std::uint32_t, std::uint32_t iChannels) {
                return std::make_unique<TMixFX>(iChannels);
            };
            Factories[fx::DynamicAmp] = [](std::uint32_t iRate, std::uint32_t iChannels) {
                return std::make_unique<TDynamicAmpFX>(iRate, iChannels);
            };
            Factories[fx::Compressor] = [](std::uint32_t iRate, std::uint32_t iChannels) {
                return std::make_unique<TCompressorFX>(iRate, iChannels);
            };
            Factories[fx::Compressor2] = [](std::uint32_t iRate, std::uint32_t iChannels) {
                return std::make_unique<TCompressor2FX>(iRate, iChannels);
            };
            Factories[fx::Echo4] = [](std::uint32_t iRate, std::uint32_t iChannels) {
                return std::make_unique<TEchoFX>(iRate, iChannels);
            };
        }
    };

    TFXTypes& Types()
    {
        // Built at the first call, so a registration during static initialization already finds
        // the built-in types and replaces them instead of being overwritten by them.
        static TFXTypes types;
        return types;
    }

} // namespace

TFXFactory RegisterFXType(std::uint32_t iType, TFXFactory iFactory)
{
    auto& types = Types();
    std::lock_guard lock(types.Mutex);
    // Creates an empty entry for an unknown type, which is then what the caller gets back.
    TFXFactory& slot = types.Factories[iType];
    TFXFactory previous = std::move(slot);
    slot = std::move(iFactory);
    return previous;
}

std::unique_ptr<TFXUnit> CreateFX(std::uint32_t iType, std::uint32_t iRate, std::uint32_t iChannels)
{
    auto& types = Types();
    TFXFactory factory;
    {
        std::lock_guard lock(types.Mutex);
        const auto it = types.Factories.find(iType);
        if (it == types.Factories.end())
            return nullptr;
        // Copied so that the factory runs without the lock. A factory may thus call CreateFX or
        // RegisterFXType itself, which would deadlock on this mutex otherwise.
        factory = it->second;
    }
    return factory(iRate, iChannels);
}

} // namespace audiolib
