/*
 * Hands the class descriptions of the concrete playout actions to the factory, each wrapped in an
 * adapter and registered under the IAction kind. Base classes such as TBaseFileAction are left
 * out, as they carry no class identifier of their own.
 */
#include "playout/actions/PlayoutActionClasses.h"

#include "playout/actions/AutomationActions.h"
#include "playout/actions/DatabaseActions.h"
#include "playout/actions/FileActions.h"
#include "playout/actions/PlaylistActions.h"
#include "playout/actions/RunScriptAction.h"
#include "playout/actions/URLActions.h"

#include "core/FactoryIntf.h"

void RegisterPlayoutActionClasses(IFactory& iFactory)
{
    // The list holds addresses, which stay valid because the ClassInfo functions return references
    // to static objects, built on their first call. A new concrete action has to be added here as
    // well, since defining its ClassInfo does not register it.
    for (const TClassInfo* info : { &TPlayFileAction::ClassInfo(), &TInsertFileAction::ClassInfo(),
             &TPlayStreamAction::ClassInfo(), &TInsertStreamAction::ClassInfo(),
             &TPlayNetworkFileAction::ClassInfo(), &TInsertNetworkFileAction::ClassInfo(),
             &TLoadPlaylistAction::ClassInfo(), &TLoadAndPlayPlaylistAction::ClassInfo(),
             &TInsertPlaylistAction::ClassInfo(), &TInsertAndPlayPlaylistAction::ClassInfo(),
             &TAppendPlaylistAction::ClassInfo(), &TShufflePlaylistAction::ClassInfo(),
             &TAutomationOnAction::ClassInfo(), &TAutomationOffAction::ClassInfo(),
             &TAutomationPlayAction::ClassInfo(), &TAutomationNextAction::ClassInfo(),
             &TAutomationStopAction::ClassInfo(), &TDatabaseLoadPlaylistAction::ClassInfo(),
             &TDatabaseLoadAndPlayPlaylistAction::ClassInfo(),
             &TDatabaseInsertPlaylistAction::ClassInfo(),
             &TDatabaseInsertAndPlayPlaylistAction::ClassInfo(),
             &TDatabaseAppendPlaylistAction::ClassInfo(), &TRunScriptAction::ClassInfo() })
        iFactory.RegisterClass(IAction::IID, TInstanceObject::CreateAdapter(*info), 0);
}
