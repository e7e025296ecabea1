// Level set-up and restore: the first-run record, and saved progress laid back onto a
// freshly built level.
#include <algorithm>

#include "BootFixture.h"
#include "ProbeGameMain.h"
#include "framework/EntityComponent.h"
#include "framework/EntityManager.h"
#include "game/model/CharacterComponent.h"
#include "game/model/FishingSpotComponent.h"
#include "game/model/FishingSpotGroup.h"
#include "game/model/Level.h"
#include "game/model/NetFishingComponent.h"
#include "game/model/NetFishingSpotGroup.h"
#include "game/model/ObjectLockComponent.h"
#include "game/model/Stage.h"
#include "platform/reflection/TypeRegistry.h"

namespace {

// The fixture level: stages 10 (level 1, three area roots) and 20; spots 1 (two places),
// 2 (locked), 3 (net) and 4 (one place).
constexpr const char* FirstRunRecord =
    R"({"isInitial":false,"level":0,"incomeLevel":0,"humanLevel":0,"rodLevel":0,"money":250,)"
    R"("tutorialState":0,"GetFishStatus":{"elements":[{"key":0,"value":false},)"
    R"({"key":1,"value":false},{"key":2,"value":false},{"key":3,"value":false},)"
    R"({"key":4,"value":false},{"key":5,"value":false},{"key":6,"value":false}]},)"
    R"("existCharacterInfos":[],"stageGetFishInfos":{"elements":[{"key":10,"value":[)"
    R"({"fishType":0,"currentGetNumbers":0},{"fishType":2,"currentGetNumbers":0}]},)"
    R"({"key":20,"value":[{"fishType":1,"currentGetNumbers":0}]}]},)"
    R"("stageLevelDatas":[{"ID":10,"level":1,"isVisited":false},)"
    R"({"ID":20,"level":0,"isVisited":false}],)"
    R"("fishingSpotLockData":{"elements":[{"key":2,"value":true}]},)"
    R"("netFishingSpotDatas":[{"ID":3,"getCount":0}]})";

// A later run's record with the given fishermen, tutorial step and tables.
std::string Record(const std::string& fishermen, int tutorialState = 5,
                   const std::string& locks = R"([{"key":2,"value":true}])",
                   const std::string& nets = R"([{"ID":3,"getCount":0}])", int level = 0) {
    // The arguments are spliced in as raw JSON, so they must be valid by themselves. Stage 20 and
    // the fish status rows are left out and have to be made at load, and money is 900 so that it
    // differs from the 250 of a first run.
    return R"({"isInitial":false,"level":)" + std::to_string(level) +
           R"(,"incomeLevel":0,"humanLevel":0,"rodLevel":0,"money":900,"tutorialState":)" +
           std::to_string(tutorialState) +
           R"(,"GetFishStatus":{"elements":[]},"existCharacterInfos":)" + fishermen +
           R"(,"stageGetFishInfos":{"elements":[{"key":10,"value":[{"fishType":2,"currentGetNumbers":3}]}]},)"
           R"("stageLevelDatas":[{"ID":10,"level":1,"isVisited":true}],)"
           R"("fishingSpotLockData":{"elements":)" +
           locks + R"(},"netFishingSpotDatas":)" + nets + "}";
}

// Adds two lookups on the level being played, which let the tests compare live stages and spots
// with the rows saved under the same IDs.
class GameMainRestore : public ProbeBootFixture {
protected:
    Stage* StageWithID(GameMain& main, int id) {
        for (Stage* stage : main.gameStat.currentLevel->stages)
            if (stage->ID == id) return stage;
        return nullptr;
    }
    // Goes from the spot's ID to its entity and from there to the component asked for; null when
    // the level has no such spot.
    template <class C>
    C* ComponentOfSpot(GameMain& main, int id) {
        for (auto* authored : main.gameStat.currentLevel->levelEntities) {
            auto* entity = authored->ToEntity();
            auto* spot = entity->GetComponent<FishingSpotComponent>();
            if (spot && spot->ID == id) return entity->GetComponent<C>();
        }
        return nullptr;
    }
};

TEST_F(GameMainRestore, FirstRunWritesTheWholeRecordBeforeAnySystemLoads) {
    auto* main = LoadScene<ProbeGameMain>("ProbeScene");
    ASSERT_NE(main, nullptr);
    // One frame is enough: the record must be in the store while the opening fade is still
    // running.
    engine->Tick(Frame);
    // Compared as text, so the order of members and rows is fixed as well as their values.
    EXPECT_EQ(StoredSave(), FirstRunRecord);
    EXPECT_EQ(entries.front(), "loaded");
    RunUntilLoaded(*main);
    EXPECT_EQ(main->gameStat.currentMoney, 250);
}

// Compares the first save with the second, not with the stored input, because the first load
// completes the record with the rows it lacks. The second load must then find nothing to change.
TEST_F(GameMainRestore, SaveLoadSaveGivesTheSameText) {
    StoreSave(Record(R"([{"level":0,"targetSpotID":1},{"level":1,"targetSpotID":-1}])", 5,
                     R"([{"key":2,"value":false}])", R"([{"ID":3,"getCount":4}])"));
    ASSERT_NE(Boot<ProbeGameMain>("ProbeScene"), nullptr);
    ASSERT_TRUE(Singleton::Save());
    const std::string first = StoredSave();

    // A new engine and a reset singleton stand for a new process. The preference store stays in
    // place, so the second boot reads what the first one saved.
    engine = std::make_unique<Engine>();
    Singleton::Reset();
    InstallEngineFacilities(*engine);
    AssetDatabase::Attach(*engine);
    ASSERT_NE(Boot<ProbeGameMain>("ProbeScene"), nullptr);
    ASSERT_TRUE(Singleton::Save());
    EXPECT_EQ(StoredSave(), first);
}

TEST_F(GameMainRestore, AFishermanSavedAtASpotStandsAtItsFirstEmptyPlaceAndFishes) {
    StoreSave(Record(R"([{"level":1,"targetSpotID":1}])"));
    auto* main = Boot<ProbeGameMain>("ProbeScene");
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(main->gameStat.characterComponents.size(), 1u);
    CharacterComponent* fisherman = main->gameStat.characterComponents[0];
    EXPECT_EQ(fisherman->currentState, CharacterState::Work);
    auto* spot = ComponentOfSpot<FishingSpotComponent>(*main, 1);
    ASSERT_NE(spot, nullptr);
    // Spot 1 has two places and nobody else is saved there, so the first empty one is index 0.
    Transform* place = spot->characterFishingSpots[0].spotTransform;
    const glm::vec3 at = fisherman->owner->transform->Position();
    EXPECT_NEAR(glm::distance(at, place->Position()), 0.0f, 1e-4f);
    // Both directions have length 1, so a dot product of 1 means that he faces the same way as the
    // place.
    EXPECT_NEAR(glm::dot(fisherman->owner->transform->Forward(), place->Forward()), 1.0f, 1e-4f);
    // Searched for in the whole list, since other entries may stand before or after it.
    EXPECT_NE(std::find(entries.begin(), entries.end(), "fishing at 1"), entries.end());
}

TEST_F(GameMainRestore, MergeAreaFishermenStandInTheMiddleWhileTheTutorialBegins) {
    // Steps 0 and 1 count as the beginning of the tutorial; 2 is the first step past it and 5 a
    // later one.
    for (int step : {0, 1, 2, 5}) {
        SCOPED_TRACE(step);
        // Stored before the engine is replaced, as the preference store outlives both the engine
        // and the singleton.
        StoreSave(Record(R"([{"level":0,"targetSpotID":-1},{"level":0,"targetSpotID":-1}])", step));
        engine = std::make_unique<Engine>();
        Singleton::Reset();
        InstallEngineFacilities(*engine);
        AssetDatabase::Attach(*engine);
        auto* main = Boot<ProbeGameMain>("ProbeScene");
        ASSERT_NE(main, nullptr);
        ASSERT_EQ(main->gameStat.characterComponents.size(), 2u);
        const glm::vec3 middle(0, 0, -5);  // the merge area at (0, 0, -5), 4 x 4 wide
        for (CharacterComponent* fisherman : main->gameStat.characterComponents) {
            const glm::vec3 at = fisherman->owner->transform->Position();
            EXPECT_EQ(fisherman->currentState, CharacterState::Free);
            // Standing on the island also means being a child of the merge area, not just being
            // placed over it.
            EXPECT_EQ(fisherman->owner->transform->parent(),
                      main->gameStat.mergeAreaEntity->transform);
            EXPECT_FALSE(fisherman->fishingRod->sceneObject()->ActiveSelf());
            // In the first two steps both fishermen share the exact middle, so neither may be
            // shifted aside.
            if (step < 2) {
                EXPECT_NEAR(glm::distance(at, middle), 0.0f, 1e-4f);
            } else {
                // Half of the 4 wide area is 2, so x lies between -2 and 2 and z between -7 and
                // -3. The exact place is left open.
                EXPECT_LE(std::abs(at.x - middle.x), 2.0f);
                EXPECT_LE(std::abs(at.z - middle.z), 2.0f);
                EXPECT_FLOAT_EQ(at.y, 0.0f);
            }
        }
    }
}

TEST_F(GameMainRestore, AreaRootsAboveTheStageLevelWaitBelowTheScene) {
    auto* main = Boot<ProbeGameMain>("ProbeScene");
    ASSERT_NE(main, nullptr);
    Stage* shore = StageWithID(*main, 10);
    ASSERT_NE(shore, nullptr);
    // The heights below hold only for level 1, so the test stops here if the authoring differs.
    ASSERT_EQ(shore->currentLevel, 1);
    EXPECT_FLOAT_EQ(shore->areaLevelInfos[0].areaRootTransform->localPosition.y, 0.0f);
    EXPECT_FLOAT_EQ(shore->areaLevelInfos[1].areaRootTransform->localPosition.y, 1.0f);
    // Indexes 0 and 1 are within level 1 and keep their authored heights of 0 and 1. Index 2 is
    // above it and sits 100 lower, at 2 - 100 = -98.
    EXPECT_FLOAT_EQ(shore->areaLevelInfos[2].areaRootTransform->localPosition.y, 2.0f - 100.0f);
}

TEST_F(GameMainRestore, StagesLocksAndNetsAreRestoredByID) {
    StoreSave(Record("[]", 5, R"([{"key":2,"value":false}])", R"([{"ID":3,"getCount":6}])"));
    auto* main = Boot<ProbeGameMain>("ProbeScene");
    ASSERT_NE(main, nullptr);
    // The authored lock is closed, so open can only come from the saved row.
    EXPECT_FALSE(ComponentOfSpot<ObjectLockComponent>(*main, 2)->isLock);
    EXPECT_EQ(ComponentOfSpot<NetFishingComponent>(*main, 3)->getCount, 6);
    EXPECT_EQ(main->gameStat.currentMoney, 900);
    Stage* shore = StageWithID(*main, 10);
    EXPECT_TRUE(shore->isVisited);
    // The record lists a single row, for fish type 2. Matching by position would have put its 3 at
    // index 0; matching by type puts it at index 1 and leaves type 0 at 0.
    EXPECT_EQ(shore->stageFishDatas[1].currentNumbers, 3);  // fish type 2
    EXPECT_EQ(shore->stageFishDatas[0].currentNumbers, 0);
    // A stage the record does not know gets its entry now.
    EXPECT_NE(Singleton::instance->saveData.stageGetFishInfos.GetElement(20), nullptr);
}

// A spot gone from the level, one already full and one still locked: those saved there
// wait on the island, and the next save has them there.
TEST_F(GameMainRestore, FishermenWhosePlaceIsNotOnTheLevelWaitOnTheIsland) {
    // No lock rows: spot 2 keeps its authored lock.
    StoreSave(Record(R"([{"level":0,"targetSpotID":99},{"level":0,"targetSpotID":4},)"
                     R"({"level":1,"targetSpotID":4},{"level":1,"targetSpotID":2},)"
                     R"({"level":1,"targetSpotID":1}])",
                     5, "[]"));
    testing::internal::CaptureStderr();
    auto* main = Boot<ProbeGameMain>("ProbeScene");
    const std::string message = testing::internal::GetCapturedStderr();
    ASSERT_NE(main, nullptr);
    // Nobody is dropped. Spot 99 does not exist, the single place of spot 4 goes to the first one
    // saved there, spot 2 is locked and spot 1 has room: two stand at spots and three are without
    // a place.
    ASSERT_EQ(main->gameStat.characterComponents.size(), 5u);
    // Counted by state and by parent together, so a free fisherman left outside the merge area
    // would not count.
    int onIsland = 0;
    for (CharacterComponent* fisherman : main->gameStat.characterComponents)
        if (fisherman->currentState == CharacterState::Free &&
            fisherman->owner->transform->parent() == main->gameStat.mergeAreaEntity->transform)
            ++onIsland;
    EXPECT_EQ(onIsland, 3);
    EXPECT_TRUE(ComponentOfSpot<ObjectLockComponent>(*main, 2)->isLock);
    EXPECT_NE(message.find("3 saved fishermen have no place at their fishing spot"),
              std::string::npos)
        << message;
    // The message quotes the first one without a place in the order of the record, with his values
    // as they were saved.
    EXPECT_NE(message.find(R"(the first {"level":0,"targetSpotID":99}; 3 stand on the island)"),
              std::string::npos)
        << message;

    // The save lists the two at their spots first and then the three on the island, in record
    // order with levels 0, 1 and 1. Their target is now -1, so the next start looks for no spot
    // for them.
    main->masterSystem->gameEvent->onChangedCharactersCondition.Raise();
    EXPECT_NE(StoredSave().find(R"("existCharacterInfos":[{"level":0,"targetSpotID":4},)"
                                R"({"level":1,"targetSpotID":1},{"level":0,"targetSpotID":-1},)"
                                R"({"level":1,"targetSpotID":-1},{"level":1,"targetSpotID":-1}])"),
              std::string::npos)
        << StoredSave();
}

// The island takes them while it holds fewer than its capacity, those saved there counted
// first; the rest stay in the record as they were, start after start.
TEST_F(GameMainRestore, FishermenPastTheIslandsCapacityStayInTheRecord) {
    // The record holds capacity + 3 fishermen: one on the island, one at spot 1, as many as the
    // capacity at the absent spot 99, and one more on the island.
    const int capacity = GameMain::kMergeAreaCapacity;
    std::string fishermen = R"([{"level":1,"targetSpotID":-1},{"level":1,"targetSpotID":1})";
    for (int i = 0; i < capacity; ++i) fishermen += R"(,{"level":0,"targetSpotID":99})";
    // He is listed behind those without a place, yet his place on the island is counted before
    // theirs. That leaves capacity - 2 places for them, so 2 are left over.
    fishermen += R"(,{"level":1,"targetSpotID":-1}])";
    StoreSave(Record(fishermen));
    // Both starts use the same store, so the second reads the record that the first one saved.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        engine = std::make_unique<Engine>();
        Singleton::Reset();
        InstallEngineFacilities(*engine);
        AssetDatabase::Attach(*engine);
        testing::internal::CaptureStderr();
        auto* main = Boot<ProbeGameMain>("ProbeScene");
        const std::string message = testing::internal::GetCapturedStderr();
        ASSERT_NE(main, nullptr);
        // Two saved on the island, one at spot 1, and the homeless up to the capacity.
        EXPECT_EQ(main->gameStat.characterComponents.size(),
                  static_cast<std::size_t>(capacity + 1));
        // The second start finds the island full with those the first put there.
        const int homeless = start == 0 ? capacity : 2;
        // The first start saved those it put on the island with target -1, so only the 2 left over
        // are still without a place in the second.
        EXPECT_NE(message.find(std::to_string(homeless) + " saved fishermen have no place"),
                  std::string::npos)
            << message;
        EXPECT_NE(message.find("; 2 stay in the record as they were, the island holds " +
                               std::to_string(capacity)),
                  std::string::npos)
            << message;

        // This rewrites the list from the live fishermen, so the 2 who were never spawned have to
        // be added to it or they would be lost.
        main->masterSystem->gameEvent->onChangedCharactersCondition.Raise();
        const auto& saved = Singleton::instance->saveData.existCharacterInfos;
        // The total stays at capacity + 3 in both starts.
        ASSERT_EQ(saved.size(), static_cast<std::size_t>(capacity + 3));
        EXPECT_EQ(saved[1], ExistCharacterInfo(1, 1));
        // The live ones fill indexes 0 to capacity, and the last of them came from spot 99 to the
        // island. The two behind him were not spawned and keep 99 as their target.
        EXPECT_EQ(saved[capacity], ExistCharacterInfo(0, -1));
        EXPECT_EQ(saved[capacity + 1], ExistCharacterInfo(0, 99));
        EXPECT_EQ(saved[capacity + 2], ExistCharacterInfo(0, 99));
    }
}

