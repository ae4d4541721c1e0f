/*
 * Creates, publishes and releases the playout engine, and switches the services around it.
 * InitializePlayout and FinalizePlayout are a pair: the first stores the engine in fEngine before
 * the services go active, the second switches them off before it takes the engine out again. Both
 * hold the update scope only while fEngine itself changes.
 */
#include "core/InstanceDataIntf.h"
#include "playout/PlayoutModule.h"

#include "playout/ItemLoggerRESTPlugin.h"
#include "playout/PlayoutEngine.h"
#include "playout/PlaylistReadRESTPlugin.h"

#include "app/DatabaseListIntf.h"
#include "app/LogInterfaceIntf.h"
#include "app/ModuleAttributes.h"
#include "app/RemoteControllerIntf.h"

#include "core/LoggerIntf.h"
#include "core/UpdateScope.h"

namespace {

// The result is empty when there is no logger; both callers test it and then leave out the switch.
Ref<ILogInterfaceList> LogOutputs(const Ref<IInstanceData>& iInstance)
{
    Ref<ILogger> logger = iInstance->GetLogger();
    return logger ? logger->GetLogInterfaces() : Ref<ILogInterfaceList>();
}

} // namespace

const TClassInfo& TPlayoutModule::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TPlayoutModule, TModule>("TPlayoutModule",
        Attributes(ClassIDAttribute("Playout"), ClassDescriptionAttribute("Playout"),
            ProvidesClassAttribute(IRESTPlugin::IID, TPlaylistReadRESTPlugin::ClassInfo(), 0),
            ProvidesClassAttribute(IRESTPlugin::IID, TItemLoggerRESTPlugin::ClassInfo(), 0)));
    return sInfo;
}

TPlayoutModule::TPlayoutModule(const Ref<IInstanceData>& iInstance)
    : TModule(iInstance)
{
}

TPlayoutModule::~TPlayoutModule() = default;

HRESULT TPlayoutModule::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IPlayoutModule>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TModule::QueryInterface(iIID, oObject);
}

void TPlayoutModule::InitializePlayout()
{
    // The engine is built before the update scope opens, so the module is not locked during the
    // long construction. If the constructor throws, fEngine stays as it was.
    Ref<IPlayoutEngine> engine(NewObject<TPlayoutEngine>(fInstance));
    {
        TUpdateScope update(this);
        fEngine = engine;
    }
    if (Ref<ILogInterfaceList> outputs = LogOutputs(fInstance))
        outputs->SetActive(true);
    if (Ref<IRemoteController> remotes = fInstance->GetRemoteController())
        remotes->SetActive(true);
    if (Ref<IDatabaseList> databases = fInstance->GetDatabases())
        databases->ConnectAllSync();
}

void TPlayoutModule::FinalizePlayout()
{
    if (Ref<ILogInterfaceList> outputs = LogOutputs(fInstance))
        outputs->SetActive(false);
    if (Ref<IRemoteController> remotes = fInstance->GetRemoteController())
        remotes->SetActive(false);
    if (Ref<IDatabaseList> databases = fInstance->GetDatabases())
        databases->SetActive(false);
    // The reference moves to a local so that the engine's destructor runs after the scope has
    // closed, not inside the module's update.
    Ref<IPlayoutEngine> engine;
    {
        TUpdateScope update(this);
        engine = std::move(fEngine);
    }
    // The last reference: the engine, its playback controls and their players go here.
    engine = nullptr;
}
