// The waveform presenter without widgets: time and pixels under zoom and scroll, which
// marker a press takes, and what dragging markers and envelope points writes into the item.

#include "gui/editors/WaveformPresenter.h"

#include "playlist/FilePlaylistItem.h"

#include "support/InstanceStub.h"

#include "core/MessageDispatcherIntf.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

// Gives each test a presenter over a 100 second item, with a layout simple enough to work out
// columns by hand: at zoom level 1 a time of t seconds lies at column 5 * t. The item's file is a
// made-up path and the analyzer maker returns null, so the expected values rest on the layout, the
// duration and what the test writes into the item.
class WaveformPresenterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "guieditors_tests";
            static char* argv[] = { name, nullptr };
            new QCoreApplication(argc, argv);
        }
    }
    // Runs before each test and is also called by the hit test for each of its cases. It replaces
    // the item and sets the layout again, but the presenter stays the same object.
    void SetUp() override
    {
        fItem = Ref<TFilePlaylistItem>(NewObject<TFilePlaylistItem>(Instance()));
        fItem->SetFilename(QStringLiteral("/nonexistent/song.wav"));
        fItem->SetDuration(100);
        // 500 columns over 100 s: 5 pixels a second; the waveform is 100 pixels high, the
        // timeline below it 20.
        fPresenter.SetLayout(500, 120, 0, 20);
        // Comes before SetItem, so that the null analyzer is already arranged when the item
        // arrives.
        fPresenter.SetAnalyzerMaker([](const Ref<IPlaylistItem>&) { return Ref<IPeakAnalyzer>(); });
        fPresenter.SetItem(Ref<IPlaylistItem>(fItem.get()));
    }
    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }
    // Asks the current item each time, so it stays right after SetUp has replaced fItem.
    Ref<IEnvelope> Envelope() { return fItem->GetVolumeEnvelope(); }

    // Has to stand before fPresenter, whose initializer calls Instance(): members are constructed
    // in the order of their declaration and destroyed in reverse.
    TInstanceStub<> fInstance;
    TWaveformPresenter fPresenter { Instance() };
    Ref<TFilePlaylistItem> fItem;
};

TEST_F(WaveformPresenterTest, ZoomKeepsItsLimits)
{
    EXPECT_EQ(fPresenter.TimeToX(20), 100);
    EXPECT_DOUBLE_EQ(fPresenter.XToTime(100), 20);
    fPresenter.SetOffset(300);
    EXPECT_EQ(fPresenter.Offset(), 0) << "at zoom level 1 nothing scrolls";
    EXPECT_FALSE(fPresenter.Scrollbar().Enabled);

    // The first argument is the number of seconds in view, the second the time at the left edge.
    // 100 s / 10 s gives level 10, so a second takes 50 pixels and 30 s begins at 30 * 50 = 1500.
    fPresenter.ZoomTo(10, 30);
    EXPECT_EQ(fPresenter.ZoomLevel(), 10);
    EXPECT_EQ(fPresenter.Offset(), 1500);
    EXPECT_EQ(fPresenter.TimeToX(30), 0);
    // At level 10 the waveform is 10 * 500 = 5000 columns wide with 500 in view, and the last
    // offset is 5000 - 500 - 1 = 4499. Scrolling further stops there.
    EXPECT_EQ(fPresenter.Scrollbar().Maximum, 4499);
    fPresenter.Scroll(99999);
    EXPECT_EQ(fPresenter.Offset(), 4499);

    // A view of 100/3000 s gives level 3000. Zooming in doubles the level, but 6000 is over the
    // limit, so it ends at 4096 and a further step leaves it there.
    fPresenter.ZoomTo(100.0 / 3000, 0);
    EXPECT_EQ(fPresenter.ZoomLevel(), 3000);
    fPresenter.ZoomIn(-1);
    EXPECT_EQ(fPresenter.ZoomLevel(), 4096);
    fPresenter.ZoomIn(-1);
    EXPECT_EQ(fPresenter.ZoomLevel(), 4096);

    // From level 1 the step goes to level 2, or 10 pixels a second. 20 s then lies 200 columns
    // into the waveform, so the offset has to become 100 to keep it at column 100.
    fPresenter.ZoomOutFull();
    fPresenter.ZoomIn(100);
    EXPECT_EQ(fPresenter.ZoomLevel(), 2);
    EXPECT_EQ(fPresenter.TimeToX(20), 100) << "the time under the reference column stays";
}

