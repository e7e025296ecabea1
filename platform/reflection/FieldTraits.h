// FieldTraits: sorts the types that appear in a Fields list into the kinds every field
// visitor handles (vectors, owned polymorphic objects, glm vectors, nested records).
// Kept in one place so the loader, the copier and the dumper agree on what a field is.
#pragma once

#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

template <class T>
struct IsFieldVector : std::false_type {};
template <class T, class A>
struct IsFieldVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsFieldOptional : std::false_type {};
template <class T>
struct IsFieldOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsOwnedField : std::false_type {};
template <class T>
struct IsOwnedField<std::unique_ptr<T>> : std::true_type {};

template <class T>
struct GlmVectorSize : std::integral_constant<int, 0> {};
template <glm::length_t L, glm::qualifier Q>
struct GlmVectorSize<glm::vec<L, float, Q>> : std::integral_constant<int, L> {};

// A plain nested record: anything with its own Fields list for visitor V.
template <class T, class V>
concept HasFieldsFor = requires(T& t, V& v) {
    t.Fields(v);
};

// Number fields: every arithmetic type but bool, which is a field kind of its own.
template <class T>
concept NumberField = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;

template <class>
inline constexpr bool kUnhandledField = false;
