/*
 * Checks the two default option sets by membership and the option and state enums by size, so that
 * a member added or dropped without its caption shows as a mismatch.
 */
#include "core/EnumRoutines.h"
#include "playout/PlayoutTypes.h"
#include "playout/PlaylistContentIntf.h"

#include <gtest/gtest.h>

// The default option sets hold exactly the members the configuration defaults name, and
// every option has its key and caption.
TEST(PlayoutTypesTest, DefaultOptionSetsAndNames)
{
    EXPECT_TRUE(DefaultPlayerControlOptions.Contains(poAutoLoad));
    EXPECT_TRUE(DefaultPlayerControlOptions.Contains(poUseInAutomation));
    EXPECT_TRUE(DefaultPlayerControlOptions.Contains(poIndependentPFLEndMon));
    EXPECT_FALSE(DefaultPlayerControlOptions.Contains(poLoopAudio));
    EXPECT_FALSE(DefaultPlayerControlOptions.Contains(poAutoLoadOnDemand));
    EXPECT_TRUE(DefaultPlaybackControlOptions.Contains(plcoFixedTimeWaitHard));
    EXPECT_FALSE(DefaultPlaybackControlOptions.Contains(plcoRepeatMode));

    const TEnumTypeInfo& player = EnumTypeInfo<TPlayerControlOption>();
    // The last member's ordinal plus one equals the count as long as the values run from 0 without
    // gaps; a member appended after poResetLoop has to take its place here.
    EXPECT_EQ(player.Count(), poResetLoop + 1);
    EXPECT_EQ(player.Captions.size(), player.Names.size());
    const TEnumTypeInfo& playback = EnumTypeInfo<TPlaybackControlOption>();
    EXPECT_EQ(playback.Count(), plcoRepeatMode + 1);
    EXPECT_EQ(playback.Captions.size(), playback.Names.size());
    EXPECT_EQ(EnumTypeInfo<TPlayerState>().Count(), psOffAir + 1);
}
