// The program-wide settings pages: what each shows of the running instance and the
// configuration, what Apply hands the instance and what Save writes (the fade time in
// whole milliseconds, the hook fallbacks, the repository rewritten whole, the features'
// default, the audio editor's placeholder).

#include "../ConfigGuiFixture.h"

#include "gui/config/AudioEditorConfigPageForm.h"
#include "gui/config/FeaturesConfigPageForm.h"
#include "gui/config/HookConfigPageForm.h"
#include "gui/config/ModulesConfigPageForm.h"
#include "gui/config/OptionsConfigPageForm.h"
#include "gui/config/SettingsConfigPageForm.h"

#include "playlist/ItemRoutines.h"
#include "playlist/SilencePlaylistItem.h"

#include "core/ConfigurationIntf.h"
#include "core/SystemRoutines.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTableWidget>

#include <memory>

namespace {

// The overrides keep their values in public fields, so a test can preload what a page will show
// and read back what ApplySettings passed to the setters, with no engine behind them.
class TSettingsInstance : public TConfigGuiInstance {
public:
    double GetDefaultFadeDuration() override { return fFade; }
    void SetDefaultFadeDuration(double iValue) override { fFade = iValue; }
    double GetEndMonDuration() override { return fEndMon; }
    void SetEndMonDuration(double iValue) override { fEndMon = iValue; }
    void SetOptions(TGlobalOptions iValue) override { fOptions = iValue; }
    // An empty reference: code that asks this instance for a recycle bin gets none.
    Ref<IRecycleBinPlaylist> GetRecycleBin() override { return {}; }

    // Both defaults carry a fraction the page cannot show: 1.2345 s is 1234.5 ms and is expected
    // as 1234, and 12.9 is expected as 12, where rounding to nearest would give 13.
    double fFade = 1.2345;
    double fEndMon = 12.9;
};

class SettingsPagesTest : public ConfigGuiTest {
protected:
    // The page reads the instance and its configuration while it is built, so a test has to set
    // both up before this call. The caller owns the page, and as a local of the test it is gone
    // before fInstance, on which it was built.
    template <class T> std::unique_ptr<T> Page()
    {
        return std::unique_ptr<T>(TBaseConfigPageForm::New<T>(nullptr, false, fInstance.Self()));
    }
    // The default text tells a key that was never written from one that was written empty, a
    // difference the repository checks depend on.
    QString Read(const char* iSection, const char* iKey, const char* iCategory = "Quorvane")
    {
        return fInstance.GetConfig()->ReadString(QString::fromLatin1(iCategory),
            QString::fromLatin1(iSection), QString::fromLatin1(iKey), QStringLiteral("<absent>"));
    }
    // One entry per row in list order, so a whole list can be compared in a single expectation. A
    // partially checked row counts as false.
    static QList<bool> Checked(QListWidget* iList)
    {
        QList<bool> checked;
        for (int i = 0; i < iList->count(); ++i)
            checked << (iList->item(i)->checkState() == Qt::Checked);
        return checked;
    }

