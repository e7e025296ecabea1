// SceneGlueRules through the content check: a handler without its entity and an
// AdManager without its settings are named with their file and pointer; placed properly
// they check clean, and the settings' own fields are checked as they load.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "framework/TypeRegistrar.h"
#include "game/GameTypes.h"
#include "game/model/ContentRules.h"
#include "platform/content/AssetDatabase.h"
#include "platform/scene/Behaviour.h"
#include "tests/platform/TempDirectory.h"

namespace {

using Json = nlohmann::ordered_json;

// Runs the content check on a folder that holds only the few JSON files a test writes. SetUp
// registers the game types and makes the folders, the test calls Write, and Check then returns the
// problem lines that concern those files, sorted. Write must come before Check, and TearDown
// resets the asset database so that nothing loaded carries over to the next test.
class SceneGlueRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Corvel::TypeRegistrar types;
        RegisterGameTypes(types);
        // Only the glue under test: no scene, no tuning asset; their own problems are
        // left out of the comparison below.
        content = temp.path / "content";
        // An ofstream creates no folders, so without this Write would fail silently and the check
        // would find no template.
        std::filesystem::create_directories(content / "templates");
    }
    void TearDown() override { AssetDatabase::Reset(); }

    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(content / file) << text;
    }
    // Problems about the files the test wrote.
    std::vector<std::string> Check() const {
        std::vector<std::string> lines;
        const ContentReport report = CheckContent(content.string());
        for (const auto& problem : report.Problems()) {
            const std::string line = problem.ToString();
            // The filter looks at the text of the line, so a test that writes a file under another
            // name must add it here or its problems are dropped.
            if (line.find("templates/") != std::string::npos ||
                line.find("Analytics") != std::string::npos)
                lines.push_back(line);
        }
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    TempDirectory temp;
    std::filesystem::path content;
};

TEST_F(SceneGlueRulesTest, PlacedProperlyTheGlueChecksClean) {
    // The file lies at the root of the content folder, and the AdManager below refers to it as
    // Analytics, without the ending.
    Write("Analytics.json", R"({"type": "AnalyticsSettings", "recordEvents": true})");
    Write("templates/Crate.json", R"({
      "behaviours": [
        {"type": "EntityComponent", "components": [{"type": "LifeTimeComponent"}]},
        {"type": "BoxCollider"},
        {"type": "CollisionHandler", "entity": {"ref": "", "behaviour": "EntityComponent"}},
        {"type": "TriggerHandler", "entity": {"ref": "", "behaviour": "EntityComponent"}},
        {"type": "AdManager", "settings": {"asset": "Analytics"}},
        {"type": "GameOverUI"}
      ]
    })");
    EXPECT_EQ(Check(), std::vector<std::string>{});
}

TEST_F(SceneGlueRulesTest, HandlersWithoutAnEntityAndAnAdManagerWithoutSettingsAreNamed) {
    Write("templates/Crate.json", R"({
      "behaviours": [
        {"type": "BoxCollider"},
        {"type": "AdManager"}
      ],
      "children": [
        {"name": "Lid", "behaviours": [{"type": "CollisionHandler"}, {"type": "TriggerHandler"}]}
      ]
    })");
    const std::vector<std::string> problems = Check();
    // The count rules out extra problems, which the searches below would not notice because they
    // only look for lines that are present.
    ASSERT_EQ(problems.size(), 3u) << testing::PrintToString(problems);
    // Pointer and words must occur in the same line, so a right message at the wrong place does
    // not pass.
    const auto has = [&](const std::string& pointer, const std::string& words) {
        return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
            return p.find("templates/Crate.json") != std::string::npos &&
                   p.find(pointer) != std::string::npos && p.find(words) != std::string::npos;
        });
    };
    EXPECT_TRUE(has("/behaviours/1/settings", "AdManager has no settings"));
    EXPECT_TRUE(has("/children/0/behaviours/0/entity", "CollisionHandler has no entity"));
    EXPECT_TRUE(has("/children/0/behaviours/1/entity", "TriggerHandler has no entity"));
}

TEST_F(SceneGlueRulesTest, SettingsWithAWrongFieldAreNamed) {
    // Both values are wrong on purpose: a number where the clean test has true, and a file name
    // that climbs out of its folder.
    Write("Analytics.json",
          R"({"type": "AnalyticsSettings", "recordEvents": 1, "fileName": "../out.jsonl"})");
    const std::vector<std::string> problems = Check();
    // ASSERT ends the test here on a wrong count, before the indexing below could read past the
    // end of the list.
    ASSERT_EQ(problems.size(), 2u) << testing::PrintToString(problems);
    // Check sorts the lines, so /fileName comes before /recordEvents whatever order the fields
    // were read in.
    EXPECT_NE(problems[0].find("/fileName"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("/recordEvents"), std::string::npos) << problems[1];
}

}  // namespace
