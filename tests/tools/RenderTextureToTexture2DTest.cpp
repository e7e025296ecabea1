// Reading render textures back: the format table, the warning for the rest, the texels.
#include "tools/RenderTextureToTexture2D.h"

#include <sstream>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Converts render textures of several formats on the CPU and checks the resulting format, size,
// warning text and bytes. Warnings go through a static stream pointer, so a small scoped object
// points it at a string of its own for one conversion and clears it afterwards. The second half
// checks that texels keep their place and that channel order follows the target format.
struct Listen {
    Listen() { RenderTextureToTexture2D::warnings = &said; }
    // The pointer is static and would otherwise outlive the string stream it points to.
    ~Listen() { RenderTextureToTexture2D::warnings = nullptr; }
    std::ostringstream said;
};

TEST(RenderTextureToTexture2D, PicksTheMatchingFormatAndWarnsAboutTheOthers) {
    struct Case {
        RenderTextureFormat from;
        TextureFormat to;
        bool warns;
    };
    for (const Case& c :
         std::vector<Case>{{RenderTextureFormat::ARGB32, TextureFormat::ARGB32, false},
                           {RenderTextureFormat::ARGBHalf, TextureFormat::RGBAHalf, false},
                           {RenderTextureFormat::ARGBFloat, TextureFormat::RGBAFloat, false},
                           {RenderTextureFormat::ARGBInt, TextureFormat::RGBA32, false},
                           {RenderTextureFormat::RHalf, TextureFormat::ARGB32, true},
                           {RenderTextureFormat::Depth, TextureFormat::ARGB32, true},
                           {RenderTextureFormat::RGB565, TextureFormat::ARGB32, true}}) {
        SCOPED_TRACE(static_cast<int>(c.from));
        // One per row, so the text holds only this conversion's warning.
        Listen listen;
        // Width and height differ, so swapping them would show.
        RenderTexture rt(4, 2, 0, c.from);
        rt.Create();
        const Texture2D t = RenderTextureToTexture2D::Convert(rt);
        EXPECT_EQ(t.Format(), c.to);
        EXPECT_EQ(t.Width(), 4);
        EXPECT_EQ(t.Height(), 2);
        EXPECT_EQ(t.MipmapCount(), 1);
        // Convert fills the texels but leaves applying them to the caller.
        EXPECT_FALSE(t.Applied());
        // The whole text is compared, newline included, so a second warning would fail as well.
        EXPECT_EQ(listen.said.str(), c.warns ? "Unsuported RenderTextureFormat.\n" : "");
        EXPECT_EQ(RenderTexture::active, nullptr);
    }
}

TEST(RenderTextureToTexture2D, ReadsEveryTexelInTheLayoutOfItsFormat) {
    RenderTexture half(3, 2, 0, RenderTextureFormat::ARGBHalf);
    half.Create();
    half.Set(2, 1, {0.1f, -2.0f, 1000.25f, 1.0f});
    const Texture2D t = RenderTextureToTexture2D::Convert(half);
    // Compared with what the render texture holds, not with the literals: 0.1 has no exact half
    // either and was rounded when set.
    EXPECT_EQ(t.GetPixel(2, 1), half.Get(2, 1));
    EXPECT_EQ(t.GetPixel(0, 0), glm::vec4(0.0f));
    // 1000.25 is no half: the render texture rounded it as the GPU would, to 1000 (ties even).
    EXPECT_EQ(t.GetPixel(2, 1).z, 1000.0f);

    // Alpha first in ARGB32, last in RGBA32 (the integer format's read).
    RenderTexture bytes(1, 1, 0, RenderTextureFormat::ARGB32);
    bytes.Create();
    bytes.Set(0, 0, {1.0f, 0.0f, 0.0f, 0.2f});
    const Texture2D argb = RenderTextureToTexture2D::Convert(bytes);
    // Alpha 0.2 becomes 0.2 * 255 = 51 and stands before red's 255.
    EXPECT_EQ(argb.RawTextureData(), (std::vector<std::uint8_t>{51, 255, 0, 0}));
    RenderTexture ints(1, 1, 0, RenderTextureFormat::ARGBInt);
    ints.Create();
    ints.Set(0, 0, {1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(RenderTextureToTexture2D::Convert(ints).RawTextureData(),
              (std::vector<std::uint8_t>{255, 0, 0, 255}));
}

}  // namespace
