// The Playback page of the item properties dialog on real items: the fade duration in
// milliseconds kept in seconds, the whole-dB steps of the amplification written into the
// clone at once, tempo and pitch for cueable items only, the timing rule, the options with
// the hourly flag and the start and stop action editors over the clone's own lists.

#include "../ConfigGuiFixture.h"

#include "gui/editors/PlaybackEditPlaylistItemPageForm.h"

#include "gui/framework/EditActionListForm.h"

#include "playlist/BreakPlaylistItem.h"
#include "playlist/FilePlaylistItem.h"
#include "playlist/InfiniteSilencePlaylistItem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>

#include <memory>

namespace {

// Builds the page for a new item and passes that item in as the one to edit, so the tests read the
// results straight from it. Some fields write to the item as soon as they change, others only in
// SaveItem(), and the tests keep the two apart by calling SaveItem() only where it is needed.
class PlaybackPageGuiTest : public ConfigGuiTest {
protected:
    template <class T> Ref<IPlaylistItem> NewItem()
    {
        return Supports<IPlaylistItem>(
            Ref<IInterface>(static_cast<IPlaylistItem*>(NewObject<T>(fInstance.Self()))));
    }
    // The page has no parent widget, so the unique_ptr alone owns it. The same item goes in for
    // both item arguments, which makes everything the page writes visible on iItem.
    std::unique_ptr<TPlaybackEditPlaylistItemPageForm> Page(const Ref<IPlaylistItem>& iItem)
    {
        auto page = std::make_unique<TPlaybackEditPlaylistItemPageForm>(nullptr, fInstance.Self());
        page->LoadItem(iItem, {}, iItem, {});
        return page;
    }

