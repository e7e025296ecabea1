// FieldLoader: fills one record's Fields from its JSON object. Every value is checked
// against the field's type; a value of the wrong kind is a problem and the field keeps its
// default, a missing member keeps the default too, and members the record does not have
// are reported by CheckUnknown. References are not resolved here but handed to the
// content loader, which resolves them once every object of the file exists.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/DataAsset.h"
#include "platform/content/JsonPointer.h"
#include "platform/math/Quaternion.h"
#include "platform/reflection/FieldTraits.h"
#include "platform/reflection/RegisteredType.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/LayerMask.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

class ContentLoader;

class FieldLoader {
public:
    using Json = nlohmann::ordered_json;

    FieldLoader(ContentLoader& content, const Json& object, std::string pointer);

    template <class T>
    void operator()(const char* name, T& field) {
        auto it = object.find(name);
        if (it == object.end()) return;
        // A name listed twice would refill a field whose references are still pending.
        if (std::find(known.begin(), known.end(), name) != known.end()) return;
        known.emplace_back(name);
        Read(content, *it, JsonPointer::Member(pointer, name), field);
    }

    // Every member of the object that no field asked for and that is not in `allowed`.
    void CheckUnknown(std::initializer_list<std::string_view> allowed = {});

    // One value into one field, wherever the field lives.
    template <class T>
    static void Read(ContentLoader& content, const Json& value, const std::string& pointer,
                     T& field);

    // What a reference names, as a T; nullptr after reporting when it names nothing
    // suitable. Called once all objects of the file exist.
    template <class T>
    static T* Resolve(ContentLoader& content, const Json& reference, const std::string& pointer);

private:
    enum class RefKind { Object, Transform, Behaviour, Owned, Asset };

    static void Problem(ContentLoader& content, const std::string& pointer, std::string message);
    static void Defer(ContentLoader& content, std::function<void()> fix);
    static std::string NameOf(const std::type_info& type);

    static bool ReadSigned(ContentLoader& content, const Json& value, const std::string& pointer,
                           std::int64_t min, std::int64_t max, std::int64_t& out);
    static bool ReadUnsigned(ContentLoader& content, const Json& value, const std::string& pointer,
                             std::uint64_t max, std::uint64_t& out);
    static bool ReadFloats(ContentLoader& content, const Json& value, const std::string& pointer,
                           float* out, int count);
    static void ReadLayerMask(ContentLoader& content, const Json& value, const std::string& pointer,
                              LayerMask& field);
    static bool IsObject(ContentLoader& content, const Json& value, const std::string& pointer);

    // Checks the members of a reference object for the kind of field it fills.
    static bool CheckReference(ContentLoader& content, const Json& reference,
                               const std::string& pointer, RefKind kind);
    static SceneObject* ResolveObject(ContentLoader& content, const Json& reference,
                                      const std::string& pointer, const std::string& wanted);
    static DataAsset* ResolveAsset(ContentLoader& content, const Json& reference,
                                   const std::string& pointer, const std::string& wanted);
    // The registered type named by reference[member]; true with nullptr when absent.
    static bool NamedType(ContentLoader& content, const Json& reference, const std::string& pointer,
                          const char* member, const RegisteredType*& type);
    static std::string Describe(const Json& reference);
    static const RegisteredType* TypeOf(const Behaviour& behaviour);
    // The owned sub-objects of the behaviours of `object` (only of type `behaviour` when
    // given), in field order.
    static std::vector<std::pair<void*, const RegisteredType*>> OwnedIn(
        SceneObject& object, const RegisteredType* behaviour);

    // "type" of an owned object; nullptr after reporting.
    static const RegisteredType* OwnedType(ContentLoader& content, const Json& value,
                                           const std::string& pointer);
    static void LoadOwned(ContentLoader& content, const Json& value, const std::string& pointer,
                          const RegisteredType& type, void* object);

    template <class T>
    static void ReadReference(ContentLoader& content, const Json& value, const std::string& pointer,
                              T*& field);
    template <class B>
    static void ReadOwned(ContentLoader& content, const Json& value, const std::string& pointer,
                          std::unique_ptr<B>& field);

    ContentLoader& content;
    const Json& object;
    std::string pointer;
    std::vector<std::string_view> known;
};

