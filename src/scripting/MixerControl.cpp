/*
 * Wraps one mixer device for scripts and turns its failure results into exceptions that name the
 * device and line. The functions that count and open devices come from a replaceable pair, with
 * ALSA used when none is installed. The pair is consulted only for counting and opening, so
 * replacing it does not affect mixer objects that already exist.
 */
#include "scripting/MixerControl.h"

#include "core/Exception.h"

#include <mutex>

namespace {

std::mutex gLock;
TMixerSystem gSystem;

TMixerSystem CurrentSystem()
{
    std::lock_guard guard(gLock);
    // Both functions must be set; a pair with only one of them counts as empty and ALSA is used.
    // The result is a copy, so counting and opening run without the lock.
    if (gSystem.Count && gSystem.Open)
        return gSystem;
    return { &alsamixer::DeviceCount, &alsamixer::OpenDevice };
}

} // namespace

TMixerSystem SetMixerSystem(TMixerSystem iSystem)
{
    std::lock_guard guard(gLock);
    // The swap leaves the former pair in the parameter, which is returned. Passing it back later
    // restores it.
    std::swap(gSystem, iSystem);
    return iSystem;
}

std::int32_t TMixerControl::MixerCount()
{
    return CurrentSystem().Count();
}

TMixerControl::TMixerControl(std::int32_t iIndex)
    : fMixer(CurrentSystem().Open(iIndex))
    , fIndex(iIndex)
{
    // Raising in the constructor means that no finished object has a null fMixer, so the methods
    // below use it untested.
    if (!fMixer)
        throw Exception(QStringLiteral("There is no mixer device %1").arg(iIndex));
}

void TMixerControl::NoLine(
    const char* iWhat, std::int32_t iDestination, std::int32_t iConnection) const
{
    // Reads, for example, "Mixer device 0 has no volume on destination 1, connection -1".
    throw Exception(QStringLiteral("Mixer device %1 has no %2 on destination %3, connection %4")
                        .arg(fIndex)
                        .arg(QString::fromLatin1(iWhat))
                        .arg(iDestination)
                        .arg(iConnection));
}

QString TMixerControl::GetProductName()
{
    return QString::fromStdString(fMixer->ProductName());
}

std::int32_t TMixerControl::GetDestinationCount()
{
    return fMixer->DestinationCount();
}

void TMixerControl::Mute(std::int32_t iDestination, std::int32_t iConnection)
{
    if (!fMixer->SetMute(iDestination, iConnection, true))
        NoLine("mute switch", iDestination, iConnection);
}

void TMixerControl::Unmute(std::int32_t iDestination, std::int32_t iConnection)
{
    if (!fMixer->SetMute(iDestination, iConnection, false))
        NoLine("mute switch", iDestination, iConnection);
}

bool TMixerControl::IsMuted(std::int32_t iDestination, std::int32_t iConnection)
{
    bool muted = false;
    if (!fMixer->GetMute(iDestination, iConnection, muted))
        NoLine("mute switch", iDestination, iConnection);
    // Reached only when the device reported a state, because NoLine does not return.
    return muted;
}

void TMixerControl::GetVolume(
    std::int32_t iDestination, std::int32_t iConnection, std::int32_t& oLeft, std::int32_t& oRight)
{
    if (!fMixer->GetVolume(iDestination, iConnection, oLeft, oRight))
        NoLine("volume", iDestination, iConnection);
}

void TMixerControl::SetVolume(
    std::int32_t iDestination, std::int32_t iConnection, std::int32_t iLeft, std::int32_t iRight)
{
    if (!fMixer->SetVolume(iDestination, iConnection, iLeft, iRight))
        NoLine("volume", iDestination, iConnection);
}
