// The upgrade-kind table, driven through UpgradeSystem on a small HUD: one press of each
// kind's button raises that kind's event and nothing else, raises its count and no other,
// grows its price by its own rule and writes it on its button; the merge button buys no
// level. The expectations are written out here, not read from the table, so a row that
// points at another kind's price, count or event fails. A button of a number the table
// does not know is ignored.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/hud/UpgradeButton.h"
#include "game/hud/UpgradeUI.h"
#include "game/model/GameStat.h"
#include "game/model/UpgradeData.h"
#include "game/model/UpgradeKinds.h"
#include "game/progression/UpgradeSystem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"
#include "tests/game/SystemWorld.h"

namespace {

using U = UpgradeType;

// Three priced kinds with prices far apart, one button per kind of the table (and one of
// an unknown number), money to spare, and the upgrade system alone with probes on the
// four purchase events.
class UpgradeWorld : public SystemWorld {
public:
    UpgradeWorld() {
        Price(add, 100, 10);
        Price(income, 200, 20);
        Price(rod, 300, 30);
        stat.addHumanData = &add;
        stat.incomeUpData = &income;
        stat.rodEnhanceData = &rod;
        stat.currentMoney = 1000000;

        ui = Object("Upgrades")->AddBehaviour<UpgradeUI>();
        for (const UpgradeKinds::Kind& kind : UpgradeKinds::kinds) Button(kind.type);
        Button(static_cast<U>(UpgradeKinds::count));
        stat.upgradeUI = ui;

        std::vector<std::unique_ptr<Corvel::AGameSystem>> systems;
        systems.push_back(std::make_unique<UpgradeSystem>());
        upgrades = Host<UpgradeSystem>(std::move(systems));
        auto& events = Events();
        events.onAddCharacterButtonPushed.Subscribe(this, [this] { raised.push_back("add"); });
        events.onIncomeUpButtonPushed.Subscribe(this, [this] { raised.push_back("income"); });
        events.onMergeCharacterButtonPushed.Subscribe(this, [this] { raised.push_back("merge"); });
        events.onRodEnhanceButtonPushed.Subscribe(this, [this] { raised.push_back("rod"); });
        host->OnLoaded();
    }

    // A press and release of the button of `type`, lit first (the merge button is lit by
    // a pair on the merge area, which this world has none of).
    void Press(U type) {
        UpgradeButton* button = ButtonOf(type);
        button->button->interactable = true;
        upgrades->OnClickStartUpgradeButton(button);
        upgrades->OnClickEndUpgradeButton(button);
    }
    UpgradeButton* ButtonOf(U type) const {
        for (UpgradeButton* button : ui->upgradeButtons)
            if (button->upgradeType == type) return button;
        return nullptr;
    }

    UpgradeData add, income, rod;
    UpgradeUI* ui = nullptr;
    UpgradeSystem* upgrades = nullptr;
    std::vector<std::string> raised;

private:
    static void Price(UpgradeData& data, int price, float step) {
        data.initMoney = price;
        data.currentMoney = price;
        ConsumeData growth;
        growth.applyType = ApplyType::Addition;
        growth.applyStartNumber = 0;
        growth.applyNumber = step;
        data.consumeDatas = {growth};
    }
    void Button(U type) {
        SceneObject* object = Object("Button");
        auto* button = object->AddBehaviour<UpgradeButton>();
        button->upgradeType = type;
        button->button = object->AddBehaviour<UIButton>();
        button->text = Object("Price")->AddBehaviour<UIText>();
        ui->upgradeButtons.push_back(button);
    }
};

struct Case {
    U type;
    const char* name;       // in the control state and content
    const char* countName;  // in the save record and the control state
    const char* event;      // the probe that must hear the press, alone; null: none
    int GameStat::*count;   // null: no level is bought
    UpgradeData UpgradeWorld::*price;
    int newPrice;
};

const std::vector<Case> cases{
    {U::AddCharacter, "AddCharacter", "humanLevel", "add", &GameStat::humanLevel,
     &UpgradeWorld::add, 110},
    {U::Incomeup, "Incomeup", "incomeLevel", "income", &GameStat::incomeLevel,
     &UpgradeWorld::income, 220},
    {U::Merge, "Merge", nullptr, "merge", nullptr, nullptr, 0},
    {U::RodEnhance, "RodEnhance", "rodLevel", "rod", &GameStat::rodLevel, &UpgradeWorld::rod, 330},
};

TEST(UpgradeKinds, EachKindsPressReachesItsOwnEventCountAndPrice) {
    ASSERT_EQ(cases.size(), std::size(UpgradeKinds::kinds)) << "every kind has its case here";
    const std::vector<int GameStat::*> counts{&GameStat::humanLevel, &GameStat::incomeLevel,
                                              &GameStat::rodLevel};
    const std::vector<UpgradeData UpgradeWorld::*> prices{&UpgradeWorld::add, &UpgradeWorld::income,
                                                          &UpgradeWorld::rod};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UpgradeKinds::Kind& kind = UpgradeKinds::Of(c.type);
        EXPECT_STREQ(kind.name, c.name);
        if (c.countName)
            EXPECT_STREQ(kind.countName, c.countName);
        else
            EXPECT_EQ(kind.countName, nullptr);

        UpgradeWorld world;
        world.Press(c.type);
        const std::vector<std::string> heard =
            c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{};
        EXPECT_EQ(world.raised, heard);
        for (int GameStat::*count : counts) EXPECT_EQ(world.stat.*count, count == c.count ? 1 : 0);
        for (UpgradeData UpgradeWorld::*price : prices) {
            const UpgradeData& data = world.*price;
            EXPECT_EQ(data.currentMoney, price == c.price ? c.newPrice : data.initMoney);
        }
        if (c.price) {
            EXPECT_EQ(world.ButtonOf(c.type)->text->text, "$ " + std::to_string(c.newPrice));
        }
    }
}

TEST(UpgradeKinds, ABareNumberTheTableDoesNotKnowBuysNothing) {
    UpgradeWorld world;
    world.Press(static_cast<U>(UpgradeKinds::count));
    EXPECT_TRUE(world.raised.empty());
    EXPECT_EQ(world.stat.humanLevel + world.stat.incomeLevel + world.stat.rodLevel, 0);
    EXPECT_EQ(UpgradeKinds::Find(static_cast<U>(UpgradeKinds::count)), nullptr);
    EXPECT_EQ(UpgradeKinds::Find(static_cast<U>(-1)), nullptr);
}

}  // namespace
