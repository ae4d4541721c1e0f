/*
 * Passes playlist generation on to a function installed at run time with SetDBPlaylistGenerate,
 * which must come before the first DBGeneratePlaylist call.
 */
#include "db/intf/DBPlaylistGeneration.h"

#include "core/Exception.h"
#include "playlist/intf/PlaylistListIntf.h"

#include <mutex>

namespace {

std::mutex sMutex;
TDBPlaylistGenerate sGenerate;

} // namespace

void SetDBPlaylistGenerate(TDBPlaylistGenerate iGenerate)
{
    const std::lock_guard lock(sMutex);
    sGenerate = std::move(iGenerate);
}

Ref<IPlaylist> DBGeneratePlaylist(const Ref<IInstanceData>& iInstance,
    const Ref<IDBAccess>& iDatabase, const QString& iStation, const QString& iTemplateID,
    const QString& iMusicTemplateID, const QString& iTransitionTemplateID,
    TTimeValue iTargetDuration)
{
    TDBPlaylistGenerate generate;
    {
        // The function is copied under the lock and called after its release, so a long generation
        // holds up no other caller and may itself install another generator.
        const std::lock_guard lock(sMutex);
        generate = sGenerate;
    }
    if (!generate)
        throw Exception(QStringLiteral("No playlist generator installed"));
    return generate(iInstance, iDatabase, iStation, iTemplateID, iMusicTemplateID,
        iTransitionTemplateID, iTargetDuration);
}
