// The persisted "GameSave" text: one line, members in declaration order, enumerations
// as integers, and a round trip that changes nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "shell/SaveData.h"

namespace {

// Reads in binary and drops trailing newlines, which ToJson does not write, so that the comparison
// can be byte for byte.
std::string Fixture(const char* name) {
    std::ifstream in(std::string(ANGLERS_FIXTURES_DIR) + "/store/" + name, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

// The record tests/fixtures/store/GameSave.json holds.
SaveData FullRecord() {
    // Must agree with the fixture file value by value, so a change to one needs the same change in
    // the other. Stage 11 has an empty catch list and type3 a false status, so that empty and
    // false values are written and read back too.
    SaveData d;
    d.isInitial = false;
    d.level = 1;
    d.incomeLevel = 2;
    d.humanLevel = 3;
    d.rodLevel = 4;
    d.money = 1234;
    d.tutorialState = TutorialState::Merge;
    d.GetFishStatus.Add(FishType::type1, true);
    d.GetFishStatus.Add(FishType::type3, false);
    d.existCharacterInfos = {ExistCharacterInfo(2, -1), ExistCharacterInfo(0, 7)};
    d.stageGetFishInfos.Add(
        10, {StageGetFishInfo(FishType::type1, 3), StageGetFishInfo(FishType::type2, 0)});
    d.stageGetFishInfos.Add(11, {});
    d.stageLevelDatas = {StageLevelData(10, 1, true), StageLevelData(11, 0, false)};
    d.fishingSpotLockData.Add(7, false);
    d.netFishingSpotDatas = {NetFishingSpotData(20, 5)};
    return d;
}

}  // namespace

// Pins member names, order and starting values at once. The neighbouring literals join into one
// string without a line break.
TEST(SaveDataFormat, NewRecordIsExactlyThisLine) {
    EXPECT_EQ(SaveData{}.ToJson(),
              R"({"isInitial":true,"level":0,"incomeLevel":0,"humanLevel":0,"rodLevel":0,)"
              R"("money":250,"tutorialState":0,"GetFishStatus":{"elements":[]},)"
              R"("existCharacterInfos":[],"stageGetFishInfos":{"elements":[]},)"
              R"("stageLevelDatas":[],"fishingSpotLockData":{"elements":[]},)"
              R"("netFishingSpotDatas":[]})");
}

// The damage tests take the same fixture as their sound document, so a failure here puts their
// expectations in doubt as well.
TEST(SaveDataFormat, FullRecordWritesTheFixtureByteForByte) {
    EXPECT_EQ(FullRecord().ToJson(), Fixture("GameSave.json"));
}

// Compares texts rather than records, so a member lost on loading shows up as a difference in the
// second text.
TEST(SaveDataFormat, SaveLoadSaveGivesTheSameText) {
    for (const SaveData& record : {SaveData{}, FullRecord()}) {
        const std::string first = record.ToJson();
        auto loaded = SaveData::FromJson(first);
        EXPECT_FALSE(loaded.Damaged());
        EXPECT_EQ(loaded.data.ToJson(), first);
    }
}

// A fresh dictionary has no list at all, although the new record's line shows it written as an
// empty elements array.
TEST(SaveDataFormat, NestedRecordsStartAsDocumented) {
    EXPECT_EQ(ExistCharacterInfo().level, -1);
    EXPECT_EQ(ExistCharacterInfo().targetSpotID, -1);
    SaveData fresh;
    EXPECT_FALSE(fresh.GetFishStatus.HasList());
    EXPECT_FALSE(fresh.stageGetFishInfos.HasList());
    EXPECT_FALSE(fresh.fishingSpotLockData.HasList());
}
