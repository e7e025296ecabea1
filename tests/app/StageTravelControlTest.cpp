// Stage progress and travel end to end through the control interface: the first catch of a
// kind opens the new-fish panel and stops the game time until its button closes it; the
// catch that meets a stage's last target opens the next stage, whose area button shows
// the exclamation and travels there; a restart keeps all of it; a stage level-up raises
// the scenery of its new level.
#include <functional>
#include <string>
#include <vector>

#include "framework/GameEvent.h"
#include "game/model/AreaLevelInfo.h"
#include "game/model/GameStat.h"
#include "game/model/GetFishEffectComponent.h"
#include "game/model/Level.h"
#include "game/model/Stage.h"
#include "platform/scene/Transform.h"
#include "tests/app/ControlFixture.h"

namespace {

constexpr int HarbourRod = 1;  // the Harbour's free rod spot
constexpr int Harbour = 1;
constexpr int Reef = 2;

class StageTravelControl : public ControlFixture {
protected:
    // Fishermen of the fifth rung at the Harbour's rod, on top of `record`.
    void Boot(const std::string& record, const std::function<void(SaveData&)>& change = {},
              int fishermen = 2) {
        SaveData save = SaveData::FromJson(record).data;
        save.existCharacterInfos.assign(fishermen, {4, HarbourRod});
        if (change) change(save);
        Start(save.ToJson());
        Events().onCaughtFish.Subscribe(this, [this](GetFishEffectComponent* fish, Stage*) {
            caught.push_back(fish->fishType);
        });
        Events().onStartAreaMovement.Subscribe(this, [this](Stage* s) { flights.push_back(s); });
        Events().onFinishedAreaMovement.Subscribe(this, [this](Stage*) { ++arrivals; });
    }
    // Steps half-seconds until the condition holds; false after `seconds`.
    template <class F>
    bool StepUntil(F&& done, double seconds) {
        for (double t = 0; t < seconds; t += 0.5) {
            if (done()) return true;
            Send({{"cmd", "step"}, {"seconds", 0.5}});
        }
        return done();
    }
    static const Json& Widget(const Json& state, const std::string& path) {
        for (const Json& widget : state["ui"])
            if (widget["path"] == path) return widget;
        static const Json none;
        ADD_FAILURE() << "no widget " << path;
        return none;
    }
    static bool Visible(const Json& state, const std::string& path) {
        return Widget(state, path)["visible"] == true;
    }
    static const Json& StageOf(const Json& state, int id) {
        for (const Json& stage : state["stages"])
            if (stage["id"] == id) return stage;
        static const Json none;
        ADD_FAILURE() << "no stage " << id;
        return none;
    }
    void TapWidget(const std::string& path) {
        const auto [x, y] = Centre(State(), path);
        Tap(x, y);
    }
    // Presses an area button and lets the camera arrive. The camera's flight reports the
    // arrival; where no flight answers within its second (and a half), the test does.
    void Travel(const std::string& button) {
        const std::size_t before = flights.size();
        const int arrived = arrivals;
        TapWidget(button);
        ASSERT_EQ(flights.size(), before + 1) << button << " started no flight";
        Step(90);
        if (arrivals == arrived) Events().onFinishedAreaMovement.Raise(flights.back());
        Step(1);
    }
    std::string Record() const { return prefs->GetString(Singleton::SaveDataPath); }

