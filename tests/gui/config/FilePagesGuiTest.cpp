// The pages of file import and analysis, folders and the system log: what each reads,
// hands the running objects and writes (the QMD folder under "Options", a switched-off
// fade limit as 0, target levels stepped to whole numbers, every default directory with
// an open editor's text, the log categories as a set text).

#include "../ConfigGuiFixture.h"

#include "gui/config/AutoCueConfigPageForm.h"
#include "gui/config/DefaultDirectoriesConfigPageForm.h"
#include "gui/config/FileImportConfigPageForm.h"
#include "gui/config/NormalizationConfigPageForm.h"
#include "gui/config/NormalizationConfigPresenter.h"
#include "gui/config/SystemLogConfigPageForm.h"
#include "gui/config/SystemLogConfigPresenter.h"

#include "gui/framework/ConfigObjectListConfigPageForm.h"

#include "app/SystemLog.h"

#include "core/ConfigurationIntf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {

// Keeps the import defaults in plain members, so a test can see what the page read from the
// factory and what ApplySettings handed back to it.
class TImportFactory : public TFactoryStub {
public:
    TFileImportOptions GetFileImportOptions() override { return fOptions; }
    void SetFileImportOptions(TFileImportOptions iValue) override { fOptions = iValue; }
    TFileImportTasks GetDefaultImportTasks() override { return fTasks; }
    void SetDefaultImportTasks(TFileImportTasks iValue) override { fTasks = iValue; }
    TPlaylistItemType GetDefaultItemType() override { return fType; }
    void SetDefaultItemType(TPlaylistItemType iValue) override { fType = iValue; }
    QString GetQMDFolder() override { return fQMDFolder; }
    void SetQMDFolder(const QString& iValue) override { fQMDFolder = iValue; }

    // The starting values are ones the page has to show when it opens: row 1 of the options
    // checked, pitJingle selected and the folder filled in.
    TFileImportOptions fOptions { fioImportTags };
    TFileImportTasks fTasks { fitDuration };
    TPlaylistItemType fType = pitJingle;
    QString fQMDFolder = QStringLiteral("/srv/qmd");
};

class FilePagesTest : public ConfigGuiTest {
protected:
    FilePagesTest() { fInstance.UseFactory(&fFactory); }
    // Builds a fresh page from the configuration as it is at this moment, so Write calls have to
    // come first. The page has no parent, which leaves the unique_ptr as its owner.
    template <class T> std::unique_ptr<T> Page()
    {
        return std::unique_ptr<T>(TBaseConfigPageForm::New<T>(nullptr, false, fInstance.Self()));
    }
    // The default "<absent>" separates a key that was never written from one written as empty
    // text.
    QString Read(const char* iCategory, const char* iSection, const char* iKey)
    {
        return fInstance.GetConfig()->ReadString(QString::fromLatin1(iCategory),
            QString::fromLatin1(iSection), QString::fromLatin1(iKey), QStringLiteral("<absent>"));
    }
    void Write(const char* iCategory, const char* iSection, const char* iKey, const char* iValue)
    {
        fInstance.GetConfig()->WriteString(QString::fromLatin1(iCategory),
            QString::fromLatin1(iSection), QString::fromLatin1(iKey), QString::fromLatin1(iValue));
    }

    TConfigGuiInstance fInstance;
    TImportFactory fFactory;
};

