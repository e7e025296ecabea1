// The dumper writes references in the forms the loader reads, so a dumped tree loads
// back into the same tree: a round trip through the file format checks both directions.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/content/AssetDatabase.h"
#include "platform/reflection/FieldDumper.h"
#include "tests/platform/ContentTestTypes.h"
#include "tests/platform/TempDirectory.h"

using namespace content_test;
using Json = FieldDumper::Json;

namespace {

// Equal up to float noise; angles may come back a full turn apart.
::testing::AssertionResult Near(const Json& a, const Json& b, const std::string& at = "") {
    // Numbers are compared before the type check below, because the JSON library gives 3 and 3.0
    // different types although they are the same value.
    if (a.is_number() && b.is_number()) {
        double d = std::abs(a.get<double>() - b.get<double>());
        // The wrap applies to any number, since a field's meaning is unknown here: 359.9999
        // against 0 differs by 359.9999, which is within 0.001 of 360 and passes.
        if (d < 1e-3 || std::abs(d - 360) < 1e-3) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << at << ": " << a << " vs " << b;
    }
    // The size check carries the loops below: with equal counts, finding all keys of a in b proves
    // that b has no extra key, and b[i] stays in range.
    if (a.type() != b.type() || a.size() != b.size())
        return ::testing::AssertionFailure() << at << ": " << a.dump() << " vs " << b.dump();
    if (a.is_object()) {
        for (auto it = a.begin(); it != a.end(); ++it) {
            // b is const, so indexing it with a missing key would be undefined instead of adding
            // the key; contains has to come first.
            if (!b.contains(it.key()))
                return ::testing::AssertionFailure() << at << "/" << it.key();
            auto r = Near(it.value(), b[it.key()], at + "/" + it.key());
            if (!r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    if (a.is_array()) {
        for (std::size_t i = 0; i < a.size(); ++i) {
            auto r = Near(a[i], b[i], at + "/" + std::to_string(i));
            if (!r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    // Strings, booleans and null are left here and must match exactly.
    if (a == b) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << at << ": " << a << " vs " << b;
}

// Works on a private copy of the valid fixtures, so that a test can add files beside them and load
// those without touching the source tree.
class FieldDumperTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTypes();
        copy = temp.path / "content";
        // The recursive option brings along subfolders such as templates, which Write does not
        // create.
        std::filesystem::copy(std::string(ANGLERS_FIXTURES_DIR) + "/content/valid", copy,
                              std::filesystem::copy_options::recursive);
        AssetDatabase::SetContentRoot(copy.string());
    }
    // The database is static and outlives the fixture, so what one test loaded must not reach the
    // next.
    void TearDown() override { AssetDatabase::Reset(); }

    // Takes a content path without its extension: "templates/BoatAgain" ends up in
    // templates/BoatAgain.json. The stream is a temporary, so the file is flushed and closed when
    // the statement ends and can be loaded right after.
    void Write(const std::string& path, const Json& j) {
        std::ofstream(copy / (path + ".json")) << j.dump(2);
    }

    TempDirectory temp;
    std::filesystem::path copy;
};

TEST_F(FieldDumperTest, WritesReferencesAsTheLoaderReadsThem) {
    SceneObject* boat = AssetDatabase::LoadTemplate("templates/Boat");
    ASSERT_NE(boat, nullptr);
    Json tree = FieldDumper::DumpTree(*boat);
    const Json& mover = tree["behaviours"][0];
    EXPECT_EQ(mover["type"], "TestMover");
    EXPECT_EQ(mover["enabled"], true);
    EXPECT_EQ(mover["speed"], 3);
    EXPECT_EQ(mover["target"], Json::parse(R"({"ref": "Deck/Mast"})"));
    // An object path alone does not say which behaviour is meant, so its type is named too; a
    // component inside a behaviour, as in health below, needs a third name.
    EXPECT_EQ(mover["buddy"], Json::parse(R"({"ref": "Deck/Mast", "behaviour": "TestMover"})"));
    EXPECT_EQ(
        mover["health"],
        Json::parse(R"({"ref": "Hull", "behaviour": "TestEntity", "component": "TestHealth"})"));
    EXPECT_EQ(mover["fish"], Json::parse(R"({"asset": "fish/salmon"})"));
    EXPECT_EQ(mover["crew"][0], Json::parse(R"({"ref": "", "behaviour": "TestMover"})"));
    // An empty entry stays in the list as null, so the positions of the others do not shift.
    EXPECT_EQ(mover["crew"][2], nullptr);
    EXPECT_EQ(tree["layer"], "Water");
    // The angles are computed back from a rotation and carry float noise, so an exact comparison
    // would be too strict here.
    EXPECT_TRUE(Near(tree["rotation"], Json::parse("[0, 90, 0]")));

    auto* every = AssetDatabase::Load<TestEveryField>("every");
    ASSERT_NE(every, nullptr);
    Json asset = FieldDumper::DumpAsset(*every);
    EXPECT_EQ(asset["type"], "TestEveryField");
    EXPECT_EQ(asset["ratio"], 0.25);
    // Unlike 0.25, 0.1 has no exact binary form: a value narrowed to float on the way would come
    // out near 0.1000000015 and fail this comparison.
    EXPECT_EQ(asset["precise"], 0.1);
    EXPECT_EQ(asset["flavour"], 2);
    EXPECT_EQ(asset["colour"], Json::parse("[1, 0.5, 0.25, 1]"));
    // The objects carry their concrete type at both levels, which tells a reader what to create
    // before it fills in the fields.
    EXPECT_EQ(
        asset["shape"],
        Json::parse(
            R"({"type": "TestSquare", "side": 2, "inner": {"type": "TestCircle", "radius": 0.5}})"));
    // Points into a template instead of the asset's own tree: the template path replaces the ref,
    // and the behaviour type is added only when the field wants a behaviour and not the object.
    EXPECT_EQ(asset["templateMover"],
              Json::parse(R"({"template": "templates/Boat", "behaviour": "TestMover"})"));
    EXPECT_EQ(asset["templateObject"], Json::parse(R"({"template": "templates/Boat"})"));
}

TEST_F(FieldDumperTest, ADumpLoadsBackIntoTheSameContent) {
    SceneObject* boat = AssetDatabase::LoadTemplate("templates/Boat");
    auto* every = AssetDatabase::Load<TestEveryField>("every");
    ASSERT_TRUE(boat && every);
    const Json tree = FieldDumper::DumpTree(*boat);
    const Json asset = FieldDumper::DumpAsset(*every);
    // The copies get names of their own, because loading the original names could hand back the
    // objects already in memory and leave the new files unread.
    Write("templates/BoatAgain", tree);
    Write("everyAgain", asset);

    SceneObject* again = AssetDatabase::LoadTemplate("templates/BoatAgain");
    auto* everyAgain = AssetDatabase::Load<TestEveryField>("everyAgain");
    ASSERT_TRUE(again && everyAgain) << AssetDatabase::Report().ToString();
    // A load can return an object and still have reported problems, so the non-null check above is
    // not enough.
    EXPECT_TRUE(AssetDatabase::Report().Empty()) << AssetDatabase::Report().ToString();
    // Comparing second dumps with the first ones covers all dumped fields without listing them
    // here.
    EXPECT_TRUE(Near(FieldDumper::DumpTree(*again), tree));
    EXPECT_TRUE(Near(FieldDumper::DumpAsset(*everyAgain), asset));
}

}  // namespace
