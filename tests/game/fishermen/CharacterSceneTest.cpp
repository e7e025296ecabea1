// A fisherman's layer, rod and glow as the moves set them, and the island they look up,
// on a fisherman with all his parts and on one missing some.
#include "game/fishermen/CharacterScene.h"

#include "game/model/Definition.h"
#include "game/model/FishingRod.h"
#include "tests/game/fishermen/CharacterControlWorld.h"

namespace {

using CharacterSceneTest = CharacterControlWorld;

TEST_F(CharacterSceneTest, TheBodyAndGraphicShareTheLayerAndRodAndGlowHide) {
    CharacterComponent* c = OnIsland(0, {0.0f, 0.0f, 0.0f});
    c->fishingRod->sceneObject()->SetActive(true);
    c->boostEffect->SetActive(true);
    CharacterScene::SetLayer(*c, Definition::effectLayer);
    EXPECT_EQ(c->owner->sceneObject->layer, Definition::effectLayer);
    EXPECT_EQ(c->graphic->layer, Definition::effectLayer);
    CharacterScene::HideRod(*c);
    CharacterScene::HideBoostEffect(*c);
    EXPECT_FALSE(c->fishingRod->sceneObject()->ActiveSelf());
    EXPECT_FALSE(c->boostEffect->ActiveSelf());
}

TEST_F(CharacterSceneTest, AFishermanWithoutGraphicRodOrGlowIsLeftAsHeIs) {
    CharacterComponent* c = OnIsland(0, {0.0f, 0.0f, 0.0f});
    c->graphic = nullptr;
    c->fishingRod = nullptr;
    c->boostEffect = nullptr;
    CharacterScene::SetLayer(*c, Definition::effectLayer);
    CharacterScene::HideRod(*c);
    CharacterScene::HideBoostEffect(*c);
    EXPECT_EQ(c->owner->sceneObject->layer, Definition::effectLayer);
}

TEST_F(CharacterSceneTest, TheIslandIsTheMergeAreasTransformOrNoneBeforeThereIsOne) {
    EXPECT_EQ(CharacterScene::IslandTransform(stat), island->transform);
    stat.mergeAreaEntity = nullptr;
    EXPECT_EQ(CharacterScene::IslandTransform(stat), nullptr);
}

}  // namespace
