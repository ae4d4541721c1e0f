// The cue marker list's row buttons on a real file item: the nudge steps and their limits,
// flipping a position to the other end, what TEST plays and zoom shows, AUTO's enabled
// state and typed values.

#include "gui/editors/CueMarkerListPresenter.h"

#include "playlist/FilePlaylistItem.h"

#include "support/InstanceStub.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Presses the list's row buttons without any widget: Run focuses a position type and executes a
// button on it, and the result is read from the item or from what the presenter's callbacks
// recorded. The item is 180 s long, and the numbers for positions counted from the end rest on
// that. Negative positions count back from the end, and 0 means unset.
class CueMarkerListPresenterTest : public ::testing::Test {
protected:
    CueMarkerListPresenterTest()
    {
        fFile = Ref<TFilePlaylistItem>(NewObject<TFilePlaylistItem>(&fInstance));
        fFile->SetFilename(QStringLiteral("/music/long.wav"));
        fFile->SetDuration(180);
        fItem = Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(fFile.get()));
        fList.SetItem(fItem);
        // The callbacks only record their argument, so a test sees what the presenter asked its
        // host for. OnGetPosition gives a fixed 42.25, the value SET is expected to store.
        fList.OnPlayFromPosition = [this](double iPosition) { fPlayedFrom = iPosition; };
        fList.OnSetLoopMode = [this] { fLoop = true; };
        fList.OnZoomToPosition = [this](double iPosition) { fZoomedTo = iPosition; };
        fList.OnCueModeOn = [this](double iPosition) { fAuditioned = iPosition; };
        fList.OnGetPosition = [] { return 42.25; };
    }
    void Run(TCuePositionType iType, TCueButtonType iButton, TCueShiftState iShift = {})
    {
        // ExecuteButton takes no type and works on the focused row, so the focus has to be set
        // first.
        fList.SetFocused(iType);
        fList.ExecuteButton(iButton, iShift);
    }

    // Declared first and therefore destroyed last, after the item and the list that were built on
    // it.
    TInstanceStub<> fInstance;
    Ref<TFilePlaylistItem> fFile;
    Ref<IPlaylistItem> fItem;
    // The second argument says whether an engine for AUTO is present; a later case passes false.
    TCueMarkerListPresenter fList { TEnumSet<TCuePositionType>::AllValues(), true };
    // Optional, because 0 is a valid position to play from and must differ from a callback that
    // was not called.
    std::optional<double> fPlayedFrom;
    std::optional<double> fZoomedTo;
    std::optional<double> fAuditioned;
    bool fLoop = false;
};

TEST_F(CueMarkerListPresenterTest, NudgesStepByTheModifiersAndStayOnTheirSideOfTheItem)
{
    struct TCase {
        const char* Name;
        TCuePositionType Type;
        double Stored;
        TCueButtonType Button;
        TCueShiftState Shift;
        double Expected;
        double Auditioned;
    };
    // Plain steps are 0.01 s, Shift steps 0.1 s and Ctrl steps 1 s; Ctrl is the first flag. The
    // stored value is limited to its own side: 0 to 180 from the start, -180 to 0 from the end. So
    // -0.5 + 1 = 0.5 is stored as 0, and -179.5 - 1 = -180.5 as -180. The last column holds the
    // sum before that limit.
    const TCase cases[] = {
        { "Ctrl+Plus on a Fade Out counted from the end", ptFadeOut, -3.0, btPlus, { true, false },
            -2.0, -2.0 },
        { "Minus below the start", ptCueIn, 0.005, btMinus, {}, 0, -0.005 },
        { "Shift+Minus", ptRamp1, 12.5, btMinus, { false, true }, 12.4, 12.4 },
        { "Plus past the end", ptCueOut, 179.995, btPlus, {}, 180, 180.005 },
        { "Plus from the end side never crosses to the start", ptStartNext, -0.5, btPlus,
            { true, false }, 0, 0.5 },
        { "Ctrl+Minus past the start counted from the end", ptFadeEnd, -179.5, btMinus,
            { true, false }, -180, -180.5 },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        fItem->SetCuePosition(c.Type, c.Stored);
        Run(c.Type, c.Button, c.Shift);
        EXPECT_DOUBLE_EQ(fItem->GetCuePosition(c.Type), c.Expected);
        ASSERT_TRUE(fAuditioned.has_value());
        EXPECT_NEAR(*fAuditioned, c.Auditioned, 1e-9) << "auditioned before the limit";
    }
}

TEST_F(CueMarkerListPresenterTest, ReverseFlipsAPositionToTheOtherEndAndBack)
{
    fItem->SetCuePosition(ptCueOut, 175);
    Run(ptCueOut, btReverse);
    // 175 - 180 = -5, the same place counted from the end; the second press adds 180 again.
    EXPECT_DOUBLE_EQ(fItem->GetCuePosition(ptCueOut), -5);
    Run(ptCueOut, btReverse);
    EXPECT_DOUBLE_EQ(fItem->GetCuePosition(ptCueOut), 175);
    Run(ptHookIn, btReverse);
    // Treating 0 as a position would turn it into -180 and so set a marker nobody placed.
    EXPECT_DOUBLE_EQ(fItem->GetCuePosition(ptHookIn), 0) << "an unset position stays unset";
}

