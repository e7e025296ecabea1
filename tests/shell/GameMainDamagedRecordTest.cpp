// A damaged played record through the whole boot: what reads is laid onto the level, what
// does not comes back with its first-run value, every row the save handlers update is
// there, and the next save keeps all of it. Records past the bounds of a real game are
// damage too, and a start over one stays short.
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BootFixture.h"
#include "ProbeGameMain.h"
#include "framework/EntityComponent.h"
#include "game/model/CharacterComponent.h"
#include "game/model/FishingSpotComponent.h"
#include "game/model/Level.h"
#include "game/model/NetFishingComponent.h"
#include "game/model/NetFishingSpotGroup.h"
#include "game/model/ObjectLockComponent.h"
#include "game/model/Stage.h"
#include "shell/SaveDataLoader.h"
#include "tests/platform/TempDirectory.h"

namespace {

using Json = nlohmann::ordered_json;

// A played record on the fixture level (stages 10 and 20; spot 2 locked, spot 3 a net)
// in which every row differs from its first-run value, so any loss shows.
const Json Played = Json::parse(
    R"({"isInitial":false,"level":0,"incomeLevel":3,"humanLevel":4,"rodLevel":2,"money":900,)"
    R"("tutorialState":5,"GetFishStatus":{"elements":[{"key":0,"value":true},)"
    R"({"key":1,"value":false},{"key":2,"value":true},{"key":3,"value":false},)"
    R"({"key":4,"value":false},{"key":5,"value":false},{"key":6,"value":false}]},)"
    R"("existCharacterInfos":[{"level":1,"targetSpotID":1},{"level":0,"targetSpotID":-1}],)"
    R"("stageGetFishInfos":{"elements":[{"key":10,"value":[)"
    R"({"fishType":0,"currentGetNumbers":4},{"fishType":2,"currentGetNumbers":3}]},)"
    R"({"key":20,"value":[{"fishType":1,"currentGetNumbers":2}]}]},)"
    R"("stageLevelDatas":[{"ID":10,"level":2,"isVisited":true},)"
    R"({"ID":20,"level":0,"isVisited":true}],)"
    R"("fishingSpotLockData":{"elements":[{"key":2,"value":false}]},)"
    R"("netFishingSpotDatas":[{"ID":3,"getCount":5}]})");

// The first-run rows of the fixture level, as its authoring leaves them.
const Json FirstRunFishStatus = Json::parse(
    R"({"elements":[{"key":0,"value":false},{"key":1,"value":false},{"key":2,"value":false},)"
    R"({"key":3,"value":false},{"key":4,"value":false},{"key":5,"value":false},)"
    R"({"key":6,"value":false}]})");
// Stage 10 offers fish types 0 and 2, stage 20 only type 1. The rows stand in the same order as in
// the played record, so a whole table can be swapped for this one in an expected text.
const Json FirstRunCatches =
    Json::parse(R"({"elements":[{"key":10,"value":[{"fishType":0,"currentGetNumbers":0},)"
                R"({"fishType":2,"currentGetNumbers":0}]},{"key":20,"value":[)"
                R"({"fishType":1,"currentGetNumbers":0}]}]})");
// A first run starts stage 10 at level 1 and stage 20 at level 0. The played record has stage 20
// at level 0 too, so there only the visit flag shows whether the row was lost.
const Json FirstRunStage10 = Json::parse(R"({"ID":10,"level":1,"isVisited":false})");
const Json FirstRunStage20 = Json::parse(R"({"ID":20,"level":0,"isVisited":false})");

using Edit = std::function<void(Json&)>;

// Searches by ID because a stage's place in the list is not its ID. Gives null when the level
// being played has no such stage.
Stage* StageWithID(GameMain& main, int id) {
    for (Stage* stage : main.gameStat.currentLevel->stages)
        if (stage->ID == id) return stage;
    return nullptr;
}

// Finds the entity by the ID of its fishing spot, then asks that same entity for the wanted
// component, so a lock or a net is reached through the spot it belongs to. Entities without a spot
// are passed over.
template <class C>
C* ComponentOfSpot(GameMain& main, int id) {
    for (auto* authored : main.gameStat.currentLevel->levelEntities) {
        auto* entity = authored->ToEntity();
        auto* spot = entity->GetComponent<FishingSpotComponent>();
        if (spot && spot->ID == id) return entity->GetComponent<C>();
    }
    return nullptr;
}

// Adds to the probe fixture a directory for the side files of damaged records and the error output
// of the latest start. A test calls BootOver with a record text, then compares what SaveOnce and
// KeptAside give.
class GameMainDamagedRecord : public ProbeBootFixture {
protected:
    void SetUp() override {
        ProbeBootFixture::SetUp();
        Singleton::corruptSaveKeeper.emplace(dir.path);
    }

