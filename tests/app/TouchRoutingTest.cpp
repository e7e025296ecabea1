// Touches of the shipped game, end to end through the control interface: where a finger
// lands decides whether the fishermen get a boost, which entity is touched, and whether a
// ripple shows; the HUD keeps its touches to itself.
#include <string>
#include <vector>

#include "framework/Entity.h"
#include "framework/EntityManager.h"
#include "framework/GameEvent.h"
#include "game/model/FishingSpotComponent.h"
#include "game/model/Level.h"
#include "game/model/TapEffectGroup.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "tests/app/ControlFixture.h"

namespace {

class TouchRouting : public ControlFixture {
protected:
    void SetUp() override {
        static const std::string record = FinishedTutorialRecord();
        Start(record);
        Events().onOneTouchEntityBegin.Subscribe(
            this, [this](Corvel::Entity* e, glm::vec3, const RaycastHit&) { began.push_back(e); });
        Events().onOneTouchEntityEnded.Subscribe(
            this, [this](Corvel::Entity* e, glm::vec3, const RaycastHit&) { ended.push_back(e); });
    }

    int SpotId(Corvel::Entity* entity) {
        auto* spot = entity ? entity->GetComponent<FishingSpotComponent>() : nullptr;
        return spot ? spot->ID : -1;
    }
    int Ripples() {
        return Main().masterSystem->entityManager->Count<TapEffectGroup>([](auto&) { return 1; });
    }

    std::vector<Corvel::Entity*> began, ended;
};

TEST_F(TouchRouting, WhereAFingerLandsDecidesWhatItTouches) {
    const Json state = State();
    const auto [spotX, spotY] = std::pair{Spot(state, 1)["screen"][0].get<double>(),
                                          Spot(state, 1)["screen"][1].get<double>()};
    const auto addButton = Centre(state, "Hud/Upgrades/AddButton");
    const auto mergeButton = Centre(state, "Hud/Upgrades/MergeButton");
    const auto moneyText = Centre(state, "Hud/GamePlay/TopBar/Money");
    struct Case {
        const char* where;
        double x, y;
        bool boosts;
        int beganOnSpot;  // -1: no entity touched
        bool hudTakesIt;
    };
    const std::vector<Case> cases{
        {"a rod spot", spotX, spotY, true, 1, false},
        {"open water", 540, 1300, true, -1, false},
        {"an upgrade button", addButton.first, addButton.second, false, -1, true},
        {"the merge button", mergeButton.first, mergeButton.second, false, -1, true},
        // The top bar is drawn over the world but lets touches through.
        {"the money counter", moneyText.first, moneyText.second, true, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        began.clear();
        ended.clear();
        Step(120);  // any earlier boost has sunk back
        ASSERT_EQ(State()["baseSpeed"], 1.0);
        Touch("began", c.x, c.y);
        Step(1);
        EXPECT_EQ(State()["baseSpeed"].get<double>() > 1.0, c.boosts);
        EXPECT_EQ(Ripples(), c.boosts ? 1 : 0);
        if (c.beganOnSpot < 0) {
            EXPECT_TRUE(began.empty());
        } else {
            ASSERT_EQ(began.size(), 1u);
            EXPECT_EQ(SpotId(began[0]), c.beganOnSpot);
        }
        Touch("ended", c.x, c.y);
        Step(1);
        // A touch that began on the HUD never reaches the world, not even at its end.
        EXPECT_EQ(ended.size(), c.hudTakesIt ? 0u : 1u);
    }
}

TEST_F(TouchRouting, ATouchEndReportsWhatLiesUnderTheFinger) {
    const Json state = State();
    const Json& spot = Spot(state, 1)["screen"];
    // Begun on open water, lifted over the spot, over the island, over water.
    Touch("began", 540, 1300);
    Touch("moved", spot[0].get<double>(), spot[1].get<double>());
    Touch("ended", spot[0].get<double>(), spot[1].get<double>());
    Step(3);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(SpotId(ended[0]), 1);

    const glm::vec3 island = Main().gameStat.mainCamera->WorldToScreenPoint(
        Main().gameStat.mergeAreaEntity->transform->Position());
    Tap(island.x, island.y);
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_EQ(ended[1], Main().gameStat.mergeAreaEntity);

    Tap(540, 1300);
    ASSERT_EQ(ended.size(), 3u);
    EXPECT_EQ(ended[2], nullptr);
}

TEST_F(TouchRouting, TapsRaiseTheBaseSpeedUpToItsCapAndItSinksBack) {
    // Ten taps in twenty frames: 1 + 10 × 0.15 would pass the cap of 2.
    for (int i = 0; i < 10; ++i) Tap(540, 1300);
    const double peak = State()["baseSpeed"];
    EXPECT_LE(peak, 2.0);
    EXPECT_GT(peak, 2.0 - 0.3 / 60 * 2 - 1e-6);  // at most two frames of decay below the cap
    // 0.3 per second back down to 1, and never below it.
    Step(60);
    EXPECT_NEAR(State()["baseSpeed"].get<double>(), peak - 0.3, 1e-4);
    Step(600);
    EXPECT_EQ(State()["baseSpeed"], 1.0);
}

TEST_F(TouchRouting, RipplesLiveTheirTimeAndAreReused) {
    Tap(540, 1300);
    EXPECT_EQ(Ripples(), 1);
    Step(40);  // lifetime 0.6 s
    EXPECT_EQ(Ripples(), 0);
    const std::size_t objects = game->GetEngine().scene()->Objects().size();
    for (int i = 0; i < 3; ++i) {
        Tap(540, 1300);
        Step(40);
    }
    EXPECT_EQ(game->GetEngine().scene()->Objects().size(), objects);
}

TEST_F(TouchRouting, BlockedTouchBeginsDoNothingButTheirEndsStillReport) {
    struct Case {
        const char* why;
        void (*block)(GameStat&);
    };
    const std::vector<Case> cases{
        {"a net haul is playing", [](GameStat& s) { s.isOperatable = false; }},
        {"the tutorial waits for the second purchase",
         [](GameStat& s) {
             s.currentLevel->isTutorial = true;
             s.currentTutorial = TutorialState::TwoAddHuman;
         }},
    };
    const Json state = State();
    const double x = Spot(state, 1)["screen"][0], y = Spot(state, 1)["screen"][1];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        GameStat& stat = Main().gameStat;
        const bool operatable = stat.isOperatable, tutorialLevel = stat.currentLevel->isTutorial;
        const TutorialState step = stat.currentTutorial;
        c.block(stat);
        began.clear();
        ended.clear();
        Tap(x, y);
        EXPECT_EQ(State()["baseSpeed"], 1.0);
        EXPECT_TRUE(began.empty());
        EXPECT_EQ(Ripples(), 0);
        ASSERT_EQ(ended.size(), 1u);
        EXPECT_EQ(SpotId(ended[0]), 1);
        stat.isOperatable = operatable;
        stat.currentTutorial = step;
        stat.currentLevel->isTutorial = tutorialLevel;
    }
}

}  // namespace
