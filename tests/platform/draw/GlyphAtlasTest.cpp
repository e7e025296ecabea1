// The font: text read as UTF-8, glyphs made once, a file that is no font refused.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/draw/GlyphAtlas.h"
#include "tests/platform/TempDirectory.h"

// Text is decoded one code point at a time by a static function that needs no font, while glyphs
// come from an atlas that must be loaded first. The atlas makes a glyph when it is first asked for
// and raises its version, which tells a user of the atlas that its contents changed.
TEST(GlyphAtlas, ReadsUtf8AndTurnsBadBytesIntoQuestionMarks) {
    struct Case {
        std::string text;
        std::u32string expected;
    };
    const Case cases[] = {
        {"A$1", U"A$1"},
        {"\xC3\xA9\xE2\x82\xAC", U"\u00E9\u20AC"},  // é €
        {"\xF0\x9F\x90\x9F", U"\U0001F41F"},        // a fish
        {"\xC3", U"?"},                             // cut short
        {"\xC3(", U"?("},                           // not followed by a continuation
        {"\xFF"
         "a",
         U"?a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::u32string decoded;
        // The loop has no step of its own: NextCodepoint moves the position itself. It must do so
        // on bad bytes too, or this would never end. In the fifth case only the first byte becomes
        // a question mark, and the bracket is read normally.
        for (std::size_t at = 0; at < c.text.size();)
            decoded += GlyphAtlas::NextCodepoint(c.text, at);
        EXPECT_EQ(decoded, c.expected);
    }
}

TEST(GlyphAtlas, MakesEachGlyphOnceAndRefusesWhatIsNoFont) {
    const std::string path = GlyphAtlas::FindSystemFont();
    if (path.empty()) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
    GlyphAtlas font;
    std::string error;
    ASSERT_TRUE(font.Load(path, error)) << error;
    const int version = font.Version();
    const GlyphAtlas::Glyph& a = font.Get('A');
    EXPECT_GT(a.uvMax.x, a.uvMin.x);
    EXPECT_GT(a.advance, 0.0f);
    EXPECT_EQ(font.Version(), version);  // ASCII is made at load
    font.Get(U'\u00E9');
    EXPECT_EQ(font.Version(), version + 1);
    font.Get(U'\u00E9');
    EXPECT_EQ(font.Version(), version + 1);
    EXPECT_GT(font.MeasureLine("MM"), font.MeasureLine("M"));

    TempDirectory dir;
    const std::string fake = (dir.path / "font.ttf").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(fake) << "not a font at all";
    GlyphAtlas broken;
    EXPECT_FALSE(broken.Load(fake, error));
    EXPECT_NE(error.find("not a TrueType font"), std::string::npos);
    EXPECT_FALSE(broken.Load((dir.path / "missing.ttf").string(), error));
    EXPECT_FALSE(broken.Loaded());
}
