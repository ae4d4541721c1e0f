/*
 * Sends a command to the remote controller when an action runs: the base class joins its remote ID
 * and the subclass's word, and the four concrete classes add only that word and their
 * registration. The recorder itself is not touched here; an action is done when the controller
 * call returns.
 */
#include "encoder/AircheckRecorderActions.h"

#include "app/RemoteControllerIntf.h"

#include "core/ClassAttributes.h"
#include "core/Exception.h"
#include "core/InstanceDataIntf.h"
#include "core/PersistentAttributes.h"

namespace {

// Each action class T gets its own instantiation with its own static, so the texts passed on the
// first call are the ones kept and later calls return the same object.
template <class T>
const TClassInfo& RecorderActionInfo(const char* iName, const char* iID, const char* iDescription)
{
    static const TClassInfo sInfo = TClassInfo::Of<T, TBaseAircheckRecorderAction>(iName,
        Attributes(ClassIDAttribute(iID), ClassCategoryAttribute("Aircheck Recorder"),
            ClassDescriptionAttribute(iDescription)));
    return sInfo;
}

} // namespace

const TClassInfo& TBaseAircheckRecorderAction::ClassInfo()
{
    using T = TBaseAircheckRecorderAction;
    // The stored default repeats the initial value of fRemoteID in the header; change both
    // together.
    static const TClassInfo sInfo = TClassInfo::Of<T, TBaseAction>("TBaseAircheckRecorderAction",
        Attributes(PersistentFields(
            Field(&T::fRemoteID, PersistentStringAttribute("RemoteID", "AIRCHECK")))));
    return sInfo;
}

HRESULT TBaseAircheckRecorderAction::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IAircheckRecorderAction>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseAction::QueryInterface(iIID, oObject);
}

QString TBaseAircheckRecorderAction::CommandText()
{
    return GetRemoteID() + u' ' + CommandWord();
}

void TBaseAircheckRecorderAction::DoExecute(std::int32_t, std::int32_t)
{
    Ref<IRemoteController> controller = fInstance ? fInstance->GetRemoteController() : nullptr;
    // A missing instance and a missing controller end in the same error, so a command is not
    // dropped silently.
    if (!controller)
        throw Exception(QStringLiteral("No remote controller"));
    // With the default remote ID the pause action sends "AIRCHECK OFF".
    controller->ExecuteCommand(fRemoteID + u' ' + CommandWord());
}

const TClassInfo& TAircheckRecorderOpenAction::ClassInfo()
{
    return RecorderActionInfo<TAircheckRecorderOpenAction>(
        "TAircheckRecorderOpenAction", "AircheckRecorderOpen", "Open output file");
}

const TClassInfo& TAircheckRecorderResumeAction::ClassInfo()
{
    return RecorderActionInfo<TAircheckRecorderResumeAction>(
        "TAircheckRecorderResumeAction", "AircheckRecorderResume", "Start/resume recording");
}

const TClassInfo& TAircheckRecorderPauseAction::ClassInfo()
{
    return RecorderActionInfo<TAircheckRecorderPauseAction>(
        "TAircheckRecorderPauseAction", "AircheckRecorderPause", "Pause recording");
}

const TClassInfo& TAircheckRecorderCloseAction::ClassInfo()
{
    return RecorderActionInfo<TAircheckRecorderCloseAction>(
        "TAircheckRecorderCloseAction", "AircheckRecorderClose", "Close output file");
}
