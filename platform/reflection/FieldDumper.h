// FieldDumper: writes fields back out as content JSON, for debugging and for tests that
// compare what was loaded with what was meant. References come out in the forms the
// loader reads where they can: {"asset": path}, {"ref": path} inside the dumped tree,
// {"template": path} for a stored template, {"ref", "behaviour", "component"} for a
// component owned inside the dumped tree; anything else as {"object": scene path}.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/DataAsset.h"
#include "platform/math/Quaternion.h"
#include "platform/reflection/FieldTraits.h"
#include "platform/reflection/RegisteredType.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/LayerMask.h"

class SceneObject;
class Transform;

class FieldDumper {
public:
    using Json = nlohmann::ordered_json;

    // A whole object tree: name, active, layer, placement, behaviours and children.
    static Json DumpTree(const SceneObject& root);
    // {"type": ..., fields} of a registered data asset.
    static Json DumpAsset(const DataAsset& asset);
    // The fields of a registered object (a behaviour, a component, an asset).
    static Json DumpObject(const void* object, const RegisteredType& type,
                           const SceneObject* root = nullptr);
    // The fields of a plain record.
    template <class T>
    static Json DumpRecord(T& record, const SceneObject* root = nullptr) {
        FieldDumper d(root);
        record.Fields(d);
        return std::move(d.out);
    }

    explicit FieldDumper(const SceneObject* dumpRoot) : out(Json::object()), root(dumpRoot) {}

    template <class T>
    void operator()(const char* name, T& field) {
        out[name] = Value(field);
    }

    Json out;

private:
    static const RegisteredType* TypeOf(const std::type_info& type);
    static Json Number(float value);
    Json ObjectReference(const SceneObject* object) const;
    Json BehaviourReference(const Behaviour& behaviour) const;
    Json OwnedReference(const void* object, const std::type_info& type) const;
    static Json Mask(const LayerMask& mask);
    static std::string AssetPath(const DataAsset& asset) { return asset.path(); }

    template <class T>
    Json Value(T& field) const {
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
            return field;
        } else if constexpr (std::is_enum_v<T>) {
            return static_cast<std::underlying_type_t<T>>(field);
        } else if constexpr (std::is_same_v<T, float>) {
            return Number(field);
        } else if constexpr (NumberField<T>) {
            return field;
        } else if constexpr (GlmVectorSize<T>::value > 0) {
            Json a = Json::array();
            for (int i = 0; i < GlmVectorSize<T>::value; ++i) a.push_back(Number(field[i]));
            return a;
        } else if constexpr (std::is_same_v<T, glm::quat>) {
            glm::vec3 e = Quaternion::ToEuler(field);
            return Json::array({Number(e.x), Number(e.y), Number(e.z)});
        } else if constexpr (std::is_same_v<T, LayerMask>) {
            return Mask(field);
        } else if constexpr (IsFieldVector<T>::value) {
            Json a = Json::array();
            if constexpr (std::is_same_v<T, std::vector<bool>>) {
                for (bool b : field) a.push_back(b);
            } else {
                for (auto& element : field) a.push_back(Value(element));
            }
            return a;
        } else if constexpr (std::is_pointer_v<T>) {
            return Reference(field);
        } else if constexpr (IsOwnedField<T>::value) {
            if (!field) return nullptr;
            auto& owned = *field;
            const RegisteredType* type = TypeOf(typeid(owned));
            if (!type) return Json{{"type", nullptr}};
            Json j = Json{{"type", type->name}};
            j.update(DumpObject(dynamic_cast<const void*>(field.get()), *type, root));
            return j;
        } else if constexpr (HasFieldsFor<T, FieldDumper>) {
            return DumpRecord(field, root);
        } else {
            static_assert(kUnhandledField<T>, "this field type cannot be dumped");
        }
    }

    template <class P>
    Json Reference(P* field) const {
        using U = std::remove_const_t<P>;
        if (!field) return nullptr;
        if constexpr (std::is_same_v<U, SceneObject>) {
            return ObjectReference(field);
        } else if constexpr (std::is_same_v<U, Transform>) {
            return TransformReference(*field);
        } else if constexpr (std::is_base_of_v<DataAsset, U>) {
            return Json{{"asset", AssetPath(*field)}};
        } else if constexpr (std::is_base_of_v<Behaviour, U>) {
            return BehaviourReference(*field);
        } else {
            auto& target = *field;
            return OwnedReference(dynamic_cast<const void*>(field), typeid(target));
        }
    }
    Json TransformReference(const Transform& transform) const;

    const SceneObject* root;
};
