// FieldLoader: fills one record's Fields from its JSON object. Every value is checked
// against the field's type; a value of the wrong kind is a problem and the field keeps its
// default, a missing member keeps the default too, and members the record does not have
// are reported by CheckUnknown. References are not resolved here but handed to the
// content loader, which resolves them once every object of the file exists.
#pragma once

#include <algorithm>
#include <cmath>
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
#include "platform/reflection/FieldKind.h"
#include "platform/reflection/RegisteredType.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/LayerMask.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

// Only declared here, so the templates below cannot call its members. They go through Problem and
// Defer, which are defined where the class is complete.
class ContentLoader;

// One instance serves one JSON object: a record's Fields calls operator() for each field, and
// CheckUnknown then reports what is left over. The work on a value is done by static handlers
// chosen by FieldKind, which create a nested instance for a record or an owned object. References
// are stored later through the address of their field, so the filled objects must not move, and
// the JSON must stay alive, until the deferred fixes have run.
class FieldLoader {
public:
    using Json = nlohmann::ordered_json;

    FieldLoader(ContentLoader& content, const Json& object, std::string pointer);

    // Called by a record's Fields with the member name and the field. The name is kept as a view,
    // so its characters must live as long as the loader, as a string literal does.
    template <class T>
    void operator()(const char* name, T& field) {
        auto it = object.find(name);
        if (it == object.end()) return;
        // A name listed twice would refill a field whose references are still pending.
        if (std::find(known.begin(), known.end(), name) != known.end()) return;
        // Noted before the value is read and whatever the outcome, so a member with a bad value is
        // not reported a second time as unknown.
        known.emplace_back(name);
        Read(content, *it, JsonPointer::Member(pointer, name), field);
    }

    // Every member of the object that no field asked for and that is not in `allowed`.
    void CheckUnknown(std::initializer_list<std::string_view> allowed = {});

    // One value into one field, wherever the field lives.
    template <class T>
    static void Read(ContentLoader& content, const Json& value, const std::string& pointer,
                     T& field);

private:
    // VisitWith calls the private handlers below. Without this its requires test would find no
    // accessible On, and each field would end in the NoHandler assertion.
    friend struct FieldKind;
    // The reference tags as run-time values, so that CheckReference can be an ordinary function
    // instead of a template for each tag.
    enum class RefKind { Object, Transform, Behaviour, Owned, Asset };

    // One handler per kind of field: the value checked against the field's type, then
    // stored. References are only checked here and resolved once the file is loaded.
    static void On(FieldKind::Bool, bool& field, ContentLoader& content, const Json& value,
                   const std::string& pointer);
    template <class T>
    static void On(FieldKind::Enum, T& field, ContentLoader& content, const Json& value,
                   const std::string& pointer);
    template <class T>
    static void On(FieldKind::Integer, T& field, ContentLoader& content, const Json& value,
                   const std::string& pointer);
    template <class T>
    static void On(FieldKind::Float, T& field, ContentLoader& content, const Json& value,
                   const std::string& pointer);
    static void On(FieldKind::String, std::string& field, ContentLoader& content, const Json& value,
                   const std::string& pointer);
    template <class T>
    static void On(FieldKind::GlmVector, T& field, ContentLoader& content, const Json& value,
                   const std::string& pointer);
    static void On(FieldKind::Rotation, glm::quat& field, ContentLoader& content, const Json& value,
                   const std::string& pointer);
    static void On(FieldKind::Mask, LayerMask& field, ContentLoader& content, const Json& value,
                   const std::string& pointer);
    static void On(FieldKind::BoolList, std::vector<bool>& field, ContentLoader& content,
                   const Json& value, const std::string& pointer);
    template <class E>
    static void On(FieldKind::List, std::vector<E>& field, ContentLoader& content,
                   const Json& value, const std::string& pointer);
    template <class T>
    static void On(FieldKind::Record, T& field, ContentLoader& content, const Json& value,
                   const std::string& pointer);
    template <class Ref, class P>
    requires std::is_base_of_v<FieldKind::Reference, Ref>
    static void On(Ref, P*& field, ContentLoader& content, const Json& value,
                   const std::string& pointer);
    template <class B>
    static void On(FieldKind::Owned, std::unique_ptr<B>& field, ContentLoader& content,
                   const Json& value, const std::string& pointer);

