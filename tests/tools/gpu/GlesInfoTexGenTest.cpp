// The baking kernel on an OpenGL ES 3.1 context: what it wrote, read back, is the model
// posed on the CPU within the precision of a half float. Skips where no such context exists.
#include "tools/gl/GlesInfoTexGen.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "../BakeFixture.h"
#include "tools/AnimatorTextureBaker.h"
#include "tools/ComputeBuffer.h"
#include "tools/CpuInfoTexGen.h"
#include "tools/VertInfo.h"
#include "tools/gl/GlesComputeContext.h"

namespace {

// Half floats carry 11 significant bits: a value and its rounding differ by at most one
// step of 2^-10 of its size (2^-24 near zero), whichever way the driver rounds.
bool WithinHalf(float gpu, float cpu) {
    const float step = std::max(std::abs(cpu) * 0x1p-10f, 0x1p-24f);
    return std::abs(gpu - cpu) <= step;
}

class GlesInfoTexGenTest : public BakeFixture {
protected:
    void SetUp() override {
        std::string why;
        if (!context.Open(why)) GTEST_SKIP() << why;
        ASSERT_TRUE(kernel.Init(why)) << why;
    }
    GlesComputeContext context;
    GlesInfoTexGen kernel;
};

TEST_F(GlesInfoTexGenTest, TheShippedShadowReadsBackAsTheCpuPosedMesh) {
    Root(ANGLERS_CONTENT_DIR);
    SceneObject* model = Make("templates/shadows/ShadowModel");
    ASSERT_NE(model, nullptr);
    auto* baker = model->AddBehaviour<AnimatorTextureBaker>();
    baker->infoTexGen = &kernel;
    unsigned x = 0, y = 0, z = 0;
    kernel.GetKernelThreadGroupSizes(kernel.FindKernel("CSMain"), x, y, z);
    EXPECT_EQ(x * y * z, 64u);
    ASSERT_TRUE(baker->Bake()) << baker->error;
    ASSERT_EQ(baker->baked.size(), 1u);
    const auto& swim = baker->baked[0];
    const int vertices = baker->mesh.VertexCount();
    ASSERT_EQ(swim.position->Width(), 1024);
    ASSERT_EQ(swim.position->Height(), 32);
    int checked = 0;
    for (int row = 0; row < 32; ++row) {
        const ScratchMesh posed = PosedAt(*model, "Swim", row / 32.0f);
        for (int v = 0; v < 1024; ++v) {
            const glm::vec4 p = swim.position->Get(v, row), n = swim.normal->Get(v, row),
                            t = swim.tangent->Get(v, row);
            if (v >= vertices) {
                ASSERT_EQ(p, glm::vec4(0.0f)) << "column " << v;
                continue;
            }
            const auto at = static_cast<std::size_t>(v);
            for (int c = 0; c < 3; ++c) {
                ASSERT_TRUE(WithinHalf(p[c], posed.vertices[at][c])) << row << " " << v;
                ASSERT_TRUE(WithinHalf(n[c], posed.normals[at][c])) << row << " " << v;
                ASSERT_TRUE(WithinHalf(t[c], posed.tangents[at][c])) << row << " " << v;
            }
            ASSERT_EQ(p.w, 1.0f);
            ASSERT_EQ(n.w, 0.0f);
            ++checked;
        }
    }
    EXPECT_EQ(checked, 32 * vertices);
}

TEST_F(GlesInfoTexGenTest, ThreadsPastTheRecordsWriteNothing) {
    // Fewer records than the texture has rows: the rows without records stay cleared.
    SceneObject* model = Make("templates/Waver");
    ASSERT_NE(model, nullptr);
    RenderTexture pos(64, 32, 0, RenderTextureFormat::ARGBHalf),
        norm(64, 32, 0, RenderTextureFormat::ARGBHalf),
        tan(64, 32, 0, RenderTextureFormat::ARGBHalf);
    for (RenderTexture* t : {&pos, &norm, &tan}) t->Create();
    std::vector<VertInfo> records(48 * 3, VertInfo{{1, 2, 3}, {0, 1, 0}, {1, 0, 0}});
    ComputeBuffer buffer(static_cast<int>(records.size()), 36);
    buffer.SetData(records);
    const int k = kernel.FindKernel("CSMain");
    kernel.SetInt("VertCount", 48);
    kernel.SetBuffer(k, "Info", buffer);
    kernel.SetTexture(k, "OutPosition", pos);
    kernel.SetTexture(k, "OutNormal", norm);
    kernel.SetTexture(k, "OutTangent", tan);
    kernel.Dispatch(k, 48 / 8 + 1, 32 / 8 + 1, 1);
    EXPECT_EQ(pos.Get(47, 2), glm::vec4(1, 2, 3, 1));
    EXPECT_EQ(pos.Get(47, 3), glm::vec4(0.0f));
    EXPECT_EQ(pos.Get(48, 0), glm::vec4(0.0f));
    EXPECT_EQ(tan.Get(0, 0), glm::vec4(1, 0, 0, 0));
}

}  // namespace
