#pragma once

// What widget tests share: the process's application on the offscreen platform (unless
// the environment names another), made once and kept to the end, and an instance whose core GUI
// module is initialised, as every window of the base form needs it.

#include "GuiFixture.h"

#include "gui/CoreGUIModule.h"

#include "app/ModuleList.h"

#include <QApplication>

inline void EnsureGuiApplication()
{
    if (QApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "gui_tests";
    static char* argv[] = { name, nullptr };
    // Never freed: at exit, Qt's global objects (the SQL connection list of the core GUI
    // module's caches) are gone before a static application's destructor would run.
    new QApplication(argc, argv);
}

class TGuiModuleInstance : public TGuiInstance {
public:
    TGuiModuleInstance()
    {
        fModule = NewObject<TCoreGUIModule>(Self());
        Ref<TModuleList> modules(new TModuleList);
        modules->Add(Ref<IModule>(fModule));
        SetModules(Ref<IModuleList>(modules.get()));
        fModule->Initialize();
    }
    ~TGuiModuleInstance() override { fModule->Finalize(); }

    Ref<ICoreGUIModule> fModule;
};
