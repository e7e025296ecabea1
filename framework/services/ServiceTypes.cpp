// RegisterServiceTypes: the services' types by the names content uses.
#include "framework/services/ServiceTypes.h"

#include "framework/services/LifeTimeComponent.h"
#include "framework/services/SpawnSoundComponent.h"
#include "framework/services/SplineMeshComponent.h"
#include "framework/services/TopDownCharacterMovementComponent.h"
#include "platform/reflection/TypeRegistry.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Transform.h"

namespace Corvel {

// Ties component classes to the string names that content refers to them by. The strings are
// independent of the C++ identifiers: a class can be renamed freely, but changing its string
// breaks content that still uses the old one.
void RegisterServiceTypes() {
    TypeRegistry::Register<LifeTimeComponent>("LifeTimeComponent");
    TypeRegistry::Register<SpawnSoundComponent>("SpawnSoundComponent");
    TypeRegistry::Register<TopDownCharacterMovementComponent>("TopDownCharacterMovementComponent");
    TypeRegistry::Register<SplineMeshComponent>("SplineMeshComponent");
}

}  // namespace Corvel
