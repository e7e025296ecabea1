// AnimationTexture: the KTX 1.1 header is fixed for these textures, so reading checks every
// field of it rather than interpreting other layouts.
#include "platform/render/AnimationTexture.h"

#include <array>
#include <cstdio>
#include <fstream>

#include "platform/render/HalfFloat.h"

namespace {

constexpr std::array<std::uint8_t, 12> Identifier{0xAB, 0x4B, 0x54, 0x58, 0x20, 0x31,
                                                  0x31, 0xBB, 0x0D, 0x0A, 0x1A, 0x0A};
// Stored as a native integer: a file of the opposite byte order reads as 0x01020304 and is refused
// by Load.
constexpr std::uint32_t Endianness = 0x04030201u;
constexpr std::uint32_t GlHalfFloat = 0x140B, GlRgba = 0x1908, GlRgba16F = 0x881A;
// Larger than any texture a vertex count or clip gives; keeps a damaged size from asking
// for gigabytes.
constexpr std::uint32_t MaxSide = 16384;

// Thirteen 32-bit fields without padding, in the order of the file, so the 52 bytes after the
// identifier are read and written as one block.
struct Header {
    std::uint32_t endianness, glType, glTypeSize, glFormat, glInternalFormat, glBaseInternalFormat,
        pixelWidth, pixelHeight, pixelDepth, arrayElements, faces, mipmapLevels, keyValueBytes;
};

}  // namespace

// Four half floats per texel, all zero at first. The sides are widened before they are multiplied,
// so the product is not computed in int.
AnimationTexture::AnimationTexture(int w, int h)
    : width(w),
      height(h),
      texels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0) {}

glm::vec4 AnimationTexture::Get(int x, int y) const {
    // Rows follow one another from y = 0. With width 8, texel (3, 2) starts at (2 * 8 + 3) * 4 =
    // 76 and takes values 76 to 79. x must be below width and y below height, neither negative.
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(x)) *
                           4;
    return {HalfFloat::ToFloat(texels[at]), HalfFloat::ToFloat(texels[at + 1]),
            HalfFloat::ToFloat(texels[at + 2]), HalfFloat::ToFloat(texels[at + 3])};
}

// Values are stored at half precision, so Get may return a slightly different number.
void AnimationTexture::Set(int x, int y, glm::vec4 v) {
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(x)) *
                           4;
    for (int c = 0; c < 4; ++c)
        texels[at + static_cast<std::size_t>(c)] = HalfFloat::FromFloat(v[c]);
}

// out is assigned only after the last read has succeeded; on failure it keeps its earlier content
// and error tells why.
bool AnimationTexture::Load(const std::string& file, AnimationTexture& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file;
        return false;
    }
    std::array<std::uint8_t, 12> id{};
    Header h{};
    in.read(reinterpret_cast<char*>(id.data()), id.size());
    in.read(reinterpret_cast<char*>(&h), sizeof h);
    // A read past the end leaves the stream failed, so one test covers both reads.
    if (!in || id != Identifier) {
        error = file + " is not a KTX 1.1 file";
        return false;
    }
    if (h.endianness != Endianness || h.glType != GlHalfFloat || h.glTypeSize != 2 ||
        h.glFormat != GlRgba || h.glInternalFormat != GlRgba16F ||
        h.glBaseInternalFormat != GlRgba || h.pixelDepth != 0 || h.arrayElements != 0 ||
        h.faces != 1 || h.mipmapLevels != 1) {
        error = file + " is not a texture of four 16-bit floats with one level";
        return false;
    }
    // Tested before made allocates its texels; the limit also keeps both sides within int.
    if (h.pixelWidth == 0 || h.pixelHeight == 0 || h.pixelWidth > MaxSide ||
        h.pixelHeight > MaxSide) {
        error = file + " has an unusable size";
        return false;
    }
    // Skips the metadata block, whose length the header gives; Save writes none.
    in.seekg(h.keyValueBytes, std::ios::cur);
    std::uint32_t imageSize = 0;
    in.read(reinterpret_cast<char*>(&imageSize), sizeof imageSize);
    AnimationTexture made(static_cast<int>(h.pixelWidth), static_cast<int>(h.pixelHeight));
    const std::size_t bytes = made.texels.size() * sizeof(std::uint16_t);
    // The size must match exactly: a 4 by 2 texture has 32 values, so 64 bytes.
    if (!in || imageSize != bytes) {
        error = file + " is cut short or its image size is wrong";
        return false;
    }
    in.read(reinterpret_cast<char*>(made.texels.data()), static_cast<std::streamsize>(bytes));
    if (!in) {
        error = file + " is cut short";
        return false;
    }
    out = std::move(made);
    return true;
}

// The inner scope closes the file before the failure path below removes it.
bool AnimationTexture::Save(const std::string& file, std::string& error) const {
    {
        std::ofstream outFile(file, std::ios::binary | std::ios::trunc);
        if (outFile) {
            Header h{Endianness,
                     GlHalfFloat,
                     2,
                     GlRgba,
                     GlRgba16F,
                     GlRgba,
                     static_cast<std::uint32_t>(width),
                     static_cast<std::uint32_t>(height),
                     0,
                     0,
                     1,
                     1,
                     0};
            const auto imageSize =
                static_cast<std::uint32_t>(texels.size() * sizeof(std::uint16_t));
            outFile.write(reinterpret_cast<const char*>(Identifier.data()), Identifier.size());
            outFile.write(reinterpret_cast<const char*>(&h), sizeof h);
            outFile.write(reinterpret_cast<const char*>(&imageSize), sizeof imageSize);
            outFile.write(reinterpret_cast<const char*>(texels.data()), imageSize);
            // Pushes buffered bytes out now, so a failed write shows in the stream's state before
            // success is reported.
            outFile.flush();
            if (outFile) return true;
        }
    }
    // Keeps a half-written file from being left behind for a later Load.
    std::remove(file.c_str());
    error = "cannot write " + file;
    return false;
}
