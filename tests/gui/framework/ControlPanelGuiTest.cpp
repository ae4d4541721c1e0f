/*
 * Opens the control panel on recording pages and checks its page tree, the page it remembers, and
 * what each button applies, saves and writes to disk. SetUp registers the page classes with the
 * instance's factory, from which the panel takes its pages. Applies and saves are noted in the
 * shared list gCalls, so the tests can compare their order as well as their number; the list has
 * to be cleared before another panel is measured. Writing to disk is checked by comparing the
 * bytes of the configuration files or by looking for a saved key in them.
 */
#include "../ConfigGuiFixture.h"

#include "core/ConfigurationIntf.h"
#include "core/InstanceAccess.h"
#include "gui/framework/ConfigPageFormAdapter.h"
#include "gui/framework/ControlPanelForm.h"
#include "gui/framework/ModalState.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>

namespace {

// Lets a test open the panel at a page by interface, where the page's ID is not used.
class IOptionsPage : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{CAFCCA5A-30B5-4F3C-BE57-E2D0AE113F16}");
};

// Filled by the pages in the order they are called. It outlives the fixture, so SetUp has to empty
// it.
QStringList gCalls;

// A page that notes its calls and, when saved, writes its name into the store.
class TRecordingPage : public TBaseConfigPageForm, public virtual IOptionsPage {
public:
    TRecordingPage(QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance,
        const TConfigPageClass* iClass, bool iOptions)
        : TBaseConfigPageForm(iOwner, iRuntime, iInstance, iClass)
        , fOptions(iOptions)
    {
    }
    // The class derives from IOptionsPage in any case, but a query for it succeeds only if the
    // page was registered with that option. Other queries go on to the base class.
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        if (fOptions && QueryInterfaceOf<IOptionsPage>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TBaseConfigPageForm::QueryInterface(iIID, oObject);
    }
    void ApplySettings() override { gCalls.append("apply " + FormClass()->ID); }
    void SaveSettings() override
    {
        gCalls.append("save " + FormClass()->ID);
        // Each page writes a key of its own, so a line such as PageOptions2=saved in the file
        // proves that this page was saved.
        InstanceConfig(Instance())->WriteString("settings", "Pages", FormClass()->ID, "saved");
    }

private:
    bool fOptions;
};

struct TPageEntry {
    const char* ID;
    const char* Path;
    bool Runtime;
    bool Options;
};

