#include "app/startup/BaseMainWindow.h"

#include "app/InstanceData.h"

const TMainWindowClassInfo TBaseMainWindow::ClassInfo { "TBaseMainWindow", nullptr, std::nullopt,
    std::nullopt, {} };

TBaseMainWindow::TBaseMainWindow(TMainWindowClass iClass, const TMainWindowArguments& iArguments)
    : fClass(iClass)
    , fRootFolder(iArguments.RootFolder)
    , fInstanceName(iArguments.InstanceName)
    , fIconText(iArguments.IconText)
    , fMode(iArguments.Mode)
    , fRunMode(ClassRunMode(iClass))
    , fConfigParts(ClassConfigParts(iClass))
{
    Ref<TInstanceData> instance
        = TInstanceData::Create(fRootFolder, fInstanceName, fIconText, fRunMode, fConfigParts);
    instance->Initialize();
    fInstance = instance;
}

TBaseMainWindow::~TBaseMainWindow()
{
    if (fInstance)
        fInstance->Finalize();
    fInstance = nullptr;
}
