// Layer names and numbers, and masks built from them.
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/LayerMask.h"
#include "platform/scene/Layers.h"

namespace {

// Checks the static table that maps layer names to numbers and back, and the 32-bit masks built
// from those numbers. The table is shared by the whole process and is reset around each test, so
// that names defined in one do not shift the numbers in the next. Failed lookups return -1 or an
// empty name.
class LayersTest : public ::testing::Test {
protected:
    void SetUp() override { Layers::Reset(); }
    void TearDown() override { Layers::Reset(); }
};

TEST_F(LayersTest, FixedNamesAreAlwaysThere) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("UI"), 5);
    EXPECT_EQ(Layers::LayerToName(0), "Default");
    EXPECT_EQ(Layers::Define("Default"), 0) << "defining a known name gives its number";
}

TEST_F(LayersTest, DefinedNamesTakeTheNextFreeNumber) {
    int character = Layers::Define("Character");
    int effect = Layers::Define("EffectCharacter");
    EXPECT_EQ(character, Layers::FirstUserLayer);
    EXPECT_EQ(effect, Layers::FirstUserLayer + 1);
    // Defining a name twice returns its first number and uses up no other.
    EXPECT_EQ(Layers::Define("Character"), character);
    EXPECT_EQ(Layers::NameToLayer("EffectCharacter"), effect);
    EXPECT_EQ(Layers::LayerToName(effect), "EffectCharacter");
}

TEST_F(LayersTest, UnknownNamesAndNumbers) {
    EXPECT_EQ(Layers::NameToLayer("Nope"), -1);
    EXPECT_EQ(Layers::NameToLayer(""), -1);
    EXPECT_EQ(Layers::Define(""), -1);
    // 3 is in range but has no name; -1 and 32 lie just outside the range.
    EXPECT_EQ(Layers::LayerToName(3), "");
    EXPECT_EQ(Layers::LayerToName(-1), "");
    EXPECT_EQ(Layers::LayerToName(32), "");
}

TEST_F(LayersTest, DefiningPastTheLastNumberFails) {
    for (int i = Layers::FirstUserLayer; i < Layers::Count; ++i)
        EXPECT_EQ(Layers::Define("layer" + std::to_string(i)), i);
    EXPECT_EQ(Layers::Define("one too many"), -1);
    EXPECT_EQ(Layers::NameToLayer("one too many"), -1);
    Layers::Reset();
    EXPECT_EQ(Layers::NameToLayer("layer8"), -1);
    EXPECT_EQ(Layers::Define("again"), Layers::FirstUserLayer);
}

TEST_F(LayersTest, MaskContainsExactlyItsLayers) {
    int character = Layers::Define("Character");
    LayerMask mask = LayerMask::FromNames({"Character", "Water", "Unknown"});
    // The unknown name adds no bit.
    EXPECT_EQ(mask.value, (1 << character) | (1 << 4));
    // Runs one step past both ends, where a shift would be undefined, so Contains has to check the
    // range first.
    for (int layer = -1; layer <= 32; ++layer)
        EXPECT_EQ(mask.Contains(layer), layer == character || layer == 4) << layer;
    EXPECT_EQ(LayerMask::FromNames(std::vector<std::string>{"Character"}),
              LayerMask::FromLayer(character));
}

TEST_F(LayersTest, TopLayerUsesTheSignBitSafely) {
    LayerMask top = LayerMask::FromLayer(31);
    EXPECT_TRUE(top.Contains(31));
    EXPECT_FALSE(top.Contains(30));
    // Bit 31 makes the signed value negative, so testing a masked bit with "> 0" would miss this
    // layer.
    EXPECT_LT(top.value, 0);
    EXPECT_EQ(LayerMask::FromLayer(32).value, 0);
    EXPECT_EQ(LayerMask::FromLayer(-1).value, 0);
}

}  // namespace
