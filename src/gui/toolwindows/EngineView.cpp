/*
 * Builds a view of four closures that look the engine up again on each call, so an engine that
 * comes or goes later is noticed without a new view. Without an engine they answer false, an empty
 * list or a null reference.
 */
#include "gui/toolwindows/EngineView.h"

#include "playout/PlayerControlIntf.h"
#include "playout/PlayoutIntf.h"
#include "playout/PlayoutRoutines.h"

#include "app/EventListIntf.h"
#include "core/InstanceDataIntf.h"

TEngineView InstanceEngineView(const Ref<IInstanceData>& iInstance)
{
    TEngineView view;
    // Each closure captures its own copy of the Ref, so none depends on the iInstance argument
    // after the return.
    view.Present = [iInstance] { return bool(TryGetPlayoutEngine(iInstance)); };
    view.ActivePlayers = [iInstance] {
        const Ref<IPlayoutEngine> engine = TryGetPlayoutEngine(iInstance);
        return engine ? engine->GetActivePlayers() : std::vector<Ref<IPlayerControl>>();
    };
    view.Playlists = [iInstance] {
        std::vector<Ref<IPlaylist>> result;
        if (const Ref<IPlayoutEngine> engine = TryGetPlayoutEngine(iInstance))
            for (std::int32_t i = 0; i < engine->GetPlaybackControlCount(); ++i)
                result.push_back(Ref<IPlaylist>(engine->GetPlaybackControl(i).get()));
        return result;
    };
    view.EventList = [iInstance] {
        const Ref<IPlayoutEngine> engine = TryGetPlayoutEngine(iInstance);
        return engine ? engine->GetEventList() : Ref<IEventList>();
    };
    return view;
}
