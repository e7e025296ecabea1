// The asset database: one load per path whatever way the path is written, each file read
// once per load, asynchronous requests that finish at once or on the next pump, and paths
// that may not leave the root, by ".." or through a link.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentRoot.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "tests/platform/ContentTestTypes.h"
#include "tests/platform/TempDirectory.h"

using namespace content_test;

namespace {

// Points the database at the valid fixture content for each test. The database is one shared
// static state, so SetUp brings it to a known condition and TearDown clears it again.
class AssetDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTypes();
        AssetDatabase::SetContentRoot(std::string(ANGLERS_FIXTURES_DIR) + "/content/valid");
        // Requests stay pending until a pump, which the asynchronous tests depend on. The one test
        // that wants them done at once turns the setting on itself.
        AssetDatabase::SetAsyncCompletesAtOnce(false);
    }
    void TearDown() override {
        AssetDatabase::SetAsyncCompletesAtOnce(false);
        AssetDatabase::Reset();
    }
};

TEST_F(AssetDatabaseTest, OneAssetPerPathHoweverItIsWritten) {
    auto* salmon = AssetDatabase::Load<TestFish>("fish/salmon");
    ASSERT_NE(salmon, nullptr);
    EXPECT_EQ(salmon->fishName, "Salmon");
    // The extension, a leading "./", doubled slashes, inner "." parts and a trailing slash all
    // lead to the same key, so the very same object must come back.
    for (const char* path : {"fish/salmon", "fish/salmon.json", "./fish//salmon", "fish/./salmon/"})
        EXPECT_EQ(AssetDatabase::Load<TestFish>(path), salmon) << path;
    EXPECT_EQ(AssetDatabase::LoadAsset("fish/salmon"), salmon);
    EXPECT_TRUE(AssetDatabase::Report().Empty()) << AssetDatabase::Report().ToString();
}

TEST_F(AssetDatabaseTest, ContentPathsAreNormalisedOrRefused) {
    struct Case {
        const char* path;
        const char* key;  // nullptr: refused
    };
    // The extension is dropped only where a name remains, so ".json" is kept whole. "a/..json"
    // would be left with just "." and is refused. A leading backslash counts as an absolute path
    // just like a slash, and a path that comes to nothing, such as "./", is refused too.
    const Case cases[] = {
        {"fish/type1", "fish/type1"},
        {"fish/type1.json", "fish/type1"},
        {"./a//b/", "a/b"},
        {".json", ".json"},
        {"a/.json", "a/.json"},
        {"..", nullptr},
        {"a/../b", nullptr},
        {"/abs", nullptr},
        {"\\abs", nullptr},
        {"", nullptr},
        {"./", nullptr},
        {"a/..json", nullptr},
    };
    for (const Case& c : cases) {
        std::string key, error;
        bool ok = ContentRoot::Normalize(c.path, key, error);
        EXPECT_EQ(ok, c.key != nullptr) << c.path << ": " << error;
        // A failed EXPECT_EQ does not stop the test, so the null key is checked again before it is
        // compared.
        if (ok && c.key) {
            EXPECT_EQ(key, c.key) << c.path;
        }
    }
}

TEST_F(AssetDatabaseTest, AsyncRequestIsDoneOnlyAfterThePump) {
    AssetRequest request = AssetDatabase::LoadAsync("fish/salmon");
    EXPECT_FALSE(request.isDone());
    EXPECT_FALSE(request.isDone());  // asking again changes nothing
    // The pump is what carries out the pending load; until then the request only waits.
    AssetDatabase::Pump();
    EXPECT_TRUE(request.isDone());
    // The request and a plain Load share one store, so both give the same object.
    EXPECT_EQ(request.asset(), AssetDatabase::Load<TestFish>("fish/salmon"));
}

TEST_F(AssetDatabaseTest, AsyncRequestIsDoneAtOnceWhenSoSet) {
    AssetDatabase::SetAsyncCompletesAtOnce(true);
    AssetRequest request = AssetDatabase::LoadAsync("fish/trout");
    // No pump is called here: the load has finished inside LoadAsync.
    EXPECT_TRUE(request.isDone());
    ASSERT_NE(request.asset(), nullptr);
    EXPECT_EQ(static_cast<TestFish*>(request.asset())->fishName, "Trout");
}

TEST_F(AssetDatabaseTest, AskingForTheAssetFinishesARunningLoad) {
    AssetRequest request = AssetDatabase::LoadAsync("fish/salmon");
    ASSERT_FALSE(request.isDone());
    // Asking for the asset cannot wait for a pump, so it completes the load on the spot, and the
    // request counts as done from then on.
    DataAsset* asset = request.asset();
    EXPECT_TRUE(request.isDone());
    EXPECT_EQ(asset, AssetDatabase::Load<TestFish>("fish/salmon"));
    AssetDatabase::Pump();  // nothing left to do
    EXPECT_EQ(request.asset(), asset);
}

