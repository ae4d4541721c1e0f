/*
 * Hands the class descriptions of the program's modules to the module registry, one call after
 * another; the order of the calls is the whole content. The includes are grouped by unit and have
 * no bearing on it.
 */
#include "runmodes/ProgramModules.h"

#include "gui/cartwall/CartwallModule.h"
#include "gui/editors/VTCartwallModule.h"
#include "gui/editors/VTModule.h"
#include "gui/framework/CoreGUIModule.h"
#include "gui/playout/LayoutSkinModule.h"
#include "gui/tools/MixdownModule.h"

#include "scripting/ScriptingModule.h"

#include "scheduler/advertising/DBAdvertisingModule.h"

#include "playout/modules/CoreModule.h"
#include "playout/PlayoutModule.h"

#include "remotes/CoreRemoteModule.h"
#include "remotes/HalveroModule.h"
#include "remotes/LumetraModule.h"
#include "remotes/MidiModule.h"
#include "remotes/QuillbusModule.h"
#include "remotes/TandriModule.h"

#include "db/DBClientModule.h"
#include "db/DBImporterModule.h"
#include "db/DBLiteModule.h"
#include "db/DBProModule.h"
#include "db/reports/DBReportsModule.h"
#include "db/DBServerModule.h"
#include "db/MiscDatabasesModule.h"

#include "encoder/AircheckRecorderModule.h"
#include "encoder/EncoderModule.h"

#include "playlist/storage/PlaylistImportProModule.h"

#include "audio/BassAudioModule.h"
#include "audio/ExternalDSPModule.h"
#include "audio/SilenceDetectorModule.h"

#include "app/ModuleRegistry.h"

void RegisterProgramModules()
{
    // Registration passes only the address of a class description; the module objects come later,
    // in this order. A new module goes where its turn should come, since a call moved up or down
    // also changes which module a search by interface meets first.
    RegisterModule(&TCoreModule::ClassInfo());
    RegisterModule(&TBassAudioModule::ClassInfo());
    RegisterModule(&TExternalDSPModule::ClassInfo());
    RegisterModule(&TSilenceDetectorModule::ClassInfo());
    RegisterModule(&TMixdownModule::ClassInfo());
    RegisterModule(&TEncoderModule::ClassInfo());
    // The lite module stands before the pro one, so a search for an interface that both had would
    // give the lite module.
    RegisterModule(&TDBLiteModule::ClassInfo());
    RegisterModule(&TDBProModule::ClassInfo());
    RegisterModule(&TMidiModule::ClassInfo());
    RegisterModule(&TMiscDatabasesModule::ClassInfo());
    RegisterModule(&TCoreRemoteModule::ClassInfo());
    RegisterModule(&TLayoutSkinModule::ClassInfo());
    RegisterModule(&TCoreGUIModule::ClassInfo());
    RegisterModule(&TAircheckRecorderModule::ClassInfo());
    RegisterModule(&TScriptingModule::ClassInfo());
    RegisterModule(&TPlayoutModule::ClassInfo());
    RegisterModule(&TDBClientModule::ClassInfo());
    RegisterModule(&TDBServerModule::ClassInfo());
    RegisterModule(&TDBImporterModule::ClassInfo());
    RegisterModule(&TDBAdvertisingModule::ClassInfo());
    RegisterModule(&TDBReportsModule::ClassInfo());
    RegisterModule(&TVTModule::ClassInfo());
    RegisterModule(&TVTCartwallModule::ClassInfo());
    RegisterModule(&TCartwallModule::ClassInfo());
    RegisterModule(&THalveroModule::ClassInfo());
    RegisterModule(&TTandriModule::ClassInfo());
    RegisterModule(&TLumetraModule::ClassInfo());
    RegisterModule(&TQuillbusModule::ClassInfo());
    // The 29th and last call: among run modes of equal priority, one offered here would lose to
    // one offered by an earlier module.
    RegisterModule(&TPlaylistImportProModule::ClassInfo());
}
