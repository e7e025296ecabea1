// The screenshot tool on a scene: which keys take a picture, where it goes and whether it
// keeps its alpha, and that the picture asked for is the frame in which the key went down.
#include "framework/services/ScreenShot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/services/DevelopmentKeys.h"
#include "framework/services/IScreenCapture.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

namespace {

using Corvel::DevelopmentKeys;
using Key = Corvel::DevelopmentKeys::Key;

// The tests run the ScreenShot tool inside an Engine and compare the pictures it asks for with a
// list. An Input phase sets the keys on every tick, the tool reads them, and a recording capture
// notes path, alpha and frame number instead of taking a picture. Keys, capture and time are
// static state, so they are reset around each test.
struct Request {
    std::string path;
    bool withAlpha;
    int frame;
    // Lets whole lists be compared, so a missing, extra or reordered request fails the test.
    bool operator==(const Request&) const = default;
};

class RecordingCapture : public Corvel::IScreenCapture {
public:
    void CaptureAtEndOfFrame(const std::filesystem::path& path, bool withAlpha) override {
        // `frame` must point at the running counter before the first request, since it is
        // dereferenced here.
        requests.push_back({path.string(), withAlpha, *frame});
    }
    std::filesystem::path DataFolder() const override { return "/data/anglers"; }

    std::vector<Request> requests;
    const int* frame = nullptr;
};

struct KeyCase {
    const char* what;
    std::string imageName;
    DevelopmentKeys::KeySet held, pressed;  // LeftShift, S, G
    std::vector<Request> expected;          // with the tool's frame 1
};

class ScreenShotKeys : public ::testing::TestWithParam<KeyCase> {
protected:
    void SetUp() override {
        Time::Reset();
        DevelopmentKeys::Reset();
        capture.frame = &frame;
        Corvel::ScreenShot::SetCapture(&capture);
        // The counter goes up before the keys are set, so the press falls in frame 1 and a picture
        // requested a tick late would be recorded with 2.
        engine.AddPhase(EnginePhase::Input, [this](Scene&, float) {
            ++frame;
            if (frame == 1)
                DevelopmentKeys::SetFrame(keysHeld, keysPressed);
            else
                DevelopmentKeys::SetFrame(keysHeld, {});  // held on, nothing new goes down
        });
        engine.SetSceneFactory([this](Engine& e, const std::string& name) {
            auto scene = std::make_unique<Scene>(name, &e);
            auto* tool = scene->CreateObject("ScreenShot")->AddBehaviour<Corvel::ScreenShot>();
            // The factory runs when the scene is loaded, so a test has to set imageName before
            // LoadSceneNow.
            tool->imageName = imageName;
            return scene;
        });
    }
    void TearDown() override {
        // The tool holds only a pointer to the fixture's capture, which must be withdrawn before
        // that member is destroyed.
        Corvel::ScreenShot::SetCapture(nullptr);
        DevelopmentKeys::Reset();
        Time::Reset();
    }

    RecordingCapture capture;
    Engine engine;
    int frame = 0;
    std::string imageName;
    DevelopmentKeys::KeySet keysHeld{}, keysPressed{};
};

TEST_P(ScreenShotKeys, TakeThePictureTheKeysAskFor) {
    const KeyCase& c = GetParam();
    imageName = c.imageName;
    keysHeld = c.held;
    keysPressed = c.pressed;
    ASSERT_TRUE(engine.LoadSceneNow("GameScene"));
    // The three ticks after the press keep the keys held; a tool that reacted to held keys would
    // ask for more pictures.
    for (int i = 0; i < 4; ++i) engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(capture.requests, c.expected) << c.what;
}

// Short names keep the key columns readable: {Y, N, Y} is Shift and G without S.
constexpr bool Y = true, N = false;

INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenShotKeys,
    ::testing::Values(
        KeyCase{"Shift+S: beside the program, opaque",
                "shot",
                {Y, Y, N},
                {N, Y, N},
                {{"shot.png", false, 1}}},
        KeyCase{"Shift+G: in the data folder, with alpha",
                "shot",
                {Y, N, Y},
                {N, N, Y},
                {{"/data/anglers/shot.png", true, 1}}},
        KeyCase{"both at once: two pictures",
                "shot",
                {Y, Y, Y},
                {N, Y, Y},
                {{"shot.png", false, 1}, {"/data/anglers/shot.png", true, 1}}},
        KeyCase{
            "an empty name still writes a file", "", {Y, Y, N}, {N, Y, N}, {{".png", false, 1}}},
        KeyCase{"S without Shift", "shot", {N, Y, N}, {N, Y, N}, {}},
        KeyCase{"G without Shift", "shot", {N, N, Y}, {N, N, Y}, {}},
        KeyCase{"S held down from before: no new press", "shot", {Y, Y, N}, {N, N, N}, {}}));

TEST(ScreenShotTool, WithoutACaptureTheKeysDoNothing) {
    Time::Reset();
    Corvel::ScreenShot::SetCapture(nullptr);
    Engine engine;
    engine.AddPhase(EnginePhase::Input, [](Scene&, float) {
        // Both shortcuts are pressed anew on every tick, so the tool reaches the point of taking a
        // picture each time with no capture to call. Passing means that both ticks return.
        DevelopmentKeys::SetFrame({true, true, true}, {false, true, true});
    });
    engine.SetSceneFactory([](Engine& e, const std::string& name) {
        auto scene = std::make_unique<Scene>(name, &e);
        scene->CreateObject("ScreenShot")->AddBehaviour<Corvel::ScreenShot>();
        return scene;
    });
    ASSERT_TRUE(engine.LoadSceneNow("GameScene"));
    engine.Tick(1.0f / 60.0f);
    engine.Tick(1.0f / 60.0f);
    DevelopmentKeys::Reset();
    Time::Reset();
}

}  // namespace
