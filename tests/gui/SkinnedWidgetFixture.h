#pragma once

// Widget tests with a real skin manager: the offscreen Qt application, a small instance
// with the core GUI module (so that windows find the skin manager), and a skin.ini written
// by the test.

#include "GuiFixture.h"

#include "gui/framework/CoreGUIModule.h"
#include "gui/framework/SkinManagerIntf.h"

#include "app/ModuleList.h"
#include "app/RemoteControllerIntf.h"

#include <QApplication>

#include <gtest/gtest.h>

// The test instance, with a remote controller when the test gives it one.
class TSkinnedInstance : public TGuiInstance {
public:
    Ref<IRemoteController> GetRemoteController() override { return fRemoteController; }
    Ref<IRemoteController> fRemoteController;
};

class SkinnedWidgetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!QApplication::instance()) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            static int argc = 1;
            static char name[] = "gui_tests";
            static char* argv[] = { name, nullptr };
            // Never destroyed: at exit its clean-up would reach the SQL module's globals
            // (the caches of the core GUI module), which are gone by then.
            new QApplication(argc, argv);
        }
    }
    void SetUp() override
    {
        fModule = Ref<ICoreGUIModule>(NewObject<TCoreGUIModule>(fInstance.Self()));
        fModules = Ref<TModuleList>(new TModuleList);
        fModules->Add(Ref<IModule>(fModule.get()));
        fInstance.SetModules(Ref<IModuleList>(fModules.get()));
        fModule->Initialize();
    }
    void TearDown() override
    {
        fModule->Finalize();
        fInstance.SetModules({});
        fInstance.fRemoteController = {};
    }
    void WriteSkin(const QByteArray& iText)
    {
        testsupport::WriteFileBytes(
            fInstance.GetConfigFolder() + QStringLiteral("/skin.ini"), iText);
        SkinManager()->Reload();
    }
    Ref<ISkinManager> SkinManager() { return fModule->GetSkinManager(); }
    // Key=value lines as a values list.
    static Ref<IConfigValues> Values(const QStringList& iLines)
    {
        Ref<IConfigValues> values = CreateConfigValues();
        for (const QString& line : iLines)
            values->Add(line);
        return values;
    }

    TSkinnedInstance fInstance;
    Ref<ICoreGUIModule> fModule;
    Ref<TModuleList> fModules;
};
