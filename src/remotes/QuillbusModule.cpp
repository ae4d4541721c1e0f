/*
 * Registers the remote class and, at start, tries both network libraries so that a missing one is
 * reported in the system log early. Initialize runs the base class first and Finalize runs it
 * last, so the Ember+ library is set up and torn down while the module is initialized.
 */
#include "remotes/QuillbusModule.h"

#include "remotes/EmberLibrary.h"
#include "remotes/QbxLibrary.h"
#include "remotes/QuillbusRemote.h"

#include "app/ModuleAttributes.h"
#include "core/ConfigurationIntf.h"
#include "core/InstanceAccess.h"
#include "core/InstanceDataIntf.h"
#include "core/SystemLogIntf.h"

const TClassInfo& TQuillbusModule::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TQuillbusModule, TModule>("TQuillbusModule",
        Attributes(ClassIDAttribute("Quillbus"),
            ClassDescriptionAttribute("Quillbus remote control"),
            ProvidesClassAttribute(IRemote::IID, TQuillbusRemote::ClassInfo(), 0)));
    return sInfo;
}

TQuillbusModule::TQuillbusModule(const Ref<IInstanceData>& iInstance)
    : TModule(iInstance)
{
}

HRESULT TQuillbusModule::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IQuillbusModule>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TModule::QueryInterface(iIID, oObject);
}

void TQuillbusModule::Initialize()
{
    TModule::Initialize();
    const Ref<ISystemLog> log = InstanceSystemLog(fInstance);
    const auto say = [&](const QString& iText) {
        if (log)
            log->Log(lcInfo, iText, {}, false);
    };
    // This is normally where the configured path takes effect, since the first Load in the process
    // decides the result that later callers get.
    if (!TQbxLibrary::Load(fInstance))
        say(QStringLiteral("The Quillbus remote is not available: %1").arg(TQbxLibrary::Error()));
    const Ref<IConfiguration> config = fInstance ? fInstance->GetConfig() : nullptr;
    // Set before the call and whatever it returns, so Finalize also calls TearDown after a SetUp
    // that gave false.
    fEmberSetUp = true;
    if (!TEmberLibrary::SetUp(config ? config->ReadString(QStringLiteral("Quorvane"),
                                  QStringLiteral("EmberPlus"), QStringLiteral("Library"), {})
                                     : QString()))
        say(QStringLiteral("The Ember+ library is not available: %1").arg(TEmberLibrary::Error()));
}

void TQuillbusModule::Finalize()
{
    if (fEmberSetUp)
        TEmberLibrary::TearDown();
    // Cleared so that a second Finalize does not tear down again.
    fEmberSetUp = false;
    TModule::Finalize();
}