    TConfigGuiInstance fInstance;
};

TEST_F(PlaybackPageGuiTest, FadeDurationShowsMillisecondsAndKeepsSeconds)
{
    const Ref<IPlaylistItem> item = NewItem<TFilePlaylistItem>();
    item->SetFadeDuration(1.25);
    const auto page = Page(item);
    EXPECT_EQ(page->edFadeDuration->value(), 1250);
    // Saving without an edit must give the same value back: 1.25 s becomes 1250 ms and 1.25 s
    // again.
    page->SaveItem();
    EXPECT_DOUBLE_EQ(item->GetFadeDuration(), 1.25);

    page->edFadeDuration->setFocus();
    page->edFadeDuration->selectAll();
    QTest::keyClicks(page->edFadeDuration, QStringLiteral("abc"));
    // Emitted by hand, so the end of the input is handled without moving the focus. The whole
    // number was selected, so accepted letters would have replaced it.
    emit page->edFadeDuration->editingFinished();
    EXPECT_EQ(page->edFadeDuration->value(), 1250) << "letters leave the number";
    EXPECT_FALSE(page->btnNormalize->isEnabled()) << "no loudness analyser is registered";
}

TEST_F(PlaybackPageGuiTest, AmplificationStepsToWholeDecibelsIntoTheClone)
{
    for (const auto& [steps, expected] : { std::pair { 1, 3.0 }, std::pair { -1, 1.0 } }) {
        const Ref<IPlaylistItem> item = NewItem<TFilePlaylistItem>();
        item->SetAmplification(2.4);
        const auto page = Page(item);
        EXPECT_EQ(page->edAmplification->text(), QStringLiteral("2.40"));
        // Both results fit 2.4 cut to 2 before the step is added: 2 + 1 = 3 and 2 - 1 = 1.
        // SaveItem() is not called, so the value can reach the item only from the step itself.
        page->edAmplification->stepBy(steps);
        EXPECT_DOUBLE_EQ(item->GetAmplification(), expected) << "written at once";
    }
}

TEST_F(PlaybackPageGuiTest, TempoAndPitchOnlyForCueableItems)
{
    const Ref<IPlaylistItem> file = NewItem<TFilePlaylistItem>();
    file->SetTempo(12.5);
    const auto cueable = Page(file);
    EXPECT_TRUE(cueable->edTempo->isEnabled());
    EXPECT_EQ(cueable->edTempo->text(), QStringLiteral("12.5"));
    cueable->edPitch->setValue(-3.2);
    EXPECT_NEAR(file->GetPitch(), -3.2, 1e-9);

    // This item can be played but not cued, so only tempo and pitch are locked while the group
    // stays enabled. The break item further down cannot be played, which disables the whole group.
    const Ref<IPlaylistItem> silence = NewItem<TInfiniteSilencePlaylistItem>();
    const auto playable = Page(silence);
    EXPECT_FALSE(playable->edTempo->isEnabled());
    EXPECT_FALSE(playable->edPitch->isEnabled());
    // The locked field may hold blanks instead of a number, hence the trimming.
    EXPECT_EQ(playable->edTempo->text().trimmed(), QString());
    EXPECT_TRUE(playable->gbSettings->isEnabled());
    EXPECT_NO_THROW(playable->SaveItem()) << "tempo and pitch of such an item are left alone";

    const auto notPlayable = Page(NewItem<TBreakPlaylistItem>());
    EXPECT_FALSE(notPlayable->gbSettings->isEnabled());
}

TEST_F(PlaybackPageGuiTest, TheTimingRuleEnablesWhatTheTimingNeeds)
{
    const auto page = Page(NewItem<TFilePlaylistItem>());
    struct TCase {
        TTiming Timing;
        bool FixTime;
        bool Frame;
    };
    // One page goes through all timings in turn, so the fields must also be disabled again:
    // timBacktimed follows timSoft, which had enabled all three. The combo box index has to equal
    // the enum value.
    for (const TCase& c : { TCase { timNormal, false, false }, TCase { timHard, true, false },
             TCase { timSoft, true, true }, TCase { timBacktimed, false, false },
             TCase { timFixed, false, false }, TCase { timExcluded, false, false } }) {
        SCOPED_TRACE(static_cast<int>(c.Timing));
        page->cbTiming->setCurrentIndex(static_cast<int>(c.Timing));
        EXPECT_EQ(page->dtpFixTime->isEnabled(), c.FixTime);
        EXPECT_EQ(page->cbHourlyFixedTime->isEnabled(), c.FixTime);
        EXPECT_EQ(page->edFixTimeFrame->isEnabled(), c.Frame);
    }
}

TEST_F(PlaybackPageGuiTest, TimingOptionsAndActionListsReachTheClone)
{
    const Ref<IPlaylistItem> item = NewItem<TFilePlaylistItem>();
    item->SetTiming(timSoft);
    // The whole part counts days and the fraction is the time of day: 0.75 x 24 = 18 hours. Saving
    // 6:30 leaves 6.5 / 24 and drops the 45000.
    item->SetFixTime(45000.75); // a date and 18:00:00
    item->SetFixTimeFrame(0);
    item->SetOptions(TPlaylistItemOptions { pioNoLogging, pioHourlyFixTime });
    const auto page = Page(item);
    EXPECT_EQ(page->cbTiming->currentIndex(), static_cast<int>(timSoft));
    EXPECT_EQ(page->dtpFixTime->time(), QTime(18, 0));
    EXPECT_TRUE(page->cbHourlyFixedTime->isChecked());
    EXPECT_EQ(page->edFixTimeFrame->text(), QString());
    // One entry fewer than the enum has, because the hourly flag has its own check box. Row 0
    // stands for pioNoLogging and row 1 for pioSkipInAutomation, as the saved options below show.
    EXPECT_EQ(page->clbOptions->count(), EnumTypeInfo<TPlaylistItemOption>().Count() - 1);
    EXPECT_EQ(page->clbOptions->item(0)->checkState(), Qt::Checked);
    // Compares the list objects themselves: the editors must work on the item's own lists, as a
    // copy would not carry the changes back.
    EXPECT_EQ(page->fStartActionsForm->ActionList(), item->GetStartActions());
    EXPECT_EQ(page->fStopActionsForm->ActionList(), item->GetStopActions());

    page->clbOptions->item(0)->setCheckState(Qt::Unchecked);
    page->clbOptions->item(1)->setCheckState(Qt::Checked);
    page->cbHourlyFixedTime->setChecked(false);
    page->dtpFixTime->setTime(QTime(6, 30));
    page->edFixTimeFrame->setText(QStringLiteral("90"));
    page->SaveItem();
    // The hourly flag has to be gone too, so saving puts the options together from the list and
    // the separate check box.
    EXPECT_EQ(item->GetOptions(), TPlaylistItemOptions { pioSkipInAutomation });
    EXPECT_NEAR(item->GetFixTime(), 6.5 / 24, 1e-9) << "only the time of day";
    EXPECT_EQ(item->GetFixTimeFrame(), 90);

    // After the release the editor must no longer hold on to the item's action list.
    page->ReleaseItem();
    EXPECT_FALSE(page->fStartActionsForm->ActionList());
}

} // namespace
