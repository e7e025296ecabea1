// Definition: the identifiers are the engine's hashes and layers of the agreed names.
#include <gtest/gtest.h>

#include "game/model/Definition.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Layers.h"

// Compares each animation hash with what Animator::StringToHash gives for its literal name, then
// checks the layers by number and by name, so a rename on either side fails here.
TEST(Definition, IdentifiersComeFromTheAgreedNames) {
    EXPECT_EQ(Definition::idleAnimHash, Animator::StringToHash("Idle"));
    EXPECT_EQ(Definition::fallingAnimHash, Animator::StringToHash("Falling"));
    EXPECT_EQ(Definition::pinchHash, Animator::StringToHash("Pinched"));
    EXPECT_EQ(Definition::groundingHash, Animator::StringToHash("Grounding"));
    EXPECT_EQ(Definition::speedHash, Animator::StringToHash("Speed"));

    // Both layers must start at FirstUserLayer or above and differ, since the name checks below
    // would not state either rule directly.
    EXPECT_GE(Definition::normalLayer, Layers::FirstUserLayer);
    EXPECT_GE(Definition::effectLayer, Layers::FirstUserLayer);
    EXPECT_NE(Definition::normalLayer, Definition::effectLayer);
    EXPECT_EQ(Layers::LayerToName(Definition::normalLayer), "Character");
    EXPECT_EQ(Layers::LayerToName(Definition::effectLayer), "EffectCharacter");
    EXPECT_EQ(Definition::BasicSaveDataName, "BasicSave");
    EXPECT_EQ(Definition::minFreeBytes, 30);
}
