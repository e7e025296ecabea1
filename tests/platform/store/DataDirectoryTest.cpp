// Where the data directory is, and that it is made on demand or refused clearly.
#include <gtest/gtest.h>

#include "platform/store/DataDirectory.h"
#include "tests/platform/TempDirectory.h"

// Locate gets both locations as plain arguments, so a table can cover set, relative and null
// values without changing the environment, while Prepare works on real directories inside a
// TempDirectory. Both return a result whose Ok, path and error are checked here, and the failures
// must carry text that tells the user what to act on.
TEST(DataDirectory, FollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;  // nullptr: an error
    };
    const Case cases[] = {
        {"/xdg", "/home/p", "/xdg/merge-anglers"},
        {"", "/home/p", "/home/p/.local/share/merge-anglers"},
        {nullptr, "/home/p", "/home/p/.local/share/merge-anglers"},
        {"relative/dir", "/home/p", "/home/p/.local/share/merge-anglers"},
        {"/xdg", nullptr, "/xdg/merge-anglers"},
        {nullptr, nullptr, nullptr},
        {"", "", nullptr},
    };
    for (const auto& c : cases) {
        // std::string cannot be built from a null pointer, so a null input is spelled out in the
        // trace.
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(null)") + " " + (c.home ? c.home : "(null)"));
        auto result = DataDirectory::Locate(c.xdg, c.home);
        if (c.expected) {
            EXPECT_TRUE(result.Ok()) << result.error;
            EXPECT_EQ(result.path, c.expected);
        } else {
            EXPECT_FALSE(result.Ok());
            EXPECT_NE(result.error.find("--data-dir"), std::string::npos) << result.error;
        }
    }
}

TEST(DataDirectory, ExplicitDirectoryIsCreatedWithItsParents) {
    TempDirectory dir;
    auto wanted = dir.path / "a" / "b" / "c";
    auto result = DataDirectory::Prepare(wanted);
    EXPECT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(result.path, wanted);
    EXPECT_TRUE(std::filesystem::is_directory(wanted));
    EXPECT_TRUE(DataDirectory::Prepare(wanted).Ok()) << "an existing directory is fine";
}

TEST(DataDirectory, ClearErrorWhenItCannotBeADirectory) {
    TempDirectory dir;
    dir.Write("file", "x");
    // The second path lies below a regular file, so its parent cannot be made either; the error
    // must still name the whole path asked for.
    for (auto wanted : {dir.path / "file", dir.path / "file" / "below"}) {
        auto result = DataDirectory::Prepare(wanted);
        EXPECT_FALSE(result.Ok());
        EXPECT_NE(result.error.find(wanted.string()), std::string::npos) << result.error;
    }
}
