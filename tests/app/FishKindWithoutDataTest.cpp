// A fish kind the content gives no data is allowed: where fish are drawn it is skipped. The
// shipped content with its seventh kind taken out (no data, asked for by no stage, one
// entry left without data) passes the content check and plays on: the spots of the stage
// that asked for it catch its other kinds.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "game/model/ContentRules.h"
#include "tests/app/ControlFixture.h"
#include "tests/platform/TempDirectory.h"

namespace {

using Json = ControlSession::Json;

constexpr int Seventh = 6;

Json Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return Json::parse(in);
}
void Write(const std::filesystem::path& file, const Json& json) {
    std::ofstream(file) << json.dump(2);
}

// Calls `visit` on every object of the tree.
void ForEachObject(Json& json, const std::function<void(Json&)>& visit) {
    if (json.is_object()) visit(json);
    if (json.is_object() || json.is_array())
        for (auto& child : json) ForEachObject(child, visit);
}

class FishKindWithoutData : public ::testing::Test, public ControlSession {
protected:
    void SetUp() override {
        content = temp.path / "content";
        std::filesystem::copy(ANGLERS_CONTENT_DIR, content,
                              std::filesystem::copy_options::recursive);
        // The seventh kind keeps an entry, but no data.
        const auto scene = content / "scenes/GameScene.json";
        Json json = Read(scene);
        ForEachObject(json, [](Json& object) {
            auto it = object.find("fishDatas");
            if (it == object.end() || !it->is_array()) return;
            for (Json& entry : *it)
                if (entry.value("fishType", -1) == Seventh) entry.erase("fishData");
        });
        Write(scene, json);
        for (const char* level : {"levels/Tutorial.json", "levels/Coast.json"}) {
            Json stages = Read(content / level);
            ForEachObject(stages, [](Json& object) {
                auto it = object.find("stageFishDatas");
                if (it == object.end() || !it->is_array()) return;
                for (std::size_t i = it->size(); i-- > 0;)
                    if ((*it)[i].value("fishType", -1) == Seventh) it->erase(it->begin() + i);
            });
            Write(content / level, stages);
        }
    }

    TempDirectory temp;
    std::filesystem::path content;
};

TEST_F(FishKindWithoutData, PassesTheCheckAndPlaysOn) {
    RegisterAllTypes();
    const ContentReport report = CheckContent(content.string());
    for (const auto& problem : report.Problems()) ADD_FAILURE() << problem.ToString();
    AssetDatabase::Reset();

    // The Deep asked for the seventh kind; its rod and big rod fish the others.
    SaveData save = SaveData::FromJson(FinishedTutorialRecord()).data;
    save.existCharacterInfos = {{0, 10}, {0, 11}, {0, 11}};
    Start(save.ToJson(), {}, content.string());
    Json state = State();
    const Json& deep = state["stages"][3];
    ASSERT_EQ(deep["id"], 4);
    ASSERT_EQ(deep["targets"].size(), 2u);
    for (const Json& target : deep["targets"]) EXPECT_NE(target["fishType"], Seventh);

    ASSERT_EQ(Send({{"cmd", "step"}, {"seconds", 40}})["ok"], true);
    state = State();
    int caught = 0;
    for (const Json& target : state["stages"][3]["targets"]) caught += target["current"].get<int>();
    EXPECT_GE(caught, 3);
    for (const Json& fisherman : state["fishermen"]) EXPECT_EQ(fisherman["state"], "Work");
}

}  // namespace
