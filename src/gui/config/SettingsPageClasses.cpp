#include "gui/config/SettingsPageClasses.h"

#include "gui/config/AudioEditorConfigPageForm.h"
#include "gui/config/AutoCueConfigPageForm.h"
#include "gui/config/BrowserConfigPageForm.h"
#include "gui/config/CueEditorConfigPageForm.h"
#include "gui/config/DataFoldersConfigPageForm.h"
#include "gui/config/DefaultDirectoriesConfigPageForm.h"
#include "gui/config/FeaturesConfigPageForm.h"
#include "gui/config/FileImportConfigPageForm.h"
#include "gui/config/FileManagementConfigPageForm.h"
#include "gui/config/GUIConfigPageForm.h"
#include "gui/config/GlobalProgressBarConfigPageForm.h"
#include "gui/config/ItemTypeColorsConfigPageForm.h"
#include "gui/config/HookConfigPageForm.h"
#include "gui/config/ModulesConfigPageForm.h"
#include "gui/config/NormalizationConfigPageForm.h"
#include "gui/config/OptionsConfigPageForm.h"
#include "gui/config/PasswordsConfigPageForm.h"
#include "gui/config/SettingsConfigPageForm.h"
#include "gui/config/SystemLogConfigPageForm.h"

#include "gui/framework/ConfigPageFormAdapter.h"

#include "core/FactoryIntf.h"

void RegisterSettingsPageClasses(IFactory& iFactory)
{
    for (const TConfigPageClass* page : { &TOptionsConfigPageForm::Class(),
             &TFeaturesConfigPageForm::Class(), &TSettingsConfigPageForm::Class(),
             &TModulesConfigPageForm::Class(), &THookConfigPageForm::Class(),
             &TAudioEditorConfigPageForm::Class(), &TPasswordsConfigPageForm::Class(),
             &TFileImportConfigPageForm::Class(), &TFileManagementConfigPageForm::Class(),
             &TAutoCueConfigPageForm::Class(), &TNormalizationConfigPageForm::Class(),
             &TDataFoldersConfigPageForm::Class(), &TDefaultDirectoriesConfigPageForm::Class(),
             &TSystemLogConfigPageForm::Class(), &TGUIConfigPageForm::Class(),
             &TItemTypeColorsConfigPageForm::Class(), &TCueEditorConfigPageForm::Class(),
             &TGlobalProgressBarConfigPageForm::Class(), &TBrowserConfigPageForm::Class() })
        iFactory.RegisterClass(IConfigPageAdapter::IID,
            Ref<IFactoryClass>(new TConfigPageFormAdapter(*page)), page->Form.Priority);
}