TEST_F(CueMarkerListPresenterTest, TestPlaysFromWhereTheTypeIsHeard)
{
    fItem->SetCuePosition(ptCueOut, 1.5);
    Run(ptCueOut, btTest);
    // 1.5 - 2 would be -0.5, so playing starts at 0.
    EXPECT_EQ(fPlayedFrom, 0.0) << "two seconds before Cue Out, not before the start";
    EXPECT_FALSE(fLoop);

    fItem->SetCuePosition(ptLoopIn, 10);
    fItem->SetCuePosition(ptLoopOut, 30);
    Run(ptLoopIn, btTest);
    EXPECT_TRUE(fLoop) << "loop monitoring goes on";
    EXPECT_EQ(fPlayedFrom, 29.0);
    // One second before 10.5 is 9.5, which lies ahead of Loop In, so 10 is used instead.
    fItem->SetCuePosition(ptLoopOut, 10.5);
    Run(ptLoopOut, btTest);
    EXPECT_EQ(fPlayedFrom, 10.0) << "never before Loop In";

    fItem->SetCuePosition(ptOutro, 150);
    Run(ptOutro, btTest);
    // Outro has no lead-in: it is heard from the position itself.
    EXPECT_EQ(fPlayedFrom, 150.0);

    // SET takes the host's position, clear unsets; no order among positions is enforced.
    Run(ptFadeOut, btSet);
    EXPECT_DOUBLE_EQ(fItem->GetCuePosition(ptFadeOut), 42.25);
    Run(ptFadeOut, btClear);
    EXPECT_DOUBLE_EQ(fItem->GetCuePosition(ptFadeOut), 0);
}

TEST_F(CueMarkerListPresenterTest, ZoomNeedsAnEffectivePositionAndAutoAnEngine)
{
    fItem->SetCuePosition(ptFadeOut, 170);
    Run(ptFadeOut, btZoom);
    EXPECT_EQ(fZoomedTo, 170.0);
    // Cleared so that the check after the Cue In zoom cannot see the value left by Fade Out.
    fZoomedTo.reset();
    fItem->SetCuePosition(ptCueIn, 0);
    Run(ptCueIn, btZoom);
    EXPECT_FALSE(fZoomedTo.has_value()) << "an effective position of 0 shows nothing";

    EXPECT_TRUE(fList.ButtonEnabled(btAuto));
    TCueMarkerListPresenter noEngine(TEnumSet<TCuePositionType>::AllValues(), false);
    noEngine.SetItem(fItem);
    EXPECT_FALSE(noEngine.ButtonEnabled(btAuto));
    EXPECT_TRUE(noEngine.ButtonEnabled(btSet));
    noEngine.SetItem(nullptr);
    EXPECT_FALSE(noEngine.ButtonEnabled(btSet)) << "nothing without an item";
    // Visibility depends on type and button alone and needs no list or item, unlike the enabled
    // state above.
    EXPECT_TRUE(TCueMarkerListPresenter::ButtonVisible(ptFadeOut, btAuto));
    EXPECT_FALSE(TCueMarkerListPresenter::ButtonVisible(ptRamp1, btAuto));
}

TEST_F(CueMarkerListPresenterTest, ValuesAreShownTrimmedAndTypedInAnyForm)
{
    struct TCase {
        const char* Typed;
        double Stored;
    };
    // One to three parts are read from the right as seconds, minutes and hours: 1:02.5 is 60 +
    // 2.5, and 1:00:01 is 3600 + 1. Text that cannot be read, or has four parts, stores 0; the
    // first such row follows 3601, so it replaces the old value and does not keep it.
    const TCase cases[] = { { "1:02.5", 62.5 }, { "95.25", 95.25 }, { "1:00:01", 3601 },
        { "abc", 0 }, { "1:2:3:4", 0 } };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Typed);
        fList.SetValueFromText(ptHookOut, QString::fromLatin1(c.Typed));
        EXPECT_DOUBLE_EQ(fItem->GetCuePosition(ptHookOut), c.Stored);
    }
    fItem->SetCuePosition(ptStartNext, -3.5);
    // A position counted from the end is shown as its distance with a leading minus sign and a
    // blank.
    EXPECT_EQ(fList.ValueText(ptStartNext), QStringLiteral("- 0:03.500"));
    fItem->SetCuePosition(ptCueIn, 62.5);
    EXPECT_EQ(fList.ValueText(ptCueIn), QStringLiteral("1:02.500"));
    EXPECT_EQ(fList.ValueText(ptAnchor), QString()) << "an unset position shows nothing";
}

} // namespace
