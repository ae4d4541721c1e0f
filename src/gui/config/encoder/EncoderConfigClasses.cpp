/*
 * Makes the encoder's dialogs and its settings page known to the class factory by wrapping their
 * form descriptions in adapters. Dialogs are registered under IConfigFormAdapter and the page
 * under IConfigPageAdapter, which keeps the two kinds apart.
 */
#include "gui/config/encoder/EncoderConfigClasses.h"

#include "gui/config/encoder/AircheckEncoderConnectionConfigForm.h"
#include "gui/config/encoder/AircheckRecorderActionConfigForm.h"
#include "gui/config/encoder/EncoderConfigPageForm.h"
#include "gui/config/encoder/EncoderSwitchInputActionConfigForm.h"
#include "gui/config/encoder/IcecastEncoderConnectionConfigForm.h"
#include "gui/config/encoder/InternalServerEncoderConnectionConfigForm.h"
#include "gui/config/encoder/LocalAudioEncoderConnectionConfigForm.h"
#include "gui/config/encoder/ShoutcastEncoderConnectionConfigForm.h"

#include "gui/framework/ConfigFormAdapter.h"
#include "gui/framework/ConfigPageFormAdapter.h"

#include "core/FactoryIntf.h"

void RegisterEncoderConfigClasses(IFactory& iFactory)
{
    // A further encoder dialog needs its Class() in this list to be registered here. The dialogs
    // share priority 0.
    for (const TConfigFormClass* form : { &TAircheckEncoderConnectionConfigForm::Class(),
             &TInternalServerEncoderConnectionConfigForm::Class(),
             &TShoutcastEncoderConnectionConfigForm::Class(),
             &TIcecastEncoderConnectionConfigForm::Class(),
             &TLocalAudioEncoderConnectionConfigForm::Class(),
             &TEncoderSwitchInputActionConfigForm::Class(),
             &TBaseAircheckRecorderActionConfigForm::Class() })
        iFactory.RegisterClass(
            IConfigFormAdapter::IID, Ref<IFactoryClass>(new TConfigFormAdapter(*form)), 0);
    // The page brings its priority along in its description, 131, where the dialogs use 0.
    const TConfigPageClass& page = TEncoderConfigPageForm::Class();
    iFactory.RegisterClass(IConfigPageAdapter::IID,
        Ref<IFactoryClass>(new TConfigPageFormAdapter(page)), page.Form.Priority);
}
