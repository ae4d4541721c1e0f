#pragma once

// The setting of the configuration page, form and list view tests: a QApplication on the
// offscreen platform, the GUI test instance with a class factory stand-in and the core GUI
// module (which every window needs for its skin manager), and a confirmation answerer
// whose answer the test sets and whose questions it reads.

#include "GuiFixture.h"
#include "support/FactoryStub.h"

#include "gui/framework/ConfirmationBox.h"
#include "gui/framework/CoreGUIModule.h"

#include "app/ModuleList.h"

#include "core/InstanceTypes.h"

#include <QApplication>
#include <QTreeWidget>

#include <gtest/gtest.h>

class TConfigGuiInstance : public TGuiInstance {
public:
    TConfigGuiInstance()
    {
        UseFactory(&fFactory);
        fModule = Ref<ICoreGUIModule>(NewObject<TCoreGUIModule>(Self()));
        fModuleList = Ref<TModuleList>(new TModuleList);
        fModuleList->Add(Ref<IModule>(fModule.get()));
        SetModules(Ref<IModuleList>(fModuleList.get()));
        fModule->Initialize();
    }
    ~TConfigGuiInstance() override
    {
        fModule->Finalize();
        SetModules({});
    }

    TGlobalOptions GetOptions() override { return fOptions; }
    TPlayoutConfig GetPlayoutConfig() override { return fPlayoutConfig; }

    TGlobalOptions fOptions;
    TPlayoutConfig fPlayoutConfig;
    TFactoryStub fFactory;
    Ref<ICoreGUIModule> fModule;
    Ref<TModuleList> fModuleList;
};

// A menu tree as text: "Folder(Page*, Other*), Page*", a node marked "*" when the sheet it
// shows has an index of at least iFirstPage.
inline QString MenuTreeText(QTreeWidget* iTree, int iFirstPage = 0)
{
    std::function<QString(QTreeWidgetItem*)> text = [&](QTreeWidgetItem* iNode) {
        QString result = iNode->text(0);
        const QVariant index = iNode->data(0, Qt::UserRole);
        if (index.isValid() && index.toInt() >= iFirstPage)
            result += "*";
        QStringList children;
        for (int i = 0; i < iNode->childCount(); ++i)
            children.append(text(iNode->child(i)));
        return children.isEmpty() ? result : result + "(" + children.join(", ") + ")";
    };
    QStringList top;
    for (int i = 0; i < iTree->topLevelItemCount(); ++i)
        top.append(text(iTree->topLevelItem(i)));
    return top.join(", ");
}

class ConfigGuiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureWidgetApplication(); }
    void SetUp() override
    {
        SetConfirmationAnswerer([this](const QString& iText) {
            fQuestions.append(iText);
            return fAnswer;
        });
    }
    void TearDown() override { SetConfirmationAnswerer({}); }
    // Serves the main thread's events until the condition holds (a generous limit).
    static bool ServeUntil(const std::function<bool()>& iCondition)
    {
        return ServeEventsUntil(iCondition, std::chrono::seconds(30));
    }

    bool fAnswer = true;
    QStringList fQuestions;
};
