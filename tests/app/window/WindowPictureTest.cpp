// The game's window, looked at through its own --screenshot: the real binary on a display
// (or under xvfb-run), pictures checked where they matter. Skipped, with the reason, on a
// machine with neither.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <stb_image.h>
#include <nlohmann/json.hpp>

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIText.h"
#include "tests/app/ControlFixture.h"
#include "tests/app/window/WindowTools.h"
#include "tests/platform/TempDirectory.h"

namespace {

constexpr int Width = 540;
constexpr int Height = 960;

class WindowPicture : public ::testing::Test {
protected:
    void SetUp() override {
        launcher = Launcher();
        if (launcher == "none") GTEST_SKIP() << "no display and no xvfb-run: window tests skipped";
    }

    // Plays `seconds` in the window on a data folder holding `record` (empty: a first
    // run) and reads the last frame back.
    Picture Shoot(double seconds, const std::string& record = "") {
        if (!record.empty())
            std::ofstream(dir.path / "prefs.json") << nlohmann::json{{"GameSave", record}}.dump();
        const std::string png = (dir.path / "shot.png").string();
        const std::string command = launcher + ANGLERS_APP_BINARY + " --screenshot " + png +
                                    " --seconds " + std::to_string(seconds) + " --screen " +
                                    std::to_string(Width) + "x" + std::to_string(Height) +
                                    " --data-dir " + dir.path.string() + " >" +
                                    (dir.path / "out").string() + " 2>&1";
        const int status = std::system(command.c_str());
        Picture picture;
        std::ifstream log(dir.path / "out");
        const std::string said((std::istreambuf_iterator<char>(log)), {});
        EXPECT_EQ(status, 0) << said;
        int channels = 0;
        unsigned char* data = stbi_load(png.c_str(), &picture.width, &picture.height, &channels, 4);
        if (!data) {
            ADD_FAILURE() << "no picture was written: " << said;
            return picture;
        }
        picture.rgba.assign(data,
                            data + static_cast<std::size_t>(picture.width) * picture.height * 4);
        stbi_image_free(data);
        return picture;
    }

    std::string launcher;
    TempDirectory dir;
};

TEST_F(WindowPicture, TheFadeCoversTheFirstFrame) {
    const Picture first = Shoot(0.0);
    ASSERT_EQ(first.width, Width);
    ASSERT_EQ(first.height, Height);
    // The overlay's colour, authored on the fade layer. Loads finish at once here and the
    // fade-in starts in this very frame, which is drawn at time 0: nothing shows through.
    const glm::vec3 fade(0.02f, 0.05f, 0.1f);
    int covered = 0;
    for (int y = 0; y < Height; y += 4)
        for (int x = 0; x < Width; x += 4) covered += Near(first.At(x, y), fade, 2);
    EXPECT_EQ(covered, (Width / 4) * (Height / 4));

    // Once it has faded in, the scene shows: the sky and water are no longer that dark.
    const Picture later = Shoot(1.5);
    int dark = 0;
    for (int y = 0; y < Height; y += 4)
        for (int x = 0; x < Width; x += 4) dark += Near(later.At(x, y), fade, 6);
    EXPECT_LT(dark, (Width / 4) * (Height / 4) / 10);
}

TEST_F(WindowPicture, TheMoneyTextIsDrawnInItsColourWhereItsGlyphsAre) {
    // Where the HUD lays the money out on this screen, and in which colour.
    ControlSession layout;
    SteppedGame::Options options;
    options.screenWidth = Width;
    options.screenHeight = Height;
    layout.Start("", options);
    SceneObject* money = layout.game->GetEngine().scene()->Find("Hud/GamePlay/TopBar/Money");
    ASSERT_NE(money, nullptr);
    const Rect box = money->GetComponent<RectTransform>()->ScreenRect();
    const glm::vec3 ink(money->GetComponent<UIText>()->color);
    const std::string text = money->GetComponent<UIText>()->text;
    layout.Stop();

    const Picture picture = Shoot(1.0);
    ASSERT_EQ(picture.width, Width);
    int inked = 0, inside = 0, inkedOutside = 0, outside = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const bool in = box.Contains({x + 0.5f, y + 0.5f});
            const bool isInk = Near(picture.At(x, y), ink, 24);
            (in ? inside : outside) += 1;
            (in ? inked : inkedOutside) += isInk;
        }
    // The digits of "250" are there, and they do not fill their box as a panel would.
    EXPECT_GT(inked, 40) << "money text \"" << text << "\" not found in its box";
    EXPECT_LT(inked, inside / 2);
}

}  // namespace
