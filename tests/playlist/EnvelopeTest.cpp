// The volume envelope: evaluation between its points, the sorted view, removal by tag,
// merging two envelopes and the stored form.

#include "PlaylistTestSupport.h"

#include "playlist/Envelope.h"

#include "core/RuntimeExceptions.h"
#include "core/SimpleXMLIntf.h"
#include "core/TextRoutines.h"

#include <cmath>

namespace {

// A gain in decibels at a time in seconds.
struct TPoint {
    double Position;
    double Value;
};

// Begin and End are the gains at position 0 and at Duration, which the curve runs from and to
// outside its points.
struct TEvaluationCase {
    const char* Name;
    double Begin;
    double End;
    std::vector<TPoint> Points;
    double Position;
    double Duration;
    double Expected;
};

// GoogleTest finds this function through the namespace of the type and prints the name instead of
// the bytes of the struct.
void PrintTo(const TEvaluationCase& iCase, std::ostream* oStream)
{
    *oStream << iCase.Name;
}

// Turns a linear factor into decibels: 0.5 gives about -6.02.
double Db(double iFactor)
{
    return 20 * std::log10(iFactor);
}

// The linear factor of -6 dB, about 0.501.
const double kMinus6 = std::pow(10.0, -6.0 / 20);

class EnvelopeEvaluationTest : public PlaylistTest,
                               public ::testing::WithParamInterface<TEvaluationCase> { };

TEST_P(EnvelopeEvaluationTest, GivesTheGainAtThePosition)
{
    const TEvaluationCase& c = GetParam();
    Ref<IEnvelope> envelope(
        static_cast<IEnvelope*>(NewObject<TEnvelope>(Instance(), c.Begin, c.End)));
    // Added in the order of the case, which for one of them isn't the order of time.
    for (const TPoint& p : c.Points)
        envelope->AddPoint(p.Position, p.Value);
    // The tolerance allows for the way from decibels to factors and back.
    EXPECT_NEAR(envelope->GetValueAtPosition(c.Position, c.Duration), c.Expected, 1e-4);
}

// Ramps are linear in the factor, not in decibels. Halfway between -999 dB, practically a factor
// of 0, and 0 dB the factor is 0.5, or -6.02 dB. In the short span, 2.25 lies a quarter of a
// second behind the point at 2, and a quarter of the way is taken although the next point is only
// half a second off: 0.501 + 0.25 * 0.499 = 0.626, about -4.07 dB.
INSTANTIATE_TEST_SUITE_P(Cases, EnvelopeEvaluationTest,
    ::testing::Values(TEvaluationCase { "NoPointsFlat", 0, 0, {}, 3, 10, 0 },
        TEvaluationCase { "NoPointsFromSilence", -999, 0, {}, 5, 10, Db(0.5) },
        // Points half a second apart ramp as if a second apart.
        TEvaluationCase { "ShortSpanCountsAsOneSecond", 0, 0, { { 2, -6 }, { 2.5, 0 } }, 2.25, 10,
            Db(kMinus6 + 0.25 * (1 - kMinus6)) },
        TEvaluationCase { "ExactHitNeedsNoInterpolation", 0, 0, { { 4, -12 } }, 4, 10, -12 },
        TEvaluationCase { "BeyondTheDurationIsAtTheEnd", 0, -999, { { 2, 0 } }, 50, 10, -999 },
        TEvaluationCase {
            "BeforeTheFirstPointRampsFromTheBegin", -999, 0, { { 4, 0 } }, 2, 10, Db(0.5) },
        TEvaluationCase { "AfterTheLastPointRampsToTheEnd", 0, -999, { { 6, 0 } }, 8, 10, Db(0.5) },
        TEvaluationCase { "PointsInAnyOrder", 0, 0, { { 8, -999 }, { 4, 0 } }, 6, 10, Db(0.5) },
        // The first of two points at one position wins an exact hit.
        TEvaluationCase { "FirstOfTwoAtOnePosition", 0, 0, { { 3, -3 }, { 3, -9 } }, 3, 10, -3 }),
    [](const auto& iInfo) { return std::string(iInfo.param.Name); });

class EnvelopeTest : public PlaylistTest {
protected:
    Ref<IEnvelope> NewEnvelope(double iBegin = 0, double iEnd = 0)
    {
        return Ref<IEnvelope>(
            static_cast<IEnvelope*>(NewObject<TEnvelope>(Instance(), iBegin, iEnd)));
    }
};

TEST_F(EnvelopeTest, SortedViewIsStableAndFollowsPointChanges)
{
    Ref<IEnvelope> envelope = NewEnvelope();
    envelope->AddPoint(5, -1, "a");
    envelope->AddPoint(2, -2, "b");
    // The second point at 5 s has to stay behind the first one in the sorted view, so the values
    // come out as -1 and then -3.
    envelope->AddPoint(5, -3, "c");
    TTimeValueArray positions;
    TEnvelopeValueArray values;
    envelope->GetSortedPoints(positions, values);
    EXPECT_EQ(positions, TTimeValueArray({ 2, 5, 5 }));
    EXPECT_EQ(values, TEnvelopeValueArray({ -2, -1, -3 }));
    // Items are indexed in the order they were added, while GetPosition and GetValue index the
    // sorted view.
    EXPECT_EQ(envelope->GetItem(0)->GetTag(), "a"); // insertion order

    // Moving a point in place re-sorts the view.
    envelope->GetItem(1)->SetPosition(9);
    // The point moved from 2 to 9 was first in the view and is now last, behind the two at 5, and
    // takes its value of -2 along.
    EXPECT_EQ(envelope->GetPosition(2), 9);
    EXPECT_EQ(envelope->GetValue(2), -2);
    // Three points allow the indexes 0 to 2; either side of that raises an error.
    EXPECT_THROW(envelope->GetPosition(3), ERangeError);
    EXPECT_THROW(envelope->GetValue(-1), ERangeError);
}

TEST_F(EnvelopeTest, RemoveByTagDeletesExactMatchesOnly)
{
    Ref<IEnvelope> envelope = NewEnvelope();
    envelope->AddPoint(1, -6, "#ramp_in#");
    // Differs from the others only in case and has to survive the removal.
    envelope->AddPoint(2, -3, "#RAMP_IN#");
    envelope->AddPoint(3, 0, "#ramp_in#");
    TChangeRecorder changes(envelope.get());

    // Without a match nothing is reported, so listeners don't recalculate for nothing.
    envelope->RemoveByTag("#ramp_fade#");
    EXPECT_TRUE(changes.fChanges.empty());
    EXPECT_EQ(envelope->GetCount(), 3);

    envelope->RemoveByTag("#ramp_in#");
    // Two points go, but they are reported as one change.
    EXPECT_EQ(changes.fChanges.size(), 1u);
    ASSERT_EQ(envelope->GetCount(), 1);
    EXPECT_EQ(envelope->GetItem(0)->GetTag(), "#RAMP_IN#");
    EXPECT_EQ(envelope->GetPosition(0), 2);
}

TEST_F(EnvelopeTest, MergeAddsTheOtherEnvelopesGainAtEachPoint)
{
    Ref<IEnvelope> first = NewEnvelope();
    first->AddPoint(1, -6, "x");
    Ref<IEnvelope> second = NewEnvelope();
    second->AddPoint(3, -6, "y");

    // The duration is needed because beyond the last point of an envelope its gain depends on
    // where the end lies.
    Ref<IEnvelope> merged = first->Merge(second, 10);
    ASSERT_EQ(merged->GetCount(), 2);
    EXPECT_EQ(merged->GetItem(0)->GetPosition(), 1);
    // At 1 s the second envelope is a third of the way down its ramp, with a factor of about 0.834
    // or -1.58 dB, so the merged point has about -7.58 dB.
    EXPECT_NEAR(merged->GetItem(0)->GetValue(), -6 + second->GetValueAtPosition(1, 10), 1e-4);
    EXPECT_EQ(merged->GetItem(0)->GetTag(), "x");
    EXPECT_EQ(merged->GetItem(1)->GetPosition(), 3);
    // At 3 s the first envelope has covered 2 of the 9 seconds from its point back to 0 dB at the
    // end, about -4.26 dB, which makes about -10.26 dB here.
    EXPECT_NEAR(merged->GetItem(1)->GetValue(), -6 + first->GetValueAtPosition(3, 10), 1e-4);
    EXPECT_EQ(merged->GetItem(1)->GetTag(), "y");
    // The other's value at 1 s lies on its ramp from 0 dB towards -6 dB at 3 s.
    EXPECT_NEAR(second->GetValueAtPosition(1, 10), Db(1 + (kMinus6 - 1) / 3), 1e-4);
    // Both sources stay as they were.
    EXPECT_EQ(first->GetCount(), 1);
    EXPECT_EQ(second->GetCount(), 1);
    EXPECT_EQ(first->GetValue(0), -6);
}

TEST_F(EnvelopeTest, StoresPointsAsAttributesAndReadsThemBack)
{
    Ref<IEnvelope> envelope = NewEnvelope();
    envelope->AddPoint(12, -6);
    envelope->AddPoint(0.5, -2.5, "#ramp_full#");
    const QString xml = envelope->GetXML();
    // The points are written in the order they were added, not sorted. Positions have three
    // decimals, and a point without a tag gets no Tag attribute.
    EXPECT_EQ(xml,
        "<VolumeEnvelope Class=\"Envelope\"><EnvelopePoint Position=\"12.000\" Value=\"-6\"/>"
        "<EnvelopePoint Position=\"0.500\" Value=\"-2.5\" Tag=\"#ramp_full#\"/></VolumeEnvelope>");

    Ref<IEnvelope> loaded = NewEnvelope();
    // Older files carry other class names on the points; every entry is a point.
    loaded->LoadFromXML(CreateXMLDocFromXML(
        "<VolumeEnvelope><EnvelopePoint Class=\"Whatever\" Position=\"12.000\" Value=\"-6\"/>"
        "<EnvelopePoint Position=\"0,500\" Value=\"-2,5\" Tag=\"#ramp_full#\"/></VolumeEnvelope>")
                            ->GetDocumentElement());
    // The second point was read from numbers with a decimal comma and still equals the one written
    // with a dot.
    EXPECT_TRUE(loaded->Equals(envelope));
    EXPECT_EQ(loaded->GetPosition(0), 0.5);
}

} // namespace
