/*
 * Registers a callback that runs a generator of its own for each request. The lambda captures
 * nothing, so it stays valid after this function returns.
 */
#include "scheduler/PlaylistGeneratorService.h"

#include "scheduler/DBPlaylistGenerator.h"

#include "core/InstanceDataIntf.h"
#include "db/intf/DBAccessIntf.h"
#include "db/intf/DBPlaylistGeneration.h"
#include "playlist/intf/PlaylistListIntf.h"

void InstallPlaylistGeneratorService()
{
    SetDBPlaylistGenerate(
        [](const Ref<IInstanceData>& iInstance, const Ref<IDBAccess>& iDatabase,
            const QString& iStation, const QString& iTemplateID, const QString& iMusicTemplateID,
            const QString& iTransitionTemplateID, TTimeValue iTargetDuration) {
            // The generator is local to the call, so the state it holds ends with that call.
            TDBPlaylistGenerator generator(iInstance, iDatabase, iStation, 0, QString());
            return generator.GenerateSinglePlaylist(
                iTemplateID, iMusicTemplateID, iTransitionTemplateID, 0, iTargetDuration, nullptr);
        });
}
