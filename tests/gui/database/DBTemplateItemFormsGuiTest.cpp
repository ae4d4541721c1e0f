// The dialogs of the hour template's positions on a SQLite music library made by the test,
// as the run modes file them with the class factory: each kind opens its most specific
// dialog; the settings every position shares load and save as the user sees them (a fixed
// time before the top of the hour, an empty time frame, an opener "0", the hour
// restrictions with Shift held on an hour); each kind's own settings round-trip; a
// sub-playlist index beyond the station's list is kept unless the user picks another.

#include "DBTemplateGuiTest.h"
#include "../WhenShown.h"

#include "gui/database/common/DBSelectItemForm.h"
#include "gui/database/common/DBSelectItemTreeView.h"

#include "gui/database/common/DBHourRestrictionGrid.h"
#include "gui/database/common/ItemPickEdit.h"
#include "gui/database/dialogs/BaseMusicDBTemplateItemConfigForm.h"
#include "gui/database/dialogs/DBTemplateItemConfigClasses.h"
#include "gui/database/dialogs/DummyDBTemplateItemConfigForm.h"
#include "gui/database/dialogs/RandomDBTemplateItemConfigForm.h"
#include "gui/database/dialogs/RegionContainerDBTemplateItemConfigForm.h"
#include "gui/database/dialogs/SpecificDBTemplateItemConfigForm.h"
#include "gui/database/dialogs/SubPlaylistContainerDBTemplateItemConfigForm.h"

#include "gui/widgets/ColorListBox.h"

#include "gui/framework/ConfigFormAdapter.h"
#include "gui/framework/CoreGUIModule.h"

#include "app/ModuleList.h"

#include "db/intf/FolderTreeNode.h"
#include "scheduler/model/AdvertisingDBTemplateItem.h"
#include "scheduler/model/DummyDBTemplateItem.h"
#include "scheduler/model/ExternalDBTemplateItem.h"
#include "scheduler/model/MusicDBTemplateItem.h"
#include "scheduler/model/RandomDBTemplateItem.h"
#include "scheduler/model/RegionContainerDBTemplateItem.h"
#include "scheduler/model/SpecificDBTemplateItem.h"
#include "scheduler/model/SubPlaylistDBTemplateItem.h"

#include "core/StringsIntf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>

#include <functional>
#include <memory>
#include <optional>