// The nearest level is played, and the record says so from its next save.
TEST_F(GameMainRestore, ALevelIndexOutsideTheListPlaysTheNearestLevel) {
    // The fixture has one level, so an index above the list and one below it both lead to 0.
    for (int level : {9, -4}) {
        SCOPED_TRACE(level);
        engine = std::make_unique<Engine>();
        Singleton::Reset();
        InstallEngineFacilities(*engine);
        AssetDatabase::Attach(*engine);
        // The record is stored after the engine has been set up but before Boot, which is the step
        // that reads it.
        StoreSave(Record(R"([{"level":1,"targetSpotID":77}])", 5, R"([{"key":2,"value":true}])",
                         R"([{"ID":3,"getCount":0}])", level));
        testing::internal::CaptureStderr();
        auto* main = Boot<ProbeGameMain>("ProbeScene");
        const std::string message = testing::internal::GetCapturedStderr();
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(main->gameStat.currentLevelIndex, 0);
        // The record in memory is corrected as well, so the index outside the list does not
        // survive the next save.
        EXPECT_EQ(Singleton::instance->saveData.level, 0);
        // The message names the member by its path and gives the number as it was read, not the
        // level played instead.
        EXPECT_NE(message.find("/level: " + std::to_string(level)), std::string::npos) << message;
        // He stood at a spot of a level that is not there: he waits on the island.
        ASSERT_EQ(main->gameStat.characterComponents.size(), 1u);
        EXPECT_EQ(main->gameStat.characterComponents[0]->currentState, CharacterState::Free);
    }
}