// One press and what it has to hit. CueType and Offset are compared only when Type is
// htCuePosition; in the other rows they are just filled in.
struct THitCase {
    const char* Name;
    std::function<void(TFilePlaylistItem&)> Setup;
    // False takes woVolumeEnvelope out of the default options for this case.
    bool VolumeEnvelope;
    int X;
    int Y;
    TWaveformHitType Type;
    TCuePositionType CueType;
    // The distance in columns between press and marker, without a direction: a cue-in at 99
    // pressed at 100 gives 1, and so does the unset cue-out at the right edge pressed at 498.
    int Offset;
};

TEST_F(WaveformPresenterTest, APressTakesTheNearestMarkerInPriorityOrder)
{
    using TCues = std::vector<std::pair<TCuePositionType, double>>;
    // The returned setup holds its own copy of the list, because the parameter is gone by the time
    // the case runs.
    auto cues = [](TCues iCues) {
        return [iCues](TFilePlaylistItem& ioItem) {
            for (const auto& [type, seconds] : iCues)
                ioItem.SetCuePosition(type, seconds);
        };
    };
    // Cue-in at column 99, ramp 1 at 100 (later in the enumeration), the point at 100.
    const auto twoMarkers = cues({ { ptCueIn, 19.8 }, { ptRamp1, 20 } });
    // The point at 20 s shares column 100 with ramp 1. At -6 dB it lies near y 25 (50 - 50 * 0.5),
    // yet the case presses at y 50, so the column is what counts for the hit.
    const auto pointAndMarker = [&](TFilePlaylistItem& ioItem) {
        twoMarkers(ioItem);
        ioItem.GetVolumeEnvelope()->AddPoint(20, -6);
    };
    // At 5 pixels a second 19.8 s is column 99, 20 s is column 100, and -5 means 95 s, column 475.
    // An envelope without points runs along y 0, which is why the rows that test its line press
    // there. The strip row uses y 110, below the 100 pixels of the waveform.
    const THitCase cases[] = {
        { "exact marker beats an earlier one a pixel away", twoMarkers, false, 100, 50,
            htCuePosition, ptRamp1, 0 },
        { "a pixel away still hits", cues({ { ptCueIn, 19.8 } }), false, 100, 50, htCuePosition,
            ptCueIn, 1 },
        { "an envelope point at the same x beats both", pointAndMarker, true, 100, 50,
            htEnvelopePoint, ptCueIn, 0 },
        { "the envelope line exactly at y beats an exact marker", twoMarkers, true, 100, 0,
            htEnvelope, ptCueIn, 0 },
        { "without the envelope option the marker wins", twoMarkers, false, 100, 0, htCuePosition,
            ptRamp1, 0 },
        { "a negative marker counts from the end", cues({ { ptStartNext, -5 } }), false, 475, 50,
            htCuePosition, ptStartNext, 0 },
        { "the left edge offers an unset cue-in", cues({}), false, 1, 50, htCuePosition, ptCueIn,
            1 },
        { "the right edge offers an unset fade-out", cues({}), false, 499, 50, htCuePosition,
            ptFadeOut, 0 },
        { "then an unset cue-out", cues({ { ptFadeOut, 90 } }), false, 498, 50, htCuePosition,
            ptCueOut, 1 },
        { "elsewhere the waveform", cues({ { ptCueIn, 19.8 } }), false, 250, 50, htWaveform,
            ptCueIn, 0 },
        { "the timeline strip", cues({ { ptCueIn, 19.8 } }), false, 99, 110, htTimeline, ptCueIn,
            0 },
    };
    for (const THitCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Starts each case with a new item, so no cue position or envelope point of the previous
        // case can be hit.
        SetUp();
        c.Setup(*fItem);
        TWaveformOptions options = DefaultWaveformOptions();
        if (!c.VolumeEnvelope)
            options.Exclude(woVolumeEnvelope);
        fPresenter.SetOptions(options);
        const TWaveformHitInfo hit = fPresenter.HitTest(c.X, c.Y);
        EXPECT_EQ(hit.HitType, c.Type);
        if (c.Type == htCuePosition) {
            EXPECT_EQ(hit.CuePositionType, c.CueType);
            EXPECT_EQ(hit.Offset, c.Offset);
        }
    }
}

