// Material property blocks, shader property ids and renderer bounds.
#include <gtest/gtest.h>

#include "platform/math/Quaternion.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

TEST(Shader, PropertyIdsAreStableAndNamed) {
    int additive = Shader::PropertyToID("_Additive");
    int time = Shader::PropertyToID("_AnimateTime");
    EXPECT_NE(additive, time);
    // The same name gives the same id, so an id can be looked up once and kept.
    EXPECT_EQ(Shader::PropertyToID("_Additive"), additive);
    EXPECT_EQ(Shader::PropertyName(time), "_AnimateTime");
    // Ids that were not handed out, negative or far too large, give an empty name and do not index
    // out of range.
    EXPECT_EQ(Shader::PropertyName(-1), "");
    EXPECT_EQ(Shader::PropertyName(1 << 30), "");
}

TEST(MaterialPropertyBlock, ReadChangeWriteBackThroughARenderer) {
    const int additive = Shader::PropertyToID("_Additive");
    const int tint = Shader::PropertyToID("_Color");
    Scene scene("test");
    auto* renderer = scene.CreateObject("Lock")->AddBehaviour<MeshRenderer>();
    MaterialPropertyBlock block;
    // Copies the renderer's properties into the caller's block; with none set, the block is left
    // empty.
    renderer->GetPropertyBlock(block);
    EXPECT_TRUE(block.IsEmpty());
    // A missing property reads as 0, so GetFloat cannot tell it from one that was set to 0.
    EXPECT_FLOAT_EQ(block.GetFloat(additive), 0.0f);

    block.SetFloat(additive, 0.6f);
    block.SetColor(tint, {1, 0, 0, 1});
    renderer->SetPropertyBlock(block);
    block.SetFloat(additive, 0.0f);  // the renderer keeps its own copy
    EXPECT_FLOAT_EQ(renderer->PropertyBlock().GetFloat(additive), 0.6f);

    MaterialPropertyBlock readBack;
    renderer->GetPropertyBlock(readBack);
    EXPECT_FLOAT_EQ(readBack.GetFloat(additive), 0.6f);
    EXPECT_EQ(readBack.GetColor(tint), glm::vec4(1, 0, 0, 1));
    readBack.SetFloat(additive, 0.2f);  // overwrite, not append
    // Still the two from before, _Additive and _Color.
    EXPECT_EQ(readBack.Properties().size(), 2u);
    // Setting an empty block is the way to remove the overrides: the renderer then counts as
    // having none.
    renderer->SetPropertyBlock(MaterialPropertyBlock{});
    EXPECT_FALSE(renderer->HasPropertyBlock());
}

TEST(MeshRenderer, WorldBoundsFollowTheTransform) {
    Scene scene("test");
    auto* renderer = scene.CreateObject("Crate")->AddBehaviour<MeshRenderer>();
    renderer->size = {2, 1, 4};
    renderer->offset = {0, 0.5f, 0};
    renderer->transform()->localPosition = {10, 0, 0};
    // A quarter turn about y swaps the x and z extents, so the local size (2, 1, 4) becomes (4, 1,
    // 2) in the world. The offset lies on the axis of rotation and is unchanged, which puts the
    // centre at (10, 0.5, 0).
    renderer->transform()->localRotation = Quaternion::Euler(0, 90, 0);
    Bounds b = renderer->WorldBounds();
    EXPECT_NEAR(b.center.x, 10.0f, 1e-5f);
    EXPECT_NEAR(b.center.y, 0.5f, 1e-5f);
    EXPECT_NEAR(b.size.x, 4.0f, 1e-5f);
    EXPECT_NEAR(b.size.z, 2.0f, 1e-5f);
}

TEST(Bounds, MinMaxContainsAndEncapsulate) {
    Bounds b = Bounds::MinMax({-1, 0, 2}, {1, 4, 6});
    // The centre is half the sum of the corners, and the extents are half the size: (2, 4, 4)
    // gives (1, 2, 2).
    EXPECT_EQ(b.center, glm::vec3(0, 2, 4));
    EXPECT_EQ(b.Extents(), glm::vec3(1, 2, 2));
    // The faces belong to the box, so its own corner is inside.
    EXPECT_TRUE(b.Contains({1, 4, 6}));
    EXPECT_FALSE(b.Contains({1.01f, 4, 6}));
    // Grows the box just far enough to take in the point: x now runs from -3 to 1, while y and z
    // already reached it.
    b.Encapsulate(glm::vec3(-3, 0, 2));
    EXPECT_EQ(b.Min(), glm::vec3(-3, 0, 2));
    // Touching counts as intersecting: this box spans y from 4 to 6 and shares the plane y = 4
    // with b. The next one spans 6 to 8 and leaves a gap.
    EXPECT_TRUE(b.Intersects(Bounds({0, 5, 4}, {2, 2, 2})));
    EXPECT_FALSE(b.Intersects(Bounds({0, 7, 4}, {2, 2, 2})));
}
