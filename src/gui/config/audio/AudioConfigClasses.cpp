/*
 * Makes the audio dialogs and pages known to the class factory by wrapping each class description
 * in an adapter. Dialogs are registered under IConfigFormAdapter and pages under
 * IConfigPageAdapter, so the two kinds are looked up separately. A new dialog or page has to be
 * added to the matching list here to be found through the factory.
 */
#include "gui/config/audio/AudioConfigClasses.h"

#include "gui/config/audio/AudioRoutingConfigPageForm.h"
#include "gui/config/audio/BassASIOConfigPageForm.h"
#include "gui/config/audio/BassAudioConfigPageForm.h"
#include "gui/config/audio/BassFileEncoderSettingsConfigForm.h"
#include "gui/config/audio/BassNativeConfigPageForm.h"
#include "gui/config/audio/BassAudioDeviceDSPPluginsConfigPageForm.h"
#include "gui/config/audio/BassVSTPluginConfigForm.h"
#include "gui/config/audio/BassWADSPPluginConfigForm.h"
#include "gui/config/audio/BassWASAPIConfigPageForm.h"
#include "gui/config/audio/BaseParameterizedDSPPluginConfigForm.h"
#include "gui/config/audio/CustomDownmixDSPPluginConfigForm.h"
#include "gui/config/audio/SilenceDetectorDSPPluginConfigForm.h"
#include "gui/config/audio/StereoToolDSPPluginConfigForm.h"

#include "gui/framework/ConfigFormAdapter.h"
#include "gui/framework/ConfigPageFormAdapter.h"

#include "core/FactoryIntf.h"

// Calling Class() builds each description on first use; as function-local statics they stay alive
// until the program ends, so the pointers in the lists below remain valid.
void RegisterAudioConfigClasses(IFactory& iFactory)
{
    // Below the core GUI module's forms, which lead the list; only file encoder settings
    // pick this one, so its place among the forms changes no choice.
    iFactory.RegisterClass(IConfigFormAdapter::IID,
        Ref<IFactoryClass>(new TConfigFormAdapter(TBassFileEncoderSettingsConfigForm::Class())),
        -1);
    // The forms of the sound-processing plugins; each is picked by the plugin's interfaces.
    for (const TConfigFormClass* form : { &TBaseParameterizedDSPPluginConfigForm::Class(),
             &TCustomDownmixDSPPluginConfigForm::Class(), &TBassWADSPPluginConfigForm::Class(),
             &TBassVSTPluginConfigForm::Class(), &TSilenceDetectorDSPPluginConfigForm::Class(),
             &TStereoToolDSPPluginConfigForm::Class() })
        iFactory.RegisterClass(
            IConfigFormAdapter::IID, Ref<IFactoryClass>(new TConfigFormAdapter(*form)), -1);
    // Unlike the dialogs, which share the fixed priority -1, each page brings its own from its
    // description: the audio routing page, for example, registers with 400.
    for (const TConfigPageClass* page : { &TBassAudioConfigPageForm::Class(),
             &TBassNativeConfigPageForm::Class(), &TBassWASAPIConfigPageForm::Class(),
             &TBassASIOConfigPageForm::Class(), &TAudioRoutingConfigPageForm::Class(),
             &TBassAudioDeviceDSPPluginsConfigPageForm::Class() })
        iFactory.RegisterClass(IConfigPageAdapter::IID,
            Ref<IFactoryClass>(new TConfigPageFormAdapter(*page)), page->Form.Priority);
}