TEST_F(GameMainRestore, UnlocksAndNetHaulsReachTheStoreAtOnce) {
    auto* main = Boot<ProbeGameMain>("ProbeScene");
    ASSERT_NE(main, nullptr);
    ComponentOfSpot<ObjectLockComponent>(*main, 2)->isLock = false;
    // The event carries no argument, so the handler has to find the changed lock on the level by
    // itself.
    main->masterSystem->gameEvent->onUnlockObject.Raise();
    // No frame is run and Save is not called in between, so the text can only have been written
    // during the Raise.
    EXPECT_NE(StoredSave().find(R"("fishingSpotLockData":{"elements":[{"key":2,"value":false}]})"),
              std::string::npos);

    // A local group passed by address: it must stay alive until Raise returns, and the count has
    // to be set before the event because the handler saves during it.
    NetFishingSpotGroup group;
    group.data1 = ComponentOfSpot<FishingSpotComponent>(*main, 3);
    group.data2 = ComponentOfSpot<NetFishingComponent>(*main, 3);
    group.data2->getCount = 3;
    main->masterSystem->gameEvent->onFinishedNetReturnMovement.Raise(&group);
    EXPECT_NE(StoredSave().find(R"("netFishingSpotDatas":[{"ID":3,"getCount":3}])"),
              std::string::npos);
}

}  // namespace
