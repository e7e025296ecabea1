// TypeRegistry: the reflected types of the program, by content name and by C++ type.
// Each layer registers its behaviours, components and data assets from one explicit
// function: the platform's (RegisterPlatformTypes) calls Register itself,
//
//   TypeRegistry::Register<Animator>("Animator");
//
// the layers above go through Corvel::TypeRegistrar, which also numbers components and
// groups for the entity runtime.
//
// A registered type is default and copy constructible (the copy is what Instantiate
// makes) and lists its fields once with `template <class V> void Fields(V&)`. A class
// owning sub-objects writes its own copy constructor, cloning them through the registry:
//
//   EntityComponent(const EntityComponent& o) : Behaviour(o) {
//       for (const auto& c : o.components) components.push_back(TypeRegistry::Clone(c));
//   }
//
// Looking up a name or type that was never registered gives nullptr, never a guess.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/reflection/FieldDumper.h"
#include "platform/reflection/FieldLoader.h"
#include "platform/reflection/FieldRepointer.h"
#include "platform/reflection/RegisteredType.h"
#include "platform/scene/OwnedObjects.h"

class TypeRegistry {
public:
    TypeRegistry() = delete;

    // Registering the same type under the same name again is harmless. A name already
    // taken by another type, or a type already registered under another name, is a
    // programming error: it is printed and the first registration stays.
    template <class T>
    static const RegisteredType* Register(std::string name);

    static const RegisteredType* Find(std::string_view name);
    static const RegisteredType* Find(std::type_index type);
    template <class T>
    static const RegisteredType* For() {
        return Find(std::type_index(typeid(T)));
    }
    // The entry of an object's dynamic type (its most derived class).
    template <class T>
    static const RegisteredType* Of(const T& object) {
        return Find(std::type_index(typeid(object)));
    }

    // A copy of a polymorphic object through its dynamic type's copy constructor;
    // nullptr (and a printed message) when that type is not registered.
    template <class B>
    static std::unique_ptr<B> Clone(const B& object);
    // The same for an owned object, which may be empty (content may leave it null).
    template <class B>
    static std::unique_ptr<B> Clone(const std::unique_ptr<B>& owned) {
        return owned ? Clone<B>(*owned) : nullptr;
    }

    // The registered name, or the compiler's name of the type when it is not registered.
    static std::string NameOf(std::type_index type);

    static std::vector<const RegisteredType*> All();
    // Forgets every registration. For tests: entries handed out before become invalid.
    static void Clear();

private:
    static const RegisteredType* Add(RegisteredType entry);
    static void ReportUnregistered(std::type_index type, const char* what);
};

template <class T>
const RegisteredType* TypeRegistry::Register(std::string name) {
    static_assert(std::is_default_constructible_v<T>, "registered types are default constructible");
    static_assert(std::is_copy_constructible_v<T>, "registered types are copy constructible");
    RegisteredType e;
    e.name = std::move(name);
    e.type = std::type_index(typeid(T));
    e.createFn = []() -> void* { return new T(); };
    e.cloneFn = [](const void* original) -> void* {
        return new T(*static_cast<const T*>(original));
    };
    e.destroyFn = [](void* object) { delete static_cast<T*>(object); };
    if constexpr (std::is_base_of_v<Behaviour, T>)
        e.asBehaviour = [](void* object) -> Behaviour* { return static_cast<T*>(object); };
    if constexpr (std::is_base_of_v<DataAsset, T>)
        e.asDataAsset = [](void* object) -> DataAsset* { return static_cast<T*>(object); };
    e.throwPointer = [](void* object) { throw static_cast<T*>(object); };
    e.loadFn = [](void* object, FieldLoader& v) { static_cast<T*>(object)->Fields(v); };
    e.repointFn = [](void* object, FieldRepointer& v) { static_cast<T*>(object)->Fields(v); };
    e.dumpFn = [](const void* object, FieldDumper& v) {
        // Fields hands out mutable references; the dumper only reads them.
        const_cast<T*>(static_cast<const T*>(object))->Fields(v);
    };
    e.collectFn = [](void* object, OwnedObjects& v) { static_cast<T*>(object)->Fields(v); };
    return Add(std::move(e));
}

template <class B>
std::unique_ptr<B> TypeRegistry::Clone(const B& object) {
    static_assert(std::is_polymorphic_v<B> && std::has_virtual_destructor_v<B>,
                  "Clone copies polymorphic objects with a virtual destructor");
    const RegisteredType* type = Of(object);
    if (!type) {
        ReportUnregistered(std::type_index(typeid(object)), "copied");
        return nullptr;
    }
    void* copy = type->clone(dynamic_cast<const void*>(&object));
    B* base = type->Cast<B>(copy);
    if (!base) {
        type->destroy(copy);
        return nullptr;
    }
    return std::unique_ptr<B>(base);
}
