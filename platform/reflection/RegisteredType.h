// RegisteredType: what the type registry knows about one reflected type: its content
// name, how to make and copy one, and how each field visitor walks its Fields. Objects
// travel through here as void* to the most derived object; Cast turns one back into a
// pointer to any of its bases.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "platform/content/DataAsset.h"
#include "platform/scene/Behaviour.h"

class FieldLoader;
class FieldRepointer;
class FieldDumper;
class OwnedObjects;

class RegisteredType {
public:
    std::string name;
    std::type_index type = typeid(void);

    // A new default object / a copy of `original` (both the most derived object).
    void* create() const { return createFn(); }
    void* clone(const void* original) const { return cloneFn(original); }
    void destroy(void* object) const { destroyFn(object); }

    bool IsBehaviour() const { return asBehaviour != nullptr; }
    bool IsDataAsset() const { return asDataAsset != nullptr; }

    // The object seen as a B, or nullptr when this type is not a B.
    template <class B>
    B* Cast(void* object) const;
    // A new default object as a B; nullptr (and nothing made) when this type is not a B.
    template <class B>
    std::unique_ptr<B> Create() const;

    void Load(void* object, FieldLoader& v) const { loadFn(object, v); }
    void Repoint(void* object, FieldRepointer& v) const { repointFn(object, v); }
    void Dump(const void* object, FieldDumper& v) const { dumpFn(object, v); }
    void Collect(void* object, OwnedObjects& v) const { collectFn(object, v); }

private:
    friend class TypeRegistry;
    void* (*createFn)() = nullptr;
    void* (*cloneFn)(const void*) = nullptr;
    void (*destroyFn)(void*) = nullptr;
    Behaviour* (*asBehaviour)(void*) = nullptr;
    DataAsset* (*asDataAsset)(void*) = nullptr;
    void (*throwPointer)(void*) = nullptr;
    void (*loadFn)(void*, FieldLoader&) = nullptr;
    void (*repointFn)(void*, FieldRepointer&) = nullptr;
    void (*dumpFn)(const void*, FieldDumper&) = nullptr;
    void (*collectFn)(void*, OwnedObjects&) = nullptr;
};

template <class B>
B* RegisteredType::Cast(void* object) const {
    if (!object) return nullptr;
    if constexpr (std::is_base_of_v<Behaviour, B>) {
        return asBehaviour ? dynamic_cast<B*>(asBehaviour(object)) : nullptr;
    } else if constexpr (std::is_base_of_v<DataAsset, B>) {
        return asDataAsset ? dynamic_cast<B*>(asDataAsset(object)) : nullptr;
    } else {
        // Bases from other layers (components) are unknown here; the language's own
        // handler matching converts a thrown T* to any public unambiguous base.
        try {
            throwPointer(object);
        } catch (B* base) {
            return base;
        } catch (...) {
        }
        return nullptr;
    }
}

template <class B>
std::unique_ptr<B> RegisteredType::Create() const {
    void* object = create();
    if (B* base = Cast<B>(object)) return std::unique_ptr<B>(base);
    destroy(object);
    return nullptr;
}
