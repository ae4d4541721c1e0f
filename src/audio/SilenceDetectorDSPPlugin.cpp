/*
 * Installs a silence detection on the attached channel and runs an action list when one of its
 * messages arrives. InstallDSP fills the state record and hands it to the module, RemoveDSP ends
 * that installation, and HandleMessage picks the list for the alarm or the recovery.
 * IncUpdateState marks a restart, so that RemoveDSP can pass an active alarm on to the next
 * InstallDSP.
 */
#include "audio/SilenceDetectorDSPPlugin.h"

#include "app/actions/ActionsIntf.h"

#include "core/BaseMessage.h"
#include "core/ClassAttributes.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/PersistentAttributes.h"
#include "core/UpdateObjectIntf.h"

#include "platform/i18n/Translate.h"

const TClassInfo& TSilenceDetectorDSPPlugin::ClassInfo()
{
    using T = TSilenceDetectorDSPPlugin;
    static const TClassInfo sInfo = TClassInfo::Of<T, TBaseBassDSPPlugin>(
        "TSilenceDetectorDSPPlugin",
        Attributes(ClassIDAttribute("SilenceDetector"),
            ClassDescriptionAttribute("Silence Detector"), MessageQueueTypeAttribute(mqtDefault),
            PersistentFields(Field(&T::fThreshold, PersistentIntegerAttribute("Threshold", -20)),
                Field(&T::fDuration, PersistentTimeValueAttribute("Duration", 10)),
                Field(&T::fSilenceActions, PersistentSerializableAttribute("SilenceActions")),
                Field(&T::fRecoveryActions, PersistentSerializableAttribute("RecoveryActions")))));
    return sInfo;
}

namespace {

// Gives an action list that shares the plugin's lock, or none when there is no instance or no
// factory; HandleMessage allows for a missing list.
Ref<IActionList> NewActionList(const Ref<IInstanceData>& iInstance, const Ref<IMutex>& iLock)
{
    Ref<IActionList> list;
    if (iInstance && iInstance->GetFactory())
        list = iInstance->GetFactory()->CreateActionList();
    if (Ref<IUpdateObject> object = Supports<IUpdateObject>(list))
        object->SetSharedLock(iLock);
    return list;
}

} // namespace

TSilenceDetectorDSPPlugin::TSilenceDetectorDSPPlugin(const Ref<IInstanceData>& iInstance)
    : TStreamDSPPlugin(iInstance)
    , fState(std::make_unique<TSilenceDetectorState>())
{
    fSilenceActions = NewActionList(iInstance, fMutex);
    fRecoveryActions = NewActionList(iInstance, fMutex);
}

TSilenceDetectorDSPPlugin::~TSilenceDetectorDSPPlugin()
{
    // Called here because, once the base destructor runs, virtual calls no longer reach this
    // class's RemoveDSP and fState is already destroyed.
    TurnOff();
}

HRESULT TSilenceDetectorDSPPlugin::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<ISilenceDetectorDSPPlugin>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TStreamDSPPlugin::QueryInterface(iIID, oObject);
}

std::int32_t TSilenceDetectorDSPPlugin::GetThreshold()
{
    return ReadField(fThreshold);
}

void TSilenceDetectorDSPPlugin::SetThreshold(std::int32_t iValue)
{
    UpdateField(fThreshold, iValue, kAllChanges);
}

double TSilenceDetectorDSPPlugin::GetDuration()
{
    return ReadField(fDuration);
}

void TSilenceDetectorDSPPlugin::SetDuration(double iValue)
{
    UpdateField(fDuration, iValue, kAllChanges);
}

Ref<IActionList> TSilenceDetectorDSPPlugin::GetSilenceActions()
{
    return fSilenceActions;
}

Ref<IActionList> TSilenceDetectorDSPPlugin::GetRecoveryActions()
{
    return fRecoveryActions;
}

void TSilenceDetectorDSPPlugin::IncUpdateState()
{
    // The end of an update that restarts the running detection: an alarm active now
    // carries over to the new installation.
    fRestarting = true;
    try {
        TStreamDSPPlugin::IncUpdateState();
    } catch (...) {
        // Cleared on failure too, so that an alarm from a failed restart does not mark a later,
        // unrelated installation as silent.
        fRestarting = false;
        fCarrySilence = false;
        throw;
    }
    fRestarting = false;
    fCarrySilence = false;
}

void TSilenceDetectorDSPPlugin::InstallDSP()
{
    fModule = Supports<ISilenceDetectorModule>(
        fInstance->GetModules()->Find(ISilenceDetectorModule::IID, true));
    // Thrown before the state record is touched, so fState and fCarrySilence keep their values.
    if (!fModule)
        throw Exception(_("Module not found"));
    TSilenceDetectorState& state = *fState;
    state.ThresholdLevel = static_cast<float>(fThreshold);
    state.AlarmDuration = fDuration;
    state.AlarmMessageHandle = GetMessageHandle();
    state.AlarmParameter = QVariant(0);
    // Sets the meaning of the first change: after a restart during an alarm, change 1 is posted as
    // SILENCE_OK instead of a second SILENCE_ALARM.
    state.StartSilent = fCarrySilence;
    // Used up by this one installation; the next starts as not silent unless RemoveDSP sets it
    // again.
    fCarrySilence = false;
    fDSP = fModule->SetupSilenceDetector(fAttachedChannel, state, fAttachedPriority);
}

void TSilenceDetectorDSPPlugin::RemoveDSP()
{
    if (fModule && fDSP != 0) {
        fModule->RemoveSilenceDetector(fAttachedChannel, fDSP, *fState);
        // Read only after the module has removed the detector. Outside a restart the result is
        // false, so turning the plugin off and on again forgets the alarm.
        fCarrySilence = fRestarting && fState->IsSilence.load(std::memory_order_relaxed);
    }
    // Zero stands for not installed, so a repeated call skips the module and does not overwrite
    // fCarrySilence.
    fDSP = 0;
    TStreamDSPPlugin::RemoveDSP();
}

void TSilenceDetectorDSPPlugin::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TStreamDSPPlugin::HandleMessage(iMessage);
    const QString type = iMessage->GetMessageType();
    Ref<IActionList> list;
    if (type == QLatin1String("SILENCE_ALARM"))
        list = fSilenceActions;
    else if (type == QLatin1String("SILENCE_OK"))
        list = fRecoveryActions;
    // Stays empty for other message types, which only the base class handles.
    if (list)
        list->ExecuteAsync(0, 0);
}
