// anglers --headless --control as a program: commands on standard input, nothing but
// answers on standard output, progress saved at the end of input.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/TempDirectory.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Gives the whole file as text. A file that cannot be opened gives an empty string, not an error,
// so a missing file shows up in the checks on the content.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The status stays -1 when the program did not exit by itself, for example when a signal ended it.
struct Outcome {
    int status = -1;
    std::vector<std::string> lines;  // standard output
};

// Runs the program through the shell and waits for its end. Input and captured output lie in a
// scratch folder of their own, so the data folder holds only what the program and the test put
// there.
Outcome Control(const fs::path& dataDir, const std::string& input) {
    TempDirectory scratch;
    // The unnamed stream closes at the end of this statement, so the input is on disk before the
    // shell opens it.
    std::ofstream(scratch.path / "in.txt") << input;
    const std::string command = std::string("'") + ANGLERS_APP_BINARY +
                                "' --headless --control --data-dir '" + dataDir.string() + "' <'" +
                                (scratch.path / "in.txt").string() + "' >'" +
                                (scratch.path / "out.txt").string() + "' 2>/dev/null";
    Outcome run;
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, not the exit code, so the code has to be unpacked first.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::istringstream out(ReadFile(scratch.path / "out.txt"));
    for (std::string line; std::getline(out, line);) run.lines.push_back(line);
    return run;
}

TEST(ControlProcess, AnswersEveryLineWithJsonAndSavesAtTheEnd) {
    TempDirectory data;
    const Outcome run = Control(data.path,
                                "{\"cmd\":\"touch\",\"phase\":\"began\",\"finger\":0,\"x\":540,"
                                "\"y\":1300}\n"
                                "{\"cmd\":\"touch\",\"phase\":\"ended\",\"finger\":0}\n"
                                "{\"cmd\":\"step\",\"seconds\":1}\n"
                                "not json\n"
                                "{\"cmd\":\"state\"}\n");
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), 5u);
    for (const std::string& line : run.lines) EXPECT_TRUE(Json::accept(line)) << line;
    // Compared as text, so key order and number format count too. The time is 60 times the float
    // nearest to 1/60, which is slightly above it, hence not exactly 1. The two touches before it
    // advanced no frame.
    EXPECT_EQ(run.lines[2], R"({"ok":true,"frame":60,"time":1.0000000521540642})");
    EXPECT_EQ(Json::parse(run.lines[3]).at("error"), "the line is not JSON");
    EXPECT_EQ(Json::parse(run.lines[4]).at("frame"), 60);
    // No save or quit was sent, so the end of input alone must have written this.
    EXPECT_TRUE(fs::exists(data.path / "prefs.json"));
}

TEST(ControlProcess, QuitStopsReadingAndTheNextRunRestores) {
    TempDirectory data;
    Outcome first = Control(data.path, "{\"cmd\":\"quit\"}\n{\"cmd\":\"state\"}\n");
    EXPECT_EQ(first.status, 0);
    // One answer only: the state command after quit is never answered.
    EXPECT_EQ(first.lines, std::vector<std::string>{"{\"ok\":true}"});
    // Read before the second run, which uses the same folder and could write the file itself.
    const std::string saved = ReadFile(data.path / "prefs.json");
    Outcome second = Control(data.path, "{\"cmd\":\"state\"}\n");
    ASSERT_EQ(second.lines.size(), 1u);
    EXPECT_EQ(Json::parse(second.lines[0]).at("money"), 250);
    EXPECT_FALSE(saved.empty());
}

// Started with standard output closed, the game must not let a file it opens take its
// number: the answers would go into the data folder's lock or a save. It says it has no
// output, saves and exits 1, and every file in the folder holds what it should.
TEST(ControlProcess, StartedWithStandardOutputClosedItSavesAndSaysSo) {
    TempDirectory data, scratch;
    data.Write("prefs.json", R"({"GameSave":"{\"isInitial\":false,\"money\":777}"})");
    std::ofstream(scratch.path / "in.txt") << "{\"cmd\":\"step\",\"frames\":30}\n";
    // Control() cannot be used here, as it sends standard output to a file. The shell's >&- closes
    // descriptor 1, and a newly opened file gets the lowest free number.
    const std::string command = std::string("'") + ANGLERS_APP_BINARY +
                                "' --headless --control --data-dir '" + data.path.string() +
                                "' <'" + (scratch.path / "in.txt").string() + "' >&- 2>'" +
                                (scratch.path / "err.txt").string() + "'";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    const std::string err = ReadFile(scratch.path / "err.txt");
    EXPECT_NE(err.find("standard output is closed"), std::string::npos) << err;
    // The answer to step carries a "frame" key, so finding one in any file means an answer was
    // written there.
    for (const auto& entry : fs::directory_iterator(data.path))
        EXPECT_EQ(ReadFile(entry.path()).find("\"frame\""), std::string::npos)
            << entry.path().filename();
    const Json prefs = Json::parse(ReadFile(data.path / "prefs.json"));
    // GameSave is a string that itself holds JSON, so it is parsed a second time.
    const Json save = Json::parse(prefs.at("GameSave").get<std::string>());
    EXPECT_EQ(save.at("money"), 777);
    // The record written above has no such key. An untouched file would still pass the money
    // check, so this one proves that the game saved.
    EXPECT_TRUE(save.contains("existCharacterInfos")) << save.dump();
}

}  // namespace
