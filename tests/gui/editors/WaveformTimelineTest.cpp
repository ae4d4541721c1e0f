// The timeline's label step: a label and a half wide, rounded up to a whole step.

#include "gui/editors/WaveformTimeline.h"

#include <gtest/gtest.h>

namespace {

TEST(WaveformTimelineTest, TheStepIsRoundedUpToAWholeUnit)
{
    struct TCase {
        int LabelWidth;
        double Resolution;
        double Step;
        const char* Format;
    };
    const TCase cases[] = {
        { 12, 100, 0.2, "hh:n!n:ss.zzz" }, // 0.18 s
        { 12, 1, 20, "hh:n!n:ss" }, // 18 s
        { 12, 0.01, 1800, "hh:n!n:ss" }, // 1800 s: 30 minutes
        { 12, 0.001, 18000, "hh:n!n:ss" }, // 5 hours
        { 70, 1, 120, "hh:n!n:ss" }, // 105 s: 2 minutes
        { 12, 0.0045, 3600 * 2, "hh:n!n:ss" }, // 4000 s: 2 whole hours
        { 12, 0, 0, "" },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.LabelWidth << " px at " << c.Resolution << " px/s");
        const TTimelineStep step = TimelineStep(c.LabelWidth, c.Resolution);
        EXPECT_NEAR(step.Seconds, c.Step, 1e-9);
        EXPECT_EQ(step.Format, QString::fromLatin1(c.Format));
    }
}

} // namespace
