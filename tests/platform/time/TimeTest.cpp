// The frame clock: scaling, the level clock, and readings that must not run time
// backwards.
#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Time keeps its state in statics, so each test resets it before and after; a timeScale left at 2
// by one test would double the frames of the next.
class TimeTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }
};

TEST_F(TimeTest, ScaleZeroFreezesGameTimeButNotRealTime) {
    Time::BeginFrame(0.5f);
    // The scale is applied when BeginFrame runs, so it has to be set before the frame it should
    // affect. The 0.5 s already on the level clock stays there.
    Time::timeScale = 0.0f;
    Time::BeginFrame(0.25f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(Time::TimeSinceLevelLoad(), 0.5f) << "a frozen frame adds nothing";
    Time::timeScale = 1.0f;
    Time::BeginFrame(0.25f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(Time::TimeSinceLevelLoad(), 0.75f);
}

TEST_F(TimeTest, ScaleMultipliesTheFrameTime) {
    Time::timeScale = 2.0f;
    Time::BeginFrame(0.1f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.2f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::TimeSinceLevelLoad(), 0.2f);
}

TEST_F(TimeTest, LevelClockRestartsAndFramesAreCounted) {
    Time::BeginFrame(1.0f);
    Time::BeginFrame(1.0f);
    EXPECT_EQ(Time::FrameCount(), 2);
    Time::ResetLevelClock();
    EXPECT_FLOAT_EQ(Time::TimeSinceLevelLoad(), 0.0f);
    Time::BeginFrame(0.5f);
    EXPECT_FLOAT_EQ(Time::TimeSinceLevelLoad(), 0.5f);
    EXPECT_EQ(Time::FrameCount(), 3) << "a level load does not restart the frame count";
}

TEST_F(TimeTest, BrokenReadingsCountAsFramesWithoutTime) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Each of these three readings yields a zero delta yet still counts as a frame; with the three
    // frames of the next loop that makes the 6 checked at the end.
    for (float seconds : {-0.1f, nan, inf}) {
        Time::BeginFrame(seconds);
        EXPECT_EQ(Time::DeltaTime(), 0.0f) << seconds;
        EXPECT_EQ(Time::UnscaledDeltaTime(), 0.0f) << seconds;
    }
    for (float scale : {-1.0f, nan, inf}) {
        Time::timeScale = scale;
        Time::BeginFrame(0.1f);
        EXPECT_EQ(Time::DeltaTime(), 0.0f) << scale;
        // A bad scale spoils only the scaled delta; the 0.1 s reading itself is good and is kept.
        EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f) << scale;
    }
    // The level clock adds up scaled deltas, so a single NaN let through would stay in the sum for
    // good.
    EXPECT_EQ(Time::TimeSinceLevelLoad(), 0.0f);
    EXPECT_EQ(Time::FrameCount(), 6);
}

}  // namespace
