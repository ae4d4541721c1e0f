// The sanitized cue positions and the end of the fade-out, computed from positions alone.

#include "PlaylistTestSupport.h"

#include "playlist/CuePositionRoutines.h"

#include <limits>
#include <map>

namespace {

// Supplies the two settings CalcFadeEnd is tested against: the options and a default fade of 3
// seconds, which applies when the item's own fade is 0.
class TFadeOptionsInstance : public TInstanceStub<> {
public:
    TGlobalOptions GetOptions() override { return fOptions; }
    double GetDefaultFadeDuration() override { return 3; }
    TGlobalOptions fOptions;
};

// Types not listed keep the value a new TCuePositions gives them.
TCuePositions Positions(const std::map<TCuePositionType, double>& iValues)
{
    TCuePositions positions;
    for (const auto& [type, value] : iValues)
        positions[type] = value;
    return positions;
}

TEST(CuePositionRoutines, SanitizeDropsPositionsOutsideTheAudioAndTheCueRange)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The audio is 300 long and the cues leave 10 to 100. Fade-in at 5 lies before the cue-in,
    // outro at 120 after the cue-out and preroll at 400 past the audio; NaN and -1 are no
    // positions at all. A dropped position reads as 0, while ramp 1 at 20 stays.
    const TCuePositions s = SanitizeCuePositions(
        Positions({ { ptCueIn, 10 }, { ptFadeIn, 5 }, { ptRamp1, 20 }, { ptCueOut, 100 },
            { ptOutro, 120 }, { ptHookIn, nan }, { ptAnchor, -1 }, { ptPreroll, 400 } }),
        300);
    EXPECT_EQ(s[ptCueIn], 10);
    EXPECT_EQ(s[ptFadeIn], 0);
    EXPECT_EQ(s[ptRamp1], 20);
    EXPECT_EQ(s[ptCueOut], 100);
    EXPECT_EQ(s[ptOutro], 0);
    EXPECT_EQ(s[ptHookIn], 0);
    EXPECT_EQ(s[ptAnchor], 0);
    EXPECT_EQ(s[ptPreroll], 0);
    // With no duration nothing is set.
    EXPECT_EQ(SanitizeCuePositions(Positions({ { ptCueIn, 1 } }), 0)[ptCueIn], 0);
}

TEST(CuePositionRoutines, FadeEndTable)
{
    // A fade-end wins over fade-out plus duration, and cue-out and the audio's end cap the result:
    // 299 + 5 = 304 becomes 300. With FadeOutToCueOut the fade lasts until the cue-out, so 110 and
    // not 100 + 2.
    struct TCase {
        const char* Name;
        std::map<TCuePositionType, double> Positions;
        double FadeDuration;
        bool FadeOutToCueOut;
        double Expected;
    } cases[] = {
        { "nothing set", {}, 0, false, 300 },
        { "cue-out only", { { ptCueOut, 250 } }, 0, false, 250 },
        { "fade-out, default fade", { { ptFadeOut, 100 } }, 0, false, 103 },
        { "fade-out, item fade", { { ptFadeOut, 100 } }, 5, false, 105 },
        { "fade cut by cue-out", { { ptFadeOut, 100 }, { ptCueOut, 101 } }, 0, false, 101 },
        { "fade cut by the end", { { ptFadeOut, 299 } }, 5, false, 300 },
        { "fade-end", { { ptFadeOut, 100 }, { ptFadeEnd, 104 } }, 0, false, 104 },
        { "fade-end past cue-out", { { ptFadeOut, 100 }, { ptFadeEnd, 104 }, { ptCueOut, 102 } }, 0,
            false, 102 },
        { "fade to cue-out", { { ptFadeOut, 100 }, { ptCueOut, 110 } }, 2, true, 110 },
        { "fade to cue-out, fade-end wins",
            { { ptFadeOut, 100 }, { ptFadeEnd, 104 }, { ptCueOut, 110 } }, 0, true, 104 },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new instance for each case keeps the option set by one from reaching the next.
        TFadeOptionsInstance instance;
        if (c.FadeOutToCueOut)
            instance.fOptions.Include(goFadeOutToCueOut);
        EXPECT_DOUBLE_EQ(
            CalcFadeEnd(&instance, Positions(c.Positions), 300, c.FadeDuration), c.Expected);
    }
}

} // namespace
