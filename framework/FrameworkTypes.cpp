#include "framework/FrameworkTypes.h"

#include "framework/EntityComponent.h"
#include "framework/services/ServiceTypes.h"
#include "platform/reflection/TypeRegistry.h"

namespace Corvel {

void RegisterFrameworkTypes() {
    TypeRegistry::Register<EntityComponent>("EntityComponent");
    RegisterServiceTypes();
}

}  // namespace Corvel
