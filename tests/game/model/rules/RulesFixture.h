// The content rules' test fixture: a small valid content folder (tests/fixtures/rules/valid)
// copied for each test and broken one value at a time. Each case names the file and JSON
// pointer a designer must open and the exact message. The table's cases live in the test
// of the rules that report them; the case runner is in ContentRulesTest.cpp.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/GameTypes.h"
#include "game/model/ContentRules.h"
#include "game/model/GameStat.h"
#include "platform/content/AssetDatabase.h"
#include "platform/reflection/TypeRegistry.h"
#include "platform/scene/Behaviour.h"
#include "tests/platform/TempDirectory.h"
// Complete types for the references GameStat's field list holds.
#include "framework/EntityComponent.h"
#include "game/hud/EffectSpawnUI.h"
#include "game/hud/GameClearUI.h"
#include "game/hud/GamePlayUI.h"
#include "game/hud/NewFishUI.h"
#include "game/hud/TargetContent.h"
#include "game/hud/TutorialUI.h"
#include "game/hud/UpgradeUI.h"
#include "game/model/CharacterComponent.h"
#include "game/model/FishData.h"
#include "game/model/Level.h"
#include "game/model/Stage.h"
#include "game/model/UpgradeData.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"

// Named, not anonymous: the case runner and the tables are in different files.
namespace ContentRulesTesting {

using Json = nlohmann::ordered_json;

// Stands in for the shell's start-up behaviour: the rules find the GameStat by its field.
class RulesMain : public Behaviour {
public:
    GameStat gameStat;
    template <class V>
    void Fields(V& v) {
        v("gameStat", gameStat);
    }
};

class RulesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Corvel::TypeRegistrar types;
        RegisterGameTypes(types);
        TypeRegistry::Register<RulesMain>("RulesMain");
        // A folder named like the shipped one, so problems read "content/...".
        content = temp.path / "content";
        std::filesystem::copy(ANGLERS_FIXTURES_DIR "/rules/valid", content,
                              std::filesystem::copy_options::recursive);
    }
    void TearDown() override { AssetDatabase::Reset(); }

    Json Read(const std::string& file) const {
        std::ifstream in(content / file);
        return Json::parse(in);
    }
    void Write(const std::string& file, const Json& json) const {
        std::ofstream(content / file) << json.dump(2);
    }
    // Sets (or, for a discarded value, removes) one value of one file.
    void Patch(const std::string& file, const std::string& pointer, const Json& value) const {
        Json json = Read(file);
        const Json::json_pointer at(pointer);
        if (value.is_discarded())
            json[at.parent_pointer()].erase(json[at.parent_pointer()].is_array()
                                                ? json[at.parent_pointer()].begin() +
                                                      std::stoi(at.back())
                                                : json[at.parent_pointer()].find(at.back()));
        else
            json[at] = value;
        Write(file, json);
    }

    // The problems in the order they were found.
    std::vector<std::string> CheckInOrder() const {
        std::vector<std::string> lines;
        const ContentReport report = CheckContent(content.string());
        for (const auto& problem : report.Problems()) lines.push_back(problem.ToString());
        return lines;
    }
    std::vector<std::string> Check() const {
        std::vector<std::string> lines = CheckInOrder();
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    TempDirectory temp;
    std::filesystem::path content;
};

inline const Json kRemove = Json(Json::value_t::discarded);
inline const std::string kSpot2 = "/children/3/behaviours/0/components/0";
inline const std::string kSpot2Lock = "/children/3/behaviours/0/components/2";
inline const std::string kGameStat = "/objects/0/behaviours/0/gameStat";

struct BrokenCase {
    const char* what;
    std::string file;
    std::string pointer;
    Json value;
    std::vector<std::string> problems;
};

// Instantiated with a table of cases in each area's test.
class BrokenContent : public RulesFixture, public ::testing::WithParamInterface<BrokenCase> {};

}  // namespace ContentRulesTesting
