// How a parameter row reads and shows values: the slider ends of level and loudness
// parameters, clamping to the bounds, typed text with either separator, and text that is
// no number keeping the current value.

#include "gui/config/audio/DSPParameterScale.h"

#include <gtest/gtest.h>

namespace {

TDSPParameter Param(TDSPParameterType iType, double iMin, double iMax)
{
    return TDSPParameter { QStringLiteral("P"), QStringLiteral("P"), iType, iMin, iMax, 0.0 };
}

} // namespace

TEST(DSPParameterScaleTest, SliderEndsAndPositions)
{
    struct TCase {
        TDSPParameter Parameter;
        int Position;
        double Value;
        // Where the value is shown again.
        int Back;
    };
    const TCase cases[] = {
        { Param(ptDB, -100, 20), 1000, 12.0, 1000 }, // +12 dB at the right end
        { Param(ptDBAsLinear, -200, 0), 1000, 0.0, 769 }, // clamped to the maximum
        { Param(ptLUFS, -70, 0), 1000, 0.0, 1000 },
        { Param(ptLinear, -2, 2), 500, 0.0, 500 },
        { Param(ptLinear, 0, 60), 1000, 60.0, 1000 },
    };
    for (const TCase& c : cases) {
        EXPECT_NEAR(TDSPParameterScale::ValueAt(c.Parameter, c.Position), c.Value, 1e-9)
            << c.Parameter.ParamType << " at " << c.Position;
        EXPECT_EQ(TDSPParameterScale::Position(c.Parameter, c.Value), c.Back)
            << c.Parameter.ParamType << " of " << c.Value;
    }
    EXPECT_EQ(TDSPParameterScale::Position(Param(ptLinear, 0, 10), 99), 1000) << "kept in range";
    EXPECT_EQ(TDSPParameterScale::Position(Param(ptLinear, 0, 10), -5), 0);
}

TEST(DSPParameterScaleTest, TypedTextIsClampedAndBadTextKeepsTheValue)
{
    const TDSPParameter p = Param(ptLinear, -20, 20);
    struct TCase {
        const char* Text;
        double Value;
    };
    const TCase cases[] = { { "1,5", 1.5 }, { "1.5", 1.5 }, { " -3.25 ", -3.25 }, { "abc", 7.0 },
        { "", 7.0 }, { "99", 20.0 }, { "-99", -20.0 } };
    for (const TCase& c : cases)
        EXPECT_DOUBLE_EQ(TDSPParameterScale::ValueOf(p, QString::fromLatin1(c.Text), 7.0), c.Value)
            << c.Text;
    EXPECT_EQ(TDSPParameterScale::Text(1.5), QStringLiteral("1.500"));
}
