// RegisterGameTypes: every type of the game, one line each, by the name content uses.
#include "game/GameTypes.h"

#include "framework/FrameworkTypes.h"
#include "game/hud/AreaMoveButton.h"
#include "game/hud/EffectSpawnUI.h"
#include "game/hud/GameClearUI.h"
#include "game/hud/GamePlayUI.h"
#include "game/hud/NewFishUI.h"
#include "game/hud/TargetContent.h"
#include "game/hud/TutorialUI.h"
#include "game/hud/UpgradeButton.h"
#include "game/hud/UpgradeUI.h"
#include "game/model/BigRodFishingComponent.h"
#include "game/model/BigRodFishingSpotGroup.h"
#include "game/model/CharacterComponent.h"
#include "game/model/CharacterGroup.h"
#include "game/model/CharacterPutableComponent.h"
#include "game/model/CharacterPutableData.h"
#include "game/model/FishData.h"
#include "game/model/FishShadowComponent.h"
#include "game/model/FishShadowGroup.h"
#include "game/model/FishingNet.h"
#include "game/model/FishingRod.h"
#include "game/model/FishingSpotComponent.h"
#include "game/model/FishingSpotGroup.h"
#include "game/model/FishingSpotPutableData.h"
#include "game/model/GetFishEffectComponent.h"
#include "game/model/Level.h"
#include "game/model/MergeAreaComponent.h"
#include "game/model/MergeAreaPutableData.h"
#include "game/model/MergeableType.h"
#include "game/model/MoneyEffectComponent.h"
#include "game/model/NetFishingComponent.h"
#include "game/model/NetFishingSpotGroup.h"
#include "game/model/ObjectLockComponent.h"
#include "game/model/ObjectLockGroup.h"
#include "game/model/OtherCharacterPutableData.h"
#include "game/model/ResourcesData.h"
#include "game/model/RodFishingComponent.h"
#include "game/model/RodFishingSpotGroup.h"
#include "game/model/Stage.h"
#include "game/model/TapEffectComponent.h"
#include "game/model/TapEffectGroup.h"
#include "game/model/UpgradeData.h"
// Complete types for the references the field lists hold.
#include "framework/EntityComponent.h"
#include "framework/services/SplineMeshComponent.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/RopeCursor.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "platform/ui/WorldText.h"

// Passes the game's components, groups, data assets and behaviours to one registrar, then lets the
// framework add its own types to the same registrar. Components and groups are numbered by the
// order of the calls, so moving a line renumbers its neighbours, and the framework call has to
// stay last. The string given with a component, asset or behaviour is the name content uses for
// it. It is a separate literal, so renaming the C++ class does not change it; groups are
// registered by type alone.
void RegisterGameTypes(Corvel::TypeRegistrar& types) {
    // Components, in the entity runtime's order
    types.Component<BigRodFishingComponent>("BigRodFishingComponent");
    // Second component call, so it takes id 1. A line inserted above it would make it 2 and push
    // each later component up by one as well.
    types.Component<CharacterComponent>("CharacterComponent");
    types.Component<CharacterPutableComponent>("CharacterPutableComponent");
    types.Component<FishingSpotComponent>("FishingSpotComponent");
    types.Component<FishShadowComponent>("FishShadowComponent");
    types.Component<GetFishEffectComponent>("GetFishEffectComponent");
    types.Component<MergeAreaComponent>("MergeAreaComponent");
    types.Component<MoneyEffectComponent>("MoneyEffectComponent");
    types.Component<NetFishingComponent>("NetFishingComponent");
    types.Component<ObjectLockComponent>("ObjectLockComponent");
    types.Component<RodFishingComponent>("RodFishingComponent");
    // Twelfth component call, id 11. A component added after it takes 12, and the framework's ids
    // then start one higher.
    types.Component<TapEffectComponent>("TapEffectComponent");

    // Groups, in the entity runtime's order
    types.Group<BigRodFishingSpotGroup>();
    // Groups count separately from components: this is the second group call, so slot 1.
    // CharacterControlSystem walks this group each frame to set the fishermen's animation speed,
    // and again to light and darken the boost glow.
    types.Group<CharacterGroup>();
    types.Group<FishingSpotGroup>();
    types.Group<FishShadowGroup>();
    types.Group<NetFishingSpotGroup>();
    types.Group<ObjectLockGroup>();
    types.Group<RodFishingSpotGroup>();
    // Eighth group call, slot 7, the last one before the framework's groups.
    types.Group<TapEffectGroup>();

    // Data assets
    types.DataAsset<FishData>("FishData");
    // The merge ladder is made of these: each one's nextPrefab leads to the fisherman of the next
    // level, and one without it cannot merge.
    types.DataAsset<MergeableType>("MergeableType");
    types.DataAsset<CharacterPutableData>("CharacterPutableData");
    types.DataAsset<FishingSpotPutableData>("FishingSpotPutableData");
    types.DataAsset<MergeAreaPutableData>("MergeAreaPutableData");
    types.DataAsset<OtherCharacterPutableData>("OtherCharacterPutableData");
    types.DataAsset<UpgradeData>("UpgradeData");
    // CharacterControlSystem::OnLoaded loads an asset of this type for its easing curve and merge
    // ladder.
    types.DataAsset<ResourcesData>("ResourcesData");

    // Level behaviours
    types.Behaviour<Level>("Level");
    types.Behaviour<Stage>("Stage");
    // A CharacterComponent refers to its rod through this type, and the rod's scene object is
    // switched off while he is dragged.
    types.Behaviour<FishingRod>("FishingRod");
    types.Behaviour<FishingNet>("FishingNet");

    // HUD
    types.Behaviour<GamePlayUI>("GamePlayUI");
    types.Behaviour<TargetContent>("TargetContent");
    types.Behaviour<NewFishUI>("NewFishUI");
    types.Behaviour<GameClearUI>("GameClearUI");
    types.Behaviour<UpgradeUI>("UpgradeUI");
    types.Behaviour<UpgradeButton>("UpgradeButton");
    types.Behaviour<TutorialUI>("TutorialUI");
    types.Behaviour<AreaMoveButton>("AreaMoveButton");
    // Last of the game's own entries. Anything of the game's added below the framework call would
    // number after the framework's types.
    types.Behaviour<EffectSpawnUI>("EffectSpawnUI");

    // The layers below: their components and groups number after the game's.
    Corvel::RegisterFrameworkTypes(types);
}
