// GlyphAtlas: the game's font as signed-distance glyphs in one single-channel picture,
// so text of every size is drawn crisp from the same atlas. Glyphs are made on first
// use (the ASCII set at load), which is the only time the atlas allocates; the GL
// renderer uploads the picture when it changed. The font file is read at run time from
// the system's fonts.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

class GlyphAtlas {
public:
    struct Glyph {
        glm::vec2 uvMin{0.0f}, uvMax{0.0f};
        // In font pixels at BakeSize, y up from the baseline: the quad's corners.
        glm::vec2 quadMin{0.0f}, quadMax{0.0f};
        float advance = 0.0f;
    };

    static constexpr int BakeSize = 48;  // pixels per em of the distance field
    static constexpr int Padding = 6;    // distance field margin around each glyph
    static constexpr int AtlasSize = 1024;

    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The first of the usual places that holds DejaVu Sans; empty when none does.
    static std::string FindSystemFont();
    // False with a reason when the file is missing or is not a font.
    bool Load(const std::string& path, std::string& error);
    bool Loaded() const { return font != nullptr; }

    // The glyph of a code point, made now if it is new; a missing one reads as '?'.
    const Glyph& Get(char32_t codepoint);
    // Line metrics in font pixels at BakeSize.
    float Ascent() const { return ascent; }
    float LineHeight() const { return ascent - descent + lineGap; }
    float Kerning(char32_t a, char32_t b) const;

    // The width of one line of text at BakeSize.
    float MeasureLine(std::string_view utf8);

    // The picture: AtlasSize x AtlasSize, one byte a pixel, 128 on the outline.
    const std::vector<std::uint8_t>& Pixels() const { return pixels; }
    // Bumped whenever a glyph is added, so the renderer knows to upload again.
    int Version() const { return version; }

    // Decodes one code point of UTF-8 at `at` and moves past it; bad bytes read as '?'.
    static char32_t NextCodepoint(std::string_view text, std::size_t& at);

private:
    Glyph Make(char32_t codepoint);

    std::vector<unsigned char> fileBytes;
    struct FontInfo;
    FontInfo* font = nullptr;
    float scale = 1.0f;
    float ascent = 0.0f, descent = 0.0f, lineGap = 0.0f;
    std::vector<std::uint8_t> pixels;
    int penX = 1, penY = 1, rowHeight = 0;
    int version = 0;
    std::array<Glyph, 128> ascii{};
    std::array<bool, 128> asciiMade{};
    std::unordered_map<char32_t, Glyph> others;
    Glyph missing{};
};
