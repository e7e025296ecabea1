// Set scenes of the game in its window, driven by control commands, and their pictures
// checked where they matter: fishermen drawn in their shirt colour where the camera puts
// them (at work and held over a spot), the HUD's add button greyed exactly when it cannot be
// bought, a catch drawn along its flight, a lock's price over a locked spot only, the
// new-fish panel over the stopped game.
#include <algorithm>
#include <string>
#include <vector>

#include "app/SteppedGame.h"
#include "framework/EntityComponent.h"
#include "game/model/FishingSpotComponent.h"
#include "game/model/GetFishEffectComponent.h"
#include "game/model/ObjectLockComponent.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/WorldText.h"
#include "tests/app/ControlFixture.h"
#include "tests/app/window/WindowTools.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int Width = 540;
constexpr int Height = 960;
constexpr int FadedIn = 90;  // frames: the fade is over

// Shirts of the ladder's rungs (0 the first) as the fishermen's templates author them.
const glm::vec3 RedShirt(0.85f, 0.2f, 0.2f);    // rung 4
const glm::vec3 PurpleShirt(0.5f, 0.3f, 0.7f);  // rung 5

struct Saved {
    int level;
    int spot;  // -1: on the island
};

// A finished tutorial's record with this money and these fishermen.
std::string RecordWith(int money, const std::vector<Saved>& fishermen,
                       const std::vector<int>& opened = {}, bool kindsSeen = true) {
    Json record = Json::parse(ControlSession::FinishedTutorialRecord(money, kindsSeen));
    record["existCharacterInfos"] = Json::array();
    for (const Saved& f : fishermen)
        record["existCharacterInfos"].push_back({{"level", f.level}, {"targetSpotID", f.spot}});
    SaveData save = SaveData::FromJson(record.dump()).data;
    for (int id : opened)
        if (auto* lock = save.fishingSpotLockData.GetElement(id)) lock->value = false;
    return save.ToJson();
}

// The widget at `path` in a state answer, or null.
const Json* WidgetAt(const Json& state, const std::string& path) {
    for (const Json& widget : state["ui"])
        if (widget["path"] == path) return &widget;
    return nullptr;
}

glm::vec2 ScreenOf(const Json& thing) {
    return {thing["screen"][0].get<float>(), thing["screen"][1].get<float>()};
}

class WindowScenes : public ::testing::Test {
protected:
    void SetUp() override {
        launcher = Launcher();
        if (launcher == "none") GTEST_SKIP() << "no display and no xvfb-run: window tests skipped";
    }

    // The game in its window on `record`, past its fade.
    void Open(const std::string& record) {
        ASSERT_TRUE(game.Start(launcher, dir, record, Width, Height));
        game.Step(FadedIn);
    }
    Picture Shoot(const std::string& name) { return game.Shoot((dir.path / name).string()); }

    std::string launcher;
    TempDirectory dir;
    WindowSession game;
};

TEST_F(WindowScenes, FishermenAreDrawnInTheirShirtsWhereTheCameraPutsThem) {
    Open(RecordWith(1000, {{4, 1}, {5, 4}}));
    const Json state = game.State();
    ASSERT_EQ(state["fishermen"].size(), 2u);
    const Picture picture = Shoot("work.png");
    ASSERT_EQ(picture.width, Width);
    ASSERT_EQ(picture.height, Height);
    struct Expect {
        int level;
        glm::vec3 own, other;
    };
    for (const Expect& e : {Expect{5, RedShirt, PurpleShirt}, Expect{6, PurpleShirt, RedShirt}}) {
        const Json* fisherman = nullptr;
        for (const Json& f : state["fishermen"])
            if (f["level"] == e.level) fisherman = &f;
        ASSERT_NE(fisherman, nullptr) << "no fisherman of level " << e.level;
        const glm::vec2 at = ScreenOf(*fisherman);
        const int own =
            picture.CountNear(at.x, at.y, 14, [&](glm::ivec3 p) { return TintedAs(p, e.own); });
        const int other =
            picture.CountNear(at.x, at.y, 14, [&](glm::ivec3 p) { return TintedAs(p, e.other); });
        EXPECT_GT(own, 15) << "level " << e.level << " at " << at.x << ", " << at.y;
        EXPECT_LT(other, own / 4) << "level " << e.level << " at " << at.x << ", " << at.y;
    }
}

