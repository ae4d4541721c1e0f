#pragma once

// What the playable items need of the audio engine besides the devices: the sources that
// keep time by themselves (the slave clock of the finite live-feed and stream items, the
// infinite silence) and the synthesised silence data of the silence item. The audio
// engine, which lies above the playlist model, fills them when it starts; tests fill their
// own. An empty creator raises "%s is not available".
//
// Threads: filled once before the items build sources; read from any thread.

#include "core/Interface.h"

#include <QList>
#include <QString>

#include <functional>

class IAudioSource;
class IFileData;
class IInstanceData;
class IPlaylistItem;

struct TItemAudioCreators {
    // A clock of iDuration seconds that plays the slaves and ends when its duration has
    // passed or every slave has ended; with iDisableChildLogging the slaves never log.
    using TSlaveSourceCreator = std::function<Ref<IAudioSource>(const Ref<IInstanceData>& iInstance,
        const Ref<IPlaylistItem>& iItem, const QString& iPlaybackDeviceID, double iDuration,
        const QList<Ref<IAudioSource>>& iSlaves, bool iDisableChildLogging)>;
    // Plays nothing until stopped or faded out.
    using TInfiniteSilenceSourceCreator
        = std::function<Ref<IAudioSource>(const Ref<IInstanceData>& iInstance,
            const QString& iPlaybackDeviceID, const Ref<IPlaylistItem>& iItem)>;
    // The bytes of a WAV file of iDuration seconds of silence.
    using TSilenceFileDataCreator
        = std::function<Ref<IFileData>(const Ref<IInstanceData>& iInstance, double iDuration)>;

    TSlaveSourceCreator SlaveSource;
    TInfiniteSilenceSourceCreator InfiniteSilenceSource;
    TSilenceFileDataCreator SilenceFileData;
};

// The creators of the process.
TItemAudioCreators& ItemAudioCreators();

// The creators, each raising "%s is not available" when it is empty.
Ref<IAudioSource> CreateSlaveAudioSource(const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, const QString& iPlaybackDeviceID, double iDuration,
    const Ref<IAudioSource>& iSlave, bool iDisableChildLogging);
Ref<IAudioSource> CreateSlaveAudioSource(const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, const QString& iPlaybackDeviceID, double iDuration,
    const QList<Ref<IAudioSource>>& iSlaves, bool iDisableChildLogging);
Ref<IAudioSource> CreateInfiniteSilenceAudioSource(const Ref<IInstanceData>& iInstance,
    const QString& iPlaybackDeviceID, const Ref<IPlaylistItem>& iItem);
Ref<IFileData> CreateSilenceFileData(const Ref<IInstanceData>& iInstance, double iDuration);
