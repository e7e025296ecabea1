// Fish shadows in a small world: how many each stage gets and where they start, the turn
// and stroke of one frame with known numbers, new targets on arrival, and shadows that
// keep to their water (within the arc a turn needs) over a long swim.
#include "game/fishing/FishShadowMovementSystem.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "framework/Entity.h"
#include "framework/EntityManager.h"
#include "framework/services/PoolSystem.h"
#include "game/model/FishData.h"
#include "game/model/FishShadowComponent.h"
#include "game/model/FishShadowGroup.h"
#include "game/model/Level.h"
#include "game/model/Stage.h"
#include "platform/animation/Animator.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/InstantiateTarget.h"
#include "tests/game/SystemWorld.h"

namespace {

// A test first adds its stages with MakeStage and then calls host->OnLoaded(), which is when
// shadows are spawned for the stages in the level. SystemWorld supplies the host, the stat and the
// scenes; this class adds a level and two kinds of fish with known speeds.
class FishShadows : public ::testing::Test, public SystemWorld {
protected:
    FishShadows() {
        std::vector<std::unique_ptr<Corvel::AGameSystem>> systems;
        systems.push_back(std::make_unique<Corvel::PoolSystem>());
        systems.push_back(std::make_unique<FishShadowMovementSystem>());
        Host<FishShadowMovementSystem>(std::move(systems));
        levelObject = Object("Level")->AddBehaviour<Level>();
        stat.currentLevel = levelObject;
        // The tightest turn has a radius of speed over turn rate in radians: 1.4 / 1.920 = 0.73
        // for the sardine and 1.0 / 1.571 = 0.64 for the mackerel. The margins in the tests below
        // follow from these.
        sardine.fishShadowPrefab = MakeShadowTemplate(1.4f, 110.0f);
        mackerel.fishShadowPrefab = MakeShadowTemplate(1.0f, 90.0f);
        // type3 is left out on purpose of the tests: a stage can ask for it and find no data.
        stat.fishDatas = {{FishType::type1, &sardine}, {FishType::type2, &mackerel}};
    }

    Corvel::EntityComponent* MakeShadowTemplate(float speed, float turn, bool withShadow = true) {
        SceneObject* root = store.CreateObject("Shadow");
        // The template already has a turn about the up axis, so a copy starts from a rotation
        // other than identity while its forward stays level.
        root->transform().localRotation = Quaternion::Euler(0.0f, 30.0f, 0.0f);
        auto* prefab = root->AddBehaviour<Corvel::EntityComponent>();
        if (withShadow) {
            auto shadow = std::make_unique<FishShadowComponent>();
            shadow->movementSpeed = speed;
            shadow->rotateSpeed = turn;
            shadow->animator = root->AddBehaviour<Animator>();
            prefab->components.push_back(std::move(shadow));
        }
        return prefab;
    }

    // Width and length reach from the centre to each side, as Inside() measures them, so 4 and 4
    // make water of 8 by 8. The stage joins the level's list, which has to happen before OnLoaded.
    Stage* MakeStage(glm::vec3 centre, float width, float length, std::vector<StageFishData> fish) {
        SceneObject* object = Object("Stage");
        Stage* stage = object->AddBehaviour<Stage>();
        SceneObject* pivot = Object("Pivot", &object->transform());
        pivot->transform().SetPosition(centre);
        stage->pivotTransform = &pivot->transform();
        stage->width = width;
        stage->length = length;
        stage->stageFishDatas = std::move(fish);
        levelObject->stages.push_back(stage);
        return stage;
    }
    static StageFishData Fish(FishType type, int shadows) {
        StageFishData data;
        data.fishType = type;
        data.shadowNumbers = shadows;
        return data;
    }

