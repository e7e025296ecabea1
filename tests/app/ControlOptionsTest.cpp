// The options of the control interface: --control and --screen.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

// Feeds argument lists to CommandLine::Parse and checks its two ways out: options filled from the
// flags or their defaults, or an empty result with the reason in the error string.
TEST(ControlOptions, ScreenAndControlAreRead) {
    std::string error;
    auto options = CommandLine::Parse({"--headless", "--control", "--screen", "720x1280"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->control);
    EXPECT_EQ(options->screenWidth, 720);
    EXPECT_EQ(options->screenHeight, 1280);

    // Without the two flags, control is off and the screen is 1080 by 1920.
    options = CommandLine::Parse({"--headless"}, error);
    ASSERT_TRUE(options);
    EXPECT_FALSE(options->control);
    EXPECT_EQ(options->screenWidth, 1080);
    EXPECT_EQ(options->screenHeight, 1920);
}

TEST(ControlOptions, WrongUseIsRefusedWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Ends in an opening quote; the refused value and the closing quote are added in the loop
    // below.
    const char* screen = "--screen wants WIDTHxHEIGHT in pixels (1 to 16384), not \"";
    const Case cases[] = {
        {{"--control"},
         "--control only works with --headless, or with --screenshot FILE in the window"},
        {{"--headless", "--control", "--seconds", "2"},
         "--control runs until told to quit; it does not take --seconds"},
        {{"--headless", "--screen"}, "--screen needs a value"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(c.args, error));
        EXPECT_EQ(error, c.message);
    }
    // Sizes with a side missing, zero, negative or above 16384, a third number, a capital X and a
    // leading space: the message repeats each value unchanged.
    for (const char* bad : {"1080", "x1920", "1080x", "0x100", "100x0", "-5x100", "100x100x3",
                            "20000x100", "1080X1920", " 1080x1920"}) {
        std::string error;
        EXPECT_FALSE(CommandLine::Parse({"--headless", "--screen", bad}, error)) << bad;
        EXPECT_EQ(error, screen + std::string(bad) + "\"");
    }
}
