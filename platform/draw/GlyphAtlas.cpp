// GlyphAtlas: stb_truetype makes the distance fields; glyphs are packed in rows. A full
// atlas stops adding glyphs (they read as '?'), never grows mid-game.
#include "platform/draw/GlyphAtlas.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <stb_truetype.h>

// Turns characters into glyph records and distance-field pixels on demand. Load reads a font and
// bakes the printable ASCII; after that Get serves cached records and calls Make for a new code
// point, which packs the bitmap at a pen shared by all glyphs and raises the version. MeasureLine
// decodes UTF-8 and sums advances and kerning through the same cache, so measuring text can also
// add glyphs.
struct GlyphAtlas::FontInfo {
    stbtt_fontinfo info;
};

GlyphAtlas::GlyphAtlas() : pixels(static_cast<std::size_t>(AtlasSize) * AtlasSize, 0) {}

GlyphAtlas::~GlyphAtlas() {
    delete font;
}

std::string GlyphAtlas::FindSystemFont() {
    const char* places[] = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/TTF/DejaVuSans.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans.ttf",
        "/usr/local/share/fonts/DejaVuSans.ttf",
    };
    std::error_code ec;
    // The error_code overload keeps an unreadable place from throwing; it just counts as not
    // found.
    for (const char* place : places)
        if (std::filesystem::is_regular_file(place, ec)) return place;
    return {};
}

bool GlyphAtlas::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the font " + path;
        return false;
    }
    // The bytes stay in a member because stb_truetype keeps a pointer into them and reads outlines
    // from there whenever a glyph is made.
    fileBytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    auto* made = new FontInfo{};
    // The size test comes first: stb_truetype is given no length and reads the header at once.
    if (fileBytes.size() < 12 || stbtt_GetFontOffsetForIndex(fileBytes.data(), 0) < 0 ||
        !stbtt_InitFont(&made->info, fileBytes.data(),
                        stbtt_GetFontOffsetForIndex(fileBytes.data(), 0))) {
        delete made;
        error = path + " is not a TrueType font";
        return false;
    }
    delete font;
    font = made;
    scale = stbtt_ScaleForMappingEmToPixels(&font->info, static_cast<float>(BakeSize));
    int a = 0, d = 0, g = 0;
    stbtt_GetFontVMetrics(&font->info, &a, &d, &g);
    ascent = a * scale;
    descent = d * scale;
    lineGap = g * scale;
    asciiMade.fill(false);
    others.clear();
    // Made before the rest, since Make hands out this record for characters the font lacks.
    missing = Make('?');
    for (char32_t c = 32; c < 127; ++c) Get(c);
    return true;
}

GlyphAtlas::Glyph GlyphAtlas::Make(char32_t codepoint) {
    Glyph glyph;
    if (!font) return glyph;
    const int index = stbtt_FindGlyphIndex(&font->info, static_cast<int>(codepoint));
    if (index == 0 && codepoint != ' ') return missing;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&font->info, index, &advance, &bearing);
    glyph.advance = advance * scale;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    // The outline is 128 and each pixel outward takes off 128 / 6, so the field reaches 0 right at
    // the edge of the padding.
    unsigned char* sdf = stbtt_GetGlyphSDF(&font->info, scale, index, Padding, 128,
                                           128.0f / Padding, &w, &h, &xoff, &yoff);
    if (!sdf) return glyph;  // a blank glyph such as the space
    // With penX 1000 and a width of 30, 1031 exceeds 1024, so the glyph starts a new row below the
    // tallest one of this row.
    if (penX + w + 1 > AtlasSize) {
        penX = 1;
        penY += rowHeight + 1;
        rowHeight = 0;
    }
    if (penY + h + 1 > AtlasSize) {
        stbtt_FreeSDF(sdf, nullptr);
        return missing;
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[static_cast<std::size_t>(penY + y) * AtlasSize + penX + x] = sdf[y * w + x];
    stbtt_FreeSDF(sdf, nullptr);
    const float inv = 1.0f / AtlasSize;
    // Atlas rows run top-down like the bitmap; v grows downward with them.
    glyph.uvMin = {penX * inv, penY * inv};
    glyph.uvMax = {(penX + w) * inv, (penY + h) * inv};
    // stb measures yoff downward from the baseline, so it is flipped: yoff -40 and h 50 give a
    // quad from -10 to 40.
    glyph.quadMin = {static_cast<float>(xoff), static_cast<float>(-(yoff + h))};
    glyph.quadMax = {static_cast<float>(xoff + w), static_cast<float>(-yoff)};
    penX += w + 1;
    rowHeight = std::max(rowHeight, h);
    ++version;
    return glyph;
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(char32_t codepoint) {
    if (codepoint < 128) {
        if (!asciiMade[codepoint]) {
            ascii[codepoint] = Make(codepoint);
            asciiMade[codepoint] = true;
        }
        return ascii[codepoint];
    }
    auto it = others.find(codepoint);
    // Fallback records are cached too, so an absent character is looked up once. Later insertions
    // leave returned references valid; Load's clear does not.
    if (it == others.end()) it = others.emplace(codepoint, Make(codepoint)).first;
    return it->second;
}

float GlyphAtlas::Kerning(char32_t a, char32_t b) const {
    if (!font || a < 32 || b < 32) return 0.0f;
    return stbtt_GetCodepointKernAdvance(&font->info, static_cast<int>(a), static_cast<int>(b)) *
           scale;
}

float GlyphAtlas::MeasureLine(std::string_view utf8) {
    float width = 0.0f;
    char32_t previous = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        char32_t c = NextCodepoint(utf8, at);
        if (c == '\n') break;
        // The first character gets no kerning, because previous is 0 and Kerning returns 0 below
        // 32.
        width += Kerning(previous, c) + Get(c).advance;
        previous = c;
    }
    return width;
}

// The caller keeps at below text.size(). A bad or cut-off sequence advances one byte only, so
// decoding resumes at the next byte.
char32_t GlyphAtlas::NextCodepoint(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at);
    int extra = first < 0x80         ? 0
                : (first >> 5) == 6  ? 1
                : (first >> 4) == 14 ? 2
                : (first >> 3) == 30 ? 3
                                     : -1;
    if (extra < 0 || at + extra >= text.size() + (extra == 0 ? 1 : 0)) {
        ++at;
        return first < 0x80 ? first : U'?';
    }
    // The mask drops the length bits: E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
    char32_t c = extra == 0 ? first : (first & (0x3F >> extra));
    for (int i = 1; i <= extra; ++i) {
        const unsigned char next = byte(at + i);
        if ((next & 0xC0) != 0x80) {
            ++at;
            return U'?';
        }
        c = (c << 6) | (next & 0x3F);
    }
    at += extra + 1;
    return c;
}
