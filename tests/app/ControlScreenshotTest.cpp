// The screenshot command without a window: refused with what to run instead, and a badly
// formed one is named as such first; nothing is written either way.
#include <filesystem>

#include "tests/app/ControlFixture.h"

namespace {

// Checks the screenshot command on a headless game, first with no screenshotter set and then with
// a function that takes its place and notes file names. The answers show what is refused before
// that function is called and how its own failure is passed on.
class ControlScreenshot : public ControlFixture {};

TEST_F(ControlScreenshot, HeadlessItIsRefusedAndSaysItNeedsTheWindow) {
    Start(FinishedTutorialRecord());
    struct Case {
        Json command;
        const char* error;
    };
    // Both commands fail here; the second also has an unknown field, and it is that field the
    // answer names.
    const Case cases[] = {
        {{{"cmd", "screenshot"}, {"file", "never.png"}},
         "screenshot needs the window: run anglers --control --screenshot FILE (under "
         "xvfb-run -a where there is no display)"},
        {{{"cmd", "screenshot"}, {"file", "never.png"}, {"seconds", 1}},
         "unknown field \"seconds\" for screenshot"},
    };
    for (const Case& c : cases) EXPECT_EQ(Send(c.command), Json({{"error", c.error}}));
    EXPECT_FALSE(std::filesystem::exists("never.png"));
}

TEST_F(ControlScreenshot, WithAWindowTheFileIsCheckedAndNamedInTheAnswer) {
    Start(FinishedTutorialRecord());
    std::vector<std::string> written;
    // Nothing is written to disk: the function notes the name and succeeds, except for "full.png",
    // where it sets the error text and returns false. The second argument is the file used when a
    // command names none.
    control->SetScreenshotter(
        [&](Scene&, float, const std::string& file, std::string& error) {
            if (file == "full.png") {
                error = "cannot write full.png";
                return false;
            }
            written.push_back(file);
            return true;
        },
        "default.png");
    struct Case {
        Json command;
        Json answer;
    };
    const Case cases[] = {
        {{{"cmd", "screenshot"}, {"file", "a.png"}}, {{"ok", true}, {"file", "a.png"}}},
        {{{"cmd", "screenshot"}}, {{"ok", true}, {"file", "default.png"}}},
        {{{"cmd", "screenshot"}, {"file", ""}},
         {{"error", "field \"file\" must name the PNG file to write"}}},
        {{{"cmd", "screenshot"}, {"file", 7}}, {{"error", "field \"file\" must be a string"}}},
        {{{"cmd", "screenshot"}, {"file", "full.png"}},
         {{"error", "the screenshot was not written: cannot write full.png"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Send(c.command), c.answer) << c.command.dump();
    // The empty name and the number 7 are missing from this list, so they were refused before the
    // function was called.
    EXPECT_EQ(written, (std::vector<std::string>{"a.png", "default.png"}));
}

}  // namespace
