// The fish shadows in the window are drawn by the GPU from their baked animation: the same
// moment of the same game, once as shipped, once with the shadows drawn shape by shape (no
// animated renderer) and once with no shadows at all. The instanced ones cover the pixels
// the shape-drawn ones covered, and nothing else.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/app/window/WindowTools.h"
#include "tests/platform/TempDirectory.h"

namespace fs = std::filesystem;

namespace {

constexpr int Width = 540;
constexpr int Height = 960;

class InstancedShadows : public ::testing::Test {
protected:
    void SetUp() override {
        launcher = Launcher();
        if (launcher == "none") GTEST_SKIP() << "no display and no xvfb-run: window tests skipped";
    }

    // A copy of the shipped content with `edit` applied to one of its files.
    fs::path ContentWith(const std::string& name, const std::string& file,
                         void (*edit)(nlohmann::json&)) {
        const fs::path copy = dir.path / name;
        fs::copy(ANGLERS_CONTENT_DIR, copy, fs::copy_options::recursive);
        nlohmann::json doc;
        std::ifstream(copy / file) >> doc;
        edit(doc);
        std::ofstream(copy / file) << doc.dump(2);
        return copy;
    }

    Picture Shoot(const std::string& name, const fs::path& content = ANGLERS_CONTENT_DIR) {
        const fs::path data = dir.path / ("data-" + name);
        fs::create_directories(data);
        const std::string png = (dir.path / (name + ".png")).string();
        const std::string command =
            launcher + ANGLERS_APP_BINARY + " --screenshot " + png + " --seconds 3 --screen " +
            std::to_string(Width) + "x" + std::to_string(Height) + " --data-dir " + data.string() +
            " --content " + content.string() + " >" + (data / "out").string() + " 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0);
        return Picture::Load(png);
    }

    static int Difference(const Picture& a, const Picture& b, int x, int y) {
        const glm::ivec3 d = glm::abs(a.At(x, y) - b.At(x, y));
        return d.x + d.y + d.z;
    }

    std::string launcher;
    TempDirectory dir;
};

TEST_F(InstancedShadows, AreDrawnWhereTheShapeDrawnOnesWere) {
    auto noBakedRenderer = [](nlohmann::json& shadow) {
        auto& behaviours = shadow["behaviours"];
        for (std::size_t i = behaviours.size(); i-- > 0;)
            if (behaviours[i]["type"] == "AnimatedMeshRenderer") behaviours.erase(i);
    };
    const fs::path shapes =
        ContentWith("shapes", "templates/shadows/ShadowBase.json", noBakedRenderer);
    const fs::path none = ContentWith("none", "templates/shadows/ShadowBase.json", noBakedRenderer);
    {
        nlohmann::json model;
        std::ifstream(none / "templates/shadows/ShadowModel.json") >> model;
        for (auto& child : model["children"]) child["behaviours"][0]["color"][3] = 0.0;
        std::ofstream(none / "templates/shadows/ShadowModel.json") << model.dump(2);
    }
    const Picture instanced = Shoot("instanced");
    const Picture drawn = Shoot("shapes", shapes);
    const Picture without = Shoot("none", none);
    ASSERT_EQ(instanced.width, Width);
    ASSERT_EQ(drawn.width, Width);
    ASSERT_EQ(without.width, Width);

    int footprint = 0, matched = 0, strayed = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            if (Difference(drawn, without, x, y) > 30) {
                ++footprint;
                // Darker than the water, about as the shapes were.
                matched += Difference(instanced, drawn, x, y) <= 60 &&
                           Difference(instanced, without, x, y) > 15;
            } else if (Difference(instanced, without, x, y) > 30) {
                ++strayed;
            }
        }
    EXPECT_GT(footprint, 500) << "the shadows should be plain to see";
    // Edges blend differently, the shapes were lit as water and the baked mesh as itself, and
    // its tail moves between baked samples in straight lines rather than eased: most, not all.
    EXPECT_GT(matched, footprint * 70 / 100) << matched << " of " << footprint;
    EXPECT_LT(strayed, footprint / 10) << "instanced shadows drawn where there were none";
}

}  // namespace
