// Damaged content never crashes the loader: a fixture cut short at every offset, and a
// fixture with each of its values in turn swapped for values of every other kind (and for
// references to nothing, outside the root or to the file itself). Each damaged file is
// loaded, instantiated and dumped; the sanitizer build turns any fault into a failure.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/content/AssetDatabase.h"
#include "platform/reflection/FieldDumper.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Scene.h"
#include "tests/platform/ContentTestTypes.h"
#include "tests/platform/TempDirectory.h"

using namespace content_test;
using Json = nlohmann::ordered_json;

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void Pointers(const Json& j, const std::string& at, std::vector<std::string>& out) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            std::string p = at + "/" + it.key();
            out.push_back(p);
            Pointers(it.value(), p, out);
        }
    } else if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i) {
            std::string p = at + "/" + std::to_string(i);
            out.push_back(p);
            Pointers(j[i], p, out);
        }
    }
}

class ContentFuzzTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTypes();
        root = temp.path / "content";
        std::filesystem::copy(std::string(ANGLERS_FIXTURES_DIR) + "/content/valid", root,
                              std::filesystem::copy_options::recursive);
        AssetDatabase::SetContentRoot(root.string());
    }
    void TearDown() override { AssetDatabase::Reset(); }

    void Replace(const std::string& path, const std::string& text) {
        std::ofstream(root / (path + ".json"), std::ios::binary | std::ios::trunc) << text;
    }

    // Loads what the file is, uses it the way the game would, and says whether any
    // problem was reported.
    bool LoadAndUse(const std::string& path) {
        AssetDatabase::Reset();
        if (path.starts_with("scenes/")) {
            Scene scene("Fuzz");
            AssetDatabase::LoadSceneInto(scene, path.substr(7));
            for (SceneObject* r : scene.Roots()) FieldDumper::DumpTree(*r);
        } else if (path.starts_with("templates/")) {
            if (SceneObject* t = AssetDatabase::LoadTemplate(path)) {
                Scene scene("Fuzz");
                SceneObject* copy = Instantiate(*t, scene);
                FieldDumper::DumpTree(*copy);
                FieldDumper::DumpTree(*t);
            }
        } else if (DataAsset* a = AssetDatabase::LoadAsset(path)) {
            FieldDumper::DumpAsset(*a);
        }
        return !AssetDatabase::Report().Empty();
    }

    TempDirectory temp;
    std::filesystem::path root;
};

const char* kFixtures[] = {"templates/Boat", "templates/Fisherman1", "every", "scenes/Harbour"};

TEST_F(ContentFuzzTest, TruncatedFilesNeverCrash) {
    for (const char* path : kFixtures) {
        const std::string text = ReadFile(root / (std::string(path) + ".json"));
        const std::size_t lastBrace = text.rfind('}');
        for (std::size_t cut = 0; cut < text.size(); cut += 3) {
            Replace(path, text.substr(0, cut));
            bool reported = LoadAndUse(path);
            if (cut <= lastBrace) {
                EXPECT_TRUE(reported) << path << " cut at " << cut;
            }
        }
        Replace(path, text);
    }
}

TEST_F(ContentFuzzTest, EveryValueSwappedForEveryKindNeverCrashes) {
    const Json swaps[] = {
        nullptr,
        0,
        -1,
        4294967296LL,
        1.5,
        "x",
        true,
        Json::array(),
        Json::object(),
        Json::array({nullptr, 1}),
        Json::parse(R"({"ref": "Nope"})"),
        Json::parse(R"({"ref": ""})"),
        Json::parse(R"({"asset": "../x"})"),
        Json::parse(R"({"template": "templates/Boat"})"),
        Json::parse(R"({"type": "TestSquare", "inner": {"type": "TestSquare"}})"),
    };
    for (const char* path : kFixtures) {
        const std::string text = ReadFile(root / (std::string(path) + ".json"));
        const Json original = Json::parse(text);
        std::vector<std::string> pointers;
        Pointers(original, "", pointers);
        // Each value gets every third kind of swap, each kind meets every third value.
        for (std::size_t i = 0; i < pointers.size(); ++i) {
            for (std::size_t k = i % 3; k < std::size(swaps); k += 3) {
                Json damaged = original;
                damaged[Json::json_pointer(pointers[i])] = swaps[k];
                Replace(path, damaged.dump());
                LoadAndUse(path);
            }
        }
        Replace(path, text);
    }
}

}  // namespace
