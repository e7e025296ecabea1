// Damaged progress never stops the game: every member that reads is kept, what does not
// read takes the new-record value (an object always stays a played record), and any
// damaged text is kept aside in the data directory before anything else happens.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/store/MemoryPreferenceStore.h"
#include "shell/CorruptSaveKeeper.h"
#include "shell/SaveDataLoader.h"
#include "tests/platform/TempDirectory.h"

namespace {

using Json = nlohmann::ordered_json;

// Feeds GameSave texts that are broken, incomplete or out of bounds to SaveDataLoader::Load and
// compares the record that comes back, written as JSON again, with an expected document. Most
// expectations start from the sound fixture text and apply a small edit to it, so a case fails if
// the loader changes anything beyond the damaged part. The fixture's Load gives each text a store
// of its own, captures stderr and collects the side files, and ExpectKeptAside checks the last
// two. Records are compared as whole strings, so the order of members matters; ordered_json keeps
// it through every edit.
std::string FixtureText() {
    std::ifstream in(std::string(ANGLERS_FIXTURES_DIR) + "/store/GameSave.json", std::ios::binary);
    // Trailing newlines must go, because the text is compared byte for byte with what ToJson
    // writes. The truncation cases need it too: with a newline left on, the longest cut would
    // still be a complete document and would load without damage.
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

// A store that keeps a previous generation, as the file store does.
class TwoGenerationStore : public MemoryPreferenceStore {
public:
    // Empty means that no older generation exists. The lookup then returns false and leaves the
    // caller's value untouched. The key is ignored, since these tests store a single record.
    std::optional<std::string> previous;
    bool GetPreviousString(const std::string&, std::string& value) const override {
        if (previous) value = *previous;
        return previous.has_value();
    }
};

// What one load leaves behind, gathered so that a test can check the record, the side files and
// the report together.
struct Outcome {
    std::string loaded;                  // the loaded record, written again
    std::vector<std::string> keptAside;  // contents of the side files
    std::string message;                 // what went to stderr
};

class SaveDamage : public testing::Test {
protected:
    TempDirectory dir;

    // Runs one load from start to end and cleans up after it, so a test can call it in a loop.
    // Bounds default to nothing known about the content, and without a previous text the store
    // reports no older generation.
    Outcome Load(const std::string& text, SaveDataLoader::Bounds bounds = {},
                 std::optional<std::string> previous = std::nullopt) {
        TwoGenerationStore store;
        store.previous = std::move(previous);
        store.SetString("GameSave", text);
        CorruptSaveKeeper keeper(dir.path);
        // Capture starts just before the load and ends where the outcome is built. Googletest
        // allows one stderr capture at a time, so a test that calls this must not have its own
        // capture open.
        testing::internal::CaptureStderr();
        SaveData data = SaveDataLoader::Load(store, "GameSave", &keeper, bounds);
        Outcome outcome{data.ToJson(), {}, testing::internal::GetCapturedStderr()};
        // The directory lives as long as the test, while this runs many times in it. Each side
        // file is read and then removed, or the next call would count it as its own and the check
        // for exactly one file would fail.
        for (const auto& name : dir.FilesStartingWith("GameSave.corrupt-")) {
            outcome.keptAside.push_back(dir.Read(name));
            std::filesystem::remove(dir.path / name);
        }
        return outcome;
    }

    // Damaged text: kept aside exactly once, byte for byte, and reported.
    void ExpectKeptAside(const Outcome& outcome, const std::string& text) {
        // Stops here when the count is wrong, because the next line indexes the first element. The
        // assertion leaves only this helper; the calling test goes on with its next check.
        ASSERT_EQ(outcome.keptAside.size(), 1u);
        // Compared inside EXPECT_TRUE so that a failure doesn't print both texts, which can be
        // 100000 characters long or full of zero bytes.
        EXPECT_TRUE(outcome.keptAside[0] == text) << "side file differs from the damaged text";
        EXPECT_NE(outcome.message.find("GameSave"), std::string::npos) << outcome.message;
    }

    // Members are initialised in the order they are declared, and the later ones read the earlier:
    // fullJson parses full, and unreadJson copies newJson. Moving one above its source would read
    // an object that is not constructed yet.
    const std::string full = FixtureText();
    const Json fullJson = Json::parse(full);
    const Json newJson = Json::parse(SaveData{}.ToJson());
    // What an object's members take when they do not read: the new-record values, except
    // that it stays a played record.
    const Json unreadJson = [this] {
        // Taking isInitial from the new record unchanged would turn a damaged but readable object
        // into a first run, so expectations for a missing or unreadable member come from here and
        // not from newJson.
        Json json = newJson;
        json["isInitial"] = false;
        return json;
    }();
};

}  // namespace

TEST_F(SaveDamage, UnreadableTextsStartANewRecordAndAreKeptAside) {
    // Texts that yield no usable object at all. The zero-filled one is built by length, since a
    // literal would end at its first zero byte. The member nested 100 deep is well-formed JSON and
    // still costs the whole record, not just money. In the UTF-8 case, c3 opens a two-byte
    // sequence that 28 cannot continue.
    std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"zero-filled", std::string(4096, '\0')},
        {"deep nesting", std::string(100000, '[')},
        {"deep nesting inside a member",
         R"({"money":)" + std::string(100, '[') + "1" + std::string(100, ']') + "}"},
        {"array", "[]"},
        {"number", "42"},
        {"null", "null"},
        {"string", R"("GameSave")"},
        {"not JSON", "money=250"},
        {"bad UTF-8", "{\"a\":\"\xc3\x28\"}"},
    };
    // Adds every proper prefix of the document, from 0 bytes to one byte short. The closing brace
    // is the last byte, so none of these cuts is a complete object.
    for (std::size_t n = 0; n < full.size(); ++n)
        cases.emplace_back("truncated at " + std::to_string(n), full.substr(0, n));

    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        auto outcome = Load(text);
        // The plain new record is expected, not unreadJson: there was no object to read, so
        // nothing marks the record as played.
        EXPECT_EQ(outcome.loaded, SaveData{}.ToJson());
        ExpectKeptAside(outcome, text);
        EXPECT_NE(outcome.message.find("new record"), std::string::npos) << outcome.message;
    }
}

