// Touches of the world on a small scene: a camera looking down the z axis at a box that
// belongs to an entity and a bare box beside it. A touch begin boosts up to the maximum
// and announces only an entity it hits; closed input and the tutorial's wait ignore touch
// begins but never touch ends; the boost sinks back to the resting speed and no further.
#include "game/progression/TapBoost.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/Entity.h"
#include "framework/EntityComponent.h"
#include "framework/GameEvent.h"
#include "game/model/GameStat.h"
#include "game/model/Level.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace {

class TapBoostTest : public ::testing::Test {
protected:
    void SetUp() override {
        camera = scene.CreateObject("Camera")->AddBehaviour<Camera>();
        SceneObject* fisherman = AddBox("Fisherman", 0.0f);
        fisherman->AddBehaviour<Corvel::EntityComponent>()->owner = &entity;
        AddBox("Rock", 2.5f);
        stat.mainCamera = camera;
        stat.maxCastDistance = 100.0f;
        stat.touchableLayerMask = LayerMask{-1};
        stat.putableLayerMask = LayerMask{-1};
        stat.defaultBaseSpeed = stat.currentBaseSpeed = 1.0f;
        stat.speedUpInterval = 0.4f;
        stat.maxBaseSpeed = 2.0f;
        stat.speedDownInterval = 0.5f;
        boost.Bind(&stat, &events, nullptr, nullptr);
        events.onStartBoost.Subscribe(this, [this] { ++boosts; });
        events.onOneTouchEntityBegin.Subscribe(
            this, [this](Corvel::Entity* e, glm::vec3, const RaycastHit&) { began.push_back(e); });
        events.onOneTouchEntityEnded.Subscribe(
            this, [this](Corvel::Entity* e, glm::vec3, const RaycastHit& hit) {
                ended.push_back(e);
                endHits.push_back(hit.collider != nullptr);
            });
    }
    SceneObject* AddBox(const char* name, float x) {
        SceneObject* object = scene.CreateObject(name);
        object->transform().localPosition = {x, 0.0f, 10.0f};
        object->AddBehaviour<BoxCollider>()->size = glm::vec3(2.0f);
        return object;
    }
    // The screen point whose ray runs straight to the box at x.
    glm::vec3 Over(float x) const {
        glm::vec3 screen = camera->WorldToScreenPoint({x, 0.0f, 10.0f});
        screen.z = 0.0f;
        return screen;
    }
    glm::vec3 Sky() const { return {0.0f, static_cast<float>(Screen::height), 0.0f}; }

    Scene scene{"test"};
    Camera* camera = nullptr;
    Corvel::Entity entity;
    Corvel::GameEvent events;
    GameStat stat;
    TapBoost boost;
    int boosts = 0;
    std::vector<Corvel::Entity*> began, ended;
    std::vector<bool> endHits;
};

TEST_F(TapBoostTest, ATouchBeginBoostsWhereverItLandsAndAnnouncesOnlyAnEntity) {
    boost.OnOneTouchBegin(Over(0.0f));
    EXPECT_EQ(began, std::vector<Corvel::Entity*>{&entity});
    boost.OnOneTouchBegin(Over(2.5f));  // a collider without an entity
    boost.OnOneTouchBegin(Sky());
    EXPECT_EQ(began.size(), 1u);
    EXPECT_EQ(boosts, 3);
    // 1.0 + 0.4 + 0.4, then held at the maximum.
    EXPECT_FLOAT_EQ(stat.currentBaseSpeed, 2.0f);
}

TEST_F(TapBoostTest, ClosedInputAndTheTutorialsWaitIgnoreTouchBeginsButNeverTouchEnds) {
    Level tutorial;
    tutorial.isTutorial = true;
    struct Case {
        const char* what;
        bool operatable;
        Level* level;
    };
    for (const Case& c :
         {Case{"input closed", false, nullptr}, Case{"the tutorial waits", true, &tutorial}}) {
        SCOPED_TRACE(c.what);
        stat.isOperatable = c.operatable;
        stat.currentLevel = c.level;
        stat.currentTutorial = TutorialState::TwoAddHuman;
        boosts = 0;
        began.clear();
        ended.clear();
        endHits.clear();
        boost.OnOneTouchBegin(Over(0.0f));
        EXPECT_EQ(boosts, 0);
        EXPECT_TRUE(began.empty());
        EXPECT_FLOAT_EQ(stat.currentBaseSpeed, 1.0f);
        boost.OnOneTouchEnded(Over(0.0f));
        boost.OnOneTouchEnded(Over(2.5f));
        boost.OnOneTouchEnded(Sky());
        EXPECT_EQ(ended, (std::vector<Corvel::Entity*>{&entity, nullptr, nullptr}));
        EXPECT_EQ(endHits, (std::vector<bool>{true, true, false}));
    }
}

TEST_F(TapBoostTest, TheBoostSinksBackToTheRestingSpeedAndNoFurther) {
    stat.currentBaseSpeed = 2.0f;
    boost.UpdateBaseSpeed(1.0f);
    EXPECT_FLOAT_EQ(stat.currentBaseSpeed, 1.5f);
    boost.UpdateBaseSpeed(0.5f);
    EXPECT_FLOAT_EQ(stat.currentBaseSpeed, 1.25f);
    boost.UpdateBaseSpeed(10.0f);
    EXPECT_FLOAT_EQ(stat.currentBaseSpeed, 1.0f);
}

}  // namespace
