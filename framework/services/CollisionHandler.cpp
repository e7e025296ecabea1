// CollisionHandler: the entity is built once by its EntityComponent; later calls get it back.
#include "framework/services/CollisionHandler.h"

#include "framework/EntityComponent.h"

namespace Corvel {

void CollisionHandler::OnCollisionEnter(const Collision& collision) {
    if (onCollisionEnter) onCollisionEnter(entity ? entity->ToEntity() : nullptr, collision);
}

}  // namespace Corvel
