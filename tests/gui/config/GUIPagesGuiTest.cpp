// The GUI pages: the monitor entry of a stored number beyond the monitors, a typed
// language kept as typed, the quick folders written without stale keys, the cue editor's
// favourites as a set text and only its twelve waveform keys written, the progress bar's
// defaults, and the item colours picked, kept on Cancel and reset by a right click.

#include "../ConfigGuiFixture.h"

#include "gui/config/BrowserConfigPageForm.h"
#include "gui/config/CueEditorConfigPageForm.h"
#include "gui/config/GUIConfigPageForm.h"
#include "gui/config/GUIGeneralConfigPresenter.h"
#include "gui/config/GlobalProgressBarConfigPageForm.h"
#include "gui/config/ItemTypeColorsConfigPageForm.h"

#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/StringsIntf.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <memory>

namespace {

// Opens configuration pages on an instance of its own, works their widgets from code and compares
// what SaveSettings leaves in the configuration. Keys are seeded through Write before a page is
// created, because the page fills its widgets from them while it is being made. Read then fetches
// single keys, and two tests compare or count a whole section to catch keys that should not be
// there. gtest builds a new fixture for each test, so stored keys are set up again in every test
// that needs them.
class GUIPagesTest : public ConfigGuiTest {
protected:
    template <class T> std::unique_ptr<T> Page()
    {
        // The unique_ptr deletes the page when the test body ends, which is before the fixture's
        // fInstance goes.
        return std::unique_ptr<T>(TBaseConfigPageForm::New<T>(nullptr, false, fInstance.Self()));
    }
    QString Read(const char* iSection, const char* iKey, const char* iCategory = "gui")
    {
        // The default is a text no test stores, so a missing key reads as "<absent>" and a key
        // stored empty reads as "". The waveform and colour checks rely on that difference.
        return fInstance.GetConfig()->ReadString(QString::fromLatin1(iCategory),
            QString::fromLatin1(iSection), QString::fromLatin1(iKey), QStringLiteral("<absent>"));
    }
    void Write(const char* iSection, const char* iKey, const char* iValue)
    {
        fInstance.GetConfig()->WriteString(QStringLiteral("gui"), QString::fromLatin1(iSection),
            QString::fromLatin1(iKey), QString::fromLatin1(iValue));
    }
    // Gives the check states in row order, so comparing the result also fixes the number and order
    // of the entries.
    static QList<bool> Checked(QListWidget* iList)
    {
        QList<bool> checked;
        for (int i = 0; i < iList->count(); ++i)
            checked << (iList->item(i)->checkState() == Qt::Checked);
        return checked;
    }

