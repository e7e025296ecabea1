// GameEcsRegistration: the list, written out in declaration order.
#include "game/model/GameEcsRegistration.h"

#include "framework/services/LifeTimeComponent.h"
#include "framework/services/LifeTimeGroup.h"
#include "framework/services/SpawnSoundComponent.h"
#include "framework/services/TopDownCharacterGroup.h"
#include "framework/services/TopDownCharacterMovementComponent.h"
#include "game/model/BigRodFishingComponent.h"
#include "game/model/BigRodFishingSpotGroup.h"
#include "game/model/CharacterComponent.h"
#include "game/model/CharacterGroup.h"
#include "game/model/CharacterPutableComponent.h"
#include "game/model/FishShadowComponent.h"
#include "game/model/FishShadowGroup.h"
#include "game/model/FishingSpotComponent.h"
#include "game/model/FishingSpotGroup.h"
#include "game/model/GetFishEffectComponent.h"
#include "game/model/MergeAreaComponent.h"
#include "game/model/MoneyEffectComponent.h"
#include "game/model/NetFishingComponent.h"
#include "game/model/NetFishingSpotGroup.h"
#include "game/model/ObjectLockComponent.h"
#include "game/model/ObjectLockGroup.h"
#include "game/model/RodFishingComponent.h"
#include "game/model/RodFishingSpotGroup.h"
#include "game/model/TapEffectComponent.h"
#include "game/model/TapEffectGroup.h"

// Names the component types, then the group types, to whichever registrar it is given;
// RegisterGameEcsTypes passes the function on by address. The order of the calls is the numbering,
// so a line inserted in the middle shifts every later number of its sort.
void RegisterGameEcsList(Corvel::ECSDefinition::Registrar& r) {
    // This takes id 0, and TopDownCharacterMovementComponent, the last of the fifteen, takes id
    // 14. A type added at the end of the block leaves the other ids as they are.
    r.Component<BigRodFishingComponent>();
    r.Component<CharacterComponent>();
    r.Component<CharacterPutableComponent>();
    r.Component<FishingSpotComponent>();
    r.Component<FishShadowComponent>();
    r.Component<GetFishEffectComponent>();
    r.Component<MergeAreaComponent>();
    r.Component<MoneyEffectComponent>();
    r.Component<NetFishingComponent>();
    r.Component<ObjectLockComponent>();
    r.Component<RodFishingComponent>();
    r.Component<TapEffectComponent>();
    r.Component<Corvel::LifeTimeComponent>();
    r.Component<Corvel::SpawnSoundComponent>();
    r.Component<Corvel::TopDownCharacterMovementComponent>();

    // Groups count from 0 again, apart from the components: this is slot 0 and
    // TopDownCharacterGroup is slot 9.
    r.Group<BigRodFishingSpotGroup>();
    r.Group<CharacterGroup>();
    r.Group<FishingSpotGroup>();
    r.Group<FishShadowGroup>();
    r.Group<NetFishingSpotGroup>();
    r.Group<ObjectLockGroup>();
    r.Group<RodFishingSpotGroup>();
    r.Group<TapEffectGroup>();
    r.Group<Corvel::LifeTimeGroup>();
    r.Group<Corvel::TopDownCharacterGroup>();
}

void RegisterGameEcsTypes() {
    // Only the address is handed over and the list is not called here, so this must come before
    // the Init that uses it.
    Corvel::ECSDefinition::SetRegistration(&RegisterGameEcsList);
}
