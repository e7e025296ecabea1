// The content the game ships: it checks clean, a copy broken in one place is refused with
// that place named, and a first boot on it writes one save element per stage, lockable
// spot, net spot and fish kind.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "framework/EntityComponent.h"
#include "game/model/AreaLevelInfo.h"
#include "game/model/ContentRules.h"
#include "game/model/FishingSpotComponent.h"
#include "game/model/Level.h"
#include "game/model/NetFishingComponent.h"
#include "game/model/ObjectLockComponent.h"
#include "game/model/Stage.h"
#include "platform/PlatformTypes.h"
#include "platform/content/AssetDatabase.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"
#include "platform/time/Time.h"
#include "shell/GameMain.h"
#include "shell/ShellTypes.h"
#include "shell/Singleton.h"
#include "tests/platform/TempDirectory.h"

namespace {

using Json = nlohmann::ordered_json;

// Fixture for the tests that read the shipped content. The process-wide asset database and store
// outlive a test, so each test puts its own content root or broken copy in place and TearDown
// clears both again.
class ShippedContent : public ::testing::Test {
protected:
    void SetUp() override { RegisterAllTypes(); }
    // The engine goes first: it owns the loaded scene, whose objects are still tied to the store
    // and the asset database, so both must stand until the engine is gone.
    void TearDown() override {
        engine.reset();
        Singleton::Reset();
        AssetDatabase::Reset();
    }

    // A copy of the shipped folder with one value of one file replaced.
    std::string BrokenCopy(const std::string& file, const std::string& pointer, const Json& value) {
        // Can be called once per test: the copy below is made without an overwrite option, so a
        // second call would throw on the files that already exist.
        const auto copy = temp.path / "content";
        std::filesystem::copy(ANGLERS_CONTENT_DIR, copy, std::filesystem::copy_options::recursive);
        Json json;
        {
            // The inner block closes the input before the same file is opened for writing below.
            std::ifstream in(copy / file);
            json = Json::parse(in);
        }
        // On a mutable document this operator adds a missing key rather than failing. The pointer
        // passed in must therefore exist in the shipped file, or the test breaks something other
        // than it means to.
        json[Json::json_pointer(pointer)] = value;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a caller reads the folder.
        std::ofstream(copy / file) << json.dump(2);
        return copy.string();
    }

    // True when one problem matches in all three parts exactly. It says nothing about further
    // problems, which is why the callers also check the count.
    static bool Names(const ContentReport& report, const std::string& file,
                      const std::string& pointer, const std::string& message) {
        for (const auto& problem : report.Problems())
            if (problem.file == file && problem.pointer == pointer && problem.message == message)
                return true;
        return false;
    }

