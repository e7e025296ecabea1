/*
 * Asks the registry out of line, since TypeRegistry.h itself includes FieldRepointer.h.
 */
#include "platform/reflection/FieldRepointer.h"

#include "platform/reflection/TypeRegistry.h"

const RegisteredType* FieldRepointer::TypeOf(const std::type_info& type) {
    return TypeRegistry::Find(std::type_index(type));
}
