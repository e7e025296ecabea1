// RegisterGameTypes: every reflected type of the game, by the name content uses.
#include "game/GameTypes.h"

#include "game/hud/AreaMoveButton.h"
#include "game/hud/EffectSpawnUI.h"
#include "game/hud/GamePlayUI.h"
#include "game/hud/NewFishUI.h"
#include "game/hud/TargetContent.h"
#include "game/hud/TutorialUI.h"
#include "game/hud/UpgradeButton.h"
#include "game/hud/UpgradeUI.h"
#include "game/model/BigRodFishingComponent.h"
#include "game/model/CharacterComponent.h"
#include "game/model/CharacterPutableComponent.h"
#include "game/model/CharacterPutableData.h"
#include "game/model/FishData.h"
#include "game/model/FishShadowComponent.h"
#include "game/model/FishingNet.h"
#include "game/model/FishingRod.h"
#include "game/model/FishingSpotComponent.h"
#include "game/model/FishingSpotPutableData.h"
#include "game/model/GetFishEffectComponent.h"
#include "game/model/Level.h"
#include "game/model/MergeAreaComponent.h"
#include "game/model/MergeAreaPutableData.h"
#include "game/model/MergeableType.h"
#include "game/model/MoneyEffectComponent.h"
#include "game/model/NetFishingComponent.h"
#include "game/model/ObjectLockComponent.h"
#include "game/model/OtherCharacterPutableData.h"
#include "game/model/ResourcesData.h"
#include "game/model/RodFishingComponent.h"
#include "game/model/Stage.h"
#include "game/model/TapEffectComponent.h"
#include "game/model/UpgradeData.h"
// Complete types for the references the field lists hold.
#include "framework/EntityComponent.h"
#include "framework/services/SplineMeshComponent.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/RopeCursor.h"
#include "platform/reflection/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "platform/ui/WorldText.h"

void RegisterGameTypes() {
    // Components
    TypeRegistry::Register<BigRodFishingComponent>("BigRodFishingComponent");
    TypeRegistry::Register<CharacterComponent>("CharacterComponent");
    TypeRegistry::Register<CharacterPutableComponent>("CharacterPutableComponent");
    TypeRegistry::Register<FishingSpotComponent>("FishingSpotComponent");
    TypeRegistry::Register<FishShadowComponent>("FishShadowComponent");
    TypeRegistry::Register<GetFishEffectComponent>("GetFishEffectComponent");
    TypeRegistry::Register<MergeAreaComponent>("MergeAreaComponent");
    TypeRegistry::Register<MoneyEffectComponent>("MoneyEffectComponent");
    TypeRegistry::Register<NetFishingComponent>("NetFishingComponent");
    TypeRegistry::Register<ObjectLockComponent>("ObjectLockComponent");
    TypeRegistry::Register<RodFishingComponent>("RodFishingComponent");
    TypeRegistry::Register<TapEffectComponent>("TapEffectComponent");

    // Data assets
    TypeRegistry::Register<FishData>("FishData");
    TypeRegistry::Register<MergeableType>("MergeableType");
    TypeRegistry::Register<CharacterPutableData>("CharacterPutableData");
    TypeRegistry::Register<FishingSpotPutableData>("FishingSpotPutableData");
    TypeRegistry::Register<MergeAreaPutableData>("MergeAreaPutableData");
    TypeRegistry::Register<OtherCharacterPutableData>("OtherCharacterPutableData");
    TypeRegistry::Register<UpgradeData>("UpgradeData");
    TypeRegistry::Register<ResourcesData>("ResourcesData");

    // Level behaviours
    TypeRegistry::Register<Level>("Level");
    TypeRegistry::Register<Stage>("Stage");
    TypeRegistry::Register<FishingRod>("FishingRod");
    TypeRegistry::Register<FishingNet>("FishingNet");

    // HUD
    TypeRegistry::Register<GamePlayUI>("GamePlayUI");
    TypeRegistry::Register<TargetContent>("TargetContent");
    TypeRegistry::Register<NewFishUI>("NewFishUI");
    TypeRegistry::Register<UpgradeUI>("UpgradeUI");
    TypeRegistry::Register<UpgradeButton>("UpgradeButton");
    TypeRegistry::Register<TutorialUI>("TutorialUI");
    TypeRegistry::Register<AreaMoveButton>("AreaMoveButton");
    TypeRegistry::Register<EffectSpawnUI>("EffectSpawnUI");
}