TEST_F(SaveDamage, EachMemberOfTheWrongTypeTakesTheNewValueAndTheRestIsKept) {
    // One value of each JSON kind, so whatever kind a member has, exactly one entry matches it and
    // the other six are damage.
    const Json wrongValues[] = {"x", nullptr, 1.5, Json::object(), Json::array(), true, 7};
    int checked = 0;
    for (const auto& [member, original] : fullJson.items()) {
        for (const auto& wrong : wrongValues) {
            // The library tells signed from unsigned integers: the 7 above is signed, while a
            // non-negative number parsed from text is unsigned. Comparing types alone would call 7
            // a wrong value for money. The second test treats both as integers, yet 1.5 still
            // counts as wrong for an integer member.
            bool sameKind = wrong.type() == original.type() ||
                            (wrong.is_number_integer() && original.is_number_integer());
            if (sameKind) continue;
            SCOPED_TRACE(member + " = " + wrong.dump());
            Json damaged = fullJson;
            damaged[member] = wrong;
            Json expected = fullJson;
            // For isInitial this puts in false, so even a record whose played mark is unreadable
            // must come back as played.
            expected[member] = unreadJson[member];
            const std::string text = damaged.dump();
            auto outcome = Load(text);
            EXPECT_EQ(outcome.loaded, expected.dump());
            ExpectKeptAside(outcome, text);
            EXPECT_NE(outcome.message.find("/" + member), std::string::npos) << outcome.message;
            ++checked;
        }
    }
    // Guards against a loop that checked nothing. Each member adds six checks, so passing 52 takes
    // at least nine members (9 * 6 = 54); a fixture that lost most of its content would fail here.
    EXPECT_GT(checked, 13 * 4);  // every member met several wrong kinds
}

