// Template derivation on its own: which values of a base an override merges into, replaces
// or appends to, and where the merged document says each value was authored.
#include <gtest/gtest.h>

#include "platform/content/ContentSource.h"
#include "platform/content/TemplateDerivation.h"

namespace {

using Json = ContentSource::Json;

// Each test parses a small base document with Base, merges one or more overrides into it with
// TemplateDerivation::Apply, and then compares the merged JSON or asks Locate where a value was
// authored. Apply changes the ContentSource it is given, so a second call derives from the result
// of the first. Base gives the root pointer "" an origin in its own file, which is what a pointer
// resolves to when no override has touched it or a parent below the root.
ContentSource Base(const char* text) {
    ContentSource s;
    s.path = "templates/base";
    s.file = "content/templates/base.json";
    s.document = Json::parse(text);
    s.SetOrigin("", {s.file, ""});
    return s;
}

TEST(TemplateDerivationTest, MergesObjectsListsByKeyAndReplacesOtherValues) {
    ContentSource merged = Base(R"({
        "name": "Base", "position": [1, 2, 3],
        "behaviours": [
            {"type": "A", "speed": 1, "route": {"label": "x", "stops": [1, 2]}, "list": [1, 2, 3]},
            {"type": "B"},
            {"type": "A", "speed": 5}],
        "children": [{"name": "Body", "children": [{"name": "Rod"}]}, {"name": "Hat"}]})");
    // Entries pair by type in behaviours and by name in children, and repeated types pair in
    // order. The second override A meets the base's second A and turns speed 5 into 6; the third
    // finds no A left and is appended, as is the entry without a type.
    Json overrides = Json::parse(R"({
        "base": "templates/base", "position": [9, 9, 9],
        "behaviours": [
            {"type": "A", "route": {"label": "y"}, "list": [7]},
            {"type": "A", "speed": 6},
            {"type": "A", "speed": 7},
            {"speed": 8}],
        "children": [{"name": "Body", "children": [{"name": "Reel"}]}, {"name": "Boots"}]})");
    TemplateDerivation::Apply(merged, overrides, "content/templates/derived.json");

    // The "base" key of the override is absent here, and the plain array [7] replaces all of [1,
    // 2, 3] instead of only its first element.
    Json expected = Json::parse(R"({
        "name": "Base", "position": [9, 9, 9],
        "behaviours": [
            {"type": "A", "speed": 1, "route": {"label": "y", "stops": [1, 2]}, "list": [7]},
            {"type": "B"},
            {"type": "A", "speed": 6},
            {"type": "A", "speed": 7},
            {"speed": 8}],
        "children": [{"name": "Body", "children": [{"name": "Rod"}, {"name": "Reel"}]},
                     {"name": "Hat"}, {"name": "Boots"}]})");
    EXPECT_EQ(merged.document, expected) << merged.document.dump(2);
}

TEST(TemplateDerivationTest, EveryMergedValueKnowsWhereItWasAuthored) {
    ContentSource merged = Base(R"({
        "behaviours": [{"type": "A", "speed": 1, "route": {"label": "x"}}],
        "children": [{"name": "Body", "scale": [1, 1, 1]}]})");
    // The children come in another order than in the base, so merged and authored indices differ:
    // Body is 0 in the merged list but 1 in this file, and New is the reverse.
    Json overrides = Json::parse(R"({
        "children": [{"name": "New"}, {"name": "Body", "scale": [2, 2, 2], "extra": {"deep": 1}}],
        "behaviours": [{"type": "A", "route": {"label": "y"}}]})");
    TemplateDerivation::Apply(merged, overrides, "content/templates/derived.json");

    struct Case {
        const char* merged;
        const char* file;
        const char* pointer;
    };
    // The last pointer names no existing child. It must fall back to the root's origin, and would
    // not if "/children/1" were matched as a bare text prefix of "/children/10".
    const Case cases[] = {
        {"", "content/templates/base.json", ""},
        {"/behaviours/0/speed", "content/templates/base.json", "/behaviours/0/speed"},
        {"/behaviours/0/route/label", "content/templates/derived.json",
         "/behaviours/0/route/label"},
        {"/children/0/scale/2", "content/templates/derived.json", "/children/1/scale/2"},
        {"/children/0/extra/deep", "content/templates/derived.json", "/children/1/extra/deep"},
        {"/children/0/name", "content/templates/derived.json", "/children/1/name"},
        {"/children/1", "content/templates/derived.json", "/children/0"},
        {"/children/1/name", "content/templates/derived.json", "/children/0/name"},
        {"/children/10", "content/templates/base.json", "/children/10"},
    };
    for (const Case& c : cases) {
        ContentSource::Location at = merged.Locate(c.merged);
        EXPECT_EQ(at.file, c.file) << c.merged;
        EXPECT_EQ(at.pointer, c.pointer) << c.merged;
    }
}

TEST(TemplateDerivationTest, AReplacedValueForgetsWhereItsOldPartsCameFrom) {
    ContentSource merged = Base(R"({"behaviours": [{"type": "A", "route": {"label": "x"}}]})");
    TemplateDerivation::Apply(
        merged, Json::parse(R"({"behaviours": [{"type": "A", "route": {"label": "y"}}]})"),
        "content/templates/middle.json");
    // The number 4 replaces the whole route object, whose label the middle override had authored.
    TemplateDerivation::Apply(merged, Json::parse(R"({"behaviours": [{"type": "A", "route": 4}]})"),
                              "content/templates/top.json");
    // The label no longer exists, so the answer comes from the replaced route above it. An origin
    // left over from the earlier merge would still name middle.json.
    ContentSource::Location at = merged.Locate("/behaviours/0/route/label");
    EXPECT_EQ(at.file, "content/templates/top.json");
    EXPECT_EQ(at.pointer, "/behaviours/0/route/label");
}

}  // namespace