TEST_F(AssetDatabaseTest, TheEnginesInputPhasePumpsLoads) {
    Engine engine;
    // Connects the database to the engine, so that a tick pumps the pending loads and the test
    // never calls Pump itself.
    AssetDatabase::Attach(engine);
    ASSERT_TRUE(engine.LoadSceneNow("Harbour"));  // phases run with a scene
    AssetRequest request = AssetDatabase::LoadAsync("bait/worm");
    EXPECT_FALSE(request.isDone());
    engine.Tick(1.0f / 60);
    EXPECT_TRUE(request.isDone());
    // The cast checks the type named in the file as well as that something was loaded.
    EXPECT_NE(dynamic_cast<TestBait*>(request.asset()), nullptr);
}

TEST_F(AssetDatabaseTest, AsyncRequestForNothingIsDoneWithNoAsset) {
    AssetRequest request = AssetDatabase::LoadAsync("fish/none");
    // A load that finds no file still ends: the request becomes done, with a null asset and a
    // problem in the report.
    AssetDatabase::Pump();
    EXPECT_TRUE(request.isDone());
    EXPECT_EQ(request.asset(), nullptr);
    // A report line is the file, a colon, the place within it, a colon and the message. The whole
    // file is missing, so the place is empty and two colons meet. The path starts with the content
    // folder's own name, here "valid".
    EXPECT_EQ(AssetDatabase::Report().ToString(),
              "valid/fish/none.json:: no asset \"fish/none\"\n");
    // A request that was never started counts as done, so code waiting on it does not wait for
    // ever.
    AssetRequest empty;
    EXPECT_TRUE(empty.isDone());
    EXPECT_EQ(empty.asset(), nullptr);
}

TEST_F(AssetDatabaseTest, TemplatesAreKnownByTheirPath) {
    SceneObject* boat = AssetDatabase::LoadTemplate("templates/Boat");
    ASSERT_NE(boat, nullptr);
    EXPECT_EQ(AssetDatabase::TemplatePathOf(*boat), "templates/Boat");
    // Only the root object of a template carries its path; a child such as Hull gives an empty
    // one.
    SceneObject* hull = boat->transform().Find("Hull")->sceneObject();
    EXPECT_EQ(AssetDatabase::TemplatePathOf(*hull), "");
    // Asked for with a type, the template comes back as that component of its root. If the root
    // has no such component the result is null and a problem is reported, as the next check shows.
    EXPECT_EQ(AssetDatabase::LoadTemplate<TestMover>("templates/Boat"),
              boat->GetComponent<TestMover>());
    EXPECT_EQ(AssetDatabase::LoadTemplate<TestEntity>("templates/Boat"), nullptr);
    EXPECT_EQ(AssetDatabase::Report().ToString(),
              "valid/templates/Boat.json:: template \"templates/Boat\" has no TestEntity\n");
}

TEST_F(AssetDatabaseTest, ALoadedAssetStaysAsLoadedWhenItsFileChanges) {
    // This test rewrites a content file, so it uses a folder of its own and not the shared
    // fixtures.
    TempDirectory temp;
    std::filesystem::create_directories(temp.path / "content");
    auto file = temp.path / "content" / "a.json";
    std::ofstream(file) << R"({"type": "TestFish", "fishName": "one"})";
    AssetDatabase::SetContentRoot((temp.path / "content").string());
    auto* first = AssetDatabase::Load<TestFish>("a");
    ASSERT_NE(first, nullptr);
    // Opening the stream again replaces the old content. The database does not look at the file a
    // second time, so both the pointer and the name read earlier stay the same.
    std::ofstream(file) << R"({"type": "TestFish", "fishName": "two"})";
    EXPECT_EQ(AssetDatabase::Load<TestFish>("a"), first);
    EXPECT_EQ(first->fishName, "one");
}

TEST_F(AssetDatabaseTest, ALoadReadsEachFileOnceHoweverOftenItIsAskedFor) {
    // Two templates derive from one base, the scene refers to them, and the check loads all.
    AssetDatabase::LoadAll();
    // All content is already loaded here, so neither this template nor the scene below may open a
    // file again.
    ASSERT_NE(AssetDatabase::LoadTemplate("templates/Fisherman2"), nullptr);
    Scene scene("again");
    ASSERT_TRUE(AssetDatabase::LoadSceneInto(scene, "Harbour"));
    // Counts the .json files on disk, one expected open for each. A file read again for a second
    // template or for the scene would push ContentOpens above this number.
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             std::string(ANGLERS_FIXTURES_DIR) + "/content/valid"))
        files += entry.path().extension() == ".json";
    EXPECT_EQ(AssetDatabase::ContentOpens(), files);
    EXPECT_TRUE(AssetDatabase::Report().Empty()) << AssetDatabase::Report().ToString();
}

