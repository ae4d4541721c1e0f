/*
 * Registers one adapter for each position dialog with the class factory, all under the interface
 * ID of IConfigFormAdapter, which is how code that asks the factory for that interface can reach
 * them.
 */
#include "gui/database/dialogs/DBTemplateItemConfigClasses.h"

#include "gui/database/dialogs/AdvertisingDBTemplateItemConfigForm.h"
#include "gui/database/dialogs/BaseMusicDBTemplateItemConfigForm.h"
#include "gui/database/dialogs/DummyDBTemplateItemConfigForm.h"
#include "gui/database/dialogs/ExternalDBTemplateItemConfigForm.h"
#include "gui/database/dialogs/RandomDBTemplateItemConfigForm.h"
#include "gui/database/dialogs/RegionContainerDBTemplateItemConfigForm.h"
#include "gui/database/dialogs/SpecificDBTemplateItemConfigForm.h"
#include "gui/database/dialogs/SubPlaylistContainerDBTemplateItemConfigForm.h"

#include "gui/framework/ConfigFormAdapter.h"

#include "core/FactoryIntf.h"

void RegisterDBTemplateItemConfigClasses(IFactory& iFactory)
{
    // The list is the single place here that names the dialogs: a new position dialog needs its
    // header above and its Class() in this list, or no adapter is registered for it by this
    // function. Each adapter is created on the heap and handed over in a Ref.
    for (const TConfigFormClass* form : { &TBaseDBTemplateItemConfigForm::Class(),
             &TRandomDBTemplateItemConfigForm::Class(), &TSpecificDBTemplateItemConfigForm::Class(),
             &TExternalDBTemplateItemConfigForm::Class(), &TDummyDBTemplateItemConfigForm::Class(),
             &TBaseMusicDBTemplateItemConfigForm::Class(),
             &TRegionContainerDBTemplateItemConfigForm::Class(),
             &TBaseSubPlaylistDBTemplateItemConfigForm::Class(),
             &TSubPlaylistContainerDBTemplateItemConfigForm::Class(),
             &TAdvertisingDBTemplateItemConfigForm::Class() })
        iFactory.RegisterClass(
            IConfigFormAdapter::IID, Ref<IFactoryClass>(new TConfigFormAdapter(*form)), 0);
}
