// The background scripts' dialog and page: the file and the options loaded and saved,
// the "..." button and the new-script file pick through the file dialog (a cancelled pick
// adds nothing), and the page writing the list into the configuration category
// "scripting".

#include "../ConfigGuiFixture.h"

#include "gui/config/scripting/NotificationScriptConfigForm.h"
#include "gui/config/scripting/NotificationScriptsConfigPageForm.h"
#include "gui/framework/PlaylistFileDialogs.h"

#include "scripting/NotificationScript.h"

#include "core/ConfigIntf.h"
#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Runs the dialog, its pre-configuration step and the page against a program instance of the
// test's own. NewScript makes the object being edited, and AnswerFileDialog must be called before
// the code that opens the file dialog, since it installs the answer which that code then receives.
class BackgroundScriptsGuiTest : public ConfigGuiTest {
protected:
    void TearDown() override
    {
        // The runner is set through a free function, not held by the fixture, so it is emptied
        // here; otherwise this test's answer could still be in place for a later test.
        SetFileDialogRunner({});
        ConfigGuiTest::TearDown();
    }
    Ref<INotificationScript> NewScript(const QString& iFile)
    {
        Ref<INotificationScript> script(NewObject<TNotificationScript>(fInstance.Self()));
        script->SetFilename(iFile);
        return script;
    }
    // The file dialog answers with iFile, or is cancelled for an empty one.
    void AnswerFileDialog(const QString& iFile)
    {
        // The path is captured by value because the runner is called after this method has
        // returned. It answers each request the same way until another call replaces it.
        SetFileDialogRunner([iFile](const TFileDialogRequest&) {
            TFileDialogResult result;
            result.Accepted = !iFile.isEmpty();
            if (result.Accepted)
                result.Files = QStringList { iFile };
            return result;
        });
    }

    // Being a fixture member, it outlives the scripts, forms and lists that the test bodies create
    // from it and hold as locals.
    TConfigGuiInstance fInstance;
};

TEST_F(BackgroundScriptsGuiTest, TheDialogLoadsAndSavesTheFileAndTheOptions)
{
    const Ref<INotificationScript> script = NewScript(QStringLiteral("/scripts/lamp.qvs"));
    std::unique_ptr<TNotificationScriptConfigForm> form(
        TBaseConfigForm::New<TNotificationScriptConfigForm>(
            nullptr, fInstance.Self(), Ref<IInterface>(script), nullptr));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_EQ(form->edFilename->text(), QStringLiteral("/scripts/lamp.qvs"));
    ASSERT_EQ(form->clbOptions->count(), 1);
    EXPECT_EQ(form->clbOptions->item(0)->text(),
        QStringLiteral("Automatically reload when changed on disk"));
    // NewScript sets nothing but the file name, so the checked box shows the option a new script
    // starts with.
    EXPECT_EQ(form->clbOptions->item(0)->checkState(), Qt::Checked);

    const QString picked = fInstance.GetRootFolder() + QStringLiteral("/news.qvs");
    testsupport::WriteFileBytes(picked, "procedure ONLOAD; begin end;");
    AnswerFileDialog(picked);
    QTest::mouseClick(form->btnBrowse, Qt::LeftButton);
    EXPECT_EQ(form->edFilename->text(), picked);
    form->clbOptions->item(0)->setCheckState(Qt::Unchecked);
    // Both edits, the picked path and the cleared box, are checked in the script after this call.
    // With the one option unchecked, its option set must come out empty.
    form->OkClick();
    EXPECT_EQ(script->GetFilename(), picked);
    EXPECT_TRUE(script->GetOptions().IsEmpty());
}

TEST_F(BackgroundScriptsGuiTest, ANewScriptNeedsAnExistingFilePicked)
{
    // The step is taken from the form's class record and runs without a form being created.
    const auto& preconfigure = TNotificationScriptConfigForm::Class().PreConfigure;
    ASSERT_TRUE(preconfigure);
    const Ref<INotificationScript> script = NewScript(QString());
    AnswerFileDialog(QString());
    EXPECT_FALSE(preconfigure(fInstance.Self(), Ref<IInterface>(script), nullptr));
    AnswerFileDialog(fInstance.GetRootFolder() + QStringLiteral("/missing.qvs"));
    EXPECT_FALSE(preconfigure(fInstance.Self(), Ref<IInterface>(script), nullptr));
    const QString file = fInstance.GetRootFolder() + QStringLiteral("/clock.qvs");
    // An empty file is enough: the pick is accepted because the file exists, whatever it contains.
    testsupport::WriteFileBytes(file, "");
    AnswerFileDialog(file);
    EXPECT_TRUE(preconfigure(fInstance.Self(), Ref<IInterface>(script), nullptr));
    EXPECT_EQ(script->GetFilename(), file);
}

TEST_F(BackgroundScriptsGuiTest, SavingThePageWritesTheListIntoItsCategory)
{
    Ref<IConfigObjectList> list(NewObject<TNotificationScriptList>(fInstance.Self()));
    list->Add(NewScript(QStringLiteral("/scripts/a.qvs")));
    list->Add(NewScript(QStringLiteral("/scripts/b.qvs")));
    std::unique_ptr<TNotificationScriptsConfigPageForm> page(
        TBaseConfigPageForm::New<TNotificationScriptsConfigPageForm>(
            nullptr, false, fInstance.Self(), list));
    page->SaveSettings();
    const Ref<IConfigValuesList> saved = fInstance.Self()->GetConfig()->ReadMultiSectionValues(
        QStringLiteral("scripting"), QStringLiteral("NotificationScript"));
    // Stops the test here if an entry is absent, before items 0 and 1 are read.
    ASSERT_EQ(saved->GetCount(), 2);
    EXPECT_EQ(saved->GetItem(0)->ReadString(QStringLiteral("Type"), QString()),
        QStringLiteral("NotificationScript"));
    // The script added second is read back at index 1, so the list's order is kept.
    EXPECT_EQ(saved->GetItem(1)->ReadString(QStringLiteral("Filename"), QString()),
        QStringLiteral("/scripts/b.qvs"));
}

} // namespace
