#pragma once

// TWADSPPluginRegistry: the process-wide list of the legacy DSP plugin files that are
// loaded (lower-cased path → handle, in load order). Such a file cannot be loaded twice
// into one process, so a second load of the same path, in any letter case, is refused
// with "Plugin is already in use.". The first load starts the plugin layer, the release
// of the last one stops it.
//
// The plugins are Windows libraries: the layer here loads none and raises "... not
// supported on this platform" (TWADSPBackend::Unsupported). Tests put in a layer of
// their own to drive the registry.
//
// Threads: any; the check for a path and the append happen under one hold of the mutex.

#include <QString>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

// What the registry and the plugin need of the plugin layer. Each call raises on failure.
class TWADSPBackend {
public:
    virtual ~TWADSPBackend() = default;
    virtual void Init() = 0;
    virtual std::uint32_t Load(const QString& iFilename) = 0;
    virtual void FreeDSP(std::uint32_t iHandle) = 0;
    virtual void Free() = 0;
    // Starts module iModule of a loaded plugin on a channel and puts its processing there;
    // the result is the channel's processing handle.
    virtual std::uint32_t Start(
        std::uint32_t iHandle, std::int32_t iModule, std::uint32_t iChannel, std::int32_t iPriority)
        = 0;
    // Opens the plugin's own configuration window.
    virtual void Config(std::uint32_t iHandle) = 0;

    // The text every call of the platform's layer raises.
    static QString UnsupportedMessage();
    // The layer of this platform.
    static std::unique_ptr<TWADSPBackend> Unsupported();
};

class TWADSPPluginRegistry {
public:
    static TWADSPPluginRegistry& Instance();

    // Puts another layer in place (null: this platform's); only while nothing is loaded.
    void SetBackend(std::unique_ptr<TWADSPBackend> iBackend);
    TWADSPBackend& Backend();

    std::uint32_t Load(const QString& iFilename);
    void Release(std::uint32_t iHandle);
    std::size_t Count();

private:
    TWADSPPluginRegistry();

    struct TEntry {
        QString Path;
        std::uint32_t Handle;
    };
    std::mutex fMutex;
    std::unique_ptr<TWADSPBackend> fBackend;
    std::vector<TEntry> fEntries;
};