TEST_F(WaveformPresenterTest, DraggingAMarkerWritesItOnRelease)
{
    // Envelope hits can come before markers, so the envelope is switched off for a test that is
    // about markers alone.
    fPresenter.SetOptions(DefaultWaveformOptions() - TWaveformOptions { woVolumeEnvelope });
    fItem->SetCuePosition(ptStartNext, -5);
    fItem->SetCuePosition(ptCueOut, 80);

    // Counted from the end, the marker stays counted from the end.
    fPresenter.MouseDown(475, 50);
    // 475 is 95 s, the marker's place 5 s before the end. Column 450 is 90 s, so the release
    // stores 90 - 100 = -10, while the item still holds -5 during the drag.
    fPresenter.MouseMove(450, 50);
    EXPECT_TRUE(fPresenter.HaveTempPosition());
    EXPECT_DOUBLE_EQ(fItem->GetCuePosition(ptStartNext), -5) << "not before the release";
    fPresenter.MouseUp(450, 50);
    EXPECT_DOUBLE_EQ(fItem->GetCuePosition(ptStartNext), -10);
    EXPECT_FALSE(fPresenter.HaveTempPosition());

    // Out of the waveform area the marker is cleared.
    fPresenter.MouseDown(400, 50);
    // The cue-out at 80 s is column 400. A y of 150 is below the whole 120 pixel layout, and after
    // the release the position reads 0.
    fPresenter.MouseMove(400, 150);
    fPresenter.MouseUp(400, 150);
    EXPECT_DOUBLE_EQ(fItem->GetCuePosition(ptCueOut), 0);

    // So is one counted from the end (it does not become "the start, counted from the end").
    fPresenter.MouseDown(450, 50);
    // The first drag left this marker at column 450. This time the mouse leaves over the top edge,
    // which clears it just as leaving below did.
    fPresenter.MouseMove(450, -30);
    fPresenter.MouseUp(450, -30);
    EXPECT_DOUBLE_EQ(fItem->GetCuePosition(ptStartNext), 0);
}

TEST_F(WaveformPresenterTest, AClickSeeksAndAPanKeepsTheTimeUnderTheMouse)
{
    // -1 stands for no seek, since it cannot be mistaken for a seek to the start.
    double seekedTo = -1;
    fPresenter.OnSetPosition = [&](double iSeconds) { seekedTo = iSeconds; };
    // Press and release at the same column make a click, and column 250 is 250 / 5 = 50 s.
    fPresenter.MouseDown(250, 50);
    fPresenter.MouseUp(250, 50);
    EXPECT_DOUBLE_EQ(seekedTo, 50);

    fPresenter.ZoomTo(10, 30);
    seekedTo = -1;
    fPresenter.MouseDown(100, 50);
    // With 50 pixels a second and an offset of 1500, column 100 shows (1500 + 100) / 50 = 32 s.
    // Dragging 200 columns to the right brings the offset to 1300, and (1300 + 300) / 50 is 32 s
    // again.
    const double grabbed = fPresenter.XToTime(100);
    fPresenter.MouseMove(300, 50);
    fPresenter.MouseUp(300, 50);
    EXPECT_EQ(seekedTo, -1) << "a drag does not seek";
    // 0.02 s is one column at this zoom, so the pan may be off by a pixel at most.
    EXPECT_NEAR(fPresenter.XToTime(300), grabbed, 0.02);

    fPresenter.SetOptions(DefaultWaveformOptions() | TWaveformOptions { woReadOnly });
    fPresenter.MouseDown(250, 50);
    fPresenter.MouseUp(250, 50);
    EXPECT_EQ(seekedTo, -1) << "read only: no seek";
    // Read only holds back the seek but not the view: the wheel doubles the level from 10 to 20.
    const int zoom = fPresenter.ZoomLevel();
    fPresenter.Wheel(250, true);
    EXPECT_EQ(fPresenter.ZoomLevel(), zoom * 2) << "the wheel still zooms";
}