    std::vector<FishType> caught;
    std::vector<Stage*> flights;
    int arrivals = 0;
};

TEST_F(StageTravelControl, TheFirstCatchOfAKindStopsTheTimeUntilThePanelIsClosed) {
    // One fisherman, so that no second catch comes within the half second watched below.
    Boot(FinishedTutorialRecord(1000, false), {}, 1);
    ASSERT_FALSE(Visible(State(), "Hud/NewFish"));
    ASSERT_TRUE(StepUntil([&] { return !caught.empty(); }, 15));
    const FishType kind = caught.front();

    Json state = State();
    EXPECT_TRUE(Visible(state, "Hud/NewFish"));
    EXPECT_TRUE(Widget(state, "Hud/NewFish/Card/Continue")["interactable"]);
    EXPECT_EQ(state["timeScale"], 0.0);
    const double stood = state["time"];
    const long frame = state["frame"];
    const int money = state["money"];
    Step(120);
    state = State();
    EXPECT_EQ(state["frame"], frame + 120);
    EXPECT_EQ(state["time"], stood);
    EXPECT_EQ(state["money"], money);
    EXPECT_EQ(caught.size(), 1u);  // the fishing stands too
    // Seen at once on disk, not at the next save.
    SaveData saved = SaveData::FromJson(Record()).data;
    ASSERT_TRUE(saved.GetFishStatus.GetElement(kind));
    EXPECT_TRUE(saved.GetFishStatus.GetElement(kind)->value);

    TapWidget("Hud/NewFish/Card/Continue");
    state = State();
    EXPECT_FALSE(Visible(state, "Hud/NewFish"));
    EXPECT_EQ(state["timeScale"], 1.0);
    // The tap's two frames began stopped; the time runs from the next one.
    Step(30);
    EXPECT_NEAR(State()["time"].get<double>(), stood + 30.0 / 60.0, 1e-4);

    // The same kind again, in this run or after a restart, shows nothing.
    Start(Record());
    EXPECT_FALSE(Visible(State(), "Hud/NewFish"));
    EXPECT_TRUE(Main().gameStat.getFishStatus.at(static_cast<int>(kind)));
}

TEST_F(StageTravelControl, TheLastTargetMetOpensTheNextStageAndItsButtonTravelsThere) {
    // The Harbour one catch of the third kind short.
    Boot(FinishedTutorialRecord(), [](SaveData& save) {
        auto* harbour = save.stageGetFishInfos.GetElement(Harbour);
        ASSERT_NE(harbour, nullptr);
        for (StageGetFishInfo& info : harbour->value)
            info.currentGetNumbers = info.fishType == FishType::type1   ? 90
                                     : info.fishType == FishType::type2 ? 55
                                                                        : 39;
    });
    Json state = State();
    ASSERT_FALSE(StageOf(state, Reef)["isActive"]);
    EXPECT_FALSE(Visible(state, "Hud/GamePlay/RightArea"));

    ASSERT_TRUE(StepUntil([&] { return StageOf(State(), Reef)["isActive"] == true; }, 120));
    state = State();
    EXPECT_TRUE(StageOf(state, Harbour)["isClear"]);
    EXPECT_FALSE(StageOf(state, Reef)["isVisited"]);
    EXPECT_TRUE(Visible(state, "Hud/GamePlay/RightArea"));
    EXPECT_TRUE(Visible(state, "Hud/GamePlay/RightArea/Alert"));
    EXPECT_FALSE(Visible(state, "Hud/GamePlay/LeftArea"));
    EXPECT_EQ(state["stage"], Harbour);

    Travel("Hud/GamePlay/RightArea");
    EXPECT_EQ(flights.back()->ID, Reef);
    state = State();
    EXPECT_EQ(state["stage"], Reef);
    EXPECT_TRUE(StageOf(state, Reef)["isVisited"]);
    // Back toward the Harbour, seen before: no exclamation; the Kelp is closed.
    EXPECT_TRUE(Visible(state, "Hud/GamePlay/LeftArea"));
    EXPECT_FALSE(Visible(state, "Hud/GamePlay/LeftArea/Alert"));
    EXPECT_FALSE(Visible(state, "Hud/GamePlay/RightArea"));

    Travel("Hud/GamePlay/LeftArea");
    state = State();
    EXPECT_EQ(state["stage"], Harbour);
    EXPECT_TRUE(Visible(state, "Hud/GamePlay/RightArea"));
    EXPECT_FALSE(Visible(state, "Hud/GamePlay/RightArea/Alert"));

    // A restart starts at the Harbour with everything kept: the Reef open and visited.
    Start(Record());
    state = State();
    EXPECT_EQ(state["stage"], Harbour);
    EXPECT_TRUE(StageOf(state, Harbour)["isClear"]);
    EXPECT_TRUE(StageOf(state, Reef)["isActive"]);
    EXPECT_TRUE(StageOf(state, Reef)["isVisited"]);
    EXPECT_TRUE(Visible(state, "Hud/GamePlay/RightArea"));
    EXPECT_FALSE(Visible(state, "Hud/GamePlay/RightArea/Alert"));
}

// The shipped ease-out is 1 − (1 − t)²; the root is placed, then the time goes on.
TEST_F(StageTravelControl, ALevelledUpStageRaisesItsNewSceneryInASecond) {
    Boot(FinishedTutorialRecord());
    Stage* harbour = Main().gameStat.currentLevel->stages.at(0);
    ASSERT_EQ(harbour->ID, Harbour);
    ASSERT_GE(harbour->areaLevelInfos.size(), 2u);
    Transform* root = harbour->areaLevelInfos[1].areaRootTransform;
    ASSERT_NE(root, nullptr);
    const float start = root->Position().y;
    ASSERT_NEAR(start, -100.0f, 1e-3f);  // lowered at load, waiting

    harbour->currentLevel = 1;  // as the tutorial's merge step does
    Events().onStageLevelup.Raise(harbour);
    struct Case {
        int frames;  // frames stepped so far
        float y;
    };
    auto eased = [&](int placedAtFrame) {
        const float t = static_cast<float>(placedAtFrame) / 60.0f;
        return start - start * (1 - (1 - t) * (1 - t));
    };
    int stepped = 0;
    for (const Case c : {Case{1, eased(0)}, Case{15, eased(14)}, Case{30, eased(29)},
                         Case{60, eased(59)}, Case{61, 0.0f}, Case{90, 0.0f}}) {
        Step(c.frames - stepped);
        stepped = c.frames;
        EXPECT_NEAR(root->Position().y, c.y, 1e-3f) << "after " << c.frames << " frames";
    }
}

}  // namespace
