// Where the game finds its content without --content: from its own place, so that a
// build dir or an install can move. Layouts are laid out in a temporary folder; the last
// tests copy the real executable into an install layout and run it there.
#include "app/ContentLocation.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/TempDirectory.h"

namespace fs = std::filesystem;

namespace {

void MakeFolder(const fs::path& folder) {
    fs::create_directories(folder);
}
// The marker's text is a path from the build dir to the source tree, not to the content folder
// itself. An empty `relative` still creates the file, holding just a line break.
void WriteMarker(const fs::path& buildDir, const std::string& relative) {
    fs::create_directories(buildDir);
    std::ofstream(buildDir / ContentLocation::SourceTreeMarker) << relative << "\n";
}

// One arrangement of folders and markers, with all paths relative to a temporary root. The
// executable is not created: For is given its path only.
struct Layout {
    const char* name;
    std::vector<const char*> folders;                        // made under the root
    std::vector<std::pair<const char*, const char*>> marks;  // build dir, what its marker says
    const char* executable;
    const char* expected;  // the content folder For answers, under the root
};

}  // namespace

TEST(ContentLocation, EachLayoutFindsItsContent) {
    // Worked example, the build dir beside the tree: the executable is obj/app/anglers, the marker
    // in obj says ../src, and obj/../src/content comes down to src/content. Where no content is
    // found, the answer is still the install place, so x/bin/anglers gives
    // x/share/merge-anglers/content.
    const std::vector<Layout> layouts = {
        {"installed",
         {"usr/share/merge-anglers/content"},
         {},
         "usr/bin/anglers",
         "usr/share/merge-anglers/content"},
        {"build dir inside the tree",
         {"src/content"},
         {{"src/build/dev", "../.."}},
         "src/build/dev/app/anglers",
         "src/content"},
        {"build dir beside the tree",
         {"src/content"},
         {{"obj", "../src"}},
         "obj/app/anglers",
         "src/content"},
        {"executable at the build dir's top",
         {"src/content"},
         {{"src/build", ".."}},
         "src/build/anglers",
         "src/content"},
        {"an install layout wins over a build dir",
         {"p/share/merge-anglers/content", "p/content"},
         {{"p", "."}},
         "p/bin/anglers",
         "p/share/merge-anglers/content"},
        {"the nearest build dir wins",
         {"outer/content", "inner/content"},
         {{"outer/build", "../../outer"}, {"outer/build/sub", "../../../inner"}},
         "outer/build/sub/app/anglers",
         "inner/content"},
        {"nothing there: the install place is named",
         {},
         {},
         "x/bin/anglers",
         "x/share/merge-anglers/content"},
        {"a marker whose tree has no content",
         {},
         {{"b", "../gone"}},
         "b/app/anglers",
         "b/share/merge-anglers/content"},
        {"an empty marker is no marker",
         {"src/content"},
         {{"src/build", ""}},
         "src/build/app/anglers",
         "src/build/share/merge-anglers/content"},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        // A new root for each layout, so folders and markers from one row cannot satisfy the next.
        TempDirectory root;
        for (const char* folder : layout.folders) MakeFolder(root.path / folder);
        for (const auto& [dir, relative] : layout.marks) WriteMarker(root.path / dir, relative);
        // Paths compare by their text, so the expected one is normalised; a leftover ".." in the
        // answer would fail the test.
        EXPECT_EQ(ContentLocation::For(root.path / layout.executable),
                  (root.path / layout.expected).lexically_normal());
    }
}

// The marker's ../.. is resolved from where the build dir is now: new/build/release leads to new.
// An absolute path recorded before the rename would still point into old.
TEST(ContentLocation, AMovedCheckoutStillFindsItsOwnContent) {
    TempDirectory root;
    MakeFolder(root.path / "old/content");
    WriteMarker(root.path / "old/build/release", "../..");
    fs::rename(root.path / "old", root.path / "new");
    EXPECT_EQ(ContentLocation::For(root.path / "new/build/release/app/anglers"),
              root.path / "new/content");
}

