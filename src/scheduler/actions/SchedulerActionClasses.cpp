/*
 * Registers the playlist generating action with the factory under the IAction interface, through
 * an adapter built from its class info.
 */
#include "scheduler/actions/SchedulerActionClasses.h"

#include "scheduler/actions/DBGeneratePlaylistsAction.h"

#include "core/FactoryIntf.h"
#include "core/InstanceObject.h"

void RegisterSchedulerActionClasses(IFactory& iFactory)
{
    iFactory.RegisterClass(
        IAction::IID, TInstanceObject::CreateAdapter(TDBGeneratePlaylistsAction::ClassInfo()), 0);
}
