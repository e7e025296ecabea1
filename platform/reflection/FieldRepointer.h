// FieldRepointer: the step of Instantiate that makes a copy refer to itself. A copied
// behaviour still points where the original pointed; every pointer whose target was
// copied along (an object, a transform, a behaviour or an owned sub-object such as a
// component) is moved to the target's copy. Pointers to anything outside the copied tree
// (data assets, other objects) are left as they are.
#pragma once

#include <memory>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/content/DataAsset.h"
#include "platform/reflection/FieldTraits.h"
#include "platform/reflection/RegisteredType.h"

class SceneObject;
class Transform;

class FieldRepointer {
public:
    struct Copy {
        void* object;  // the most derived copy
        const RegisteredType* type;
    };

    // Original → copy, keyed by the original's most derived address.
    std::unordered_map<const void*, Copy> polymorphic;
    std::unordered_map<const SceneObject*, SceneObject*> objects;
    std::unordered_map<const Transform*, Transform*> transforms;

    template <class T>
    void operator()(const char*, T& field) {
        Visit(field);
    }

private:
    static const RegisteredType* TypeOf(const std::type_info& type);

    template <class T>
    void Visit(T& field) {
        if constexpr (std::is_pointer_v<T>) {
            Repoint(field);
        } else if constexpr (IsOwnedField<T>::value) {
            if (!field) return;
            auto& owned = *field;
            if (const RegisteredType* type = TypeOf(typeid(owned)))
                type->Repoint(dynamic_cast<void*>(field.get()), *this);
        } else if constexpr (IsFieldVector<T>::value) {
            if constexpr (!std::is_same_v<T, std::vector<bool>>)
                for (auto& element : field) Visit(element);
        } else if constexpr (HasFieldsFor<T, FieldRepointer>) {
            field.Fields(*this);
        }
    }

    template <class P>
    void Repoint(P*& field) {
        using U = std::remove_const_t<P>;
        if (!field) return;
        if constexpr (std::is_same_v<U, SceneObject>) {
            if (auto it = objects.find(field); it != objects.end()) field = it->second;
        } else if constexpr (std::is_same_v<U, Transform>) {
            if (auto it = transforms.find(field); it != transforms.end()) field = it->second;
        } else if constexpr (std::is_base_of_v<DataAsset, U> || !std::is_polymorphic_v<U>) {
            // Assets are shared, never copied; a plain record cannot be an owned object.
        } else {
            auto it = polymorphic.find(dynamic_cast<const void*>(field));
            if (it == polymorphic.end()) return;
            if (U* copy = it->second.type->template Cast<U>(it->second.object)) field = copy;
        }
    }
};
