/*
 * Connects the playlist's creator slots to the audio classes, so that code calling a slot needs to
 * know only the interfaces that come back. The slots lie in the object that ItemAudioCreators
 * returns, and lead to these classes only once this function has run.
 */
#include "audio/ItemAudioServices.h"

#include "audio/InfiniteSilenceAudioSource.h"
#include "audio/SilenceFileData.h"
#include "audio/SlaveAudioSource.h"
#include "playlist/ItemAudioCreators.h"

void InstallItemAudioCreators()
{
    TItemAudioCreators& creators = ItemAudioCreators();
    // The creators capture nothing, so they stay valid after this function returns.
    creators.SlaveSource = [](const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iItem,
                               const QString& iPlaybackDeviceID, double iDuration,
                               const QList<Ref<IAudioSource>>& iSlaves, bool iDisableChildLogging) {
        return Ref<IAudioSource>(NewObject<TSlaveAudioSource>(
            iInstance, iItem, iPlaybackDeviceID, iDuration, iSlaves, iDisableChildLogging));
    };
    creators.InfiniteSilenceSource
        = [](const Ref<IInstanceData>& iInstance, const QString& iPlaybackDeviceID,
              const Ref<IPlaylistItem>& iItem) {
              // The device ID comes before the item here, the reverse of the slave source.
              return Ref<IAudioSource>(
                  NewObject<TInfiniteSilenceAudioSource>(iInstance, iPlaybackDeviceID, iItem));
          };
    creators.SilenceFileData = [](const Ref<IInstanceData>& iInstance, double iDuration) {
        return Ref<IFileData>(NewObject<TSilenceFileData>(iInstance, iDuration));
    };
}