TEST_F(SaveDamage, MissingMembersOfAnOlderDocumentTakeNewValuesSilently) {
    for (const auto& [member, original] : fullJson.items()) {
        SCOPED_TRACE(member);
        Json older = fullJson;
        // An absent member is treated differently from one with a wrong value: the replacement is
        // the same, but there is no side file and no message.
        older.erase(member);
        Json expected = fullJson;
        expected[member] = unreadJson[member];
        auto outcome = Load(older.dump());
        EXPECT_EQ(outcome.loaded, expected.dump());
        EXPECT_TRUE(outcome.keptAside.empty());
        EXPECT_EQ(outcome.message, "");
    }
    // The extreme case: an object with no members is still an object, so it loads as a played
    // record with new values, where the texts "null" and "[]" count as damage.
    auto outcome = Load("{}");
    EXPECT_EQ(outcome.loaded, unreadJson.dump());
    EXPECT_TRUE(outcome.keptAside.empty());

    Json newer = fullJson;
    // The extra member does not survive the load, so the rewritten record equals the fixture
    // exactly.
    newer["someLaterMember"] = {1, 2, 3};
    EXPECT_EQ(Load(newer.dump()).loaded, full) << "unknown members are ignored";
}

TEST_F(SaveDamage, ListElementsThatDoNotReadAreDroppedAlone) {
    // Both functions edit their own copy of the sound document. damage spoils one element and
    // expected erases the element at the same index, so its neighbours must come through unchanged
    // and in order.
    struct Case {
        const char* name;
        std::function<void(Json&)> damage;
        std::function<void(Json&)> expected;  // applied to the undamaged document
    };
    // A missing or unreadable field costs the whole element, not just that field. 20.0 is written
    // with its decimal point and so reads as a float, which is refused for an ID although its
    // value is whole. 2147483648 is one more than the largest int.
    const Case cases[] = {
        {"fisherman with a text level", [](Json& d) { d["existCharacterInfos"][0]["level"] = "2"; },
         [](Json& d) { d["existCharacterInfos"].erase(0); }},
        {"fisherman missing his spot",
         [](Json& d) { d["existCharacterInfos"][1].erase("targetSpotID"); },
         [](Json& d) { d["existCharacterInfos"].erase(1); }},
        {"catch entry of an undeclared fish type",
         [](Json& d) { d["stageGetFishInfos"]["elements"][0]["value"][1]["fishType"] = 99; },
         [](Json& d) { d["stageGetFishInfos"]["elements"][0]["value"].erase(1); }},
        {"stage entry missing its list",
         [](Json& d) { d["stageGetFishInfos"]["elements"][1].erase("value"); },
         [](Json& d) { d["stageGetFishInfos"]["elements"].erase(1); }},
        {"fish status as a number", [](Json& d) { d["GetFishStatus"]["elements"][0]["value"] = 1; },
         [](Json& d) { d["GetFishStatus"]["elements"].erase(0); }},
        {"lock element that is not an object",
         [](Json& d) { d["fishingSpotLockData"]["elements"][0] = 5; },
         [](Json& d) { d["fishingSpotLockData"]["elements"].erase(0); }},
        {"net spot with a float ID", [](Json& d) { d["netFishingSpotDatas"][0]["ID"] = 20.0; },
         [](Json& d) { d["netFishingSpotDatas"].erase(0); }},
        {"stage level beyond int", [](Json& d) { d["stageLevelDatas"][0]["level"] = 2147483648LL; },
         [](Json& d) { d["stageLevelDatas"].erase(0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json damaged = fullJson;
        c.damage(damaged);
        Json expected = fullJson;
        c.expected(expected);
        const std::string text = damaged.dump();
        auto outcome = Load(text);
        EXPECT_EQ(outcome.loaded, expected.dump());
        ExpectKeptAside(outcome, text);
        // The report must say that something was dropped, which sets this damage apart from a
        // member replaced by its new value.
        EXPECT_NE(outcome.message.find("dropped"), std::string::npos) << outcome.message;
    }
}

TEST_F(SaveDamage, NumbersOutsideTheIntRangeAreDamageNotWrapped) {
    // The first two lie one step outside either end of int. 4294967296 is 2 to the 32nd and would
    // wrap to 0 in 32 bits; 18446744073709551616 is 2 to the 64th and does not fit 64 bits either.
    // The rest are written as floats, and 1e2 and 250.0 are refused even though their values are
    // whole.
    const char* damagedNumbers[] = {
        "2147483648", "-2147483649", "4294967296", "18446744073709551616", "1e300", "-1e300",
        "1e2",        "250.0",       "-0.5"};
    for (const char* number : damagedNumbers) {
        SCOPED_TRACE(number);
        // The text is put together by hand so that each number keeps its spelling; going through a
        // Json value would rewrite 1e2 as 100.0. The level beside it shows that a sound neighbour
        // is still read.
        const std::string text = R"({"money":)" + std::string(number) + R"(,"level":1})";
        auto outcome = Load(text);
        auto loaded = Json::parse(outcome.loaded);
        // 250 is the new-record amount. For the input 250.0 this check alone could not tell
        // refusal from acceptance; the side file checked below does.
        EXPECT_EQ(loaded["money"], 250);
        EXPECT_EQ(loaded["level"], 1);
        ExpectKeptAside(outcome, text);
    }
    // Both ends of the int range are valid and must load without a side file. The ID is compared
    // as text, so a changed digit or an added decimal point would show.
    for (const char* bound : {"2147483647", "-2147483648"}) {
        auto outcome =
            Load(R"({"netFishingSpotDatas":[{"ID":)" + std::string(bound) + R"(,"getCount":0}]})");
        EXPECT_EQ(Json::parse(outcome.loaded)["netFishingSpotDatas"][0]["ID"].dump(), bound);
        EXPECT_TRUE(outcome.keptAside.empty());
    }
    // Both fit an int but lie outside the states the loader accepts. They fall back to the
    // new-record value 0, and 6 is not pulled down to the nearest accepted state.
    for (const char* state : {"-1", "6"}) {
        SCOPED_TRACE(state);
        auto outcome = Load(R"({"tutorialState":)" + std::string(state) + "}");
        EXPECT_EQ(Json::parse(outcome.loaded)["tutorialState"], 0);
        EXPECT_EQ(outcome.keptAside.size(), 1u);
    }
}

// Each is damage of its field alone: it takes the nearest value a game can hold, the text
// is kept aside and one line names the field.
TEST_F(SaveDamage, WhatNoGameCanHaveWrittenTakesTheNearestSoundValue) {
    // Builds a crew of equal fishermen. Their spot is -1, the value the loader also gives to a
    // fisherman taken off a locked spot, so the rule about locked spots does not touch them.
    auto fishermen = [](int count, int level) {
        Json list = Json::array();
        for (int i = 0; i < count; ++i) list.push_back({{"level", level}, {"targetSpotID", -1}});
        return list;
    };
    using Edit = std::function<void(Json&)>;
    // Returns an edit that overwrites one member. It captures by value because the table runs its
    // edits long after the arguments given here are gone.
    auto set = [](const char* member, Json value) -> Edit {
        return [member, value](Json& d) { d[member] = value; };
    };
    const int most = SaveDataLoader::kMaxFishermen;
    // Builds 2000 fishermen: 1000 at level -1, then 1000 at level 1. The first 1000 must be the
    // ones kept, with their levels raised to 0; the sound ones at the end do not take the place of
    // damaged ones in front.
    Json negativeFirst = fishermen(most, -1);
    for (auto& one : fishermen(most, 1)) negativeFirst.push_back(one);
    const SaveDataLoader::Bounds unknown;
    // The first bound counts fisherman levels, so 3 allows 0 to 2; the second counts game levels,
    // so 2 allows 0 and 1. A bound of -1 means not known and sets no upper limit, unlike 0, which
    // says there are no levels and leaves no fisherman in the record.
    const SaveDataLoader::Bounds ladder3{3, -1};
    const SaveDataLoader::Bounds twoLevels{-1, 2};
    struct Case {
        const char* name;
        Edit damage;
        Edit loaded;                    // applied to the sound record; null: as damaged
        SaveDataLoader::Bounds bounds;  // what the content allows
        const char* said;               // in the message; null when the record is sound
    };
    // Limits are tested in pairs where possible: the last accepted value must load silently and
    // the next one must be mended. With two levels, 1 stays as it is and 5 becomes 1. With a
    // ladder of three, 2 stays and 3 becomes 2. Values below 0 become 0 even when no bounds are
    // known.
    const Case cases[] = {
        {"no money", set("money", 0), nullptr, unknown, nullptr},
        {"negative money", set("money", -1), set("money", 0), unknown,
         "/money: -1 is below 0; 0 is used"},
        {"the least int of money", set("money", INT_MIN), set("money", 0), unknown,
         "/money: -2147483648 is below 0"},
        {"a negative income level", set("incomeLevel", -100), set("incomeLevel", 0), unknown,
         "/incomeLevel: -100 is below 0"},
        {"a negative fisherman count", set("humanLevel", -1), set("humanLevel", 0), unknown,
         "/humanLevel: -1 is below 0"},
        {"a negative rod level", set("rodLevel", -1), set("rodLevel", 0), unknown,
         "/rodLevel: -1 is below 0"},
        {"a negative level", set("level", -1), set("level", 0), twoLevels, "/level: -1 is below 0"},
        {"a level past the scene's", set("level", 5), set("level", 1), twoLevels,
         "/level: 5 is past the 2 levels of the game; 1 is used"},
        {"the last level", set("level", 1), nullptr, twoLevels, nullptr},
        {"any level while the levels are not known", set("level", 5), nullptr, unknown, nullptr},
        {"a stage of a negative level", [](Json& d) { d["stageLevelDatas"][0]["level"] = -1; },
         [](Json& d) { d["stageLevelDatas"][0]["level"] = 0; }, unknown,
         R"(/stageLevelDatas: 1 stage levels below 0 set to 0, the first {"ID":10,"level":-1})"},
        {"a negative catch count",
         [](Json& d) {
             // Only the count is mended and the entry stays, whereas an undeclared fishType in the
             // same entry would drop it whole.
             d["stageGetFishInfos"]["elements"][0]["value"][1]["currentGetNumbers"] = -3;
         },
         [](Json& d) {
             d["stageGetFishInfos"]["elements"][0]["value"][1]["currentGetNumbers"] = 0;
         },
         unknown, "/stageGetFishInfos: 1 catch counts below 0 set to 0"},
        {"a negative haul count", [](Json& d) { d["netFishingSpotDatas"][0]["getCount"] = -1; },
         [](Json& d) { d["netFishingSpotDatas"][0]["getCount"] = 0; }, unknown,
         "/netFishingSpotDatas: 1 haul counts below 0"},
        {"the most hauls", [](Json& d) { d["netFishingSpotDatas"][0]["getCount"] = INT_MAX; },
         nullptr, unknown, nullptr},
        {"a fisherman at a spot the record has locked",
         [](Json& d) { d["fishingSpotLockData"]["elements"][0]["value"] = true; },
         [](Json& d) {
             // The lock stays in the expected record. Between a lock and a fisherman standing at
             // that spot, the lock wins, and the fisherman is kept without a spot.
             d["fishingSpotLockData"]["elements"][0]["value"] = true;
             d["existCharacterInfos"][1]["targetSpotID"] = -1;
         },
         unknown, "/existCharacterInfos: 1 fishermen at a spot the record has locked"},
        {"as many fishermen as a game can hold", set("existCharacterInfos", fishermen(most, 0)),
         nullptr, unknown, nullptr},
        {"one more", set("existCharacterInfos", fishermen(most + 1, 0)),
         set("existCharacterInfos", fishermen(most, 0)), unknown, "more than the 1000"},
        {"a level past the ladder",
         set("existCharacterInfos",
             Json::parse(R"([{"level":0,"targetSpotID":-1},{"level":3,"targetSpotID":4}])")),
         set("existCharacterInfos",
             Json::parse(R"([{"level":0,"targetSpotID":-1},{"level":2,"targetSpotID":4}])")),
         ladder3, "/existCharacterInfos: 1 fishermen past the ladder (levels are 0 to 2)"},
        {"the top of the ladder", set("existCharacterInfos", fishermen(1, 2)), nullptr, ladder3,
         nullptr},
        {"any level while the ladder is not known", set("existCharacterInfos", fishermen(1, 70)),
         nullptr, unknown, nullptr},
        {"negative fisherman levels", set("existCharacterInfos", fishermen(2, INT_MIN)),
         set("existCharacterInfos", fishermen(2, 0)), ladder3,
         "/existCharacterInfos: 2 fisherman levels below 0 set to 0"},
        {"a ladder without levels", set("existCharacterInfos", fishermen(1, 0)),
         set("existCharacterInfos", Json::array()), SaveDataLoader::Bounds{0, -1},
         "the content has no levels"},
        {"fishermen past the bound go before their levels are mended",
         set("existCharacterInfos", negativeFirst), set("existCharacterInfos", fishermen(most, 0)),
         SaveDataLoader::Bounds{2, -1}, "1000 fisherman levels below 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json record = fullJson;
        c.damage(record);
        const std::string text = record.dump();
        auto outcome = Load(text, c.bounds);
        // Where a case has no edit for the loaded record, its damage is applied to the expected
        // one as well, so the record must come back exactly as it was given.
        Json expected = fullJson;
        (c.loaded ? c.loaded : c.damage)(expected);
        EXPECT_EQ(outcome.loaded, expected.dump());
        if (c.said) {
            ExpectKeptAside(outcome, text);
            EXPECT_NE(outcome.message.find(c.said), std::string::npos) << outcome.message;
        } else {
            EXPECT_TRUE(outcome.keptAside.empty());
            EXPECT_EQ(outcome.message, "");
        }
    }
}

TEST_F(SaveDamage, WithoutADataDirectoryTheTextIsKeptInTheStoreItself) {
    MemoryPreferenceStore store;
    // The text breaks off after the colon, so nothing can be read from it and the whole record
    // starts new.
    store.SetString("GameSave", "{\"money\":");
    testing::internal::CaptureStderr();
    SaveData data = SaveDataLoader::Load(store, "GameSave", nullptr);
    std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(data.ToJson(), SaveData{}.ToJson());
    // The side key is time-stamped; the message names it.
    auto start = message.find("\"GameSave.corrupt-");
    ASSERT_NE(start, std::string::npos) << message;
    // The search starts one past the opening quote, or it would find that quote again. With quotes
    // at 10 and 30, the key is the 19 characters from 11 to 29.
    auto end = message.find('"', start + 1);
    std::string key = message.substr(start + 1, end - start - 1);
    EXPECT_EQ(store.GetString(key), "{\"money\":");
    EXPECT_EQ(store.GetString("GameSave"), "{\"money\":") << "left for the next save to replace";
}

TEST_F(SaveDamage, NoKeyIsAFirstRunWithoutMessages) {
    MemoryPreferenceStore store;
    CorruptSaveKeeper keeper(dir.path);
    testing::internal::CaptureStderr();
    // A key that was never set differs from one holding an empty text: the first is a normal
    // start, the second is damage and is kept aside.
    SaveData data = SaveDataLoader::Load(store, "GameSave", &keeper);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(data.ToJson(), SaveData{}.ToJson());
    EXPECT_TRUE(dir.FilesStartingWith("GameSave").empty());
}

// A member given twice could be either value: neither is taken, as for a member of the
// wrong type, and the text is kept aside. A dictionary's elements are not repeats.
TEST_F(SaveDamage, AMemberGivenTwiceIsDamageAndNeitherValueIsTaken) {
    // Puts a second copy of the member in front of the first, so "money":5, stands before the
    // played amount. This is done on the text because a parsed object holds one value for each
    // name.
    auto twice = [this](const std::string& member, const std::string& again) {
        std::string text = full;
        const std::string name = "\"" + member + "\":";
        return text.insert(text.find(name), name + again + ",");
    };
    struct Case {
        const char* name;
        std::string text;
        std::function<void(Json&)> expected;  // applied to the undamaged document
        const char* said;
    };
    // For isInitial no edit is expected: the fallback for an unread member is false, which is what
    // the fixture already holds. A repeat inside a fisherman drops that fisherman, as other
    // unreadable fields do.
    const Case cases[] = {
        {"money, a played value then another", twice("money", "5"),
         [this](Json& d) { d["money"] = unreadJson["money"]; }, "/money: given twice"},
        {"isInitial, new after played", twice("isInitial", "true"), [](Json&) {},
         "/isInitial: given twice"},
        {"a fisherman's level",
         [this] {
             // Finds the first fisherman by looking for an opening brace followed by level,
             // starting from the list's name. The + 1 steps over the brace, so the extra level
             // lands inside the object. This relies on the fixture being written without spaces
             // and with level first.
             std::string text = full;
             const std::string first = "{\"level\":";
             return text.insert(text.find(first, text.find("existCharacterInfos")) + 1,
                                "\"level\":9,");
         }(),
         [](Json& d) { d["existCharacterInfos"].erase(0); }, "/existCharacterInfos/0/level"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json expected = fullJson;
        c.expected(expected);
        auto outcome = Load(c.text);
        EXPECT_EQ(outcome.loaded, expected.dump());
        ExpectKeptAside(outcome, c.text);
        EXPECT_NE(outcome.message.find(c.said), std::string::npos) << outcome.message;
    }
}

// One save older and whole beats damaged: with the store's previous generation sound,
// any damage to the record loads that one, and the damaged text is still kept aside.
TEST_F(SaveDamage, ADamagedRecordGivesWayToAPreviousGenerationThatReadsCleanly) {
    // The two generations differ only in money, so 4321 in the result shows which of them was
    // loaded.
    Json older = fullJson;
    older["money"] = 4321;
    const std::string previous = older.dump();
    const std::string damaged[] = {
        std::string(full).replace(full.find(','), 1, "."),  // one flipped byte
        full.substr(0, full.size() / 2),                    // cut short
        [this] {
            // This text is valid JSON with a single unreadable member. Even so, the older record
            // is taken whole instead of keeping the other members of the newer one.
            Json record = fullJson;
            record["money"] = "lots";
            return record.dump();
        }(),
        std::string(full).insert(1, "\"money\":5,"),  // a member given twice
    };
    for (const auto& text : damaged) {
        SCOPED_TRACE(text);
        auto outcome = Load(text, {}, previous);
        EXPECT_EQ(outcome.loaded, previous);
        ExpectKeptAside(outcome, text);
        EXPECT_NE(outcome.message.find("the save before it is used"), std::string::npos)
            << outcome.message;
    }
    // A previous generation that is damaged too, or out of bounds, is no way out.
    Json unbounded = older;
    // A level of -1 reads as an int but has to be mended, which is enough to disqualify the older
    // record.
    unbounded["existCharacterInfos"] = Json::parse(R"([{"level":-1,"targetSpotID":-1}])");
    for (const std::string& bad : {std::string("{\"money\":"), unbounded.dump()}) {
        SCOPED_TRACE(bad);
        // Uses the text whose only fault is its money. With no sound older record, loading falls
        // back to mending member by member: money takes the new value and the rest of the current
        // record is kept.
        auto outcome = Load(damaged[2], {}, bad);
        Json expected = fullJson;
        expected["money"] = unreadJson["money"];
        EXPECT_EQ(outcome.loaded, expected.dump());
        EXPECT_EQ(outcome.message.find("the save before it"), std::string::npos);
    }
    // A sound record never looks at it.
    auto outcome = Load(full, {}, previous);
    EXPECT_EQ(outcome.loaded, full);
    EXPECT_EQ(outcome.message, "");
}
