// Frames of ended routines are reused: a routine started in a reused frame runs from its
// start with its own arguments, and a steady start-and-end cycle holds the pool's size.
#include "platform/time/RoutineFramePool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/time/Routine.h"

namespace {

Routine Steps(std::vector<std::string>& log, std::string name, int frames) {
    std::string local = name + " at start";  // a local the previous user of the frame changed
    log.push_back(local);
    for (int i = 0; i < frames; ++i) {
        local = name + " step " + std::to_string(i);
        log.push_back(local);
        co_await NextFrame{};
    }
}

TEST(RoutineFramePool, ARoutineInAReusedFrameStartsFresh) {
    std::vector<std::string> log;
    {
        // Dropped while suspended: its frame goes back to the pool mid-way.
        Routine first = Steps(log, "a", 5);
        first.Advance();
        first.Advance();
    }
    Routine second = Steps(log, "b", 1);
    EXPECT_TRUE(second.Advance());
    EXPECT_FALSE(second.Advance());
    EXPECT_EQ(log, (std::vector<std::string>{"a at start", "a step 0", "a step 1", "b at start",
                                             "b step 0"}));
}

TEST(RoutineFramePool, SteadyStartsAndEndsKeepThePoolsSize) {
    if (!RoutineFramePool::Enabled()) GTEST_SKIP() << "frames come from the heap here";
    std::vector<std::string> log;
    // Warm: three at once, then all ended.
    {
        std::vector<Routine> running;
        for (int i = 0; i < 3; ++i) running.push_back(Steps(log, "w", 1));
    }
    const std::size_t warm = RoutineFramePool::FreeFrames();
    ASSERT_GE(warm, 3u);
    for (int round = 0; round < 10; ++round) {
        std::vector<Routine> running;
        for (int i = 0; i < 3; ++i) running.push_back(Steps(log, "r", 1));
        EXPECT_EQ(RoutineFramePool::FreeFrames(), warm - 3) << "each start took a kept frame";
    }
    EXPECT_EQ(RoutineFramePool::FreeFrames(), warm);
}

// Frames too large to keep go to the heap and back without entering the lists.
TEST(RoutineFramePool, LargeFramesAreNotKept) {
    const std::size_t before = RoutineFramePool::FreeFrames();
    const std::size_t large = RoutineFramePool::Granule * RoutineFramePool::Classes + 1;
    void* frame = RoutineFramePool::Allocate(large);
    RoutineFramePool::Free(frame, large);
    EXPECT_EQ(RoutineFramePool::FreeFrames(), before);
}

}  // namespace
