/*
 * Forwards each request for a self-timed source or silence data to a function stored in one
 * process-wide table. Every forwarder tests its entry before the call, so an unfilled one raises a
 * readable, translated message instead of std::bad_function_call.
 */
#include "playlist/ItemAudioCreators.h"

#include "audio/intf/AudioSourceIntf.h"
#include "core/Exception.h"
#include "audio/intf/FileDataIntf.h"
#include "core/Translate.h"

namespace {

// Marked as not returning, so the callers can go straight on to use the creator after their test.
[[noreturn]] void NotAvailable(const char* iWhat)
{
    throw Exception(_("%1 is not available").arg(QString::fromLatin1(iWhat)));
}

} // namespace

TItemAudioCreators& ItemAudioCreators()
{
    // Constructed on first use, so code that fills it does not depend on the order of static
    // initialisation. Callers get a reference and thus share one table.
    static TItemAudioCreators sCreators;
    return sCreators;
}

Ref<IAudioSource> CreateSlaveAudioSource(const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, const QString& iPlaybackDeviceID, double iDuration,
    const Ref<IAudioSource>& iSlave, bool iDisableChildLogging)
{
    // The list as fifth argument selects the other overload, so this does not call itself.
    return CreateSlaveAudioSource(
        iInstance, iItem, iPlaybackDeviceID, iDuration, QList { iSlave }, iDisableChildLogging);
}

Ref<IAudioSource> CreateSlaveAudioSource(const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, const QString& iPlaybackDeviceID, double iDuration,
    const QList<Ref<IAudioSource>>& iSlaves, bool iDisableChildLogging)
{
    // A reference to the stored function, not a copy: the entry must not be replaced while a call
    // is running.
    const auto& create = ItemAudioCreators().SlaveSource;
    if (!create)
        NotAvailable("TSlaveAudioSource");
    return create(iInstance, iItem, iPlaybackDeviceID, iDuration, iSlaves, iDisableChildLogging);
}

Ref<IAudioSource> CreateInfiniteSilenceAudioSource(const Ref<IInstanceData>& iInstance,
    const QString& iPlaybackDeviceID, const Ref<IPlaylistItem>& iItem)
{
    const auto& create = ItemAudioCreators().InfiniteSilenceSource;
    if (!create)
        NotAvailable("TInfiniteSilenceAudioSource");
    return create(iInstance, iPlaybackDeviceID, iItem);
}

Ref<IFileData> CreateSilenceFileData(const Ref<IInstanceData>& iInstance, double iDuration)
{
    const auto& create = ItemAudioCreators().SilenceFileData;
    if (!create)
        NotAvailable("TSilenceFileData");
    return create(iInstance, iDuration);
}
