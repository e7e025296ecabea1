// OwnedObjects: lists the polymorphic objects a record owns through std::unique_ptr
// fields (the components in an EntityComponent's list, and whatever they own in turn),
// in field order. Instantiate pairs an original's list with its copy's to learn where
// each owned object went; the loader searches it for referenced components.
#pragma once

#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/reflection/FieldTraits.h"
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
        Visit(field);
    }

    std::vector<Owned> found;

private:
    static const RegisteredType* TypeOf(const std::type_info& type);

    template <class T>
    void Visit(T& field) {
        if constexpr (IsOwnedField<T>::value) {
            if (!field) return;
            auto& owned = *field;
            const RegisteredType* type = TypeOf(typeid(owned));
            if (!type) return;  // not registered: it cannot be copied or found either
            void* object = dynamic_cast<void*>(field.get());
            found.push_back({object, type});
            type->Collect(object, *this);
        } else if constexpr (IsFieldVector<T>::value) {
            if constexpr (!std::is_same_v<T, std::vector<bool>>)
                for (auto& element : field) Visit(element);
        } else if constexpr (HasFieldsFor<T, OwnedObjects>) {
            field.Fields(*this);
        }
    }
};
