// OwnedObjects: lists the polymorphic objects a record owns through std::unique_ptr
// fields (the components in an EntityComponent's list, and whatever they own in turn),
// in field order. Instantiate pairs an original's list with its copy's to learn where
// each owned object went; the loader searches it for referenced components.
#pragma once

#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/reflection/FieldKind.h"
#include "platform/reflection/RegisteredType.h"

class OwnedObjects {
public:
    struct Owned {
        void* object;  // the most derived object
        const RegisteredType* type;
    };

    // Everything a registered object owns, depth first.
    static std::vector<Owned> Of(void* object, const RegisteredType& type);
    static std::vector<Owned> Of(Behaviour& behaviour);

    template <class T>
    void operator()(const char*, T& field) {
        FieldKind::Visit(*this, field);
    }

    std::vector<Owned> found;

private:
    friend struct FieldKind;

    static const RegisteredType* TypeOf(const std::type_info& type);

    // Only owned objects are collected; values and references own nothing.
    template <class T>
    void On(FieldKind::Plain, T&) {}
    template <class T>
    void On(FieldKind::Reference, T&) {}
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
        const RegisteredType* type = TypeOf(typeid(owned));
        if (!type) return;  // not registered: it cannot be copied or found either
        void* object = dynamic_cast<void*>(field.get());
        found.push_back({object, type});
        type->Collect(object, *this);
    }
};
