/*
 * Builds an instance from the collected service table and creators, then passes its factory to the
 * registrations, so both exist before a registration runs and nothing is initialized yet.
 */
#include "app/InstanceAssembly.h"

#include "app/InstanceData.h"
#include "core/FactoryIntf.h"

void TInstanceAssembly::AddClassRegistration(TClassRegistration iRegistration)
{
    fRegistrations.push_back(std::move(iRegistration));
}

Ref<TInstanceData> TInstanceAssembly::Create(const QString& iRootFolder,
    const QString& iInstanceName, const QString& iIconText, TInstanceRunMode iRunMode,
    TInstanceConfigParts iConfigParts, QList<TModuleClass> iModuleClasses) const
{
    Ref<TInstanceData> instance = TInstanceData::Create(iRootFolder, iInstanceName, iIconText,
        iRunMode, iConfigParts, Services, FactoryCreators, std::move(iModuleClasses));
    try {
        const Ref<IFactory> factory = instance->GetFactory();
        for (const TClassRegistration& registration : fRegistrations)
            registration(factory);
    } catch (...) {
        // Dropping the reference is not enough, since the services hold the instance in turn;
        // Finalize breaks that circle.
        instance->Finalize();
        throw;
    }
    return instance;
}