    // A start of a new process over `record`, on a fresh store; stderr is kept.
    ProbeGameMain* BootOver(const std::string& record) {
        // Replacing the engine destroys the former one, so a GameMain pointer from an earlier
        // BootOver must not be used after this call.
        engine = std::make_unique<Engine>();
        Singleton::Reset();
        // Set again after the reset, so that the start below puts a damaged text into this test's
        // own directory.
        Singleton::corruptSaveKeeper.emplace(dir.path);
        // The cases of one table share the directory. Without this, KeptAside would also count the
        // side files of earlier cases.
        for (const auto& name : dir.FilesStartingWith("GameSave."))
            std::filesystem::remove(dir.path / name);
        // The raw pointer is taken before the store is moved into PreferenceStore, since the
        // unique_ptr is empty afterwards. The fixture reads and writes the saved text through it.
        auto store = std::make_unique<MemoryPreferenceStore>();
        prefs = store.get();
        PreferenceStore::SetCurrent(std::move(store));
        InstallEngineFacilities(*engine);
        AssetDatabase::Attach(*engine);
        // The record has to be in the store before Boot, which reads it while loading the scene.
        StoreSave(record);
        // The capture spans the boot alone, so the message holds what this one start had to say
        // and nothing from a later save.
        testing::internal::CaptureStderr();
        auto* main = Boot<ProbeGameMain>("ProbeScene");
        message = testing::internal::GetCapturedStderr();
        return main;
    }

    // The fishermen are written again from the live ones (the save they take part in),
    // which also shows who was spawned.
    Json SaveOnce(GameMain& main) {
        main.masterSystem->gameEvent->onChangedCharactersCondition.Raise();
        // Parsed into ordered JSON, which keeps members in the order written. A dump of it can
        // therefore be compared as text, order included.
        return Json::parse(StoredSave());
    }

    // Holds one text for each side file. An empty list means that the start found nothing it had
    // to keep aside.
    std::vector<std::string> KeptAside() const {
        std::vector<std::string> texts;
        for (const auto& name : dir.FilesStartingWith("GameSave.corrupt-"))
            texts.push_back(dir.Read(name));
        return texts;
    }