    // Gathered afresh from the entity manager on each call, so the result follows what is alive
    // now. An empty result makes a loop over it pass without checking anything, which is why tests
    // also check counts.
    std::vector<FishShadowComponent*> Shadows() {
        std::vector<FishShadowComponent*> out;
        host->entityManager->Foreach<FishShadowGroup>(
            [&](FishShadowGroup& group) { out.push_back(group.data1); });
        return out;
    }
    static glm::vec3 At(const FishShadowComponent* shadow) {
        return shadow->owner->transform->Position();
    }
    // The margin widens x and z only; the height must match the pivot's within a thousandth
    // whatever the margin. A point exactly on the edge counts as inside.
    static bool Inside(glm::vec3 p, const Stage* stage, float margin) {
        const glm::vec3 c = stage->pivotTransform->Position();
        return std::abs(p.x - c.x) <= stage->width + margin &&
               std::abs(p.z - c.z) <= stage->length + margin && std::abs(p.y - c.y) < 1e-3f;
    }

    InstantiateTarget into{level};
    Level* levelObject = nullptr;
    FishData sardine, mackerel;
};

TEST_F(FishShadows, EachStageGetsItsKindsShadowsInsideItsWater) {
    Stage* harbour = MakeStage({0.0f, -0.04f, 12.0f}, 4.0f, 4.0f,
                               {Fish(FishType::type1, 3), Fish(FishType::type2, 2),
                                Fish(FishType::type3, 4)});  // no FishData: none of these
    Stage* reef = MakeStage({12.0f, -0.04f, 0.0f}, 2.0f, 5.0f, {Fish(FishType::type2, 1)});
    MakeStage({0.0f, 0.0f, -12.0f}, 4.0f, 4.0f, {Fish(FishType::type1, 0)});
    MakeStage({-12.0f, 0.0f, 0.0f}, 4.0f, 4.0f, {});
    host->OnLoaded();

    int inHarbour = 0, inReef = 0;
    for (const FishShadowComponent* shadow : Shadows()) {
        // Also covers the two stages that should stay empty: a shadow belonging to the one with a
        // count of zero or the one with no fish would fail here.
        ASSERT_TRUE(shadow->existStage == harbour || shadow->existStage == reef);
        (shadow->existStage == harbour ? inHarbour : inReef)++;
        EXPECT_TRUE(Inside(At(shadow), shadow->existStage, 0.0f));
        EXPECT_TRUE(Inside(shadow->targetPosition, shadow->existStage, 0.0f));
        EXPECT_FLOAT_EQ(shadow->animator->GetFloat("fishSpeed"), shadow->movementSpeed);
        // Turned about the up axis only, from the template's turn.
        EXPECT_NEAR(shadow->owner->transform->Forward().y, 0.0f, 1e-5f);
    }
    // 3 sardines and 2 mackerel; the 4 asked for of type3 add nothing.
    EXPECT_EQ(inHarbour, 5);
    EXPECT_EQ(inReef, 1);
}

TEST_F(FishShadows, ATemplateWithoutAShadowIsHandedBackAndGivesNone) {
    // Swapped before OnLoaded, so the spawning meets a template that has no components at all.
    mackerel.fishShadowPrefab = MakeShadowTemplate(1.0f, 90.0f, false);
    MakeStage({0.0f, 0.0f, 0.0f}, 4.0f, 4.0f, {Fish(FishType::type2, 3), Fish(FishType::type1, 1)});
    host->OnLoaded();
    // The one sardine still comes, although the failing kind stands ahead of it in the stage's
    // list.
    EXPECT_EQ(Shadows().size(), 1u);
    int inactiveCopies = 0;
    // Three were asked for, so one inactive copy shows that the kind is given up after the first
    // failure. The sardine's copy bears the same name but is active and is not counted.
    for (const auto& object : level.Objects())
        if (object->name == "Shadow" && !object->ActiveSelf()) ++inactiveCopies;
    EXPECT_EQ(inactiveCopies, 1) << "one try, given back to the pool";
}

TEST_F(FishShadows, OneFrameTurnsByAtMostTheTurnRateThenSwimsForward) {
    struct Case {
        const char* name;
        glm::vec3 target;
        float rotateSpeed;
        float yaw;  // of the forward afterwards, degrees from +z toward +x
    };
    const std::vector<Case> cases{
        {"a quarter turn right, half of it in the frame", {10, 0, 0}, 90.0f, 45.0f},
        {"a quarter turn left, all of it in the frame", {-10, 0, 0}, 360.0f, -90.0f},
        {"straight ahead", {0, 0, 10}, 90.0f, 0.0f},
        {"no turning at all", {10, 0, 0}, 0.0f, 0.0f},
    };
    // At speed 2 for 0.5 s the stroke is 1 unit, so the end point is simply (sin yaw, 0, cos yaw).
    // In the first case 90° a second allows 45° and the fish ends at (0.707, 0, 0.707); swimming
    // before turning would give (0, 0, 1).
    for (const Case& c : cases) {
        glm::vec3 position{0.0f};
        glm::quat rotation = Quaternion::Identity();
        FishShadowMovementSystem::Swim(position, rotation, c.target, 2.0f, c.rotateSpeed, 0.5f);
        const float yaw = glm::radians(c.yaw);
        EXPECT_NEAR(position.x, std::sin(yaw), 1e-4f) << c.name;
        EXPECT_NEAR(position.y, 0.0f, 1e-4f) << c.name;
        EXPECT_NEAR(position.z, std::cos(yaw), 1e-4f) << c.name;
    }
}

// With a turn rate of 0 the target off to the side has no effect: 600 frames of 1/60 s at speed 1
// make 10 units along +z. The looser tolerance on z leaves room for rounding summed over the
// steps.
TEST_F(FishShadows, AShadowWithoutTurningSwimsStraightOn) {
    glm::vec3 position{0.0f};
    glm::quat rotation = Quaternion::Identity();
    for (int i = 0; i < 600; ++i)
        FishShadowMovementSystem::Swim(position, rotation, {5.0f, 0.0f, 0.0f}, 1.0f, 0.0f,
                                       1.0f / 60.0f);
    EXPECT_NEAR(position.x, 0.0f, 1e-4f);
    EXPECT_NEAR(position.z, 10.0f, 1e-3f);
}

TEST_F(FishShadows, ArrivingDrawsANewTargetAndAPointRectangleKeepsGivingItsCentre) {
    // With width and length 0 the centre is the only point that can be drawn, so every new target
    // equals the old one and can be compared exactly over the 20 s.
    Stage* point = MakeStage({3.0f, 0.0f, 3.0f}, 0.0f, 0.0f, {Fish(FishType::type1, 2)});
    host->OnLoaded();
    for (int frame = 0; frame < 1200; ++frame) {
        Frames(1, 1.0f / 60.0f);
        for (const FishShadowComponent* shadow : Shadows())
            ASSERT_EQ(shadow->targetPosition, point->pivotTransform->Position());
    }
    // They swim about the centre, within the arc of a full turn.
    for (const FishShadowComponent* shadow : Shadows())
        EXPECT_TRUE(Inside(At(shadow), point, 2.0f * 1.4f / glm::radians(110.0f) + 0.4f));
}

TEST(FishShadowArrival, IsTheCutOffOrTheTurningRadiusWhicheverIsLarger) {
    struct Case {
        float speed, turn, squared;
    };
    // 1.1 × 1.4 / (110° in radians) = 0.8021; a slow fish turning fast stays at the cut-off.
    for (const Case c : {Case{1.4f, 110.0f, 0.64337f}, Case{0.1f, 90.0f, 0.1f},
                         Case{1.0f, 0.0f, 0.1f}, Case{1.0f, -5.0f, 0.1f}})
        EXPECT_NEAR(FishShadowMovementSystem::ArrivalDistanceSquared(c.speed, c.turn), c.squared,
                    1e-4f)
            << c.speed << " at " << c.turn;
}

// Steering at a bounded rate, a shadow passing beside its target ends up circling it at
// its turning radius; counted as arrived there, it never circles one point for good.
TEST_F(FishShadows, ShadowsKeepGettingNewTargetsAndNeverCircleOnePointForGood) {
    MakeStage({0.0f, 0.0f, 0.0f}, 4.0f, 4.0f, {Fish(FishType::type1, 4), Fish(FishType::type2, 4)});
    host->OnLoaded();
    const std::vector<FishShadowComponent*> shadows = Shadows();
    std::vector<glm::vec3> last;
    // since is the time a shadow has had its present target, longest the greatest such time that
    // has ended.
    std::vector<float> since(shadows.size(), 0.0f), longest(shadows.size(), 0.0f);
    for (const FishShadowComponent* shadow : shadows) last.push_back(shadow->targetPosition);
    const float frame = 1.0f / 60.0f;
    for (int f = 0; f < 60 * 300; ++f) {
        Frames(1, frame);
        for (std::size_t i = 0; i < shadows.size(); ++i) {
            // Added before the comparison, so the frame in which the target changes still counts
            // toward the old one.
            since[i] += frame;
            if (shadows[i]->targetPosition == last[i]) continue;
            // Drawn only once the shadow had come close to the old one.
            const glm::vec3 d = last[i] - At(shadows[i]);
            // Both sides are squared distances. The limit is about 0.643 for the sardine and 0.490
            // for the mackerel, plus a little slack for rounding.
            EXPECT_LT(glm::dot(d, d), FishShadowMovementSystem::ArrivalDistanceSquared(
                                          shadows[i]->movementSpeed, shadows[i]->rotateSpeed) +
                                          1e-3f);
            last[i] = shadows[i]->targetPosition;
            // A target still held when the run stops never gets here, so the final check takes the
            // larger of longest and since. Without that, a shadow circling to the end would pass
            // unnoticed.
            longest[i] = std::max(longest[i], since[i]);
            since[i] = 0.0f;
        }
    }
    // The far corner of an 8 × 8 pond is 11.3 units off: about 11 s at 1 unit a second.
    for (std::size_t i = 0; i < shadows.size(); ++i)
        EXPECT_LT(std::max(longest[i], since[i]), 20.0f) << "shadow " << i;
}

// The Part's shadow swims forward at constant speed and steers, so it may pass the edge
// by at most the diameter of its tightest turn before it has come about: 2v/ω.
TEST_F(FishShadows, OverALongSwimEveryShadowKeepsToItsWater) {
    MakeStage({0.0f, -0.04f, 12.0f}, 4.0f, 4.0f,
              {Fish(FishType::type1, 4), Fish(FishType::type2, 4)});
    // A narrow strip 2 units wide and 12 long, where a sardine's turning circle of 1.46 across
    // takes up most of the width and the edge is met often.
    MakeStage({12.0f, 0.0f, 0.0f}, 1.0f, 6.0f, {Fish(FishType::type1, 4)});
    host->OnLoaded();
    for (int frame = 0; frame < 60 * 300; ++frame) {
        Frames(1, 1.0f / 60.0f);
        // Five minutes are simulated frame by frame, but positions are checked on every tenth
        // frame, six times a second.
        if (frame % 10) continue;
        for (const FishShadowComponent* shadow : Shadows()) {
            // rotateSpeed is in degrees a second, hence the conversion. The sardine may go 2.8 /
            // 1.920 = 1.46 units past the edge and the mackerel 1.27.
            const float margin = 2.0f * shadow->movementSpeed / glm::radians(shadow->rotateSpeed);
            ASSERT_TRUE(Inside(At(shadow), shadow->existStage, margin))
                << "frame " << frame << " at " << At(shadow).x << ", " << At(shadow).z;
            // Targets get no margin: the overshoot comes from steering, and the points drawn must
            // lie in the water itself.
            ASSERT_TRUE(Inside(shadow->targetPosition, shadow->existStage, 0.0f));
        }
    }
    // 4 + 4 + 4 shadows are still there at the end, which also shows that the loop above had
    // something to check.
    EXPECT_EQ(Shadows().size(), 12u);
}

}  // namespace
