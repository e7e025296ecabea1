// The options of the control interface: --control, --screen and --safe-area.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

// Each test hands CommandLine::Parse an argument list and an error string. A good list must give
// options with the expected values, a wrong one an empty result and an exact message in the error
// string. Screen size and safe area are tested together because the area must fit inside the
// screen, whether that size was given or is the default.
TEST(ControlOptions, ScreenAndControlAreRead) {
    std::string error;
    auto options = CommandLine::Parse({"--headless", "--control", "--screen", "720x1280"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->control);
    EXPECT_EQ(options->screenWidth, 720);
    EXPECT_EQ(options->screenHeight, 1280);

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
    // Only the start of the message: the refused value and a closing quote are added at the
    // comparison below.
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
    // The whole text must match: a capital X, a leading space or a third number is refused.
    // "0x100" is a width of 0, below the minimum of 1, and 20000 is above 16384.
    for (const char* bad : {"1080", "x1920", "1080x", "0x100", "100x0", "-5x100", "100x100x3",
                            "20000x100", "1080X1920", " 1080x1920"}) {
        std::string error;
        EXPECT_FALSE(CommandLine::Parse({"--headless", "--screen", bad}, error)) << bad;
        EXPECT_EQ(error, screen + std::string(bad) + "\"");
    }
}

TEST(ControlOptions, TheSafeAreaIsReadInPixelsFromTheBottomLeft) {
    std::string error;
    // The safe area stands before --screen on purpose, so it can only be checked once all
    // arguments are read. It ends at 0 + 1170 = 1170 and 102 + 2298 = 2400, inside 1170x2532 but
    // too wide for the default 1080.
    auto options = CommandLine::Parse(
        {"--headless", "--control", "--safe-area", "0,102,1170,2298", "--screen", "1170x2532"},
        error);
    ASSERT_TRUE(options) << error;
    ASSERT_TRUE(options->safeArea);
    EXPECT_EQ(*options->safeArea, (Rect{0, 102, 1170, 2298}));
    // The whole screen is a safe area too; none given is the whole screen.
    EXPECT_TRUE(CommandLine::Parse({"--headless", "--safe-area", "0,0,1080,1920"}, error));
    EXPECT_FALSE(CommandLine::Parse({"--headless"}, error)->safeArea);
}

TEST(ControlOptions, AWrongSafeAreaIsRefusedWithAMessage) {
    const std::string format =
        "--safe-area wants X,Y,W,H in whole pixels from the bottom-left corner (X and Y from 0, "
        "W and H from 1), not \"";
    // These fail on form or range before any screen matters. 99999999999 does not fit in 32 bits
    // and must be refused, not wrapped to some other number.
    for (const char* bad :
         {"1,2,3", "1,2,3,4,5", "-1,0,100,100", "0,-5,100,100", "0,0,0,100", "0,0,100,0",
          "0,0,100,-100", "a,b,c,d", "0,0,100,100,", " 0,0,100,100", "0,0,100.5,100", "0;0;100;100",
          "", "0,,100,100", "99999999999,0,100,100"}) {
        std::string error;
        EXPECT_FALSE(CommandLine::Parse({"--headless", "--safe-area", bad}, error)) << bad;
        EXPECT_EQ(error, format + bad + "\"");
    }
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Apart from the first and last, these are well formed but end outside: 0 + 1081 is one pixel
    // past 1080, and 100 + 1200 = 1300 is past 1280. The latter would fit the default screen, so
    // its refusal shows that a later --screen counts.
    const Case cases[] = {
        {{"--headless", "--safe-area"}, "--safe-area needs a value"},
        {{"--headless", "--safe-area", "0,0,1081,1920"},
         "--safe-area 0,0,1081,1920 reaches outside the 1080x1920 screen"},
        {{"--headless", "--safe-area", "0,100,720,1200", "--screen", "720x1280"},
         "--safe-area 0,100,720,1200 reaches outside the 720x1280 screen"},
        {{"--headless", "--safe-area", "2000,0,1,1"},
         "--safe-area 2000,0,1,1 reaches outside the 1080x1920 screen"},
        // The window opens at 540x960 unless told otherwise.
        {{"--control", "--screenshot", "a.png", "--safe-area", "0,0,1080,1920"},
         "--safe-area 0,0,1080,1920 reaches outside the 540x960 screen"},
        {{"--safe-area", "0,0,100,100"},
         "--safe-area is for --headless and --control runs; a window's safe area is its whole "
         "drawable"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(c.args, error));
        EXPECT_EQ(error, c.message);
    }
}