struct AddButtonCase {
    const char* what;
    int money;
    bool affordable;
};

class AddButtonLook : public WindowScenes, public ::testing::WithParamInterface<AddButtonCase> {};

TEST_P(AddButtonLook, IsGreyedExactlyWhenItCannotBeBought) {
    const AddButtonCase& c = GetParam();
    Open(RecordWith(c.money, {}));
    const Json state = game.State();
    const Json* button = Widget(state, "AddCharacter");
    ASSERT_NE(button, nullptr);
    ASSERT_EQ((*button)["interactable"], c.affordable) << c.what;
    const Picture picture = Shoot("hud.png");
    ASSERT_EQ(picture.width, Width);
    const Json& r = (*button)["rect"];
    const float x = r[0].get<float>(), y = r[1].get<float>();
    const float w = r[2].get<float>(), h = r[3].get<float>();
    // The button's own colour as authored, and the grey a button that cannot be used takes.
    const glm::vec3 blue(0.2f, 0.55f, 0.9f);
    int coloured = 0, grey = 0, all = 0;
    for (int py = static_cast<int>(y + h * 0.1f); py < y + h * 0.9f; ++py)
        for (int px = static_cast<int>(x + w * 0.1f); px < x + w * 0.9f; ++px) {
            const glm::ivec3 p = picture.At(px, py);
            ++all;
            coloured += LitAs(p, blue, 0.03f);
            grey += std::abs(p.x - p.y) < 10 && std::abs(p.y - p.z) < 10 && p.x > 90 && p.x < 160;
        }
    if (c.affordable) {
        EXPECT_GT(coloured, all / 2) << c.what;
        EXPECT_LT(grey, all / 20) << c.what;
    } else {
        EXPECT_EQ(coloured, 0) << c.what;
        EXPECT_GT(grey, all / 2) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Money, AddButtonLook,
                         ::testing::Values(AddButtonCase{"no money", 0, false},
                                           AddButtonCase{"plenty of money", 100000, true}));

TEST_F(WindowScenes, AFishermanHeldOverASpotIsDrawnThereAndNoLongerWhereHeStood) {
    Open(RecordWith(1000, {{4, -1}}));
    const Json before = game.State();
    const glm::vec2 from = ScreenOf(before["fishermen"][0]);
    const glm::vec2 to = ScreenOf(ControlSession::Spot(before, 4)["places"][0]);
    ASSERT_GT(glm::distance(from, to), 100.0f);
    game.Touch("began", from.x, from.y);
    game.Step(1);
    game.Touch("moved", to.x, to.y);
    game.Step(20);
    const Json held = game.State();
    ASSERT_EQ(held["fishermen"][0]["state"], "Hold");
    const glm::vec2 at = ScreenOf(held["fishermen"][0]);
    EXPECT_LT(glm::distance(at, to), 80.0f) << "he follows the finger";
    const Picture picture = Shoot("held.png");
    ASSERT_EQ(picture.width, Width);
    auto red = [](glm::ivec3 p) { return TintedAs(p, RedShirt); };
    EXPECT_GT(picture.CountNear(at.x, at.y, 14, red), 15);
    EXPECT_EQ(picture.CountNear(from.x, from.y, 14, red), 0);
}

// Where the first catch of a rod at the Harbour is, seen from the camera, after `frames`
// more frames once the game has faded in; the same game headless, frame for frame.
struct Flight {
    int frame = -1;  // frames after the fade at which the fish is half way
    glm::vec2 middle{0.0f}, later{0.0f};
};

Flight FindFlight(const std::string& record) {
    ControlSession headless;
    SteppedGame::Options options;
    options.screenWidth = Width;
    options.screenHeight = Height;
    headless.Start(record, options);
    headless.Step(FadedIn);
    Flight flight;
    // The catch's fish comes out of the pool and moves; the lake's own fish were there
    // from the start.
    std::vector<SceneObject*> there;
    for (auto& object : headless.game->GetEngine().scene()->Objects())
        if (object->ActiveInHierarchy()) there.push_back(object.get());
    auto look = [&]() -> SceneObject* {
        for (auto& object : headless.game->GetEngine().scene()->Objects()) {
            auto* ec = object->GetComponent<Corvel::EntityComponent>();
            if (ec && ec->owner && ec->owner->GetComponent<GetFishEffectComponent>() &&
                object->ActiveInHierarchy() &&
                std::find(there.begin(), there.end(), object.get()) == there.end())
                return object.get();
        }
        return nullptr;
    };
    int frame = 0;
    SceneObject* flying = nullptr;
    for (; frame < 60 * 20 && !flying; ++frame) {
        headless.Step(1);
        flying = look();
    }
    if (!flying) return flight;
    headless.Step(20);  // a third of a second into its flight
    frame += 20;
    flight.frame = frame;
    flight.middle = glm::vec2(Camera::Main()->WorldToScreenPoint(flying->transform().Position()));
    headless.Step(20);
    flight.later = glm::vec2(Camera::Main()->WorldToScreenPoint(flying->transform().Position()));
    return flight;
}

TEST_F(WindowScenes, ACatchIsDrawnAlongItsFlight) {
    const std::string record = RecordWith(1000, {{4, 1}});
    const Flight flight = FindFlight(record);
    ASSERT_GE(flight.frame, 0) << "no catch within 20 s";
    ASSERT_GT(glm::distance(flight.middle, flight.later), 30.0f) << "the fish moves on";

    Open(record);
    game.Step(flight.frame);
    const Picture middle = Shoot("flight.png");
    game.Step(20);
    const Picture later = Shoot("later.png");
    ASSERT_EQ(middle.width, Width);
    ASSERT_EQ(later.width, Width);
    // Seen from the camera the flying fish is a dark shape against the bright water: where
    // it is in one picture and not in the other, the water shows in the other.
    auto covered = [](const Picture& with, const Picture& without, glm::vec2 at) {
        int count = 0;
        for (int dy = -10; dy <= 10; ++dy)
            for (int dx = -10; dx <= 10; ++dx) {
                const int x = static_cast<int>(at.x) + dx, y = static_cast<int>(at.y) + dy;
                if (!with.Inside(x, y)) continue;
                const glm::ivec3 fish = with.At(x, y), water = without.At(x, y);
                count += std::max(fish.x, std::max(fish.y, fish.z)) < 100 && water.z > 150;
            }
        return count;
    };
    EXPECT_GT(covered(middle, later, flight.middle), 8)
        << "no fish at " << flight.middle.x << ", " << flight.middle.y;
    EXPECT_GT(covered(later, middle, flight.later), 8)
        << "no fish at " << flight.later.x << ", " << flight.later.y;
}

// A lock's price stands over its spot in white while it is locked, and goes with the lock.
TEST_F(WindowScenes, ALockedSpotShowsItsPriceAndAnOpenOneDoesNot) {
    constexpr int Spot = 5;
    // Where the price text is, from the same game headless.
    glm::vec2 price{0.0f};
    {
        ControlSession headless;
        SteppedGame::Options options;
        options.screenWidth = Width;
        options.screenHeight = Height;
        headless.Start(RecordWith(1000, {}), options);
        const Json state = headless.State();
        ASSERT_TRUE(ControlSession::Spot(state, Spot)["locked"]);
        WorldText* text = nullptr;
        for (auto& object : headless.game->GetEngine().scene()->Objects()) {
            auto* ec = object->GetComponent<Corvel::EntityComponent>();
            auto* lock = ec && ec->owner ? ec->owner->GetComponent<ObjectLockComponent>() : nullptr;
            auto* spot =
                ec && ec->owner ? ec->owner->GetComponent<FishingSpotComponent>() : nullptr;
            if (lock && spot && spot->ID == Spot) text = lock->moneyText;
        }
        ASSERT_NE(text, nullptr);
        price = glm::vec2(Camera::Main()->WorldToScreenPoint(text->transform()->Position()));
    }
    auto white = [](glm::ivec3 p) { return p.x > 225 && p.y > 225 && p.z > 225; };

    Open(RecordWith(1000, {}));
    const Picture locked = Shoot("locked.png");
    ASSERT_EQ(locked.width, Width);
    EXPECT_GT(locked.CountNear(price.x, price.y, 30, white), 20)
        << "no price at " << price.x << ", " << price.y;
    // It reads across the screen: its white pixels spread wider than tall.
    glm::ivec2 lo(Width, Height), hi(-1);
    for (int dy = -40; dy <= 40; ++dy)
        for (int dx = -40; dx <= 40; ++dx) {
            const glm::ivec2 p(static_cast<int>(price.x) + dx, static_cast<int>(price.y) + dy);
            if (!locked.Inside(p.x, p.y) || !white(locked.At(p.x, p.y))) continue;
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    EXPECT_GT(hi.x - lo.x, (hi.y - lo.y) * 2) << "the price does not run across the screen";
    game.Stop();

    TempDirectory other;
    WindowSession open;
    ASSERT_TRUE(open.Start(launcher, other, RecordWith(1000, {}, {Spot}), Width, Height));
    open.Step(FadedIn);
    ASSERT_FALSE(ControlSession::Spot(open.State(), Spot)["locked"]);
    const Picture opened = open.Shoot((other.path / "open.png").string());
    ASSERT_EQ(opened.width, Width);
    EXPECT_LT(opened.CountNear(price.x, price.y, 30, white), 5);
}

// The first catch of a kind stops the game under the new-fish panel: the card covers the
// scene where its rectangle is, with its button's label drawn on it.
TEST_F(WindowScenes, TheNewFishPanelIsDrawnOverTheStoppedGame) {
    Open(RecordWith(1000, {{1, 1}}, {}, false));
    const Picture before = Shoot("before.png");
    Json state;
    const Json* card = nullptr;
    for (int i = 0; i < 40 && !card; ++i) {
        game.Step(30);
        state = game.State();
        const Json* panel = WidgetAt(state, "Hud/NewFish");
        if (panel && (*panel)["visible"] == true) card = WidgetAt(state, "Hud/NewFish/Card");
    }
    ASSERT_NE(card, nullptr) << "no new kind caught within 20 s";
    ASSERT_EQ(state["timeScale"], 0.0);
    const Json* button = WidgetAt(state, "Hud/NewFish/Card/Continue");
    ASSERT_NE(button, nullptr);
    const Picture shown = Shoot("panel.png");
    ASSERT_EQ(shown.width, Width);

    // Rectangles are screen pixels from the bottom-left corner, as the pictures are read.
    auto changedInside = [&](const Json& widget) {
        const Json& r = widget["rect"];
        const int x0 = static_cast<int>(r[0].get<double>()),
                  y0 = static_cast<int>(r[1].get<double>());
        const int x1 = x0 + static_cast<int>(r[2].get<double>());
        const int y1 = y0 + static_cast<int>(r[3].get<double>());
        int inside = 0, changed = 0;
        for (int y = y0 + 4; y < y1 - 4; y += 3)
            for (int x = x0 + 4; x < x1 - 4; x += 3) {
                if (!shown.Inside(x, y)) continue;
                ++inside;
                const glm::ivec3 d = glm::abs(shown.At(x, y) - before.At(x, y));
                changed += d.x + d.y + d.z > 40;
            }
        return inside ? static_cast<double>(changed) / inside : 0.0;
    };
    EXPECT_GT(changedInside(*card), 0.6) << "the card does not cover the scene";
    const Json& b = (*button)["rect"];
    const double bx = b[0].get<double>() + b[2].get<double>() / 2;
    const double by = b[1].get<double>() + b[3].get<double>() / 2;
    auto white = [](glm::ivec3 p) { return p.x > 215 && p.y > 215 && p.z > 215; };
    EXPECT_GT(shown.CountNear(bx, by, 20, white), 10) << "no label on the panel's button";
}

}  // namespace
