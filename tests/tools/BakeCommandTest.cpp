// anglers-bake end to end on the CPU kernel: the shipped shadow's bake is the one in the
// content, and bad input stops with a message and leaves no file behind.
#include "tools/BakeCommand.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BakeFixture.h"
#include "platform/render/BakedAnimation.h"

namespace fs = std::filesystem;

namespace {

// Runs the bake command inside the test process on the CPU kernel and compares its exit code,
// messages and output files with what is expected. The fixture gives each test its own output
// folder under the temporary directory and gathers the command's two streams for matching. Option
// parsing is tested apart from baking, with no scene or content. Where the GPU bake is built, the
// real binary is also run through the shell, because its environment has to differ from that of
// the test process.
class BakeCommandTest : public BakeFixture {
protected:
    BakeCommandTest() {
        folder =
            fs::temp_directory_path() /
            ("anglers-bake-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left. The folder is not created here, so the
        // command has to make it.
        fs::remove_all(folder);
    }
    ~BakeCommandTest() override { fs::remove_all(folder); }
    int Bake(BakeCommand::Options options) {
        // Emptied on each call, so a message from an earlier bake cannot satisfy a later check.
        out.str("");
        err.str("");
        options.cpu = true;
        return BakeCommand::Bake(options, out, err);
    }
    static std::string Read(const fs::path& file) {
        // Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty
        // string, so check that it exists before comparing.
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::vector<std::string> FilesIn(const fs::path& dir) const {
        std::vector<std::string> names;
        // A folder that was never made counts as empty, which lets the failure cases ask without
        // creating it. The order of the names is unspecified; the tests use only their number.
        if (fs::is_directory(dir))
            for (auto& entry : fs::directory_iterator(dir))
                names.push_back(entry.path().filename());
        return names;
    }

    fs::path folder;
    std::ostringstream out, err;
};

TEST_F(BakeCommandTest, TheShippedShadowBakesToTheTexturesTheContentHolds) {
    // Replaces the small bake models the base fixture chose with the shipped content, before the
    // template is looked up.
    Root(ANGLERS_CONTENT_DIR);
    ASSERT_EQ(Bake({"templates/shadows/ShadowModel", folder.string()}), 0) << err.str();
    // The width is the vertex count rounded up to a power of two: 532 gives 1024.
    EXPECT_NE(out.str().find("1024 x 32 for 532 vertices"), std::string::npos) << out.str();
    const fs::path shipped = fs::path(ANGLERS_CONTENT_DIR) / "baked";
    for (const char* file : {"ShadowModel.json", "ShadowModel.Swim.posTex.ktx",
                             "ShadowModel.Swim.normTex.ktx", "ShadowModel.Swim.tangentTex.ktx"}) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(fs::exists(folder / file));
        // Stale content means the shadow changed without anglers-bake being run again.
        EXPECT_TRUE(Read(folder / file) == Read(shipped / file));
    }
    EXPECT_EQ(FilesIn(folder).size(), 4u);  // no temporary left over

    // Loads the shipped copy under the content root, not the files just written; the byte
    // comparison above ties the two together.
    auto* animation = AssetDatabase::Load<BakedAnimation>("baked/ShadowModel");
    ASSERT_NE(animation, nullptr) << AssetDatabase::Report().ToString();
    EXPECT_TRUE(AssetDatabase::Report().Empty()) << AssetDatabase::Report().ToString();
    EXPECT_EQ(animation->vertexCount, 532);
    ASSERT_TRUE(animation->Playable(0));
    const BakedClip& swim = animation->clips[0];
    EXPECT_EQ(swim.name, "Swim");
    EXPECT_EQ(swim.frames, 32);
    EXPECT_EQ(swim.speedParameter, "fishSpeed");
    EXPECT_TRUE(swim.loop);
    EXPECT_EQ(swim.positions.Width(), 1024);
}

TEST_F(BakeCommandTest, BadInputSaysWhatIsMissingAndWritesNothing) {
    struct Case {
        std::string model;
        std::string out;
        std::string says;
    };
    // A plain file where a parent folder is needed: nothing can be created below it, which makes
    // the last case fail on its path. The temporary stream closes at the end of the statement.
    std::ofstream(folder.string() + "-file") << "a file, not a folder";
    const std::vector<Case> cases{
        {"templates/Nowhere", folder.string(), "no template templates/Nowhere"},
        {"templates/Statue", folder.string(), "Statue has no Animator"},
        {"templates/Mute", folder.string(), "has no clips"},
        {"templates/Blinker", folder.string(), "shorter than one sample of 0.05 s"},
        {"templates/Waver", folder.string() + "-file/inside", "cannot be made"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        EXPECT_EQ(Bake({c.model, c.out}), 1);
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
        // Also holds for the last case, whose output path lies outside this folder.
        EXPECT_TRUE(FilesIn(folder).empty());
    }
    // Lies beside the folder, not in it, so the destructor would leave it behind.
    fs::remove(folder.string() + "-file");
    // The model that failed in the last case bakes with a usable path, so that refusal was about
    // the folder alone.
    ASSERT_EQ(Bake({"templates/Waver", folder.string()}), 0) << err.str();
    EXPECT_EQ(FilesIn(folder).size(), 7u);  // two clips of three textures, and the animation
}

TEST(BakeCommandLine, ParsesItsOptionsAndRefusesWhatItDoesNotKnow) {
    BakeCommand::Options o;
    std::string error;
    ASSERT_TRUE(BakeCommand::Parse(
        {"templates/X", "--out", "o", "--baker", "clip", "--cpu", "--content", "c"}, o, error));
    EXPECT_EQ(o.templatePath, "templates/X");
    EXPECT_EQ(o.outFolder, "o");
    EXPECT_EQ(o.baker, "clip");
    EXPECT_EQ(o.contentDirectory, "c");
    EXPECT_TRUE(o.cpu);
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    for (const Case& c :
         std::vector<Case>{{{"--out", "o"}, "no template"},
                           {{"templates/X"}, "no output folder"},
                           {{"templates/X", "--out"}, "--out needs a value"},
                           {{"templates/X", "--out", "o", "--fast"}, "unknown option"},
                           {{"t", "--out", "o", "--baker", "legacy"}, "unknown baker"},
                           {{"a", "b", "--out", "o"}, "one template at a time"}}) {
        // Fresh for each row. With a shared object, the "o" parsed in the first row would still be
        // set in the second and could hide its missing output folder.
        BakeCommand::Options options;
        EXPECT_FALSE(BakeCommand::Parse(c.args, options, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

}  // namespace

#if ANGLERS_BAKE_GPU
namespace {

// With EGL's drivers hidden there is no context: the command says so and writes nothing.
TEST(BakeWithoutGpu, SaysThereIsNoContextAndWritesNothing) {
    const fs::path folder = fs::temp_directory_path() / "anglers-bake-no-gpu";
    fs::remove_all(folder);
    const std::string said = (fs::temp_directory_path() / "anglers-bake-no-gpu.err").string();
    // The variable set in front of the command reaches only the child process. Its stderr goes to
    // a file because std::system returns nothing but a status.
    const std::string command = std::string("__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent.json ") +
                                ANGLERS_BAKE_BINARY + " templates/shadows/ShadowModel --content " +
                                ANGLERS_CONTENT_DIR + " --out " + folder.string() + " 2>" + said;
    const int status = std::system(command.c_str());
    // The exit code may be read only after a normal exit, so this check comes first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream in(said);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("no OpenGL ES 3.1 context for the compute kernel"), std::string::npos)
        << text;
    // is_empty throws when the path does not exist, so the command must have made the folder and
    // left it without files.
    EXPECT_TRUE(fs::is_empty(folder));
    fs::remove_all(folder);
    fs::remove(said);
}

}  // namespace
#endif
