// The sizes and names every baker shares, and what each baker's samples hold, checked
// against the model posed on the CPU.
#include "tools/TextureBakerBase.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BakeFixture.h"
#include "platform/render/HalfFloat.h"
#include "tools/AnimationClipTextureBaker.h"
#include "tools/AnimationTextureBaker.h"
#include "tools/AnimatorTextureBaker.h"
#include "tools/CpuInfoTexGen.h"

namespace {

// Checks the bakers from the size rules up to whole textures. Each row of a baked texture is one
// moment of a clip and each column one vertex of the merged mesh, so the tests pose the same model
// at the row's time and compare vertex by vertex. All bakers run on one CPU kernel, which lets
// their textures be compared exactly. The last test covers what the layout rests on: a vertex
// keeps its number in every pose.
TEST(TextureBakerSizes, RowsHoldTwentySamplesASecondAndColumnsEveryVertex) {
    struct Case {
        float length;
        int rows;
    };
    // (int)(length / 0.05) rounded up to a power of two; under one step gives no rows.
    for (const Case& c : std::vector<Case>{{1.0f, 32},
                                           {1.2f, 32},
                                           {0.05f, 1},
                                           {0.1f, 2},
                                           {0.15f, 4},
                                           {3.2f, 64},
                                           {0.049f, 0},
                                           {0.0f, 0},
                                           {-1.0f, 0}}) {
        SCOPED_TRACE(c.length);
        // 1.0 s is 20 steps and 1.2 s is 24, and both round up to 32; 0.15 s is 3 steps and
        // becomes 4. Zero and negative lengths must end at 0 and not be rounded up to 1.
        EXPECT_EQ(TextureBakerBase::Rows(c.length), c.rows);
    }
    struct Columns {
        int vertices;
        int columns;
    };
    for (const Columns& c :
         std::vector<Columns>{{600, 1024}, {1, 1}, {512, 512}, {513, 1024}, {0, 0}}) {
        SCOPED_TRACE(c.vertices);
        // An exact power of two stays as it is, so 512 remains 512 while 513 doubles to 1024. No
        // vertices give no columns.
        EXPECT_EQ(TextureBakerBase::Columns(c.vertices), c.columns);
    }
}

class TextureBakerTest : public BakeFixture {
protected:
    // Bakers only borrow it through infoTexGen, which each test sets before baking.
    CpuInfoTexGen kernel;
};

TEST_F(TextureBakerTest, TheAnimatorBakerWritesEachSampleOfEachClipAsTheModelIsPosed) {
    SceneObject* model = Make("templates/Waver");
    ASSERT_NE(model, nullptr);
    const int vertices = MergedShapeMesh(*model).VertexCount();
    ASSERT_EQ(vertices, 48);  // two boxes of 24 welded corners (one per face corner)
    auto* baker = model->AddBehaviour<AnimatorTextureBaker>();
    baker->infoTexGen = &kernel;
    ASSERT_TRUE(baker->Bake()) << baker->error;
    ASSERT_EQ(baker->baked.size(), 2u);

    const auto& wave = baker->baked[0];
    EXPECT_EQ(wave.clipName, "Wave");
    EXPECT_EQ(wave.frames, 32);
    EXPECT_EQ(wave.position->name, "Waver.Wave.posTex");
    EXPECT_EQ(wave.normal->name, "Waver.Wave.normTex");
    EXPECT_EQ(wave.tangent->name, "Waver.Wave.tangentTex");
    for (const RenderTexture* t : {wave.position.get(), wave.normal.get(), wave.tangent.get()}) {
        // 48 vertices round up to 64 columns, which leaves columns 48 to 63 unused.
        EXPECT_EQ(t->Width(), 64);
        EXPECT_EQ(t->Height(), 32);
        EXPECT_EQ(t->Format(), RenderTextureFormat::ARGBHalf);
        EXPECT_EQ(t->Depth(), 0);
        EXPECT_TRUE(t->enableRandomWrite);
    }
    EXPECT_EQ(baker->baked[1].frames, 8);  // the 0.3 s lift: 6 steps

    // The first and last rows, the middle one and one in between.
    for (int row : {0, 7, 16, 31}) {
        SCOPED_TRACE(row);
        // Row r stands for the time r / 32 of the clip: row 16 is the half and row 31 is 0.96875.
        // The end of the clip, 1.0, has no row of its own.
        const ScratchMesh posed = PosedAt(*model, "Wave", row / 32.0f);
        for (int v = 0; v < vertices; ++v) {
            const auto at = static_cast<std::size_t>(v);
            for (int c = 0; c < 3; ++c) {
                // The texture stores half floats, so the posed value is rounded the same way and
                // the two can be compared without a tolerance.
                ASSERT_EQ(wave.position->Get(v, row)[c], HalfFloat::Round(posed.vertices[at][c]));
                ASSERT_EQ(wave.normal->Get(v, row)[c], HalfFloat::Round(posed.normals[at][c]));
                ASSERT_EQ(wave.tangent->Get(v, row)[c], HalfFloat::Round(posed.tangents[at][c]));
            }
            // Positions carry w = 1 as points and normals w = 0 as directions. It also tells a
            // used column from an empty one, whose w is 0 in the position texture.
            ASSERT_EQ(wave.position->Get(v, row).w, 1.0f);
            ASSERT_EQ(wave.normal->Get(v, row).w, 0.0f);
        }
        // Columns past the last vertex stay transparent black.
        EXPECT_EQ(wave.position->Get(vertices, row), glm::vec4(0.0f));
        EXPECT_EQ(wave.position->Get(63, row), glm::vec4(0.0f));
    }
    // The arm really moves between samples: the texture is not one pose repeated.
    EXPECT_NE(wave.position->Get(30, 0), wave.position->Get(30, 16));
    EXPECT_EQ(model->GetComponent<Animator>()->speed, 1.0f);  // put back after the bake
}

TEST_F(TextureBakerTest, TheThreeBakersSampleTheSameRowsAndNameTheirTangentsAsTheirOwn) {
    SceneObject* model = Make("templates/Waver");
    ASSERT_NE(model, nullptr);
    auto* byAnimator = model->AddBehaviour<AnimatorTextureBaker>();
    auto* byAnimation = model->AddBehaviour<AnimationTextureBaker>();
    auto* byClip = model->AddBehaviour<AnimationClipTextureBaker>();
    for (TextureBakerBase* b : std::vector<TextureBakerBase*>{byAnimator, byAnimation, byClip})
        b->infoTexGen = &kernel;
    ASSERT_TRUE(byAnimator->Bake());
    ASSERT_TRUE(byAnimation->Bake());
    // This baker works from its own clip list, which Reset fills from the model; it has to run
    // before BakeTexture.
    ASSERT_TRUE(byClip->Reset());
    ASSERT_EQ(byClip->clips.size(), 2u);
    EXPECT_EQ(byClip->clips[0]->name, "Wave");
    byClip->clips.pop_back();  // the command bakes what the list holds
    ASSERT_TRUE(byClip->BakeTexture());
    ASSERT_EQ(byClip->baked.size(), 1u);
    EXPECT_EQ(byAnimation->baked[0].tangent->name, "Waver.Wave.tangentTex");
    // The clip baker ends its tangent names in tanTex where the animation baker uses tangentTex,
    // so a lookup by name depends on which baker ran.
    EXPECT_EQ(byClip->baked[0].tangent->name, "Waver.Wave.tanTex");
    // Compares whole textures, unused columns included, so the bakers must agree on both the times
    // they sample and the order of vertices.
    EXPECT_EQ(byAnimator->baked[0].position->Texels(), byAnimation->baked[0].position->Texels());
    EXPECT_EQ(byAnimator->baked[0].position->Texels(), byClip->baked[0].position->Texels());
    EXPECT_EQ(byAnimator->baked[0].tangent->Texels(), byClip->baked[0].tangent->Texels());
}

TEST_F(TextureBakerTest, ModelsThatCannotBeBakedAreRefusedWithWhatIsMissing) {
    struct Case {
        const char* model;
        const char* says;
    };
    for (const Case& c :
         std::vector<Case>{{"templates/Statue", "Statue has no Animator"},
                           {"templates/Mute", "Mute's Animator has no clips"},
                           {"templates/Blinker", "the clip Blink of Blinker lasts 0.04"}}) {
        SCOPED_TRACE(c.model);
        SceneObject* model = Make(c.model);
        ASSERT_NE(model, nullptr);
        auto* animator = model->AddBehaviour<AnimatorTextureBaker>();
        auto* clip = model->AddBehaviour<AnimationClipTextureBaker>();
        auto* animation = model->AddBehaviour<AnimationTextureBaker>();
        // Each baker has a kernel, so the refusals below can only come from the model.
        animator->infoTexGen = clip->infoTexGen = animation->infoTexGen = &kernel;
        EXPECT_FALSE(animator->CanBake());
        EXPECT_FALSE(animator->Bake());
        EXPECT_FALSE(animation->Bake());
        // Either step may refuse: BakeTexture runs only if Reset succeeded, and the error checked
        // below must be set in both cases.
        EXPECT_FALSE(clip->Reset() && clip->BakeTexture());
        for (TextureBakerBase* b : std::vector<TextureBakerBase*>{animator, clip, animation}) {
            // The same words are expected from all three bakers, whichever step stopped them.
            EXPECT_NE(b->error.find(c.says), std::string::npos) << b->error;
            // A model with one good clip and one too short gets nothing, not half a bake.
            EXPECT_TRUE(b->baked.empty());
        }
    }
}

TEST_F(TextureBakerTest, TheMergedMeshKeepsItsTopologyFromPoseToPose) {
    SceneObject* model = Make("templates/Waver");
    ASSERT_NE(model, nullptr);
    // PosedAt returns a mesh by value, so posing the model again below does not change this one.
    const ScratchMesh rest = PosedAt(*model, "Wave", 0.0f);
    const ScratchMesh raised = PosedAt(*model, "Wave", 0.5f);
    // Column v must mean the same vertex in every row; a change in the triangles between poses
    // would break that.
    EXPECT_EQ(rest.triangles, raised.triangles);
    ASSERT_EQ(rest.colors.size(), 48u);
    // The first and last vertices show the merge order: the red box comes first, then the
    // half-transparent blue one.
    EXPECT_EQ(rest.colors[0], glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(rest.colors[47], glm::vec4(0, 0, 1, 0.5f));
    // The arm's tip: at rest along +x, at the top of the wave turned 60 degrees up.
    float restTip = -1.0f, raisedTipY = -1.0f;
    // Vertices 24 to 47 are the second box, the arm, after the 24 of the first.
    for (std::size_t i = 24; i < 48; ++i) {
        restTip = std::max(restTip, rest.vertices[i].x);
        raisedTipY = std::max(raisedTipY, raised.vertices[i].y);
    }
    EXPECT_NEAR(restTip, 1.5f, 1e-5f);
    EXPECT_GT(raisedTipY, 0.8f);
    // Posing must turn the normals and tangents without stretching them: unit length, and still at
    // right angles.
    for (std::size_t i = 0; i < raised.normals.size(); ++i) {
        EXPECT_NEAR(glm::length(raised.normals[i]), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(raised.normals[i], raised.tangents[i]), 0.0f, 1e-5f);
    }
}

}  // namespace