TEST_F(WaveformPresenterTest, EnvelopeEditsReachTheItemOnlyAfterADrag)
{
    // A click on the line (at the top edge: 0 dB) adds nothing.
    fPresenter.MouseDown(100, 0);
    // The press already finds the line although the envelope has no points; a release without a
    // move must not turn that into a point.
    EXPECT_EQ(fPresenter.PressedHit().HitType, htEnvelope);
    fPresenter.MouseUp(100, 0);
    EXPECT_EQ(Envelope()->GetCount(), 0);

    // Dragged down to a quarter of the upper half: a point of about -12 dB.
    fPresenter.MouseDown(100, 0);
    // The middle of the waveform is y 50, so y 37 is 13 pixels up out of 50. That is a level of
    // 0.26, and 20 * log10(0.26) is about -11.7 dB. Column 100 gives the time, 20 s.
    fPresenter.MouseMove(100, 37);
    fPresenter.MouseUp(100, 37);
    ASSERT_EQ(Envelope()->GetCount(), 1);
    EXPECT_DOUBLE_EQ(Envelope()->GetPosition(0), 20);
    EXPECT_NEAR(Envelope()->GetValue(0), 20 * std::log10(13.0 / 50), 1e-9);

    // A point dragged more than 5 pixels out is deleted; dragged back in, it stays.
    fPresenter.MouseDown(100, 37);
    EXPECT_EQ(fPresenter.PressedHit().HitType, htEnvelopePoint);
    // y -10 is 10 pixels over the top edge, far enough out to delete the point. Moving back to y
    // 20 before the release takes that back, and column 150 puts the point at 30 s.
    fPresenter.MouseMove(150, -10);
    fPresenter.MouseMove(150, 20);
    fPresenter.MouseUp(150, 20);
    ASSERT_EQ(Envelope()->GetCount(), 1);
    EXPECT_DOUBLE_EQ(Envelope()->GetPosition(0), 30);
    fPresenter.MouseDown(150, 20);
    // y 120 is 20 pixels below the waveform. The point stays in the envelope until the button is
    // released there.
    fPresenter.MouseMove(150, 120);
    EXPECT_EQ(Envelope()->GetCount(), 1) << "not before the release";
    fPresenter.MouseUp(150, 120);
    EXPECT_EQ(Envelope()->GetCount(), 0);
}

TEST_F(WaveformPresenterTest, OnlyAnItemChangeOfThePeaksAsksForThemAgain)
{
    int changes = 0;
    fPresenter.OnChanged = [&] { ++changes; };
    // Makes the data valid first, as otherwise the messages below would have nothing to
    // invalidate. It does not count as a change.
    fPresenter.UpdateData();
    ASSERT_TRUE(fPresenter.DataValid());
    const TObjectID sender = fItem->GetObjectID();
    // This message and the next differ only in their parameter: 2 leaves the peaks valid, 4 drops
    // them, and both are reported through OnChanged.
    fPresenter.HandleMessage(NewMessage(sender, QStringLiteral("PLAYLISTITEM_CHANGE"), { 2u }));
    EXPECT_TRUE(fPresenter.DataValid()) << "cue positions only repaint";
    EXPECT_EQ(changes, 1);
    fPresenter.HandleMessage(NewMessage(sender, QStringLiteral("PLAYLISTITEM_CHANGE"), { 4u }));
    EXPECT_FALSE(fPresenter.DataValid());
    fPresenter.UpdateData();
    // Uses an arbitrary sender id instead of the item's, and the peaks are still dropped so that
    // they are asked for again.
    fPresenter.HandleMessage(NewMessage(12345, QStringLiteral("DATA_READY")));
    EXPECT_FALSE(fPresenter.DataValid()) << "the analyzer has more peaks";
    // One for each of the three messages; neither call of UpdateData adds to the count.
    EXPECT_EQ(changes, 3);
}

} // namespace
