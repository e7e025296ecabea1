// FishingRules: places at every spot, big-rod periods, a rod for every fisherman and a rod
// level that never slows.
#include "game/model/rules/FishingRules.h"

#include <string>

#include "framework/EntityComponent.h"
#include "game/model/BigRodFishingComponent.h"
#include "game/model/CharacterComponent.h"
#include "game/model/ContentLocator.h"
#include "game/model/FishingSpotComponent.h"
#include "game/model/ResourcesData.h"
#include "game/model/rules/ContentCheck.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/JsonPointer.h"
#include "platform/scene/SceneObject.h"

// Checks the shared rod tuning and the fisherman templates in ResourcesData, while the spot check
// is called separately with a spot and the locator that knows its place in content. Both report
// through the shared check and carry on after a problem, so one run shows all they find. The
// shared check needs nothing from the GameStat here.
void FishingRules::Check() {
    const std::string key(ContentCheck::resourcesData);
    auto* data = AssetDatabase::Load<ResourcesData>(key);
    if (!data) return;  // the asset database has said why
    // Written as a negated comparison so that a NaN, which fails every comparison, is reported
    // too; `< 0` would let it pass. A step of 0 is accepted.
    if (!(data->rodEnhanceSpeedStep >= 0.0f))
        check.Problem(key, "/rodEnhanceSpeedStep",
                      "must be 0 or more: a rod upgrade must not slow the rods down");
    for (std::size_t i = 0; i < data->characterPrefabs.size(); ++i) {
        const Corvel::EntityComponent* prefab = data->characterPrefabs[i];
        if (!prefab) continue;  // the ladder's rules say so
        for (const auto& component : prefab->components) {
            auto* character = dynamic_cast<const CharacterComponent*>(component.get());
            // Components of other types are passed over, so a prefab with no CharacterComponent
            // raises no problem here.
            if (!character || character->fishingRod) continue;
            const std::string path =
                prefab->sceneObject() ? AssetDatabase::TemplatePathOf(*prefab->sceneObject()) : "";
            // The problem is placed at the list entry in ResourcesData, with the template's path
            // in the message. A template listed twice is therefore reported at both entries.
            check.Problem(
                key, JsonPointer::Index("/characterPrefabs", i),
                "template \"" + path + "\" has no fishingRod: he could not fish at a rod spot");
        }
    }
}

void FishingRules::CheckSpot(const ContentLocator& at, const FishingSpotComponent& spot,
                             const BigRodFishingComponent* bigRod) {
    if (spot.characterFishingSpots.empty())
        check.Problem(at.Where(&spot, "/characterFishingSpots"),
                      "the fishing spot has no places: no fisherman can ever work there");
    // An empty list skips this loop, so a spot without places gets the one problem above. Places
    // are tested one by one, and the index in the pointer tells which lacks its transform.
    for (std::size_t i = 0; i < spot.characterFishingSpots.size(); ++i)
        if (!spot.characterFishingSpots[i].spotTransform)
            check.Problem(
                at.Where(&spot, JsonPointer::Index("/characterFishingSpots", i) + "/spotTransform"),
                "the place has no spotTransform: a fisherman sent there has nowhere to stand");
    // Null means an ordinary rod spot, which has no periods to check.
    if (!bigRod) return;
    // Unlike the rod step, 0 is refused here as well as negatives, and the negated form also
    // catches a NaN.
    if (!(bigRod->waitPeriod > 0.0f))
        check.Problem(at.Where(bigRod, "/waitPeriod"), "the big rod's waitPeriod must be above 0");
    if (!(bigRod->pullPeriod > 0.0f))
        check.Problem(at.Where(bigRod, "/pullPeriod"), "the big rod's pullPeriod must be above 0");
}