    TConfigGuiInstance fInstance;
};

TEST_F(GUIPagesTest, GeneralSelectsTheLastMonitorAndKeepsATypedLanguage)
{
    Write("MainWindow", "Monitor", "5");
    Write("MainWindow", "SmallIcons", "on");
    // The number of screens is passed in, so the result does not depend on the machine. Entry 0 is
    // "Default" and entry n is monitor n: with two screens a stored 5 ends at index 2.
    const TGUIGeneralConfigPresenter twoScreens(fInstance.Self(), 2);
    EXPECT_EQ(twoScreens.MonitorEntries(),
        QStringList({ "Default", "Maximize on monitor 1", "Maximize on monitor 2" }));
    EXPECT_EQ(twoScreens.Monitor, 2) << "a number beyond the monitors selects the last";
    EXPECT_EQ(twoScreens.ClockFormat, "tt");
    EXPECT_EQ(twoScreens.ProgressBarUpdateInterval, 100);
    EXPECT_EQ(twoScreens.Options, QList<bool>({ true, true, true, false, true, false, false }));

    QDir(fInstance.fRoot.Path()).mkpath("locale/de/LC_MESSAGES");
    // Opening for writing creates the empty catalogue, and the temporary QFile closes it at the
    // end of the statement. Below, fr gets a directory without a catalogue and must not be listed,
    // while en is listed first without any directory.
    QFile(fInstance.fRoot.Path() + "/locale/de/LC_MESSAGES/quorvane.mo").open(QIODevice::WriteOnly);
    QDir(fInstance.fRoot.Path()).mkpath("locale/fr");
    EXPECT_EQ(TGUIGeneralConfigPresenter::Locales(fInstance.fRoot.Path() + "/locale"),
        QStringList({ "en", "de" }));

    auto page = Page<TGUIConfigPageForm>();
    EXPECT_EQ(page->cbLocale->itemText(1), "de");
    // pt_BR is not among the listed languages, so this shows that the edit text is saved and not
    // the selected entry.
    page->cbLocale->setEditText("pt_BR");
    page->cbMonitor->setCurrentIndex(0);
    page->edClockFormat->setText("hh:nn");
    page->SaveSettings();
    EXPECT_EQ(Read("General", "Locale"), "pt_BR");
    EXPECT_EQ(Read("MainWindow", "Monitor"), "0");
    EXPECT_EQ(Read("General", "ClockFormat"), "hh:nn");
    // This key was neither stored nor edited, so saving writes its default out; the same goes for
    // MinimizeToTray below.
    EXPECT_EQ(Read("ProgressBar", "UpdateInterval"), "100");
    EXPECT_EQ(Read("MainWindow", "SmallIcons"), "on");
    EXPECT_EQ(Read("MainWindow", "MinimizeToTray"), "off");
}

TEST_F(GUIPagesTest, BrowserQuickFoldersLeaveNoStaleKeys)
{
    Write("HotDirs", "Item0", "/srv/a");
    Write("HotDirs", "Item1", "/srv/b");
    Write("HotDirs", "Item2", "/srv/c");
    // There is no Item3, so loading stops after three folders and this one never reaches the list.
    Write("HotDirs", "Item4", "/srv/after-a-gap");
    auto page = Page<TBrowserConfigPageForm>();
    ASSERT_EQ(page->lbHotDirs->count(), 3) << "up to the first empty entry";
    EXPECT_EQ(page->clbBrowserOptions->count(), 13);
    // Removing works on the selected row, here /srv/b.
    page->lbHotDirs->item(1)->setSelected(true);
    page->btnRemoveClick();
    // Takes the place of the folder dialog and must be set before btnAddClick, which asks it for
    // the folder.
    page->ChooseFolder = [](const QString&) { return QStringLiteral("/srv/new"); };
    page->btnAddClick();
    page->edExtraFileExtensions->setText("mod;s3m");
    page->SaveSettings();

    // The whole section is compared because the folders are renumbered: /srv/c moves from Item2 to
    // Item1 and the new folder takes Item2. The old Item4 must go as well, or it would turn up in
    // the list once four folders were saved as Item0 to Item3.
    const Ref<IStrings> saved = fInstance.GetConfig()->ReadSectionValues("gui", "HotDirs");
    EXPECT_EQ(saved->GetText(), "Item0=/srv/a\r\nItem1=/srv/c\r\nItem2=/srv/new\r\n");
    EXPECT_EQ(Read("Options", "ExtraFileExtensions", "Quorvane"), "mod;s3m");
    EXPECT_EQ(Read("Browser", "VisibleAtStartup"), "on");
    auto again = Page<TBrowserConfigPageForm>();
    EXPECT_EQ(again->lbHotDirs->count(), 3);
}

TEST_F(GUIPagesTest, CueEditorWritesFavoritesAsTextAndOnlyItsWaveformKeys)
{
    Write("CueEditor", "FavoriteMarkers", "CueIn,Outro");
    Write("CueEditor", "WaveformVisible", "off");
    // This key and WaveformVisible have no entry on the page; saving must leave their values
    // alone.
    Write("CueEditor", "WaveformTitles", "on");
    auto page = Page<TCueEditorConfigPageForm>();
    ASSERT_EQ(page->clbFavoriteMarkers->count(), 17);
    EXPECT_EQ(page->clbFavoriteMarkers->item(10)->text(), "Outro");
    EXPECT_EQ(page->clbFavoriteMarkers->item(10)->checkState(), Qt::Checked);
    ASSERT_EQ(page->clbWaveformOptions->count(), 12);
    EXPECT_EQ(Checked(page->clbWaveformOptions),
        QList<bool>({ false, true, false, true, true, true, false, true, true, true, true, true }));
    page->clbWaveformOptions->item(0)->setCheckState(Qt::Checked);
    page->SaveSettings();
    EXPECT_EQ(Read("CueEditor", "FavoriteMarkers"), "CueIn,Outro");
    EXPECT_EQ(Read("CueEditor", "WaveformLiveUpdate"), "on");
    EXPECT_EQ(Read("CueEditor", "Stutter"), "off");
    EXPECT_EQ(Read("CueEditor", "WaveformVisible"), "off") << "a key the page does not show stays";
    EXPECT_EQ(Read("CueEditor", "WaveformTitles"), "on");
    // Saving must not create keys the page does not show either: this one was absent before and
    // stays absent.
    EXPECT_EQ(Read("CueEditor", "WaveformSeeking"), "<absent>");
    EXPECT_EQ(Read("CueEditor", "WaveformReadOnly"), "<absent>");
    const Ref<IStrings> keys = fInstance.GetConfig()->ReadSectionValues("gui", "CueEditor");
    // Sixteen keys: twelve for the waveform entries and four others, among them FavoriteMarkers
    // and the two kept keys. One key too many breaks the count, and the message then prints the
    // section.
    EXPECT_EQ(keys->GetCount(), 2 + 1 + 12 + 1) << keys->GetText().toStdString();

    // Both ends of the set have a text of their own: all 17 markers are written as "All" and none
    // as "-", not as a list or an empty text.
    for (int i = 0; i < 17; ++i)
        page->clbFavoriteMarkers->item(i)->setCheckState(Qt::Checked);
    page->SaveSettings();
    EXPECT_EQ(Read("CueEditor", "FavoriteMarkers"), "All");
    for (int i = 0; i < 17; ++i)
        page->clbFavoriteMarkers->item(i)->setCheckState(Qt::Unchecked);
    page->SaveSettings();
    EXPECT_EQ(Read("CueEditor", "FavoriteMarkers"), "-");
}

TEST_F(GUIPagesTest, ProgressBarDefaultsAndItemColors)
{
    auto bar = Page<TGlobalProgressBarConfigPageForm>();
    EXPECT_EQ(Checked(bar->clbGlobalProgressBarOptions),
        QList<bool>({ false, true, true, false, false }));
    bar->SaveSettings();
    EXPECT_EQ(Read("ProgressBar", "Split"), "on");
    EXPECT_EQ(Read("ProgressBar", "Enabled"), "off");

    auto colors = Page<TItemTypeColorsConfigPageForm>();
    // Shown first so that the panels are visible and laid out when QTest sends them mouse events.
    colors->show();
    EXPECT_EQ(colors->Panel(1)->text(), "Music");
    bool answer = true;
    // Answers in place of the colour dialog. It holds answer by reference, so the test switches
    // between OK and Cancel by changing the variable. The colour is set even when it returns
    // false, which proves that the page drops it on Cancel.
    colors->ChooseColor = [&](TColor& ioColor) {
        ioColor = 0x0000FF; // red, blue byte first
        return answer;
    };
    QTest::mouseClick(colors->Panel(1), Qt::LeftButton);
    EXPECT_EQ(colors->Colors()[1], TColor(0x0000FF));
    answer = false;
    QTest::mouseClick(colors->Panel(2), Qt::LeftButton);
    EXPECT_EQ(colors->Colors()[2], clNone) << "Cancel keeps the colour";
    QTest::mouseClick(colors->Panel(3), Qt::LeftButton);
    answer = true;
    // Panel 3 needs an accepted colour first; otherwise it would still be clNone and the right
    // click would prove nothing.
    QTest::mouseClick(colors->Panel(3), Qt::LeftButton);
    QTest::mousePress(colors->Panel(3), Qt::RightButton);
    EXPECT_EQ(colors->Colors()[3], clNone) << "a right click resets";
    colors->ApplySettings();
    EXPECT_EQ(fInstance.fModule->GetItemTypeColors()[1], TColor(0x0000FF));
    colors->SaveSettings();
    // TColor keeps red in its lowest byte while the stored text starts with red, so 0x0000FF
    // becomes #FF0000.
    EXPECT_EQ(Read("ItemTypeColors", "Music"), "#FF0000");
    // clNone is written as an empty text; the key itself exists, or Read would return "<absent>".
    EXPECT_EQ(Read("ItemTypeColors", "Voice"), "");
    EXPECT_EQ(Read("ItemTypeColors", "Custom3"), "");
}

} // namespace
