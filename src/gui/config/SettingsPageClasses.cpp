#include "gui/config/SettingsPageClasses.h"

#include "gui/config/AudioEditorConfigPageForm.h"
#include "gui/config/FeaturesConfigPageForm.h"
#include "gui/config/HookConfigPageForm.h"
#include "gui/config/ModulesConfigPageForm.h"
#include "gui/config/OptionsConfigPageForm.h"
#include "gui/config/PasswordsConfigPageForm.h"
#include "gui/config/SettingsConfigPageForm.h"

#include "gui/framework/ConfigPageFormAdapter.h"

#include "core/FactoryIntf.h"

void RegisterSettingsPageClasses(IFactory& iFactory)
{
    for (const TConfigPageClass* page : { &TOptionsConfigPageForm::Class(),
             &TFeaturesConfigPageForm::Class(), &TSettingsConfigPageForm::Class(),
             &TModulesConfigPageForm::Class(), &THookConfigPageForm::Class(),
             &TAudioEditorConfigPageForm::Class(), &TPasswordsConfigPageForm::Class() })
        iFactory.RegisterClass(IConfigPageAdapter::IID,
            Ref<IFactoryClass>(new TConfigPageFormAdapter(*page)), page->Form.Priority);
}
