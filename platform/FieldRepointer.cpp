/*
 * Finds a C++ type's registry entry through its type_index.
 */
#include "platform/FieldRepointer.h"

#include "platform/TypeRegistry.h"

const RegisteredType* FieldRepointer::TypeOf(const std::type_info& type) {
    return TypeRegistry::Find(std::type_index(type));
}
