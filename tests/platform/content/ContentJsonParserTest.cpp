// The content parser against the library's: what it takes it must read exactly as the
// library does (member order, repeated keys, the type of every number); what it does not
// take it must leave to the library, never accept wrongly; nesting is counted as the
// safe parser counts it. The shipped content is compared file by file.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/content/ContentJsonParser.h"
#include "platform/content/SafeJsonParser.h"

namespace {

using Json = ContentJsonParser::Json;
using Result = ContentJsonParser::Result;

// Equal values of equal types all the way down: 1, 1u and 1.0 differ.
bool Same(const Json& a, const Json& b) {
    // The library's own == compares numbers by value across its number types, so 1 and 1.0 would
    // pass. Checking the type first is what catches an integer read as a double.
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        // The two are walked in step, so a member in another place counts as a difference even
        // when both hold the same keys and values. The size check above keeps j from running past
        // the end of b.
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
            if (i.key() != j.key() || !Same(*i, *j)) return false;
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!Same(a[i], b[i])) return false;
        return true;
    }
    return a == b;
}

// The library's verdict: true and its document when it accepts the text.
bool LibraryParses(const std::string& text, Json& out) {
    // parse throws on bad syntax and also on a number too large for a double, such as 1e400. Both
    // exceptions derive from Json::exception, and out keeps its old value then.
    try {
        out = Json::parse(text);
        return true;
    } catch (const Json::exception&) {
        return false;
    }
}

// Only the verdict is written down. The document itself is compared with the library's, so a row
// needs no expected values.
struct Case {
    const char* text;
    Result expected;
};

TEST(ContentJsonParser, ReadsPlainJsonAsTheLibraryDoesAndLeavesTheRestToIt) {
    const Case cases[] = {
        {R"({"a": 1, "b": -2, "c": 1.5, "d": 0, "e": -0, "f": 0.0, "g": 1e5, "h": 1E-2})",
         Result::Ok},
        {R"({"max": 18446744073709551615, "min": -9223372036854775808})", Result::Ok},
        // Integers past the 64-bit range become doubles, as in the library.
        {R"({"over": 18446744073709551616, "under": -9223372036854775809})", Result::Ok},
        {R"({"a": 1, "b": 2, "a": [3]})", Result::Ok},
        {R"({"s": "q\"b\\s\/b\bf\fn\nr\rt\t", "": "", "e": {}, "l": []})", Result::Ok},
        {" \t\r\n{ \"a\" : [ true , false , null ] } \n", Result::Ok},
        {R"([1, "two", [3.25], {"four": null}])", Result::Ok},
        {R"({"u": "\u00e9"})", Result::NotPlain},
        {"{\"u\": \"\xc3\xa9\"}", Result::NotPlain},
        {"{\"tab\": \"a\tb\"}", Result::NotPlain},
        {R"({"big": 1e400})", Result::NotPlain},
        {R"({"tiny": 1e-400})", Result::NotPlain},
        {"", Result::NotPlain},
        {"{", Result::NotPlain},
        {R"({"a":})", Result::NotPlain},
        {R"({"a": 1,})", Result::NotPlain},
        {"[1,]", Result::NotPlain},
        {R"({"a" 1})", Result::NotPlain},
        {R"({a: 1})", Result::NotPlain},
        {"[01]", Result::NotPlain},
        {"[1.]", Result::NotPlain},
        {"[.5]", Result::NotPlain},
        {"[-]", Result::NotPlain},
        {"[1e]", Result::NotPlain},
        {"[+1]", Result::NotPlain},
        {"[tru]", Result::NotPlain},
        {"[nul]", Result::NotPlain},
        {"[truex]", Result::NotPlain},
        {R"({"s": "open)", Result::NotPlain},
        {R"({"s": "\x"})", Result::NotPlain},
        {"{} {}", Result::NotPlain},
        {"{}]", Result::NotPlain},
    };
    for (const Case& c : cases) {
        Json ours, theirs;
        const Result result = ContentJsonParser::Parse(c.text, 100, ours);
        EXPECT_EQ(result, c.expected) << c.text;
        const bool libraryTakesIt = LibraryParses(c.text, theirs);
        if (result == Result::Ok) {
            ASSERT_TRUE(libraryTakesIt) << c.text;
            EXPECT_TRUE(Same(ours, theirs))
                << c.text << "\nours:   " << ours.dump() << "\ntheirs: " << theirs.dump();
        }
    }
}

TEST(ContentJsonParser, CountsNestingAsTheSafeParserDoes) {
    for (int depth : {1, 99, 100, 101, 5000}) {
        // The object is the first level and each bracket one more: depth 1 gives {"a":0}, and
        // depth 100 is the object around 99 arrays, the deepest text the limit allows.
        const std::string text =
            "{\"a\":" + std::string(depth - 1, '[') + "0" + std::string(depth - 1, ']') + "}";
        Json out;
        const Result result = ContentJsonParser::Parse(text, 100, out);
        // The first check ties the two counters together and the second pins the result to the
        // limit, so both cannot drift by one unnoticed.
        EXPECT_EQ(result == Result::TooDeep, SafeJsonParser::NestsDeeperThan(text, 100)) << depth;
        EXPECT_EQ(result, depth <= 100 ? Result::Ok : Result::TooDeep) << depth;
    }
}

TEST(ContentJsonParser, ReadsEveryShippedFileAsTheLibraryDoes) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ANGLERS_CONTENT_DIR)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        Json ours;
        ASSERT_EQ(ContentJsonParser::Parse(text.str(), 100, ours), Result::Ok) << entry.path();
        EXPECT_TRUE(Same(ours, Json::parse(text.str()))) << entry.path();
        ++files;
    }
    // Without this, a directory holding no JSON would pass with nothing compared.
    EXPECT_GT(files, 0);
}

TEST(ContentJsonParser, NeverTakesADamagedFileTheLibraryWouldReadOtherwise) {
    std::ifstream in(std::string(ANGLERS_CONTENT_DIR) + "/templates/fishermen/FishermanBase.json",
                     std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string original = text.str();
    // An unreadable file gives an empty string, and the loop below takes a remainder by the text's
    // length.
    ASSERT_FALSE(original.empty());
    // Bytes that matter to the grammar, swapped in at fixed pseudo-random places.
    const std::string bytes = "{}[],:\"\\/-+.0123456789eEtrufalsn \t\n\x01\x7f\xc3";
    // The fixed start makes each run damage the same places, so a failure can be repeated. The
    // unsigned arithmetic wraps at 32 bits.
    std::uint32_t state = 12345;
    auto next = [&] { return state = state * 1664525u + 1013904223u; };
    for (int i = 0; i < 1000; ++i) {
        std::string damaged = original;
        // One to three bytes are overwritten in place, so the length stays the same. Two swaps may
        // hit one place, or put back the byte already there.
        for (int n = 1 + next() % 3; n > 0; --n)
            damaged[next() % damaged.size()] = bytes[next() % bytes.size()];
        Json ours, theirs;
        if (ContentJsonParser::Parse(damaged, 100, ours) != Result::Ok) continue;
        ASSERT_TRUE(LibraryParses(damaged, theirs)) << damaged;
        ASSERT_TRUE(Same(ours, theirs)) << damaged;
    }
}

}  // namespace
