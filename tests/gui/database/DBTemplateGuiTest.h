#pragma once

// The fixture of the hour template's windows: the SQLite music library of DBLibraryGuiTest
// with the core GUI module every window needs, the template positions' kinds and their
// dialogs filed with the class factory as the run modes file them, a folder tree with
// "Rock" (ID 7) and two sub-playlists in the edit context.

#include "DBLibraryGuiTest.h"

#include "gui/database/dialogs/BaseDBTemplateItemConfigForm.h"
#include "gui/database/dialogs/DBTemplateItemConfigClasses.h"

#include "gui/framework/ConfigFormAdapter.h"
#include "gui/framework/CoreGUIModule.h"

#include "db/intf/FolderTreeNode.h"
#include "scheduler/model/DBTemplateIntf.h"
#include "scheduler/model/TemplateItemClasses.h"

#include "app/ModuleList.h"

#include <memory>

template <class T> Ref<IInterface> NewTemplateItem(const Ref<IInstanceData>& iInstance)
{
    const Ref<T> item(NewObject<T>(iInstance));
    return Ref<IInterface>(static_cast<IDBTemplateItem*>(item.get()));
}

class DBTemplateGuiTest : public DBLibraryGuiTest {
protected:
    void SetUp() override
    {
        DBLibraryGuiTest::SetUp();
        // Every window asks the core GUI module for its skin manager.
        fModule = Ref<ICoreGUIModule>(NewObject<TCoreGUIModule>(Instance()));
        static_cast<TModuleList*>(fInstance->GetModules().get())->Add(Ref<IModule>(fModule.get()));
        fModule->Initialize();
        RegisterTemplateItemClasses(Ref<IFactory>(&fInstance->Factory()));
        RegisterDBTemplateItemConfigClasses(fInstance->Factory());
        fFolders = std::make_unique<TDBFolderTreeNode>(TDBFolderTreeNode::kRootID, QString());
        fFolders->AddSubfolder(
            std::make_unique<TDBFolderTreeNode>(QStringLiteral("7"), QStringLiteral("Rock")));
        fData.Database = fAccess;
        fData.Station = QStringLiteral("1");
        fData.Folders = fFolders.get();
        fData.SubPlaylists = { { QStringLiteral("Morning"), 0 }, { QStringLiteral("Evening"), 0 } };
    }
    void TearDown() override
    {
        if (fModule)
            fModule->Finalize();
        fModule = nullptr;
        DBLibraryGuiTest::TearDown();
    }
    // The dialog the factory picks for the item, as the template page opens it.
    std::unique_ptr<TBaseConfigForm> Open(const Ref<IInterface>& iItem)
    {
        const Ref<IConfigFormAdapter> adapter = GetConfigFormAdapter(Instance(), iItem);
        EXPECT_TRUE(adapter);
        if (!adapter)
            return nullptr;
        std::unique_ptr<TBaseConfigForm> form(
            adapter->CreateEmbeddedConfigForm(nullptr, Instance(), &fData, iItem));
        form->resize(520, 560);
        form->show();
        return form;
    }
    Ref<IInstanceData> Instance() { return fInstance->Instance(); }

    Ref<ICoreGUIModule> fModule;
    std::unique_ptr<TDBFolderTreeNode> fFolders;
    TEditDBTemplateData fData;
};