    // googletest builds a new fixture for each test, so the fade fields start from their initial
    // values every time.
    TSettingsInstance fInstance;
};

TEST_F(SettingsPagesTest, SettingsShowAndSaveWhatTheInstanceHolds)
{
    auto page = Page<TSettingsConfigPageForm>();
    EXPECT_EQ(page->GetConfigPath(), "Miscellaneous\\Settings");
    EXPECT_EQ(page->edFadeOutDuration->value(), 1234) << "1.2345 s in whole milliseconds";
    EXPECT_EQ(page->edEndMonDuration->value(), 12);
    // Compared with the process's own priority, not a fixed index, as the result depends on how
    // the tests were started.
    EXPECT_EQ(page->cbPriorityClass->currentIndex(), GetProcessPriorityIndex());
    EXPECT_TRUE(page->cbAutoUpdateEnabled->isChecked());

    // Saving without any edit still writes the keys, and the fractions are dropped from what is
    // stored.
    page->SaveSettings();
    EXPECT_EQ(Read("Options", "FadeOutDuration"), "1234");
    EXPECT_EQ(Read("Options", "EndMonDuration"), "12");
    EXPECT_EQ(Read("Options", "PriorityClass"), QString::number(GetProcessPriorityIndex()))
        << "the priority in effect";
    EXPECT_EQ(Read("AutoUpdate", "CheckForUpdates"), "1");

    page->edFadeOutDuration->setValue(2500);
    page->edDatabaseSearchLimit->setValue(300);
    page->edIconFolder->setText("/srv/icons");
    page->cbAutoUpdateEnabled->setChecked(false);
    // Apply converts back to the instance's unit: 2500 ms arrive as 2.5 s. It runs before Save, so
    // that instance and boxes agree when the keys are written.
    page->ApplySettings();
    EXPECT_DOUBLE_EQ(fInstance.fFade, 2.5);
    page->SaveSettings();
    EXPECT_EQ(Read("Options", "FadeOutDuration"), "2500");
    // The search limit is stored under the category "gui" and not under the default one, hence the
    // third argument.
    EXPECT_EQ(Read("DatabaseSearch", "Limit", "gui"), "300");
    EXPECT_EQ(Read("Options", "IconFolder"), "/srv/icons");
    EXPECT_EQ(Read("AutoUpdate", "CheckForUpdates"), "0");
}

TEST_F(SettingsPagesTest, HooksFallBackForClearedEditsAndRewriteTheRepository)
{
    const Ref<IConfiguration> config = fInstance.GetConfig();
    // One key that belongs to a row of the page and one that does not, both written before the
    // page is built. The keys of the hook times are left out on purpose, so the edits below show
    // defaults.
    config->WriteString("Quorvane", "Repository", "HookOpener", "/audio/open.wav");
    config->WriteString("Quorvane", "Repository", "Stale", "/audio/old.wav");
    auto page = Page<THookConfigPageForm>();
    EXPECT_EQ(page->edHookStart->text(), "60");
    EXPECT_EQ(page->edHookDuration->text(), "10");
    EXPECT_EQ(page->edHookFadeIn->text(), "500") << "an absent key reads as 500";
    EXPECT_EQ(page->edHookFadeOut->text(), "1000");
    // Fatal on a mismatch, because item() returns null for a row that does not exist and the next
    // lines dereference it.
    ASSERT_EQ(page->vleRepository->rowCount(), 3);
    EXPECT_EQ(page->vleRepository->item(0, 0)->text(), "Hook Opener");
    EXPECT_EQ(page->vleRepository->item(0, 1)->text(), "/audio/open.wav");

    for (QLineEdit* edit :
        { page->edHookStart, page->edHookDuration, page->edHookFadeIn, page->edHookFadeOut })
        edit->clear();
    page->vleRepository->item(0, 1)->setText(QString());
    // Stands in for the file dialog, so it has to be set before SelectRepositoryFile, which puts
    // the returned path into row 2, the one saved as HookCloser.
    page->ChooseAudioFile = [](const QString&) { return QStringLiteral("/audio/close.wav"); };
    page->SelectRepositoryFile(2);
    page->SaveSettings();
    EXPECT_EQ(Read("Options", "DefaultHookStart"), "60");
    EXPECT_EQ(Read("Options", "DefaultHookDuration"), "10");
    // The fade-in has two different fallbacks: an absent key is shown as 500, but a cleared edit
    // is saved as 1000.
    EXPECT_EQ(Read("Options", "DefaultFadeIn"), "1000");
    EXPECT_EQ(Read("Options", "DefaultFadeOut"), "1000");
    EXPECT_EQ(Read("Repository", "HookOpener"), "") << "an emptied entry is written empty";
    EXPECT_EQ(Read("Repository", "HookCloser"), "/audio/close.wav");
    EXPECT_EQ(Read("Repository", "Stale"), "<absent>") << "the section is written whole";
}

// What the page saves is what a hook item is made with; a file of an earlier version,
// whose fades stand under the page's former names, is read as it was meant.
TEST_F(SettingsPagesTest, TheHooksPageSetsTheHookItemsItMakes)
{
    const Ref<IConfiguration> config = fInstance.GetConfig();
    config->WriteInteger("Quorvane", "Options", "DefaultHookFadeIn", 750);
    config->WriteInteger("Quorvane", "Options", "DefaultHookFadeOut", 3000);
    Ref<IPlaylistItem> song(
        static_cast<IPlaylistItem*>(NewObject<TSilencePlaylistItem>(fInstance.Self())));
    // Long enough to hold the whole hook, which ends at 73 s at the latest.
    song->SetDuration(300);
    song->SetTitle(QStringLiteral("Song"));
    Ref<IPlaylistItem> hook = CreateHookItem(fInstance.Self(), song);
    // The hook starts at 60 s and lasts 10 s, so its fade-out begins at 70 s and the cue-out
    // follows 3000 ms later, at 73 s. The fade-in lies before the start: 60 - 0.75 = 59.25.
    EXPECT_DOUBLE_EQ(hook->GetCuePosition(ptCueOut), 73);
    EXPECT_DOUBLE_EQ(hook->GetCuePosition(ptFadeIn), 59.25);

    auto page = Page<THookConfigPageForm>();
    EXPECT_EQ(page->edHookFadeIn->text(), "750");
    EXPECT_EQ(page->edHookFadeOut->text(), "3000");
    page->edHookStart->setText("20");
    page->edHookDuration->setText("5");
    page->edHookFadeIn->setText("250");
    page->edHookFadeOut->setText("2000");
    // Save alone is enough here, with no Apply: the next hook item is made from the stored values,
    // which now take precedence over the 750 and 3000 written above.
    page->SaveSettings();
    hook = CreateHookItem(fInstance.Self(), song);
    // Start 20, fade-out at 20 + 5 = 25, cue-out at 25 + 2 = 27 and fade-in at 20 - 0.25 = 19.75.
    EXPECT_DOUBLE_EQ(hook->GetCuePosition(ptCueIn), 20);
    EXPECT_DOUBLE_EQ(hook->GetCuePosition(ptFadeOut), 25);
    EXPECT_DOUBLE_EQ(hook->GetCuePosition(ptCueOut), 27);
    EXPECT_DOUBLE_EQ(hook->GetCuePosition(ptFadeIn), 19.75);
}

TEST_F(SettingsPagesTest, OptionsFeaturesAndTheAudioEditor)
{
    fInstance.fOptions = { goDebugMode };
    auto options = Page<TOptionsConfigPageForm>();
    ASSERT_EQ(options->clbGlobalOptions->count(), 16);
    EXPECT_EQ(options->clbGlobalOptions->item(7)->text(), "Debug mode");
    EXPECT_EQ(options->clbGlobalOptions->item(7)->checkState(), Qt::Checked);
    options->clbGlobalOptions->item(0)->setCheckState(Qt::Checked);
    // Saved before Apply on purpose: the tick in row 0 is so far only in the list, and the
    // instance still holds goDebugMode alone.
    options->SaveSettings();
    EXPECT_EQ(Read("Options", "StartNextEffectiveEnd"), "off") << "Save writes the instance's";
    options->ApplySettings();
    // Apply adds the ticked option and keeps the one that was already set.
    EXPECT_EQ(fInstance.fOptions, TGlobalOptions({ goStartNextEffectiveEnd, goDebugMode }));
    options->SaveSettings();
    EXPECT_EQ(Read("Options", "StartNextEffectiveEnd"), "on");
    // Options that are not set are written as "off" instead of being left out.
    EXPECT_EQ(Read("Options", "RTLText"), "off");

    auto features = Page<TFeaturesConfigPageForm>();
    QList<bool> all(11, true);
    all[7] = false;
    EXPECT_EQ(Checked(features->clbFeatures), all)
        << "without the section every feature but the folder browsers' menus";
    EXPECT_EQ(features->clbFeatures->item(7)->text(), "Popup menus in folder browsers");
    features->clbFeatures->item(0)->setCheckState(Qt::Unchecked);
    // Unlike the options page, this one saves the ticks straight from the list, without an Apply
    // in between. Untouched rows are written too.
    features->SaveSettings();
    EXPECT_EQ(Read("EnabledFeatures", "ExtraPFL"), "off");
    EXPECT_EQ(Read("EnabledFeatures", "DirectoryContextMenu"), "off");
    EXPECT_EQ(Read("EnabledFeatures", "Padding"), "on");

    auto editor = Page<TAudioEditorConfigPageForm>();
    EXPECT_EQ(editor->edParameters->text(), "\"$FILENAME\"");
    editor->edExecutable->setText("/usr/bin/audacity");
    // This page writes the configuration on Apply; no Save follows. The parameters nobody edited
    // are stored as well, with their quotes.
    editor->ApplySettings();
    EXPECT_EQ(Read("AudioEditor", "Executable"), "/usr/bin/audacity");
    EXPECT_EQ(Read("AudioEditor", "Parameters"), "\"$FILENAME\"");

    auto modules = Page<TModulesConfigPageForm>();
    EXPECT_EQ(modules->lvEnabledModules->topLevelItemCount(), 1) << "the core GUI module";
}

} // namespace
