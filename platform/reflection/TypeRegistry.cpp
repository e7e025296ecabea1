/*
 * Keeps one process-wide table of reflected types, which Add fills and both forms of Find search,
 * by content name or by C++ type. The deque owns the entries and the two maps only point into it,
 * so an entry is stored before it is indexed. A lookup that finds nothing gives nullptr.
 */
#include "platform/reflection/TypeRegistry.h"

#include "platform/reflection/TypeName.h"

#include <cstdlib>
#include <deque>
#include <iostream>
#include <unordered_map>

namespace {

struct Registry {
    std::deque<RegisteredType> entries;  // a deque keeps handed-out pointers valid
    std::unordered_map<std::string, const RegisteredType*> byName;
    std::unordered_map<std::type_index, const RegisteredType*> byType;
};

// Built on first use, so a registration made during static initialisation still finds it ready.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

const RegisteredType* TypeRegistry::Add(RegisteredType entry) {
    Registry& r = TheRegistry();
    auto byName = r.byName.find(entry.name);
    auto byType = r.byType.find(entry.type);
    // A repeat of the same pair returns the first entry without a message.
    if (byName != r.byName.end() && byName->second->type == entry.type) return byName->second;
    // The returned entry then describes the other type: adding B as "x" after A as "x" prints the
    // clash and gives A's entry.
    if (byName != r.byName.end()) {
        std::cerr << "TypeRegistry: \"" << entry.name << "\" is already registered for "
                  << ReadableTypeName(byName->second->type) << "; " << ReadableTypeName(entry.type)
                  << " is not registered under it\n";
        return byName->second;
    }
    if (byType != r.byType.end()) {
        std::cerr << "TypeRegistry: " << ReadableTypeName(entry.type)
                  << " is already registered as \"" << byType->second->name << "\"; \""
                  << entry.name << "\" is not registered\n";
        return byType->second;
    }
    // entry is moved from here, so the keys below are read from the stored copy.
    r.entries.push_back(std::move(entry));
    const RegisteredType* added = &r.entries.back();
    r.byName.emplace(added->name, added);
    r.byType.emplace(added->type, added);
    return added;
}

const RegisteredType* TypeRegistry::Find(std::string_view name) {
    Registry& r = TheRegistry();
    auto it = r.byName.find(std::string(name));
    return it == r.byName.end() ? nullptr : it->second;
}

const RegisteredType* TypeRegistry::Find(std::type_index type) {
    Registry& r = TheRegistry();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

std::string TypeRegistry::NameOf(std::type_index type) {
    if (const RegisteredType* t = Find(type)) return t->name;
    return ReadableTypeName(type);
}

// The pointers come in order of registration.
std::vector<const RegisteredType*> TypeRegistry::All() {
    std::vector<const RegisteredType*> out;
    for (const auto& e : TheRegistry().entries) out.push_back(&e);
    return out;
}

void TypeRegistry::Clear() {
    Registry& r = TheRegistry();
    // The maps go first, as they point into entries.
    r.byName.clear();
    r.byType.clear();
    r.entries.clear();
}

void TypeRegistry::ReportUnregistered(std::type_index type, const char* what) {
    std::cerr << "TypeRegistry: " << ReadableTypeName(type) << " is not registered and cannot be "
              << what << '\n';
}