TEST_F(FilePagesTest, FileImportAppliesToTheFactoryAndSavesWhatItHolds)
{
    auto page = Page<TFileImportConfigPageForm>();
    // The count includes "(not set)" at index 0. The index in the box equals the value of the item
    // type, so it can be compared with int(pitJingle).
    EXPECT_EQ(page->cbDefaultItemType->count(), 32);
    EXPECT_EQ(page->cbDefaultItemType->itemText(0), "(not set)");
    EXPECT_EQ(page->cbDefaultItemType->currentIndex(), int(pitJingle));
    EXPECT_EQ(page->clbFileImportOptions->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(page->edQMDFolder->text(), "/srv/qmd");

    page->cbDefaultItemType->setCurrentIndex(int(pitMusic));
    // Row 5 is fitAutoCue. It joins fitDuration, which the factory already had, giving the set of
    // two expected below.
    page->clbDefaultImportTasks->item(5)->setCheckState(Qt::Checked);
    page->edQMDFolder->setText("/srv/metadata");
    // Applying and saving are separate steps: ApplySettings changes the factory, SaveSettings
    // writes the configuration.
    page->ApplySettings();
    EXPECT_EQ(fFactory.fType, pitMusic);
    EXPECT_EQ(fFactory.fTasks, TFileImportTasks({ fitDuration, fitAutoCue }));
    page->SaveSettings();
    EXPECT_EQ(Read("Quorvane", "Options", "QMDFolder"), "/srv/metadata");
    // The folder belongs to the "Options" section although its neighbours are in "FileImport".
    // "<absent>" shows that no second copy is written there.
    EXPECT_EQ(Read("Quorvane", "FileImport", "QMDFolder"), "<absent>");
    // The type is stored by name, not by number. Options get one key each, and those that are off
    // are written as "off" instead of being left out.
    EXPECT_EQ(Read("Quorvane", "FileImport", "DefaultItemType"), "Music");
    EXPECT_EQ(Read("Quorvane", "FileImport", "ImportTags"), "on");
    EXPECT_EQ(Read("Quorvane", "FileImport", "ImportComment"), "off");
    EXPECT_EQ(Read("Quorvane", "FileImportTasks", "AutoCue"), "on");
}

TEST_F(FilePagesTest, AutoCueWritesASwitchedOffFadeLimitAsZero)
{
    // A limit above zero ticks the check box: "8" gives a checked box and the value 8. The cue
    // thresholds are not written, so the page has to show its default of -200 for them.
    Write("Quorvane", "AutoCue", "MaxFadeLength", "8");
    Write("Quorvane", "AutoCue", "FadeOutThreshold", "-30");
    {
        auto page = Page<TAutoCueConfigPageForm>();
        EXPECT_TRUE(page->cbMaxFadeLength->isChecked());
        EXPECT_EQ(page->edMaxFadeLength->value(), 8);
        EXPECT_EQ(page->edFadeOut->value(), -30);
        EXPECT_EQ(page->edCueIn->value(), -200);
        EXPECT_TRUE(page->cbCueOut->isChecked());
        // The fade limit has no enabled key of its own. Unticking the box has to replace the 8 by
        // 0, whereas cue-in keeps its state in the separate key CueInEnabled.
        page->cbMaxFadeLength->setChecked(false);
        page->cbCueIn->setChecked(false);
        page->SaveSettings();
    }
    EXPECT_EQ(Read("Quorvane", "AutoCue", "MaxFadeLength"), "0");
    EXPECT_EQ(Read("Quorvane", "AutoCue", "CueInEnabled"), "off");
    EXPECT_EQ(Read("Quorvane", "AutoCue", "CueOutThreshold"), "-200");
    // A second page, built after the first is gone, gets its state from the configuration alone:
    // the stored 0 comes back as an unticked box.
    auto again = Page<TAutoCueConfigPageForm>();
    EXPECT_FALSE(again->cbMaxFadeLength->isChecked());
    EXPECT_EQ(again->edMaxFadeLength->value(), 0);
}

TEST_F(FilePagesTest, NormalizationStepsToWholeNumbersAndDefaultsToTruePeak)
{
    struct TStep {
        float From;
        int Direction;
        const char* Shown;
    };
    // A step adds the direction and then rounds, with halves going to the even number: -0.5 + 1 =
    // 0.5 gives 0, and 1.5 + 1 = 2.5 gives 2. Other fractions go to the nearest number, so -1.25 -
    // 1 = -2.25 gives -2. The last row shows the upper bound: 10000 does not go up to 10001.
    const TStep steps[] = {
        { -23.5f, 1, "-22.00" }, // -22.5 rounds to the even -22
        { -23.0f, -1, "-24.00" },
        { -0.5f, 1, "0.00" },
        { 1.5f, 1, "2.00" },
        { -1.25f, -1, "-2.00" },
        { 10000.0f, 1, "10000.00" },
    };
    for (const TStep& s : steps)
        EXPECT_EQ(TNormalizationConfigPresenter::LevelText(
                      TNormalizationConfigPresenter::Step(s.From, s.Direction)),
            QString::fromLatin1(s.Shown))
            << s.From << " " << s.Direction;

    // "Loudest" is no known method, so the page falls back to true peak. The levels have no keys
    // yet and show their defaults.
    Write("Quorvane", "Normalization", "Method", "Loudest");
    auto page = Page<TNormalizationConfigPageForm>();
    EXPECT_EQ(page->cbNormalizationMethod->currentText(), "True Peak (dBTP)");
    EXPECT_EQ(page->edLevels[0]->text(), "0.00");
    EXPECT_EQ(page->edLevels[1]->text(), "-1.00");
    EXPECT_EQ(page->edLevels[2]->text(), "-23.00");
    page->edLevels[2]->clear();
    QTest::keyClicks(page->edLevels[2], "-23.5");
    // Steps from the typed text, not from the -23 the page opened with: -23.5 + 1 = -22.5, which
    // rounds to -22.
    page->StepLevel(2, 1);
    EXPECT_EQ(page->edLevels[2]->text(), "-22.00");
    QTest::keyClicks(page->edLevels[1], "x");
    EXPECT_FLOAT_EQ(page->Presenter().Levels[1], -1.0f) << "text that does not parse is kept";
    page->cbNormalizationMethod->setCurrentIndex(2);
    page->SaveSettings();
    EXPECT_EQ(Read("Quorvane", "Normalization", "Method"), "R128");
    // The field shows two decimals, "-22.00", but the stored text is the shortest form, "-22".
    // Index 2 of the levels is the loudness target and index 0 the peak target.
    EXPECT_EQ(Read("Quorvane", "Normalization", "LoudnessTargetLevel"), "-22");
    EXPECT_EQ(Read("Quorvane", "Normalization", "PeakTargetLevel"), "0");
}

TEST_F(FilePagesTest, DefaultDirectoriesWriteEveryKeyWithTheOpenEditorsText)
{
    Write("defaultdirectories", "DefaultDirectories", "OpenPlaylist", "/srv/playlists");
    auto page = Page<TDefaultDirectoriesConfigPageForm>();
    page->show();
    QTableWidget* table = page->vstDirectories;
    // ASSERT, because item() returns null for a row that does not exist and the lines below
    // dereference it.
    ASSERT_EQ(table->rowCount(), 20);
    EXPECT_EQ(table->item(8, 0)->text(), "OpenPlaylist");
    EXPECT_EQ(table->item(8, 1)->text(), "/srv/playlists");

    table->setCurrentCell(3, 0);
    // Gives an editor the chance to open before its absence is checked. Without serving events the
    // check would pass even if one were on its way.
    QApplication::processEvents();
    EXPECT_EQ(table->indexWidget(table->model()->index(3, 1)), nullptr);
    EXPECT_EQ(table->findChild<QLineEdit*>(QStringLiteral("edFolder")), nullptr)
        << "the Action column opens no editor";

    // Column 1 holds the folder. The editor appears while events are served, so it is searched for
    // by object name until it is found.
    table->setCurrentCell(19, 1);
    QLineEdit* editor = nullptr;
    ASSERT_TRUE(ServeEventsUntil([&] {
        editor = table->findChild<QLineEdit*>(QStringLiteral("edFolder"));
        return editor != nullptr;
    })) << "moving to a folder cell opens its editor";
    // The text is put into the open editor and not into the table item. It is also the start
    // folder for the chooser, whose title is the row's key.
    editor->setText("/srv/logs/mini");
    QString title;
    page->ChooseFolder = [&](const QString& iTitle, const QString& iStart) {
        title = iTitle;
        // Appending to the start folder proves that the editor's text was passed in:
        // "/srv/logs/mini" becomes "/srv/logs/mini/2026".
        return iStart + QStringLiteral("/2026");
    };
    QTest::mouseClick(table->findChild<QPushButton*>(QStringLiteral("btnFolder")), Qt::LeftButton);
    EXPECT_EQ(title, "MiniSchedulerLog");
    // Saved while the editor is still open, so its text has to be collected first or the change
    // would be lost.
    page->SaveSettings();
    EXPECT_EQ(
        Read("defaultdirectories", "DefaultDirectories", "MiniSchedulerLog"), "/srv/logs/mini/2026")
        << "the open editor's text";
    EXPECT_EQ(Read("defaultdirectories", "DefaultDirectories", "OpenPlaylist"), "/srv/playlists");
    EXPECT_EQ(Read("defaultdirectories", "DefaultDirectories", "AddDirectoryBrowser"), "")
        << "an empty folder is written too";
    // 20 keys for 20 rows, so rows nobody touched are written as well and no further key slips
    // into the section.
    EXPECT_EQ(fInstance.GetConfig()
                  ->ReadSectionValues("defaultdirectories", "DefaultDirectories")
                  ->GetCount(),
        20);
}

TEST_F(FilePagesTest, SystemLogAppliesTheArchiveAndSavesTheCategoriesAsText)
{
    // A real log service replaces the fixture's own, so that applied settings can be read back
    // from it.
    Ref<ISystemLogService> log(
        NewObject<TSystemLog>(fInstance.Self(), false, fInstance.fRoot.Path()));
    fInstance.UseSystemLog(log.get());
    // Reads the current settings, changes one field and sets them again, so the other settings
    // keep their values.
    TSystemLogSettings settings = log->GetSettings();
    settings.EntryLimit = 500;
    log->SetSettings(settings);
    {
        auto page = Page<TSystemLogConfigPageForm>();
        // An empty field stands for the default folder, which appears as a placeholder only.
        // Saving writes the empty text, so the default path does not get fixed in the
        // configuration.
        EXPECT_TRUE(page->edFileLogFolder->text().isEmpty());
        EXPECT_EQ(page->edFileLogFolder->placeholderText(), log->GetDefaultFileLogFolder());
        ASSERT_EQ(page->clbFileLogCategories->count(), 7);
        EXPECT_EQ(page->clbFileLogCategories->item(0)->text(), "Information");
        EXPECT_TRUE(page->fDestinations) << "the destinations' list page";
        page->SaveSettings();
        // The set has two special texts: "All" when the seven categories are checked and "-" when
        // none is. Anything in between is a comma-separated list of names, such as
        // "Error,Warning".
        EXPECT_EQ(Read("systemlog", "SystemLog", "FileLogCategories"), "All");
        EXPECT_EQ(Read("systemlog", "SystemLog", "Limit"), "500");
        EXPECT_EQ(Read("systemlog", "SystemLog", "FileLogFolder"), "");

        for (int i = 0; i < 7; ++i)
            page->clbFileLogCategories->item(i)->setCheckState(Qt::Unchecked);
        page->SaveSettings();
        EXPECT_EQ(Read("systemlog", "SystemLog", "FileLogCategories"), "-");
        // Rows 1 and 2 are Error and Warning, in the order in which the saved text lists them.
        page->clbFileLogCategories->item(1)->setCheckState(Qt::Checked);
        page->clbFileLogCategories->item(2)->setCheckState(Qt::Checked);
        page->cbFileLogEnabled->setChecked(false);
        page->edFileLogFolder->setText("/var/log/quorvane");
        page->ApplySettings();
        page->SaveSettings();
    }
    EXPECT_EQ(Read("systemlog", "SystemLog", "FileLogCategories"), "Error,Warning");
    EXPECT_EQ(Read("systemlog", "SystemLog", "FileLogEnabled"), "off");
    const TSystemLogSettings applied = log->GetSettings();
    EXPECT_FALSE(applied.FileLogEnabled);
    EXPECT_EQ(applied.FileLogFolder, "/var/log/quorvane");
    EXPECT_EQ(applied.FileLogCategories, TLogCategories({ lcError, lcWarning }));
    EXPECT_EQ(applied.EntryLimit, 500) << "the entry limit stays";
    // Puts the fixture's log back, because the local reference ends with the test while fInstance
    // lives on until the fixture is destroyed.
    fInstance.UseSystemLog(&fInstance.fLog);
}

} // namespace
