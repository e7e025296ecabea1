// Hostile JSON is refused with a message, and nesting is bounded before parsing.
#include <gtest/gtest.h>

#include "platform/content/SafeJsonParser.h"

TEST(SafeJsonParser, BoundsNestingBeforeParsing) {
    nlohmann::json out;
    std::string error;
    EXPECT_FALSE(SafeJsonParser::Parse(std::string(100000, '['), out, error));
    EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;

    std::string atLimit = std::string(64, '[') + std::string(64, ']');
    EXPECT_TRUE(SafeJsonParser::Parse(atLimit, out, error)) << error;
    EXPECT_FALSE(SafeJsonParser::Parse("[" + atLimit + "]", out, error));

    // Brackets inside strings, escaped quotes included, are not nesting.
    std::string quoted = "[\"\\\"" + std::string(200, '[') + "\"]";
    EXPECT_TRUE(SafeJsonParser::Parse(quoted, out, error)) << error;
}

TEST(SafeJsonParser, ReportsSyntaxErrorsWithoutThrowing) {
    nlohmann::json out;
    std::string error;
    for (std::string text : {std::string(), std::string("{"), std::string(16, '\0'),
                             std::string("{} {}"), std::string("\"\xff\"")}) {
        error.clear();
        EXPECT_FALSE(SafeJsonParser::Parse(text, out, error));
        EXPECT_FALSE(error.empty());
    }
}
