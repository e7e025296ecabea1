// The classification of field types, where the order of the cases decides: bool is no
// integer, an enumeration no integer, vector<bool> no list of objects, a pointer to an
// asset or a behaviour no pointer to a component although all are polymorphic. Checked
// when the tests build: a wrong kind fails the build here, naming the case.
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/reflection/FieldKind.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "tests/platform/ContentTestTypes.h"

using namespace content_test;

namespace {

template <class T, class Kind>
constexpr bool kIs = std::is_same_v<FieldKind::Of<T>, Kind>;

static_assert(kIs<bool, FieldKind::Bool>);
static_assert(kIs<const bool, FieldKind::Bool>);
static_assert(kIs<Flavour, FieldKind::Enum>);
static_assert(kIs<Small, FieldKind::Enum>);
static_assert(kIs<std::uint8_t, FieldKind::Integer>);
static_assert(kIs<long long, FieldKind::Integer>);
static_assert(kIs<double, FieldKind::Float>);
static_assert(kIs<std::string, FieldKind::String>);
static_assert(kIs<glm::vec2, FieldKind::GlmVector>);
static_assert(kIs<glm::vec4, FieldKind::GlmVector>);
static_assert(kIs<glm::quat, FieldKind::Rotation>);
static_assert(kIs<LayerMask, FieldKind::Mask>);
static_assert(kIs<std::vector<bool>, FieldKind::BoolList>);
static_assert(kIs<std::vector<Tuning>, FieldKind::List>);
static_assert(kIs<std::vector<std::unique_ptr<TestComponent>>, FieldKind::List>);
static_assert(kIs<std::optional<int>, FieldKind::Optional>);
static_assert(kIs<Tuning, FieldKind::Record>);
static_assert(kIs<std::unique_ptr<TestComponent>, FieldKind::Owned>);
static_assert(kIs<SceneObject*, FieldKind::ObjectRef>);
static_assert(kIs<const SceneObject*, FieldKind::ObjectRef>);
static_assert(kIs<Transform*, FieldKind::TransformRef>);
static_assert(kIs<TestFish*, FieldKind::AssetRef>);
static_assert(kIs<const TestFish*, FieldKind::AssetRef>);
static_assert(kIs<TestMover*, FieldKind::BehaviourRef>);
static_assert(kIs<TestComponent*, FieldKind::ComponentRef>);
static_assert(kIs<TestLink*, FieldKind::ComponentRef>);

// What is no field at all.
static_assert(kIs<glm::ivec3, FieldKind::None>);
static_assert(kIs<Tuning*, FieldKind::None>);
static_assert(kIs<const char*, FieldKind::None>);

// Visitors that skip values or references lean on these bases.
static_assert(std::is_base_of_v<FieldKind::Plain, FieldKind::BoolList>);
static_assert(!std::is_base_of_v<FieldKind::Plain, FieldKind::List>);
static_assert(std::is_base_of_v<FieldKind::Reference, FieldKind::ComponentRef>);

}  // namespace