namespace {

using DBTemplateItemFormsGuiTest = DBTemplateGuiTest;

// Compares the class ID of the adapter the factory picks, without opening a window. Related kinds
// share a dialog, such as one song, block and fill for music, while the sub-playlist container has
// its own and the two other sub-playlist kinds use the base one.
TEST_F(DBTemplateItemFormsGuiTest, EachKindOpensItsMostSpecificDialog)
{
    const Ref<IInstanceData> i = Instance();
    const struct {
        Ref<IInterface> Item;
        const char* Form;
    } cases[] = {
        { NewTemplateItem<TRandomDBTemplateItem>(i), "TRandomDBTemplateItemConfigForm" },
        { NewTemplateItem<TRandomFillDBTemplateItem>(i), "TRandomDBTemplateItemConfigForm" },
        { NewTemplateItem<TSpecificDBTemplateItem>(i), "TSpecificDBTemplateItemConfigForm" },
        { NewTemplateItem<TExternalDBTemplateItem>(i), "TExternalDBTemplateItemConfigForm" },
        { NewTemplateItem<TMusicOneSongDBTemplateItem>(i), "TBaseMusicDBTemplateItemConfigForm" },
        { NewTemplateItem<TMusicBlockDBTemplateItem>(i), "TBaseMusicDBTemplateItemConfigForm" },
        { NewTemplateItem<TMusicFillDBTemplateItem>(i), "TBaseMusicDBTemplateItemConfigForm" },
        { NewTemplateItem<TDummyDBTemplateItem>(i), "TDummyDBTemplateItemConfigForm" },
        { NewTemplateItem<TStartOfHourDBTemplateItem>(i), "TDummyDBTemplateItemConfigForm" },
        { NewTemplateItem<TEndOfHourDBTemplateItem>(i), "TDummyDBTemplateItemConfigForm" },
        { NewTemplateItem<TRegionContainerDBTemplateItem>(i),
            "TRegionContainerDBTemplateItemConfigForm" },
        { NewTemplateItem<TSubPlaylistContainerDBTemplateItem>(i),
            "TSubPlaylistContainerDBTemplateItemConfigForm" },
        { NewTemplateItem<TNextFromSubPlaylistDBTemplateItem>(i),
            "TBaseSubPlaylistDBTemplateItemConfigForm" },
        { NewTemplateItem<TAllFromSubPlaylistDBTemplateItem>(i),
            "TBaseSubPlaylistDBTemplateItemConfigForm" },
        { NewTemplateItem<TAdvertisingDBTemplateItem>(i), "TAdvertisingDBTemplateItemConfigForm" },
    };
    for (const auto& c : cases) {
        const Ref<IConfigFormAdapter> adapter = GetConfigFormAdapter(i, c.Item);
        // Without an adapter the next line would dereference null, so the test ends here and names
        // the dialog it expected.
        ASSERT_TRUE(adapter) << c.Form;
        EXPECT_EQ(adapter->GetClassID(), QLatin1String(c.Form));
    }
}

// The dummy position stands in for every kind here, since only the settings of the common base
// dialog are checked. The test goes through two rounds of saving on the same open dialog, then
// through the states of the timing controls.
TEST_F(DBTemplateItemFormsGuiTest, TheSharedSettingsLoadAndSaveAsShown)
{
    const Ref<IInterface> object = NewTemplateItem<TDummyDBTemplateItem>(Instance());
    const Ref<IDBTemplateItem> item = Supports<IDBTemplateItem>(object);
    item->SetTiming(timSoft);
    // Fixed times are fractions of a day relative to the top of the hour. Five minutes are 5 /
    // 1440, and the minus sign places them before it.
    item->SetFixTime(-5.0 / (24 * 60));
    item->SetFixTimeFrame(0);
    item->SetOpener(QStringLiteral("0"));
    // Durations are in seconds: 205 is 3 * 60 + 25, shown below as 0:03:25.
    item->SetDuration(205);
    // One character stands for one hour, "0" for not allowed. This text covers just the first
    // three hours of the first day.
    item->SetHourRestrictions(QStringLiteral("000"));
    auto form = Open(object);
    auto* base = static_cast<TBaseDBTemplateItemConfigForm*>(form.get());
    EXPECT_EQ(base->windowTitle(), QStringLiteral("Edit Template Item"));
    // A QTime cannot be negative, so the dialog splits the value: the editor shows the five
    // minutes and the check box carries the sign.
    EXPECT_EQ(base->dtpFixTime->time(), QTime(0, 5, 0));
    EXPECT_TRUE(base->cbFixTimeNegative->isChecked());
    // Soft timing uses both a fixed time and a time frame, so both fields can be edited.
    EXPECT_TRUE(base->dtpFixTime->isEnabled());
    EXPECT_TRUE(base->edFixTimeFrame->isEnabled());
    // A time frame of 0 and an opener of "0" both mean that nothing is set, and the dialog shows
    // them as empty fields.
    EXPECT_EQ(base->edFixTimeFrame->text(), QString());
    EXPECT_EQ(base->edOpener->text(), QString());
    EXPECT_EQ(base->dtpDuration->time(), QTime(0, 3, 25));
    // The cells the text does not reach are allowed.
    EXPECT_FALSE(base->vstRestrictions->Hours()[0][2]);
    // Index 2 is the last hour the three characters describe and index 3 the first one beyond
    // them.
    EXPECT_TRUE(base->vstRestrictions->Hours()[0][3]);
    EXPECT_TRUE(base->vstRestrictions->Hours()[6][23]);
    // Text that is not a number is saved as a time frame of 0. setText() bypasses any validator on
    // the field, so the saving code itself has to cope with it.
    base->edFixTimeFrame->setText(QStringLiteral("abc"));
    base->Save();
    EXPECT_DOUBLE_EQ(item->GetFixTime(), -5.0 / (24 * 60));
    EXPECT_EQ(item->GetFixTimeFrame(), 0);
    // The opener was stored as "0" but shown as empty, so saving turns it into an empty string.
    EXPECT_EQ(item->GetOpener(), QString());
    EXPECT_EQ(item->GetDuration(), 205);
    // Saving writes the whole week: 7 * 24 = 168 characters, the three zeros followed by 165 ones
    // for the hours the shorter text left open.
    EXPECT_EQ(item->GetHourRestrictions(), QStringLiteral("000") + QString(165, u'1'));

    // Shift on hour 6 leaves it alone allowed on every day; a click on every day's header
    // then allows all, which is stored as no restriction at all.
    base->pcMain->setCurrentWidget(base->tsRestrictions);
    TDBHourRestrictionGrid* grid = base->vstRestrictions;
    // The grid addresses its cells by row first, so item(6, 0) is hour 6 in the first column.
    // Hours() is read the other way round, day first and then hour.
    grid->scrollToItem(grid->item(6, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier,
        grid->visualItemRect(grid->item(6, 0)).center());
    // Counting as well as checking the hour is needed: the count of 7 proves that no day lost hour
    // 6, the check inside the loop that no other hour survived.
    int allowed = 0;
    for (int day = 0; day < 7; ++day)
        for (int hour = 0; hour < 24; ++hour)
            if (grid->Hours()[std::size_t(day)][std::size_t(hour)]) {
                ++allowed;
                EXPECT_EQ(hour, 6);
            }
    EXPECT_EQ(allowed, 7);
    QHeaderView* header = grid->horizontalHeader();
    // The header takes the mouse on its own viewport. The click aims at the middle of the section,
    // away from the edges where a press could start resizing the column.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
        QPoint(
            header->sectionViewportPosition(0) + header->sectionSize(0) / 2, header->height() / 2));
    // Clearing the sign box alone turns minus five minutes into plus five; the time editor keeps
    // its 0:05.
    base->cbFixTimeNegative->setChecked(false);
    base->edFixTimeFrame->setText(QStringLiteral("30"));
    base->Save();
    // With all 168 hours allowed the text is empty and not a row of ones, so an unrestricted
    // position looks the same as one never restricted.
    EXPECT_EQ(item->GetHourRestrictions(), QString());
    EXPECT_DOUBLE_EQ(item->GetFixTime(), 5.0 / (24 * 60));
    EXPECT_EQ(item->GetFixTimeFrame(), 30);

    // Hard fixed time has no time frame; normal timing no fixed time.
    base->cbTiming->setCurrentIndex(timHard);
    EXPECT_TRUE(base->dtpFixTime->isEnabled());
    EXPECT_FALSE(base->edFixTimeFrame->isEnabled());
    base->cbTiming->setCurrentIndex(timNormal);
    EXPECT_FALSE(base->dtpFixTime->isEnabled());
    // An infinite position has no duration of its own to enter, but the extra duration can still
    // be edited.
    base->cbInfinite->setChecked(true);
    EXPECT_FALSE(base->dtpDuration->isEnabled());
    EXPECT_TRUE(base->dtpExtraDuration->isEnabled());
}

// The caption splits a colour's name into words at its capitals, with "3D" kept together: "3D Dk
// Shadow", not "3 D Dk Shadow".
TEST(ColorListBoxTest, SystemColoursAreListedByTheirWords)
{
    const struct {
        std::uint8_t Number;
        const char* Caption;
    } cases[] = { { 15, "Btn Face" }, { 12, "App Work Space" }, { 21, "3D Dk Shadow" },
        { 22, "3D Light" }, { 5, "Window" }, { 24, "Info Bk" } };
    // The number is converted to int for the failure message, because a std::uint8_t would be
    // printed as a character.
    for (const auto& c : cases)
        EXPECT_EQ(TColorListBox::SystemColorCaption(c.Number), QLatin1String(c.Caption))
            << int(c.Number);
}

TEST_F(DBTemplateItemFormsGuiTest, TheDummysColourIsChosenFromTheListWithNone)
{
    const Ref<IInterface> object = NewTemplateItem<TDummyDBTemplateItem>(Instance());
    const auto dummy = Supports<IBaseDummyDBTemplateItem>(object);
    // Each step opens a new dialog on the same position, so what it shows was loaded from the
    // position and not left over from the previous window.
    const auto reopen = [&] { return Open(object); };
    // The keys a user presses on the focused list, and what the position keeps after OK.
    const auto choose = [&](const std::function<void(TColorListBox*)>& iKeys) {
        auto form = reopen();
        TColorListBox* box = static_cast<TDummyDBTemplateItemConfigForm*>(form.get())->cbItemColor;
        box->setFocus();
        iKeys(box);
        // The result is read from the position after saving. A choice that changed only the list
        // box would not pass.
        static_cast<TBaseDBTemplateItemConfigForm*>(form.get())->Save();
        return dummy->GetItemColor();
    };
    {
        auto form = reopen();
        TColorListBox* box = static_cast<TDummyDBTemplateItemConfigForm*>(form.get())->cbItemColor;
        EXPECT_EQ(box->currentText(), QStringLiteral("none")) << "a new position has no colour";
        // "Custom..." has to be the last entry, since the End key is used further down to reach
        // it.
        EXPECT_EQ(box->itemText(box->count() - 1), QStringLiteral("Custom..."));
        // findText() returns -1 for an entry that is missing.
        EXPECT_GE(box->findText(QStringLiteral("Btn Face")), 0) << "the style's colours";
    }
    // Typing the first letters picks the entry that starts with them, here "Sky Blue", whose
    // colour is then stored.
    EXPECT_EQ(choose([](TColorListBox* iBox) { QTest::keyClicks(iBox, QStringLiteral("Sky")); }),
        RGBColor(166, 202, 240));
    EXPECT_EQ(choose([](TColorListBox* iBox) {
        // Proves that the colour saved by the previous dialog is found again by name. The Home key
        // then goes to the first entry, "none", which is stored as clNone.
        EXPECT_EQ(iBox->currentText(), QStringLiteral("Sky Blue"));
        QTest::keyClick(iBox, Qt::Key_Home);
    }),
        clNone);

    // "Custom..." asks for any colour; a cancelled question keeps the one chosen.
    std::optional<TColor> answer = RGBColor(0x12, 0x34, 0x56);
    // The colour question is replaced by a function that returns the current answer. It captures
    // the variable by reference, so setting the answer to std::nullopt later makes the same
    // function act as a cancelled question.
    const auto custom = [&](TColorListBox* iBox) {
        iBox->ChooseColor = [&](TColor) { return answer; };
        QTest::keyClick(iBox, Qt::Key_End);
    };
    EXPECT_EQ(choose(custom), RGBColor(0x12, 0x34, 0x56));
    answer = std::nullopt;
    EXPECT_EQ(choose([&](TColorListBox* iBox) {
        // A colour without a name in the list is shown by its hexadecimal parts: 0x12, 0x34 and
        // 0x56 give "#123456".
        EXPECT_EQ(iBox->currentText(), QStringLiteral("#123456")) << "an unnamed colour";
        custom(iBox);
        // The End key moved to "Custom...", and the cancelled question moved the box back to the
        // former colour. Saving therefore stores that colour again.
        EXPECT_EQ(iBox->currentText(), QStringLiteral("#123456"));
    }),
        RGBColor(0x12, 0x34, 0x56));
}

// Every case runs the same steps: the position is filled, a dialog is opened on it, Edit checks
// and changes the controls, the dialog is saved, and Check reads the position. Each case leaves
// some settings unedited, to show that saving does not lose them, or edits the one it loaded.
TEST_F(DBTemplateItemFormsGuiTest, EachKindsOwnSettingsRoundTrip)
{
    const Ref<IInstanceData> i = Instance();
    // Edit casts the form to the dialog class belonging to Item without a check, so the two have
    // to match within each case.
    struct TCase {
        const char* Name;
        Ref<IInterface> Item;
        // Checks what the dialog shows and changes it as a user would.
        std::function<void(TBaseConfigForm*)> Edit;
        std::function<void(const Ref<IInterface>&)> Check;
    };
    // The order of the cases matters: the positions are filled below by index, from cases[0] to
    // cases[5]. A case inserted in between shifts those indices.
    const TCase cases[] = {
        { "random", NewTemplateItem<TRandomDBTemplateItem>(i),
            [](TBaseConfigForm* f) {
                auto* r = static_cast<TRandomDBTemplateItemConfigForm*>(f);
                // The position stores the folder's ID "7". The name comes from the folder tree in
                // the edit context, and saving must write back the ID and not the name.
                EXPECT_EQ(r->edFolder->text(), QStringLiteral("Rock"));
                EXPECT_EQ(r->cbItemType->itemText(0), QStringLiteral("(any)"));
                EXPECT_EQ(r->cbItemType->currentIndex(), int(pitMusic));
                r->cbRecursive->setChecked(true);
                r->cbItemType->setCurrentIndex(int(pitJingle));
            },
            [](const Ref<IInterface>& o) {
                const auto r = Supports<IBaseRandomDBTemplateItem>(o);
                EXPECT_EQ(r->GetFolder(), QStringLiteral("7"));
                EXPECT_TRUE(r->GetRecursive());
                EXPECT_EQ(r->GetItemType(), pitJingle);
                // A condition on an attribute that is no longer standard is kept.
                EXPECT_EQ(
                    r->GetAttributes()->GetValue(QStringLiteral("Mood")), QStringLiteral("Calm"));
            } },
        { "specific", NewTemplateItem<TSpecificDBTemplateItem>(i),
            [](TBaseConfigForm* f) {
                auto* s = static_cast<TSpecificDBTemplateItemConfigForm*>(f);
                // No item 42 has been added to the library, so there is no title to show and "?"
                // takes its place. The ID must survive saving all the same.
                EXPECT_EQ(s->edItem->text(), QStringLiteral("42: ?"));
            },
            [](const Ref<IInterface>& o) {
                EXPECT_EQ(Supports<ISpecificDBTemplateItem>(o)->GetItem(), QStringLiteral("42"));
            } },
        { "music", NewTemplateItem<TMusicBlockDBTemplateItem>(i),
            [](TBaseConfigForm* f) {
                auto* m = static_cast<TBaseMusicDBTemplateItemConfigForm*>(f);
                EXPECT_EQ(m->udBlock->value(), 3);
                m->udBlock->setValue(12);
            },
            [](const Ref<IInterface>& o) {
                EXPECT_EQ(Supports<IMusicDBTemplateItem>(o)->GetBlock(), 12);
            } },
        { "dummy", NewTemplateItem<TEndOfHourDBTemplateItem>(i),
            [](TBaseConfigForm* f) {
                auto* d = static_cast<TDummyDBTemplateItemConfigForm*>(f);
                EXPECT_EQ(d->edItemTitle->text(), QStringLiteral("Top"));
                EXPECT_EQ(d->cbItemType->count(), 32);
                d->edItemArtist->setText(QStringLiteral("Station"));
                d->cbItemType->setCurrentIndex(int(pitStationID));
            },
            [](const Ref<IInterface>& o) {
                const auto d = Supports<IBaseDummyDBTemplateItem>(o);
                // The title was only shown and not edited, so it has to come through unchanged
                // beside the new artist and type.
                EXPECT_EQ(d->GetItemTitle(), QStringLiteral("Top"));
                EXPECT_EQ(d->GetItemArtist(), QStringLiteral("Station"));
                EXPECT_EQ(d->GetItemType(), pitStationID);
            } },
        { "sub-playlist container", NewTemplateItem<TSubPlaylistContainerDBTemplateItem>(i),
            [](TBaseConfigForm* f) {
                auto* s = static_cast<TSubPlaylistContainerDBTemplateItemConfigForm*>(f);
                // The stored index 1 counts from 0, so it is the second of the two sub-playlists
                // in the edit context, after "Morning".
                EXPECT_EQ(s->cbSubPlaylist->currentText(), QStringLiteral("Evening"));
                EXPECT_EQ(s->edHourOffset->value(), -2);
                s->edTitle->setText(QStringLiteral("News"));
                s->cbReset->setChecked(true);
            },
            [](const Ref<IInterface>& o) {
                const auto s = Supports<ISubPlaylistContainerDBTemplateItem>(o);
                // The sub-playlist and the negative hour offset were not edited and stay as they
                // were, next to the new title and reset flag.
                EXPECT_EQ(s->GetSubPlaylist(), 1);
                EXPECT_EQ(s->GetHourOffset(), -2);
                EXPECT_EQ(s->GetTitle(), QStringLiteral("News"));
                EXPECT_TRUE(s->GetReset());
            } },
        { "region container", NewTemplateItem<TRegionContainerDBTemplateItem>(i),
            [i](TBaseConfigForm* f) {
                auto* r = static_cast<TRegionContainerDBTemplateItemConfigForm*>(f);
                // The expected number of tabs comes from the instance's own region names and not
                // from a constant, so the test holds for any number of regions.
                EXPECT_EQ(r->tcRegion->count(), i->GetEffectiveRegionNames(false)->GetCount());
                EXPECT_EQ(r->edTitle->text(), QStringLiteral("Regional"));
                r->cbAutoFillMethod->setCurrentIndex(int(afmSilence));
            },
            [](const Ref<IInterface>& o) {
                const auto r = Supports<IRegionContainerDBTemplateItem>(o);
                EXPECT_EQ(r->GetAutoFillMethod(), afmSilence);
                // Every region's assignment, shown or not, in range or not, is kept.
                EXPECT_EQ(r->GetSubPlaylist(1), 1);
                // The edit context has two sub-playlists, so index 9 matches no entry. Region 255
                // was never assigned and still has to read 0.
                EXPECT_EQ(r->GetSubPlaylist(2), 9);
                EXPECT_EQ(r->GetSubPlaylist(255), 0);
            } },
    };
    // The positions are filled before any dialog opens, because a dialog shows what its position
    // holds when it is opened. The constant array does not prevent this: only the references are
    // constant, not the objects behind them.
    Supports<IBaseRandomDBTemplateItem>(cases[0].Item)->SetFolder(QStringLiteral("7"));
    Supports<IBaseRandomDBTemplateItem>(cases[0].Item)->SetItemType(pitMusic);
    Supports<IBaseRandomDBTemplateItem>(cases[0].Item)
        ->GetAttributes()
        ->AddValue(QStringLiteral("Mood"), QStringLiteral("Calm"));
    Supports<ISpecificDBTemplateItem>(cases[1].Item)->SetItem(QStringLiteral("42"));
    Supports<IMusicDBTemplateItem>(cases[2].Item)->SetBlock(3);
    Supports<IBaseDummyDBTemplateItem>(cases[3].Item)->SetItemTitle(QStringLiteral("Top"));
    Supports<ISubPlaylistDBTemplateItem>(cases[4].Item)->SetSubPlaylist(1);
    Supports<ISubPlaylistDBTemplateItem>(cases[4].Item)->SetHourOffset(-2);
    const auto region = Supports<IRegionContainerDBTemplateItem>(cases[5].Item);
    region->SetTitle(QStringLiteral("Regional"));
    region->SetSubPlaylist(1, 1);
    region->SetSubPlaylist(2, 9);
    for (const TCase& c : cases) {
        // Adds the case's name to failures reported inside the Edit and Check functions, which do
        // not know it.
        SCOPED_TRACE(c.Name);
        auto form = Open(c.Item);
        // Open() returns null when there is no adapter for the position, and Edit would
        // dereference it.
        ASSERT_TRUE(form);
        c.Edit(form.get());
        form->Save();
        c.Check(c.Item);
    }
}

TEST_F(DBTemplateItemFormsGuiTest, ASubPlaylistBeyondTheListIsKeptUnlessTheUserPicksOne)
{
    const Ref<IInterface> object = NewTemplateItem<TNextFromSubPlaylistDBTemplateItem>(Instance());
    const auto item = Supports<ISubPlaylistDBTemplateItem>(object);
    // With two sub-playlists the valid indices are 0 and 1, so 5 lies above the range and -1 below
    // it.
    for (const int stored : { 5, -1 }) {
        item->SetSubPlaylist(stored);
        auto form = Open(object);
        auto* s = static_cast<TBaseSubPlaylistDBTemplateItemConfigForm*>(form.get());
        EXPECT_EQ(s->cbSubPlaylist->count(), 2);
        // An index without an entry leaves the combo box with no selection, rather than on the
        // nearest entry.
        EXPECT_EQ(s->cbSubPlaylist->currentIndex(), -1) << stored;
        s->Save();
        // If saving simply wrote the box's index, the stored 5 would turn into -1. No selection
        // therefore has to mean that the stored value is left alone.
        EXPECT_EQ(item->GetSubPlaylist(), stored);
    }
    // The user's pick replaces it: the keyboard in the closed combo box.
    auto form = Open(object);
    auto* s = static_cast<TBaseSubPlaylistDBTemplateItemConfigForm*>(form.get());
    s->cbSubPlaylist->setFocus();
    // The position still holds -1 from the last round of the loop, so the key starts from a box
    // without a selection.
    QTest::keyClick(s->cbSubPlaylist, Qt::Key_Down);
    s->Save();
    EXPECT_EQ(item->GetSubPlaylist(), s->cbSubPlaylist->currentIndex());
    // Needed beside the comparison above: had the key selected nothing, both sides would be -1 and
    // equal.
    EXPECT_GE(item->GetSubPlaylist(), 0);
}

TEST_F(DBTemplateItemFormsGuiTest, ChoosingASpecificItemTakesItsLengthAsTheDuration)
{
    // The length of 205 seconds is the value that has to reach the duration field, as 0:03:25, and
    // then the position.
    const QString song = AddItem(QStringLiteral("Morning Song"), 205);
    const Ref<IInterface> object = NewTemplateItem<TSpecificDBTemplateItem>(Instance());
    auto form = Open(object);
    auto* specific = static_cast<TSpecificDBTemplateItemConfigForm*>(form.get());
    // Set up before the click on the field, because that click opens the selection dialog and does
    // not return until it is closed. The function does what the user would do in between.
    WhenShown<TDBSelectItemForm>([](TDBSelectItemForm* iSelect) {
        QTest::keyClicks(iSelect->edSearch, QStringLiteral("Morning"));
        // The Return key starts the search for the typed word, so the first row is the song when
        // its rectangle is read.
        QTest::keyClick(iSelect->edSearch, Qt::Key_Return);
        const QRect row
            = iSelect->TreeView()->visualRect(iSelect->TreeView()->model()->index(0, 1));
        // The single click selects the row and the double click then accepts it, which closes the
        // dialog.
        QTest::mouseClick(iSelect->TreeView()->viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(iSelect->TreeView()->viewport(), Qt::LeftButton, {}, row.center());
    });
    QTest::mouseClick(specific->edItem, Qt::LeftButton);
    // The field shows the ID, a colon and the title; only the ID is stored, as the check after
    // saving shows.
    EXPECT_EQ(specific->edItem->text(), song + QStringLiteral(": Morning Song"));
    EXPECT_EQ(specific->dtpDuration->time(), QTime(0, 3, 25));
    specific->Save();
    EXPECT_EQ(Supports<ISpecificDBTemplateItem>(object)->GetItem(), song);
    EXPECT_EQ(Supports<IDBTemplateItem>(object)->GetDuration(), 205);
}

TEST_F(DBTemplateItemFormsGuiTest, TheRandomDialogOpensOnFiltersFromTheFilterColumn)
{
    const Ref<IInterface> object = NewTemplateItem<TRandomDBTemplateItem>(Instance());
    // Column 5 is the one that leads to the filters. Columns 0 and 4, the latter right beside it,
    // have to open the general page.
    for (const int column : { 5, 0, 4 }) {
        // Open() passes the dialog a pointer to fData, so the clicked column has to be set before
        // each dialog is opened.
        fData.ClickedColumn = column;
        auto form = Open(object);
        auto* r = static_cast<TRandomDBTemplateItemConfigForm*>(form.get());
        EXPECT_EQ(r->pcMain->currentWidget(), column == 5 ? r->tsFilters : r->tsGeneral) << column;
    }
}

} // namespace
