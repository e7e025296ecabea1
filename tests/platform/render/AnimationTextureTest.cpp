// Half floats and the baked texture files: bits survive the trip, damaged files are refused.
#include "platform/render/AnimationTexture.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/HalfFloat.h"
#include "tests/platform/TempDirectory.h"

namespace {

TEST(HalfFloat, RoundsToTheNearestHalfWithTiesToEven) {
    // The expected value is held as bits, since 0.0 and -0.0 compare equal as floats and a lost
    // sign would go unnoticed.
    struct Case {
        float value;
        std::uint16_t half;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // The ties lie midway between two halves. 1 + 2^-11 is between 0x3C00 and 0x3C01 and goes to
    // the even 0x3C00; 1 + 1.5 * 2^-10 is between 0x3C01 and 0x3C02 and goes up to 0x3C02. 65520
    // is midway between 65504 and 65536, which a half cannot hold, so it becomes infinity.
    for (const Case& c : std::vector<Case>{{0.0f, 0x0000},
                                           {-0.0f, 0x8000},
                                           {1.0f, 0x3C00},
                                           {-2.0f, 0xC000},
                                           {65504.0f, 0x7BFF},
                                           {65520.0f, 0x7C00},  // rounds up past the largest
                                           {1e6f, 0x7C00},
                                           {-inf, 0xFC00},
                                           {1.0f + 0x1p-11f, 0x3C00},    // tie, even stays
                                           {1.0f + 0x1.8p-10f, 0x3C02},  // tie, odd goes up
                                           {0x1p-24f, 0x0001},           // smallest subnormal
                                           {0x1p-25f, 0x0000},           // tie to even zero
                                           {0x1.8p-24f, 0x0002},
                                           {6.1035156e-05f, 0x0400}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(HalfFloat::FromFloat(c.value), c.half);
    }
    // NaN equals nothing, itself included, and has many bit patterns, so it cannot be a row in the
    // table.
    EXPECT_TRUE(std::isnan(HalfFloat::ToFloat(HalfFloat::FromFloat(std::nanf("")))));
}

TEST(HalfFloat, EveryHalfComesBackAsItself) {
    // The counter is wider than a half on purpose: a 16-bit one would wrap from 0xFFFF to 0 and
    // the loop would not end.
    for (std::uint32_t bits = 0; bits <= 0xFFFF; ++bits) {
        const auto half = static_cast<std::uint16_t>(bits);
        const float f = HalfFloat::ToFloat(half);
        if (std::isnan(f)) continue;
        // Stops at the first mismatch, as one mistake in the conversion could otherwise print
        // thousands of failures.
        ASSERT_EQ(HalfFloat::FromFloat(f), half) << std::hex << bits;
    }
}

TEST(AnimationTexture, SavesAndLoadsItsTexelsBitForBit) {
    TempDirectory dir;
    AnimationTexture texture(3, 2);
    // (2, 1) is the last texel of a 3 by 2 texture, and the raw write below changes the first
    // half, so both ends of the data are covered. Of these four values only 0.1 is not exact as a
    // half, hence the Round in the check further down.
    texture.Set(2, 1, {0.1f, -7.25f, 1000.0f, 1.0f});
    texture.Texels()[0] = 0x7BFF;
    const std::string file = (dir.path / "t.ktx").string();
    std::string error;
    ASSERT_TRUE(texture.Save(file, error)) << error;
    AnimationTexture loaded;
    ASSERT_TRUE(AnimationTexture::Load(file, loaded, error)) << error;
    EXPECT_EQ(loaded.Width(), 3);
    EXPECT_EQ(loaded.Height(), 2);
    EXPECT_EQ(loaded.Texels(), texture.Texels());
    EXPECT_EQ(loaded.Get(2, 1), glm::vec4(HalfFloat::Round(0.1f), -7.25f, 1000.0f, 1.0f));
    // Save does not create folders; it returns false.
    EXPECT_FALSE(texture.Save((dir.path / "no/such/folder/t.ktx").string(), error));
}

TEST(AnimationTexture, RefusesFilesItCannotUseAndKeepsWhatItHad) {
    TempDirectory dir;
    const std::string good = (dir.path / "good.ktx").string();
    std::string error;
    ASSERT_TRUE(AnimationTexture(4, 4).Save(good, error));
    std::ifstream in(good, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration. The stream is
    // binary so that no byte is translated.
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    struct Case {
        const char* name;
        std::string bytes;
        const char* says;
    };
    // Damaged copies of a good file differ from it in one header field, so the refusal can be
    // pinned on that field.
    std::string wrongType = bytes, hugeSize = bytes;
    wrongType[16] = 0x06;  // glType: unsigned bytes
    // The width is stored with its low byte first: clearing byte 36 removes the 4, and 0x40 in
    // byte 39 is the top byte. Times 4 rows of 8-byte texels that is 2^35 bytes, which a 32-bit
    // product would turn into 0, so the size itself has to be checked.
    hugeSize[36] = 0;      // pixelWidth: 0x40000000
    hugeSize[39] = 0x40;
    // Cutting 9 bytes takes one 8-byte texel and a part of the next, and leaves the header whole.
    for (const Case& c : std::vector<Case>{{"cut", bytes.substr(0, bytes.size() - 9), "cut short"},
                                           {"empty", "", "not a KTX"},
                                           {"png", "\x89PNG\r\n\x1a\n", "not a KTX"},
                                           {"type", wrongType, "four 16-bit floats"},
                                           {"size", hugeSize, "unusable size"}}) {
        SCOPED_TRACE(c.name);
        const std::string file = (dir.path / c.name).string();
        std::ofstream(file, std::ios::binary) << c.bytes;
        // Starts at 1 by 1, unlike the 4 by 4 of the good file, so a failed load that had already
        // changed its target would show in the width.
        AnimationTexture kept(1, 1);
        EXPECT_FALSE(AnimationTexture::Load(file, kept, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(kept.Width(), 1);
    }
    AnimationTexture none;
    EXPECT_FALSE(AnimationTexture::Load((dir.path / "missing").string(), none, error));
}

}  // namespace
