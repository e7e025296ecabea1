// Money locks of the shipped game, end to end through the control interface: a finger on
// a locked spot pays its price once and opens it after the unlock has played; a lock out
// of reach stays shut; the open spot and the payment survive a restart, even one that
// comes while the unlock is still playing.
#include <string>

#include "shell/SaveData.h"
#include "tests/app/ControlFixture.h"

namespace {

class LockControl : public ControlFixture {
protected:
    // The Harbour's net spot: it lies on the area the tutorial's merge step raises.
    static constexpr int NetSpot = 3;
    static constexpr int NetPrice = 600;

    // A record as the tutorial leaves it: the Harbour grown, its rod lock bought.
    static std::string AfterTutorialRecord(int money) {
        ControlSession probe;
        probe.Start("");
        SaveData save = Singleton::instance->saveData;
        save.tutorialState = TutorialState::Finish;
        save.money = money;
        for (StageLevelData& stage : save.stageLevelDatas)
            if (stage.ID == 1) stage.level = 1;
        if (auto* lock = save.fishingSpotLockData.GetElement(2)) lock->value = false;
        return save.ToJson();
    }

    void TapSpot(int id) {
        const Json state = State();
        const Json& screen = Spot(state, id)["screen"];
        Tap(screen[0].get<double>(), screen[1].get<double>());
    }
    bool Locked(int id) {
        const Json state = State();
        return Spot(state, id)["locked"].get<bool>();
    }
    int Money() { return State()["money"].get<int>(); }
    std::string Stored() { return prefs->GetString(Singleton::SaveDataPath); }
};

TEST_F(LockControl, ATouchWithEnoughMoneyPaysOnceAndOpensTheSpotAfterItsUnlock) {
    Start(AfterTutorialRecord(1000));
    ASSERT_TRUE(Locked(NetSpot));
    const Json state = State();
    ASSERT_EQ(Spot(state, NetSpot)["price"], NetPrice);

    TapSpot(NetSpot);
    EXPECT_EQ(Money(), 1000 - NetPrice);
    EXPECT_TRUE(Locked(NetSpot)) << "locked while the unlock plays";
    TapSpot(NetSpot);  // a second touch during the unlock takes nothing
    EXPECT_EQ(Money(), 1000 - NetPrice);

    // Two halves of 1 s from the touch: four frames have passed.
    Step(112);
    EXPECT_TRUE(Locked(NetSpot));
    Step(8);
    EXPECT_FALSE(Locked(NetSpot));
    EXPECT_EQ(Money(), 1000 - NetPrice);
    TapSpot(NetSpot);  // an open spot is not for sale
    EXPECT_EQ(Money(), 1000 - NetPrice);

    Send({{"cmd", "save"}});
    Start(Stored());
    EXPECT_FALSE(Locked(NetSpot));
    EXPECT_EQ(Money(), 1000 - NetPrice);
}

TEST_F(LockControl, ALockThePlayerCannotAffordStaysShutAndTakesNothing) {
    Start(AfterTutorialRecord(NetPrice - 1));
    TapSpot(NetSpot);
    Step(150);
    EXPECT_TRUE(Locked(NetSpot));
    EXPECT_EQ(Money(), NetPrice - 1);
}

TEST_F(LockControl, ALockCostingAllTheMoneyCanBeBought) {
    Start(AfterTutorialRecord(NetPrice));
    TapSpot(NetSpot);
    Step(150);
    EXPECT_FALSE(Locked(NetSpot));
    EXPECT_EQ(Money(), 0);
}

// The record on the store right after the touch, with no save of its own in between:
// what a kill during the unlock would leave.
TEST_F(LockControl, ARestartDuringTheUnlockFindsTheSpotPaidAndOpen) {
    Start(AfterTutorialRecord(1000));
    TapSpot(NetSpot);
    ASSERT_TRUE(Locked(NetSpot));
    const std::string killedHere = Stored();
    Start(killedHere);
    EXPECT_FALSE(Locked(NetSpot));
    EXPECT_EQ(Money(), 1000 - NetPrice);
}

}  // namespace
