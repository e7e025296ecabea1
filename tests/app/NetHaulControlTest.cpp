// Net fishing end to end through the control interface: a record with fishermen saved at the
// Harbour's net (bought open) restores them hauling; the haul comes ashore, input closes, its
// fish are paid, input opens once the fishermen are back, and the haul count is on disk.
#include <string>
#include <vector>

#include "framework/GameEvent.h"
#include "game/model/GetFishEffectComponent.h"
#include "game/model/Stage.h"
#include "tests/app/ControlFixture.h"

namespace {

constexpr int HarbourNet = 3;

class NetHaulControl : public ControlFixture {
protected:
    void Boot(const std::vector<int>& levels) {
        static const std::string base = FinishedTutorialRecord(1000);
        SaveData save = SaveData::FromJson(base).data;
        for (int level : levels) save.existCharacterInfos.emplace_back(level, HarbourNet);
        if (auto* lock = save.fishingSpotLockData.GetElement(HarbourNet))
            lock->value = false;
        else
            save.fishingSpotLockData.Add(HarbourNet, false);
        Start(save.ToJson());
        Events().onCaughtFish.Subscribe(this, [this](GetFishEffectComponent* fish, Stage* stage) {
            paid += fish->moneyAmount;
            ++caught;
            EXPECT_EQ(stage ? stage->ID : -1, 1);  // the Harbour's
        });
    }
    Json Net() { return Spot(State(), HarbourNet)["net"]; }
    // Steps in quarter seconds until the condition on the state holds; false if it never did.
    template <class F>
    bool StepUntil(F&& done, double seconds) {
        for (double t = 0; t < seconds; t += 0.25) {
            if (done(State())) return true;
            const Json answer = Send({{"cmd", "step"}, {"seconds", 0.25}});
            if (answer["ok"] != true) return false;
        }
        return done(State());
    }
    SaveData Saved() { return SaveData::FromJson(prefs->GetString(Singleton::SaveDataPath)).data; }

    int paid = 0;
    int caught = 0;
};

TEST_F(NetHaulControl, AHaulComesAshoreIsPaidAndItsCountIsSaved) {
    Boot({0, 0, 1});
    Json state = State();
    ASSERT_EQ(state["fishermen"].size(), 3u);
    for (const Json& fisherman : state["fishermen"]) {
        EXPECT_EQ(fisherman["state"], "Work");
        EXPECT_EQ(fisherman["spot"], HarbourNet);
    }
    Json net = Spot(state, HarbourNet)["net"];
    ASSERT_TRUE(net.is_object()) << Spot(state, HarbourNet).dump();
    EXPECT_EQ(net["hauls"], 0);
    EXPECT_EQ(net["phase"], "Pull");
    const int moneyBefore = state["money"];
    const int humanLevel = state["counts"]["humanLevel"];

    // 9.6 units at (0.5 + 0.5 + 1) × 4 a second of pulling: well under 10 s.
    ASSERT_TRUE(StepUntil(
        [](const Json& s) { return Spot(s, HarbourNet)["net"]["phase"] == "Effect"; }, 10));
    state = State();
    EXPECT_FALSE(state["isOperatable"]);

    // Closed input: the fisherman button buys nothing while the haul plays.
    const auto [x, y] = Centre(state, "Hud/Upgrades/AddButton");
    Tap(x, y);
    state = State();
    EXPECT_EQ(state["counts"]["humanLevel"], humanLevel);
    EXPECT_EQ(state["fishermen"].size(), 3u);

    // The four fish count within about 4.2 s; the walk back takes under a second more.
    ASSERT_TRUE(StepUntil([](const Json& s) { return s["isOperatable"] == true; }, 8));
    EXPECT_EQ(caught, 4);
    EXPECT_GT(paid, 0);
    state = State();
    EXPECT_EQ(state["money"], moneyBefore + paid);
    EXPECT_EQ(Spot(state, HarbourNet)["net"]["phase"], "Return");
    for (const Json& fisherman : state["fishermen"]) EXPECT_EQ(fisherman["state"], "Work");

    // Back out at 2 units a second: the count rises and is on disk at once.
    ASSERT_TRUE(
        StepUntil([](const Json& s) { return Spot(s, HarbourNet)["net"]["hauls"] == 1; }, 6));
    bool found = false;
    for (const NetFishingSpotData& saved : Saved().netFishingSpotDatas)
        if (saved.ID == HarbourNet) {
            found = true;
            EXPECT_EQ(saved.getCount, 1);
        }
    EXPECT_TRUE(found);
    EXPECT_EQ(Saved().money, moneyBefore + paid);

    // A restart finds the count: the next haul is no longer the fast first one.
    Start(prefs->GetString(Singleton::SaveDataPath));
    EXPECT_EQ(Net()["hauls"], 1);
}

}  // namespace
