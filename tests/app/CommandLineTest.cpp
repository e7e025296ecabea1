/*
 * Pins down how the command line is parsed: one test checks the values that valid options produce,
 * the other the exact message for each kind of refusal. Parse returns an empty result on failure
 * and puts the reason in the error string, which the assertions print when a valid line is
 * refused.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

TEST(CommandLine, ReadsEveryOption) {
    std::string error;
    auto options = CommandLine::Parse({"--headless", "--seconds", "3.5", "--seed", "42",
                                       "--data-dir", "/tmp/d", "--content", "/tmp/c"},
                                      error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_DOUBLE_EQ(*options->seconds, 3.5);
    EXPECT_EQ(options->seed, 42u);
    EXPECT_EQ(options->dataDir, "/tmp/d");
    EXPECT_EQ(options->contentDir, "/tmp/c");
    // -1 means the option was not given, which has to stay distinct from an explicit 0.
    EXPECT_EQ(options->msaa, -1);  // the window chooses

    // A second line is needed because --msaa is refused together with --headless, which the first
    // line uses.
    auto window = CommandLine::Parse({"--msaa", "0"}, error);
    ASSERT_TRUE(window) << error;
    EXPECT_EQ(window->msaa, 0);
}

TEST(CommandLine, RefusesBadInputWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Most rows break one rule and satisfy the others, so the expected message is unambiguous:
    // "-1", "3x" and "nan" come with --headless, or --seconds could be refused for lacking it. The
    // long seed is all digits and fails on its size alone.
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option \"--frobnicate\""},
        {{"--headless", "--seconds"}, "--seconds needs a value"},
        {{"--headless", "--seconds", "-1"}, "--seconds wants a non-negative number, not \"-1\""},
        {{"--headless", "--seconds", "3x"}, "--seconds wants a non-negative number, not \"3x\""},
        {{"--headless", "--seconds", "nan"}, "--seconds wants a non-negative number, not \"nan\""},
        {{"--seed", "-5"}, "--seed wants a whole number, not \"-5\""},
        {{"--seed", "99999999999999999999999"},
         "--seed wants a whole number, not \"99999999999999999999999\""},
        {{"--seconds", "3"}, "--seconds only makes sense with --headless or --screenshot"},
        {{"--screenshot", "a.png"},
         "--screenshot needs --seconds: how long to play before the picture"},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--screenshot", ""}, "--screenshot wants the name of the PNG file to write"},
        {{"--headless", "--screenshot", "a.png", "--seconds", "1"},
         "--screenshot draws the window; it does not work with --headless"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--msaa", "8"}, "--msaa wants 0, 2 or 4 samples a pixel, not \"8\""},
        {{"--msaa", "4x"}, "--msaa wants 0, 2 or 4 samples a pixel, not \"4x\""},
        {{"--headless", "--msaa", "0"}, "--msaa is for the window; --headless draws nothing"},
    };
    for (const auto& c : cases) {
        // A fresh string for each row, so a message left by the previous row cannot pass for this
        // one's.
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(c.args, error));
        EXPECT_EQ(error, c.message);
    }
}