// The expected name is that of the test binary, so renaming that build target means changing it
// here.
TEST(ContentLocation, TheRunningExecutableIsThisTest) {
    const fs::path self = ContentLocation::RunningExecutable();
    ASSERT_TRUE(self.is_absolute()) << self;
    EXPECT_EQ(self.filename(), "app_tests");
}

namespace {

// The status stays -1 when the program did not exit normally, for example when a signal ended it;
// otherwise it is the exit code.
struct ProgramRun {
    int status = -1;
    std::string output;
};

// Runs the program through the shell and waits for it, collecting standard output and standard
// error together in one scratch file.
ProgramRun RunProgram(const fs::path& program, const std::vector<std::string>& args) {
    TempDirectory scratch;
    // Single quotes keep the shell from interpreting spaces and other special characters. A quote
    // inside the argument closes the string, adds an escaped quote and opens it again: it's
    // becomes 'it'\''s'.
    auto quote = [](const std::string& arg) {
        std::string quoted = "'";
        for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return quoted + "'";
    };
    std::string command = quote(program.string());
    for (const auto& arg : args) command += " " + quote(arg);
    // The order matters: standard error must be pointed at standard output after that has gone to
    // the file, or it would miss the file.
    command += " >" + quote((scratch.path / "out").string()) + " 2>&1";
    const int raw = std::system(command.c_str());
    // std::system returns an encoded wait status, so the exit code has to be extracted. The output
    // is read here, while the scratch folder still exists.
    ProgramRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, scratch.Read("out")};
    return run;
}

// The real executable copied into <prefix>/bin, as an install puts it; copied, not
// linked, so that the executable's own path is inside the prefix.
class InstalledGame : public testing::Test {
protected:
    // Only the executable is put in place; a test that wants content in the prefix calls
    // InstallContent itself.
    void SetUp() override {
        fs::create_directories(prefix.path / "bin");
        fs::copy_file(ANGLERS_APP_BINARY, game);
    }
    void InstallContent() {
        fs::create_directories(content.parent_path());
        fs::copy(ANGLERS_CONTENT_DIR, content, fs::copy_options::recursive);
    }

    // Must stay declared before the two paths: members are initialised in declaration order, and
    // both are built from prefix.path.
    TempDirectory prefix;
    const fs::path game = prefix.path / "bin/anglers";
    const fs::path content = prefix.path / "share/merge-anglers/content";
};

}  // namespace

TEST_F(InstalledGame, RunsOnTheContentOfItsPrefix) {
    InstallContent();
    const ProgramRun check = RunProgram(game, {"--check-content"});
    ASSERT_EQ(check.status, 0) << check.output;
    EXPECT_NE(check.output.find("content ok: " + content.string()), std::string::npos)
        << check.output;

    // The save goes to a folder of its own, and finding prefs.json there shows that the run used
    // --data-dir and wrote to disk.
    TempDirectory data;
    const ProgramRun play =
        RunProgram(game, {"--headless", "--seconds", "1", "--data-dir", data.path.string()});
    EXPECT_EQ(play.status, 0) << play.output;
    EXPECT_TRUE(fs::is_regular_file(data.path / "prefs.json"));
}

// The prefix holds good content and the named folder is never created, so exit status 2 with that
// folder in the output proves there was no fallback to the prefix.
TEST_F(InstalledGame, TheContentOptionStillOverrides) {
    InstallContent();
    const fs::path elsewhere = prefix.path / "elsewhere";
    const ProgramRun run = RunProgram(game, {"--check-content", "--content", elsewhere.string()});
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find(elsewhere.string()), std::string::npos) << run.output;
}

// InstallContent is left out on purpose; the message must name the install place, although nothing
// exists there.
TEST_F(InstalledGame, WithoutContentItSaysWhereItLooked) {
    const ProgramRun run = RunProgram(game, {"--check-content"});
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find(content.string()), std::string::npos) << run.output;
}