class ControlPanelTest : public ConfigGuiTest {
protected:
    void SetUp() override
    {
        ConfigGuiTest::SetUp();
        gCalls.clear();
        // Registration order is the factory's order; "Audio Settings" comes after its
        // sub-page, so the folder node itself takes the page.
        Register({ { "PageGeneral", "Audio Settings\\General", true, false },
            { "PageAudio", "Audio Settings", true, false },
            { "PageOptions", "Miscellaneous\\Options", true, true },
            { "PageOptions2", "Miscellaneous\\Options", true, true },
            { "PageHidden", "Advanced\\Hidden", false, false } });
        // Something on disk for the byte comparisons.
        fInstance.fConfig->WriteString("settings", "Pages", "Old", "value");
        fInstance.fConfig->Flush();
    }
    void Register(const std::vector<TPageEntry>& iEntries)
    {
        for (const TPageEntry& entry : iEntries) {
            // Kept on the heap so that its address stays the same when fClasses grows; the creator
            // below holds on to that address.
            auto c = std::make_unique<TConfigPageClass>();
            c->Form.ID = entry.ID;
            c->ConfigPath = entry.Path;
            c->RuntimePage = entry.Runtime;
            const TConfigPageClass* self = c.get();
            // Copied out of the entry because the creator runs later, when the list passed to
            // Register is gone.
            const bool options = entry.Options;
            c->Create = [self, options](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                            bool iRuntime) -> TBaseConfigPageForm* {
                return TBaseConfigPageForm::New<TRecordingPage>(
                    iOwner, iRuntime, iInstance, self, options);
            };
            fInstance.fFactory.RegisterClass(IConfigPageAdapter::IID,
                Ref<IFactoryClass>(
                    static_cast<IConfigPageAdapter*>(new TConfigPageFormAdapter(*c))),
                0);
            // Comes last, since c is empty after the move. From here on the fixture owns the
            // record.
            fClasses.push_back(std::move(c));
        }
    }
    // Shows the panel and handles the pending events, so the tests see it as it is once it has
    // settled. An interface ID as argument asks for a page by interface, kLastPage for the
    // remembered one.
    std::unique_ptr<TControlPanelForm> Open(const TGUID& iDefaultPage)
    {
        auto panel = std::make_unique<TControlPanelForm>(nullptr, iDefaultPage, fInstance.Self());
        panel->show();
        QApplication::processEvents();
        return panel;
    }
    static QString Tree(QTreeWidget* iTree) { return MenuTreeText(iTree, 0); }
    // Takes a snapshot of the configuration folder, file name to content. Subfolders are not
    // entered, and a file that cannot be opened is left out.
    QMap<QString, QByteArray> ConfigFiles()
    {
        QMap<QString, QByteArray> files;
        QDir folder(fInstance.GetConfigFolder());
        for (const QString& name : folder.entryList(QDir::Files)) {
            QFile file(folder.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                files.insert(name, file.readAll());
        }
        return files;
    }
    // Gives an empty string when no page is active, so a test can compare without a null check.
    QString ActivePageID(TControlPanelForm* iPanel)
    {
        TBaseConfigPageForm* page = iPanel->ActivePage();
        return page ? page->FormClass()->ID : QString();
    }

    TConfigGuiInstance fInstance;
    std::vector<std::unique_ptr<TConfigPageClass>> fClasses;
};

TEST_F(ControlPanelTest, TheTreeComesFromDuplicateAndPrefixPaths)
{
    auto panel = Open(TControlPanelForm::kLastPage);
    // A star marks a node that holds a page. PageGeneral comes first and creates the folder Audio
    // Settings; PageAudio has exactly that path and takes over the folder node. The two pages with
    // the same path become two nodes side by side. PageHidden is no runtime page, so its folder
    // Advanced does not appear either.
    EXPECT_EQ(Tree(panel->Menu()), "Audio Settings*(General*), Miscellaneous(Options*, Options*)");
    EXPECT_EQ(panel->Pages().size(), 4u) << "runtime pages only";
    for (TBaseConfigPageForm* page : panel->Pages())
        EXPECT_TRUE(page->Runtime());
    EXPECT_EQ(panel->windowTitle(), "K&V STROVEL Control Panel");
}

TEST_F(ControlPanelTest, ReopensOnTheLastPageOrAtThePageOfAnInterface)
{
    {
        auto panel = Open(TControlPanelForm::kLastPage);
        EXPECT_TRUE(panel->Menu()->selectedItems().isEmpty()) << "nothing remembered yet";
        // The second of the two Options nodes. Both have the same path, so the panel can find its
        // way back to this one only by the page's ID.
        QTreeWidgetItem* second = panel->Menu()->topLevelItem(1)->child(1);
        panel->Menu()->setCurrentItem(second);
        EXPECT_EQ(ActivePageID(panel.get()), "PageOptions2");
    }
    // Read after the block has destroyed the panel, so the ID has to be in the configuration and
    // not merely in the panel.
    EXPECT_EQ(fInstance.fConfig->ReadString("preferences", "ControlPanel", "ActivePage", ""),
        "PageOptions2");
    {
        auto panel = Open(TControlPanelForm::kLastPage);
        EXPECT_EQ(panel->Menu()->selectedItems(),
            QList<QTreeWidgetItem*> { panel->Menu()->topLevelItem(1)->child(1) });
        EXPECT_EQ(ActivePageID(panel.get()), "PageOptions2");
    }
    {
        // PageOptions2 is still the remembered page and offers the interface too. The interface
        // takes precedence, and the first page that has it wins.
        auto panel = Open(IOptionsPage::IID);
        EXPECT_EQ(ActivePageID(panel.get()), "PageOptions") << "the first page of the interface";
    }
    // No registered page has this ID. The panel must open with nothing selected instead of falling
    // back to some other page.
    fInstance.fConfig->WriteString("preferences", "ControlPanel", "ActivePage", "PageUnloaded");
    auto panel = Open(TControlPanelForm::kLastPage);
    EXPECT_TRUE(panel->Menu()->selectedItems().isEmpty()) << "a page whose module is gone";
    EXPECT_FALSE(panel->ActivePage());
}

TEST_F(ControlPanelTest, ApplyOkSaveAndCancelWithoutAutoSave)
{
    const QMap<QString, QByteArray> before = ConfigFiles();
    {
        auto panel = Open(TControlPanelForm::kLastPage);
        panel->ApplyClick();
        EXPECT_EQ(gCalls,
            QStringList({ "apply PageGeneral", "apply PageAudio", "apply PageOptions",
                "apply PageOptions2" }));
        EXPECT_EQ(panel->Modal()->Result(), mrNone) << "Apply leaves the panel open";
        // fAnswer is the user's reply to the next questions, and fQuestions collects their texts.
        fAnswer = false;
        panel->CancelClick();
        EXPECT_EQ(panel->Modal()->Result(), mrNone) << "the user did not agree";
        EXPECT_EQ(fQuestions.last(), "Discard all changes and close?");
        fAnswer = true;
        panel->CancelClick();
        EXPECT_EQ(panel->Modal()->Result(), mrCancel);
    }
    EXPECT_EQ(ConfigFiles(), before) << "Cancel leaves the stored configuration as it was";

    gCalls.clear();
    {
        auto panel = Open(TControlPanelForm::kLastPage);
        panel->OkClick();
        EXPECT_EQ(panel->Modal()->Result(), mrOk);
        // One call for each of the four runtime pages. These are the applies, so a single save
        // would raise the number to 5.
        EXPECT_EQ(gCalls.size(), 4) << "OK applies and saves nothing";
    }
    EXPECT_EQ(ConfigFiles(), before) << "without auto-save OK writes nothing to disk";

    gCalls.clear();
    auto panel = Open(TControlPanelForm::kLastPage);
    // The question is answered with yes, as fAnswer is still true from above. All pages are
    // applied before the first one is saved, and then the files are written.
    panel->SaveConfigClick();
    EXPECT_EQ(fQuestions.last(), "Permanently save the current configuration?");
    EXPECT_EQ(gCalls,
        QStringList(
            { "apply PageGeneral", "apply PageAudio", "apply PageOptions", "apply PageOptions2",
                "save PageGeneral", "save PageAudio", "save PageOptions", "save PageOptions2" }));
    EXPECT_EQ(panel->Modal()->Result(), mrNone) << "Save leaves the panel open";
    EXPECT_TRUE(ConfigFiles().value("settings.ini").contains("PageOptions2=saved"));
}

TEST_F(ControlPanelTest, OkWithAutoSaveSavesEachPageAfterItsApplyAndWritesTheFiles)
{
    // Set before the panel is opened, because the button is expected to be hidden from the start.
    fInstance.fOptions = TGlobalOptions { goControlPanelAutoSave };
    auto panel = Open(TControlPanelForm::kLastPage);
    // Counting makes the test fail when the button is missing as well as when it is not hidden.
    int hidden = 0;
    for (QPushButton* button : panel->findChildren<QPushButton*>())
        hidden += button->text() == "Save Configuration" && button->isHidden() ? 1 : 0;
    EXPECT_EQ(hidden, 1) << "Save Configuration is hidden";
    panel->OkClick();
    // Unlike Save Configuration, which applies all pages first, OK finishes one page with apply
    // and save before it goes on to the next.
    EXPECT_EQ(gCalls,
        QStringList({ "apply PageGeneral", "save PageGeneral", "apply PageAudio", "save PageAudio",
            "apply PageOptions", "save PageOptions", "apply PageOptions2", "save PageOptions2" }));
    EXPECT_EQ(panel->Modal()->Result(), mrOk);
    EXPECT_TRUE(ConfigFiles().value("settings.ini").contains("PageGeneral=saved"));
}

} // namespace