    // GoogleTest builds a new fixture object for each test, so the directory is shared by the
    // cases within a test but not between tests.
    TempDirectory dir;
    std::string message;
};

// Each case edits a copy of the played record, starts over it, saves once and compares the whole
// stored text with the played record changed by the second edit. A loss anywhere else in the
// record therefore fails the case as well.
TEST_F(GameMainDamagedRecord, EachDamagedMemberLosesOnlyItselfAtTheNextSave) {
    struct Case {
        const char* name;
        Edit damage;
        Edit expected;        // applied to the played record
        bool damaged = true;  // false: only missing, nothing is kept aside or said
    };
    // Two kinds of damage end differently. An unreadable value falls back to the first run, so
    // money "900" becomes 250, while a readable number below the range is raised to its bound, so
    // money INT_MIN becomes 0. A missing or unreadable isInitial changes nothing else: the record
    // still counts as played.
    const Case cases[] = {
        {"sound", [](Json&) {}, [](Json&) {}, false},
        {"isInitial missing", [](Json& d) { d.erase("isInitial"); }, [](Json&) {}, false},
        {"isInitial a text", [](Json& d) { d["isInitial"] = "false"; }, [](Json&) {}},
        {"isInitial null", [](Json& d) { d["isInitial"] = nullptr; }, [](Json&) {}},
        {"isInitial a number", [](Json& d) { d["isInitial"] = 0; }, [](Json&) {}},
        {"money a text", [](Json& d) { d["money"] = "900"; }, [](Json& e) { e["money"] = 250; }},
        {"tutorial step undeclared", [](Json& d) { d["tutorialState"] = 9; },
         [](Json& e) { e["tutorialState"] = 0; }},
        {"fish status not an object", [](Json& d) { d["GetFishStatus"] = Json::array(); },
         [](Json& e) { e["GetFishStatus"] = FirstRunFishStatus; }},
        {"fish status missing", [](Json& d) { d.erase("GetFishStatus"); },
         [](Json& e) { e["GetFishStatus"] = FirstRunFishStatus; }, false},
        {"one fish status damaged",
         [](Json& d) { d["GetFishStatus"]["elements"][3]["value"] = "no"; },
         [](Json& e) {
             // The unreadable row is dropped on reading and made anew behind those that were read,
             // so the keys come back in the order 0, 1, 2, 4, 5, 6, 3.
             auto& rows = e["GetFishStatus"]["elements"];
             rows.erase(3);
             rows.push_back({{"key", 3}, {"value", false}});
         }},
        {"catches missing", [](Json& d) { d.erase("stageGetFishInfos"); },
         [](Json& e) { e["stageGetFishInfos"] = FirstRunCatches; }, false},
        {"one stage's catches damaged",
         [](Json& d) { d["stageGetFishInfos"]["elements"][1]["value"] = 2; },
         [](Json& e) {
             // The row of stage 20 was the last one, so making it again leaves the order as it was
             // and only its count changes, from 2 to 0.
             auto& rows = e["stageGetFishInfos"]["elements"];
             rows.erase(1);
             rows.push_back(FirstRunCatches["elements"][1]);
         }},
        {"one catch count damaged",
         [](Json& d) {
             // A fraction is not a count, so the whole row is lost rather than raised to 0 in its
             // place.
             d["stageGetFishInfos"]["elements"][0]["value"][0]["currentGetNumbers"] = -0.5;
         },
         [](Json& e) {
             // The made row goes to the end: fish type 2 with its 3 catches now comes before type
             // 0 with none.
             auto& rows = e["stageGetFishInfos"]["elements"][0]["value"];
             rows.erase(0);
             rows.push_back({{"fishType", 0}, {"currentGetNumbers", 0}});
         }},
        {"stage levels missing", [](Json& d) { d.erase("stageLevelDatas"); },
         [](Json& e) {
             // Two objects in braces become a JSON array. The library would build an object only
             // if each element were a pair beginning with a string.
             e["stageLevelDatas"] = {FirstRunStage10, FirstRunStage20};
         },
         false},
        {"one stage's visit damaged", [](Json& d) { d["stageLevelDatas"][1]["isVisited"] = "yes"; },
         [](Json& e) { e["stageLevelDatas"][1] = FirstRunStage20; }},
        {"a stage of a negative level", [](Json& d) { d["stageLevelDatas"][0]["level"] = -1; },
         [](Json& e) { e["stageLevelDatas"][0]["level"] = 0; }},
        {"a negative catch count",
         [](Json& d) {
             // The smallest int is still a readable whole number, so the row stays and its count
             // is raised to 0.
             d["stageGetFishInfos"]["elements"][1]["value"][0]["currentGetNumbers"] = INT_MIN;
         },
         [](Json& e) {
             e["stageGetFishInfos"]["elements"][1]["value"][0]["currentGetNumbers"] = 0;
         }},
        {"negative money", [](Json& d) { d["money"] = INT_MIN; }, [](Json& e) { e["money"] = 0; }},
        {"a negative income level", [](Json& d) { d["incomeLevel"] = -100; },
         [](Json& e) { e["incomeLevel"] = 0; }},
        {"a negative fisherman count", [](Json& d) { d["humanLevel"] = -1; },
         [](Json& e) { e["humanLevel"] = 0; }},
        {"a negative rod level", [](Json& d) { d["rodLevel"] = -1; },
         [](Json& e) { e["rodLevel"] = 0; }},
        {"a level past the scene's", [](Json& d) { d["level"] = 3; }, [](Json&) {}},
        {"a negative level", [](Json& d) { d["level"] = -1; }, [](Json&) {}},
        {"a negative haul count", [](Json& d) { d["netFishingSpotDatas"][0]["getCount"] = -2; },
         [](Json& e) { e["netFishingSpotDatas"][0]["getCount"] = 0; }},
        {"a fisherman at a spot the record has locked",
         [](Json& d) {
             // Each half is readable by itself; the contradiction lies between the two tables, as
             // spot 2 is locked and yet somebody is saved there.
             d["fishingSpotLockData"]["elements"][0]["value"] = true;
             d["existCharacterInfos"].push_back({{"level", 1}, {"targetSpotID", 2}});
         },
         [](Json& e) {
             // The lock wins. The fisherman keeps his level and moves to the island, which the
             // record writes as target -1.
             e["fishingSpotLockData"]["elements"][0]["value"] = true;
             e["existCharacterInfos"].push_back({{"level", 1}, {"targetSpotID", -1}});
         }},
        {"locks missing", [](Json& d) { d.erase("fishingSpotLockData"); },
         [](Json& e) { e["fishingSpotLockData"]["elements"][0]["value"] = true; }, false},
        {"nets damaged", [](Json& d) { d["netFishingSpotDatas"][0]["getCount"] = "5"; },
         [](Json& e) { e["netFishingSpotDatas"][0]["getCount"] = 0; }},
        {"a fisherman past the ladder",
         [](Json& d) {
             // The fixture's ladder has levels 0 and 1, so 2 is the first value beyond it.
             d["existCharacterInfos"].push_back({{"level", 2}, {"targetSpotID", -1}});
         },
         [](Json& e) {
             // He comes back at the top level, 1, instead of being dropped.
             e["existCharacterInfos"].push_back({{"level", 1}, {"targetSpotID", -1}});
         }},
        {"a fisherman of level -1",
         [](Json& d) {
             // Json::object makes this a single value. Bare braces could be taken for a list of
             // two elements to insert.
             d["existCharacterInfos"].insert(d["existCharacterInfos"].begin(),
                                             Json::object({{"level", -1}, {"targetSpotID", 4}}));
         },
         [](Json& e) {
             // Only the level is raised, from -1 to 0; his spot 4 and his place at the head of the
             // list stay.
             e["existCharacterInfos"].insert(e["existCharacterInfos"].begin(),
                                             Json::object({{"level", 0}, {"targetSpotID", 4}}));
         }},
        {"a damaged fisherman", [](Json& d) { d["existCharacterInfos"][0]["targetSpotID"] = "1"; },
         [](Json& e) { e["existCharacterInfos"].erase(0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json record = Played;
        c.damage(record);
        Json expected = Played;
        c.expected(expected);
        // Kept as text, because the side file has to match it byte for byte.
        const std::string text = record.dump();
        auto* main = BootOver(text);
        ASSERT_NE(main, nullptr);
        // Comparing dumps makes the order of rows and members count, which the cases with a row
        // moved to the end depend on.
        EXPECT_EQ(SaveOnce(*main).dump(), expected.dump());
        if (c.damaged) {
            const auto kept = KeptAside();
            // An assertion rather than an expectation, since the next line reads the first
            // element.
            ASSERT_EQ(kept.size(), 1u);
            EXPECT_TRUE(kept[0] == text) << "the side file is not the damaged text";
            EXPECT_NE(message.find("partly damaged"), std::string::npos) << message;
        } else {
            // A member that is merely absent is filled in quietly: no side file, and an error
            // output that is completely empty.
            EXPECT_TRUE(KeptAside().empty());
            EXPECT_EQ(message, "");
        }
    }
}

// The same losses seen on the level: a played record whose flag is damaged restores onto
// the level, and a record that says it is new is set up afresh.
TEST_F(GameMainDamagedRecord, OnlyARecordThatSaysItIsNewIsSetUpAfresh) {
    Json record = Played;
    record["isInitial"] = "false";
    auto* main = BootOver(record.dump());
    ASSERT_NE(main, nullptr);
    // A first run would give level 1, so 2 can only have come from the record.
    EXPECT_EQ(StageWithID(*main, 10)->currentLevel, 2);
    EXPECT_TRUE(StageWithID(*main, 20)->isVisited);
    EXPECT_EQ(StageWithID(*main, 10)->stageFishDatas[0].currentNumbers, 4);
    // Spot 2 is authored locked, so an open lock shows that the saved row was applied.
    EXPECT_FALSE(ComponentOfSpot<ObjectLockComponent>(*main, 2)->isLock);
    EXPECT_EQ(ComponentOfSpot<NetFishingComponent>(*main, 3)->getCount, 5);
    EXPECT_EQ(main->gameStat.characterComponents.size(), 2u);

    // Only the flag changes; the record still carries the played values, so the set-up has
    // progress to clear.
    record["isInitial"] = true;
    main = BootOver(record.dump());
    ASSERT_NE(main, nullptr);
    // The set-up renews the tables that follow from the level: fish status, catches, stages, locks
    // and nets. Money, upgrade levels, tutorial step and fishermen stay as the record had them,
    // and isInitial ends as false.
    Json expected = Played;
    expected["GetFishStatus"] = FirstRunFishStatus;
    expected["stageGetFishInfos"] = FirstRunCatches;
    expected["stageLevelDatas"] = {FirstRunStage10, FirstRunStage20};
    expected["fishingSpotLockData"]["elements"][0]["value"] = true;
    expected["netFishingSpotDatas"][0]["getCount"] = 0;
    // Read straight from the store without raising an event, so the start itself must have written
    // it.
    EXPECT_EQ(Json::parse(StoredSave()).dump(), expected.dump()) << "saved by the set-up";
    EXPECT_EQ(StageWithID(*main, 10)->currentLevel, 1);
}

// A row the record lacked is made at load, so the handler that keeps it finds it and the
// change reaches the store.
TEST_F(GameMainDamagedRecord, RowsMadeAtLoadAreSavedByTheirHandlers) {
    // The play step changes the live level and raises the matching event; the saved fragment must
    // then appear in the stored text.
    struct Case {
        const char* name;
        Edit damage;
        std::function<void(GameMain&)> play;
        const char* saved;
    };
    // A row disappears either by being erased or by an ID that cannot be read, such as the text
    // "3" for the net.
    const Case cases[] = {
        {"stage 20's level", [](Json& d) { d["stageLevelDatas"].erase(1); },
         [](GameMain& main) {
             // The expected row mixes both sources: level 1 from this play step, and isVisited
             // false because the row was made with first-run values although the played record had
             // true.
             Stage* bay = StageWithID(main, 20);
             bay->currentLevel = 1;
             main.masterSystem->gameEvent->onStageLevelup.Raise(bay);
         },
         R"("stageLevelDatas":[{"ID":10,"level":2,"isVisited":true},)"
         R"({"ID":20,"level":1,"isVisited":false}])"},
        {"the net's count", [](Json& d) { d["netFishingSpotDatas"][0]["ID"] = "3"; },
         [](GameMain& main) {
             // The group joins two components of the same entity and is handed over by address, so
             // it has to outlive the Raise call.
             NetFishingSpotGroup group;
             group.data1 = ComponentOfSpot<FishingSpotComponent>(main, 3);
             group.data2 = ComponentOfSpot<NetFishingComponent>(main, 3);
             group.data2->getCount = 7;
             main.masterSystem->gameEvent->onFinishedNetReturnMovement.Raise(&group);
         },
         R"("netFishingSpotDatas":[{"ID":3,"getCount":7}])"},
        {"one kind's catches in a stage",
         [](Json& d) { d["stageGetFishInfos"]["elements"][0]["value"].erase(1); },
         [](GameMain& main) {
             // The record kept only fish type 0 for this stage. The row for type 2 is made behind
             // it, and the handler then writes the 2 set here, while the 4 of type 0 stays.
             Stage* shore = StageWithID(main, 10);
             shore->stageFishDatas[1].currentNumbers = 2;  // fish type 2
             main.masterSystem->gameEvent->onGetFishStage.Raise(shore);
         },
         R"({"key":10,"value":[{"fishType":0,"currentGetNumbers":4},)"
         R"({"fishType":2,"currentGetNumbers":2}]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json record = Played;
        c.damage(record);
        auto* main = BootOver(record.dump());
        ASSERT_NE(main, nullptr);
        c.play(*main);
        // Nothing calls Save between the event and this check, so the handler itself has to reach
        // the store.
        EXPECT_NE(StoredSave().find(c.saved), std::string::npos) << StoredSave();
    }
}

// A live fisherman whose type is not on the ladder could not be restored; writing him
// would make every later start report damage.
TEST_F(GameMainDamagedRecord, AFishermanOfNoLevelIsNotWritten) {
    auto* main = BootOver(Played.dump());
    ASSERT_NE(main, nullptr);
    // Default-constructed, so he has no type that the ladder knows.
    CharacterComponent stranger;
    main->gameStat.characterComponents.push_back(&stranger);
    const Json saved = SaveOnce(*main);
    // The list holds a pointer to a local object, so it is taken out again before the next start
    // replaces the game.
    main->gameStat.characterComponents.pop_back();
    EXPECT_EQ(saved["existCharacterInfos"], Played["existCharacterInfos"]);

    // Starting over the saved text must stay silent, which shows that the save holds nothing the
    // loader takes for damage.
    ASSERT_NE(BootOver(saved.dump()), nullptr);
    EXPECT_EQ(message, "");
}

TEST_F(GameMainDamagedRecord, AHugeListOfFishermenSpawnsNoMoreThanTheBound) {
    // Far more than the bound, generated here: the file would be megabytes.
    const int listed = 100 * SaveDataLoader::kMaxFishermen;
    // Begins with the two played fishermen and drops the closing bracket, so that more can be
    // appended as text.
    std::string fishermen = Played["existCharacterInfos"].dump();
    fishermen.pop_back();
    for (int i = 0; i < listed; ++i)
        fishermen += R"(,{"level":)" + std::to_string(i % 2) + R"(,"targetSpotID":-1})";
    fishermen += "]";
    Json record = Played;
    // A marker takes the place of the list and is replaced in the dumped text. With its quotes it
    // is 11 characters long, the length given to replace.
    record["existCharacterInfos"] = "FISHERMEN";
    std::string text = record.dump();
    text.replace(text.find(R"("FISHERMEN")"), 11, fishermen);

    auto* main = BootOver(text);
    ASSERT_NE(main, nullptr);
    // The bound counts the two played fishermen too, so 998 of the added ones are spawned.
    EXPECT_EQ(main->gameStat.characterComponents.size(),
              static_cast<std::size_t>(SaveDataLoader::kMaxFishermen));
    const auto kept = KeptAside();
    ASSERT_EQ(kept.size(), 1u);
    // The side file keeps the full list, including those beyond the bound.
    EXPECT_TRUE(kept[0] == text);
    EXPECT_NE(message.find("more than the 1000"), std::string::npos) << message;

    // The first ones listed are kept.
    const Json saved = SaveOnce(*main);
    // The next save writes only those spawned, so the record is back within the bound.
    ASSERT_EQ(saved["existCharacterInfos"].size(),
              static_cast<std::size_t>(SaveDataLoader::kMaxFishermen));
    EXPECT_EQ(saved["existCharacterInfos"][0], Played["existCharacterInfos"][0]);
    // The cut affects the list alone; the rest of the record is read as usual.
    EXPECT_EQ(saved["money"], 900);
}

}  // namespace
