// TriggerHandler: the entity is built once by its EntityComponent; later calls get it back.
#include "framework/services/TriggerHandler.h"

#include "framework/EntityComponent.h"

namespace Corvel {

void TriggerHandler::OnTriggerEnter(Collider& other) {
    if (onTriggerEnter) onTriggerEnter(entity ? entity->ToEntity() : nullptr, other);
}

}  // namespace Corvel
