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

// A member named twice in one object is damage: which one a writer meant cannot be told.
// Each repeat is named by its JSON pointer; the same name in two objects is no repeat.
TEST(SafeJsonParser, AMemberGivenTwiceInOneObjectIsDamage) {
    struct Case {
        std::string text;
        std::vector<std::string> repeated;
    };
    const Case cases[] = {
        {R"({"GameSave":"a","GameSave":"b"})", {"/GameSave"}},
        {R"({"a":1,"b":{"money":1,"money":2},"c":[{"x":1},{"x":2,"x":3}]})",
         {"/b/money", "/c/1/x"}},
        {R"({"a/b~c":1,"a/b~c":2})", {"/a~1b~0c"}},
        {R"({"a":1,"a":2,"a":3})", {"/a", "/a"}},
        // A dictionary's elements: many objects with the same names, none twice in one.
        {R"({"elements":[{"key":1,"value":true},{"key":2,"value":false}]})", {}},
        {R"([{"a":1},{"a":2}])", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        nlohmann::json out;
        std::string error;
        std::vector<std::string> repeated;
        ASSERT_TRUE(SafeJsonParser::ParseListingRepeats(c.text, out, error, repeated)) << error;
        EXPECT_EQ(repeated, c.repeated);
        EXPECT_EQ(SafeJsonParser::Parse(c.text, out, error), c.repeated.empty());
        if (!c.repeated.empty()) {
            EXPECT_NE(error.find(c.repeated[0]), std::string::npos) << error;
        }
    }
}
