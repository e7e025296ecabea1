// Upgrades and money of the shipped game, end to end through the control interface: a
// press on an upgrade button takes the price, raises it and counts the purchase without
// the world hearing the touch; a price above the money buys nothing; a held fisherman
// button buys faster and faster until the money runs out; a restart shows the money,
// counts and prices it left; a catch pays, counts toward its stage and is saved.
#include <climits>
#include <string>
#include <vector>

#include "framework/Entity.h"
#include "framework/GameEvent.h"
#include "framework/GameFunction.h"
#include "game/model/FishData.h"
#include "game/model/GetFishEffectComponent.h"
#include "game/model/Level.h"
#include "game/model/Stage.h"
#include "game/model/UpgradeType.h"
#include "platform/scene/Engine.h"
#include "tests/app/ControlFixture.h"

namespace {

class UpgradesThroughControl : public ControlFixture {
protected:
    void Boot(int money) {
        Start(FinishedTutorialRecord(money));
        worldTouches = fishermenBought = 0;
        Events().onOneTouchEntityBegin.Subscribe(
            this, [this](Corvel::Entity*, glm::vec3, const RaycastHit&) { ++worldTouches; });
        Events().onOneTouchEntityEnded.Subscribe(
            this, [this](Corvel::Entity*, glm::vec3, const RaycastHit&) { ++worldTouches; });
        Events().onAddCharacterButtonPushed.Subscribe(this, [this] { ++fishermenBought; });
    }
    static const Json& Widget(const Json& state, const std::string& path) {
        for (const Json& widget : state["ui"])
            if (widget["path"] == path) return widget;
        static const Json none;
        ADD_FAILURE() << "no widget " << path;
        return none;
    }
    void Press(const std::string& path) {
        const auto [x, y] = Centre(State(), path);
        Tap(x, y);
    }