    // What a reference names, as a T; nullptr after reporting when it names nothing
    // suitable. Called once all objects of the file exist.
    template <class T>
    static T* Resolve(FieldKind::AssetRef, ContentLoader& content, const Json& reference,
                      const std::string& pointer);
    template <class T>
    static T* Resolve(FieldKind::ObjectRef, ContentLoader& content, const Json& reference,
                      const std::string& pointer);
    template <class T>
    static T* Resolve(FieldKind::TransformRef, ContentLoader& content, const Json& reference,
                      const std::string& pointer);
    template <class T>
    static T* Resolve(FieldKind::BehaviourRef, ContentLoader& content, const Json& reference,
                      const std::string& pointer);
    template <class T>
    static T* Resolve(FieldKind::ComponentRef, ContentLoader& content, const Json& reference,
                      const std::string& pointer);

    static constexpr RefKind RefKindOf(FieldKind::ObjectRef) { return RefKind::Object; }
    static constexpr RefKind RefKindOf(FieldKind::TransformRef) { return RefKind::Transform; }
    static constexpr RefKind RefKindOf(FieldKind::AssetRef) { return RefKind::Asset; }
    static constexpr RefKind RefKindOf(FieldKind::BehaviourRef) { return RefKind::Behaviour; }
    static constexpr RefKind RefKindOf(FieldKind::ComponentRef) { return RefKind::Owned; }

    // These three wrappers keep the content loader and the type registry out of this header, which
    // the templates would otherwise need in full.
    static void Problem(ContentLoader& content, const std::string& pointer, std::string message);
    static void Defer(ContentLoader& content, std::function<void()> fix);
    static std::string NameOf(const std::type_info& type);

    static bool ReadSigned(ContentLoader& content, const Json& value, const std::string& pointer,
                           std::int64_t min, std::int64_t max, std::int64_t& out);
    static bool ReadUnsigned(ContentLoader& content, const Json& value, const std::string& pointer,
                             std::uint64_t max, std::uint64_t& out);
    // A JSON integer within the range of T.
    template <class T>
    static bool ReadInteger(ContentLoader& content, const Json& value, const std::string& pointer,
                            T& out);
    static bool ReadFloats(ContentLoader& content, const Json& value, const std::string& pointer,
                           float* out, int count);
    static bool IsObject(ContentLoader& content, const Json& value, const std::string& pointer);

    // Checks the members of a reference object for the kind of field it fills.
    static bool CheckReference(ContentLoader& content, const Json& reference,
                               const std::string& pointer, RefKind kind);
    // wanted is the type name of the field and is used only in messages.
    static SceneObject* ResolveObject(ContentLoader& content, const Json& reference,
                                      const std::string& pointer, const std::string& wanted);
    static DataAsset* ResolveAsset(ContentLoader& content, const Json& reference,
                                   const std::string& pointer, const std::string& wanted);
    // The registered type named by reference[member]; true with nullptr when absent.
    static bool NamedType(ContentLoader& content, const Json& reference, const std::string& pointer,
                          const char* member, const RegisteredType*& type);
    static std::string Describe(const Json& reference);
    // Null-free comparison is not assumed by callers: they compare the result by address with a
    // type found by name.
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

    ContentLoader& content;
    const Json& object;
    std::string pointer;
    // Names that were both asked for and present in the object. A field missing from the JSON is
    // not entered, as CheckUnknown only walks members that exist.
    std::vector<std::string_view> known;
};

// The single entry for a value, used for members, list elements and nested lists alike. The kind
// is chosen at compile time from T, so a field type without a handler fails to build.
template <class T>
void FieldLoader::Read(ContentLoader& content, const Json& value, const std::string& pointer,
                       T& field) {
    FieldKind::VisitWith<FieldLoader>(field, content, value, pointer);
}

// Enums are read as integers, the form FieldDumper writes. The check is the range of the
// underlying type: with std::uint8_t, 0 to 255 are accepted and 256 is refused.
template <class T>
void FieldLoader::On(FieldKind::Enum, T& field, ContentLoader& content, const Json& value,
                     const std::string& pointer) {
    using U = std::underlying_type_t<T>;
    U n;
    // n has no value until ReadInteger succeeds, so it must not be used outside this condition.
    if (ReadInteger(content, value, pointer, n)) field = static_cast<T>(n);
}

template <class T>
void FieldLoader::On(FieldKind::Integer, T& field, ContentLoader& content, const Json& value,
                     const std::string& pointer) {
    T n;
    if (ReadInteger(content, value, pointer, n)) field = n;
}

