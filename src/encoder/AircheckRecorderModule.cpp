/*
 * Registers the four recorder actions through the class attributes, then adds the eight record
 * inputs to the record routing when the module is initialized.
 */
#include "encoder/AircheckRecorderModule.h"

#include "encoder/AircheckRecorderActions.h"

#include "app/ModuleAttributes.h"
#include "app/actions/ActionsIntf.h"
#include "audio/intf/AudioRoutingIntf.h"

#include "core/ClassAttributes.h"
#include "core/InstanceDataIntf.h"
#include "core/Translate.h"

const TClassInfo& TAircheckRecorderModule::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TAircheckRecorderModule, TModule>(
        "TAircheckRecorderModule",
        Attributes(ClassIDAttribute("AircheckRecorder"),
            ClassDescriptionAttribute("Aircheck Recorder"),
            ProvidesClassAttribute(IAction::IID, TAircheckRecorderOpenAction::ClassInfo(), 0),
            ProvidesClassAttribute(IAction::IID, TAircheckRecorderResumeAction::ClassInfo(), 0),
            ProvidesClassAttribute(IAction::IID, TAircheckRecorderPauseAction::ClassInfo(), 0),
            ProvidesClassAttribute(IAction::IID, TAircheckRecorderCloseAction::ClassInfo(), 0)));
    return sInfo;
}

void TAircheckRecorderModule::Initialize()
{
    TModule::Initialize();
    Ref<IRecordAudioRouting> routing = fInstance->GetRecordRouting();
    // Without record routing the inputs are left out and initialization still succeeds; the
    // actions do not depend on it, as they come from ClassInfo.
    if (!routing)
        return;
    // Counts from 1 because the number is part of both names: 3 gives "Aircheck_Input3" and the
    // caption "Aircheck Input 3".
    for (int i = 1; i <= 8; ++i)
        routing->AddNode(QStringLiteral("Aircheck_Input%1").arg(i), QString(),
            QStringLiteral("NOAUDIO"), _("Aircheck") + u'\\' + _("Aircheck Input %1").arg(i), 6,
            {});
}