    int worldTouches = 0;
    int fishermenBought = 0;
    int catches = 0;
};

TEST_F(UpgradesThroughControl, APressTakesThePriceRaisesItAndCountsThePurchase) {
    struct Case {
        const char* button;
        const char* type;
        const char* count;
        int moneyAfter;
        int priceAfter;
        const char* priceText;
    };
    const std::vector<Case> cases{
        {"Hud/Upgrades/AddButton", "AddCharacter", "humanLevel", 920, 110, "$ 110"},
        {"Hud/Upgrades/IncomeButton", "Incomeup", "incomeLevel", 900, 135, "$ 135"},
        {"Hud/Upgrades/RodButton", "RodEnhance", "rodLevel", 850, 195, "$ 195"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Boot(1000);
        EXPECT_EQ(Widget(State(), c.button)["upgradeType"], c.type);
        Press(c.button);
        const Json state = State();
        EXPECT_EQ(state["money"], c.moneyAfter);
        EXPECT_EQ(state["prices"][c.type], c.priceAfter);
        EXPECT_EQ(state["counts"][c.count], 1);
        EXPECT_EQ(Widget(state, std::string(c.button) + "/Price")["text"], c.priceText);
        EXPECT_EQ(fishermenBought, std::string(c.type) == "AddCharacter" ? 1 : 0);
        // The button kept the touch: no boost, nothing touched in the world.
        EXPECT_EQ(state["baseSpeed"], 1.0);
        EXPECT_EQ(worldTouches, 0);
        // The counter counts up to the new money in half a second.
        Step(40);
        EXPECT_EQ(Widget(State(), "Hud/GamePlay/TopBar/Money")["text"],
                  std::to_string(c.moneyAfter));
        // The purchase was saved at once.
        const SaveData saved = SaveData::FromJson(prefs->GetString(Singleton::SaveDataPath)).data;
        EXPECT_EQ(saved.money, c.moneyAfter);
        EXPECT_EQ(saved.humanLevel + saved.incomeLevel + saved.rodLevel, 1);
    }
}

TEST_F(UpgradesThroughControl, APriceAboveTheMoneyBuysNothing) {
    Boot(100);
    Press("Hud/Upgrades/AddButton");  // 80 of 100
    Json state = State();
    ASSERT_EQ(state["money"], 20);
    ASSERT_EQ(state["prices"]["AddCharacter"], 110);
    // Switched off as soon as the price rose past the money, so it cannot be bought again.
    EXPECT_FALSE(Widget(state, "Hud/Upgrades/AddButton")["interactable"].get<bool>());
    EXPECT_FALSE(Widget(state, "Hud/Upgrades/RodButton")["interactable"].get<bool>());
    Press("Hud/Upgrades/AddButton");
    Press("Hud/Upgrades/RodButton");
    state = State();
    EXPECT_EQ(state["money"], 20);
    EXPECT_EQ(state["counts"]["humanLevel"], 1);
    EXPECT_EQ(state["counts"]["rodLevel"], 0);
    EXPECT_EQ(fishermenBought, 1);
}

// Enough for the first three fishermen (80 + 110 + 140), not the fourth (170).
TEST_F(UpgradesThroughControl, AHeldFishermanButtonBuysFasterUntilTheMoneyRunsOut) {
    Boot(380);
    const auto [x, y] = Centre(State(), "Hud/Upgrades/AddButton");
    Touch("began", x, y);
    std::vector<int> boughtAt;
    for (int frame = 1; frame <= 240; ++frame) {
        Step(1);
        const int count = Main().gameStat.humanLevel;  // the count the state reports
        while (static_cast<int>(boughtAt.size()) < count) boughtAt.push_back(frame);
    }
    ASSERT_EQ(boughtAt.size(), 3u);
    EXPECT_EQ(boughtAt[0], 1);  // at once
    const int second = boughtAt[1] - boughtAt[0], third = boughtAt[2] - boughtAt[1];
    EXPECT_NEAR(second, 30, 1);  // holdMaxPeriod 0.5 s
    EXPECT_NEAR(third, 27, 1);   // 0.05 s sooner
    const Json state = State();
    EXPECT_EQ(state["money"], 50);
    EXPECT_EQ(state["prices"]["AddCharacter"], 170);
    EXPECT_EQ(fishermenBought, 3);
    Touch("ended", x, y);
    Step(1);
    EXPECT_EQ(worldTouches, 0);
}

TEST_F(UpgradesThroughControl, ARestartRestoresMoneyCountsAndPricesExactly) {
    Boot(5000);
    for (const char* button :
         {"Hud/Upgrades/AddButton", "Hud/Upgrades/AddButton", "Hud/Upgrades/AddButton",
          "Hud/Upgrades/IncomeButton", "Hud/Upgrades/IncomeButton", "Hud/Upgrades/RodButton"})
        Press(button);
    Step(40);
    const Json before = State();
    ASSERT_EQ(before["counts"], Json({{"humanLevel", 3}, {"incomeLevel", 2}, {"rodLevel", 1}}));
    ASSERT_EQ(Send({{"cmd", "save"}}), Json({{"ok", true}}));
    const std::string record = prefs->GetString(Singleton::SaveDataPath);

    Start(record);
    const Json after = State();
    EXPECT_EQ(after["money"], before["money"]);
    EXPECT_EQ(after["counts"], before["counts"]);
    EXPECT_EQ(after["prices"], before["prices"]);
    for (const char* text : {"Hud/Upgrades/AddButton/Price", "Hud/Upgrades/IncomeButton/Price",
                             "Hud/Upgrades/RodButton/Price", "Hud/GamePlay/TopBar/Money"})
        EXPECT_EQ(Widget(after, text)["text"], Widget(before, text)["text"]) << text;
}

// The merge button is lit by two equal fishermen free on the island whose level has a next
// one: a pair at the top of the ladder merges into nothing.
TEST_F(UpgradesThroughControl, TheMergeButtonIsLitOnlyByAPairThatCanMerge) {
    struct Case {
        const char* what;
        std::vector<ExistCharacterInfo> fishermen;
        bool lit;
    };
    const std::vector<Case> cases{
        {"two of the first level", {{0, -1}, {0, -1}}, true},
        {"two of the top level", {{7, -1}, {7, -1}}, false},
        {"two different levels", {{0, -1}, {1, -1}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveData save = SaveData::FromJson(FinishedTutorialRecord()).data;
        save.existCharacterInfos = c.fishermen;
        Start(save.ToJson());
        const Json state = State();
        ASSERT_EQ(state["fishermen"].size(), c.fishermen.size());
        EXPECT_EQ(Widget(state, "Hud/Upgrades/MergeButton")["interactable"], c.lit);
    }
}

// The merge button goes dark as soon as one of the only pair cannot merge any more: while he
// is held, while he walks to a place, and while the pair is already merging by the button.
// A press then would do nothing, so the button must not look pressable.
TEST_F(UpgradesThroughControl, TheMergeButtonGoesDarkWhileThePairIsBusy) {
    enum class Busy { Held, Walking, Merging };
    for (const Busy busy : {Busy::Held, Busy::Walking, Busy::Merging}) {
        SCOPED_TRACE(static_cast<int>(busy));
        SaveData save = SaveData::FromJson(FinishedTutorialRecord()).data;
        save.existCharacterInfos = {{0, -1}, {0, -1}};
        Start(save.ToJson());
        Json state = State();
        ASSERT_EQ(Widget(state, "Hud/Upgrades/MergeButton")["interactable"], true);
        const Json& from = state["fishermen"][0]["screen"];
        Json to;
        for (const Json& spot : state["spots"])
            if (to.is_null() && !spot["locked"].get<bool>() && spot["kind"] == "Rod")
                to = spot["places"][0]["screen"];
        ASSERT_FALSE(to.is_null());
        switch (busy) {
            case Busy::Held:
                Touch("began", from[0].get<double>(), from[1].get<double>());
                Step(2);
                break;
            case Busy::Walking:
                Touch("began", from[0].get<double>(), from[1].get<double>());
                Step(2);
                Touch("moved", to[0].get<double>(), to[1].get<double>());
                Step(5);
                Touch("ended", to[0].get<double>(), to[1].get<double>());
                Step(1);
                break;
            case Busy::Merging: {
                const auto [x, y] = Centre(state, "Hud/Upgrades/MergeButton");
                Tap(x, y);
                break;
            }
        }
        state = State();
        ASSERT_NE(state["fishermen"][0]["state"], "Free");
        EXPECT_EQ(Widget(state, "Hud/Upgrades/MergeButton")["interactable"], false);
    }
}

// The rod button keeps a restriction through money changes; the fisherman and income
// buttons follow the money alone on a money change (the tutorial gives the fisherman
// button back that way), but keep it when their own price rises.
TEST_F(UpgradesThroughControl, ForcedOffButtonsAndTheMoney) {
    Boot(1000);
    Events().onForceInteractiveButton.Raise(
        {UpgradeType::RodEnhance, UpgradeType::Incomeup, UpgradeType::AddCharacter}, false);
    Json state = State();
    for (const char* button : {"RodButton", "IncomeButton", "AddButton"})
        EXPECT_FALSE(Widget(state, std::string("Hud/Upgrades/") + button)["interactable"])
            << button;
    Press("Hud/Upgrades/RodButton");
    EXPECT_EQ(State()["counts"]["rodLevel"], 0);

    GetFishEffectComponent fish;
    fish.moneyAmount = 5;
    Events().onCaughtFish.Raise(&fish, nullptr);
    state = State();
    EXPECT_FALSE(Widget(state, "Hud/Upgrades/RodButton")["interactable"]);
    EXPECT_TRUE(Widget(state, "Hud/Upgrades/IncomeButton")["interactable"]);
    EXPECT_TRUE(Widget(state, "Hud/Upgrades/AddButton")["interactable"]);
    // Given back by the money, it follows the money from then on: a purchase the money
    // still covers leaves it lit, and it buys again.
    Press("Hud/Upgrades/AddButton");
    state = State();
    EXPECT_EQ(state["counts"]["humanLevel"], 1);
    EXPECT_TRUE(Widget(state, "Hud/Upgrades/AddButton")["interactable"]);
    Press("Hud/Upgrades/AddButton");
    EXPECT_EQ(State()["counts"]["humanLevel"], 2);

    Events().onForceInteractiveButton.Raise({UpgradeType::RodEnhance}, true);
    EXPECT_TRUE(Widget(State(), "Hud/Upgrades/RodButton")["interactable"]);
}

TEST_F(UpgradesThroughControl, ACatchPaysCountsTowardItsStageAndIsSavedAsAnIntAtTheMost) {
    Boot(INT_MAX - 3);
    GameStat& stat = Main().gameStat;
    Stage* harbour = stat.currentLevel->stages[0];
    // A caught sardine as the catch effects make one, arriving with its money inside a
    // frame, as catches do.
    FishData* sardine = stat.GetFishDataPerFishType(FishType::type1);
    ASSERT_TRUE(sardine && sardine->getFishEffectPrefab);
    game->GetEngine().AddPhase(EnginePhase::Physics, [this, sardine, harbour](Scene&, float) {
        if (catches++ > 0) return;
        Corvel::Entity* entity =
            Main().masterSystem->gameFunction->onSpawnEntityFromPool(sardine->getFishEffectPrefab);
        auto* fish = entity ? entity->GetComponent<GetFishEffectComponent>() : nullptr;
        ASSERT_TRUE(fish);
        fish->moneyAmount = 5;
        Events().onCaughtFish.Raise(fish, harbour);
    });
    Step(40);
    const Json state = State();
    EXPECT_EQ(state["money"], INT_MAX);
    EXPECT_EQ(state["stages"][0]["targets"][0]["current"], 1);
    EXPECT_EQ(Widget(state, "Hud/GamePlay/TargetRoot1/TargetContent0/Count")["text"], "1/90");
    // The floating money text rises over the HUD's effect layer.
    int floating = 0;
    for (const Json& widget : state["ui"])
        if (widget["path"].get<std::string>().starts_with("Hud/Effects/") &&
            widget["text"] == "$ +5" && widget["visible"] == true)
            ++floating;
    EXPECT_EQ(floating, 1);

    const Json saved = Json::parse(prefs->GetString(Singleton::SaveDataPath));
    EXPECT_TRUE(saved["money"].is_number_integer());
    EXPECT_EQ(saved["money"], INT_MAX);
    EXPECT_EQ(SaveData::FromJson(saved.dump())
                  .data.stageGetFishInfos.GetElement(1)
                  ->value[0]
                  .currentGetNumbers,
              1);
}

}  // namespace
