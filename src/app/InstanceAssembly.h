#pragma once

// What a central instance is made of: the ordered service table, the factory's creators,
// and the classes registered with the instance's factory once it exists, before it
// initializes (so that the lists loaded then can make their objects by name). A run mode
// fills one with the installer calls of the units it needs and makes its instance with
// Create; a test that fills one with the same calls builds the instance the program does.
//
// Main thread, before and while the instance is created.

#include "app/FactoryCreators.h"
#include "app/InstanceServices.h"
#include "app/ModuleRegistry.h"

#include "core/InstanceTypes.h"

#include <QList>
#include <QString>

#include <functional>
#include <vector>

class IFactory;
class TInstanceData;

class TInstanceAssembly {
public:
    using TClassRegistration = std::function<void(const Ref<IFactory>& iFactory)>;

    TInstanceServices Services = TInstanceServices::Defaults();
    TFactoryCreators FactoryCreators = TFactoryCreators::Defaults();

    // Registrations run in the order added.
    void AddClassRegistration(TClassRegistration iRegistration);
    const std::vector<TClassRegistration>& ClassRegistrations() const { return fRegistrations; }

    // Creates the instance from this table and these creators, then runs the class
    // registrations on its factory; the caller initializes it. An exception leaves
    // nothing behind.
    Ref<TInstanceData> Create(const QString& iRootFolder, const QString& iInstanceName,
        const QString& iIconText, TInstanceRunMode iRunMode, TInstanceConfigParts iConfigParts,
        QList<TModuleClass> iModuleClasses = RegisteredModuleClasses()) const;

private:
    std::vector<TClassRegistration> fRegistrations;
};
