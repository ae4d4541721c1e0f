/*
 * Ties the life of the central instance to that of the window object. The constructor derives run
 * mode and configuration parts from the window class, then creates and initializes the instance;
 * the destructor finalizes and releases it.
 */
#include "app/startup/BaseMainWindow.h"

#include "app/InstanceAssembly.h"
#include "app/InstanceData.h"

const TMainWindowClassInfo TBaseMainWindow::ClassInfo { "TBaseMainWindow", nullptr, std::nullopt,
    std::nullopt, {} };

TBaseMainWindow::TBaseMainWindow(TMainWindowClass iClass, const TMainWindowArguments& iArguments)
    : TBaseMainWindow(iClass, iArguments, TInstanceAssembly())
{
}

TBaseMainWindow::TBaseMainWindow(TMainWindowClass iClass, const TMainWindowArguments& iArguments,
    const TInstanceAssembly& iAssembly)
    : fClass(iClass)
    , fRootFolder(iArguments.RootFolder)
    , fInstanceName(iArguments.InstanceName)
    , fIconText(iArguments.IconText)
    , fMode(iArguments.Mode)
    , fRunMode(ClassRunMode(iClass))
    , fConfigParts(ClassConfigParts(iClass))
{
    Ref<TInstanceData> instance
        = iAssembly.Create(fRootFolder, fInstanceName, fIconText, fRunMode, fConfigParts);
    try {
        instance->Initialize();
    } catch (...) {
        // The modules and services that did start stop again before the exception leaves.
        instance->Finalize();
        throw;
    }
    // Set only after Initialize succeeded. When the constructor throws, the destructor does not
    // run, which is why the handler above has to finalize the instance itself.
    fInstance = instance;
}

TBaseMainWindow::~TBaseMainWindow()
{
    if (fInstance)
        fInstance->Finalize();
    fInstance = nullptr;
}
