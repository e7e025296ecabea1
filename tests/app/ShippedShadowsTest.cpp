// The shipped game's fish shadows: every stage of the tutorial level gets the shadows its
// fish list asks for, and after a minute of play each is still in its own stage's water.
#include <cmath>
#include <map>

#include "framework/EntityManager.h"
#include "game/fishing/FishShadowMovementSystem.h"
#include "game/model/FishShadowComponent.h"
#include "game/model/FishShadowGroup.h"
#include "game/model/Stage.h"
#include "tests/app/ControlFixture.h"

namespace {

TEST_F(ControlFixture, TheShippedShadowsSwimInTheirStagesWater) {
    Start(FinishedTutorialRecord());
    Step(60 * 60);
    std::map<int, int> perStage;
    Main().masterSystem->entityManager->Foreach<FishShadowGroup>([&](FishShadowGroup& group) {
        const FishShadowComponent* shadow = group.data1;
        ASSERT_NE(shadow->existStage, nullptr);
        const Stage& stage = *shadow->existStage;
        ++perStage[stage.ID];
        // Past the edge by at most the width of a full turn.
        const float margin = 2.0f * shadow->movementSpeed / glm::radians(shadow->rotateSpeed);
        const glm::vec3 at = group.entity->transform->Position();
        const glm::vec3 centre = stage.pivotTransform->Position();
        EXPECT_LE(std::abs(at.x - centre.x), stage.width + margin) << "stage " << stage.ID;
        EXPECT_LE(std::abs(at.z - centre.z), stage.length + margin) << "stage " << stage.ID;
        EXPECT_NEAR(at.y, centre.y, 1e-3f);
    });
    EXPECT_EQ(perStage, (std::map<int, int>{{1, 7}, {2, 7}, {3, 7}, {4, 6}}));
}

}  // namespace
