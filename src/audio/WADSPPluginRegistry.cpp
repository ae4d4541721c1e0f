/*
 * Keeps the loaded plugins in step with the plugin layer beneath them. Load starts the layer when
 * the list is empty, and Release stops it once the last entry is gone. An empty list therefore
 * stands for a stopped layer, and both methods hold the mutex throughout to keep that true.
 */
#include "audio/WADSPPluginRegistry.h"

#include "core/Exception.h"

#include "platform/i18n/Translate.h"

#include <algorithm>

namespace {

class TUnsupportedBackend : public TWADSPBackend {
public:
    void Init() override { Raise(); }
    std::uint32_t Load(const QString&) override { Raise(); }
    void FreeDSP(std::uint32_t) override { Raise(); }
    // Does not raise, unlike the others: Init never succeeds here, so there is nothing to stop.
    void Free() override { }
    std::uint32_t Start(std::uint32_t, std::int32_t, std::uint32_t, std::int32_t) override
    {
        Raise();
    }
    void Config(std::uint32_t) override { Raise(); }

private:
    [[noreturn]] static void Raise() { throw Exception(UnsupportedMessage()); }
};

} // namespace

QString TWADSPBackend::UnsupportedMessage()
{
    return _("Winamp DSP plugins are Windows libraries and are not supported on this "
             "platform.");
}

std::unique_ptr<TWADSPBackend> TWADSPBackend::Unsupported()
{
    return std::make_unique<TUnsupportedBackend>();
}

TWADSPPluginRegistry& TWADSPPluginRegistry::Instance()
{
    static TWADSPPluginRegistry sRegistry;
    return sRegistry;
}

TWADSPPluginRegistry::TWADSPPluginRegistry()
    : fBackend(TWADSPBackend::Unsupported())
{
}

void TWADSPPluginRegistry::SetBackend(std::unique_ptr<TWADSPBackend> iBackend)
{
    std::lock_guard lock(fMutex);
    // The entries hold handles given out by the present layer; another layer could not release
    // them.
    if (!fEntries.empty())
        throw Exception(QStringLiteral("SetBackend: plugins are loaded"));
    fBackend = iBackend ? std::move(iBackend) : TWADSPBackend::Unsupported();
}

TWADSPBackend& TWADSPPluginRegistry::Backend()
{
    std::lock_guard lock(fMutex);
    // The lock covers only this access; the reference is valid until SetBackend replaces the
    // layer.
    return *fBackend;
}

std::uint32_t TWADSPPluginRegistry::Load(const QString& iFilename)
{
    std::lock_guard lock(fMutex);
    // Only the comparison uses the lower-cased path; the layer gets the caller's spelling.
    const QString path = iFilename.toLower();
    if (std::any_of(fEntries.begin(), fEntries.end(),
            [&](const TEntry& iEntry) { return iEntry.Path == path; }))
        throw Exception(_("Plugin is already in use."));
    // If Init raises, no entry is added and Free is not called.
    if (fEntries.empty())
        fBackend->Init();
    std::uint32_t handle = 0;
    try {
        handle = fBackend->Load(iFilename);
    } catch (...) {
        // The failed load added no entry, so an empty list means this call started the layer.
        if (fEntries.empty())
            fBackend->Free();
        throw;
    }
    fEntries.push_back({ path, handle });
    return handle;
}

void TWADSPPluginRegistry::Release(std::uint32_t iHandle)
{
    std::lock_guard lock(fMutex);
    const auto entry = std::find_if(fEntries.begin(), fEntries.end(),
        [&](const TEntry& iEntry) { return iEntry.Handle == iHandle; });
    if (entry == fEntries.end())
        throw Exception(QStringLiteral("ReleaseWADSPPlugin: Invalid handle"));
    try {
        fBackend->FreeDSP(iHandle);
    } catch (...) {
        // The entry goes anyway: the handle is of no use any more.
        fEntries.erase(entry);
        if (fEntries.empty())
            fBackend->Free();
        throw;
    }
    // Erased before the test: going from 2 entries to 1 keeps the layer running, from 1 to 0 stops
    // it.
    fEntries.erase(entry);
    if (fEntries.empty())
        fBackend->Free();
}

std::size_t TWADSPPluginRegistry::Count()
{
    std::lock_guard lock(fMutex);
    return fEntries.size();
}
