// FieldKind: the one place that sorts the types of a Fields list into kinds, and the
// dispatch every field visitor goes through (loader, re-pointer, dumper, owned-object
// walk, save reader and writer). A visitor says only what it does for each kind:
//
//   bool On(FieldKind::Bool, bool& field, ...);
//   template <class E> bool On(FieldKind::List, std::vector<E>& field, ...);
//
// and hands each field to FieldKind::Visit(visitor, field, ...), or to
// FieldKind::VisitWith<V>(field, ...) when V's handlers are static. Extra arguments are
// passed through to the handler. Kinds that can hold neither a reference nor an owned
// object derive from Plain, the references from Reference, so a visitor that only cares
// about references or owned objects passes over the rest with one handler each.
//
// A new kind of field is one tag and one line in Classify. A visitor that meets a field
// of a kind it has no handler for does not compile; the failing assertion names the
// visitor and the kind (FieldKind::NoHandler<Visitor, Kind>).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/content/DataAsset.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/LayerMask.h"

class SceneObject;
class Transform;

struct FieldKind {
    // Values that hold no reference and own nothing.
    struct Plain {};
    struct Bool : Plain {};
    struct Enum : Plain {};
    struct Integer : Plain {};  // every integral type but bool
    struct Float : Plain {};    // float and double
    struct String : Plain {};
    struct GlmVector : Plain {};  // glm::vec2 .. glm::vec4 of float
    struct Rotation : Plain {};   // glm::quat
    struct Mask : Plain {};       // LayerMask
    struct BoolList : Plain {};   // std::vector<bool>, whose elements are not objects

    // Fields made of further fields.
    struct List {};      // std::vector of any other element
    struct Optional {};  // std::optional
    struct Record {};    // a plain struct with its own Fields list
    struct Owned {};     // std::unique_ptr to a registered polymorphic object

    // Raw non-owning pointers, by what they point at.
    struct Reference {};
    struct ObjectRef : Reference {};     // SceneObject
    struct TransformRef : Reference {};  // Transform
    struct AssetRef : Reference {};      // a DataAsset
    struct BehaviourRef : Reference {};  // a Behaviour
    struct ComponentRef : Reference {};  // any other polymorphic object owned in the tree

    // What a type that is no field is classified as.
    struct None {};

    // False for every visitor, kind and type; they only name them in the compiler's message.
    template <class Visitor, class Kind>
    struct NoHandler {
        static constexpr bool value = false;
    };
    template <class Type>
    struct NoKind {
        static constexpr bool value = false;
    };

private:
    template <class T>
    struct Traits {
        static constexpr bool isVector = false;
        static constexpr bool isOptional = false;
        static constexpr bool isOwned = false;
        static constexpr int glmLength = 0;
    };
    template <class E, class Alloc>
    struct Traits<std::vector<E, Alloc>> : Traits<void> {
        static constexpr bool isVector = true;
    };
    template <class V>
    struct Traits<std::optional<V>> : Traits<void> {
        static constexpr bool isOptional = true;
    };
    template <class B, class D>
    struct Traits<std::unique_ptr<B, D>> : Traits<void> {
        static constexpr bool isOwned = true;
    };
    template <glm::length_t L, glm::qualifier Q>
    struct Traits<glm::vec<L, float, Q>> : Traits<void> {
        static constexpr int glmLength = L;
    };

    // Anything with its own Fields list that takes a visitor.
    struct Probe {
        template <class F>
        void operator()(const char*, F&) {}
    };
    template <class T>
    static constexpr bool kHasFields = requires(T& t, Probe& v) {
        t.Fields(v);
    };

    template <class P>
    static auto ClassifyPointee() {
        if constexpr (std::is_same_v<P, SceneObject>)
            return ObjectRef{};
        else if constexpr (std::is_same_v<P, Transform>)
            return TransformRef{};
        else if constexpr (std::is_base_of_v<DataAsset, P>)
            return AssetRef{};
        else if constexpr (std::is_base_of_v<Behaviour, P>)
            return BehaviourRef{};
        else if constexpr (std::is_polymorphic_v<P>)
            return ComponentRef{};
        else
            return None{};  // nothing in a tree can be found by a plain record's address
    }

public:
    // The classification itself; the first match wins. Public because clang checks the
    // access of the alias below where it is used.
    template <class T>
    static auto Classify() {
        if constexpr (std::is_same_v<T, bool>)
            return Bool{};
        else if constexpr (std::is_enum_v<T>)
            return Enum{};
        else if constexpr (std::is_integral_v<T>)
            return Integer{};
        else if constexpr (std::is_floating_point_v<T>)
            return Float{};
        else if constexpr (std::is_same_v<T, std::string>)
            return String{};
        else if constexpr (Traits<T>::glmLength > 0)
            return GlmVector{};
        else if constexpr (std::is_same_v<T, glm::quat>)
            return Rotation{};
        else if constexpr (std::is_same_v<T, LayerMask>)
            return Mask{};
        else if constexpr (std::is_same_v<T, std::vector<bool>>)
            return BoolList{};
        else if constexpr (Traits<T>::isVector)
            return List{};
        else if constexpr (Traits<T>::isOptional)
            return Optional{};
        else if constexpr (std::is_pointer_v<T>)
            return ClassifyPointee<std::remove_cv_t<std::remove_pointer_t<T>>>();
        else if constexpr (Traits<T>::isOwned)
            return Owned{};
        else if constexpr (kHasFields<T>)
            return Record{};
        else
            return None{};
    }

    // The kind of a field of type T (const and volatile are ignored).
    template <class T>
    using Of = decltype(Classify<std::remove_cv_t<T>>());

    // The handler of V for the kind of `field`, called as visitor.On(kind, field, args...).
    template <class V, class T, class... A>
    static decltype(auto) Visit(V&& visitor, T& field, A&&... args) {
        using Kind = Of<T>;
        if constexpr (std::is_same_v<Kind, None>)
            static_assert(NoKind<T>::value,
                          "this type is no kind of field: classify it in FieldKind.h");
        else if constexpr (requires { visitor.On(Kind{}, field, std::forward<A>(args)...); })
            return std::forward<V>(visitor).On(Kind{}, field, std::forward<A>(args)...);
        else
            static_assert(NoHandler<std::remove_cvref_t<V>, Kind>::value,
                          "this visitor has no handler On(FieldKind::<kind>, field, ...) "
                          "for a kind of field it meets");
    }

    // The same for a visitor whose handlers are static: V::On(kind, field, args...).
    template <class V, class T, class... A>
    static decltype(auto) VisitWith(T& field, A&&... args) {
        using Kind = Of<T>;
        if constexpr (std::is_same_v<Kind, None>)
            static_assert(NoKind<T>::value,
                          "this type is no kind of field: classify it in FieldKind.h");
        else if constexpr (requires { V::On(Kind{}, field, std::forward<A>(args)...); })
            return V::On(Kind{}, field, std::forward<A>(args)...);
        else
            static_assert(NoHandler<V, Kind>::value,
                          "this visitor has no handler On(FieldKind::<kind>, field, ...) "
                          "for a kind of field it meets");
    }
};