// Reads into 64 bits first and narrows only after the range check, so the cast cannot change the
// value. For an 8-bit signed T the limits are -128 and 127 and 200 is refused; for an 8-bit
// unsigned T 200 fits and -1 is refused.
template <class T>
bool FieldLoader::ReadInteger(ContentLoader& content, const Json& value, const std::string& pointer,
                              T& out) {
    if constexpr (std::is_signed_v<T>) {
        std::int64_t n;
        if (!ReadSigned(content, value, pointer, std::numeric_limits<T>::min(),
                        std::numeric_limits<T>::max(), n))
            return false;
        out = static_cast<T>(n);
    } else {
        std::uint64_t n;
        if (!ReadUnsigned(content, value, pointer, std::numeric_limits<T>::max(), n)) return false;
        out = static_cast<T>(n);
    }
    return true;
}

// Integers are accepted as well, since is_number covers them. For a double field the limit is the
// type's own maximum, so a finite number passes.
template <class T>
void FieldLoader::On(FieldKind::Float, T& field, ContentLoader& content, const Json& value,
                     const std::string& pointer) {
    if (!value.is_number()) {
        Problem(content, pointer, "expected a number");
        return;
    }
    // A double beyond the float's range does not convert (undefined, inf in practice).
    const double number = value.get<double>();
    if (std::abs(number) > static_cast<double>(std::numeric_limits<T>::max()))
        Problem(content, pointer, "number " + value.dump() + " is out of range");
    else
        field = static_cast<T>(number);
}

template <class T>
void FieldLoader::On(FieldKind::GlmVector, T& field, ContentLoader& content, const Json& value,
                     const std::string& pointer) {
    constexpr int length = T::length();
    // Four is the largest length of a glm vector. ReadFloats writes only the first length entries,
    // and the copy below reads no more than those.
    float v[4];
    if (ReadFloats(content, value, pointer, v, length))
        for (int i = 0; i < length; ++i) field[i] = v[i];
}

// The JSON list replaces the default list instead of being merged into it: a default of three
// elements and a JSON [] leave an empty list. A bad element is reported and stays as resize
// created it, so the others keep their index.
template <class E>
void FieldLoader::On(FieldKind::List, std::vector<E>& field, ContentLoader& content,
                     const Json& value, const std::string& pointer) {
    if (!value.is_array()) {
        Problem(content, pointer, "expected an array");
        return;
    }
    field.clear();
    // Sized first: deferred references keep the address of their element.
    field.resize(value.size());
    // Elements may be lists or records themselves. Their references also keep addresses inside
    // this vector, so it must not grow or shrink before the fixes have run.
    for (std::size_t i = 0; i < value.size(); ++i)
        Read(content, value[i], JsonPointer::Index(pointer, i), field[i]);
}

// Null is refused here, unlike for references and owned objects, because a record is part of its
// parent and cannot be absent.
template <class T>
void FieldLoader::On(FieldKind::Record, T& field, ContentLoader& content, const Json& value,
                     const std::string& pointer) {
    if (!IsObject(content, value, pointer)) return;
    // The nested loader may end with this call: a deferred reference captures the content loader
    // and the JSON value, not the FieldLoader.
    FieldLoader nested(content, value, pointer);
    field.Fields(nested);
    nested.CheckUnknown();
}

// Handles the five kinds of reference with one body; Ref picks the allowed members now and the
// Resolve overload later. A reference of the wrong shape leaves the field alone, while one that is
// well formed but cannot be resolved sets it to null.
template <class Ref, class P>
requires std::is_base_of_v<FieldKind::Reference, Ref>
void FieldLoader::On(Ref, P*& field, ContentLoader& content, const Json& value,
                     const std::string& pointer) {
    using U = std::remove_const_t<P>;
    // Null names nothing that has to exist first, so it is stored at once and clears a default.
    if (value.is_null()) {
        field = nullptr;
        return;
    }
    if (!CheckReference(content, value, pointer, RefKindOf(Ref{}))) return;
    P** slot = &field;
    // pointer is copied because callers often pass a temporary string that is gone when the fix
    // runs. content and value are captured by reference and slot is a bare address, so the loader,
    // the JSON and the field must all still be there.
    Defer(content, [&content, &value, pointer, slot] {
        *slot = Resolve<U>(Ref{}, content, value, pointer);
    });
}

