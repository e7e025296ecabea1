/*
 * Turns the implementation's type names into readable ones with the C++ ABI's demangler, and gives
 * the raw name back when demangling fails.
 */
#include "platform/reflection/TypeName.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace {

std::string Demangle(const char* mangled) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it is released with free.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    if (status == 0 && demangled) return demangled.get();
    return mangled;
}

}  // namespace

std::string ReadableTypeName(const std::type_info& type) {
    return Demangle(type.name());
}

std::string ReadableTypeName(std::type_index type) {
    return Demangle(type.name());
}
