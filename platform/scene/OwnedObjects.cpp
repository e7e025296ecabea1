/*
 * Runs a registered type's field walk with an OwnedObjects as visitor and returns what it
 * gathered. For a Behaviour it looks up the type first, and an unregistered one yields an empty
 * list.
 */
#include "platform/scene/OwnedObjects.h"

#include "platform/reflection/TypeRegistry.h"

std::vector<OwnedObjects::Owned> OwnedObjects::Of(void* object, const RegisteredType& type) {
    OwnedObjects collector;
    type.Collect(object, collector);
    return std::move(collector.found);
}

std::vector<OwnedObjects::Owned> OwnedObjects::Of(Behaviour& behaviour) {
    const RegisteredType* type = TypeRegistry::Of(behaviour);
    if (!type) return {};
    return Of(dynamic_cast<void*>(&behaviour), *type);
}

const RegisteredType* OwnedObjects::TypeOf(const std::type_info& type) {
    return TypeRegistry::Find(std::type_index(type));
}