// Builds a content folder and, beside it in the same temporary directory, a folder that lies
// outside the root. SetUp leaves the root unset, so each test can first add its links and then set
// it.
class ContentLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTypes();
        root = temp.path / "content";
        outside = temp.path / "elsewhere";
        std::filesystem::create_directories(root / "fish");
        std::filesystem::create_directories(outside);
        std::ofstream(root / "fish/salmon.json") << R"({"type": "TestFish", "fishName": "in"})";
        // A perfectly valid asset, so if it is refused the reason can only be where it lies.
        std::ofstream(outside / "evil.json") << R"({"type": "TestFish", "fishName": "out"})";
    }
    void TearDown() override { AssetDatabase::Reset(); }

    std::vector<std::string> Problems() const {
        std::vector<std::string> lines;
        for (const auto& p : AssetDatabase::Report().Problems()) lines.push_back(p.ToString());
        return lines;
    }
    // Gives the fish's name, or "none" if the load failed, so a test can tell the inside file
    // ("in") from the outside one ("out").
    static std::string Fish(std::string_view path) {
        auto* fish = AssetDatabase::Load<TestFish>(path);
        return fish ? fish->fishName : "none";
    }

    TempDirectory temp;
    std::filesystem::path root, outside;
};

TEST_F(ContentLinkTest, AFileLinkedFromOutsideIsRefusedWithItsPlace) {
    std::filesystem::create_symlink(outside / "evil.json", root / "fish/evil.json");
    // A second asset that refers to the linked file, to show that the refusal also reaches
    // whatever depends on it.
    std::ofstream(root / "bait.json") << R"({"type": "TestFish", "next": {"asset": "fish/evil"}})";
    AssetDatabase::SetContentRoot(root.string());
    AssetDatabase::LoadAll();
    EXPECT_EQ(Fish("fish/evil"), "none");
    // The report names the fully resolved target, and the temporary directory may itself lie
    // behind a link, so the expected path is resolved in the same way.
    const std::string target = std::filesystem::canonical(outside / "evil.json").string();
    // The linked file is reached by LoadAll, by the reference in bait and by Fish, yet it is
    // reported only once. The bait has its own line, at the reference that could not be filled.
    EXPECT_EQ(Problems(), (std::vector<std::string>{
                              "content/fish/evil.json:: links to \"" + target +
                                  "\", outside the content folder",
                              R"(content/bait.json:/next: asset "fish/evil" could not be read)"}));
}

TEST_F(ContentLinkTest, AFolderLinkedFromOutsideIsRefusedForEveryFileInIt) {
    std::filesystem::create_directory_symlink(outside, root / "more");
    AssetDatabase::SetContentRoot(root.string());
    // The file itself is no link here; a folder on the way to it is. The path has to be checked
    // part by part, and the problem names the folder at fault.
    EXPECT_EQ(Fish("more/evil"), "none");
    EXPECT_EQ(Fish("fish/salmon"), "in");
    EXPECT_EQ(Problems(), (std::vector<std::string>{"content/more/evil.json:: lies in \"more\", "
                                                    "which links to \"" +
                                                    std::filesystem::canonical(outside).string() +
                                                    "\", outside the content folder"}));
}

TEST_F(ContentLinkTest, LinksThatStayInsideAreFollowedAndDanglingOnesAreMissing) {
    // A relative target is resolved from the folder the link is in, so this one leads to
    // fish/salmon.json. The folder link below likewise leads to fish under the root.
    std::filesystem::create_symlink("salmon.json", root / "fish/alias.json");
    std::filesystem::create_directory_symlink("fish", root / "same");
    // The target would lie inside the root but does not exist, so it is reported as a plain
    // missing asset and not as a link leading outside.
    std::filesystem::create_symlink(root / "fish/gone.json", root / "fish/dangling.json");
    AssetDatabase::SetContentRoot(root.string());
    EXPECT_EQ(Fish("fish/alias"), "in");
    EXPECT_EQ(Fish("same/salmon"), "in");
    EXPECT_EQ(Fish("fish/dangling"), "none");
    EXPECT_EQ(
        Problems(),
        (std::vector<std::string>{R"(content/fish/dangling.json:: no asset "fish/dangling")"}));
}

TEST_F(ContentLinkTest, AFifoNamedLikeContentIsNoFileAndDoesNotHangTheLoad) {
    // Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
    // here does. The loader therefore has to see that it is no regular file before it opens it, or
    // LoadAll would never return.
    ASSERT_EQ(::mkfifo((root / "fish/pipe.json").c_str(), 0600), 0);
    AssetDatabase::SetContentRoot(root.string());
    AssetDatabase::LoadAll();
    EXPECT_EQ(Fish("fish/pipe"), "none");
    // The FIFO does not spoil the rest of its folder: the ordinary file beside it still loads.
    EXPECT_EQ(Fish("fish/salmon"), "in");
    EXPECT_EQ(Problems(),
              (std::vector<std::string>{R"(content/fish/pipe.json:: no asset "fish/pipe")"}));
}

}  // namespace