template <class T>
void FieldLoader::Read(ContentLoader& content, const Json& value, const std::string& pointer,
                       T& field) {
    if constexpr (std::is_same_v<T, bool>) {
        if (value.is_boolean())
            field = value.get<bool>();
        else
            Problem(content, pointer, "expected true or false");
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        if constexpr (std::is_signed_v<U>) {
            std::int64_t n;
            if (ReadSigned(content, value, pointer, std::numeric_limits<U>::min(),
                           std::numeric_limits<U>::max(), n))
                field = static_cast<T>(static_cast<U>(n));
        } else {
            std::uint64_t n;
            if (ReadUnsigned(content, value, pointer, std::numeric_limits<U>::max(), n))
                field = static_cast<T>(static_cast<U>(n));
        }
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>) {
            std::int64_t n;
            if (ReadSigned(content, value, pointer, std::numeric_limits<T>::min(),
                           std::numeric_limits<T>::max(), n))
                field = static_cast<T>(n);
        } else {
            std::uint64_t n;
            if (ReadUnsigned(content, value, pointer, std::numeric_limits<T>::max(), n))
                field = static_cast<T>(n);
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (value.is_number())
            field = static_cast<T>(value.get<double>());
        else
            Problem(content, pointer, "expected a number");
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (value.is_string())
            field = value.get<std::string>();
        else
            Problem(content, pointer, "expected a string");
    } else if constexpr (GlmVectorSize<T>::value > 0) {
        float v[4];
        if (ReadFloats(content, value, pointer, v, GlmVectorSize<T>::value))
            for (int i = 0; i < GlmVectorSize<T>::value; ++i) field[i] = v[i];
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        float e[3];
        if (ReadFloats(content, value, pointer, e, 3)) field = Quaternion::Euler(e[0], e[1], e[2]);
    } else if constexpr (std::is_same_v<T, LayerMask>) {
        ReadLayerMask(content, value, pointer, field);
    } else if constexpr (IsFieldVector<T>::value) {
        if (!value.is_array()) {
            Problem(content, pointer, "expected an array");
            return;
        }
        using E = typename T::value_type;
        field.clear();
        if constexpr (std::is_same_v<E, bool>) {
            for (std::size_t i = 0; i < value.size(); ++i) {
                bool b = false;
                Read(content, value[i], JsonPointer::Index(pointer, i), b);
                field.push_back(b);
            }
        } else {
            // Sized first: deferred references keep the address of their element.
            field.resize(value.size());
            for (std::size_t i = 0; i < value.size(); ++i)
                Read(content, value[i], JsonPointer::Index(pointer, i), field[i]);
        }
    } else if constexpr (std::is_pointer_v<T>) {
        ReadReference(content, value, pointer, field);
    } else if constexpr (IsOwnedField<T>::value) {
        ReadOwned(content, value, pointer, field);
    } else if constexpr (HasFieldsFor<T, FieldLoader>) {
        if (!IsObject(content, value, pointer)) return;
        FieldLoader nested(content, value, pointer);
        field.Fields(nested);
        nested.CheckUnknown();
    } else {
        static_assert(kUnhandledField<T>, "this field type cannot be loaded from content");
    }
}

template <class T>
void FieldLoader::ReadReference(ContentLoader& content, const Json& value,
                                const std::string& pointer, T*& field) {
    using U = std::remove_const_t<T>;
    if (value.is_null()) {
        field = nullptr;
        return;
    }
    RefKind kind = RefKind::Owned;
    if constexpr (std::is_base_of_v<DataAsset, U>)
        kind = RefKind::Asset;
    else if constexpr (std::is_same_v<U, SceneObject>)
        kind = RefKind::Object;
    else if constexpr (std::is_same_v<U, Transform>)
        kind = RefKind::Transform;
    else if constexpr (std::is_base_of_v<Behaviour, U>)
        kind = RefKind::Behaviour;
    else
        static_assert(std::is_polymorphic_v<U>,
                      "references go to objects, behaviours, assets "
                      "or registered polymorphic types");
    if (!CheckReference(content, value, pointer, kind)) return;
    T** slot = &field;
    Defer(content,
          [&content, &value, pointer, slot] { *slot = Resolve<U>(content, value, pointer); });
}

template <class B>
void FieldLoader::ReadOwned(ContentLoader& content, const Json& value, const std::string& pointer,
                            std::unique_ptr<B>& field) {
    static_assert(std::is_polymorphic_v<B> && std::has_virtual_destructor_v<B>,
                  "owned objects are polymorphic with a virtual destructor");
    if (value.is_null()) {
        field.reset();
        return;
    }
    const RegisteredType* type = OwnedType(content, value, pointer);
    if (!type) return;
    std::unique_ptr<B> made = type->Create<B>();
    if (!made) {
        Problem(content, JsonPointer::Member(pointer, "type"),
                "type \"" + type->name + "\" is not a " + NameOf(typeid(B)));
        return;
    }
    LoadOwned(content, value, pointer, *type, dynamic_cast<void*>(made.get()));
    field = std::move(made);
}

template <class T>
T* FieldLoader::Resolve(ContentLoader& content, const Json& reference, const std::string& pointer) {
    const std::string wanted = NameOf(typeid(T));
    if constexpr (std::is_base_of_v<DataAsset, T>) {
        DataAsset* asset = ResolveAsset(content, reference, pointer, wanted);
        if (!asset) return nullptr;
        if (auto* typed = dynamic_cast<T*>(asset)) return typed;
        Problem(
            content, pointer,
            "asset \"" + asset->path() + "\" is a " + NameOf(typeid(*asset)) + ", not a " + wanted);
        return nullptr;
    } else {
        SceneObject* target = ResolveObject(content, reference, pointer, wanted);
        if (!target) return nullptr;
        if constexpr (std::is_same_v<T, SceneObject>) {
            return target;
        } else if constexpr (std::is_same_v<T, Transform>) {
            return &target->transform();
        } else if constexpr (std::is_base_of_v<Behaviour, T>) {
            const RegisteredType* named = nullptr;
            if (!NamedType(content, reference, pointer, "behaviour", named)) return nullptr;
            for (auto& b : target->Behaviours()) {
                if (named && TypeOf(*b) != named) continue;
                if (auto* typed = dynamic_cast<T*>(b.get())) return typed;
                if (named) {
                    Problem(content, pointer, "behaviour " + named->name + " is not a " + wanted);
                    return nullptr;
                }
            }
            Problem(content, pointer,
                    Describe(reference) + " has no " + (named ? named->name : wanted));
            return nullptr;
        } else {
            const RegisteredType* behaviour = nullptr;
            const RegisteredType* component = nullptr;
            if (!NamedType(content, reference, pointer, "behaviour", behaviour)) return nullptr;
            if (!NamedType(content, reference, pointer, "component", component)) return nullptr;
            for (auto [object, type] : OwnedIn(*target, behaviour)) {
                if (component && type != component) continue;
                if (T* typed = type->template Cast<T>(object)) return typed;
            }
            Problem(content, pointer,
                    Describe(reference) + " has no " + (component ? component->name : wanted));
            return nullptr;
        }
    }
}