// Creates the object named by "type", loads it, and only then hands it to the field. If the type
// is missing, unknown or no B, the field keeps the object it had.
template <class B>
void FieldLoader::On(FieldKind::Owned, std::unique_ptr<B>& field, ContentLoader& content,
                     const Json& value, const std::string& pointer) {
    // The virtual destructor lets unique_ptr<B> delete a derived object correctly; the polymorphic
    // base is what the dynamic_cast to void* below requires.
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
    // dynamic_cast to void* gives the address of the complete object. It can differ from the B
    // address when B is not the first base, and Load receives no type that could correct it.
    LoadOwned(content, value, pointer, *type, dynamic_cast<void*>(made.get()));
    // Moving changes the owner and not the address, so references deferred inside LoadOwned still
    // point at the right fields. A default object held before is destroyed here. Problems found
    // while loading do not discard the new object.
    field = std::move(made);
}

// Finds the asset first and checks its type second, so the message can give both the type found
// and the type wanted.
template <class T>
T* FieldLoader::Resolve(FieldKind::AssetRef, ContentLoader& content, const Json& reference,
                        const std::string& pointer) {
    const std::string wanted = NameOf(typeid(T));
    DataAsset* asset = ResolveAsset(content, reference, pointer, wanted);
    if (!asset) return nullptr;
    if (auto* typed = dynamic_cast<T*>(asset)) return typed;
    Problem(content, pointer,
            "asset \"" + asset->path() + "\" is a " + NameOf(typeid(*asset)) + ", not a " + wanted);
    return nullptr;
}

template <class T>
T* FieldLoader::Resolve(FieldKind::ObjectRef, ContentLoader& content, const Json& reference,
                        const std::string& pointer) {
    return ResolveObject(content, reference, pointer, NameOf(typeid(T)));
}

template <class T>
T* FieldLoader::Resolve(FieldKind::TransformRef, ContentLoader& content, const Json& reference,
                        const std::string& pointer) {
    SceneObject* target = ResolveObject(content, reference, pointer, NameOf(typeid(T)));
    // A transform has no form of its own in the JSON: the reference names the object and its
    // transform is taken.
    return target ? &target->transform() : nullptr;
}

// Without "behaviour" the first behaviour that is a T wins, in the order of the object's list.
// With it only that exact registered type is considered, which is how a reference picks one of
// several that would fit.
template <class T>
T* FieldLoader::Resolve(FieldKind::BehaviourRef, ContentLoader& content, const Json& reference,
                        const std::string& pointer) {
    const std::string wanted = NameOf(typeid(T));
    SceneObject* target = ResolveObject(content, reference, pointer, wanted);
    if (!target) return nullptr;
    const RegisteredType* named = nullptr;
    if (!NamedType(content, reference, pointer, "behaviour", named)) return nullptr;
    for (auto& b : target->Behaviours()) {
        if (named && TypeOf(*b) != named) continue;
        if (auto* typed = dynamic_cast<T*>(b.get())) return typed;
        // The named type was found but is no T. Another behaviour of the same type would fail in
        // the same way, so the search ends with the more exact message.
        if (named) {
            Problem(content, pointer, "behaviour " + named->name + " is not a " + wanted);
            return nullptr;
        }
    }
    Problem(content, pointer, Describe(reference) + " has no " + (named ? named->name : wanted));
    return nullptr;
}

// Searches the sub-objects owned by the target's behaviours. "behaviour" narrows whose sub-objects
// are searched and "component" which type is taken; both are optional, and with neither the first
// T in order wins.
template <class T>
T* FieldLoader::Resolve(FieldKind::ComponentRef, ContentLoader& content, const Json& reference,
                        const std::string& pointer) {
    const std::string wanted = NameOf(typeid(T));
    SceneObject* target = ResolveObject(content, reference, pointer, wanted);
    if (!target) return nullptr;
    const RegisteredType* behaviour = nullptr;
    const RegisteredType* component = nullptr;
    if (!NamedType(content, reference, pointer, "behaviour", behaviour)) return nullptr;
    if (!NamedType(content, reference, pointer, "component", component)) return nullptr;
    for (auto [object, type] : OwnedIn(*target, behaviour)) {
        if (component && type != component) continue;
        // The list holds untyped pointers, so the cast goes through the registered type that came
        // with each one; an object that yields no T is passed over.
        if (T* typed = type->template Cast<T>(object)) return typed;
    }
    Problem(content, pointer,
            Describe(reference) + " has no " + (component ? component->name : wanted));
    return nullptr;
}
