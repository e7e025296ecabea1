/*
 * Puts the framework's components, groups, behaviours and its data asset on the registrar, then
 * has the platform register its own. Component and group lines also extend the entity runtime's
 * order, while behaviour and data asset lines only make a type known by name. The numbers
 * themselves are given out later, from the order the registrar has remembered.
 */
#include "framework/FrameworkTypes.h"

#include "framework/EntityComponent.h"
#include "framework/services/AdManager.h"
#include "framework/services/AnalyticsSettings.h"
#include "framework/services/CollisionHandler.h"
#include "framework/services/GameOverUI.h"
#include "framework/services/LifeTimeComponent.h"
#include "framework/services/LifeTimeGroup.h"
#include "framework/services/SafeAreaFixer.h"
#include "framework/services/ScreenShot.h"
#include "framework/services/SpawnSoundComponent.h"
#include "framework/services/SplineMeshComponent.h"
#include "framework/services/TopDownCharacterGroup.h"
#include "framework/services/TopDownCharacterMovementComponent.h"
#include "framework/services/TriggerHandler.h"
#include "platform/PlatformTypes.h"
// Complete types for the references the field lists hold.
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"

namespace Corvel {

void RegisterFrameworkTypes(TypeRegistrar& types) {
    // Moving a line here shifts the ids that follow: with two components already registered by the
    // caller, this one is third and TopDownCharacterMovementComponent fifth.
    types.Component<LifeTimeComponent>("LifeTimeComponent");
    types.Component<SpawnSoundComponent>("SpawnSoundComponent");
    types.Component<TopDownCharacterMovementComponent>("TopDownCharacterMovementComponent");

    types.Group<LifeTimeGroup>();
    types.Group<TopDownCharacterGroup>();

    // A scene behaviour despite its name, so it takes no component id.
    types.Behaviour<EntityComponent>("EntityComponent");
    types.Behaviour<SplineMeshComponent>("SplineMeshComponent");
    types.Behaviour<ScreenShot>("ScreenShot");
    types.Behaviour<CollisionHandler>("CollisionHandler");
    types.Behaviour<TriggerHandler>("TriggerHandler");
    types.Behaviour<AdManager>("AdManager");
    types.Behaviour<GameOverUI>("GameOverUI");
    types.DataAsset<AnalyticsSettings>("AnalyticsSettings");
    types.Behaviour<SafeAreaFixer>("SafeAreaFixer");

    // Gets no registrar, so it cannot add to the order built above.
    RegisterPlatformTypes();
}

}  // namespace Corvel