    TempDirectory temp;
    std::unique_ptr<Engine> engine;
};

TEST_F(ShippedContent, ChecksClean) {
    const ContentReport report = CheckContent(ANGLERS_CONTENT_DIR);
    EXPECT_TRUE(report.Empty()) << report.ToString();
}

TEST_F(ShippedContent, ACopyWithABrokenFieldNamesItsFileAndPointer) {
    // Leads to the `length` of the first behaviour of the first child. The text "far" stands there
    // in place of a number.
    const std::string pointer = "/children/0/behaviours/0/length";
    const ContentReport report = CheckContent(BrokenCopy("levels/Tutorial.json", pointer, "far"));
    EXPECT_EQ(report.Count(), 1u) << report.ToString();
    EXPECT_TRUE(Names(report, "content/levels/Tutorial.json", pointer, "expected a number"))
        << report.ToString();
}

TEST_F(ShippedContent, ACopyWithADanglingReferenceNamesItsFileAndPointer) {
    // The double braces make a JSON object with the single key `asset`, so the field keeps the
    // form of a reference and only its target is missing.
    const ContentReport report =
        CheckContent(BrokenCopy("fish/type3.json", "/fishIcon", {{"asset", "sprites/fish/gone"}}));
    EXPECT_EQ(report.Count(), 1u) << report.ToString();
    EXPECT_TRUE(
        Names(report, "content/fish/type3.json", "/fishIcon", "no asset \"sprites/fish/gone\""))
        << report.ToString();
}

TEST_F(ShippedContent, AFirstBootRecordsEveryStageSpotNetAndFishKind) {
    // Content problems stop the test here, with the checker's own result, rather than as a
    // puzzling boot failure further down.
    ASSERT_TRUE(CheckContent(ANGLERS_CONTENT_DIR).Empty());
    // The store, the clock and the random state belong to the process. Setting them here, with a
    // fixed seed, keeps the boot independent of the tests that ran before it.
    Singleton::Reset();
    Time::Reset();
    Random::InitState(3);
    // A new in-memory store holds no progress, which is what makes this a first boot.
    PreferenceStore::SetCurrent(std::make_unique<MemoryPreferenceStore>());
    AssetDatabase::SetContentRoot(ANGLERS_CONTENT_DIR);
    AssetDatabase::SetAsyncCompletesAtOnce(true);
    engine = std::make_unique<Engine>();
    InstallEngineFacilities(*engine);
    AssetDatabase::Attach(*engine);
    ASSERT_TRUE(engine->LoadSceneNow("GameScene")) << AssetDatabase::Report().ToString();

    // The search goes through the scene's object list and does not stop at a match, so the last
    // GameMain found would win.
    GameMain* main = nullptr;
    for (auto& object : engine->scene()->Objects())
        if (auto* found = object->GetComponent<GameMain>()) main = found;
    ASSERT_NE(main, nullptr);
    // Loading may take several frames. The limit of 120 ticks of 1/60 s, two seconds of game time,
    // turns a load that never finishes into a failure instead of a hang.
    for (int frame = 0; frame < 120 && !main->IsLoaded(); ++frame) engine->Tick(1.0f / 60.0f);
    ASSERT_TRUE(main->IsLoaded());
    ASSERT_NE(main->gameStat.currentLevel, nullptr);

    // What the fresh level holds, counted from the instance itself.
    const Level& level = *main->gameStat.currentLevel;
    std::vector<Corvel::EntityComponent*> entities;
    level.sceneObject()->GetComponentsInChildren<Corvel::EntityComponent>(entities, true);
    int locks = 0, nets = 0;
    for (auto* entity : entities)
        for (const auto& component : entity->components) {
            // The comparison yields 0 or 1, so each component of the wanted type adds one. An
            // entity carrying both a lock and a net counts in both sums.
            locks += dynamic_cast<ObjectLockComponent*>(component.get()) != nullptr;
            nets += dynamic_cast<NetFishingComponent*>(component.get()) != nullptr;
        }
    EXPECT_TRUE(level.isTutorial);
    EXPECT_EQ(level.stages.size(), 4u);
    EXPECT_EQ(locks, 7);
    EXPECT_EQ(nets, 4);

    // The saved record is compared with the counts taken from the level instance, while the fixed
    // numbers above pin the level itself. A failure thus tells a changed level from a boot that
    // recorded too little.
    const SaveData& save = Singleton::instance->saveData;
    EXPECT_FALSE(save.isInitial);
    EXPECT_EQ(save.GetFishStatus.Count(), 7);
    EXPECT_EQ(save.stageGetFishInfos.Count(), static_cast<int>(level.stages.size()));
    EXPECT_EQ(save.stageLevelDatas.size(), level.stages.size());
    EXPECT_EQ(save.fishingSpotLockData.Count(), locks);
    EXPECT_EQ(save.netFishingSpotDatas.size(), static_cast<std::size_t>(nets));
}

// Between the HUD's top bar and its row of upgrade buttons, on a portrait phone.
constexpr float kLeft = 40, kRight = 1040, kBottom = 340, kTop = 1650;

// Loads the scene without running it, then puts a spare camera at the view of each stage and
// growth step and projects the points a player must reach. Changing a view, a spot or the merge
// area in the content can fail this test.
TEST_F(ShippedContent, EveryStageViewShowsTheMergeAreaAndTheStagesPlaces) {
    ASSERT_TRUE(CheckContent(ANGLERS_CONTENT_DIR).Empty());
    Scene scene("check");
    scene.isTemplateStore = true;  // built, never woken
    ASSERT_TRUE(AssetDatabase::LoadSceneInto(scene, "GameScene"));
    GameMain* main = nullptr;
    for (auto& object : scene.Objects())
        if (auto* found = object->GetComponent<GameMain>()) main = found;
    ASSERT_NE(main, nullptr);
    const GameStat& stat = main->gameStat;
    ASSERT_NE(stat.mergeAreaCollider, nullptr);
    ASSERT_NE(stat.mainCamera, nullptr);

    // The spare camera lives in a scene of its own, so moving it leaves the authored camera pose,
    // which is compared below, untouched. It takes over the field of view because the projection
    // depends on it.
    Scene views("views");
    SceneObject* eye = views.CreateObject("Eye");
    auto* camera = eye->AddBehaviour<Camera>();
    camera->fieldOfView = stat.mainCamera->fieldOfView;
    auto expectOnScreen = [&](glm::vec3 world, const std::string& what) {
        // A positive z means the point lies in front of the camera. Without that test a point
        // behind it could still project into the rectangle. The limits themselves count as inside.
        const glm::vec3 s = camera->WorldToScreenPoint(world);
        EXPECT_TRUE(s.z > 0 && s.x >= kLeft && s.x <= kRight && s.y >= kBottom && s.y <= kTop)
            << what << " is at (" << s.x << ", " << s.y << ")";
    };
    const Bounds merge = stat.mergeAreaCollider->WorldBounds();

    for (const Level* level : stat.levels) {
        ASSERT_NE(level, nullptr);
        ASSERT_NE(level->initStage, nullptr);
        // Nothing moves the camera at load: its authored pose is the first stage's view.
        const Transform* first = level->initStage->areaLevelInfos.at(0).cameraTransform;
        // Only the positions are compared, with a tolerance of 0.01 units; a differing rotation
        // would not show here.
        EXPECT_LT(glm::length(first->Position() - stat.mainCameraTransform->Position()), 0.01f);
        std::vector<Corvel::EntityComponent*> entities;
        level->sceneObject()->GetComponentsInChildren<Corvel::EntityComponent>(entities, true);
        for (const Stage* stage : level->stages) {
            for (std::size_t step = 0; step < stage->areaLevelInfos.size(); ++step) {
                const Transform* view = stage->areaLevelInfos[step].cameraTransform;
                eye->transform().SetPosition(view->Position());
                eye->transform().SetRotation(view->Rotation());
                const std::string at = stage->sceneObject()->name + " step " + std::to_string(step);
                // Two x values and two z values give the four corners of the box, all taken at its
                // top height.
                for (float x : {merge.Min().x, merge.Max().x})
                    for (float z : {merge.Min().z, merge.Max().z})
                        expectOnScreen({x, merge.Max().y, z}, at + ": a merge area corner");
                // The entities were gathered for the whole level, so each spot is matched to the
                // stage by its `existStage`.
                for (auto* entity : entities)
                    for (const auto& component : entity->components) {
                        auto* spot = dynamic_cast<FishingSpotComponent*>(component.get());
                        if (!spot || spot->existStage != stage) continue;
                        // Spots of later growth steps show from their own step on.
                        bool shown = false;
                        // At step 1 the roots of steps 0 and 1 are searched, so a spot under the
                        // root of step 2 is skipped until the loop reaches step 2.
                        for (std::size_t k = 0; k <= step; ++k)
                            shown |= entity->transform()->IsChildOf(
                                stage->areaLevelInfos[k].areaRootTransform);
                        if (!shown) continue;
                        // The point tested is 1.2 units above the place, not the place itself.
                        for (const auto& place : spot->characterFishingSpots)
                            expectOnScreen(place.spotTransform->Position() + glm::vec3(0, 1.2f, 0),
                                           at + ": a place of " + entity->sceneObject()->name);
                    }
            }
        }
    }
}

}  // namespace
