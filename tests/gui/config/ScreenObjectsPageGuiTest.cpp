// The screen objects page: the objects of the configuration in its list, each configured
// with its own dialog, and the list written back on saving.

#include "../ConfigGuiFixture.h"

#include "gui/config/ScreenObjectsConfigPageForm.h"

#include "gui/toolwindows/BaseTimeToolWindowConfigForm.h"
#include "gui/toolwindows/ToolWindowClasses.h"

#include "gui/framework/ConfigFormAdapter.h"

#include "core/ConfigurationIntf.h"

#include <QLineEdit>

#include <memory>

namespace {

// Each test gets its own instance and store. The page has its list as soon as it is created, so
// the records have to be written before that.
class ScreenObjectsPageTest : public ConfigGuiTest {
protected:
    void Write(const char* iSection, const char* iKey, const char* iValue)
    {
        fInstance.GetConfig()->WriteString(QStringLiteral("screenobjects"),
            QString::fromLatin1(iSection), QString::fromLatin1(iKey), QString::fromLatin1(iValue));
    }
    TConfigGuiInstance fInstance;
};

TEST_F(ScreenObjectsPageTest, ListsConfiguresAndSavesTheScreenObjects)
{
    // The factory must know the tool window classes before the page turns the stored Type values
    // into objects and before a dialog is looked up for one of them.
    RegisterToolWindowClasses(fInstance.fFactory);
    Write("ScreenObject0", "Type", "Time");
    Write("ScreenObject0", "TextFormat", "%s");
    Write("ScreenObject1", "Type", "StatusDisplay");
    Write("ScreenObject1", "OnCaption", "MIC");
    std::unique_ptr<TScreenObjectsConfigPageForm> page(
        TBaseConfigPageForm::New<TScreenObjectsConfigPageForm>(nullptr, false, fInstance.Self()));
    EXPECT_EQ(page->GetConfigPath(), "GUI\\Screen Objects");
    ASSERT_EQ(page->ToolWindows()->GetCount(), 2);

    const Ref<IInterface> clock(page->ToolWindows()->GetItem(0));
    Ref<IConfigFormAdapter> adapter = GetConfigFormAdapter(fInstance.Self(), clock);
    ASSERT_TRUE(adapter);
    std::unique_ptr<TBaseConfigForm> dialog(
        adapter->CreateEmbeddedConfigForm(nullptr, fInstance.Self(), nullptr, clock));
    // The cast succeeds only if the adapter picked the time dialog for the first object, which is
    // the one stored with Type "Time".
    auto* time = dynamic_cast<TBaseTimeToolWindowConfigForm*>(dialog.get());
    ASSERT_TRUE(time);
    time->TextFormatEdit()->setText("Studio %s");
    // Two steps lead to the store: the dialog's Save hands the text to the listed object, and the
    // page's SaveSettings below writes the list.
    time->Save();

    page->SaveSettings();
    const Ref<IConfiguration> config = fInstance.GetConfig();
    EXPECT_EQ(config->ReadString("screenobjects", "ScreenObject0", "TextFormat", ""), "Studio %s");
    EXPECT_EQ(config->ReadString("screenobjects", "ScreenObject1", "Type", ""), "StatusDisplay");
    EXPECT_EQ(config->ReadString("screenobjects", "ScreenObject1", "OnCaption", ""), "MIC");
    // Sections are numbered from 0, so two objects end at ScreenObject1 and ScreenObject2 would be
    // the first stale one.
    EXPECT_FALSE(config->SectionExists("screenobjects", "ScreenObject2"));
}

} // namespace
