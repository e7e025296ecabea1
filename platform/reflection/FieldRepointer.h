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
#include "platform/reflection/FieldKind.h"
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
        FieldKind::Visit(*this, field);
    }

private:
    friend struct FieldKind;

    static const RegisteredType* TypeOf(const std::type_info& type);

    // Values point nowhere.
    template <class T>
    void On(FieldKind::Plain, T&) {}
    template <class E>
    void On(FieldKind::List, std::vector<E>& field) {
        for (auto& element : field) FieldKind::Visit(*this, element);
    }
    template <class T>
    void On(FieldKind::Record, T& field) {
        field.Fields(*this);
    }
    template <class B>
    void On(FieldKind::Owned, std::unique_ptr<B>& field) {
        if (!field) return;
        auto& owned = *field;
        if (const RegisteredType* type = TypeOf(typeid(owned)))
            type->Repoint(dynamic_cast<void*>(field.get()), *this);
    }

    template <class P>
    void On(FieldKind::ObjectRef, P*& field) {
        if (!field) return;
        if (auto it = objects.find(field); it != objects.end()) field = it->second;
    }
    template <class P>
    void On(FieldKind::TransformRef, P*& field) {
        if (!field) return;
        if (auto it = transforms.find(field); it != transforms.end()) field = it->second;
    }
    // Assets are shared, never copied.
    template <class P>
    void On(FieldKind::AssetRef, P*&) {}
    template <class P>
    void On(FieldKind::BehaviourRef, P*& field) {
        RepointCopied(field);
    }
    template <class P>
    void On(FieldKind::ComponentRef, P*& field) {
        RepointCopied(field);
    }

    // A behaviour or an owned object that was copied along, to its copy.
    template <class P>
    void RepointCopied(P*& field) {
        using U = std::remove_const_t<P>;
        if (!field) return;
        auto it = polymorphic.find(dynamic_cast<const void*>(field));
        if (it == polymorphic.end()) return;
        if (U* copy = it->second.type->template Cast<U>(it->second.object)) field = copy;
    }
};
