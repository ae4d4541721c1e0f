#include "app/startup/BaseMainWindow.h"

#include "app/InstanceData.h"

const TMainWindowClassInfo TBaseMainWindow::ClassInfo { "TBaseMainWindow", nullptr, std::nullopt,
    std::nullopt, {} };

TInstanceRunMode ClassRunMode(TMainWindowClass iClass)
{
    for (TMainWindowClass c = iClass; c; c = c->Parent)
        if (c->RunModeAttribute)
            return *c->RunModeAttribute;
    return rmOther;
}

TInstanceConfigParts ClassConfigParts(TMainWindowClass iClass)
{
    for (TMainWindowClass c = iClass; c; c = c->Parent)
        if (c->ConfigPartsAttribute)
            return *c->ConfigPartsAttribute;
    return AllInstanceConfigParts;
}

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
