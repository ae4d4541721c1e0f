#include "runmodes/ProgramModules.h"

#include "gui/cartwall/CartwallModule.h"
#include "gui/editors/EditorsModule.h"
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
#include "remotes/MidiModule.h"
#include "remotes/QuillbusModule.h"

#include "encoder/AircheckRecorderModule.h"
#include "encoder/EncoderModule.h"

#include "audio/BassAudioModule.h"
#include "audio/SilenceDetectorModule.h"

#include "app/ModuleRegistry.h"

void RegisterProgramModules()
{
    RegisterModule(&TCoreModule::ClassInfo());
    RegisterModule(&TBassAudioModule::ClassInfo());
    RegisterModule(&TSilenceDetectorModule::ClassInfo());
    RegisterModule(&TMixdownModule::ClassInfo());
    RegisterModule(&TEncoderModule::ClassInfo());
    RegisterModule(&TAircheckRecorderModule::ClassInfo());
    RegisterModule(&TCoreGUIModule::ClassInfo());
    RegisterModule(&TScriptingModule::ClassInfo());
    RegisterModule(&TPlayoutModule::ClassInfo());
    RegisterModule(&TDBAdvertisingModule::ClassInfo());
    RegisterModule(&TVTModule::ClassInfo());
    RegisterModule(&TVTCartwallModule::ClassInfo());
    RegisterModule(&TCartwallModule::ClassInfo());
    RegisterModule(&TEditorsModule::ClassInfo());
    RegisterModule(&TMidiModule::ClassInfo());
    RegisterModule(&TQuillbusModule::ClassInfo());
    RegisterModule(&TCoreRemoteModule::ClassInfo());
    RegisterModule(&TLayoutSkinModule::ClassInfo());
}
