// UpgradeRules: each upgrade button's kind, name and price data.
#include "game/model/rules/UpgradeRules.h"

#include <string>

#include "game/hud/UpgradeButton.h"
#include "game/model/UpgradeKinds.h"
#include "game/model/rules/ContentCheck.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

// Goes through the behaviours of the scene that holds the GameStat and checks each UpgradeButton
// among them. It needs check.gameStat to be filled beforehand and does nothing without a holder or
// scene.
void UpgradeRules::Check() {
    if (!check.gameStat.holder || !check.gameStat.scene) return;
    for (const auto& object : check.gameStat.scene->Objects())
        for (const auto& behaviour : object->Behaviours())
            if (auto* button = dynamic_cast<const UpgradeButton*>(behaviour.get()))
                CheckButton(*button);
}

void UpgradeRules::CheckButton(const UpgradeButton& button) {
    const ContentCheck::SceneStat& stat = check.gameStat;
    const std::string& name = button.sceneObject()->name;
    const int number = static_cast<int>(button.upgradeType);
    const UpgradeKinds::Kind* kind = UpgradeKinds::Find(button.upgradeType);
    // The later tests read the name and price field of the kind, so an unknown upgradeType ends
    // the check here.
    if (!kind) {
        check.Problem(stat.locator.Where(&button, "/upgradeType"),
                      "upgradeType " + std::to_string(number) + " of button \"" + name +
                          "\" is no upgrade kind (0 to " + std::to_string(UpgradeKinds::count - 1) +
                          ")");
        return;
    }
    // A button is caught when it bears the name that belongs to another kind. A name that belongs
    // to no kind passes, so a renamed button is not reported.
    for (const UpgradeKinds::Kind& other : UpgradeKinds::kinds)
        if (&other != kind && name == other.buttonName)
            check.Problem(stat.locator.Where(&button, "/upgradeType"),
                          "button \"" + name + "\" is the " + other.name + " button (" +
                              std::to_string(static_cast<int>(other.type)) +
                              "), but its upgradeType is " + std::to_string(number) + " (" +
                              kind->name + ")");
    // A kind without a price needs no field in the GameStat. For the others, a missing field and a
    // null one count the same, and the value itself is not judged here.
    if (!kind->price) return;
    auto it = stat.fields.find(kind->priceField);
    if (it == stat.fields.end() || it->is_null())
        check.Problem(stat.Where(std::string("/gameStat/") + kind->priceField),
                      std::string("GameStat.") + kind->priceField + " is not set: the " +
                          kind->name + " button \"" + name +
                          "\" has no price and can never be "
                          "bought");
}
